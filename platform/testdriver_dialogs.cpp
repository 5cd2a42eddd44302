#include "platform/testdriver_dialogs.h"
#include "platform/testdriver.h"
#include "platform/testdriver_input.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/controlimpl.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/listbox.h"
#include "platform/static.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace TestDriver {
namespace {
bool answering = false;
std::deque<DialogScript> queuedScripts;
DialogScript defaultScript;
std::vector<ShownDialog> shown;

TControl* Find(TDialog& dialog, int id) { return dialog.Control(id); }

bool Usable(TControl* c) {
  return c && c->GetHandle() && c->IsWindowEnabled() && (c->GetStyle() & WS_VISIBLE);
}

template <class Q>
Q* NativeOf(TControl* c) {
  return c && c->Native() ? qobject_cast<Q*>(c->Native()->widget.data()) : nullptr;
}

// Turns the mouse wheel over the list, a line at a time (a fine wheel's step),
// until the entry's row lies wholly in sight, as a user scrolls to what is
// wanted; false when it does not come into sight.
bool WheelIntoSight(QAbstractItemView* view, const QModelIndex& entry) {
  const int step = std::max(1, 120 / std::max(1, QApplication::wheelScrollLines()));
  for (int i = 0; i <= view->model()->rowCount(view->rootIndex()) + 1; ++i) {
    const QRect r = view->visualRect(entry), shown = view->viewport()->rect();
    if (r.top() >= shown.top() && r.bottom() <= shown.bottom()) return true;
    if (r.height() > shown.height() && r.intersects(shown)) return true;
    const int before = view->verticalScrollBar()->value();
    WheelAt(view->viewport(), shown.center(), r.top() < shown.top() ? step : -step);
    if (view->verticalScrollBar()->value() == before) return false;
  }
  return false;
}

// Clicks on the entry (once, or twice for a double click) where the list shows
// it, the list first scrolled to it by the wheel.
bool ClickEntry(TListBox* l, int index, bool twice) {
  auto* q = NativeOf<QListWidget>(l);
  if (!Usable(l) || !q || index < 0 || index >= q->count()) return false;
  QListWidgetItem* item = q->item(index);
  if (!WheelIntoSight(q, q->indexFromItem(item))) return false;
  const QPoint at = q->visualItemRect(item).intersected(q->viewport()->rect()).center();
  if (twice) DoubleClickAt(q->viewport(), at);
  else ClickAt(q->viewport(), at);
  return true;
}

// The combo box's list opened with a click on its arrow, as a user opens it.
bool DropCombo(TComboBox* cb) {
  auto* q = NativeOf<QComboBox>(cb);
  if (!Usable(cb) || !q || cb->Kind() == CBS_SIMPLE) return false;
  if (!cb->IsDropped()) ClickAt(q, QPoint(q->width() - 6, q->height() / 2));
  return cb->IsDropped();
}

// A key to the combo box, or to its list while that is open. The key goes to
// the dialog's window, as the X server sends it: the open list never takes the
// window system's focus, and Qt itself hands the key to the list.
bool ComboKey(TComboBox* cb, int key, const QString& text) {
  auto* q = NativeOf<QComboBox>(cb);
  if (!Usable(cb) || !q) return false;
  if (!cb->HasFocus() && !q->view()->isVisible()) Focus(*cb);
  KeyTo(q, key, Qt::NoModifier, text);
  ProcessMessages();
  return true;
}

// The user leaves the combo box: a press beside its open list closes it, and
// Tab takes the focus on.
bool LeaveCombo(TComboBox* cb) {
  auto* q = NativeOf<QComboBox>(cb);
  if (!q) return false;
  if (QApplication::activePopupWidget()) {
    QWidget* dialog = q->window();
    MouseAt(dialog, QPoint(1, 1), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    MouseAt(dialog, QPoint(1, 1), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    ProcessMessages();
  }
  return ComboKey(cb, Qt::Key_Tab, QStringLiteral("\t"));
}

bool ClickNativeButton(TButton* b, bool twice) {
  auto* q = NativeOf<QAbstractButton>(b);
  if (!Usable(b) || !q) return false;
  // A check box or radio button takes clicks on its mark and text, a push
  // button anywhere: the mark lies at the left, as high as the box.
  const bool marked = qobject_cast<QCheckBox*>(q) || qobject_cast<QRadioButton*>(q);
  const QPoint at = marked ? QPoint(q->height() / 2, q->height() / 2) : q->rect().center();
  if (twice) DoubleClickAt(q, at);
  else ClickAt(q, at);
  return true;
}
}  // namespace

void QueueDialog(DialogScript script) {
  answering = true;
  queuedScripts.push_back(std::move(script));
}

void AnswerDialogs(DialogScript script) {
  answering = true;
  defaultScript = std::move(script);
}

void StopDialogs() {
  answering = false;
  queuedScripts.clear();
  defaultScript = nullptr;
  shown.clear();
}

const std::vector<ShownDialog>& Dialogs() { return shown; }
TDialog* ActiveDialog() { return TDialog::Active(); }
bool AnswersDialogs() { return answering; }

int RunDialogScript(TDialog& dialog) {
  ShownDialog record;
  record.resId = dialog.GetResId();
  record.caption = dialog.GetWindowText();
  DialogScript script;
  if (!queuedScripts.empty()) {
    script = std::move(queuedScripts.front());
    queuedScripts.pop_front();
  } else {
    script = defaultScript;
  }
  record.scripted = script != nullptr;
  shown.push_back(record);
  int index = int(shown.size()) - 1;
  if (script) script(dialog);
  shown[std::size_t(index)].leftOpen = dialog.GetHandle() != nullptr;
  return index;
}

void DialogEnded(int record, int result) {
  if (record >= 0 && record < int(shown.size())) shown[std::size_t(record)].result = result;
}

ControlState ReadControl(TDialog& dialog, int id) {
  ControlState s;
  TControl* c = Find(dialog, id);
  if (!c) return s;
  s.exists = true;
  s.className = c->GetClassName();
  s.style = c->GetStyle();
  s.text = c->GetWindowText();
  s.enabled = c->IsWindowEnabled();
  s.visible = (s.style & WS_VISIBLE) != 0;
  s.focused = c->HasFocus();
  QWidget* native = c->Native() ? c->Native()->widget.data() : nullptr;
  if (auto* box = qobject_cast<QComboBox*>(native)) s.shown = ToAnsi(box->currentText());
  else if (auto* line = qobject_cast<QLineEdit*>(native)) s.shown = ToAnsi(line->text());
  else if (auto* area = qobject_cast<QPlainTextEdit*>(native)) s.shown = ToAnsi(area->toPlainText());
  if (auto* b = dynamic_cast<TButton*>(c)) {
    s.check = b->GetCheck();
    s.image = b->GetImage();
  } else if (auto* st = dynamic_cast<TStatic*>(c)) {
    s.image = st->GetImage();
  } else if (auto* l = dynamic_cast<TListBox*>(c)) {
    for (int i = 0; i < l->GetCount(); ++i) {
      s.entries.push_back(l->GetString(i));
      s.data.push_back(l->GetItemData(i));
    }
    s.selIndex = l->GetSelIndex();
    s.topIndex = l->GetTopIndex();
  } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    for (int i = 0; i < cb->GetCount(); ++i) {
      s.entries.push_back(cb->GetString(i));
      s.data.push_back(cb->GetItemData(i));
    }
    s.selIndex = cb->GetSelIndex();
    auto* box = qobject_cast<QComboBox*>(native);
    if (box && cb->IsDropped() && box->view()->isVisible()) {
      QAbstractItemModel* rows = box->view()->model();
      for (int i = 0; i < rows->rowCount(); ++i) s.listRows.push_back(ToAnsi(rows->index(i, 0).data().toString()));
      s.listHighlight = box->view()->currentIndex().isValid() ? box->view()->currentIndex().row() : -1;
    }
  }
  return s;
}

bool FocusControl(TDialog& dialog, int id) {
  TControl* c = Find(dialog, id);
  return Usable(c) && Focus(*c);
}

namespace {
// The native widget of a control that takes typed text, with the focus given
// to it as a click gives it and its text selected (Ctrl+A); null when a user
// could not type there.
QWidget* TypingTarget(TDialog& dialog, int id) {
  TControl* c = Find(dialog, id);
  if (!Usable(c)) return nullptr;
  if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    if (cb->Kind() == CBS_DROPDOWNLIST) return nullptr;
  } else {
    auto* e = dynamic_cast<TEdit*>(c);
    if (!e || (e->GetStyle() & ES_READONLY)) return nullptr;
  }
  QWidget* w = c->Native() ? c->Native()->widget.data() : nullptr;
  if (!w || !Focus(*c)) return nullptr;
  KeyTo(w, Qt::Key_A, Qt::ControlModifier, QString(QChar(char16_t(1))));
  return w;
}
}  // namespace

