// Remove's program entry: the command line is ignored, the exit code is 0.
#include "setup/app/resources.h"
#include "setup/app/uninst.h"
#include "setup/ker/wizdialog.h"

int main() {
  UseResources(RemoveResources);
  WizSetWindowFactory(MakeWizDialog);
  WizResInit();
  UninstallWizMain();
  WizResFreeAll();
  return 0;
}
