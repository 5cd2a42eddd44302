// Test driver, dialogs: answers modal dialogs by script and works their
// controls as a user would, with the notifications a user's action gives.
//
// While the driver answers dialogs, Execute does not run a modal loop: it
// makes the dialog's windows, transfers the record in, and calls the script
// for that dialog. The script reads and works the controls; what it does runs
// at once, so a button that opens another dialog or a message box runs that
// one's script (or answer) inside it. A dialog still open when its script
// returns is cancelled (IDCANCEL) and recorded as left open.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TDialog;

namespace TestDriver {

using DialogScript = std::function<void(TDialog&)>;

// The next dialog to run gets this script (queued scripts go in order).
void QueueDialog(DialogScript script);
// Dialogs without a queued script get this one; null cancels them.
void AnswerDialogs(DialogScript script);
void StopDialogs();  // forgets scripts and records; dialogs run on the screen again

struct ShownDialog {
  unsigned resId = 0;
  std::string caption;  // as the dialog showed it (Windows-1252)
  bool scripted = false;
  int result = 0;       // the end value
  bool leftOpen = false;  // the script returned with the dialog still open
};
const std::vector<ShownDialog>& Dialogs();
TDialog* ActiveDialog();  // the innermost running dialog

// ---- Reading a control
struct ControlState {
  bool exists = false;
  std::string className;
  std::uint32_t style = 0;
  std::string text;       // window text (a combo: its edit part or selected entry)
  std::string shown;      // the text its edit field shows on the screen (edits, combos)
  bool enabled = false;
  bool visible = false;
  bool focused = false;
  int check = 0;          // buttons: BST_*
  std::vector<std::string> entries;  // lists and combos, in display order
  std::vector<std::uint32_t> data;
  int selIndex = -1;
  int topIndex = 0;
  unsigned image = 0;     // image statics and buttons
  // A combo box with its list open: the rows the list shows and the row it
  // highlights, which Enter takes (-1: none).
  std::vector<std::string> listRows;
  int listHighlight = -1;
};
ControlState ReadControl(TDialog& dialog, int id);

// ---- Working the controls through Qt's window-system input, the dialog shown
// and active. Each returns false when a user could not do it (no such control,
// disabled, hidden, no such entry).
// Replaces the text of an edit or editable combo box as a user does: a click
// into the field gives it the focus, Ctrl+A selects its text, and the text
// is typed key by key (a line break as Return), so that the control gets what
// a keyboard gives it (text limits, completion, a notification per change).
bool Type(TDialog& dialog, int id, const std::string& text);
// As Type, with the text pasted from the clipboard (Ctrl+V) in one piece.
bool Paste(TDialog& dialog, int id, const std::string& text);
bool ClickButton(TDialog& dialog, int id);
bool DoubleClickButton(TDialog& dialog, int id);
// A list: the wheel over it until the entry is in sight, then a click on it; a
// drop-down combo: open the list, the same there; a simple combo: arrow keys.
bool SelectEntry(TDialog& dialog, int id, int index);
bool SelectEntry(TDialog& dialog, int id, const std::string& text);  // by its exact text
bool DoubleClickEntry(TDialog& dialog, int id, int index);
bool FocusControl(TDialog& dialog, int id);  // as TestDriver::Focus gives it

// Drop: a click on the arrow; Up, Down: arrow keys to the box or its open
// list; Enter, Escape: keys in the open list; Leave: a press beside the open
// list, then Tab.
enum ComboAction { ComboDrop, ComboUp, ComboDown, ComboEnter, ComboEscape, ComboLeave };
bool ComboActions(TDialog& dialog, int id, std::initializer_list<ComboAction> actions);

// The pointer moved over the entry's row of the combo box's open list (the
// list first scrolled to it by the wheel), as a user points at it before Enter;
// false when the list is not open or has no such entry.
bool PointAtEntry(TDialog& dialog, int id, int index);
// The pointer moved to the middle of the control and the mouse wheel turned
// there by notches (positive: away from the user), whatever has the focus;
// false when there is no such control on the screen.
bool WheelOver(TDialog& dialog, int id, int notches);

// The dialog keys, and the close box (the window system's close request).
void PressEnter(TDialog& dialog);
void PressEscape(TDialog& dialog);
void PressCloseBox(TDialog& dialog);

// Used by the layer itself.
bool AnswersDialogs();
int RunDialogScript(TDialog& dialog);  // the record's index
void DialogEnded(int record, int result);

}  // namespace TestDriver
