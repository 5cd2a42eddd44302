/*
 * Gives TButton its behaviour over Qt widgets. The object keeps the check state and picture in
 * check_ and image_, and SyncNative copies them onto the widget that CreateNative picked for the
 * style's kind: a check box, radio button, push button or group widget. Qt clicks and double
 * clicks come back into UserClick and UserDoubleClick, which change the state, resync and send
 * notifications to the parent. SyncNative writes under a TNativeWrite, and the click handlers
 * ignore anything that arrives while n->syncing is set.
 */
#include "platform/button.h"
#include "platform/controlimpl.h"
#include "platform/windowimpl.h"
#include "platform/textcodec.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <cstring>

namespace {
// Check and radio boxes with a picture keep their mark close to it, as Windows
// does, so that a small icon fits beside the mark in a box of 20 units.
class TPictureBoxStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Both label spacings become 2 pixels; every other metric comes from the base style.
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QStyle* PictureBoxStyle() {
  // Built once on first use and shared by every box with a picture; it is never deleted.
  static QStyle* style = new TPictureBoxStyle;  // lives as long as the program
  return style;
}
}  // namespace

TButton::TButton(TWindow* parent, int id) : TControl(parent, id, RES_CTL_BUTTON) { DisableTransfer(); }

void TButton::SetCheck(int state) {
  // Any int is stored as given. SyncNative shows values other than BST_CHECKED and
  // BST_INDETERMINATE as unchecked.
  check_ = state;
  SyncNative();
}

unsigned TButton::SetImage(unsigned resId) {
  unsigned old = image_;
  image_ = resId;
  SyncNative();
  return old;
}

unsigned TButton::Transfer(void* buffer, int direction) {
  std::uint32_t k = Kind();
  // A null buffer, a push button or a group box moves nothing and reports 0 bytes. Every other
  // case reports 2 bytes, even for a direction that is neither get nor set.
  if (!buffer || k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_GROUPBOX) return 0;
  std::uint16_t v;
  if (direction == tdGetData) {
    v = std::uint16_t(check_);
    std::memcpy(buffer, &v, sizeof v);
  } else if (direction == tdSetData) {
    std::memcpy(&v, buffer, sizeof v);
    SetCheck(v);
  }
  return sizeof v;
}

void TButton::ResetFromTemplate() {
  TControl::ResetFromTemplate();
  // Runs from SetupWindow before CreateNative and SyncNative, so the new widget starts unchecked,
  // showing the template's picture.
  check_ = BST_UNCHECKED;
  image_ = TemplateImage();
}

