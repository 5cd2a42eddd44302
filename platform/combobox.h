// The combo box: style & CBS_TYPEMASK is CBS_SIMPLE (an edit over a list),
// CBS_DROPDOWN (an edit with a list that drops down) or CBS_DROPDOWNLIST (a
// list that drops down, no typing); CBS_SORT keeps the entries in the order of
// ListCompare. Entries carry a 32-bit data word.
//
// What the user does arrives as the Windows notification sequences:
//   gaining the focus                 CBN_SETFOCUS
//   opening the list                  CBN_DROPDOWN
//   arrow keys in the open list       CBN_SELCHANGE (when the selection moved)
//   a click on an entry, or Enter     CBN_SELCHANGE (when moved), CBN_SELENDOK, CBN_CLOSEUP
//   Escape, or leaving the open list  CBN_SELENDCANCEL, CBN_CLOSEUP
//   arrow keys with the list closed   CBN_SELCHANGE, CBN_SELENDOK (when moved)
//   the wheel over the closed box     the same, only while the box has the focus
//   losing the focus                  (closing as above), CBN_KILLFOCUS
//   typing into the edit part         CBN_EDITUPDATE, CBN_EDITCHANGE
// Enter in the open list takes the row highlighted last, by the keys or the
// pointer. Enter and Escape in the open list close only the list; the dialog
// gets them (OK, Cancel) only while the list is closed.
// Transfer is on by default and moves nothing unless a class above overrides it.
#pragma once
#include "platform/listbox.h"

class TComboBox : public TControl {
 public:
  TComboBox(TWindow* parent, int id, unsigned textLimit = 0);

  std::uint32_t Kind() const { return GetStyle() & CBS_TYPEMASK; }
  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const { return entries_.Count(); }
  int GetString(char* buffer, int index) const;
  int GetStringLen(int index) const;
  std::string GetString(int index) const;
  std::uint32_t GetItemData(int index) const;
  int SetItemData(int index, std::uint32_t data);
  int FindString(const char* prefix, int start = -1) const;
  int FindExactString(const char* text, int start = -1) const;
  int GetSelIndex() const { return sel_; }
  // Selects the entry (its text goes into the edit part); -1 clears.
  int SetSelIndex(int index);
  // The edit part's text (a drop-down list: the selected entry's text).
  void SetText(const char* text);
  int GetText(char* buffer, int max) const;
  const std::string& GetText() const { return GetWindowText(); }
  int GetTextLen() const { return int(GetWindowText().size()); }
  unsigned GetTextLimit() const { return textLimit_; }
  bool IsDropped() const { return dropped_; }

  // Layer and test driver: the user's actions, each with its notification
  // sequence. False when the box cannot take the action (disabled, hidden, no
  // such entry, list not open, no edit part).
  bool UserFocus();
  bool UserDrop();                 // opens the list (mouse on the button, F4)
  bool UserArrow(int delta);       // arrow keys, open or closed
  bool UserPick(int index);        // a click on an entry of the open list
  bool UserEnter();                // Enter in the open list
  bool UserEscape();               // Escape in the open list
  bool UserLeave();                // the focus goes elsewhere
  bool UserType(const std::string& text);  // replaces the edit part's text

 protected:
  void CreateNative() override;
  void SyncNative() override;
  void ResetFromTemplate() override;
  void OnFocus(bool gained) override;
  void CleanupWindow() override;

 private:
  bool Usable() const;
  void Close(bool ok);
  TListEntries entries_;
  unsigned textLimit_;
  int sel_ = -1;
  bool dropped_ = false;
};
