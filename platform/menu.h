// Menus: a menu bar or popup menu as a list of items (commands, separators and
// popups), loaded from a menu resource or built by appending, with the states
// and positions Windows' menu functions give.
#pragma once
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class TWindow;

enum : unsigned {
  MF_STRING = 0, MF_ENABLED = 0, MF_GRAYED = 1, MF_DISABLED = 2, MF_UNCHECKED = 0, MF_CHECKED = 8,
  MF_POPUP = 0x10, MF_BYCOMMAND = 0, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_DEFAULT = 0x1000,
};
enum : unsigned { TPM_LEFTALIGN = 0, TPM_RIGHTBUTTON = 2, TPM_RETURNCMD = 0x100 };
constexpr unsigned MENU_FAILED = 0xFFFFFFFFu;

class TMenu {
 public:
  TMenu();  // an empty popup menu
  explicit TMenu(unsigned resourceId);  // empty and not valid when there is no such menu
  TMenu(const TMenu& other);
  TMenu& operator=(const TMenu& other);
  ~TMenu();

  bool IsValid() const { return valid_; }
  int GetMenuItemCount() const;
  // The item's flags (MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP with the
  // popup's item count in bits 8..15); MENU_FAILED when there is no such item.
  unsigned GetMenuState(unsigned item, unsigned flags) const;
  // Copies the text (at most max - 1 bytes); returns its length, 0 when missing.
  int GetMenuString(unsigned item, char* buffer, int max, unsigned flags) const;
  TMenu* GetSubMenu(int position) const;
  unsigned GetMenuItemID(int position) const;  // MENU_FAILED for popups and bad positions
  bool AppendMenu(unsigned flags, unsigned id = 0, const char* text = nullptr);
  bool AppendMenu(unsigned flags, const TMenu& popup, const char* text);  // copies the popup
  bool DeleteMenu(unsigned item, unsigned flags);
  unsigned EnableMenuItem(unsigned item, unsigned flags);  // returns the previous state or MENU_FAILED
  unsigned CheckMenuItem(unsigned item, unsigned flags);
  bool SetMenuDefaultItem(unsigned item, bool byPosition);
  int GetMenuDefaultItem(bool byPosition) const;  // -1 when there is none

  // Runs the owner's command enabling for the items, shows the menu with its left
  // edge at the screen point and waits for a choice. The chosen command goes to
  // the owner as WM_COMMAND (posted), or is returned with TPM_RETURNCMD; 0 when
  // nothing was chosen.
  int TrackPopupMenu(unsigned flags, const TPoint& screenPoint, TWindow& owner);

  // Sets every command item's grayed and checked state through the window's
  // command enabling (unanswered: grayed).
  void EnableCommands(TWindow& window);

  struct Item {
    unsigned flags = 0;
    unsigned id = 0;
    std::string text;  // Windows-1252, '&' before the mnemonic
    std::unique_ptr<TMenu> popup;
  };
  const std::vector<Item>& Items() const { return items_; }

 private:
  Item* Find(unsigned item, unsigned flags, TMenu** owner = nullptr);
  const Item* Find(unsigned item, unsigned flags) const;
  std::vector<Item> items_;
  bool valid_ = true;
  int default_ = -1;
};

// The status-bar hint of a command: its string after the first line break (the
// whole string when it has none); empty when the command has no string.
std::string CommandHint(unsigned id);