bool TButton::UserClick() {
  if (!GetHandle() || !IsWindowEnabled() || !(GetStyle() & WS_VISIBLE)) return false;
  switch (Kind()) {
    case BS_GROUPBOX: return true;
    case BS_AUTOCHECKBOX: SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked, checked, indeterminate: from BST_INDETERMINATE (2), (2 + 1) % 3 gives 0,
    // unchecked.
    case BS_AUTO3STATE: SetCheck((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON: {
      // The group: back to the control with WS_GROUP, forward to the next one.
      const auto& siblings = Parent()->Children();
      std::size_t me = 0;
      while (me < siblings.size() && siblings[me] != this) ++me;
      std::size_t first = me;
      // With siblings [A(WS_GROUP), B, this, D(WS_GROUP)], the walk stops at A (first = 0). The
      // loop then unchecks A and B, if they are automatic radio buttons, and stops at D.
      while (first > 0 && !(dynamic_cast<TControl*>(siblings[first]) &&
                            (static_cast<TControl*>(siblings[first])->GetStyle() & WS_GROUP)))
        --first;
      for (std::size_t i = first; i < siblings.size(); ++i) {
        auto* b = dynamic_cast<TButton*>(siblings[i]);
        // The group's first control usually carries WS_GROUP itself, so the stop applies only
        // after it.
        if (i > first && b && (b->GetStyle() & WS_GROUP)) break;
        // Plain radio buttons in the group keep their state.
        if (b && b != this && b->Kind() == BS_AUTORADIOBUTTON) b->SetCheck(BST_UNCHECKED);
      }
      SetCheck(BST_CHECKED);
      break;
    }
    default: break;
  }
  // The focus moves before BN_CLICKED, so the parent sees this button focused while it handles the
  // click.
  FocusChanged(true);
  Notify(BN_CLICKED);
  return true;
}

bool TButton::UserDoubleClick() {
  if (!GetHandle() || !IsWindowEnabled() || !(GetStyle() & WS_VISIBLE)) return false;
  std::uint32_t k = Kind();
  if (k != BS_RADIOBUTTON && k != BS_AUTORADIOBUTTON && !(GetStyle() & BS_NOTIFY)) return false;
  Notify(BN_DOUBLECLICKED);
  return true;
}

namespace {
// Qt's double-click event (the second press of a double click) goes to the
// button first; a button that does not take it as a double click takes it as
// a press.
class TDoubleClickFilter : public QObject {
 public:
  TDoubleClickFilter(TButton* b, QObject* parent) : QObject(parent), button_(b) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Returning true swallows the event. When UserDoubleClick declines, Qt goes on with it.
    return e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
           button_->UserDoubleClick();
  }

 private:
  TButton* button_;
};
}  // namespace

void TButton::CreateNative() {
  TControlNative* n = Native();
  QWidget* w = nullptr;
  switch (Kind()) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: {
      auto* b = new QCheckBox;
      // The object decides the state: Qt's own toggle is undone before the click goes on.
      QObject::connect(b, &QCheckBox::clicked, b, [this, n] {
        if (n->syncing) return;
        SyncNative();
        UserClick();
      });
      w = b;
      break;
    }
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: {
      auto* b = new QRadioButton;
      // Qt's own exclusivity would uncheck radio buttons by widget parent. Grouping is left to
      // UserClick and WS_GROUP.
      b->setAutoExclusive(false);
      QObject::connect(b, &QRadioButton::clicked, b, [this, n] {
        if (n->syncing) return;
        SyncNative();
        UserClick();
      });
      w = b;
      break;
    }
    // A group box gets no click handler and no double-click filter.
    case BS_GROUPBOX: InstallNative(*this, NewGroupWidget()); return;
    default: {
      auto* b = new QPushButton;
      // The default look comes only from BS_DEFPUSHBUTTON, set in SyncNative.
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, b, [this, n] {
        if (!n->syncing) UserClick();
      });
      w = b;
      break;
    }
  }
  // Parented to the widget, so the filter is deleted along with it.
  w->installEventFilter(new TDoubleClickFilter(this, w));
  InstallNative(*this, w);
}

void TButton::SyncNative() {
  TControlNative* n = Native();
  // Before CreateNative there is nothing to write. SetupWindow calls this again once the widget
  // exists.
  if (!n || !n->widget) return;
  TNativeWrite write(n);
  QString text = MnemonicText(GetWindowText());
  bool image = GetStyle() & (BS_ICON | BS_BITMAP);
  // A check or radio box shows its picture beside its mark, an icon in the small size.
  if (auto* box = qobject_cast<QAbstractButton*>(n->widget); box && image && !qobject_cast<QPushButton*>(box)) {
    QPixmap pm = image_ ? ImageResourcePixmap(image_, GetStyle() & BS_ICON, 16) : QPixmap();
    box->setStyle(PictureBoxStyle());
    box->setIcon(QIcon(pm));
    box->setIconSize(pm.size());
    // The box shows only the picture beside its mark.
    text.clear();
  }
  if (Kind() == BS_GROUPBOX) {
    SetGroupCaption(n->widget, GetWindowText());
  } else if (auto* c = qobject_cast<QCheckBox*>(n->widget)) {
    c->setText(text);
    // Tristate is also turned on for a two-state box that the program set to indeterminate, so Qt
    // can show PartiallyChecked.
    c->setTristate(Kind() == BS_3STATE || Kind() == BS_AUTO3STATE || check_ == BST_INDETERMINATE);
    c->setCheckState(check_ == BST_CHECKED ? Qt::Checked : check_ == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
  } else if (auto* r = qobject_cast<QRadioButton*>(n->widget)) {
    r->setText(text);
    r->setChecked(check_ == BST_CHECKED);
  } else if (auto* p = qobject_cast<QPushButton*>(n->widget)) {
    if (image) {
      // A push button takes the picture at its own size.
      QPixmap pm = image_ ? ImageResourcePixmap(image_, GetStyle() & BS_ICON) : QPixmap();
      p->setIcon(QIcon(pm));
      p->setIconSize(pm.size());
      p->setText(QString());
    } else {
      p->setText(text);
    }
    p->setDefault(Kind() == BS_DEFPUSHBUTTON);
  }
}
