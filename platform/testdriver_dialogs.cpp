#include "platform/testdriver_dialogs.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/controlimpl.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/listbox.h"
#include "platform/static.h"
#include "platform/windowimpl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>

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
  }
  return s;
}

bool FocusControl(TDialog& dialog, int id) {
  TControl* c = Find(dialog, id);
  if (!Usable(c)) return false;
  c->SetFocus();
  c->FocusChanged(true);
  return true;
}

bool Type(TDialog& dialog, int id, const std::string& text) {
  TControl* c = Find(dialog, id);
  if (!Usable(c)) return false;
  if (auto* cb = dynamic_cast<TComboBox*>(c)) return cb->UserType(text);
  auto* e = dynamic_cast<TEdit*>(c);
  if (!e || (e->GetStyle() & ES_READONLY)) return false;
  FocusControl(dialog, id);
  e->UserSetText(text);
  return true;
}

bool ClickButton(TDialog& dialog, int id) {
  auto* b = dynamic_cast<TButton*>(Find(dialog, id));
  if (!Usable(b)) return false;
  // Through the native button when there is one, as a click on the screen.
  auto* q = b->Native() ? qobject_cast<QAbstractButton*>(b->Native()->widget) : nullptr;
  if (q) {
    q->click();
    return true;
  }
  return b->UserClick();
}

bool DoubleClickButton(TDialog& dialog, int id) {
  auto* b = dynamic_cast<TButton*>(Find(dialog, id));
  return Usable(b) && b->UserDoubleClick();
}

bool SelectEntry(TDialog& dialog, int id, int index) {
  TControl* c = Find(dialog, id);
  if (!Usable(c)) return false;
  if (auto* l = dynamic_cast<TListBox*>(c)) return l->UserClick(index);
  if (auto* cb = dynamic_cast<TComboBox*>(c)) {
    if (index < 0 || index >= cb->GetCount()) return false;
    if (cb->Kind() == CBS_SIMPLE) {
      cb->UserFocus();
      if (index == cb->GetSelIndex()) return true;
      cb->SetSelIndex(index);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(id), CBN_SELCHANGE), LPARAM(cb->GetHandle()));
      return true;
    }
    return cb->UserDrop() && cb->UserPick(index);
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
  auto* l = dynamic_cast<TListBox*>(Find(dialog, id));
  return Usable(l) && l->UserDoubleClick(index);
}

bool ComboActions(TDialog& dialog, int id, std::initializer_list<ComboAction> actions) {
  auto* cb = dynamic_cast<TComboBox*>(Find(dialog, id));
  if (!Usable(cb)) return false;
  for (ComboAction a : actions) {
    bool ok = false;
    switch (a) {
      case ComboDrop: ok = cb->UserDrop(); break;
      case ComboUp: ok = cb->UserArrow(-1); break;
      case ComboDown: ok = cb->UserArrow(1); break;
      case ComboEnter: ok = cb->UserEnter(); break;
      case ComboEscape: ok = cb->UserEscape(); break;
      case ComboLeave: ok = cb->UserLeave(); break;
    }
    if (!ok) return false;
  }
  return true;
}

void PressEnter(TDialog& dialog) { dialog.SendMessage(WM_KEYDOWN, VK_RETURN, 1); }
void PressEscape(TDialog& dialog) { dialog.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1); }

void PressCloseBox(TDialog& dialog) {
  QWidget* w = WidgetOf(&dialog);
  if (!w) return;
  QCloseEvent e;
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace TestDriver
