// Test driver: scripts the answers to modal things, records what was shown, and
// drives windows through the window system's input (mouse, keys, sizes), so
// that tests run headless (QT_QPA_PLATFORM=offscreen).
#pragma once
#include "platform/wintypes.h"

#include <functional>
#include <string>
#include <vector>

class TWindow;
class TFrameWindow;
class TGadgetWindow;

namespace TestDriver {

// ---- Message boxes
struct ShownMessageBox {
  std::string text;     // Windows-1252, as passed
  std::string caption;  // the caption shown (application name when none was given)
  unsigned type = 0;
  bool owned = false;   // true when the box had an owner window
};

// While a script is set, message boxes are not shown: the script answers them.
// The default script answers IDOK, or IDCANCEL/IDNO where no OK exists.
void AnswerMessageBoxes(std::function<int(const ShownMessageBox&)> script);
void QueueMessageBoxAnswer(int answer);  // answers the next box, before the script
bool Active();
void Stop();  // boxes are shown (or printed) again

const std::vector<ShownMessageBox>& MessageBoxes();
int Beeps();
void Reset();  // forgets records and queued answers, keeps the driver active

// ---- Menus
struct MenuItemState {
  int depth = 0;         // 0 = menu bar (or the popup's own items), 1 = inside a popup, ...
  std::string text;      // Windows-1252, with '&'
  unsigned id = 0;       // command id; 0 for popups and separators
  bool popup = false;
  bool separator = false;
  bool enabled = false;
  bool checked = false;
  bool checkable = false;  // shows a check box (only while checked)
  bool isDefault = false;  // the default item, shown bold
};

// Every item of the frame's menu bar, each popup's command states set by the
// frame's enabling pass as when the popup opens. Empty without a menu.
std::vector<MenuItemState> MenuItems(TFrameWindow& frame);
// Picks the command in the menu bar as a user would (its popup opens first);
// false when it is not there or disabled. The command arrives from the queue.
bool ChooseMenuItem(TFrameWindow& frame, unsigned id);

struct ShownPopupMenu {
  TPoint at;  // the screen point it was asked to show at
  std::vector<MenuItemState> items;  // as Qt shows them
};
// Popup menus (TrackPopupMenu) are shown by Qt. While the driver is active, the
// next one shown gets a click on the queued command's entry (a submenu's entry
// after clicks that open the submenus on the way); 0, no queued choice, or an
// entry the click cannot choose (disabled, missing) leaves it to Escape, which
// closes it with nothing chosen. A menu that Escape leaves open ends the test
// process with a message (the driver never hides a menu itself).
void QueuePopupMenuChoice(unsigned id);
const std::vector<ShownPopupMenu>& PopupMenus();
// A right click at a point of the window where Qt shows a context menu of its
// own (a scroll bar's): once the menu shows, the button comes up and the entry
// of that text (Windows-1252, its mnemonic's '&' left out) is clicked. The
// menu is recorded with the others. False when no menu showed or the click
// could not choose the entry (missing, disabled); Escape closes what is left.
bool ChooseContextMenuEntry(TWindow& window, const TPoint& at, const std::string& entry);

// ---- Bars
struct ToolButtonState {
  bool separator = false;
  unsigned id = 0;
  bool enabled = false;
  bool down = false;
  TRect bounds;
};
std::vector<ToolButtonState> ToolButtons(TGadgetWindow& bar);
// The text a message bar or status bar shows (its text, or the hint over it).
std::string StatusText(TWindow& bar);
std::string Caption(TWindow& window);

// ---- Messages
// Handles everything queued: posted messages, paints, deferred deletions.
void ProcessMessages();
// Idle processing as the message loop runs it when the queue is empty: calls
// with counts 0, 1, ... while they ask for more, at most maxCalls. Returns the
// number of calls.
int RunIdle(int maxCalls = 1);
// A command as from a menu, handled now.
void SendCommand(TWindow& window, unsigned id);
// Mouse and keys enter through Qt's window-system input, the path that a real
// X server's events take: the event goes to the window's top-level system
// window (shown and made active first, as the window a user works in is) at
// the point mapped there, and Qt decides which widget gets it, makes double
// clicks from the timestamps, moves the focus and runs key navigation.
// msg is WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP or
// WM_MOUSEMOVE (a ..DBLCLK message is a press: Qt makes it a double click when
// it follows the last press in time); keys are MK_ flags (held buttons,
// MK_SHIFT, MK_CONTROL). Each event takes one millisecond of the driver's clock.
void Mouse(TWindow& window, unsigned msg, unsigned keys, const TPoint& point);
// A fresh single click: the clock first passes the double-click time.
void Click(TWindow& window, const TPoint& point, unsigned keys = 0);
// A fresh click and a second one at once: Qt makes the double click.
void DoubleClick(TWindow& window, const TPoint& point, unsigned keys = 0);
// The pointer leaves the window for a corner of its top-level window that the
// window does not cover (a window that covers its whole top-level window hears
// of the leaving from the window system alone, which offscreen has none of).
void MouseLeave(TWindow& window);
void AdvanceClock(unsigned long ms);  // time between input events
// Press and release of a key with the text a keyboard gives. Keys go to the
// focus, as a keyboard's do: the window's top-level window comes forward with
// the focus it had, and when that lies outside the window (the window or a
// control inside it), the window first gets it as Focus gives it.
void Key(TWindow& window, unsigned virtualKey, unsigned keys = 0);
// Gives the window the focus as a user does, its top-level window made active
// first (it then has the focus it had): a click where that gives the focus and
// does no more (the right end of a text field; a corner no child covers of a
// window of the program's own, which hears of the click, or of a group box);
// else Tab through the top-level window's focus chain, as for controls that a
// click works (buttons, lists, drop-down lists). False when neither reaches it
// (disabled, hidden, out of the chain as a control without a tab stop is).
bool Focus(TWindow& window);
// The user drags the border of the window's top-level window until the window
// is cx by cy (its client area, as SetSize counts it): the system window gets
// the new geometry through the platform (what the window system does when a
// window manager resizes), which reports it to Qt, and Qt resizes the widgets.
// A child window follows only as its top-level window's layout sizes it. False
// when the window did not get the size.
bool Resize(TWindow& window, int cx, int cy);

// ---- Pixels
// The window's pixel after the paint cycle has run for what is invalid.
COLORREF Pixel(TWindow& window, int x, int y);
// The pixels of a rectangle of the window, row by row, after one paint cycle
// (outside the window: 0xFFFFFFFF).
std::vector<COLORREF> Pixels(TWindow& window, const TRect& rect);
// Saves the window as the screen shows it (PNG); false on failure.
bool SaveImage(TWindow& window, const char* path);
// The window's pixels as the screen shows it, native controls included, row by
// row (cx by cy); false when it has no system window.
bool ShownPixels(TWindow& window, std::vector<COLORREF>& pixels, int& cx, int& cy);

// Used by the layer itself.
int RecordMessageBox(const ShownMessageBox& box);
void RecordBeep();

}  // namespace TestDriver
