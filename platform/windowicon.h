// A window's own icon (title bar, task bar): an icon resource of the program.
#pragma once

class TWindow;

// False when there is no such icon or the window has no system window yet.
bool SetWindowIcon(TWindow* window, unsigned iconId);
// The icon resource the window shows; 0 for none.
unsigned GetWindowIconId(const TWindow* window);
