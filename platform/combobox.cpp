#include "platform/combobox.h"
#include "platform/controlimpl.h"
#include "platform/windowimpl.h"
#include "platform/textcodec.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

namespace {
// Qt's combo box, with the opening and closing of its list reported.
class TNativeCombo : public QComboBox {
 public:
  explicit TNativeCombo(TComboBox* owner, TControlNative* n) : owner_(owner), native_(n) {}
  void showPopup() override {
    if (owner_ && !native_->syncing) owner_->UserDrop();
    // Without a selection no row is current: Qt's list would take its first
    // row as current when it gets the focus and show it chosen.
    if (owner_ && owner_->GetSelIndex() < 0) view()->setCurrentIndex(QModelIndex());
    QComboBox::showPopup();
  }
  // A click on an entry hides the list before Qt reports the choice: a list
  // still open in the owner's eyes once that is through was left without one.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!owner_ || native_->syncing) return;
    QPointer<QComboBox> self(this);
    TComboBox* owner = owner_;
    QTimer::singleShot(0, this, [self, owner] {
      if (self && static_cast<TNativeCombo*>(self.data())->owner_ == owner && owner->IsDropped()) owner->UserEscape();
    });
  }
  // The wheel belongs to the control with the focus, as in the dialogs' own
  // platform: over a closed box without the focus a turn changes nothing (Qt
  // would give the box the focus and step its choice unseen).
  void wheelEvent(QWheelEvent* e) override {
    if (!hasFocus()) {
      e->ignore();
      return;
    }
    QComboBox::wheelEvent(e);
  }
  // The control lets go of the widget, which Qt deletes later: a close still
  // queued must not reach the control, which may be gone by then.
  void Detach() { owner_ = nullptr; }
  TComboBox* Owner() const { return owner_; }
  bool Syncing() const { return native_->syncing > 0; }

 private:
  TComboBox* owner_;
  TControlNative* native_;
};

// The keys of the open list, as Windows' list takes them: arrow keys choose as
// they move (Qt moves only the highlight until Enter); Enter takes the
// highlighted entry and Escape keeps the choice, and both close only the list.
// Qt's list would close on the key's shortcut check, so that the key itself
// then reached the dialog, which pressed OK or Cancel with it.
class TListKeys : public QObject {
 public:
  TListKeys(TNativeCombo* box, QObject* parent) : QObject(parent), box_(box) {}
  bool eventFilter(QObject*, QEvent* e) override {
    TComboBox* owner = box_->Owner();
    if (!owner || box_->Syncing() || !owner->IsDropped()) return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (e->type() == QEvent::ShortcutOverride) {
      if (!enter && key->key() != Qt::Key_Escape) return false;
      key->accept();  // the key is the list's, not a shortcut's
      return true;
    }
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      owner->UserArrow(key->key() == Qt::Key_Up ? -1 : 1);
      return false;
    }
    if (enter) {
      const QModelIndex at = box_->view()->currentIndex();
      if (!at.isValid() || !owner->UserPick(at.row())) owner->UserEnter();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      owner->UserEscape();
      return true;
    }
    return false;
  }

 private:
  TNativeCombo* box_;
};
}  // namespace

TComboBox::TComboBox(TWindow* parent, int id, unsigned textLimit)
    : TControl(parent, id, RES_CTL_COMBOBOX), textLimit_(textLimit) {}

int TComboBox::AddString(const char* text) {
  int i = entries_.Add(text ? text : "", GetStyle() & CBS_SORT);
  if (i >= 0 && sel_ >= i) ++sel_;
  SyncNative();
  return i;
}

int TComboBox::InsertString(const char* text, int index) {
  int i = entries_.Insert(text ? text : "", index);
  if (i >= 0 && sel_ >= i) ++sel_;
  SyncNative();
  return i;
}

int TComboBox::DeleteString(int index) {
  int left = entries_.Delete(index);
  if (left >= 0) {
    if (sel_ == index) sel_ = -1;
    else if (sel_ > index) --sel_;
  }
  SyncNative();
  return left;
}

void TComboBox::ClearList() {
  entries_.Clear();
  sel_ = -1;
  if (Kind() == CBS_DROPDOWNLIST) Impl().title.clear();
  SyncNative();
}

int TComboBox::GetString(char* buffer, int index) const {
  if (!entries_.Valid(index) || !buffer) return CB_ERR;
  const std::string& t = entries_.At(index).text;
  std::memcpy(buffer, t.c_str(), t.size() + 1);
  return int(t.size());
}

int TComboBox::GetStringLen(int index) const { return entries_.Valid(index) ? int(entries_.At(index).text.size()) : CB_ERR; }
std::string TComboBox::GetString(int index) const { return entries_.Valid(index) ? entries_.At(index).text : std::string(); }
std::uint32_t TComboBox::GetItemData(int index) const { return entries_.Valid(index) ? entries_.At(index).data : 0xFFFFFFFFu; }

int TComboBox::SetItemData(int index, std::uint32_t data) {
  if (!entries_.Valid(index)) return CB_ERR;
  entries_.At(index).data = data;
  return 0;
}

int TComboBox::FindString(const char* prefix, int start) const { return entries_.Find(prefix ? prefix : "", start, false); }
int TComboBox::FindExactString(const char* text, int start) const { return entries_.Find(text ? text : "", start, true); }

int TComboBox::SetSelIndex(int index) {
  sel_ = entries_.Valid(index) ? index : -1;
  if (sel_ >= 0) Impl().title = entries_.At(sel_).text;
  else if (Kind() == CBS_DROPDOWNLIST || index == -1) Impl().title.clear();
  SyncNative();
  return (index == -1 || entries_.Valid(index)) ? sel_ : CB_ERR;
}

