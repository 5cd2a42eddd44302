/*
 * Helpers shared by the catalogue dialogs: refilling a list box from a vector of entries and
 * choosing its selection, mapping a list id back to its member, and running the item dialog on a
 * copy of an item. Each list entry carries its index into the entries vector as its id.
 * EdcCtlgMemberOf and EdcCtlgSelected therefore need the same vector the list was last filled
 * from. EdcCtlgEditItem installs the transfer buffer, parent and accept check on the item dialog,
 * and EndItemEdit clears all three on both the normal and the exception path.
 */
#include "usr/framework/edcctlglist.h"

#include <algorithm>
#include <cstdint>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edcvalue.h"

namespace {

// The item dialog lets go of the edit's record, owner and check.
void EndItemEdit(TEdcDialog& itemDialog) {
  // The buffer points into the copy, which is deleted or kept as the item, and the check captures
  // locals of the edit, so none of the three may outlive it.
  itemDialog.SetTransferBuffer(nullptr);
  itemDialog.SetParent(nullptr);
  itemDialog.SetAcceptCheck(nullptr);
}

}  // namespace

int EdcCtlgFillList(TEdcListBox& list, const std::vector<TEdcCtlgEntry>& entries, TEdcCtlgPick pick,
                    const void* member) {
  list.SetRedraw(false);
  // The former selection and top row are read before the list is emptied; EDC_CTLG_PICKFORMER uses
  // them.
  const int oldSel = list.GetSelIndex();
  const int oldTop = list.GetTopIndex();
  list.ClearList();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    TEdcShortStr entry;
    entry.Set(int(k), entries[k].name);
    list.AddEntry(entry);
  }
  const int count = list.GetCount();
  int sel = -1;
  if (pick == EDC_CTLG_PICKFIRST) {
    sel = count > 0 ? 0 : -1;
  } else if (pick == EDC_CTLG_PICKFORMER) {
    // Example: a former selection of 4 in a list that now holds 3 entries gives min(4, 2) = 2, the
    // last entry. A former -1 stays -1, and an empty list gives -1.
    sel = std::min(oldSel, count - 1);
  } else {
    for (int i = 0; i < count; ++i)
      if (EdcCtlgMemberOf(int(std::int32_t(list.GetItemData(i))), entries) == member) {
        sel = i;
        break;
      }
  }
  list.SetSelIndex(sel);
  // Keeps the top row at most one above the selection and no lower than before. Example: old top 5
  // and selection 3 give max(0, min(2, 5)) = 2; a selection of -1 gives 0.
  if (pick == EDC_CTLG_PICKFORMER) list.SetTopIndex(std::max(0, std::min(sel - 1, oldTop)));
  return list.GetSelIndex();
}

void EdcCtlgShowList(TEdcListBox& list) {
  list.SetRedraw(true);
  list.Invalidate();
}

void* EdcCtlgMemberOf(int id, const std::vector<TEdcCtlgEntry>& entries) {
  // Any id below zero or past the end, such as -1 for no selection, gives null.
  return id >= 0 && std::size_t(id) < entries.size() ? entries[std::size_t(id)].member : nullptr;
}

void* EdcCtlgSelected(TEdcListBox& list, const std::vector<TEdcCtlgEntry>& entries) {
  TEdcShortStr sel;
  list.GetSelection(sel);
  return EdcCtlgMemberOf(sel.id, entries);
}

bool EdcCtlgEditItem(TEdcCtlgItem*& item, TEdcCtlgItem* copy, TEdcDialog& owner,
                     TEdcDialog& itemDialog,
                     const std::function<TEdcCtlgItem*(const char*, TEdcCtlgItem*)>& taken) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(item != NULL);
    CDE_ASSERT(copy != NULL);
    itemDialog.SetTransferBuffer(copy->GetData());
    itemDialog.SetParent(&owner);
    // A name that another item has keeps the dialog open with what was typed.
    itemDialog.SetAcceptCheck([&] {
      // The name is rebuilt from the record the dialog has just read into the copy, because the
      // dialog transfers only the data.
      copy->BuildItemName();
      CDE_ASSERT(!StrIsBlank(copy->GetName()));
      // item is passed as the one to skip, so keeping the item's own name is no clash.
      if (taken(copy->GetName(), item) == nullptr) return true;
      MessageBox(&itemDialog, LoadResString(EDC_IDS_CTLGITEMTAKEN), nullptr, MB_OK | MB_ICONEXCLAMATION);
      return false;
    });
    if (itemDialog.Execute() == IDOK) {
      // The copy is linked right after item, before item is deleted, so it takes item's place in
      // the list. An item that is in no list is only replaced.
      if (item->GetList() != nullptr) copy->InsertAfter(item);
      delete item;
      item = copy;
      // Nulled so that the delete below and the exception handler leave the new item alone.
      copy = nullptr;
      result = true;
    }
    delete copy;
    copy = nullptr;
    EndItemEdit(itemDialog);
  }
  CDE_POINT;
  CDE_TREAT {
    delete copy;
    EndItemEdit(itemDialog);
    result = false;
  }
  CDE_DONE;
  return result;
}
