/*
 * Presents Windows-style message boxes through Qt, turning the type bits into Qt's standard
 * buttons, icon, default and Escape button, and the pressed button back into an ID code.
 * MessageBox picks one route per call: a real box arranged by the test driver, a record for the
 * test driver, a line on stderr when there is no screen, or a real modal box. For an arranged box,
 * ShowNextMessageBox stores a callback that runs once the box is on screen. While it runs,
 * shownBox and shownType let ClickMessageBoxButton press a button. The file also keeps the
 * registered status bar pointer that status texts go to.
 */
#include "platform/msgbox.h"
#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/layerhooks.h"
#include "platform/raster.h"
#include "platform/testdriver.h"
#include "platform/testdriver_input.h"
#include "platform/testdriver_msgbox.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
const char* kAppName = "Ardenta";
// Cleared by StatusWindowDeleted when that window is named, so SetAppStatusText and
// AppHasStatusBar stop using it.
TWindow* statusBar = nullptr;

// The test driver's box shown on the screen: what runs while it is open, the
// box while it runs, and whether it was left open.
std::function<void()> showNext;
// Set only inside the box's timer callback and put back after exec, so when a box opened inside
// another closes, the outer box's state returns.
QMessageBox* shownBox = nullptr;
unsigned shownType = 0;
bool shownLeftOpen = false;

const char* DefaultCaption() {
  TApplication* app = TApplication::Current();
  // An application with an empty name falls back to kAppName, as does no application at all.
  return (app && *app->GetName()) ? app->GetName() : kAppName;
}

struct Button { QMessageBox::StandardButton qt; int id; };

// The buttons of a box type in their order on the box.
std::vector<Button> ButtonsOf(unsigned type) {
  // Only the low four bits choose buttons; any other value, MB_OK included, gives a single OK.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// Sets up the box's icon and buttons; returns what Escape answers.
int SetUpBox(QMessageBox& box, const std::vector<Button>& buttons, unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  // The second button becomes default only when there is one: MB_OK|MB_DEFBUTTON2 keeps OK as
  // default.
  std::size_t def = (type & MB_DEFMASK) == MB_DEFBUTTON2 && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[def].qt);
  // Escape: Cancel, else No, else the only button.
  int escape = buttons.size() == 1 ? IDOK : (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
  // Abort/Retry/Ignore has neither Cancel nor No, so Escape answers Ignore there; Yes/No answers
  // No; other boxes with two or more buttons have Cancel.
  if ((type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE) escape = IDIGNORE;
  for (const Button& b : buttons)
    if (b.id == escape) box.setEscapeButton(b.qt);
  return escape;
}

int ShowQtBox(TWindow* owner, const char* text, const char* caption, unsigned type,
              std::function<void()> whileShown = nullptr) {
  QWidget* parent = WidgetOf(owner);
  // The box is parented to the owner's top-level window, not to the widget itself.
  QMessageBox box(parent ? parent->window() : nullptr);
  box.setWindowTitle(FromAnsi(caption));
  box.setText(FromAnsi(text));
  const std::vector<Button> buttons = ButtonsOf(type);
  const int escape = SetUpBox(box, buttons, type);
  // Saved so that a box opened from within whileShown does not leave its state behind when it
  // closes.
  QMessageBox* outer = shownBox;
  const unsigned outerType = shownType;
  if (whileShown) {
    shownLeftOpen = false;
    // The zero-delay timer fires once exec has started the box's loop, so whileShown runs with the
    // box on screen; whileShown is captured by reference, which holds because exec returns before
    // this function does.
    QTimer::singleShot(0, &box, [&box, &whileShown, type] {
      shownBox = &box;
      shownType = type;
      whileShown();
      if (box.isVisible()) {
        shownLeftOpen = true;
        // The -1 matches no button, so a box the callback left unanswered returns the Escape
        // answer.
        box.done(-1);
      }
    });
  }
  int pressed = box.exec();
  shownBox = outer;
  shownType = outerType;
  for (const Button& b : buttons)
    if (b.qt == pressed) return b.id;
  // Reached by the close box and by done(-1).
  return escape;
}
}  // namespace

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
  TestDriver::ShownMessageBox shown{text ? text : "", caption ? caption : DefaultCaption(), type, owner != nullptr};
  // std::exchange clears the arranged callback, so it serves exactly one box, even while the test
  // driver is active.
  if (showNext) return ShowQtBox(owner, shown.text.c_str(), shown.caption.c_str(), type, std::exchange(showNext, nullptr));
  if (TestDriver::Active()) return TestDriver::RecordMessageBox(shown);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == "offscreen") {
    // No windowing (command-line tools), or no screen anyone could answer a box
    // on: the text goes to the error stream.
    std::fprintf(stderr, "%s: %s\n", shown.caption.c_str(), shown.text.c_str());
    // An OK box answers OK and every other type Cancel, so MB_YESNO gives IDCANCEL here.
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
  }
  return ShowQtBox(owner, shown.text.c_str(), shown.caption.c_str(), type);
}

bool MessageBeep(unsigned) {
  if (TestDriver::Active()) { TestDriver::RecordBeep(); return true; }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  return true;
}

TWindow* AppMainWindow() {
  TApplication* app = TApplication::Current();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  // A main window without a system handle counts as none.
  return (main && main->GetHandle()) ? main : nullptr;
}

void RegisterAppStatusBar(TWindow* bar) { statusBar = bar; }

bool SetAppStatusText(const char* text) {
  // A registered window that is not a TMessageBar takes no text and answers false.
  auto* bar = dynamic_cast<TMessageBar*>(statusBar);
  if (!bar) return false;
  bar->SetText(text ? text : "");
  return bar->UpdateWindow();
}

bool AppHasStatusBar() { return statusBar != nullptr; }

void StatusWindowDeleted(TWindow* window) {
  if (window == statusBar) statusBar = nullptr;
}

std::vector<std::string> TestDriver::MessageBoxButtonTexts(unsigned type) {
  std::vector<std::string> texts;
  // Button texts need a GUI application; without one the list stays empty.
  if (!EnsureGuiApp()) return texts;
  QMessageBox box;
  const std::vector<Button> buttons = ButtonsOf(type);
  SetUpBox(box, buttons, type);
  // The texts come from a box set up as a real one would be, in ButtonsOf order.
  for (const Button& b : buttons) texts.push_back(ToAnsi(box.button(b.qt)->text()));
  return texts;
}

void TestDriver::ShowNextMessageBox(std::function<void()> whileShown) { showNext = std::move(whileShown); }

bool TestDriver::ClickMessageBoxButton(int answer) {
  // Only a box shown through ShowNextMessageBox and still open can be clicked.
  if (!shownBox || !shownBox->isVisible()) return false;
  for (const Button& b : ButtonsOf(shownType))
    if (b.id == answer) {
      QAbstractButton* button = shownBox->button(b.qt);
      if (!button || !button->isVisible() || !button->isEnabled()) return false;
      ClickAt(button, button->rect().center());
      return true;
    }
  // An answer for which the box type has no button gives false.
  return false;
}

bool TestDriver::MessageBoxLeftOpen() { return shownLeftOpen; }
