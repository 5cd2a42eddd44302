/*
 * Runs the controls that sit on a window's Qt widget. InstallNative lays a native Qt widget into
 * the control's widget and puts a TNativeFilter on it. The filter turns Qt focus changes into
 * FocusChanged, and Enter or Escape into a WM_COMMAND to the parent. SetupWindow resets from the
 * dialog template, then builds and syncs the native. A file-wide focusedControl records the one
 * focused control; FocusChanged takes it from the old holder before giving it to the new one. Free
 * functions answer a handle's class name, style and id.
 */
#include "platform/control.h"
#include "platform/controlimpl.h"
#include "platform/gdiobjects.h"
#include "platform/resource.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cstring>

namespace {
// Cleared by FocusChanged(false) and by the destructor of the control it points to.
TControl* focusedControl = nullptr;

// The dialog keys and the focus of a native widget: Enter sends IDOK and
// Escape IDCANCEL to the dialog, with no control window.
class TNativeFilter : public QObject {
  // The focus went into a popup window of the control's own (a combo box's
  // list, which Qt focuses as it opens): the control keeps the focus.
  bool InOwnPopup() const {
    QWidget* native = control_->Native() ? control_->Native()->widget.data() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    // A focus that stays inside the native's own window is not in a popup. Otherwise the popup
    // window's parents are searched for the native.
    if (!native || !focus || focus->window() == native->window()) return false;
    for (QWidget* w = focus->window()->parentWidget(); w; w = w->parentWidget())
      if (w == native) return true;
    return false;
  }

 public:
  TNativeFilter(TControl* c, QObject* parent) : QObject(parent), control_(c) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      control_->FocusChanged(true);
    } else if (e->type() == QEvent::FocusOut) {
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Losing the focus to a popup, to window activation or to the control's own list does not
      // count as losing it.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !InOwnPopup())
        control_->FocusChanged(false);
    } else if (e->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(e)->key();
      bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      // An editable multi-line edit keeps Enter as a new line; a read-only one passes it to the
      // dialog.
      if (enter && qobject_cast<QPlainTextEdit*>(watched) && !static_cast<QPlainTextEdit*>(watched)->isReadOnly())
        return false;
      if ((enter || key == Qt::Key_Escape) && control_->Parent()) {
        control_->Parent()->SendMessage(WM_COMMAND, MAKEWPARAM(enter ? 1u : 2u, 0), 0);
        // The key is consumed, so the native never sees it. Without a parent the key goes on to
        // Qt.
        return true;
      }
    }
    return false;
  }

 private:
  TControl* control_;
};

const char* ClassNameOf(int cls) {
  switch (cls) {
    case RES_CTL_BUTTON: return "BUTTON";
    case RES_CTL_EDIT: return "EDIT";
    case RES_CTL_STATIC: return "STATIC";
    case RES_CTL_LISTBOX: return "LISTBOX";
    case RES_CTL_COMBOBOX: return "COMBOBOX";
    // Unknown classes give an empty name.
    default: return "";
  }
}
}  // namespace

QFont DialogFont(const std::string& face, int points) {
  QFont font(QString::fromStdString(MapFontFace(face.empty() ? "MS Sans Serif" : face)));
  // Points at 96 pixels per inch, as GDI rounds them.
  font.setPixelSize((points * 96 + 36) / 72);
  return font;
}

QString MnemonicText(const std::string& ansi) { return FromAnsi(ansi.c_str()); }

double DialogAverageWidth(const QFont& font) {
  // The mean advance of the 26 upper and 26 lower case letters.
  return QFontMetricsF(font).horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
}

void InstallNative(TControl& control, QWidget* widget) {
  QWidget* box = WidgetOf(&control);
  TControlNative* native = control.Native();
  if (!box || !native) return;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(widget);
  native->widget = widget;
  // The box never takes the focus itself; it forwards the focus to the native.
  box->setFocusPolicy(Qt::NoFocus);
  box->setFocusProxy(widget);
  box->setMouseTracking(false);
  auto* filter = new TNativeFilter(&control, widget);
  widget->installEventFilter(filter);
  // Children that exist now, such as an editable combo box's line edit, also report focus and
  // keys. Children added later are not filtered.
  for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(filter);
}

TControl::TControl(TWindow* parent, int id) : TControl(parent, id, 0) {}

TControl::TControl(TWindow* parent, int id, int cls) : TWindow(parent), cls_(cls), id_(id), native_(new TControlNative) {
  // Any change of the window text reaches the native.
  Impl().onText = [](TWindow* w) { static_cast<TControl*>(w)->SyncNative(); };
  // Without a QApplication there is no palette, so a fixed grey is used.
  QColor face = QApplication::instance() ? QApplication::palette().color(QPalette::Window) : QColor(0xEF, 0xEF, 0xEF);
  SetBkgndColor(RGB(face.red(), face.green(), face.blue()));
}

