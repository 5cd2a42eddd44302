/*
 * Bridges Qt widgets to Windows-style windows. Each TWindow gets a TWindowWidget that turns Qt
 * input into messages sent through SendMessage to WindowProc, which dispatches them to virtual Ev
 * handlers. TWindowImpl keeps the backing image, the invalid region and the erase flag; an
 * invalidation posts a low-priority paint request that runs Paint into the image, and paintEvent
 * only copies the image to the screen. The file-scope captureWindow and pressedWindow are shared
 * by all windows and are cleared on destruction. A parent must be created before its children, and
 * Destroy detaches the widget so events still queued for it do nothing.
 */
#include "platform/window.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/dc.h"
#include "platform/layerhooks.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>

namespace {
// At most one window holds the capture; SetCapture, ReleaseCapture and the destructor keep this
// pointer current.
TWindow* captureWindow = nullptr;
TWindow* pressedWindow = nullptr;  // got a press whose buttons are still held
}

// Registered once, on first use, through the static local; it marks events queued by PostMessage.
QEvent::Type MessageEventType() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

// A separate registered type for the deferred paint request that PostPaint queues.
QEvent::Type PaintRequestType() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

QWidget* WidgetOf(const TWindow* window) { return window ? window->Impl().widget : nullptr; }

// Only the left, right and middle buttons, Shift and Control become MK_ bits; Alt is not passed
// on.
unsigned KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  unsigned k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

namespace {
// The table serves both directions. Key_Return and Key_Enter both map to VK_RETURN, so QtKeyOf,
// taking the first match, returns Key_Return for VK_RETURN.
const std::pair<int, unsigned> kKeys[] = {
  {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
  {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Escape, VK_ESCAPE},
  {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
  {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT},
  {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};
}  // namespace

// Digits and letters map to their ASCII codes, e.g. Qt::Key_C gives 'A' + 2 = 'C'. Keys outside
// the table and these ranges give 0, which the key handlers treat as no key.
unsigned VirtualKeyOf(int key) {
  for (const auto& [q, vk] : kKeys)
    if (q == key) return vk;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return unsigned('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return unsigned('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + unsigned(key - Qt::Key_F1);
  return 0;
}

// The inverse of VirtualKeyOf, with the same ranges; an unknown code gives 0.
int QtKeyOf(unsigned vk) {
  for (const auto& [q, v] : kKeys)
    if (v == vk) return q;
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + int(vk - '0');
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + int(vk - 'A');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + int(vk - VK_F1);
  return 0;
}

// ---- The widget ---------------------------------------------------------------------
TWindowWidget::TWindowWidget(TWindow* o, QWidget* parent) : QWidget(parent), owner(o) {
  // Tracking makes moves without a held button arrive as WM_MOUSEMOVE; the opaque attribute holds
  // because paintEvent covers every pixel of the rectangle itself.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TWindowWidget::event(QEvent* e) {
  if (e->type() == MessageEventType()) {
    // After Destroy the owner is null, so a message still in the queue is swallowed here.
    if (owner) {
      auto* m = static_cast<TMessageEvent*>(e);
      owner->WindowProc(m->msg, m->wParam, m->lParam);
    }
    return true;
  }
  if (e->type() == PaintRequestType()) {
    if (owner) {
      // The flag is cleared before painting so that an invalidation made inside Paint can post a
      // new request.
      owner->Impl().paintPosted = false;
      owner->Impl().RunPaint();
    }
    return true;
  }
  return QWidget::event(e);
}

void TWindowWidget::paintEvent(QPaintEvent* e) {
  if (!owner) return;
  QPainter p(this);
  const QImage& image = owner->Impl().backing->image;
  // Beside the scroll bars the widget reaches past the client area.
  const QRegion beyond = QRegion(e->rect()).subtracted(QRegion(image.rect()));
  // Parts of the widget outside the image get the palette's window colour; the image is drawn only
  // where it overlaps the repaint rectangle.
  for (const QRect& r : beyond) p.fillRect(r, palette().color(QPalette::Window));
  p.drawImage(e->rect().intersected(image.rect()), image, e->rect().intersected(image.rect()));
}

void TWindowWidget::resizeEvent(QResizeEvent*) {
  if (!owner) return;
  owner->Impl().PlaceScrollBars();
  owner->Impl().SyncBacking(true);
}

namespace {
// x goes into the low word and y into the high word; WindowProc takes them apart with GET_X_LPARAM
// and GET_Y_LPARAM.
LPARAM PointParam(const QPoint& p) { return MAKELPARAM(p.x(), p.y()); }

// The message of a press of the left or right button, 0 for other buttons.
unsigned PressMessage(Qt::MouseButton button, bool dbl) {
  if (button == Qt::LeftButton) return dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
  if (button == Qt::RightButton) return dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
  return 0;
}
}  // namespace

void TWindowWidget::SendPress(QMouseEvent* e, bool dbl) {
  if (!owner) return;
  // Set for any button, even one that makes no message, so CancelModesFor can still reach the
  // window.
  pressedWindow = owner;
  if (unsigned msg = PressMessage(e->button(), dbl))
    owner->SendMessage(msg, KeysOf(e->buttons(), e->modifiers()), PointParam(e->position().toPoint()));
}

void TWindowWidget::mousePressEvent(QMouseEvent* e) { SendPress(e, false); }

void TWindowWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!owner) return;
  // Cleared only when the last button goes up: with left and right held, releasing left keeps the
  // window marked as pressed.
  if (e->buttons() == Qt::NoButton && pressedWindow == owner) pressedWindow = nullptr;
  // A middle-button release produces no message.
  unsigned msg = e->button() == Qt::LeftButton ? unsigned(WM_LBUTTONUP) : e->button() == Qt::RightButton ? unsigned(WM_RBUTTONUP) : 0u;
  if (msg) owner->SendMessage(msg, KeysOf(e->buttons(), e->modifiers()), PointParam(e->position().toPoint()));
}

// Qt makes the double click and delivers its second press only as this event:
// a window without double clicks (CS_DBLCLKS) takes it as a plain press.
void TWindowWidget::mouseDoubleClickEvent(QMouseEvent* e) { SendPress(e, owner && owner->Impl().dblClicks); }

void TWindowWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!owner) return;
  TWindowImpl& w = owner->Impl();
  // A cursor the window set during a move lasts only until the next move, unless this window holds
  // the capture; then the class cursor returns.
  if (w.cursorSet && TWindow::GetCapture() != owner) {
    w.cursorSet = false;
    w.ShowCursorShape(w.classCursor);
  }
  owner->SendMessage(WM_MOUSEMOVE, KeysOf(e->buttons(), e->modifiers()), PointParam(e->position().toPoint()));
}

