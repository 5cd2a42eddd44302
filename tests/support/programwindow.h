// Hall document windows for tests: a bare one, or the program's main window as
// its start hook builds it for a program folder, with the hall window inside it.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/framewindow.h"
#include "platform/testdriver.h"
#include "tests/support/logofiles.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edclogofile.h"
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

// The program's main window, sized to 900 x 760, in a new program folder
// (made from the mkdtemp template, returned in folder) holding the two logos;
// null when either could not be made.
inline TArdDoc* StartProgramInNewFolder(std::string tmpl, std::string& folder, TEdcApplication*& app,
                                        TDecoratedFrame*& frame) {
  if (mkdtemp(tmpl.data()) == nullptr) return nullptr;
  folder = tmpl;
  for (const char* logo : {"Korvel.lgo", "Ardenta.lgo"}) {
    const std::string path = folder + "/" + logo;
    logotest::Save(path + ".pic", logotest::TwoHalves());
    WriteLogoFile(path.c_str(), (path + ".pic").c_str());
  }
  TArdDoc* doc = StartProgramWindow(folder, app, frame);
  if (doc == nullptr) return nullptr;
  TestDriver::Resize(*frame, 900, 760);
  TestDriver::ProcessMessages();
  return doc;
}

// Pages the window to the block with the keyboard, as a user scrolls to it, and
// double-clicks it: the block opens for its tools. False when it did not come
// into view.
inline bool EnterBlock(TArdDoc& doc, TEdcBlock* block) {
  const TPoint inBlock(block->area.X() + 40, block->area.Y() + 40);
  for (int page = 0; page < 20 && !doc.GetClientRect().Contains(doc.ClientFromDoc(inBlock)); ++page) {
    TestDriver::Key(doc, doc.ClientFromDoc(inBlock).y < 0 ? VK_PRIOR : VK_NEXT);
    TestDriver::ProcessMessages();
  }
  const TPoint at = doc.ClientFromDoc(inBlock);
  if (!doc.GetClientRect().Contains(at)) return false;
  TestDriver::DoubleClick(doc, at);
  TestDriver::ProcessMessages();
  return true;
}
