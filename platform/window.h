// The window: a rectangle of the screen with a backing image and the messages of
// its client area, dispatched to virtual handlers as the Windows user interface
// delivers them. Child windows are owned by their parent: the parent's
// destructor deletes them (so children live on the heap).
//
// The paint cycle: InvalidateRect collects the invalid part; when the message
// queue is empty the window's Paint runs with a device context on the backing
// image, clipped to that part, after erasing it with the background colour.
// Drawing outside painting (TClientDC) goes into the same image. The screen only
// ever shows the image.
#pragma once
#include "platform/cmdenabler.h"
#include "platform/cursor.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class TDC;
class TApplication;
class TScroller;
struct TRasterImage;
struct TWindowImpl;

enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };
enum : unsigned { ESB_ENABLE_BOTH = 0, ESB_DISABLE_BOTH = 3 };

class TWindow {
 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  virtual ~TWindow();

  // ---- Creation and destruction
  // Creates the system window and those of the children; true when it exists.
  bool Create();
  HWND GetHandle() const;  // null while there is no system window
  static TWindow* FromHandle(HWND handle);
  // Destroys the system window (and the children's); the object stays. A modal
  // dialog ends with retVal.
  virtual void Destroy(int retVal = 0);
  // The close protocol: CanClose, and only if it allows, Destroy.
  virtual void CloseWindow(int retVal = 0);
  virtual bool CanClose();  // default: every child can close

  TWindow* Parent() const;
  void SetParent(TWindow* parent);
  const std::vector<TWindow*>& Children() const;
  TApplication* GetApplication() const;

  // ---- Attributes
  void SetWindowText(const char* text);  // Windows-1252; the caption of a frame
  const std::string& GetWindowText() const;
  void SetBkgndColor(COLORREF color);  // erasing colour; COLOR_WINDOW by default
  COLORREF GetBkgndColor() const;
  void SetDoubleClicks(bool on);  // the class style CS_DBLCLKS (on by default)
  void SetRedrawOnSize(bool on);  // CS_HREDRAW | CS_VREDRAW: a resize invalidates all
  void Show(int how);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  void SetFocus();
  static TWindow* GetFocus();
  static TWindow* GetActiveWindow();  // the top-level window with the focus, or null
  TRect GetClientRect() const;
  TRect GetWindowRect() const;  // screen coordinates
  void ClientToScreen(TPoint& p) const;
  void ScreenToClient(TPoint& p) const;
  void SetSize(int cx, int cy);  // the client area's size
  void SetPreferredSize(int cx, int cy);  // how large a layout makes it (0 = free)

  // ---- Painting
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  void Validate();
  bool GetUpdateRect(TRect& rect) const;  // false when nothing is invalid
  // Runs the paint cycle now for what is invalid and shows the image at once.
  bool UpdateWindow();
  const std::shared_ptr<TRasterImage>& BackingImage() const;

  // ---- Scrolling
  // The styles WS_HSCROLL and WS_VSCROLL: bars along the bottom and right edges,
  // outside the client area. Set before Create.
  void SetScrollBars(bool horizontal, bool vertical);
  bool HasScrollBar(int bar) const;
  void SetScrollRange(int bar, int minPos, int maxPos, int page);
  void SetScrollPos(int bar, int pos);
  int GetScrollPos(int bar) const;
  void GetScrollRange(int bar, int& minPos, int& maxPos) const;
  void EnableScrollBar(int bar, unsigned arrows);  // ESB_ENABLE_BOTH or ESB_DISABLE_BOTH
  bool IsScrollBarEnabled(int bar) const;
  // Moves the client area's pixels by (dx, dy) and invalidates what moved in.
  void ScrollWindow(int dx, int dy);
  // The window owns its scroller; scroll messages go to it.
  void SetScroller(TScroller* scroller);
  TScroller* GetScroller() const;

  // ---- Mouse and cursor
  void SetCapture();
  static void ReleaseCapture();
  static TWindow* GetCapture();
  HCURSOR SetClassCursor(HCURSOR cursor);  // returns the previous one (null = arrow)
  HCURSOR GetClassCursor() const;

  // ---- Messages
  LRESULT SendMessage(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);  // handled now
  // Queued: handled after the current message. False without a system window.
  bool PostMessage(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(unsigned msg, WPARAM wParam, LPARAM lParam);

  // ---- Handlers
  virtual bool EvCommand(unsigned id, HWND control, unsigned notifyCode);  // true when handled
  virtual void EvCommandEnable(TCommandEnabler& enabler);
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  virtual void EvLButtonDown(unsigned keys, const TPoint& point);
  virtual void EvLButtonUp(unsigned keys, const TPoint& point);
  virtual void EvLButtonDblClk(unsigned keys, const TPoint& point);
  virtual void EvRButtonDown(unsigned keys, const TPoint& point);
  virtual void EvRButtonUp(unsigned keys, const TPoint& point);
  virtual void EvRButtonDblClk(unsigned keys, const TPoint& point);
  virtual void EvMouseMove(unsigned keys, const TPoint& point);
  virtual void EvSize(unsigned sizeType, const TSize& size);
  virtual void EvSetFocus(HWND lost);
  virtual void EvKillFocus(HWND gets);
  virtual void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
  virtual void EvKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
  virtual void EvChar(unsigned ch, unsigned repeatCount, unsigned flags);  // Windows-1252
  virtual void EvHScroll(unsigned code, unsigned pos, HWND bar);
  virtual void EvVScroll(unsigned code, unsigned pos, HWND bar);
  virtual void EvClose();  // the close box: CloseWindow
  // A modal window opened while this window held the capture, or while a
  // press on it was being handled: whatever the mouse was doing here is over.
  // The default lets go of the capture.
  virtual void EvCancelMode();
  // Called while the message queue is empty, with a count that starts at 0 after
  // each message; true asks for more calls. The default asks the children.
  virtual bool IdleAction(long idleCount);

  TWindowImpl& Impl() const { return *impl_; }  // layer use

 protected:
  virtual void SetupWindow();    // after the system window exists
  virtual void CleanupWindow();  // before it goes
  // A child's system window was destroyed.
  virtual void EvChildDestroyed(TWindow* child);

 private:
  friend struct TWindowImpl;
  std::unique_ptr<TWindowImpl> impl_;
};
