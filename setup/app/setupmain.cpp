// Setup's program entry: the command line is ignored, the exit code is 0.
#include "setup/app/install.h"
#include "setup/app/resources.h"
#include "setup/ker/wizdialog.h"

int main() {
  UseResources(SetupResources);
  WizSetWindowFactory(MakeWizDialog);
  WizResInit();
  InstallWizMain();
  WizResFreeAll();
  return 0;
}
