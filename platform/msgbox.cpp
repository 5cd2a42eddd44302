#include "platform/msgbox.h"
#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/layerhooks.h"
#include "platform/testdriver.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {
const char* kAppName = "Ardenta";
TWindow* statusBar = nullptr;

const char* DefaultCaption() {
  TApplication* app = TApplication::Current();
  return (app && *app->GetName()) ? app->GetName() : kAppName;
}

int ShowQtBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
  QWidget* parent = WidgetOf(owner);
  QMessageBox box(parent ? parent->window() : nullptr);
  box.setWindowTitle(FromAnsi(caption));
  box.setText(FromAnsi(text));
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
  }
  struct Button { QMessageBox::StandardButton qt; int id; };
  std::vector<Button> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  std::size_t def = (type & MB_DEFMASK) == MB_DEFBUTTON2 && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[def].qt);
  // Escape: Cancel, else No, else the only button.
  int escape = buttons.size() == 1 ? IDOK : (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
  if ((type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE) escape = IDIGNORE;
  for (const Button& b : buttons)
    if (b.id == escape) box.setEscapeButton(b.qt);
  int pressed = box.exec();
  for (const Button& b : buttons)
    if (b.qt == pressed) return b.id;
  return escape;
}
}  // namespace

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
  TestDriver::ShownMessageBox shown{text ? text : "", caption ? caption : DefaultCaption(), type, owner != nullptr};
  if (TestDriver::Active()) return TestDriver::RecordMessageBox(shown);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() == "offscreen") {
    // No windowing (command-line tools), or no screen anyone could answer a box
    // on: the text goes to the error stream.
    std::fprintf(stderr, "%s: %s\n", shown.caption.c_str(), shown.text.c_str());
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
  return (main && main->GetHandle()) ? main : nullptr;
}

void RegisterAppStatusBar(TWindow* bar) { statusBar = bar; }

bool SetAppStatusText(const char* text) {
  auto* bar = dynamic_cast<TMessageBar*>(statusBar);
  if (!bar) return false;
  bar->SetText(text ? text : "");
  return bar->UpdateWindow();
}

bool AppHasStatusBar() { return statusBar != nullptr; }

void StatusWindowDeleted(TWindow* window) {
  if (window == statusBar) statusBar = nullptr;
}
