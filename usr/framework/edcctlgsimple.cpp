/*
 * The simple catalogue is at once the list of items, through TEdcCtlgFile and walked with
 * TEdcCtlgItemIter, and the dialog over that list. Select and Edit load the file on demand, set
 * editMode and run the dialog. At the dialog's start, Changed(nullptr) shows the controls for the
 * mode and fills the list. Every fill rebuilds shown, whose indices are the list ids, so an id
 * maps back to an item only until the next refill. Adding and changing go through EditCatalogItem,
 * which hands the copy to EdcCtlgEditItem. Each change ends with a refill that selects the
 * affected entry.
 */
#include "usr/framework/edcctlgsimple.h"

#include <vector>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcctlglist.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edcvalue.h"

namespace {

enum : int {
  IDC_LIST = 100,
  IDC_LABEL = 101,
  IDC_ADD = 102,
  IDC_CHANGE = 103,
  IDC_REMOVE = 104,
  IDC_CLOSE = 105,
  IDC_PICTURE = 106,
  IDB_CATALOG = 22200,
};

// Disables the control as well as hiding it, so a hidden button cannot be reached either.
void ShowControl(TWindow* control, bool on) {
  control->EnableWindow(on);
  control->Show(on ? SW_SHOW : SW_HIDE);
}

}  // namespace

TEdcCtlgSimpleList::TEdcCtlgSimpleList(const char* name, const char* type, int saveVer,
                                       int loadVer, int captionResId, TWindow* parent)
    : TEdcCtlgFile(EDC_CTLG_SIMPLE, name, type, saveVer, loadVer),
      TEdcDialog(EDC_IDD_CTLGSIMPLE, parent),
      list(new TEdcListBox(this, IDC_LIST, 0)),
      label(new TEdcStatic(this, IDC_LABEL, 0)),
      addButton(new TEdcButton(this, IDC_ADD, 0)),
      changeButton(new TEdcButton(this, IDC_CHANGE, 0)),
      removeButton(new TEdcButton(this, IDC_REMOVE, 0)),
      closeButton(new TEdcButton(this, IDC_CLOSE, 0)),
      okButton(new TEdcButton(this, IDOK, 0)),
      cancelButton(new TEdcButton(this, IDCANCEL, 0)),
      picture(new TEdcStatic(this, IDC_PICTURE, IDB_CATALOG)),
      captionResId(captionResId) {}

// The items go with the file side's list; the controls with the dialog.
TEdcCtlgSimpleList::~TEdcCtlgSimpleList() = default;

TWindow* TEdcCtlgSimpleList::MessageOwner() {
  // Message boxes are owned by the dialog only while it has a window; before Execute the owner is
  // null.
  return GetHandle() != nullptr ? static_cast<TWindow*>(this) : nullptr;
}

TEdcCtlgItem* TEdcCtlgSimpleList::FindItem(const char* name, bool exact, TEdcCtlgItem* exclude) {
  CDE_ASSERT(name != NULL);
  // An unloaded catalogue has no items to compare, so no name counts as taken.
  if (!loaded) return nullptr;
  TEdcCtlgItemIter it;
  it.SetList(this);
  for (bool more = it.First(); more; more = it.Next())
    if (it.Current() != exclude && EdcCtlgNamesMatch(it->GetName(), name, exact)) return it.Current();
  return nullptr;
}

TEdcCtlgItem* TEdcCtlgSimpleList::Select() {
  TEdcCtlgItem* result = nullptr;
  TEdcShortStr choice;
  // OK reads the list's selection into choice; its id is an index into shown.
  SetTransferBuffer(&choice);
  editMode = false;
  // Load reports a failure through the pending exception, tested by CdeFailed. It can also leave
  // loaded false without failing, and that case shows the no-catalogue message.
  if (!loaded) Load();
  if (!CdeFailed()) {
    if (!loaded) {
      MessageBox(MessageOwner(), LoadResString(EDC_IDS_CTLGMISSING), nullptr,
                 MB_OK | MB_ICONEXCLAMATION);
    } else if (Execute() == IDOK) {
      // shown still holds the fill of the closed dialog, so the id leads to the item that was
      // chosen.
      result = static_cast<TEdcCtlgItem*>(EdcCtlgMemberOf(choice.id, shown));
    }
  }
  // choice lives in this call's frame, so the buffer is cleared before returning.
  SetTransferBuffer(nullptr);
  return result;
}

