// Test driver: what a real message box shows besides its text.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace TestDriver {

// The texts (Windows-1252, with '&') of the buttons of a box of the type
// (MB_OK, MB_YESNO, ...) in their order on the box, as the box is built.
std::vector<std::string> MessageBoxButtonTexts(unsigned type);

// The next message box is shown on the screen, offscreen too, in place of an
// answer by script, and whileShown runs inside its modal loop to work it as a
// user does (ClickMessageBoxButton). A box still open when whileShown returns
// is closed with its Escape answer and counted as left open.
void ShowNextMessageBox(std::function<void()> whileShown);
// A left click on the shown box's button of the answer (IDOK, IDNO, ...)
// through Qt's window-system input; false without such a box or button.
bool ClickMessageBoxButton(int answer);
// The last box shown so was still open when its whileShown returned.
bool MessageBoxLeftOpen();

}  // namespace TestDriver
