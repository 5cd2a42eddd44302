// The dialog: a window built from a dialog template of the resources (caption,
// font, size and controls in dialog units), run modally by Execute.
//
// The controls are the objects constructed with the dialog as their parent,
// each attached by id to a control of the template; template controls without
// an object (labels, group boxes) get one of their class from the dialog for
// the run. Each Execute makes the windows anew: the dialog's, then the
// controls' in template order (which is also the tab order), each starting
// from its template. Then the record at the transfer buffer goes into the
// controls (tdSetData), WM_INITDIALOG arrives, and the dialog runs until
// CloseWindow or Destroy ends it. Execute returns the end value.
//
// The dialog is a top-level window owned by its owner (SetParent; none: the
// application's main window). It is never one of the owner's children: the
// owner does not delete it, and the code that made the dialog does.
//
// Messages: every message goes to DialogFunction first; what it leaves
// unhandled goes to the response table: WM_COMMAND IDOK (code 0) calls CmOk,
// IDCANCEL CmCancel, WM_CLOSE (the close box) EvClose. Enter sends IDOK and
// Escape IDCANCEL with no control window (lParam 0).
#pragma once
#include "platform/control.h"
#include "platform/msgbox.h"
#include "platform/window.h"

#include <memory>
#include <vector>

struct ResDialog;

class TDialog : public TWindow {
 public:
  TDialog(TWindow* owner, unsigned resId);
  ~TDialog() override;

  unsigned GetResId() const { return resId_; }
  // The owner window; the dialog is not the owner's child. Null: the main window.
  void SetParent(TWindow* owner) { owner_ = owner; }
  TWindow* GetOwner() const { return owner_; }

  // Runs the dialog modally; the end value, or -1 when it cannot be made (no
  // such template, a control id the template lacks). Dialogs nest.
  int Execute();
  bool IsRunning() const { return running_; }
  // The innermost running dialog, or null.
  static TDialog* Active();

  // The record the controls transfer to and from; null: no transfer.
  void SetTransferBuffer(void* buffer) { transferBuffer_ = buffer; }
  void* GetTransferBuffer() const { return transferBuffer_; }
  // Walks the controls in construction order; each transfer-enabled one moves
  // its part of the record and says how many bytes it used.
  virtual void TransferData(int direction);

  // Asks every control (CanClose); when all agree, the record is read from the
  // controls and the dialog ends with retVal.
  void CloseWindow(int retVal = IDOK) override;
  // Ends the dialog at once with retVal: no questions, no transfer.
  void Destroy(int retVal = IDCANCEL) override;

  // The control attached to id in this dialog (the run's own ones included).
  TControl* Control(int id) const;
  // The template controls in creation order while the dialog runs.
  const std::vector<TControl*>& TemplateOrder() const { return order_; }

  LRESULT WindowProc(unsigned msg, WPARAM wParam, LPARAM lParam) override;
  // Sees every message first; true when it handled it.
  virtual bool DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam);

 protected:
  virtual void CmOk();      // default: CloseWindow(IDOK)
  virtual void CmCancel();  // default: Destroy(IDCANCEL)
  void EvClose() override;  // default: CmCancel
  void SetupWindow() override;
  // The dialog's own area, then what its controls show on it.
  void Paint(TDC& dc, bool erase, TRect& rect) override;

 private:
  bool MakeWindows();
  void EndRun(int result);
  unsigned resId_;
  TWindow* owner_;
  void* transferBuffer_ = nullptr;
  std::unique_ptr<ResDialog> template_;
  std::vector<TControl*> order_;     // the template's controls in creation order
  std::vector<TControl*> ownControls_;  // made for this run
  bool running_ = false;
  bool ended_ = false;
  void* loop_ = nullptr;  // the modal loop while it runs
  int result_ = 0;
};
