#include "platform/msgbox.h"
#include "platform/testdriver.h"
#include "platform/textcodec.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace {
const char* kAppName = "Ardenta";

int ShowQtBox(const char* text, const char* caption, unsigned type) {
  QMessageBox box;
  box.setWindowTitle(FromAnsi(caption));
  box.setText(FromAnsi(text));
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
  }
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
  }
}
}  // namespace

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned type) {
  TestDriver::ShownMessageBox shown{text ? text : "", caption ? caption : kAppName, type, owner != nullptr};
  if (TestDriver::Active()) return TestDriver::RecordMessageBox(shown);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No windowing (command-line tools): the text goes to the error stream.
    std::fprintf(stderr, "%s: %s\n", shown.caption.c_str(), shown.text.c_str());
    return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
  }
  return ShowQtBox(shown.text.c_str(), shown.caption.c_str(), type);
}

bool MessageBeep(unsigned) {
  if (TestDriver::Active()) { TestDriver::RecordBeep(); return true; }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  return true;
}

TWindow* AppMainWindow() { return nullptr; }

bool SetAppStatusText(const char*) { return false; }
bool AppHasStatusBar() { return false; }
