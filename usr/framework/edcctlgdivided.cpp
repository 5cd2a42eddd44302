/*
 * Runs a two-level catalogue as a modal dialog: a group list beside a list of the selected group's
 * items. Select and Edit load the file on first use, set editMode and call Execute. Changed with
 * no control lays out the buttons for the mode and fills both lists; each later change of the
 * group selection refills the items. After every add, rename, change or removal, both lists are
 * rebuilt from the linked members into shownGroups and shownItems, whose entries map list ids back
 * to members.
 */
#include "usr/framework/edcctlgdivided.h"

#include <memory>
#include <vector>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "usr/framework/edcctlggroupdlg.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcctlglist.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edcvalue.h"

namespace {

// Control ids of the dialog resource; IDB_CATALOG is the bitmap resource handed to the picture
// control.
enum : int {
  IDC_GROUPS = 100,
  IDC_ITEMS = 101,
  IDC_ITEMLABEL = 102,
  IDC_ADD = 103,
  IDC_CHANGE = 104,
  IDC_REMOVE = 105,
  IDC_GROUPLABEL = 106,
  IDC_ADDGROUP = 107,
  IDC_RENAMEGROUP = 108,
  IDC_REMOVEGROUP = 109,
  IDC_CLOSE = 110,
  IDC_PICTURE = 111,
  IDB_CATALOG = 22200,
};

// The result of every divided catalogue's Select.
TEdcCtlgPair choice;

// Enables and shows, or disables and hides, in one step, so a button of the other mode can neither
// be seen nor pressed.
void ShowControl(TWindow* control, bool on) {
  control->EnableWindow(on);
  control->Show(on ? SW_SHOW : SW_HIDE);
}

}  // namespace

TEdcCtlgDividedList::TEdcCtlgDividedList(const char* name, const char* type, int saveVer,
                                         int loadVer, int captionResId, TWindow* parent)
    : TEdcCtlgFile(EDC_CTLG_DIVIDED, name, type, saveVer, loadVer),
      TEdcDialog(EDC_IDD_CTLGDIVIDED, parent),
      groupList(new TEdcListBox(this, IDC_GROUPS, 0)),
      itemList(new TEdcListBox(this, IDC_ITEMS, 0)),
      groupLabel(new TEdcStatic(this, IDC_GROUPLABEL, 0)),
      addGroupButton(new TEdcButton(this, IDC_ADDGROUP, 0)),
      renameGroupButton(new TEdcButton(this, IDC_RENAMEGROUP, 0)),
      removeGroupButton(new TEdcButton(this, IDC_REMOVEGROUP, 0)),
      itemLabel(new TEdcStatic(this, IDC_ITEMLABEL, 0)),
      addButton(new TEdcButton(this, IDC_ADD, 0)),
      changeButton(new TEdcButton(this, IDC_CHANGE, 0)),
      removeButton(new TEdcButton(this, IDC_REMOVE, 0)),
      closeButton(new TEdcButton(this, IDC_CLOSE, 0)),
      cancelButton(new TEdcButton(this, IDCANCEL, 0)),
      okButton(new TEdcButton(this, IDOK, 0)),
      picture(new TEdcStatic(this, IDC_PICTURE, IDB_CATALOG)),
      captionResId(captionResId) {}

// The groups with their items go with the file side's list; the controls with
// the dialog.
TEdcCtlgDividedList::~TEdcCtlgDividedList() = default;

// Message boxes have the dialog as owner only while its window exists; before Execute, as for the
// load's backup question, they have none.
TWindow* TEdcCtlgDividedList::MessageOwner() {
  return GetHandle() != nullptr ? static_cast<TWindow*>(this) : nullptr;
}

TEdcCtlgGroup* TEdcCtlgDividedList::FindGroup(const char* name, bool exact,
                                              TEdcCtlgGroup* exclude) {
  CDE_ASSERT(name != NULL);
  if (!loaded) return nullptr;
  TEdcCtlgGroupIter it;
  it.SetList(this);
  for (bool more = it.First(); more; more = it.Next())
    if (it.Current() != exclude && EdcCtlgNamesMatch(it->GetName(), name, exact)) return it.Current();
  return nullptr;
}

