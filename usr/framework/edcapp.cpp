/*
 * Keeps the application's settings in file-level statics written by the SetApp calls, then builds
 * the main window from them. OwlMain first records the program's own path, then runs
 * TEdcApplication, whose InitMainWindow wraps the document window in a TDecoratedFrame and adds
 * the icon, menu and bars that were set; a zero id or null bar is skipped. SetAppDocumentWin must
 * therefore have been called once, and only once, before Run reaches InitMainWindow.
 */
#include "usr/framework/edcapp.h"
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "platform/framewindow.h"
#include "platform/modulepath.h"
#include "platform/msgbox.h"


#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

namespace {
unsigned appIcon = 0;
char appTitle[32] = "";
unsigned appMenu = 0;
TWindow* appTopBar = nullptr;
TWindow* appBottomBar = nullptr;
TWindow* appDocumentWin = nullptr;
char appProgramPath[PATH_MAX] = "";

// The running program's file in Windows-1252: the command line's first text may
// be relative or a bare name found through PATH. False, with the path as shown
// kept, when Windows-1252 cannot hold it.
bool KeepOwnPath(const char* arg0) {
  char system[4096];
  // The path the system reports comes first; when GetModuleFileName gives 0, argv[0] is used, or
  // an empty path when there is none.
  const char* own = GetModuleFileName(system, sizeof system) > 0 ? system : arg0 ? arg0 : "";
  std::string ansi;
  const bool held = Utf8ToAnsi(own, ansi);
  // Even when it cannot be held exactly, the shown form is kept so the error can name it.
  if (!held) ansi = Utf8ToAnsiShown(own);
  // strncpy does not terminate a path of PATH_MAX - 1 bytes or more, hence the explicit
  // terminator; longer paths are cut.
  std::strncpy(appProgramPath, ansi.c_str(), sizeof appProgramPath - 1);
  appProgramPath[sizeof appProgramPath - 1] = 0;
  return held;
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
  // A 40-character title keeps its first 31 characters, and the call returns false.
  std::size_t kept = n < sizeof appTitle ? n : sizeof appTitle - 1;
  std::memcpy(appTitle, title, kept);
  appTitle[kept] = 0;
  return kept == n;
}

void SetAppMenu(unsigned menuId) { appMenu = menuId; }
void SetAppTopBar(TWindow* bar) { appTopBar = bar; }

void SetAppBottomBar(TWindow* bar) {
  appBottomBar = bar;
  // The bar is stored here and also passed to RegisterAppStatusBar.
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
  // The path kept by OwlMain, or the one given later through SetAppProgramPath, reaches the
  // program setup before any window exists.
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
  // With no arguments there is no argv[0], so only the system-reported path can be used.
  if (!KeepOwnPath(argc > 0 ? argv[0] : nullptr)) {
    // Its own folder would be named wrongly: nothing of the program could be found.
    CdeRaiseArg(XFOPEN, appProgramPath, __FILE__, __LINE__);
    CdeTakeAndReport();
    return 1;
  }
  TEdcApplication app;
  app.Run();
  return 0;
}