bool Type(TDialog& dialog, int id, const std::string& text) {
  QWidget* w = TypingTarget(dialog, id);
  if (!w) return false;
  const QString typed = FromAnsi(text.c_str());
  if (typed.isEmpty()) KeyTo(w, Qt::Key_Delete, Qt::NoModifier, QString(QChar(char16_t(0x7F))));
  for (QChar ch : typed) {
    if (ch == u'\r') continue;
    if (ch == u'\n') KeyTo(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    else KeyTo(w, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
  }
  return true;
}

bool Paste(TDialog& dialog, int id, const std::string& text) {
  QWidget* w = TypingTarget(dialog, id);
  if (!w) return false;
  QGuiApplication::clipboard()->setText(FromAnsi(text.c_str()));
  KeyTo(w, Qt::Key_V, Qt::ControlModifier, QString(QChar(char16_t(0x16))));
  return true;
}

bool ClickButton(TDialog& dialog, int id) {
  auto* b = dynamic_cast<TButton*>(Find(dialog, id));
  return ClickNativeButton(b, false);
}

bool DoubleClickButton(TDialog& dialog, int id) {
  auto* b = dynamic_cast<TButton*>(Find(dialog, id));
  return ClickNativeButton(b, true);
}

bool SelectEntry(TDialog& dialog, int id, int index) {
  TControl* c = Find(dialog, id);
  if (!Usable(c)) return false;
  if (auto* l = dynamic_cast<TListBox*>(c)) return ClickEntry(l, index, false);
  if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    auto* q = NativeOf<QComboBox>(cb);
    if (!q || index < 0 || index >= cb->GetCount()) return false;
    if (cb->Kind() == CBS_SIMPLE) {
      // Qt shows no list beside the field: the arrow keys in the field step
      // the choice, as they step the Windows control's list.
      if (!Focus(*cb)) return false;
      for (int i = 0; i < cb->GetCount() && cb->GetSelIndex() != index; ++i)
        KeyTo(q, cb->GetSelIndex() < index ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier, QString());
      ProcessMessages();
      return cb->GetSelIndex() == index;
    }
    if (!DropCombo(cb)) return false;
    QAbstractItemView* view = q->view();
    const QModelIndex entry = view->model()->index(index, q->modelColumn(), view->rootIndex());
    if (!WheelIntoSight(view, entry)) return false;
    ClickAt(view->viewport(), view->visualRect(entry).intersected(view->viewport()->rect()).center());
    ProcessMessages();
    return !cb->IsDropped() && cb->GetSelIndex() == index;
  }
  return false;
}

bool SelectEntry(TDialog& dialog, int id, const std::string& text) {
  TControl* c = Find(dialog, id);
  int index = -1;
  if (auto* l = dynamic_cast<TListBox*>(c)) {
    for (int i = 0; i < l->GetCount() && index < 0; ++i)
      if (l->GetString(i) == text) index = i;
  } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    for (int i = 0; i < cb->GetCount() && index < 0; ++i)
      if (cb->GetString(i) == text) index = i;
  }
  return index >= 0 && SelectEntry(dialog, id, index);
}

