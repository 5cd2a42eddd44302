// Test driver: a file dialog shown as Qt shows it, typed into as a keyboard types.
#include "platform/testdriver_input.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace TestDriver {
namespace {

void Press(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  KeyTo(w, key, modifiers, text);
}
void Escape(QWidget* w) { Press(w, Qt::Key_Escape, QString(QChar(char16_t(0x1B)))); }

}  // namespace

void TypeIntoFileDialog(QDialog& dialog, const std::vector<std::string>& lines) {
  // Runs inside the dialog's loop, once it shows.
  QTimer::singleShot(0, &dialog, [d = QPointer<QDialog>(&dialog), lines] {
    for (const std::string& line : lines) {
      if (!d || !d->isVisible()) return;
      // What the field still shows (the folder typed before, say) goes.
      Press(d, Qt::Key_A, QString(QChar(char16_t(1))), Qt::ControlModifier);
      for (QChar ch : QString::fromUtf8(line.c_str())) Press(d, int(ch.toUpper().unicode()), QString(ch));
      // The file name field's completion list would take the Return.
      if (QWidget* list = QApplication::activePopupWidget()) Escape(list);
      if (d) Press(d, Qt::Key_Return, QStringLiteral("\r"));
    }
    // A completion list takes the first Escape, the dialog the next.
    for (int i = 0; i < 3 && d && d->isVisible(); ++i) Escape(d);
    if (d && d->isVisible()) {
      // It would hold its loop, and the test, for good.
      std::fprintf(stderr, "TestDriver: Escape left the file dialog open\n");
      std::abort();
    }
  });
}

}  // namespace TestDriver
