/*
 * Builds a modal dialog from a resource template and runs it. Execute calls MakeWindows, which
 * pairs the program's controls with template items by id and makes the rest, then Create leads to
 * SetupWindow, which lays out the controls in dialog units, fills them from the transfer buffer,
 * sends WM_INITDIALOG and picks the focus. Execute then waits in a nested event loop, or in the
 * test driver's script, until EndRun records the result. Finally it destroys the windows and the
 * controls made for the run. The running stack tracks nested runs for Active.
 */
#include "platform/dialog.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/controlimpl.h"
#include "platform/edit.h"
#include "platform/listbox.h"
#include "platform/resource.h"
#include "platform/static.h"
#include "platform/testdriver_dialogs.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Execute pushes the dialog here and on return erases it wherever it stands, so the back is always
// the innermost run still going.
std::vector<TDialog*> running;  // innermost last

// Dialog units of a font: a quarter of its average character width, an eighth
// of its character height. The average is kept unrounded: the faces that stand
// in for the templates' own are wider, and a whole pixel less per four units
// would cut the texts the templates were measured for.
struct DialogUnits {
  double averageWidth;
  int height;
  // Rounds to the nearest pixel: with averageWidth 6.5, 10 units give lround(16.25) = 16 pixels.
  int X(int dlu) const { return int(std::lround(dlu * averageWidth / 4)); }
  // Adding 4 before dividing rounds halves up: with height 16, 10 units give (160 + 4) / 8 = 20
  // pixels.
  int Y(int dlu) const { return (dlu * height + 4) / 8; }
};

DialogUnits UnitsOf(const QFont& font) { return {DialogAverageWidth(font), QFontMetrics(font).height()}; }

// Any class other than button, edit, list box or combo box becomes a static control.
TControl* MakeControl(TDialog* dialog, const ResDialogItem& item) {
  switch (item.cls) {
    case RES_CTL_BUTTON: return new TButton(dialog, item.id);
    case RES_CTL_EDIT: return new TEdit(dialog, item.id);
    case RES_CTL_LISTBOX: return new TListBox(dialog, item.id);
    case RES_CTL_COMBOBOX: return new TComboBox(dialog, item.id);
    default: return new TStatic(dialog, item.id);
  }
}
}  // namespace

// The base gets no parent, so the dialog is never one of the owner's children; the owner is kept
// only to place the dialog in SetupWindow.
TDialog::TDialog(TWindow* owner, unsigned resId) : TWindow(nullptr), resId_(resId), owner_(owner), template_(std::make_unique<ResDialog>()) {}

// Ends any run still going with IDCANCEL before deleting the controls made for it.
TDialog::~TDialog() {
  Destroy(IDCANCEL);
  for (TControl* c : ownControls_) delete c;
}

TDialog* TDialog::Active() { return running.empty() ? nullptr : running.back(); }

// Linear search of the children: the first control with that id wins.
TControl* TDialog::Control(int id) const {
  for (TWindow* w : Children())
    if (auto* c = dynamic_cast<TControl*>(w); c && c->GetId() == id) return c;
  return nullptr;
}

