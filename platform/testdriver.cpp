#include "platform/testdriver.h"
#include "platform/testdriver_input.h"
#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

// Qt's entry points for input from the window system (exported by QtGui for
// its test library): events go the way a real X server's events go.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace TestDriver {
namespace {
bool active = false;
std::function<int(const ShownMessageBox&)> script;
std::deque<int> queued;
std::vector<ShownMessageBox> boxes;
int beeps = 0;
std::deque<unsigned> popupChoices;
std::vector<ShownPopupMenu> popups;
unsigned long inputClock = 100000;

int DefaultAnswer(const ShownMessageBox& box) {
  switch (box.type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_ABORTRETRYIGNORE: return IDIGNORE;
    default: return IDOK;
  }
}

QWidget* Widget(TWindow& w) {
  QWidget* q = WidgetOf(&w);
  if (!q && w.Create()) q = WidgetOf(&w);
  return q;
}

Qt::KeyboardModifiers ModifiersOf(unsigned keys) {
  Qt::KeyboardModifiers m;
  if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) m |= Qt::ControlModifier;
  return m;
}

Qt::MouseButtons ButtonsOf(unsigned keys) {
  Qt::MouseButtons b;
  if (keys & MK_LBUTTON) b |= Qt::LeftButton;
  if (keys & MK_RBUTTON) b |= Qt::RightButton;
  return b;
}

// The text that a keyboard gives with the key.
QString KeyText(unsigned vk, unsigned keys) {
  if (vk >= 'A' && vk <= 'Z') {
    if (keys & MK_CONTROL) return QString(QChar(char16_t(vk - 'A' + 1)));
    return QString(QChar((keys & MK_SHIFT) ? char16_t(vk) : char16_t(vk - 'A' + 'a')));
  }
  if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return QString(QChar(char16_t(vk)));
  switch (vk) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_TAB: return QStringLiteral("\t");
    case VK_BACK: return QStringLiteral("\b");
    case VK_ESCAPE: return QString(QChar(char16_t(0x1B)));
    case VK_DELETE: return QString(QChar(char16_t(0x7F)));
    default: return QString();
  }
}

void Collect(QWidget* owner, const QList<QAction*>& actions, int depth, std::vector<MenuItemState>& out) {
  for (QAction* a : actions) {
    MenuItemState s;
    s.depth = depth;
    s.separator = a->isSeparator();
    s.popup = a->menu() != nullptr;
    s.text = ToAnsi(a->text());
    s.id = (s.separator || s.popup) ? 0 : a->data().toUInt();
    s.enabled = !s.separator && a->isEnabled();
    s.checked = a->isChecked();
    s.checkable = a->isCheckable();
    s.isDefault = a->font().bold();
    out.push_back(s);
    if (QMenu* sub = a->menu()) {
      emit sub->aboutToShow();
      Collect(owner, sub->actions(), depth + 1, out);
      emit sub->aboutToHide();
    }
  }
}

QAction* FindAction(const QList<QAction*>& actions, unsigned id) {
  for (QAction* a : actions) {
    if (QMenu* sub = a->menu()) {
      emit sub->aboutToShow();
      QAction* found = FindAction(sub->actions(), id);
      emit sub->aboutToHide();
      if (found) return found;
    } else if (!a->isSeparator() && a->data().toUInt() == id) {
      return a;
    }
  }
  return nullptr;
}
}  // namespace

void AnswerMessageBoxes(std::function<int(const ShownMessageBox&)> s) {
  active = true;
  script = s ? std::move(s) : DefaultAnswer;
}
void QueueMessageBoxAnswer(int answer) { active = true; queued.push_back(answer); }
bool Active() { return active; }
void Stop() { active = false; script = nullptr; queued.clear(); popupChoices.clear(); }
const std::vector<ShownMessageBox>& MessageBoxes() { return boxes; }
int Beeps() { return beeps; }
void Reset() { queued.clear(); boxes.clear(); beeps = 0; popupChoices.clear(); popups.clear(); }

int RecordMessageBox(const ShownMessageBox& box) {
  boxes.push_back(box);
  if (!queued.empty()) { int a = queued.front(); queued.pop_front(); return a; }
  return script ? script(box) : DefaultAnswer(box);
}
void RecordBeep() { ++beeps; }