void TWindowWidget::leaveEvent(QEvent*) {
  if (owner && owner->Impl().onLeave) owner->Impl().onLeave(owner);
}

void TWindowWidget::keyPressEvent(QKeyEvent* e) {
  if (!owner) return;
  unsigned vk = VirtualKeyOf(e->key());
  // The low word of lParam is a repeat count of 1 and the flags go into the high word, which
  // WindowProc passes to the handlers as repeatCount and flags; 0x4000 is set only for an
  // auto-repeat.
  unsigned flags = e->isAutoRepeat() ? 0x4000 : 0;
  if (vk) owner->SendMessage(WM_KEYDOWN, vk, LPARAM(1 | (flags << 16)));
  std::string text = ToAnsi(e->text());
  // owner is checked again because a WM_KEYDOWN handler that destroys the window sets this
  // widget's owner to null. Only a single byte of at least 0x20 and not 0x7F becomes WM_CHAR;
  // since ToAnsi writes "?" for unmappable characters, such a character arrives as '?'.
  if (owner && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
    owner->SendMessage(WM_CHAR, static_cast<unsigned char>(text[0]), LPARAM(1 | (flags << 16)));
}

void TWindowWidget::keyReleaseEvent(QKeyEvent* e) {
  if (!owner) return;
  unsigned vk = VirtualKeyOf(e->key());
  // A key release always carries 0xC000 in the high word.
  if (vk) owner->SendMessage(WM_KEYUP, vk, LPARAM(1 | (0xC000 << 16)));
}

void TWindowWidget::focusInEvent(QFocusEvent*) {
  if (owner) owner->SendMessage(WM_SETFOCUS, 0, 0);
}

void TWindowWidget::focusOutEvent(QFocusEvent*) {
  if (owner) owner->SendMessage(WM_KILLFOCUS, 0, 0);
}

void TWindowWidget::closeEvent(QCloseEvent* e) {
  // Qt's close is ignored so the widget stays; WM_CLOSE goes to EvClose, which by default runs
  // CloseWindow, and that destroys only if CanClose agrees.
  e->ignore();
  if (owner) owner->SendMessage(WM_CLOSE, 0, 0);
}

QSize TWindowWidget::sizeHint() const {
  if (!owner) return QWidget::sizeHint();
  const QSize& p = owner->Impl().preferred;
  QSize base = QWidget::sizeHint();
  // Each dimension is chosen separately; a preferred size of 0 falls back to Qt's hint, or to
  // 100x30 when that is invalid. For example, preferred (0, 24) gives (base width, 24).
  if (!base.isValid()) base = QSize(100, 30);
  return QSize(p.width() > 0 ? p.width() : base.width(), p.height() > 0 ? p.height() : base.height());
}

// ---- The window's state -----------------------------------------------------------------
TWindowImpl::TWindowImpl(TWindow* s) : self(s), backing(MakeRasterImage(0, 0)) {
  // Changes to the backing image schedule a Qt repaint of the changed rectangle, but only while a
  // widget exists.
  backing->changed = [this](const QRect& r) {
    if (widget) widget->update(r);
  };
}

void TWindowImpl::PostPaint() {
  // At most one paint request is pending at a time, and none is posted without a widget or without
  // an invalid region.
  if (!widget || paintPosted || invalid.isEmpty()) return;
  paintPosted = true;
  // Low priority lets events already queued be handled first, so several invalidations are painted
  // in one pass.
  QCoreApplication::postEvent(widget, new QEvent(PaintRequestType()), Qt::LowEventPriority);
}

void TWindowImpl::RunPaint() {
  if (!widget || invalid.isEmpty()) return;
  // Only the bounding rectangle is painted: invalid rectangles (0,0)-(10,10) and (50,50)-(60,60)
  // make one pass over (0,0)-(60,60).
  QRect r = invalid.boundingRect().intersected(backing->image.rect());
  bool wasErase = erase;
  // The region and the flag are reset before Paint runs, so anything invalidated during Paint is
  // kept for the next pass.
  invalid = QRegion();
  erase = false;
  // A region lying wholly outside the image is dropped without painting.
  if (r.isEmpty()) return;
  TClientDC dc(*self);
  TRect rect = FromQRect(r);
  dc.SelectClipRect(&rect);
  // Erasing fills the rectangle with the background colour before Paint, which is told whether
  // that happened.
  if (wasErase) dc.FillRect(rect, TBrush(bkgnd));
  self->Paint(dc, wasErase, rect);
}

void TWindowImpl::SyncBacking(bool sendSize) {
  if (!widget) return;
  QSize size = ClientSize();
  QImage& old = backing->image;
  // An unchanged size returns here, so no WM_SIZE is sent even when sendSize is true.
  if (size == old.size()) return;
  QImage image(size, QImage::Format_RGB32);
  image.fill(PixelOf(bkgnd));
  // A window squeezed to nothing has no pixels to paint into or keep.
  if (!image.isNull() && !old.isNull()) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // New pixels start as the background colour; the old image is copied unchanged to the top-left
    // corner in Source mode.
    p.drawImage(QPoint(0, 0), old);
  }
  QRect kept = QRect(QPoint(0, 0), old.size()).intersected(image.rect());
  backing->image = image;
  // With redrawOnSize the whole area is invalid; otherwise only the new strip. Growing 100x50 to
  // 120x50 exposes x from 100 to 119; shrinking exposes nothing and posts no paint.
  QRegion exposed = redrawOnSize ? QRegion(image.rect()) : QRegion(image.rect()).subtracted(QRegion(kept));
  if (!exposed.isEmpty()) {
    invalid += exposed;
    erase = true;
    PostPaint();
  }
  // The new client size goes width in the low word and height in the high word, always as
  // SIZE_RESTORED.
  if (sendSize) self->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
}

