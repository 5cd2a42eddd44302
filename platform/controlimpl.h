// Inside the layer only (Qt): the native widget that shows a control inside
// its system window, and the dialog units of a dialog font.
#pragma once
#include "platform/control.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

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
// The average character width of a font (of its letters), as dialog units and
// tab stops take it.
double DialogAverageWidth(const QFont& font);

// A label's text as a static lays it out and draws it: lines broken at line
// feeds and, where too long, between words; tabs every eight average
// characters; with prefix, '&' marks the mnemonic (underlined; "&&" is '&').
class TStaticText {
 public:
  TStaticText(const QFont& font, const std::string& ansi, bool prefix, int width);
  ~TStaticText();
  // The widest line and the height of all lines.
  QSize Size() const { return size_; }
  const QString& Shown() const { return shown_; }  // without the mnemonic marks
  // Per line break: the x where the text after the last tab begins; -1 without a tab.
  std::vector<int> TabColumns() const;
  void Draw(QPainter& painter, const QRect& box, Qt::Alignment align) const;

 private:
  QFont font_;
  QString shown_;
  QSize size_;
  std::vector<std::unique_ptr<QTextLayout>> lines_;
};

// The statics' label: text laid out by TStaticText, or a picture; its mnemonic
// focuses its buddy.
QWidget* NewLabelWidget();
void SetLabelText(QWidget* label, const std::string& ansi, bool prefix, Qt::Alignment align);
// A picture label's control takes the picture's size (0 x 0 without one).
void SetLabelPicture(QWidget* label, const QPixmap& pixmap);
QSize LabelPictureSize(QWidget* label);
void SetLabelBuddy(QWidget* label, QWidget* buddy);
// A label's text and whether '&' marks its mnemonic; false for another widget.
bool LabelText(QWidget* widget, std::string& text, bool& prefix);
// The group boxes' frame with its caption (mnemonic taken); GroupCaption gives
// the caption, where it begins and the room it has (false for another widget).
QWidget* NewGroupWidget();
void SetGroupCaption(QWidget* group, const std::string& ansi);
bool GroupCaption(QWidget* widget, std::string& caption, int& inset, int& room);
// The picture of an icon (SS_ICON, BS_ICON) or bitmap resource; null when absent.
// An icon in the given size when it has one.
class QPixmap ImageResourcePixmap(unsigned resId, bool icon, int iconSize = 32);