bool TDialog::MakeWindows() {
  if (!LoadDialogResource(resId_, *template_)) {
    std::fprintf(stderr, "dialog %u: no such dialog template\n", resId_);
    return false;
  }
  // Clears what an earlier MakeWindows left behind, so each run starts from the template alone.
  for (TControl* c : ownControls_) delete c;
  ownControls_.clear();
  order_.clear();
  // The objects made by the program, each attached to its template control.
  std::vector<TControl*> attached;
  for (TWindow* w : Children()) {
    auto* c = dynamic_cast<TControl*>(w);
    if (!c) continue;
    // A control with id -1 can never be matched, so it fails the run just like an id the template
    // lacks.
    const ResDialogItem* item = c->GetId() == -1 ? nullptr : template_->Find(c->GetId());
    if (!item) {
      std::fprintf(stderr, "dialog %u: no control %d in its template\n", resId_, c->GetId());
      return false;
    }
    c->AttachTemplate(*item);
    attached.push_back(c);
  }
  for (const ResDialogItem& item : template_->items) {
    TControl* c = nullptr;
    // There is no break: if several objects share the item's id, the last one found is used.
    for (TControl* a : attached)
      if (item.id != -1 && a->GetId() == item.id) c = a;
    if (!c) {
      c = MakeControl(this, item);
      c->AttachTemplate(item);
      // Controls made here take no bytes of the transfer record, so the record's layout follows
      // only the program's own controls.
      c->DisableTransfer();
      ownControls_.push_back(c);
    }
    // order_ is filled in step with template_->items; SetupWindow reads both with the same index
    // k.
    order_.push_back(c);
  }
  Impl().title = template_->caption;
  return Create();
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  QWidget* w = WidgetOf(this);
  TWindow* owner = owner_ ? owner_ : AppMainWindow();
  QWidget* ownerWidget = WidgetOf(owner);
  w->setParent(ownerWidget ? ownerWidget->window() : nullptr, Qt::Dialog);
  w->setWindowModality(Qt::ApplicationModal);
  w->setWindowTitle(FromAnsi(GetWindowText().c_str()));
  QFont font = DialogFont(template_->font, template_->points);
  w->setFont(font);
  QColor face = QApplication::palette().color(QPalette::Window);
  SetBkgndColor(RGB(face.red(), face.green(), face.blue()));
  DialogUnits du = UnitsOf(font);
  // Both the Qt widget and the window's own size are set, so the two agree.
  w->setFixedSize(du.X(template_->cx), du.Y(template_->cy));
  SetSize(du.X(template_->cx), du.Y(template_->cy));
  if (ownerWidget) {
    QRect o = ownerWidget->window()->frameGeometry();
    w->move(o.center() - QPoint(w->width() / 2, w->height() / 2));
  }

  QWidget* previous = nullptr;
  for (std::size_t k = 0; k < order_.size(); ++k) {
    TControl* c = order_[k];
    const ResDialogItem& item = template_->items[k];
    QWidget* cw = WidgetOf(c);
    if (!cw) continue;
    QRect r(du.X(item.x), du.Y(item.y), du.X(item.cx), du.Y(item.cy));
    TControlNative* n = c->Native();
    // A drop-down combo box's template height includes its open list, so the closed box is cut to
    // the widget's preferred height.
    if (item.cls == RES_CTL_COMBOBOX && (item.style & CBS_TYPEMASK) != CBS_SIMPLE && n && n->widget)
      r.setHeight(std::min(r.height(), n->widget->sizeHint().height()));
    const std::uint32_t kind = item.style & SS_TYPEMASK;
    if (item.cls == RES_CTL_STATIC && (kind == SS_ICON || kind == SS_BITMAP) && n && n->widget)
      r.setSize(LabelPictureSize(n->widget));
    cw->setGeometry(r);
    cw->setVisible((c->GetStyle() & WS_VISIBLE) != 0);
    // Raising each control in turn stacks later template controls above earlier ones.
    cw->raise();
    if (n && n->widget) {
      // Tab skips controls without WS_TABSTOP, except edits, list boxes and combo boxes, which
      // keep their focus policy.
      if (!(item.style & WS_TABSTOP) && item.cls != RES_CTL_EDIT && item.cls != RES_CTL_LISTBOX &&
          item.cls != RES_CTL_COMBOBOX)
        n->widget->setFocusPolicy(Qt::ClickFocus);
      // Chains the tab order in template order.
      if (previous) QWidget::setTabOrder(previous, n->widget);
      previous = n->widget;
    }
    // A label's mnemonic, also one the program gives it later, moves the focus
    // to the control after it.
    if (n && n->widget && item.cls == RES_CTL_STATIC && k + 1 < order_.size()) {
      TControlNative* next = order_[k + 1]->Native();
      if (next && next->widget) SetLabelBuddy(n->widget, next->widget);
    }
  }
  // The data goes in before WM_INITDIALOG, so its handler sees the controls already filled.
  TransferData(tdSetData);
  SendMessage(WM_INITDIALOG, 0, 0);
  // The focus goes to the first control that takes it, unless the dialog chose one.
  bool chosen = false;
  for (TControl* c : order_) chosen = chosen || c->HasFocus();
  // The walk stops at the first control without a window, so controls after it are never
  // considered.
  for (TControl* c : order_) {
    if (chosen || !c->GetHandle()) break;
    std::uint32_t s = c->GetStyle();
    if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) {
      c->SetFocus();
      c->FocusChanged(true);
      chosen = true;
    }
  }
}