void TWindowImpl::ShowCursorShape(HCURSOR c) {
  if (!widget) return;
  // A null cursor removes the widget's own cursor.
  if (c) widget->setCursor(QCursorOf(c));
  else widget->unsetCursor();
}

// ---- TWindow -------------------------------------------------------------------------------
TWindow::TWindow(TWindow* parent, const char* title) : impl_(std::make_unique<TWindowImpl>(this)) {
  if (title) impl_->title = title;
  // The link to the parent is made at once, even before either window has a widget.
  if (parent) SetParent(parent);
}

TWindow::~TWindow() {
  // Destroy runs first so CleanupWindow sees a whole object. The children are deleted from a copy
  // because each child's destructor removes itself from this vector.
  Destroy();
  std::vector<TWindow*> children = impl_->children;
  for (TWindow* c : children) delete c;
  if (impl_->parent) {
    auto& siblings = impl_->parent->impl_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The shared pointers must not outlive the window they name.
  if (captureWindow == this) captureWindow = nullptr;
  if (pressedWindow == this) pressedWindow = nullptr;
  StatusWindowDeleted(this);
}

bool TWindow::Create() {
  // Calling Create again on a created window does nothing and reports success.
  if (impl_->widget) return true;
  QWidget* parentWidget = nullptr;
  if (impl_->parent) {
    parentWidget = impl_->parent->impl_->widget;
    // The parent's widget must already exist; otherwise nothing is created and false is returned.
    if (!parentWidget) return false;
  }
  if (!EnsureGuiApp()) return false;
  auto* w = new TWindowWidget(this, parentWidget);
  impl_->widget = w;
  w->setWindowTitle(FromAnsi(impl_->title.c_str()));
  w->setEnabled(impl_->enabled);
  if (impl_->preferred.height() > 0) w->setFixedHeight(impl_->preferred.height());
  if (impl_->preferred.width() > 0) w->setFixedWidth(impl_->preferred.width());
  // Only a top-level window is sized from SetSize's value, grown by BarExtent because the bars lie
  // outside the client area.
  if (!parentWidget) w->resize(impl_->initial + impl_->BarExtent());
  impl_->ShowCursorShape(impl_->classCursor);
  impl_->MakeScrollBars();
  // No WM_SIZE during creation: handlers first hear of the size after SetupWindow, on a later
  // resize.
  impl_->SyncBacking(false);
  // The copy keeps the loop valid if creating a child changes the list.
  for (TWindow* c : std::vector<TWindow*>(impl_->children)) c->Create();
  SetupWindow();
  // A child is shown at once; a top-level window stays hidden until Show.
  if (parentWidget && impl_->widget) impl_->widget->show();
  // The whole client area is invalidated with erase so that the first paint covers everything.
  Invalidate(true);
  // SetupWindow may destroy the window, so the result is read from the widget again.
  return impl_->widget != nullptr;
}

// The handle is the widget pointer itself; FromHandle reverses it, and any widget that is not a
// TWindowWidget yields null.
HWND TWindow::GetHandle() const { return reinterpret_cast<HWND>(impl_->widget); }

TWindow* TWindow::FromHandle(HWND handle) {
  auto* w = dynamic_cast<TWindowWidget*>(reinterpret_cast<QWidget*>(handle));
  return w ? w->owner : nullptr;
}

void TWindow::Destroy(int) {
  TWindowWidget* w = impl_->widget;
  // The destroying flag stops a second Destroy reached from CleanupWindow or the children's
  // handlers.
  if (!w || impl_->destroying) return;
  impl_->destroying = true;
  CleanupWindow();
  for (TWindow* c : std::vector<TWindow*>(impl_->children)) c->Destroy();
  if (captureWindow == this) ReleaseCapture();
  impl_->widget = nullptr;
  impl_->hbar = impl_->vbar = nullptr;
  impl_->invalid = QRegion();
  impl_->paintPosted = false;
  // The widget is deleted later by Qt, so the owner is cut off first; every handler then returns
  // at once for events still queued.
  w->owner = nullptr;
  w->hide();
  w->deleteLater();
  impl_->destroying = false;
  // The parent learns of it only after the widget is gone.
  if (impl_->parent) impl_->parent->EvChildDestroyed(this);
  AppWindowDestroyed(this);
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose()) Destroy(retVal);
}