TEdcCtlgPair* TEdcCtlgDividedList::Select() {
  TEdcCtlgPair* result = nullptr;
  struct {
    TEdcShortStr group;
    TEdcShortStr item;
  } names;
  SetTransferBuffer(&names);
  editMode = false;
  if (!loaded) Load();
  // A failed load leaves its exception pending and the dialog is not shown; a missing file only
  // leaves loaded false and gets the message below.
  if (!CdeFailed()) {
    if (!loaded) {
      MessageBox(MessageOwner(), LoadResString(EDC_IDS_CTLGMISSING), nullptr,
                 MB_OK | MB_ICONEXCLAMATION);
    } else if (Execute() == IDOK) {
      // The ids refer to shownGroups and shownItems as filled by the last refill; result stays
      // null unless both resolve to members.
      choice.group = static_cast<TEdcCtlgGroup*>(EdcCtlgMemberOf(names.group.id, shownGroups));
      choice.item = static_cast<TEdcCtlgItem*>(EdcCtlgMemberOf(names.item.id, shownItems));
      if (choice.group != nullptr && choice.item != nullptr) result = &choice;
    }
  }
  // Detaches the buffer before the local struct goes out of scope, so no later transfer writes
  // into it.
  SetTransferBuffer(nullptr);
  return result;
}

