// Hall document windows for tests: a bare one, or the program's main window as
// its start hook builds it for a program folder, with the hall window inside it.
#pragma once
#include <string>

#include "platform/framewindow.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/arddoc.h"

// A bare hall document window, registered as the program's and shown offscreen.
inline TArdDoc* ShowHallWindow() {
  auto* doc = new TArdDoc;
  SetAppDocumentWin(doc);
  doc->SetSize(820, 640);
  doc->Create();
  doc->Show(SW_SHOW);
  return doc;
}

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
