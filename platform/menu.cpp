/*
 * Menus kept as trees of items, each a command with an id, a separator, or a popup that owns its
 * own deep copy of a TMenu. A menu is filled either recursively from a menu resource or by
 * AppendMenu, and every query or change by item goes through Find, which looks only at this level
 * by position but searches depth-first into popups by command. TrackPopupMenu first refreshes the
 * item states through the owner's command enabling, then mirrors the tree into a Qt menu and maps
 * the chosen action back to its id. default_ is a position in one level and is kept pointing at
 * the same item when DeleteMenu removes another.
 */
#include "platform/menu.h"
#include "platform/cmdenabler.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_input.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cstring>

namespace {
// Each popup is built into a local menu and then copied by AppendMenu, so nested popups end up as
// deep copies; grayed and checked flags are carried for popups as well as commands.
void FromResource(TMenu& menu, const std::vector<ResMenuItem>& items) {
  for (const ResMenuItem& r : items) {
    unsigned flags = (r.grayed ? unsigned(MF_GRAYED) : 0u) | (r.checked ? unsigned(MF_CHECKED) : 0u);
    if (r.kind == ResMenuItem::Separator) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (r.kind == ResMenuItem::Popup) {
      TMenu popup;
      FromResource(popup, r.items);
      menu.AppendMenu(flags | MF_POPUP, popup, r.text.c_str());
    } else {
      menu.AppendMenu(flags, r.id, r.text.c_str());
    }
  }
}

// A Qt menu of the items; each command's action carries its id.
void FillQMenu(QMenu* q, const TMenu& menu) {
  // Counts every item, separators and popups included, so it matches the positions that default_
  // holds.
  int position = 0;
  for (const TMenu::Item& it : menu.Items()) {
    if (it.flags & MF_SEPARATOR) {
      q->addSeparator();
    } else if (it.popup) {
      QMenu* sub = q->addMenu(FromAnsi(it.text.c_str()));
      FillQMenu(sub, *it.popup);
    } else {
      QAction* a = q->addAction(FromAnsi(it.text.c_str()));
      // The id travels in the action's data and is read back by TrackPopupMenu.
      a->setData(it.id);
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      if (it.flags & MF_CHECKED) { a->setCheckable(true); a->setChecked(true); }
      // Only command items can show as the default, since popups and separators never reach this
      // branch.
      if (menu.GetMenuDefaultItem(true) == position) { QFont f = a->font(); f.setBold(true); a->setFont(f); }
    }
    ++position;
  }
}
}  // namespace

TMenu::TMenu() = default;

TMenu::TMenu(unsigned resourceId) {
  ResMenu res;
  // A missing resource leaves the menu empty with valid_ false.
  valid_ = LoadMenuResource(resourceId, res);
  if (valid_) FromResource(*this, res.items);
}

// Delegates to assignment, which starts from the default members.
TMenu::TMenu(const TMenu& o) { *this = o; }

// A deep copy: unique_ptr cannot be copied, so every popup gets a fresh TMenu copied recursively.
// The self check keeps items_.clear() from emptying the source before it is read.
TMenu& TMenu::operator=(const TMenu& o) {
  if (this == &o) return *this;
  items_.clear();
  for (const Item& it : o.items_) {
    Item copy;
    copy.flags = it.flags;
    copy.id = it.id;
    copy.text = it.text;
    if (it.popup) copy.popup = std::make_unique<TMenu>(*it.popup);
    items_.push_back(std::move(copy));
  }
  valid_ = o.valid_;
  default_ = o.default_;
  return *this;
}

TMenu::~TMenu() = default;

int TMenu::GetMenuItemCount() const { return int(items_.size()); }

// By position, item is an index into this level only. By command the search runs in item order and
// descends into each popup as it is reached, so the first match wins when ids repeat. owner
// receives the menu holding the item, which DeleteMenu needs to erase it.
TMenu::Item* TMenu::Find(unsigned item, unsigned flags, TMenu** owner) {
  if (flags & MF_BYPOSITION) {
    if (item >= items_.size()) return nullptr;
    if (owner) *owner = this;
    return &items_[item];
  }
  for (Item& it : items_) {
    // Popups and separators never match an id, whatever their id field holds.
    if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = this;
      return &it;
    }
    if (it.popup)
      if (Item* found = it.popup->Find(item, flags, owner)) return found;
  }
  return nullptr;
}

const TMenu::Item* TMenu::Find(unsigned item, unsigned flags) const {
  return const_cast<TMenu*>(this)->Find(item, flags, nullptr);
}

unsigned TMenu::GetMenuState(unsigned item, unsigned flags) const {
  const Item* it = Find(item, flags);
  if (!it) return MENU_FAILED;
  unsigned state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
  // Example: a popup of 300 items reports 0xFF00 | MF_POPUP in its state.
  if (it->popup) state |= MF_POPUP | (unsigned(std::min(it->popup->GetMenuItemCount(), 255)) << 8);
  return state;
}

int TMenu::GetMenuString(unsigned item, char* buffer, int max, unsigned flags) const {
  const Item* it = Find(item, flags);
  // The buffer is emptied even when the item is missing. Without a usable buffer the full length
  // is returned for sizing. Example: text "Open" with max 3 copies "Op" and returns 2.
  if (buffer && max > 0) buffer[0] = 0;
  if (!it) return 0;
  if (!buffer || max <= 0) return int(it->text.size());
  int n = std::min(int(it->text.size()), max - 1);
  std::memcpy(buffer, it->text.data(), std::size_t(n));
  buffer[n] = 0;
  return n;
}

