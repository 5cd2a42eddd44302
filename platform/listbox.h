// The list box: entries of text with a 32-bit data word each, one selected
// entry or none, and the index of the entry at the top. With LBS_SORT a new
// entry goes to its place in the order of ListCompare; otherwise to the end.
// The user's click sends LBN_SELCHANGE when it changed the selection; a double
// click then sends LBN_DBLCLK. Transfer is on by default and moves nothing
// unless a class above overrides it.
#pragma once
#include "platform/control.h"

#include <cstdint>
#include <string>
#include <vector>

// The order of sorted lists and combo boxes: without case and accents first
// ("apfel" = "Äpfel"), then by case and accents, then by bytes; texts are
// Windows-1252.
int ListCompare(const std::string& a, const std::string& b);

struct TListEntry {
  std::string text;
  std::uint32_t data = 0;
};

// The entries of a list box or combo box, with the Windows error codes.
class TListEntries {
 public:
  // The index of the new entry; -2 (no space) when the list is full.
  int Add(const std::string& text, bool sorted);
  int Insert(const std::string& text, int index);  // -1 = at the end; -1 on a bad index
  int Delete(int index);                            // the count left, or -1
  void Clear() { entries_.clear(); }
  int Count() const { return int(entries_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const TListEntry& At(int index) const { return entries_[std::size_t(index)]; }
  TListEntry& At(int index) { return entries_[std::size_t(index)]; }
  // The first entry from start on (wrapping) whose text begins with prefix
  // (exact: equals text), without case; -1 when none.
  int Find(const std::string& text, int start, bool exact) const;
  static constexpr int kMaxEntries = 32767;

 private:
  std::vector<TListEntry> entries_;
};

class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id);

  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const { return entries_.Count(); }
  // Copies the entry's text into buffer (which must hold GetStringLen + 1
  // bytes); the length, or -1 for a bad index.
  int GetString(char* buffer, int index) const;
  int GetStringLen(int index) const;
  std::string GetString(int index) const;  // empty for a bad index
  std::uint32_t GetItemData(int index) const;  // 0xFFFFFFFF (LB_ERR) for a bad index
  int SetItemData(int index, std::uint32_t data);
  int FindString(const char* prefix, int start = -1) const;
  int FindExactString(const char* text, int start = -1) const;
  int GetSelIndex() const { return sel_; }
  // -1 clears the selection; a bad index clears it too and gives -1.
  int SetSelIndex(int index);
  int GetTopIndex() const { return top_; }
  int SetTopIndex(int index);
  // WM_SETREDRAW: while off, changes are not shown.
  void SetRedraw(bool on);

  // Layer and test driver: a user's click on entry index, and a double click.
  // False when the list is disabled, hidden or the index bad.
  bool UserClick(int index);
  bool UserDoubleClick(int index);

 protected:
  void CreateNative() override;
  void SyncNative() override;
  void ResetFromTemplate() override;

 private:
  TListEntries entries_;
  int sel_ = -1;
  int top_ = 0;
  bool scrollTop_ = false;  // SetTopIndex waits to be shown
  bool redraw_ = true;
};