bool TWindow::CanClose() {
  // Children without a system window are not asked.
  for (TWindow* c : impl_->children)
    if (c->GetHandle() && !c->CanClose()) return false;
  return true;
}

TWindow* TWindow::Parent() const { return impl_->parent; }

void TWindow::SetParent(TWindow* parent) {
  if (parent == impl_->parent) return;
  if (impl_->parent) {
    auto& siblings = impl_->parent->impl_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  impl_->parent = parent;
  if (parent) parent->impl_->children.push_back(this);
  // An existing widget is moved to the new parent's widget, or becomes top-level when there is no
  // parent or that parent has no widget; a child is shown again after the move.
  if (impl_->widget) {
    QWidget* pw = parent ? parent->impl_->widget : nullptr;
    impl_->widget->setParent(pw);
    if (pw) impl_->widget->show();
  }
}

const std::vector<TWindow*>& TWindow::Children() const { return impl_->children; }
TApplication* TWindow::GetApplication() const { return TApplication::Current(); }

void TWindow::SetWindowText(const char* text) {
  // A null text becomes empty; onText, if set, hears of every change.
  impl_->title = text ? text : "";
  if (impl_->widget) impl_->widget->setWindowTitle(FromAnsi(impl_->title.c_str()));
  if (impl_->onText) impl_->onText(this);
}
const std::string& TWindow::GetWindowText() const { return impl_->title; }
void TWindow::SetBkgndColor(COLORREF c) { impl_->bkgnd = c; }
COLORREF TWindow::GetBkgndColor() const { return impl_->bkgnd; }
void TWindow::SetDoubleClicks(bool on) { impl_->dblClicks = on; }
void TWindow::SetRedrawOnSize(bool on) { impl_->redrawOnSize = on; }

void TWindow::Show(int how) {
  if (!impl_->widget) return;
  if (how == SW_HIDE) impl_->widget->hide();
  else impl_->widget->show();
}

bool TWindow::IsWindowVisible() const { return impl_->widget && impl_->widget->isVisible(); }

void TWindow::EnableWindow(bool enable) {
  impl_->enabled = enable;
  if (impl_->widget) impl_->widget->setEnabled(enable);
}

// Before Create, the flag passed to EnableWindow is reported.
bool TWindow::IsWindowEnabled() const { return impl_->widget ? impl_->widget->isEnabled() : impl_->enabled; }

void TWindow::SetFocus() {
  if (impl_->widget) impl_->widget->setFocus(Qt::OtherFocusReason);
  // A window that is not active gets no focus event: the control still knows.
  if (auto* c = dynamic_cast<TControl*>(this); c && impl_->widget) c->FocusChanged(true);
}

TWindow* TWindow::GetFocus() {
  auto* w = dynamic_cast<TWindowWidget*>(QApplication::focusWidget());
  return w ? w->owner : nullptr;
}

TWindow* TWindow::GetActiveWindow() {
  auto* w = dynamic_cast<TWindowWidget*>(QApplication::activeWindow());
  return w ? w->owner : nullptr;
}

TRect TWindow::GetClientRect() const {
  // The client rectangle is the backing image's size, so it is empty before Create, since the
  // constructor makes a 0x0 image.
  const QImage& img = impl_->backing->image;
  return TRect(0, 0, img.width(), img.height());
}

TRect TWindow::GetWindowRect() const {
  if (!impl_->widget) return TRect();
  QPoint tl = impl_->widget->mapToGlobal(QPoint(0, 0));
  return TRect(TPoint(tl.x(), tl.y()), TSize(impl_->widget->width(), impl_->widget->height()));
}

void TWindow::ClientToScreen(TPoint& p) const {
  if (!impl_->widget) return;
  QPoint g = impl_->widget->mapToGlobal(QPoint(p.x, p.y));
  p = {g.x(), g.y()};
}

void TWindow::ScreenToClient(TPoint& p) const {
  if (!impl_->widget) return;
  QPoint l = impl_->widget->mapFromGlobal(QPoint(p.x, p.y));
  p = {l.x(), l.y()};
}

void TWindow::SetSize(int cx, int cy) {
  impl_->initial = QSize(cx, cy);
  if (impl_->widget) {
    impl_->widget->resize(QSize(cx, cy) + impl_->BarExtent());
    impl_->SyncBacking(true);  // a hidden widget hears of its new size only when shown
  }
}

void TWindow::SetPreferredSize(int cx, int cy) {
  impl_->preferred = QSize(cx, cy);
  if (!impl_->widget) return;
  if (cy > 0) impl_->widget->setFixedHeight(cy);
  if (cx > 0) impl_->widget->setFixedWidth(cx);
  impl_->widget->updateGeometry();
}

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
  // The rectangle is normalised and clipped to the image; while the image is empty, nothing
  // becomes invalid.
  QRect r = ToQRect(rect.Normalized()).intersected(impl_->backing->image.rect());
  if (r.isEmpty()) return;
  impl_->invalid += r;
  // Once any call asks for erasing, the flag stays on until the next paint pass.
  impl_->erase = impl_->erase || erase;
  impl_->PostPaint();
}