bool DoubleClickEntry(TDialog& dialog, int id, int index) {
  return ClickEntry(dynamic_cast<TListBox*>(Find(dialog, id)), index, true);
}

bool ComboActions(TDialog& dialog, int id, std::initializer_list<ComboAction> actions) {
  auto* cb = dynamic_cast<TComboBox*>(Find(dialog, id));
  if (!Usable(cb)) return false;
  for (ComboAction a : actions) {
    bool ok = false;
    switch (a) {
      case ComboDrop: ok = DropCombo(cb); break;
      case ComboUp: ok = cb->GetCount() > 0 && ComboKey(cb, Qt::Key_Up, QString()); break;
      case ComboDown: ok = cb->GetCount() > 0 && ComboKey(cb, Qt::Key_Down, QString()); break;
      case ComboEnter: ok = cb->IsDropped() && ComboKey(cb, Qt::Key_Return, QStringLiteral("\r")); break;
      case ComboEscape: ok = cb->IsDropped() && ComboKey(cb, Qt::Key_Escape, QString(QChar(char16_t(0x1B)))); break;
      case ComboLeave: ok = cb->HasFocus() && LeaveCombo(cb); break;
    }
    if (!ok) return false;
  }
  return true;
}

bool PointAtEntry(TDialog& dialog, int id, int index) {
  auto* cb = dynamic_cast<TComboBox*>(Find(dialog, id));
  auto* q = NativeOf<QComboBox>(cb);
  if (!Usable(cb) || !q || !cb->IsDropped() || !q->view()->isVisible() || index < 0 || index >= cb->GetCount())
    return false;
  QAbstractItemView* view = q->view();
  const QModelIndex entry = view->model()->index(index, q->modelColumn(), view->rootIndex());
  if (!WheelIntoSight(view, entry)) return false;
  const QPoint at = view->visualRect(entry).intersected(view->viewport()->rect()).center();
  MouseAt(view->viewport(), at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  ProcessMessages();
  return true;
}

bool WheelOver(TDialog& dialog, int id, int notches) {
  TControl* c = Find(dialog, id);
  QWidget* w = c && c->Native() ? c->Native()->widget.data() : nullptr;
  if (!w || !c->GetHandle() || !(c->GetStyle() & WS_VISIBLE)) return false;
  const QPoint at = w->rect().center();
  MouseAt(w, at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  for (int i = 0; i < std::abs(notches); ++i) WheelAt(w, at, notches > 0 ? 120 : -120);
  ProcessMessages();
  return true;
}

void PressEnter(TDialog& dialog) { Key(dialog, VK_RETURN); }
void PressEscape(TDialog& dialog) { Key(dialog, VK_ESCAPE); }

// The window system's close request for the dialog's system window, as a
// window manager makes it when the close box is clicked.
void PressCloseBox(TDialog& dialog) {
  QWidget* w = WidgetOf(&dialog);
  QWindow* top = w ? InputWindow(w) : nullptr;
  if (!top) return;
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(top);
}

}  // namespace TestDriver