int TDialog::Execute() {
  // A dialog that is already running cannot be run again from inside its own run.
  if (running_) return -1;
  if (!MakeWindows()) {
    // Removes whatever window was made before the failure.
    TWindow::Destroy();
    return -1;
  }
  running_ = true;
  ended_ = false;
  // IDCANCEL stands unless EndRun records another value.
  result_ = IDCANCEL;
  running.push_back(this);
  if (TestDriver::AnswersDialogs() || QGuiApplication::platformName() == "offscreen") {
    // No one could answer on the screen: the test driver's script does.
    Show(SW_SHOW);
    int record = TestDriver::RunDialogScript(*this);
    // A script that never ended the dialog cancels it.
    if (!ended_) Destroy(IDCANCEL);
    TestDriver::DialogEnded(record, result_);
  } else if (!ended_) {
    Show(SW_SHOW);
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  running_ = false;
  TWindow::Destroy();
  // The controls made for this run are deleted here, so Control and TemplateOrder no longer find
  // them after Execute returns.
  for (TControl* c : ownControls_) delete c;
  ownControls_.clear();
  order_.clear();
  return result_;
}

void TDialog::EndRun(int result) {
  // Only the first end of a run counts; later calls, and calls outside a run, are ignored.
  if (!running_ || ended_) return;
  ended_ = true;
  result_ = result;
  if (loop_) static_cast<QEventLoop*>(loop_)->exit(result);
}

void TDialog::TransferData(int direction) {
  if (!transferBuffer_) return;
  auto* p = static_cast<unsigned char*>(transferBuffer_);
  // Walks a copy of the children, so a Transfer that changes the child list does not break the
  // walk. p advances by the byte count each control reports.
  for (TWindow* w : std::vector<TWindow*>(Children())) {
    auto* c = dynamic_cast<TControl*>(w);
    if (c && c->IsTransferEnabled() && c->GetHandle()) p += c->Transfer(p, direction);
  }
}

void TDialog::CloseWindow(int retVal) {
  // The record is read while the controls still exist, before Destroy tears them down.
  if (!CanClose()) return;
  TransferData(tdGetData);
  Destroy(retVal);
}

void TDialog::Destroy(int retVal) {
  EndRun(retVal);
  TWindow::Destroy(retVal);
}

bool TDialog::DialogFunction(unsigned, WPARAM, LPARAM) { return false; }

LRESULT TDialog::WindowProc(unsigned msg, WPARAM wParam, LPARAM lParam) {
  // A message DialogFunction handled returns 1 without reaching the handling below.
  if (DialogFunction(msg, wParam, lParam)) return 1;
  switch (msg) {
    case WM_COMMAND:
      // Only notification code 0 counts, so a control's other notifications under the same id pass
      // on to the base.
      if (HIWORD(wParam) == 0 && LOWORD(wParam) == IDOK) { CmOk(); return 0; }
      if (HIWORD(wParam) == 0 && LOWORD(wParam) == IDCANCEL) { CmCancel(); return 0; }
      break;
    case WM_KEYDOWN:
      // Enter and Escape are re-sent as WM_COMMAND, so DialogFunction also sees them as commands.
      if (wParam == VK_RETURN) { SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); return 0; }
      if (wParam == VK_ESCAPE) { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); return 0; }
      break;
    case WM_INITDIALOG:
      // Reports the message handled; the focus is chosen afterwards in SetupWindow.
      return 1;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wParam, lParam);
}

void TDialog::Paint(TDC& dc, bool erase, TRect& rect) {
  TWindow::Paint(dc, erase, rect);
  // Walks a copy of order_ and skips controls that have no window.
  for (TControl* c : std::vector<TControl*>(order_))
    if (c->GetHandle()) c->PaintOnDialog(dc);
}

void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { Destroy(IDCANCEL); }
void TDialog::EvClose() { CmCancel(); }
