/*
 * Checks whether a running dialog shows each control's text whole. For every shown control, in
 * template order, TextRoom measures the pixels the text needs and the room its widget gives it:
 * labels through LabelText and TStaticText, group captions through GroupCaption, Qt buttons, and
 * combo boxes. TextFaults turns an overflow, a literal mnemonic '&', or a later control
 * overlapping the text into a line named by Name. LabelTabColumns lays a label out the same way
 * and returns its tab columns.
 */
#include "platform/testdriver_layout.h"
#include "platform/controlimpl.h"
#include "platform/dialog.h"
#include "platform/windowimpl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include <cstdio>

namespace TestDriver {
namespace {

// The '&' a text shows when its mnemonic is taken as one ("&&" shows one).
int ShownAmpersands(const std::string& text) {
  int n = 0;
  // Each "&&" pair counts once and its second character is skipped, so "&&&" gives 1 and a lone
  // "&" gives 0.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
      ++n;
      ++i;
    }
  return n;
}

// What the control's text needs and the room it has, in pixels; false for a
// control without text to show.
bool TextRoom(TControl* c, QWidget* w, QSize& need, QRect& room, bool& literalAmpersand) {
  literalAmpersand = false;
  const QFontMetrics fm(w->font());
  std::string text;
  bool prefix = true;
  if (LabelText(w, text, prefix)) {
    if (text.empty()) return false;
    const TStaticText laid(w->font(), text, prefix, w->width());
    need = laid.Size();
    room = w->rect();
    // More '&' on the screen than the "&&" pairs explain means a single '&' was drawn as itself;
    // e.g. "&Save" laid without prefix shows one '&' against 0 pairs. SS_NOPREFIX controls are
    // exempt.
    literalAmpersand = !(c->GetStyle() & SS_NOPREFIX) && laid.Shown().count('&') > ShownAmpersands(text);
    return true;
  }
  int inset = 0, width = 0;
  if (GroupCaption(w, text, inset, width)) {
    if (text.empty()) return false;
    // A caption is measured unwrapped (QWIDGETSIZE_MAX), and its room is one font line tall,
    // starting at the caption's inset.
    need = TStaticText(w->font(), text, true, QWIDGETSIZE_MAX).Size();
    room = QRect(inset, 0, width, fm.height());
    return true;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return false;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    // With TextShowMnemonic the marking '&' is not measured, as the button does not draw it.
    need = fm.size(Qt::TextShowMnemonic, b->text());
    room = b->style()->subElementRect(contents, &opt, b);
    if (contents == QStyle::SE_PushButtonContents) {
      const int frame = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
      // A push button's contents lose half the button margin on each side.
      room.adjust(frame / 2, 0, -frame / 2, 0);
    }
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (QLineEdit* e = c->lineEdit()) {
      if (e->text().isEmpty()) return false;
      need = QSize(fm.horizontalAdvance(e->text()), fm.height());
      const QMargins m = e->textMargins();
      // The room is the line edit's contents without its text margins, 2 px off each side, then
      // moved into the combo's coordinates by the edit's position.
      room = e->contentsRect().marginsRemoved(m).adjusted(2, 0, -2, 0);  // the line edit's own inset
      room.translate(e->geometry().topLeft());
      return true;
    }
    if (c->currentText().isEmpty()) return false;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    need = QSize(fm.horizontalAdvance(c->currentText()), fm.height());
    // A non-editable combo shows its current text in the style's edit-field area.
    room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return true;
  }
  return false;
}

bool IsGroup(QWidget* w) {
  std::string caption;
  int inset = 0, room = 0;
  return GroupCaption(w, caption, inset, room);
}

std::string Name(const TDialog& dialog, std::size_t k, TControl* c) {
  char head[64];
  // Without an id the control is named by its 1-based template place, e.g. the third control is
  // "#3".
  if (c->GetId() != -1) std::snprintf(head, sizeof head, "dialog %u control %d", dialog.GetResId(), c->GetId());
  else std::snprintf(head, sizeof head, "dialog %u control #%zu", dialog.GetResId(), k + 1);
  return std::string(head) + " \"" + c->GetWindowText() + "\"";
}

QRect BoxOf(TControl* c) {
  QWidget* w = WidgetOf(c);
  return w ? w->geometry() : QRect();
}

bool Shown(TControl* c) {
  QWidget* w = WidgetOf(c);
  // isHidden is only true for an explicitly hidden widget, so controls of a dialog not yet on the
  // screen still count.
  return w && !w->isHidden() && c->Native() && c->Native()->widget;
}

}  // namespace

std::vector<std::string> TextFaults(TDialog& dialog) {
  std::vector<std::string> faults;
  const std::vector<TControl*>& order = dialog.TemplateOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    TControl* c = order[k];
    if (!Shown(c)) continue;
    QWidget* w = c->Native()->widget;
    QSize need;
    QRect room;
    bool literal = false;
    if (!TextRoom(c, w, need, room, literal)) continue;
    char line[160];
    // Either dimension overflowing gives one fault that states both sizes.
    if (need.width() > room.width() || need.height() > room.height()) {
      std::snprintf(line, sizeof line, ": needs %d x %d pixels, has %d x %d", need.width(), need.height(),
                    room.width(), room.height());
      faults.push_back(Name(dialog, k, c) + line);
    }
    if (literal) faults.push_back(Name(dialog, k, c) + ": shows its mnemonic's '&'");
    // Stacked above it: the controls after it (a group box is only a frame).
    const QRect box = BoxOf(c);
    // The part of the room the text really covers, in the parent's coordinates: box at (10,20),
    // room at (4,2), need 50x13 in room 40x16 gives (14,22) 40x13.
    const QRect text(box.topLeft() + room.topLeft(), QSize(std::min(need.width(), room.width()),
                                                           std::min(need.height(), room.height())));
    // Only controls later in template order count as stacked above this one.
    for (std::size_t j = k + 1; j < order.size(); ++j) {
      TControl* above = order[j];
      // A group box is only a frame; a control in the very same place stands in
      // for it, one shown at a time.
      if (!Shown(above) || IsGroup(above->Native()->widget) || BoxOf(above) == box) continue;
      if (BoxOf(above).intersects(text)) faults.push_back(Name(dialog, k, c) + ": covered by " + Name(dialog, j, above));
    }
  }
  return faults;
}

std::vector<int> LabelTabColumns(TDialog& dialog, int id) {
  std::vector<int> columns;
  TControl* c = dialog.Control(id);
  std::string text;
  bool prefix = true;
  // An empty result covers a missing, hidden or non-label control.
  if (!c || !Shown(c) || !LabelText(c->Native()->widget, text, prefix)) return columns;
  QWidget* w = c->Native()->widget;
  // Laid out as TextRoom lays it, so the columns match what the fit check measured.
  const TStaticText laid(w->font(), text, prefix, w->width());
  for (int x : laid.TabColumns()) columns.push_back(x);
  return columns;
}

}  // namespace TestDriver
