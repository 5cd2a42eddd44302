// The base of the program's own dialogs. Everything a dialog reacts to comes
// down to four hooks: Cancel (close box, Escape), Command (a push button),
// Changed (a control's content changed; NULL once at the start, after the
// record went into the controls) and Activated (a double click on a list entry
// or a non-push button).
#pragma once
#include "platform/dialog.h"

#include <functional>
#include <utility>

class TEdcDialog : public TDialog {
 public:
  // Owned by the application's main window, or by parent when given.
  explicit TEdcDialog(int resId, TWindow* parent = nullptr);

  // cancel: ends at once with retValue, no checks and no transfer. Otherwise
  // every control is asked (validators), the record is read, the accept check
  // is asked, and the dialog ends with retValue; a refusal keeps it open.
  void Close(int retValue, bool cancel);
  // Asked once the controls agreed and the record was read: false keeps the
  // dialog open with its fields as typed (the check tells the user why, over
  // the dialog). Empty: none.
  void SetAcceptCheck(std::function<bool()> check) { acceptCheck = std::move(check); }

  virtual void Cancel();             // default: Close(IDCANCEL, true)
  virtual void Command(int id);      // default: 1 Close(1, false), 2 Close(2, true)
  virtual void Changed(HWND control);    // default: nothing
  virtual void Activated(HWND control);  // default: nothing

  // Posts a change of wnd to the dialog: Changed(wnd's window) runs from the
  // message loop.
  void NotifyChanged(TWindow* wnd);

  bool DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void CmOk() override;      // Command(IDOK)
  void CmCancel() override;  // Command(IDCANCEL)
  void EvClose() override;   // Cancel

 private:
  bool DispatchCommand(unsigned id, unsigned code, HWND control);

  std::function<bool()> acceptCheck;
};
