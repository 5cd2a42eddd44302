// The control: a child window of a dialog, attached by its id to a control of
// the dialog's template, which gives its class, style, text and place. The
// object keeps the control's state (text, style, enabling); its system window is
// made anew each time the dialog runs, from the template and that state.
// Controls tell their dialog what the user did by WM_COMMAND with the Windows
// layout: low word of wParam the id, high word the notification code, lParam
// the control's window.
#pragma once
#include "platform/controlstyles.h"
#include "platform/window.h"

#include <cstdint>
#include <string>

struct ResDialogItem;
struct TControlNative;

class TControl : public TWindow {
 public:
  // A control of any class: it takes its class from the template.
  TControl(TWindow* parent, int id);
  ~TControl() override;

  int GetId() const { return id_; }
  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX"; empty before the template
  // gave one to a generic control.
  const char* GetClassName() const;
  // The style word, its WS_VISIBLE and WS_DISABLED as the window is now.
  std::uint32_t GetStyle() const;
  // Sets the whole style word (WS_ bits kept in step: visible, disabled).
  void SetStyle(std::uint32_t style, bool redraw = true);

  // Taking part in the dialog's transfer (per class default; see each class).
  void EnableTransfer() { transfer_ = true; }
  void DisableTransfer() { transfer_ = false; }
  bool IsTransferEnabled() const { return transfer_; }
  // Moves the control's data to (tdSetData) or from (tdGetData) the record at
  // buffer; returns the bytes it used. The default uses none.
  virtual unsigned Transfer(void* buffer, int direction);

  // Layer use: the template control this object stands for (before creation).
  void AttachTemplate(const ResDialogItem& item);
  bool HasTemplate() const { return hasTemplate_; }
  const std::string& TemplateText() const { return templateText_; }
  unsigned TemplateImage() const { return templateImage_; }
  TControlNative* Native() const { return native_; }
  // Moves the keyboard focus here; the control has it at once, also while its
  // dialog is not the active window (offscreen, or answered by a script).
  void SetFocus();
  // The control got or lost the keyboard focus (layer and test driver).
  void FocusChanged(bool gained);
  // Paints what the control shows on its dialog's own area (a focus frame
  // beside it), each time after the dialog painted itself; default nothing.
  virtual void PaintOnDialog(TDC& dc);
  bool HasFocus() const { return focused_; }

 protected:
  TControl(TWindow* parent, int id, int cls);
  // Sends the parent the command message with this control's id and code,
  // after the control's own NotifyAtChild.
  void Notify(unsigned code);
  // The control sees its own notification before its parent does (default:
  // nothing).
  virtual void NotifyAtChild(unsigned code);
  void SetupWindow() override;
  void CleanupWindow() override;
  // Builds the native widget inside the system window (each class its own).
  virtual void CreateNative();
  // Puts the object's state into the native widget.
  virtual void SyncNative();
  // The system window is being made: the state starts from the template.
  virtual void ResetFromTemplate();
  virtual void OnFocus(bool gained);
  int cls_;

 private:
  friend struct TControlNative;
  int id_;
  std::uint32_t style_ = WS_VISIBLE;
  bool transfer_ = true;
  bool hasTemplate_ = false;
  bool focused_ = false;
  std::string templateText_;
  unsigned templateImage_ = 0;
  TControlNative* native_ = nullptr;
};

// Windows' queries on a control's window: the class name (at most max - 1
// characters; returns the length, 0 for a window that is not a control) and
// the style word (0 then).
int GetClassName(HWND window, char* buffer, int max);
std::uint32_t GetWindowStyle(HWND window);
int GetDlgCtrlID(HWND window);
