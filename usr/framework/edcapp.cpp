#include "usr/framework/edcapp.h"
#include "lib/exception.h"
#include "platform/framewindow.h"
#include "platform/msgbox.h"

#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstring>

namespace {
unsigned appIcon = 0;
char appTitle[32] = "";
unsigned appMenu = 0;
TWindow* appTopBar = nullptr;
TWindow* appBottomBar = nullptr;
TWindow* appDocumentWin = nullptr;
char appProgramPath[PATH_MAX] = "";

// The running program's file: the command line's first text may be relative
// or a bare name found through PATH.
void KeepOwnPath(const char* arg0) {
  ssize_t n = readlink("/proc/self/exe", appProgramPath, sizeof appProgramPath - 1);
  if (n > 0) {
    appProgramPath[n] = 0;
  } else {
    std::strncpy(appProgramPath, arg0 ? arg0 : "", sizeof appProgramPath - 1);
    appProgramPath[sizeof appProgramPath - 1] = 0;
  }
}
}  // namespace

void SetAppProgramPath(const char* path) {
  CDE_ASSERT(path != NULL);
  std::strncpy(appProgramPath, path, sizeof appProgramPath - 1);
  appProgramPath[sizeof appProgramPath - 1] = 0;
}

void SetAppIcon(unsigned iconId) { appIcon = iconId; }

bool SetAppTitle(const char* title) {
  CDE_ASSERT(title != NULL);
  std::size_t n = std::strlen(title);
  std::size_t kept = n < sizeof appTitle ? n : sizeof appTitle - 1;
  std::memcpy(appTitle, title, kept);
  appTitle[kept] = 0;
  return kept == n;
}

void SetAppMenu(unsigned menuId) { appMenu = menuId; }
void SetAppTopBar(TWindow* bar) { appTopBar = bar; }

void SetAppBottomBar(TWindow* bar) {
  appBottomBar = bar;
  RegisterAppStatusBar(bar);
}

void SetAppDocumentWin(TWindow* window) {
  CDE_ASSERT(appDocumentWin == NULL);
  appDocumentWin = window;
}

TWindow* GetAppBottomBar() { return appBottomBar; }

TWindow* GetAppDocumentWin() {
  CDE_ASSERT(appDocumentWin != NULL);
  return appDocumentWin;
}

TEdcApplication::TEdcApplication() : TApplication(nullptr) {}
TEdcApplication::~TEdcApplication() = default;

void TEdcApplication::InitMainWindow() {
  SetupApplication(appProgramPath);
  CDE_ASSERT(appDocumentWin != NULL);
  auto* frame = new TDecoratedFrame(nullptr, appTitle, appDocumentWin, false);
  SetMainWindow(frame);
  SetName(appTitle);
  if (appIcon) frame->SetIcon(appIcon);
  if (appMenu) frame->AssignMenu(appMenu);
  if (appBottomBar) frame->Insert(*appBottomBar, TDecoratedFrame::Bottom);
  if (appTopBar) frame->Insert(*appTopBar, TDecoratedFrame::Top);
}

int OwlMain(int argc, char* argv[]) {
  KeepOwnPath(argc > 0 ? argv[0] : nullptr);
  TEdcApplication app;
  app.Run();
  return 0;
}
