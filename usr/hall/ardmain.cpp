// Ardenta's program entry: the hall application on the editor framework. A
// document named on the command line opens as soon as the window is up.
#include "lib/exception.h"
#include "platform/resource.h"
#include "platform/shelllink.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardstartup.h"

int main(int argc, char* argv[]) {
  EnterStartFolder();  // started from the menu entry: the documents folder
  UseResources(ArdentaResources);
  SetTreatHook(ShowExceptionMessage);  // refusals before the window is up report too
  if (argc > 1) TArdDoc::SetStartDocument(argv[1]);
  return OwlMain(argc, argv);
}
