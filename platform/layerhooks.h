// Inside the layer only: notices between its parts when windows go away.
#pragma once

class QObject;
class TWindow;

// The application ends its message loop when its main window's system window
// is destroyed.
void AppWindowDestroyed(TWindow* window);
// Forgets a window that is being deleted (the registered status bar).
void StatusWindowDeleted(TWindow* window);
// A modal window now blocks the system window (widget or window): the window
// holding the capture inside it gets WM_CANCELMODE and loses the capture.
void CancelModesFor(QObject* blocked);
