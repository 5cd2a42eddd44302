// Inside the layer only (Qt): the native widget that shows a control inside
// its system window, and the dialog units of a dialog font.
#pragma once
#include "platform/control.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

struct TControlNative {
  QPointer<QWidget> widget;  // the Qt control filling the system window
  int syncing = 0;           // > 0 while the layer writes into the widget
};

// Blocks the native widget's user signals while the layer writes into it.
struct TNativeWrite {
  explicit TNativeWrite(TControlNative* n) : native(n) { if (native) ++native->syncing; }
  ~TNativeWrite() { if (native) --native->syncing; }
  TControlNative* native;
};

// Places the Qt control into the control's system window (filling it).
void InstallNative(TControl& control, QWidget* widget);
// The font of dialogs and their controls.
QFont DialogFont(const std::string& face, int points);
// Text with '&' mnemonics as Qt shows it on buttons and labels ("&&" is '&').
QString MnemonicText(const std::string& ansi);
// The picture of an icon (SS_ICON, BS_ICON) or bitmap resource; null when absent.
class QPixmap ImageResourcePixmap(unsigned resId, bool icon);
