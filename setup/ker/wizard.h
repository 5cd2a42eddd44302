// The wizard: one window showing a list of pages with back, next (or finish)
// and cancel buttons, ending on a final page on which the tool does its work
// and shows its progress, then waits to be closed.
//
// The window runs modally as a dialog of the platform, so the work runs inside
// its run: reaching the final page disables the buttons, calls the work, and
// enables the close button again.
#pragma once
#include <cstdint>
#include <memory>
#include "setup/ker/wizres.h"

// Text handles of the caption and the button labels; the first word is always 1.
struct WizConfig {
  std::int32_t one = 1;
  std::int32_t caption = 0, back = 0, next = 0, finish = 0, cancel = 0, close = 0;
};

enum { WIZ_PAGE_PICTURE = 1, WIZ_PAGE_TEXT = 2, WIZ_PAGE_QUESTION = 3, WIZ_PAGE_FINAL = 4 };

struct WizPage {
  std::int32_t type = 0;
  std::int32_t bitmap = 0;
  std::int32_t text = 0;
  std::int32_t text2 = 0;
  std::int32_t check = 0;
};

// The dialog's controls.
enum {
  WIZ_ID_CANCEL = 2, WIZ_ID_BACK = 100, WIZ_ID_NEXT = 101,
  WIZ_ID_PICTURE = 200, WIZ_ID_PICTURE_TEXT = 201,
  WIZ_ID_EDIT = 300, WIZ_ID_EDIT_TEXT = 301,
  WIZ_ID_QUESTION = 400, WIZ_ID_CHECK = 401,
  WIZ_ID_STATUS = 500,
  WIZ_DIALOG = 20000
};

// The window the wizard drives: the platform's dialog in the programs, a
// recording fake in tests. Commands from the user arrive through WizCommand;
// the window calls WizInitDialog once its controls exist.
class WizWindow {
 public:
  virtual ~WizWindow() = default;
  virtual void ShowItem(int id, bool show) = 0;
  virtual void EnableItem(int id, bool enable) = 0;
  virtual void SetItemText(int id, const char* text) = 0;  // Windows-1252
  virtual void SetItemBitmap(int id, WizBitmap bitmap) = 0;
  virtual void SetCheck(int id, bool checked) = 0;
  virtual bool GetCheck(int id) = 0;
  virtual void SetCaption(const char* text) = 0;
  virtual void SetIcon(unsigned iconId) = 0;  // an icon resource of the program
  // The button that Return presses, shown as the default button.
  virtual void SetDefault(int id) = 0;
  virtual void SetFocus(int id) = 0;  // later, as a posted request
  // The first visible, enabled control after id in the tab order whose id is
  // not 0 or 100; id itself when there is none.
  virtual int NextTabItem(int id) = 0;
  // Shows the window and runs it until Destroy. A text set while the work runs
  // is shown at once.
  virtual void RunLoop() = 0;
  virtual void Destroy() = 0;  // the run ends; the object stays until the wizard lets go
};

// Makes the window of dialog WIZ_DIALOG, shown, or null when it cannot be made.
using WizWindowFactory = std::unique_ptr<WizWindow> (*)();
void WizSetWindowFactory(WizWindowFactory factory);

void WizSetConfig(const WizConfig* pConfig);
// The program's icon for the window (0: none).
void WizSetIcon(unsigned iconId);
// The tool's work, run when the final page is reached (null: none).
using WizWork = void (*)();
void WizSetWork(WizWork work);
// Runs the wizard until its window is closed: 1 when the final page was
// reached (and the work done), 0 when cancelled or when it could not start.
int WizRun(WizPage* pPages);
void WizSetStatus(int hText);
// True while the wizard's window exists.
bool WizHasWindow();

// The window's controls exist: caption, first page, buttons.
void WizInitDialog();
// A button pressed (WIZ_ID_CANCEL also for Esc and the close box).
void WizCommand(int id);

void WizShowItem(int id, int bShow);
void WizEnableItem(int id, int bEnable);
void WizSetItemText(int id, int hText);
void WizSetItemBitmap(int id, int hBitmap);
void WizSetCheck(int id, int nState);
int WizGetCheck(int id);
void WizSetCaption();

// Replaces "$symbol" (compared without case, first symbol that matches wins)
// by its value. szBuf null: the size needed (length + 1). Otherwise at most
// nSize - 1 characters, terminated; 1 when all fitted, 0 when cut.
int WizSubstitute(char* szBuf, const char* szSrc, int nSize, const char* const* pszSymbols,
                  const char* const* pszValues, int nCount);
// The text of a handle with everything but letters, digits and blanks dropped
// and blanks squeezed; null (and an empty buffer) without a text or when cut.
char* WizButtonLabel(char* szBuf, int hText, int nSize);
