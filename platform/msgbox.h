// Message boxes and the error sound.
#pragma once

class TWindow;

enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_TYPEMASK = 0xF,
  MB_ICONHAND = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICONMASK = 0xF0,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFMASK = 0xF00,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Shows a modal box; texts are Windows-1252. A null caption takes the
// application's name. Returns the button pressed (IDOK, IDCANCEL, ...); Escape
// and the close box give Cancel (No where the box has No but no Cancel).
int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type);

// Plays the system's default sound.
bool MessageBeep(unsigned type);

// The application's main window, or null before it exists and after it is gone.
TWindow* AppMainWindow();

// The status bar that status texts go to (a TMessageBar or a TStatusBar), or null.
void RegisterAppStatusBar(TWindow* bar);

// Puts a text (Windows-1252, null = empty) into the message field of the
// registered status bar and repaints the bar at once. False when there is none
// (or it has no system window to repaint).
bool SetAppStatusText(const char* text);
bool AppHasStatusBar();
