// The wizard's dialog worked through the test driver: what each control shows,
// and runs of a program's wizard as a user makes them.
#pragma once
#include <map>
#include <string>
#include "platform/controlstyles.h"
#include "platform/dialog.h"
#include "platform/testdriver_dialogs.h"
#include "setup/ker/wizard.h"

using WizScreen = std::map<int, TestDriver::ControlState>;

// Every control of the wizard's dialog as it stands now.
inline WizScreen ReadWizard(TDialog& d) {
  WizScreen s;
  for (int id : {WIZ_ID_PICTURE, WIZ_ID_PICTURE_TEXT, WIZ_ID_EDIT, WIZ_ID_EDIT_TEXT, WIZ_ID_QUESTION, WIZ_ID_CHECK,
                 WIZ_ID_STATUS, WIZ_ID_BACK, WIZ_ID_NEXT, WIZ_ID_CANCEL})
    s[id] = TestDriver::ReadControl(d, id);
  return s;
}

// The button that Return presses.
inline bool IsDefault(const TestDriver::ControlState& c) {
  return (c.style & BS_TYPEMASK) == std::uint32_t(BS_DEFPUSHBUTTON);
}

// Runs a program's wizard (InstallWizMain, UninstallWizMain) with a click on
// the finish button and then on close; the text the final page showed, or
// "<not finished>" when a click could not be made.
inline std::string FinishWizard(void (*wizMain)()) {
  std::string status = "<not finished>";
  TestDriver::QueueDialog([&](TDialog& d) {
    if (!TestDriver::ClickButton(d, WIZ_ID_NEXT)) return;
    status = TestDriver::ReadControl(d, WIZ_ID_STATUS).text;
    if (!TestDriver::ClickButton(d, WIZ_ID_CANCEL)) status = "<not closed>";
  });
  wizMain();
  return status;
}

// Runs a program's wizard with a click on cancel on its first page; false
// when the click could not be made or left the wizard open.
inline bool CancelWizard(void (*wizMain)()) {
  bool closed = false;
  TestDriver::QueueDialog([&](TDialog& d) { closed = TestDriver::ClickButton(d, WIZ_ID_CANCEL) && !WizHasWindow(); });
  wizMain();
  return closed;
}