void TEdcCtlgSimpleList::Edit() {
  editMode = true;
  if (!loaded) Load();
  if (!CdeFailed()) {
    if (!loaded && MessageBox(MessageOwner(), LoadResString(EDC_IDS_CTLGNEW), nullptr,
                              MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
      loaded = true;
    if (loaded) Execute();
  }
  editMode = false;
}

void TEdcCtlgSimpleList::Changed(HWND control) {
  // Only the start call, with a null control, sets the dialog up; changes of single controls are
  // not acted on here.
  if (control != nullptr) return;
  if (captionResId != 0) SetWindowText(LoadResString(captionResId));
  // Edit mode shows add, change, remove and close; pick mode shows OK and Cancel instead.
  for (TWindow* b : {addButton, changeButton, removeButton, closeButton}) ShowControl(b, editMode);
  label->Show(editMode ? SW_SHOW : SW_HIDE);
  for (TWindow* b : {okButton, cancelButton}) ShowControl(b, !editMode);
  RefillCatalogList(EDC_CTLG_PICKFIRST);
}

void TEdcCtlgSimpleList::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    if (!editMode) {
      // In pick mode, OK goes through the accept path and reads the selection; Cancel ends without
      // reading.
      if (id == IDOK) Close(IDOK, false);
      else if (id == IDCANCEL) Close(IDCANCEL, true);
    } else {
      switch (id) {
        case IDC_ADD: list->SetFocus(); AddItem(); break;
        case IDC_CHANGE: list->SetFocus(); ModifyItem(); break;
        case IDC_REMOVE: list->SetFocus(); RemoveItem(); break;
        // The close button leaves edit mode through Cancel, which ends the dialog without a
        // transfer.
        case IDC_CLOSE: Cancel(); break;
      }
    }
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgSimpleList::Activated(HWND control) {
  // Double clicks on other controls are ignored. On the list, pick mode takes the entry as if OK
  // had been pressed.
  if (control != list->GetHandle()) return;
  if (editMode) ModifyItem();
  else Close(IDOK, false);
}

TEdcCtlgItem* TEdcCtlgSimpleList::SelectedItem() {
  return static_cast<TEdcCtlgItem*>(EdcCtlgSelected(*list, shown));
}

void TEdcCtlgSimpleList::AddItem() {
  TEdcCtlgItem* item = nullptr;
  CDE_ENTER();
  CDE_TRY {
    item = CreateItem(nullptr); CDE_CHECK;
    CDE_ASSERT(item != NULL);
    const bool done = EditCatalogItem(item); CDE_CHECK;
    if (done) {
      // Linked only after a successful edit. The new item is in no list, so EdcCtlgEditItem
      // replaced it without InsertAfter, and item is now the copy.
      item->LinkTo(this);
      TEdcCtlgItem* added = item;
      // Cleared so that the exception handler cannot delete an item the list now holds.
      item = nullptr;
      RefillCatalogList(EDC_CTLG_PICKMEMBER, added);
    } else {
      // After Cancel, EdcCtlgEditItem has already deleted the copy; this deletes the empty
      // original.
      delete item;
      item = nullptr;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete item; }
  CDE_DONE;
}

void TEdcCtlgSimpleList::ModifyItem() {
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgItem* item = SelectedItem();
    if (item != nullptr) {
      const bool done = EditCatalogItem(item); CDE_CHECK;
      // item now points to the copy that replaced the selected entry, and that copy is what the
      // refill selects.
      if (done) RefillCatalogList(EDC_CTLG_PICKMEMBER, item);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgSimpleList::RemoveItem() {
  TEdcCtlgItem* item = SelectedItem();
  if (item == nullptr) return;
  if (MessageBox(this, LoadResString(EDC_IDS_CTLGDELITEM), nullptr, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // shown still holds the deleted pointer until the refill right after, so nothing may read it in
  // between.
  delete item;
  // PICKFORMER selects the entry now at the removed entry's place, or the last entry.
  RefillCatalogList(EDC_CTLG_PICKFORMER);
}

bool TEdcCtlgSimpleList::EditCatalogItem(TEdcCtlgItem*& item) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(item != NULL);
    TEdcCtlgItem* copy = CreateItem(item); CDE_CHECK;
    CDE_ASSERT(copy != NULL);
    TEdcDialog* itemDialog = GetItemDialog();
    CDE_ASSERT(itemDialog != NULL);
    result = EdcCtlgEditItem(item, copy, *this, *itemDialog,
                             [this](const char* name, TEdcCtlgItem* exclude) {
                               // The match ignores case and blanks, so a name that differs only in
                               // those counts as taken.
                               return FindItem(name, false, exclude);
                             });
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void TEdcCtlgSimpleList::RefillCatalogList(TEdcCtlgPick pick, TEdcCtlgItem* chosen) {
  shown.clear();
  TEdcCtlgItemIter it;
  it.SetList(this);
  for (bool more = it.First(); more; more = it.Next()) {
    // Each name is rebuilt from its item's data before it is listed; a blank name asserts.
    it->BuildItemName();
    shown.push_back({it.Current(), it->GetName()});
  }
  // Buttons that need a selection follow whether the fill selected anything. Redrawing goes back
  // on only after they are set.
  const bool selected = EdcCtlgFillList(*list, shown, pick, chosen) >= 0;
  if (editMode) {
    changeButton->EnableWindow(selected);
    removeButton->EnableWindow(selected);
  } else {
    okButton->EnableWindow(selected);
  }
  EdcCtlgShowList(*list);
}