// A request already posted stays in the queue; when it runs, RunPaint finds nothing to paint.
void TWindow::Validate() { impl_->invalid = QRegion(); impl_->erase = false; }

bool TWindow::GetUpdateRect(TRect& rect) const {
  // Only the bounding rectangle of the region is reported.
  rect = FromQRect(impl_->invalid.boundingRect());
  return !impl_->invalid.isEmpty();
}

bool TWindow::UpdateWindow() {
  if (!impl_->widget) return false;
  // The paint pass runs now; paintPosted is left as it is, so a queued request later finds an
  // empty region and returns.
  impl_->RunPaint();
  // Paint may have destroyed the window, hence the second check; repaint puts the image on screen
  // immediately.
  if (impl_->widget && impl_->widget->isVisible()) impl_->widget->repaint();
  return impl_->widget != nullptr;
}

const std::shared_ptr<TRasterImage>& TWindow::BackingImage() const { return impl_->backing; }

void TWindow::SetCapture() {
  // Taking the capture releases any other window's capture.
  if (captureWindow && captureWindow != this) ReleaseCapture();
  captureWindow = this;
  // The mouse is grabbed only for a visible widget, but the capture is recorded even without one.
  if (impl_->widget && impl_->widget->isVisible()) impl_->widget->grabMouse();
}