TMenu* TMenu::GetSubMenu(int position) const {
  if (position < 0 || position >= int(items_.size())) return nullptr;
  return items_[std::size_t(position)].popup.get();
}

unsigned TMenu::GetMenuItemID(int position) const {
  if (position < 0 || position >= int(items_.size())) return MENU_FAILED;
  const Item& it = items_[std::size_t(position)];
  if (it.popup) return MENU_FAILED;
  // Separators report 0.
  return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

bool TMenu::AppendMenu(unsigned flags, unsigned id, const char* text) {
  Item it;
  // MF_POPUP is dropped so a command item cannot claim a popup it does not have; separators keep
  // neither id nor text.
  it.flags = flags & ~MF_POPUP;
  it.id = (flags & MF_SEPARATOR) ? 0 : id;
  if (text && !(flags & MF_SEPARATOR)) it.text = text;
  items_.push_back(std::move(it));
  return true;
}

bool TMenu::AppendMenu(unsigned flags, const TMenu& popup, const char* text) {
  Item it;
  it.flags = (flags | MF_POPUP) & ~MF_SEPARATOR;
  it.popup = std::make_unique<TMenu>(popup);
  if (text) it.text = text;
  items_.push_back(std::move(it));
  return true;
}

bool TMenu::DeleteMenu(unsigned item, unsigned flags) {
  TMenu* owner = nullptr;
  Item* it = Find(item, flags, &owner);
  if (!it) return false;
  // The position is taken within the owner, which may be a nested popup. The default is moved so
  // it names the same item: a default at 3 becomes 2 when position 1 is deleted, and is cleared
  // when it is deleted itself.
  auto pos = it - owner->items_.data();
  if (owner->default_ == int(pos)) owner->default_ = -1;
  else if (owner->default_ > int(pos)) --owner->default_;
  owner->items_.erase(owner->items_.begin() + pos);
  return true;
}

unsigned TMenu::EnableMenuItem(unsigned item, unsigned flags) {
  Item* it = Find(item, flags, nullptr);
  if (!it) return MENU_FAILED;
  unsigned old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Only the grayed and disabled bits of flags are applied; the rest of flags only selects the
  // item. Example: a grayed item called with MF_ENABLED returns MF_GRAYED and becomes enabled.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

unsigned TMenu::CheckMenuItem(unsigned item, unsigned flags) {
  Item* it = Find(item, flags, nullptr);
  if (!it) return MENU_FAILED;
  unsigned old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

bool TMenu::SetMenuDefaultItem(unsigned item, bool byPosition) {
  if (byPosition) {
    if (item == MENU_FAILED) { default_ = -1; return true; }
    if (item >= items_.size()) return false;
    default_ = int(item);
    return true;
  }
  // By command only this level is searched, unlike Find.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].popup && !(items_[i].flags & MF_SEPARATOR) && items_[i].id == item) {
      default_ = int(i);
      return true;
    }
  return false;
}

int TMenu::GetMenuDefaultItem(bool byPosition) const {
  if (default_ < 0) return -1;
  // By command, the id of the item at the default position is returned.
  return byPosition ? default_ : int(items_[std::size_t(default_)].id);
}

void TMenu::EnableCommands(TWindow& window) {
  for (Item& it : items_) {
    // Only this level's command items are refreshed; popups are not descended into.
    if (it.popup || (it.flags & MF_SEPARATOR)) continue;
    TCommandEnabler ce(it.id);
    window.EvCommandEnable(ce);
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED | MF_CHECKED)) | (ce.IsEnabled() ? 0u : unsigned(MF_GRAYED)) |
               (ce.GetCheck() == TCommandEnabler::Checked ? unsigned(MF_CHECKED) : 0u);
  }
}

int TMenu::TrackPopupMenu(unsigned flags, const TPoint& at, TWindow& owner) {
  // States are refreshed before the GUI check, so they change even when no menu can be shown.
  EnableCommands(owner);
  if (!EnsureGuiApp()) return 0;
  QMenu q;
  FillQMenu(&q, *this);
  // The test driver gets the menu and point before exec blocks, to answer it.
  if (TestDriver::Active()) TestDriver::AnswerPopupMenu(q, QPoint(at.x, at.y));
  QAction* a = q.exec(QPoint(at.x, at.y));
  // Qt may hand back a grayed item that was clicked; Windows never chooses one.
  const int chosen = a && a->isEnabled() ? int(a->data().toUInt()) : 0;
  // A chosen id of 0 reads the same as no choice. Of the flags, only TPM_RETURNCMD is examined.
  if (!chosen) return 0;
  if (flags & TPM_RETURNCMD) return chosen;
  owner.PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(chosen), 0), 0);
  return 1;
}

// Example: "Opens a document\nOpen" gives "Open".
std::string CommandHint(unsigned id) {
  const char* s = FindResourceString(id);
  if (!s) return std::string();
  const char* nl = std::strchr(s, '\n');
  return nl ? std::string(nl + 1) : std::string(s);
}