void QueuePopupMenuChoice(unsigned id) { active = true; popupChoices.push_back(id); }
const std::vector<ShownPopupMenu>& PopupMenus() { return popups; }

std::vector<MenuItemState> MenuItems(TFrameWindow& frame) {
  std::vector<MenuItemState> out;
  QWidget* w = WidgetOf(&frame);
  QMenuBar* bar = w ? w->findChild<QMenuBar*>() : nullptr;
  if (bar) Collect(w, bar->actions(), 0, out);
  return out;
}

namespace {
// The path of menus from a menu bar's popup down to the command's item.
bool PathTo(QMenu* menu, unsigned id, std::vector<QAction*>& path) {
  for (QAction* a : menu->actions()) {
    path.push_back(a);
    if (QMenu* sub = a->menu()) {
      if (PathTo(sub, id, path)) return true;
    } else if (!a->isSeparator() && a->data().toUInt() == id) {
      return true;
    }
    path.pop_back();
  }
  return false;
}

// Clicks on the action where its menu (bar or popup) shows it.
void ClickAction(QWidget* menu, QAction* a) {
  QRect r;
  if (auto* bar = qobject_cast<QMenuBar*>(menu)) r = bar->actionGeometry(a);
  else r = static_cast<QMenu*>(menu)->actionGeometry(a);
  ClickAt(menu, r.center());
}

// Clicks along the path in the shown menu: each submenu opens from its entry,
// and the last entry is clicked whether or not Qt lets it be chosen.
void ClickPath(QMenu* menu, const std::vector<QAction*>& path) {
  for (QAction* a : path) {
    if (!menu->isVisible()) return;
    ClickAction(menu, a);
    if (a->menu()) menu = a->menu();
  }
}

// What is still open is closed, as Escape closes it, innermost first.
void EscapeMenus() {
  for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
    KeyTo(QApplication::activePopupWidget(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(char16_t(0x1B))));
}

// Escape closes the menu left open. A menu that it leaves open would hold its
// loop, and the test, for good: that is a fault of the driver or the layer,
// which no test may paper over.
void CloseByEscape(QMenu* m) {
  if (m && m->isVisible()) EscapeMenus();
  if (m && m->isVisible()) {
    std::fprintf(stderr, "TestDriver: Escape left the pop-up menu open\n");
    std::abort();
  }
}

void RecordMenu(QMenu* m, const QPoint& at) {
  ShownPopupMenu shown;
  shown.at = TPoint(at.x(), at.y());
  Collect(m, m->actions(), 0, shown.items);
  popups.push_back(shown);
}

// Answers the next menu that Qt shows: the right button that opened it comes
// up, then the entry of the text is clicked.
class TContextMenuAnswer : public QObject {
 public:
  TContextMenuAnswer(QWidget* pressed, const QPoint& at, QString entry)
      : pressed_(pressed), at_(at), entry_(std::move(entry)) {}
  bool shown = false, chosen = false;

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* m = qobject_cast<QMenu*>(o);
    if (shown || !m || e->type() != QEvent::Show) return false;
    shown = true;
    // Inside the menu's loop, once it shows.
    QTimer::singleShot(0, this, [this, m = QPointer<QMenu>(m)] { Answer(m); });
    return false;
  }

 private:
  void Answer(QPointer<QMenu> m) {
    if (!m) return;
    RecordMenu(m, pressed_ ? pressed_->mapToGlobal(at_) : at_);
    if (pressed_) MouseAt(pressed_, at_, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QAction* wanted = nullptr;
    for (QAction* a : m ? m->actions() : QList<QAction*>())
      if (!a->isSeparator() && !a->menu() && QString(a->text()).remove(u'&') == entry_) wanted = a;
    if (m && m->isVisible() && wanted) {
      ClickAction(m, wanted);
      chosen = wanted->isEnabled() && !(m && m->isVisible());
    }
    CloseByEscape(m);
  }
  QPointer<QWidget> pressed_;
  QPoint at_;
  QString entry_;
};
}  // namespace

