// Inside the layer only (Qt): the widget behind a TWindow and the window's state.
#pragma once
#include "platform/raster.h"
#include "platform/scroller.h"
#include "platform/window.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

// A queued message (PostMessage) and the request to run the paint cycle.
QEvent::Type MessageEventType();
QEvent::Type PaintRequestType();

struct TMessageEvent : QEvent {
  TMessageEvent(unsigned m, WPARAM w, LPARAM l) : QEvent(MessageEventType()), msg(m), wParam(w), lParam(l) {}
  unsigned msg;
  WPARAM wParam;
  LPARAM lParam;
};

// The system window: translates Qt's events into the window's messages and
// shows the backing image.
class TWindowWidget : public QWidget {
 public:
  TWindowWidget(TWindow* owner, QWidget* parent);
  TWindow* owner;  // null once the window let go of it

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void SendPress(QMouseEvent* e, bool dbl);
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  QSize sizeHint() const override;
};

struct TWindowImpl {
  explicit TWindowImpl(TWindow* self);

  TWindow* self;
  TWindow* parent = nullptr;
  std::vector<TWindow*> children;
  TWindowWidget* widget = nullptr;
  std::string title;
  std::shared_ptr<TRasterImage> backing;
  COLORREF bkgnd = SYSCOLOR(COLOR_WINDOW);
  bool dblClicks = true;
  bool redrawOnSize = false;
  bool enabled = true;
  bool destroying = false;
  QSize preferred;  // 0 = free in that direction
  QSize initial{400, 300};  // a top-level window's size before it exists

  QRegion invalid;
  bool erase = false;
  bool paintPosted = false;

  // Scroll bars (the styles WS_HSCROLL and WS_VSCROLL) along the right and
  // bottom edges; the client area and the backing image are what they leave.
  bool wantH = false, wantV = false;
  class QScrollBar* hbar = nullptr;
  class QScrollBar* vbar = nullptr;
  std::unique_ptr<TScroller> scroller;
  struct BarState { int minPos = 0, maxPos = 0, page = 1, pos = 0, trackPos = 0; bool enabled = true; };
  BarState bars[2];  // SB_HORZ, SB_VERT
  // The whole thumb position of a scroll message's code and 16-bit position.
  int ThumbPos(int which, unsigned code, unsigned pos) const;

  HCURSOR classCursor = nullptr;
  bool cursorSet = false;  // SetCursor changed the shape until the next free move

  void RunPaint();
  void PostPaint();
  void SyncBacking(bool sendSize);
  void ShowCursorShape(HCURSOR c);
  // The client area's size: the widget less its scroll bars.
  QSize ClientSize() const;
  QSize BarExtent() const;  // the room the wanted scroll bars take
  // Creates the wanted scroll bars (after the widget) and places them.
  void MakeScrollBars();
  void PlaceScrollBars();
  // Called when the mouse has left the window (gadget windows drop their hover).
  void (*onLeave)(TWindow*) = nullptr;
  // Called after SetWindowText (controls show their text in their own widget).
  void (*onText)(TWindow*) = nullptr;
};

QWidget* WidgetOf(const TWindow* window);
unsigned KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
unsigned VirtualKeyOf(int qtKey);
int QtKeyOf(unsigned vk);
const class QCursor& QCursorOf(HCURSOR c);
