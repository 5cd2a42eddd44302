/*
 * Keeps list box entries in TListEntries and mirrors them into a QListWidget. Each change to
 * entries, selection or top index updates sel_ and top_ and then calls SyncNative, which rewrites
 * the widget only when redraw is on. The widget's own signals come back through UserClick and
 * UserDoubleClick, and are ignored while the native is marked syncing. ListCompare orders sorted
 * lists by a folded form first, then case-insensitively, then by bytes.
 */
#include "platform/listbox.h"
#include "platform/controlimpl.h"
#include "platform/textcodec.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {
// The text without accents and case, for the first comparison.
QString Folded(const std::string& ansi) {
  // Compatibility decomposition splits "Ä" into "A" plus a combining mark. Dropping the
  // non-spacing marks and case-folding turns "Äpfel" into "apfel".
  QString d = FromAnsi(ansi.c_str()).normalized(QString::NormalizationForm_KD);
  QString out;
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toCaseFolded();
}
}  // namespace

int ListCompare(const std::string& a, const std::string& b) {
  int c = Folded(a).compare(Folded(b));
  if (c == 0) c = FromAnsi(a.c_str()).compare(FromAnsi(b.c_str()), Qt::CaseInsensitive);
  // The byte compare makes texts equal only when identical, so the order is total.
  if (c == 0) c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {
// The entry at the top of the list's view (fallback while nothing is shown).
int ShownTop(QListWidget* list, int fallback) {
  // The entry under the view's top-left corner. No entry there means the fallback is kept.
  QListWidgetItem* item = list->itemAt(QPoint(1, 1));
  return item ? list->row(item) : fallback;
}
}  // namespace

int TListEntries::Add(const std::string& text, bool sorted) {
  if (Count() >= kMaxEntries) return LB_ERRSPACE;
  auto pos = entries_.end();
  // upper_bound places a new entry after any that compare equal, so duplicates keep the order they
  // were added in.
  if (sorted)
    pos = std::upper_bound(entries_.begin(), entries_.end(), text,
                           [](const std::string& t, const TListEntry& e) { return ListCompare(t, e.text) < 0; });
  pos = entries_.insert(pos, TListEntry{text, 0});
  return int(pos - entries_.begin());
}

int TListEntries::Insert(const std::string& text, int index) {
  if (Count() >= kMaxEntries) return LB_ERRSPACE;
  if (index == -1) index = Count();
  // Count itself is accepted and appends. Any other index outside 0..Count gives LB_ERR.
  if (index < 0 || index > Count()) return LB_ERR;
  entries_.insert(entries_.begin() + index, TListEntry{text, 0});
  return index;
}

int TListEntries::Delete(int index) {
  if (!Valid(index)) return LB_ERR;
  entries_.erase(entries_.begin() + index);
  return Count();
}

int TListEntries::Find(const std::string& text, int start, bool exact) const {
  int n = Count();
  if (n == 0) return -1;
  QString want = FromAnsi(text.c_str());
  // The search begins after start and wraps: with 5 entries and start 3, it checks 4, 0, 1, 2, 3.
  // A start that is out of range searches from 0.
  int first = (start < 0 || start >= n) ? 0 : (start + 1) % n;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    QString have = FromAnsi(At(i).text.c_str());
    bool hit = exact ? have.compare(want, Qt::CaseInsensitive) == 0 : have.startsWith(want, Qt::CaseInsensitive);
    if (hit) return i;
  }
  return -1;
}

TListBox::TListBox(TWindow* parent, int id) : TControl(parent, id, RES_CTL_LISTBOX) {}

int TListBox::AddString(const char* text) {
  int i = entries_.Add(text ? text : "", GetStyle() & LBS_SORT);
  // An entry placed at or before the selection pushes it down: with sel 2, an add at index 1 makes
  // sel 3.
  if (i >= 0 && sel_ >= i) ++sel_;
  SyncNative();
  return i;
}

int TListBox::InsertString(const char* text, int index) {
  int i = entries_.Insert(text ? text : "", index);
  if (i >= 0 && sel_ >= i) ++sel_;
  SyncNative();
  return i;
}

int TListBox::DeleteString(int index) {
  int left = entries_.Delete(index);
  if (left >= 0) {
    // Deleting the selected entry clears the selection, and a later one moves up. The top index is
    // then clamped into the remaining range, or to 0 when the list is empty.
    if (sel_ == index) sel_ = -1;
    else if (sel_ > index) --sel_;
    top_ = std::max(0, std::min(top_, left - 1));
  }
  SyncNative();
  return left;
}

void TListBox::ClearList() {
  entries_.Clear();
  sel_ = -1;
  top_ = 0;
  SyncNative();
}

int TListBox::GetString(char* buffer, int index) const {
  if (!entries_.Valid(index) || !buffer) return LB_ERR;
  const std::string& t = entries_.At(index).text;
  std::memcpy(buffer, t.c_str(), t.size() + 1);
  return int(t.size());
}