bool ChooseContextMenuEntry(TWindow& window, const TPoint& p, const std::string& entry) {
  QWidget* w = Widget(window);
  if (!w || !InputWindow(w)) return false;
  const QPoint at(p.x, p.y);
  TContextMenuAnswer answer(w, at, FromAnsi(entry.c_str()));
  qApp->installEventFilter(&answer);
  AdvanceClock(static_cast<unsigned long>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1);
  MouseAt(w, at, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  qApp->removeEventFilter(&answer);
  if (!answer.shown) MouseAt(w, at, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  ProcessMessages();
  return answer.chosen;
}

void AnswerPopupMenu(QMenu& menu, const QPoint& at) {
  // Runs inside the menu's loop, once the menu shows.
  QTimer::singleShot(0, &menu, [m = QPointer<QMenu>(&menu), at] {
    if (!m) return;
    RecordMenu(m, at);
    unsigned id = 0;
    if (!popupChoices.empty()) {
      id = popupChoices.front();
      popupChoices.pop_front();
    }
    std::vector<QAction*> path;
    if (id && m->isVisible() && PathTo(m, id, path)) ClickPath(m, path);
    CloseByEscape(m);
  });
}

bool ChooseMenuItem(TFrameWindow& frame, unsigned id) {
  QWidget* w = WidgetOf(&frame);
  QMenuBar* bar = w ? w->findChild<QMenuBar*>() : nullptr;
  if (!bar) return false;
  for (QAction* top : bar->actions()) {
    std::vector<QAction*> path;
    if (!top->menu() || !PathTo(top->menu(), id, path)) continue;
    // The user opens the popup (its states are set as it opens), then each
    // submenu on the way, and clicks the item.
    ClickAction(bar, top);
    ClickPath(top->menu(), path);
    const bool chosen = path.back()->isEnabled() && !top->menu()->isVisible();
    EscapeMenus();
    return chosen;
  }
  return false;
}

std::vector<ToolButtonState> ToolButtons(TGadgetWindow& bar) {
  std::vector<ToolButtonState> out;
  for (int i = 0; i < bar.GadgetCount(); ++i) {
    TGadget* g = bar.GadgetAt(i);
    ToolButtonState s;
    s.bounds = g->GetBounds();
    if (auto* b = dynamic_cast<TButtonGadget*>(g)) {
      s.id = b->GetCommand();
      s.enabled = b->GetEnabled();
      s.down = b->GetButtonState() == TButtonGadget::Down;
    } else if (dynamic_cast<TSeparatorGadget*>(g)) {
      s.separator = true;
    } else {
      continue;
    }
    out.push_back(s);
  }
  return out;
}

std::string StatusText(TWindow& bar) {
  auto* m = dynamic_cast<TMessageBar*>(&bar);
  return m ? m->GetShownText() : std::string();
}

std::string Caption(TWindow& window) {
  QWidget* w = WidgetOf(&window);
  return w ? ToAnsi(w->windowTitle()) : window.GetWindowText();
}

void ProcessMessages() {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

int RunIdle(int maxCalls) {
  TApplication* app = TApplication::Current();
  int calls = 0;
  while (calls < maxCalls) {
    bool more = app ? app->IdleAction(calls) : false;
    ++calls;
    if (!more) break;
  }
  return calls;
}

void SendCommand(TWindow& window, unsigned id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

QWindow* InputWindow(QWidget* w) {
  if (!w) return nullptr;
  QWidget* top = w->window();
  if (!top->isVisible()) {
    // The user waits until the window shows, painted.
    top->show();
    ProcessMessages();
  }
  if (!top->isActiveWindow()) {
    top->activateWindow();
    // The window system answers the activation through the event queue.
    for (int i = 0; i < 10 && !top->isActiveWindow(); ++i) QCoreApplication::processEvents();
  }
  return top->windowHandle();
}

void MouseAt(QWidget* w, const QPoint& at, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers) {
  QWindow* top = InputWindow(w);
  if (!top) return;
  qt_handleMouseEvent(top, QPointF(w->mapTo(w->window(), at)), QPointF(w->mapToGlobal(at)), held, button, type,
                      modifiers, int(++inputClock));
}

void ClickAt(QWidget* w, const QPoint& at, bool fresh) {
  if (fresh) AdvanceClock(static_cast<unsigned long>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1);
  QPointer<QWidget> alive(w);
  const QPoint global = w->mapToGlobal(at);
  MouseAt(w, at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  if (alive && alive->window()->isVisible()) {
    MouseAt(w, at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    return;
  }
  // The press closed the window (a dialog ended by a double click): the button
  // comes up over whatever window has the pointer now.
  if (QWindow* now = QGuiApplication::focusWindow())
    qt_handleMouseEvent(now, QPointF(now->mapFromGlobal(global)), QPointF(global), Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, int(++inputClock));
}

void DoubleClickAt(QWidget* w, const QPoint& at) {
  QPointer<QWidget> alive(w);
  ClickAt(w, at);
  if (alive && alive->window()->isVisible()) ClickAt(w, at, false);
}

void Mouse(TWindow& window, unsigned msg, unsigned keys, const TPoint& p) {
  QWidget* w = Widget(window);
  if (!w) return;
  QEvent::Type type;
  Qt::MouseButton button = Qt::NoButton;
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    default: type = QEvent::MouseMove; break;
  }
  Qt::MouseButtons buttons = ButtonsOf(keys);
  if (type == QEvent::MouseButtonPress) buttons |= button;
  if (type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(button);
  MouseAt(w, QPoint(p.x, p.y), type, button, buttons, ModifiersOf(keys));
}

void Click(TWindow& window, const TPoint& p, unsigned keys) {
  AdvanceClock(static_cast<unsigned long>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 1);
  Mouse(window, WM_LBUTTONDOWN, keys, p);
  Mouse(window, WM_LBUTTONUP, keys, p);
}

void DoubleClick(TWindow& window, const TPoint& p, unsigned keys) {
  Click(window, p, keys);
  Mouse(window, WM_LBUTTONDOWN, keys, p);
  Mouse(window, WM_LBUTTONUP, keys, p);
}

void MouseLeave(TWindow& window) {
  QWidget* w = Widget(window);
  QWindow* top = w ? InputWindow(w) : nullptr;
  if (!top) return;
  // The pointer moves to a corner of the top-level window outside the window,
  // or off the top-level window when the window fills it.
  QWidget* frame = w->window();
  const QRect inside(w->mapTo(frame, QPoint(0, 0)), w->size());
  QPoint to(-1, -1);
  for (const QPoint& corner : {QPoint(frame->width() - 1, frame->height() - 1), QPoint(0, frame->height() - 1),
                               QPoint(frame->width() - 1, 0), QPoint(0, 0)})
    if (!inside.contains(corner)) to = corner;
  qt_handleMouseEvent(top, QPointF(to), QPointF(frame->mapToGlobal(to)), QGuiApplication::mouseButtons(), Qt::NoButton,
                      QEvent::MouseMove, QGuiApplication::keyboardModifiers(), int(++inputClock));
}

void AdvanceClock(unsigned long ms) { inputClock += ms; }

void KeyTo(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWindow* top = InputWindow(w);
  if (!top) return;
  // Type-to-search in lists times its keys by the wall clock; the driver types
  // its keys back to back, so a busy machine must not split a typed word.
  if (QApplication::keyboardInputInterval() < 5000) QApplication::setKeyboardInputInterval(5000);
  qt_handleKeyEvent(top, QEvent::KeyPress, key, modifiers, text, false, 1);
  qt_handleKeyEvent(top, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

void Key(TWindow& window, unsigned vk, unsigned keys) {
  QWidget* w = Widget(window);
  int key = QtKeyOf(vk);
  if (!w || !key) return;
  // The window comes forward with the focus it had; a window whose focus lies
  // elsewhere gets it as Focus gives it (the key goes to the focus anyway).
  if (!InputWindow(w)) return;
  Focus(window);
  KeyTo(w, key, ModifiersOf(keys), KeyText(vk, keys));
}

void WheelAt(QWidget* w, const QPoint& at, int delta) {
  QWindow* top = InputWindow(w);
  if (!top) return;
  QWindowSystemInterface::handleWheelEvent(top, ++inputClock, QPointF(w->mapTo(w->window(), at)),
                                           QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                                           Qt::NoModifier);
  QWindowSystemInterface::flushWindowSystemEvents();
}

bool Resize(TWindow& window, int cx, int cy) {
  QWidget* w = Widget(window);
  QWindow* top = w ? InputWindow(w) : nullptr;
  if (!top || !top->handle()) return false;
  const QSize wanted = QSize(cx, cy) + window.Impl().BarExtent();
  const QRect now = top->geometry();
  // As a window manager does: the system window takes the geometry, and the
  // platform reports it to Qt through handleGeometryChange.
  top->handle()->setGeometry(QRect(now.topLeft(), now.size() + (wanted - w->size())));
  ProcessMessages();
  return w->size() == wanted;
}

namespace {
bool HasFocusIn(QWidget* w) {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

// Where a click gives the widget the focus and does no more: at the right end
// of a text field (the caret goes after the text); at a corner that no child
// covers of a window of the program's own or a group box. False for widgets
// that a click works (buttons, lists, drop-down lists, scroll bars).
bool FocusClick(QWidget* w, QWidget*& target, QPoint& at) {
  while (w->focusProxy()) w = w->focusProxy();
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    if (!box->isEditable()) return false;
    w = box->lineEdit();
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
    w = area->viewport();
  } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
             qobject_cast<QAbstractSlider*>(w)) {
    return false;
  }
  target = w;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w->parentWidget())) {
    at = QPoint(std::max(0, w->width() - 3), w->height() / 2);
    return true;
  }
  for (const QPoint& corner : {QPoint(0, 0), QPoint(w->width() - 1, w->height() - 1), QPoint(0, w->height() - 1),
                               QPoint(w->width() - 1, 0)})
    if (!w->childAt(corner)) {
      at = corner;
      return true;
    }
  return false;
}
}  // namespace

bool Focus(TWindow& window) {
  QWidget* w = Widget(window);
  if (!w || !InputWindow(w)) return false;
  if (HasFocusIn(w)) return true;
  if (!w->isEnabled() || !w->isVisible()) return false;
  QWidget* target = nullptr;
  QPoint at;
  if (FocusClick(w, target, at)) ClickAt(target, at);
  // Else, or where the click gave none (a window that takes no click focus),
  // Tab round the top-level window's chain, once at most.
  const int stops = int(w->window()->findChildren<QWidget*>().size()) + 1;
  for (int i = 0; i < stops && !HasFocusIn(w); ++i) KeyTo(w, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  return HasFocusIn(w);
}

namespace {
// The paint cycle runs for what is invalid; the screen is left to the queue
// (repainting a shown window for each pixel read would take long).
void PaintPending(TWindow& window) {
  if (WidgetOf(&window)) window.Impl().RunPaint();
}
}  // namespace

COLORREF Pixel(TWindow& window, int x, int y) {
  PaintPending(window);
  const QImage& img = window.BackingImage()->image;
  if (!img.rect().contains(x, y)) return 0xFFFFFFFFu;
  return ColorOf(img.pixel(x, y));
}

std::vector<COLORREF> Pixels(TWindow& window, const TRect& r) {
  PaintPending(window);
  const QImage& img = window.BackingImage()->image;
  std::vector<COLORREF> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      out.push_back(img.rect().contains(x, y) ? ColorOf(img.pixel(x, y)) : 0xFFFFFFFFu);
  return out;
}

bool SaveImage(TWindow& window, const char* path) {
  QWidget* w = Widget(window);
  if (!w) return false;
  ProcessMessages();
  return w->grab().save(QString::fromLocal8Bit(path), "PNG");
}

bool ShownPixels(TWindow& window, std::vector<COLORREF>& pixels, int& cx, int& cy) {
  QWidget* w = Widget(window);
  if (!w) return false;
  ProcessMessages();
  const QImage img = w->grab().toImage();
  cx = img.width();
  cy = img.height();
  pixels.clear();
  pixels.reserve(std::size_t(cx) * std::size_t(cy));
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) pixels.push_back(ColorOf(img.pixel(x, y)));
  return true;
}

}  // namespace TestDriver
