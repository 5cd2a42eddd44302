// Inside the layer only: notices between its parts when windows go away.
#pragma once

class TWindow;

// The application ends its message loop when its main window's system window
// is destroyed.
void AppWindowDestroyed(TWindow* window);
// Forgets a window that is being deleted (the registered status bar).
void StatusWindowDeleted(TWindow* window);