TControl::~TControl() {
  // Destroy runs CleanupWindow while native_ is still alive; only then is native_ deleted.
  Destroy();
  if (focusedControl == this) focusedControl = nullptr;
  delete native_;
}

const char* TControl::GetClassName() const { return ClassNameOf(cls_); }

std::uint32_t TControl::GetStyle() const {
  // Visibility and enabling are read live from the widget and the window, not from the stored
  // bits.
  std::uint32_t s = style_ & ~(WS_VISIBLE | WS_DISABLED);
  QWidget* w = WidgetOf(this);
  bool visible = w ? !w->isHidden() : (style_ & WS_VISIBLE) != 0;
  if (visible) s |= WS_VISIBLE;
  if (!IsWindowEnabled()) s |= WS_DISABLED;
  return s;
}

void TControl::SetStyle(std::uint32_t style, bool redraw) {
  style_ = style;
  // The style is stored whole. The native is resynced only while a system window exists.
  EnableWindow(!(style & WS_DISABLED));
  if (QWidget* w = WidgetOf(this)) w->setVisible((style & WS_VISIBLE) != 0);
  if (GetHandle()) SyncNative();
  if (redraw) Invalidate();
}

unsigned TControl::Transfer(void*, int) { return 0; }

void TControl::AttachTemplate(const ResDialogItem& item) {
  // The template's class applies only when the constructor gave none.
  if (cls_ == 0) cls_ = item.cls;
  hasTemplate_ = true;
  style_ = item.style;
  templateText_ = item.text;
  templateImage_ = item.image;
}

void TControl::ResetFromTemplate() {
  Impl().title = templateText_;
  EnableWindow(!(style_ & WS_DISABLED));
}

void TControl::SetupWindow() {
  TWindow::SetupWindow();
  // The template resets the text and enabling first, so CreateNative builds from the template's
  // state and SyncNative then shows it.
  if (hasTemplate_) ResetFromTemplate();
  CreateNative();
  SyncNative();
}

void TControl::CleanupWindow() {
  if (focused_) FocusChanged(false);
  native_->widget = nullptr;  // goes with the system window
  TWindow::CleanupWindow();
}

// A generic control shows what its template makes it: a group box or a label.
void TControl::CreateNative() {
  if (cls_ == RES_CTL_BUTTON && (style_ & BS_TYPEMASK) == BS_GROUPBOX) InstallNative(*this, NewGroupWidget());
  else if (cls_ == RES_CTL_STATIC) InstallNative(*this, NewLabelWidget());
}

void TControl::SyncNative() {
  QWidget* w = native_ ? native_->widget.data() : nullptr;
  TNativeWrite write(native_);
  // Generic button-class controls are group boxes. Labels use mnemonics unless SS_NOPREFIX is set.
  if (cls_ == RES_CTL_BUTTON) SetGroupCaption(w, GetWindowText());
  else if (w) SetLabelText(w, GetWindowText(), !(style_ & SS_NOPREFIX), Qt::AlignLeft);
}
void TControl::OnFocus(bool) {}
void TControl::PaintOnDialog(TDC&) {}

void TControl::SetFocus() {
  TWindow::SetFocus();
  if (GetHandle()) FocusChanged(true);
}

// One control of the program has the focus at a time.
void TControl::FocusChanged(bool gained) {
  if (gained) {
    // Gaining the focus again is a no-op. The old control's OnFocus(false) runs with
    // focusedControl already pointing here.
    if (focusedControl == this) return;
    TControl* old = focusedControl;
    focusedControl = this;
    if (old) {
      old->focused_ = false;
      old->OnFocus(false);
    }
    focused_ = true;
    OnFocus(true);
  } else {
    // A loss is ignored unless this control is the one recorded.
    if (focusedControl != this) return;
    focusedControl = nullptr;
    focused_ = false;
    OnFocus(false);
  }
}

void TControl::NotifyAtChild(unsigned) {}

void TControl::Notify(unsigned code) {
  NotifyAtChild(code);
  // The low word of wParam carries the id and the high word the code; lParam is the control's
  // handle.
  if (TWindow* p = Parent()) p->SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(id_), code), LPARAM(GetHandle()));
}

int GetClassName(HWND window, char* buffer, int max) {
  auto* c = dynamic_cast<TControl*>(TWindow::FromHandle(window));
  if (!buffer || max <= 0) return 0;
  const char* name = c ? c->GetClassName() : "";
  // The name is cut to max - 1 characters: max 4 with "BUTTON" gives "BUT" and returns 3.
  std::size_t n = std::min(std::strlen(name), std::size_t(max - 1));
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  return int(n);
}

std::uint32_t GetWindowStyle(HWND window) {
  auto* c = dynamic_cast<TControl*>(TWindow::FromHandle(window));
  // A handle that is not a control gives style 0 here and id 0 below.
  return c ? c->GetStyle() : 0;
}

int GetDlgCtrlID(HWND window) {
  auto* c = dynamic_cast<TControl*>(TWindow::FromHandle(window));
  return c ? c->GetId() : 0;
}