void TWindow::ReleaseCapture() {
  TWindow* w = captureWindow;
  // The pointer is cleared before releasing, and Qt's grab is released only if that widget is the
  // grabber.
  captureWindow = nullptr;
  if (w && w->impl_->widget && QWidget::mouseGrabber() == w->impl_->widget) w->impl_->widget->releaseMouse();
}

TWindow* TWindow::GetCapture() { return captureWindow; }

// Whatever opens a modal window (a dialog, a message box, a file or print
// dialog), the window that holds the mouse lets go of it first: the grab would
// keep every click from the new window. A window whose press opened it (before
// it could capture) hears the same: that press gets no release.
void CancelModesFor(QObject* blocked) {
  // A window is blocked when its top-level widget, or that widget's QWindow, is the object being
  // blocked.
  auto inBlocked = [blocked](TWindow* w) {
    QWidget* widget = WidgetOf(w);
    if (!widget) return false;
    QWidget* top = widget->window();
    return blocked == top || blocked == top->windowHandle();
  };
  // A window holding the capture is chosen before one that was only pressed.
  TWindow* w = inBlocked(captureWindow) ? captureWindow : inBlocked(pressedWindow) ? pressedWindow : nullptr;
  if (!w) return;
  // Clearing pressedWindow before sending keeps the handler from being reached twice through this
  // path.
  pressedWindow = nullptr;
  w->SendMessage(WM_CANCELMODE, 0, 0);
  // The capture is released here even when an EvCancelMode override did not release it.
  if (captureWindow == w) TWindow::ReleaseCapture();
}

HCURSOR TWindow::SetClassCursor(HCURSOR cursor) {
  HCURSOR old = impl_->classCursor;
  impl_->classCursor = cursor;
  // A cursor the window set itself stays on screen; the new class cursor appears on the next mouse
  // move.
  if (!impl_->cursorSet) impl_->ShowCursorShape(cursor);
  return old;
}

HCURSOR TWindow::GetClassCursor() const { return impl_->classCursor; }

// Handled at once, on the caller's stack, with WindowProc's result returned.
LRESULT TWindow::SendMessage(unsigned msg, WPARAM wParam, LPARAM lParam) { return WindowProc(msg, wParam, lParam); }

bool TWindow::PostMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (!impl_->widget) return false;
  // TWindowWidget::event later passes the message to WindowProc; a widget already destroyed drops
  // it.
  QCoreApplication::postEvent(impl_->widget, new TMessageEvent(msg, wParam, lParam));
  return true;
}