int TListBox::GetStringLen(int index) const { return entries_.Valid(index) ? int(entries_.At(index).text.size()) : LB_ERR; }
std::string TListBox::GetString(int index) const { return entries_.Valid(index) ? entries_.At(index).text : std::string(); }
std::uint32_t TListBox::GetItemData(int index) const { return entries_.Valid(index) ? entries_.At(index).data : 0xFFFFFFFFu; }

int TListBox::SetItemData(int index, std::uint32_t data) {
  if (!entries_.Valid(index)) return LB_ERR;
  entries_.At(index).data = data;
  return 0;
}

int TListBox::FindString(const char* prefix, int start) const { return entries_.Find(prefix ? prefix : "", start, false); }
int TListBox::FindExactString(const char* text, int start) const { return entries_.Find(text ? text : "", start, true); }

int TListBox::SetSelIndex(int index) {
  sel_ = entries_.Valid(index) ? index : -1;
  SyncNative();
  // -1 is accepted as a request to clear and returns 0. A bad index also clears but returns
  // LB_ERR.
  return (index == -1 || entries_.Valid(index)) ? 0 : LB_ERR;
}

int TListBox::SetTopIndex(int index) {
  if (!entries_.Valid(index)) return LB_ERR;
  top_ = index;
  // The new top is applied by the next SyncNative that actually runs, even if redraw is off now.
  scrollTop_ = true;
  SyncNative();
  return 0;
}

void TListBox::SetRedraw(bool on) {
  redraw_ = on;
  // While redraw is off, SyncNative returns at once. Turning it back on shows every pending change
  // in one update.
  if (on) SyncNative();
}

bool TListBox::UserClick(int index) {
  if (!GetHandle() || !IsWindowEnabled() || !(GetStyle() & WS_VISIBLE) || !entries_.Valid(index)) return false;
  // Focus moves even when the clicked entry is already selected. In that case no LBN_SELCHANGE is
  // sent.
  FocusChanged(true);
  if (sel_ == index) return true;
  sel_ = index;
  SyncNative();
  if (GetStyle() & LBS_NOTIFY) Notify(LBN_SELCHANGE);
  return true;
}

bool TListBox::UserDoubleClick(int index) {
  if (!UserClick(index)) return false;
  // LBN_DBLCLK follows only a click that UserClick accepted. The handle is checked again before
  // notifying.
  if (GetHandle() && (GetStyle() & LBS_NOTIFY)) Notify(LBN_DBLCLK);
  return true;
}

void TListBox::ResetFromTemplate() {
  TControl::ResetFromTemplate();
  entries_.Clear();
  sel_ = -1;
  top_ = 0;
  redraw_ = true;
}

void TListBox::CreateNative() {
  TControlNative* n = Native();
  auto* list = new QListWidget;
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this, n](int row) {
    if (!n->syncing && row >= 0) UserClick(row);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, n, list](QListWidgetItem* item) {
    if (!n->syncing && item) UserDoubleClick(list->row(item));
  });
  // The user scrolls the list: the entry at the top is the list's own.
  QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, [this, n, list] {
    // A scroll made by the user updates top_ from the view. Scrolling done by SyncNative is
    // ignored here.
    if (!n->syncing) top_ = ShownTop(list, top_);
  });
  InstallNative(*this, list);
}

void TListBox::SyncNative() {
  TControlNative* n = Native();
  auto* list = n ? qobject_cast<QListWidget*>(n->widget) : nullptr;
  if (!list || !redraw_) return;
  TNativeWrite write(n);
  QStringList texts;
  for (int i = 0; i < entries_.Count(); ++i) texts << FromAnsi(entries_.At(i).text.c_str());
  // The widget is refilled only when its texts differ. This keeps the user's scroll position when
  // nothing changed.
  bool same = list->count() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = list->item(i)->text() == texts[i];
  // Taken before any refill, from the row the widget showed, so a selection change can be brought
  // into view.
  const bool moved = list->currentRow() != sel_;
  if (!same) {
    list->clear();
    list->addItems(texts);
  }
  list->setCurrentRow(sel_);
  if (sel_ < 0) list->clearSelection();
  // New entries start where the list was (or was put); a new selection comes
  // into view, and the view otherwise stays where the user left it.
  if (!same || scrollTop_) {
    // A refill, or a pending SetTopIndex, puts top_ at the top of the view.
    if (entries_.Valid(top_)) list->scrollToItem(list->item(top_), QAbstractItemView::PositionAtTop);
    scrollTop_ = false;
  }
  if ((!same || moved) && entries_.Valid(sel_)) list->scrollToItem(list->item(sel_), QAbstractItemView::EnsureVisible);
  // top_ reports what the view really shows after the scrolling.
  top_ = ShownTop(list, top_);
}
