/*
 * Builds the application for the framework's start hook: SetupApplication records the program
 * path, installs the exception report hook and points the catalogue folder at Katalogy under the
 * program directory, with "arc". It then sets the title, the icon, the menu and the document
 * window, a top bar from BuildControlBar and a bottom status bar.
 */
#include "usr/hall/ardsetup.h"

#include "lib/exception.h"
#include "lib/path.h"
#include "platform/gadgetwindow.h"
#include "platform/resource.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcctlgfile.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardstartup.h"

// Each entry of tool bar resource 1000 becomes a separator or a button with its bitmap and
// command, in resource order; the caller receives the bar.
TControlBar* BuildControlBar() {
  const TFont font("", -13, FW_NORMAL);  // the gadget font at 10 points
  auto* bar = new TControlBar(nullptr, TControlBar::Horizontal, &font);
  ResToolBar res;
  LoadToolBarResource(1000, res);
  for (const ResToolBarGadget& g : res.gadgets)
    bar->Insert(g.separator ? static_cast<TGadget*>(new TSeparatorGadget) : new TButtonGadget(g.bitmap, g.command));
  return bar;
}

void SetupApplication(const char* programPath) {
  // The path is recorded before CdeGetProgramDir is asked for the directory that the catalogue
  // folder is built on.
  CdeSetProgramPath(programPath);
  SetTreatHook(ShowExceptionMessage);
  CdePATH catalogs(CdeGetProgramDir());
  catalogs.AddName("Katalogy");
  SetCatalogDir(catalogs, "arc");
  SetAppTitle("Ardenta");
  SetAppIcon(1030);
  SetAppTopBar(BuildControlBar());
  SetAppBottomBar(new TStatusBar(nullptr, TStatusBar::None));
  SetAppMenu(1000);
  SetAppDocumentWin(new TArdDoc);
}
