// The program's start and the registry of main-window parts: the start hook
// registers the title, icon, menu, tool bar, status bar and document window; the
// application's main-window hook builds the decorated frame from them.
#pragma once
#include "platform/application.h"

class TWindow;

class TEdcApplication : public TApplication {
 public:
  TEdcApplication();
  ~TEdcApplication() override;
  void InitMainWindow() override;
};

// The program's main function: keeps the program's own path, runs the
// application and returns 0. A path that Windows-1252 cannot hold is refused
// (XFOPEN, reported through the treat hook) and gives 1.
int OwlMain(int argc, char* argv[]);

// The application's start hook (the hall application supplies it); called once
// by InitMainWindow before the main window exists.
void SetupApplication(const char* programPath);

// The program's own file, handed to the start hook; OwlMain sets the running
// program's file (a test that builds the main window sets the program it plays).
void SetAppProgramPath(const char* path);

// Registry of main-window parts, filled by the start hook.
void SetAppIcon(unsigned iconId);          // 0 = none
bool SetAppTitle(const char* title);       // false when cut to 31 characters
void SetAppMenu(unsigned menuId);          // 0 = none
void SetAppTopBar(TWindow* bar);           // null = none
void SetAppBottomBar(TWindow* bar);        // null = none; status texts go there
void SetAppDocumentWin(TWindow* window);   // once only
TWindow* GetAppBottomBar();
TWindow* GetAppDocumentWin();              // asserts that one is registered