LRESULT TWindow::WindowProc(unsigned msg, WPARAM wp, LPARAM lp) {
  // The point is unpacked for every message but used only by the mouse cases.
  TPoint pt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  switch (msg) {
    // A handled command returns 0, an unhandled one 1.
    case WM_COMMAND: return EvCommand(LOWORD(wp), reinterpret_cast<HWND>(lp), HIWORD(wp)) ? 0 : 1;
    case WM_LBUTTONDOWN: EvLButtonDown(unsigned(wp), pt); return 0;
    case WM_LBUTTONUP: EvLButtonUp(unsigned(wp), pt); return 0;
    case WM_LBUTTONDBLCLK: EvLButtonDblClk(unsigned(wp), pt); return 0;
    case WM_RBUTTONDOWN: EvRButtonDown(unsigned(wp), pt); return 0;
    case WM_RBUTTONUP: EvRButtonUp(unsigned(wp), pt); return 0;
    case WM_RBUTTONDBLCLK: EvRButtonDblClk(unsigned(wp), pt); return 0;
    case WM_MOUSEMOVE: EvMouseMove(unsigned(wp), pt); return 0;
    // The size arrives with the width in the low word and the height in the high word.
    case WM_SIZE: EvSize(unsigned(wp), TSize(int(LOWORD(std::uintptr_t(lp))), int(HIWORD(std::uintptr_t(lp))))); return 0;
    case WM_SETFOCUS: EvSetFocus(reinterpret_cast<HWND>(wp)); return 0;
    case WM_KILLFOCUS: EvKillFocus(reinterpret_cast<HWND>(wp)); return 0;
    case WM_KEYDOWN: EvKeyDown(unsigned(wp), LOWORD(std::uintptr_t(lp)), HIWORD(std::uintptr_t(lp))); return 0;
    case WM_KEYUP: EvKeyUp(unsigned(wp), LOWORD(std::uintptr_t(lp)), HIWORD(std::uintptr_t(lp))); return 0;
    case WM_CHAR: EvChar(unsigned(wp), LOWORD(std::uintptr_t(lp)), HIWORD(std::uintptr_t(lp))); return 0;
    case WM_HSCROLL: EvHScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)); return 0;
    case WM_VSCROLL: EvVScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)); return 0;
    case WM_CLOSE: EvClose(); return 0;
    case WM_CANCELMODE: EvCancelMode(); return 0;
    // WM_PAINT runs the paint pass at once instead of waiting for the posted request.
    case WM_PAINT: impl_->RunPaint(); return 0;
    default: return 0;
  }
}

bool TWindow::EvCommand(unsigned, HWND, unsigned) { return false; }
void TWindow::EvCommandEnable(TCommandEnabler&) {}
void TWindow::Paint(TDC&, bool, TRect&) {}
void TWindow::EvLButtonDown(unsigned, const TPoint&) {}
void TWindow::EvLButtonUp(unsigned, const TPoint&) {}
void TWindow::EvLButtonDblClk(unsigned, const TPoint&) {}
void TWindow::EvRButtonDown(unsigned, const TPoint&) {}
void TWindow::EvRButtonUp(unsigned, const TPoint&) {}
void TWindow::EvRButtonDblClk(unsigned, const TPoint&) {}
void TWindow::EvMouseMove(unsigned, const TPoint&) {}
void TWindow::EvSize(unsigned, const TSize&) {}
void TWindow::EvSetFocus(HWND) {}
void TWindow::EvKillFocus(HWND) {}
void TWindow::EvKeyDown(unsigned, unsigned, unsigned) {}
void TWindow::EvKeyUp(unsigned, unsigned, unsigned) {}
void TWindow::EvChar(unsigned, unsigned, unsigned) {}
void TWindow::EvHScroll(unsigned code, unsigned pos, HWND) {
  // Scroll messages reach the scroller only when one is set; otherwise they are ignored.
  if (impl_->scroller) impl_->scroller->HScroll(code, impl_->ThumbPos(SB_HORZ, code, pos));
}
void TWindow::EvVScroll(unsigned code, unsigned pos, HWND) {
  if (impl_->scroller) impl_->scroller->VScroll(code, impl_->ThumbPos(SB_VERT, code, pos));
}
void TWindow::EvClose() { CloseWindow(); }
// The default only gives up the capture, and only when this window holds it.
void TWindow::EvCancelMode() {
  if (captureWindow == this) ReleaseCapture();
}

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  for (TWindow* c : std::vector<TWindow*>(impl_->children))
    if (c->GetHandle() && c->IdleAction(idleCount)) more = true;
  return more;
}

void TWindow::SetupWindow() {}
void TWindow::CleanupWindow() {}
void TWindow::EvChildDestroyed(TWindow*) {}
