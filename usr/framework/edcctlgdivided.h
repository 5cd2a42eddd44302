// The divided catalogue: a file-backed list of named groups of items that is at
// once the modal dialog (22020) with two lists, the groups and the items of the
// selected group, in which the user picks a group and an item (Select) or
// maintains groups and items (Edit).
#pragma once
#include <vector>

#include "usr/framework/edcctlgfile.h"
#include "usr/framework/edcctlglist.h"
#include "usr/framework/edcdialog.h"

class TEdcButton;
class TEdcListBox;
class TEdcStatic;

enum : int { EDC_IDD_CTLGDIVIDED = 22020 };

// The choice of Select: a group and one of its items.
struct TEdcCtlgPair {
  TEdcCtlgGroup* group;
  TEdcCtlgItem* item;
};

class TEdcCtlgDividedList : public TEdcCtlgFile, public TEdcDialog {
 public:
  // As the simple catalogue: file name, type, versions, caption string (0: the
  // resource's own), owner (null: the main window).
  TEdcCtlgDividedList(const char* name, const char* type, int saveVer, int loadVer,
                      int captionResId, TWindow* parent);
  ~TEdcCtlgDividedList() override;

  // Lets the user pick an item of a group. The result is one pair shared by all
  // divided catalogues, valid until the next Select and while this catalogue
  // lives; null after Cancel, without a choice or without a catalogue. A load
  // failure stays pending for the caller.
  TEdcCtlgPair* Select();
  // Lets the user maintain groups and items; the caller saves afterwards.
  void Edit();
  // The first group whose name matches (exact: equal; else ignoring case and
  // blanks), never exclude; null while the catalogue is not loaded.
  TEdcCtlgGroup* FindGroup(const char* name, bool exact, TEdcCtlgGroup* exclude);

 protected:
  // A new item of the concrete class: a copy of from's name and data, or empty
  // for null. Guarded: null with the exception pending.
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override = 0;
  // The dialog that edits one item's data record; owned by the subclass.
  virtual TEdcDialog* GetItemDialog() = 0;

  void Command(int id) override;
  void Changed(HWND control) override;
  void Activated(HWND control) override;
  TWindow* MessageOwner() override;

 private:
  TEdcCtlgGroup* SelectedGroup();
  TEdcCtlgItem* SelectedItem(TEdcCtlgGroup* group);
  void AddItem();
  void ModifyItem();
  void RemoveItem();
  bool EditCatalogItem(TEdcCtlgItem*& item, TEdcCtlgGroup* group);
  void AddGroup();
  void RenameGroup();
  void RemoveGroup();
  bool EditCatalogGroup(TEdcCtlgGroup* group);
  void RefillGroupList(TEdcCtlgPick pick, TEdcCtlgGroup* chosen = nullptr);
  void RefillItemList(TEdcCtlgPick pick, TEdcCtlgItem* chosen = nullptr);

  TEdcListBox* groupList;
  TEdcListBox* itemList;
  TEdcStatic* groupLabel;
  TEdcButton* addGroupButton;
  TEdcButton* renameGroupButton;
  TEdcButton* removeGroupButton;
  TEdcStatic* itemLabel;
  TEdcButton* addButton;
  TEdcButton* changeButton;
  TEdcButton* removeButton;
  TEdcButton* closeButton;
  TEdcButton* cancelButton;
  TEdcButton* okButton;
  TEdcStatic* picture;
  std::vector<TEdcCtlgEntry> shownGroups;  // the lists' entries, by their ids
  std::vector<TEdcCtlgEntry> shownItems;
  bool editMode = false;
  int selGroupIndex = -1;
  int captionResId;
};
