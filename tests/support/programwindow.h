// The program's main window as its start hook builds it for a program folder,
// shown offscreen, with the hall document window inside it.
#pragma once
#include <string>

#include "platform/framewindow.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/arddoc.h"

// The hall window, or null when the main window could not be built; app and
// frame receive what was built (the caller deletes app).
inline TArdDoc* StartProgramWindow(const std::string& folder, TEdcApplication*& app, TDecoratedFrame*& frame) {
  SetAppProgramPath((folder + "/Ardenta").c_str());
  app = new TEdcApplication;
  app->InitMainWindow();
  frame = dynamic_cast<TDecoratedFrame*>(app->GetMainWindow());
  if (frame == nullptr || !frame->Create()) return nullptr;
  frame->Show(SW_SHOW);
  TestDriver::ProcessMessages();
  return dynamic_cast<TArdDoc*>(GetAppDocumentWin());
}