void TEdcCtlgDividedList::Edit() {
  editMode = true;
  if (!loaded) Load();
  if (!CdeFailed()) {
    // Without a file, Yes starts an empty catalogue in memory; it reaches the disk only when the
    // caller saves, since Save skips an unloaded catalogue.
    if (!loaded && MessageBox(MessageOwner(), LoadResString(EDC_IDS_CTLGNEW), nullptr,
                              MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
      loaded = true;
    if (loaded) Execute();
  }
  editMode = false;
}

void TEdcCtlgDividedList::Changed(HWND control) {
  // A null control means the dialog is being set up. The group list is filled before the item list
  // because the item list reads the group selection.
  if (control == nullptr) {
    if (captionResId != 0) SetWindowText(LoadResString(captionResId));
    for (TWindow* b : {addGroupButton, renameGroupButton, removeGroupButton, addButton,
                       changeButton, removeButton, closeButton})
      ShowControl(b, editMode);
    groupLabel->Show(editMode ? SW_SHOW : SW_HIDE);
    itemLabel->Show(editMode ? SW_SHOW : SW_HIDE);
    for (TWindow* b : {okButton, cancelButton}) ShowControl(b, !editMode);
    RefillGroupList(EDC_CTLG_PICKFIRST);
    RefillItemList(EDC_CTLG_PICKFIRST);
  } else if (control == groupList->GetHandle() && groupList->GetSelIndex() != selGroupIndex) {
    selGroupIndex = groupList->GetSelIndex();
    RefillItemList(EDC_CTLG_PICKFIRST);
  }
}

void TEdcCtlgDividedList::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    if (!editMode) {
      if (id == IDOK) Close(IDOK, false);
      else if (id == IDCANCEL) Close(IDCANCEL, true);
    } else {
      switch (id) {
        // Focus moves to the list that the action works on before the action runs; the refill that
        // follows can disable the pressed button, for example Remove once nothing is selected.
        case IDC_ADD: itemList->SetFocus(); AddItem(); break;
        case IDC_CHANGE: itemList->SetFocus(); ModifyItem(); break;
        case IDC_REMOVE: itemList->SetFocus(); RemoveItem(); break;
        case IDC_ADDGROUP: groupList->SetFocus(); AddGroup(); break;
        case IDC_RENAMEGROUP: groupList->SetFocus(); RenameGroup(); break;
        case IDC_REMOVEGROUP: groupList->SetFocus(); RemoveGroup(); break;
        // Edit mode has no OK button. Edits already went straight into the catalogue, so closing
        // undoes nothing, and the caller saves.
        case IDC_CLOSE: Cancel(); break;
      }
    }
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgDividedList::Activated(HWND control) {
  if (control == groupList->GetHandle()) {
    if (editMode) RenameGroup();
  } else if (control == itemList->GetHandle()) {
    if (editMode) ModifyItem();
    else Close(IDOK, false);
  }
}

TEdcCtlgGroup* TEdcCtlgDividedList::SelectedGroup() {
  return static_cast<TEdcCtlgGroup*>(EdcCtlgSelected(*groupList, shownGroups));
}

// The item list always shows the selected group's items.
TEdcCtlgItem* TEdcCtlgDividedList::SelectedItem(TEdcCtlgGroup* group) {
  if (group == nullptr) return nullptr;
  return static_cast<TEdcCtlgItem*>(EdcCtlgSelected(*itemList, shownItems));
}

// ---- Items

void TEdcCtlgDividedList::AddItem() {
  // Declared outside the try so the failure branch can delete an item that is not yet linked; it
  // is cleared once linked or deleted, which prevents a second delete.
  TEdcCtlgItem* item = nullptr;
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgGroup* group = SelectedGroup();
    if (group != nullptr) {
      item = CreateItem(nullptr); CDE_CHECK;
      CDE_ASSERT(item != NULL);
      const bool done = EditCatalogItem(item, group); CDE_CHECK;
      if (done) {
        item->LinkTo(group);
        TEdcCtlgItem* added = item;
        item = nullptr;
        RefillItemList(EDC_CTLG_PICKMEMBER, added);
      } else {
        delete item;
        item = nullptr;
      }
    }
  }
  CDE_POINT;
  CDE_TREAT { delete item; }
  CDE_DONE;
}

void TEdcCtlgDividedList::ModifyItem() {
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgGroup* group = SelectedGroup();
    TEdcCtlgItem* item = SelectedItem(group);
    if (item != nullptr) {
      const bool done = EditCatalogItem(item, group); CDE_CHECK;
      if (done) RefillItemList(EDC_CTLG_PICKMEMBER, item);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgDividedList::RemoveItem() {
  TEdcCtlgItem* item = SelectedItem(SelectedGroup());
  if (item == nullptr) return;
  if (MessageBox(this, LoadResString(EDC_IDS_CTLGDELITEM), nullptr, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // The refill below rebuilds shownItems, whose entry for the deleted item would otherwise point
  // at freed memory.
  delete item;
  RefillItemList(EDC_CTLG_PICKFORMER);
}

bool TEdcCtlgDividedList::EditCatalogItem(TEdcCtlgItem*& item, TEdcCtlgGroup* group) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(item != NULL);
    CDE_ASSERT(group != NULL);
    TEdcCtlgItem* copy = CreateItem(item); CDE_CHECK;
    CDE_ASSERT(copy != NULL);
    TEdcDialog* itemDialog = GetItemDialog();
    CDE_ASSERT(itemDialog != NULL);
    // Unique within the group: items of different groups may share a name.
    result = EdcCtlgEditItem(item, copy, *this, *itemDialog,
                             [group](const char* name, TEdcCtlgItem* exclude) {
                               // Matches ignoring case and blanks, so names that differ only in
                               // those clash within the group; the member passed as exclude is
                               // skipped.
                               return group->FindGroupItem(name, false, exclude);
                             });
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// ---- Groups

void TEdcCtlgDividedList::AddGroup() {
  TEdcCtlgGroup* group = nullptr;
  CDE_ENTER();
  CDE_TRY {
    group = new TEdcCtlgGroup;
    const bool done = EditCatalogGroup(group); CDE_CHECK;
    if (done) {
      group->LinkTo(this);
      TEdcCtlgGroup* added = group;
      group = nullptr;
      RefillGroupList(EDC_CTLG_PICKMEMBER, added);
      // The item list follows the newly selected group, which has no items yet.
      RefillItemList(EDC_CTLG_PICKFIRST);
    } else {
      delete group;
      group = nullptr;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete group; }
  CDE_DONE;
}

void TEdcCtlgDividedList::RenameGroup() {
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgGroup* group = SelectedGroup();
    if (group != nullptr) {
      const bool done = EditCatalogGroup(group); CDE_CHECK;
      if (done) RefillGroupList(EDC_CTLG_PICKMEMBER, group);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgDividedList::RemoveGroup() {
  TEdcCtlgGroup* group = SelectedGroup();
  if (group == nullptr) return;
  if (MessageBox(this, LoadResString(EDC_IDS_CTLGDELGROUP), nullptr, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // A group that still holds items asks a second time, with No as the default button.
  if (!group->IsEmpty() &&
      MessageBox(this, LoadResString(EDC_IDS_CTLGGROUPITEMS), nullptr,
                 MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
    return;
  delete group;
  RefillGroupList(EDC_CTLG_PICKFORMER);
  // The items shown belonged to the deleted group, so the item list is rebuilt for the new
  // selection.
  RefillItemList(EDC_CTLG_PICKFIRST);
}

bool TEdcCtlgDividedList::EditCatalogGroup(TEdcCtlgGroup* group) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(group != NULL);
    TEdcShortStr str;
    str.Set(EDC_VVAL, group->GetName());
    TEdcCtlgGroupDialog dialog(this);
    auto* edit = new TEdcEdit(&dialog, EDC_IDC_CTLGGROUPNAME, EDC_CTLG_NAME, 0);
    edit->SetValidator(new TEdcValueValidator(false));
    dialog.SetTransferBuffer(&str);
    // A name that another group has keeps the dialog open with what was typed.
    dialog.SetAcceptCheck([&] {
      CDE_ASSERT(str.id != EDC_VUDF);
      // Squeezes the typed name in place, so the squeezed form is both checked and stored.
      StrSqueeze(str.val, 0);
      // Excluding group lets a rename keep the group's own name or change only its case or blanks;
      // a new group is not linked yet, so it excludes nothing listed.
      if (FindGroup(str.val, false, group) == nullptr) return true;
      MessageBox(&dialog, LoadResString(EDC_IDS_CTLGGROUPTAKEN), nullptr, MB_OK | MB_ICONEXCLAMATION);
      return false;
    });
    if (dialog.Execute() == IDOK) {
      // Only OK changes the name, truncated to EDC_CTLG_NAME; a cancelled dialog leaves the group
      // as it was.
      StrCopy(group->GetName(), str.val, EDC_CTLG_NAME);
      result = true;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// ---- Lists

void TEdcCtlgDividedList::RefillGroupList(TEdcCtlgPick pick, TEdcCtlgGroup* chosen) {
  // Rebuilt in list order from the linked groups; each entry keeps the member and its name for
  // EdcCtlgFillList.
  shownGroups.clear();
  TEdcCtlgGroupIter it;
  it.SetList(this);
  for (bool more = it.First(); more; more = it.Next()) shownGroups.push_back({it.Current(), it->GetName()});
  // The returned index is negative without a selection, which disables Rename and Remove.
  selGroupIndex = EdcCtlgFillList(*groupList, shownGroups, pick, chosen);
  if (editMode) {
    renameGroupButton->EnableWindow(selGroupIndex >= 0);
    removeGroupButton->EnableWindow(selGroupIndex >= 0);
  }
  EdcCtlgShowList(*groupList);
}

void TEdcCtlgDividedList::RefillItemList(TEdcCtlgPick pick, TEdcCtlgItem* chosen) {
  TEdcCtlgGroup* group = SelectedGroup();
  shownItems.clear();
  if (group != nullptr) {
    TEdcCtlgItemIter it;
    it.SetList(group);
    for (bool more = it.First(); more; more = it.Next()) {
      // Each item's name is recomposed from its data before it is shown, so an edit of the data
      // shows up in the list.
      it->BuildItemName();
      shownItems.push_back({it.Current(), it->GetName()});
    }
  }
  // An item counts as selected only within an existing group. Select mode allows OK only then, and
  // edit mode allows Change and Remove only then, while Add needs just a group.
  const bool selected = EdcCtlgFillList(*itemList, shownItems, pick, chosen) >= 0 && group != nullptr;
  if (editMode) {
    changeButton->EnableWindow(selected);
    removeButton->EnableWindow(selected);
    addButton->EnableWindow(group != nullptr);
  } else {
    okButton->EnableWindow(selected);
  }
  EdcCtlgShowList(*itemList);
}