void TComboBox::SetText(const char* text) {
  if (Kind() == CBS_DROPDOWNLIST) {
    // A drop-down list shows only its entries: the text selects one.
    int i = FindExactString(text);
    SetSelIndex(i);
    return;
  }
  SetWindowText(text);
}

int TComboBox::GetText(char* buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const std::string& t = GetWindowText();
  std::size_t n = std::min(t.size(), std::size_t(max - 1));
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  return int(n);
}

bool TComboBox::Usable() const { return GetHandle() && IsWindowEnabled() && (GetStyle() & WS_VISIBLE); }

void TComboBox::OnFocus(bool gained) {
  if (!GetHandle()) return;
  if (gained) {
    Notify(CBN_SETFOCUS);
  } else {
    if (dropped_) Close(false);
    Notify(CBN_KILLFOCUS);
  }
}

bool TComboBox::UserFocus() {
  if (!Usable()) return false;
  FocusChanged(true);
  return true;
}

bool TComboBox::UserDrop() {
  if (!UserFocus() || Kind() == CBS_SIMPLE) return false;
  if (dropped_) return true;
  dropped_ = true;
  Notify(CBN_DROPDOWN);
  return true;
}

bool TComboBox::UserArrow(int delta) {
  if (!UserFocus() || entries_.Count() == 0) return false;
  int to = sel_ < 0 ? (delta > 0 ? 0 : entries_.Count() - 1) : std::clamp(sel_ + delta, 0, entries_.Count() - 1);
  if (to == sel_) return true;
  SetSelIndex(to);
  Notify(CBN_SELCHANGE);
  if (!dropped_ && GetHandle()) Notify(CBN_SELENDOK);
  return true;
}

void TComboBox::Close(bool ok) {
  dropped_ = false;
  Notify(ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
  if (Native() && Native()->widget) {
    TNativeWrite write(Native());
    static_cast<QComboBox*>(Native()->widget.data())->hidePopup();
  }
}

bool TComboBox::UserPick(int index) {
  if (!dropped_ || !entries_.Valid(index)) return false;
  if (index != sel_) {
    SetSelIndex(index);
    Notify(CBN_SELCHANGE);
  }
  if (GetHandle()) Close(true);
  return true;
}

bool TComboBox::UserEnter() {
  if (!dropped_) return false;
  Close(true);
  return true;
}

bool TComboBox::UserEscape() {
  if (!dropped_) return false;
  Close(false);
  return true;
}

bool TComboBox::UserLeave() {
  if (!HasFocus()) return false;
  FocusChanged(false);
  return true;
}

bool TComboBox::UserType(const std::string& text) {
  if (!UserFocus() || Kind() == CBS_DROPDOWNLIST) return false;
  std::string t = text;
  if (textLimit_ && t.size() > textLimit_ - 1) t.resize(textLimit_ - 1);
  if (t == GetWindowText()) return true;
  Impl().title = t;
  sel_ = -1;
  SyncNative();
  Notify(CBN_EDITUPDATE);
  Notify(CBN_EDITCHANGE);
  return true;
}

void TComboBox::ResetFromTemplate() {
  TControl::ResetFromTemplate();
  Impl().title.clear();
  entries_.Clear();
  sel_ = -1;
  dropped_ = false;
}

void TComboBox::CleanupWindow() {
  if (auto* box = dynamic_cast<TNativeCombo*>(Native() ? Native()->widget.data() : nullptr)) box->Detach();
  TControl::CleanupWindow();
}

void TComboBox::CreateNative() {
  TControlNative* n = Native();
  auto* box = new TNativeCombo(this, n);
  box->setEditable(Kind() != CBS_DROPDOWNLIST);
  // A click or Tab gives the focus, a turn of the wheel does not.
  box->setFocusPolicy(Qt::StrongFocus);
  box->setInsertPolicy(QComboBox::NoInsert);
  // The field shows what was typed, as the control holds it: Qt's inline
  // completion would show an entry the program never hears of.
  if (box->isEditable()) box->setCompleter(nullptr);
  QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [this, n](int index) {
    if (!n->syncing && !UserPick(index) && !dropped_ && index != sel_) {
      // A choice without the list open (wheel, keys handled by Qt).
      SetSelIndex(index);
      Notify(CBN_SELCHANGE);
      Notify(CBN_SELENDOK);
    }
  });
  if (QLineEdit* edit = box->lineEdit())
    QObject::connect(edit, &QLineEdit::textEdited, box, [this, n](const QString& t) {
      if (!n->syncing) UserType(ToAnsi(t));
    });
  InstallNative(*this, box);
  // After the control's own filters, so that it sees the list's keys first.
  box->view()->installEventFilter(new TListKeys(box, box->view()));
}

void TComboBox::SyncNative() {
  TControlNative* n = Native();
  auto* box = n ? qobject_cast<QComboBox*>(n->widget) : nullptr;
  if (!box) return;
  TNativeWrite write(n);
  QStringList texts;
  for (int i = 0; i < entries_.Count(); ++i) texts << FromAnsi(entries_.At(i).text.c_str());
  bool same = box->count() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = box->itemText(i) == texts[i];
  if (!same) {
    box->clear();
    box->addItems(texts);
  }
  box->setCurrentIndex(sel_);
  if (QLineEdit* edit = box->lineEdit()) {
    edit->setMaxLength(textLimit_ ? int(textLimit_) - 1 : 32767);
    QString text = FromAnsi(GetWindowText().c_str());
    if (edit->text() != text) edit->setText(text);
  }
}
