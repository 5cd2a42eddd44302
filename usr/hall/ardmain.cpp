// Ardenta's program entry: the hall application on the editor framework. A
// document named on the command line opens as soon as the window is up.
#include <string>
#include "lib/exception.h"
#include "platform/resource.h"
#include "platform/startfolder.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardstartup.h"

int main(int argc, char* argv[]) {
  // Started from the menu entry, or in the program folder: the documents folder.
  const std::string document = EnterStartFolder(argc > 1 ? argv[1] : nullptr);
  UseResources(ArdentaResources);
  SetTreatHook(ShowExceptionMessage);  // refusals before the window is up report too
  if (argc > 1) TArdDoc::SetStartDocument(document.c_str());
  return OwlMain(argc, argv);
}
