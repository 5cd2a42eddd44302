// The counted steps of a run.
#include "setup/ker/runstep.h"

namespace {

SetupStepHook stepHook = nullptr;
int stepCount = 0;

}  // namespace

void SetSetupStepHook(SetupStepHook hook) {
  stepHook = hook;
  stepCount = 0;
}

void SetupStep(const char* point) {
  if (stepHook != nullptr) stepHook(++stepCount, point);
}
