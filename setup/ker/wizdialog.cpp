// The wizard's dialog: its controls, the keys and buttons that reach the
// wizard, and the control operations it asks for.
#include "setup/ker/wizdialog.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/static.h"
#include "platform/windowicon.h"

namespace {

class TWizDialog : public TDialog {
 public:
  TWizDialog() : TDialog(nullptr, WIZ_DIALOG) {
    for (int id : {WIZ_ID_PICTURE, WIZ_ID_PICTURE_TEXT, WIZ_ID_EDIT_TEXT, WIZ_ID_QUESTION, WIZ_ID_STATUS})
      new TStatic(this, id);
    new TEdit(this, WIZ_ID_EDIT);
    for (int id : {WIZ_ID_CHECK, WIZ_ID_BACK, WIZ_ID_NEXT, WIZ_ID_CANCEL}) new TButton(this, id);
  }

  // The button Return presses, shown as the default; the other push buttons plain.
  void SetDefault(int id) {
    defaultId_ = id;
    for (int b : {WIZ_ID_BACK, WIZ_ID_NEXT, WIZ_ID_CANCEL})
      if (TControl* c = Control(b)) c->SetStyle((c->GetStyle() & ~BS_TYPEMASK) | (b == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
  }

  // A button the user can press now.
  bool CanPress(int id) const {
    TControl* c = Control(id);
    return c != nullptr && (c->GetStyle() & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
  }

  bool DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_INITDIALOG) {
      // Every page control and button starts hidden; the wizard shows what a page uses.
      for (TControl* c : TemplateOrder())
        if (c->GetId() > 0) c->Show(SW_HIDE);
      WizInitDialog();
      return true;
    }
    if (msg != WM_COMMAND) return false;
    int id = int(LOWORD(wParam));
    if (lParam == 0) {
      // Return presses the default button, Escape the cancel button, while they can be pressed.
      if (id == IDOK && CanPress(defaultId_)) WizCommand(defaultId_);
      if (id == IDCANCEL && CanPress(WIZ_ID_CANCEL)) WizCommand(WIZ_ID_CANCEL);
      return id == IDOK || id == IDCANCEL;
    }
    if (HIWORD(wParam) == BN_CLICKED && (id == WIZ_ID_BACK || id == WIZ_ID_NEXT || id == WIZ_ID_CANCEL)) {
      WizCommand(id);
      return true;
    }
    return false;
  }

 protected:
  void CmCancel() override {  // the close box
    if (CanPress(WIZ_ID_CANCEL)) WizCommand(WIZ_ID_CANCEL);
  }

 private:
  int defaultId_ = WIZ_ID_NEXT;
};

class WizDialogWindow : public WizWindow {
 public:
  void ShowItem(int id, bool show) override {
    if (TControl* c = dialog.Control(id)) c->Show(show ? SW_SHOW : SW_HIDE);
  }
  void EnableItem(int id, bool enable) override {
    if (TControl* c = dialog.Control(id)) c->EnableWindow(enable);
  }
  void SetItemText(int id, const char* text) override {
    if (TControl* c = dialog.Control(id)) {
      c->SetWindowText(text);
      c->UpdateWindow();  // the work runs without messages: show it now
    }
  }
  void SetItemBitmap(int id, WizBitmap bitmap) override {
    if (auto* s = dynamic_cast<TStatic*>(dialog.Control(id))) s->SetImage(bitmap);
  }
  void SetCheck(int id, bool checked) override {
    if (auto* b = dynamic_cast<TButton*>(dialog.Control(id))) b->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  }
  bool GetCheck(int id) override {
    auto* b = dynamic_cast<TButton*>(dialog.Control(id));
    return b != nullptr && b->GetCheck() == BST_CHECKED;
  }
  void SetCaption(const char* text) override { dialog.SetWindowText(text); }
  void SetIcon(unsigned iconId) override { SetWindowIcon(&dialog, iconId); }
  void SetDefault(int id) override { dialog.SetDefault(id); }
  void SetFocus(int id) override {
    if (TControl* c = dialog.Control(id)) c->SetFocus();
  }
  int NextTabItem(int id) override {
    const std::vector<TControl*>& order = dialog.TemplateOrder();
    std::size_t start = 0;
    while (start < order.size() && order[start]->GetId() != id) ++start;
    if (start == order.size()) return id;
    for (std::size_t k = 1; k < order.size(); ++k) {
      TControl* c = order[(start + k) % order.size()];
      std::uint32_t style = c->GetStyle();
      bool takesFocus = (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
      if (takesFocus && c->GetId() > 0 && c->GetId() != WIZ_ID_BACK) return c->GetId();
    }
    return id;
  }
  void RunLoop() override { dialog.Execute(); }
  void Destroy() override { dialog.Destroy(IDCANCEL); }

 private:
  TWizDialog dialog;
};

}  // namespace

std::unique_ptr<WizWindow> MakeWizDialog() { return std::make_unique<WizDialogWindow>(); }
