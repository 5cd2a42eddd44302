#include "usr/framework/edcctlglist.h"

#include <algorithm>
#include <cstring>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edcvalue.h"

int EdcCtlgFillList(TEdcListBox& list, const std::vector<const char*>& names, const char* name) {
  list.SetRedraw(false);
  const int oldSel = list.GetSelIndex();
  const int oldTop = list.GetTopIndex();
  list.ClearList();
  for (const char* n : names) {
    TEdcShortStr entry;
    entry.Set(EDC_VVAL, n);
    list.AddEntry(entry);
  }
  const int count = list.GetCount();
  int sel = -1;
  if (name == nullptr) {
    sel = count > 0 ? 0 : -1;
  } else if (*name == '\0') {
    sel = std::min(oldSel, count - 1);
  } else {
    // The list's own search ignores case; the stored names are matched exactly.
    for (int i = 0; i < count; ++i)
      if (list.GetString(i) == name) {
        sel = i;
        break;
      }
  }
  list.SetSelIndex(sel);
  if (name != nullptr && *name == '\0') list.SetTopIndex(std::max(0, std::min(sel - 1, oldTop)));
  return list.GetSelIndex();
}

void EdcCtlgShowList(TEdcListBox& list) {
  list.SetRedraw(true);
  list.Invalidate();
}

const char* EdcCtlgSelectedText(TEdcListBox& list, char (&buffer)[EDC_CTLG_NAME]) {
  TEdcShortStr sel;
  list.GetSelection(sel);
  if (sel.id == EDC_VUDF) return nullptr;
  StrCopy(buffer, sel.val, EDC_CTLG_NAME);
  return buffer;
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
    for (;;) {
      if (itemDialog.Execute() != IDOK) break;
      copy->BuildItemName();
      CDE_ASSERT(!StrIsBlank(copy->GetName()));
      if (taken(copy->GetName(), item) == nullptr) {
        if (item->GetList() != nullptr) copy->InsertAfter(item);
        delete item;
        item = copy;
        copy = nullptr;
        result = true;
        break;
      }
      MessageBox(&owner, LoadResString(EDC_IDS_CTLGITEMTAKEN), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    delete copy;
    copy = nullptr;
    itemDialog.SetTransferBuffer(nullptr);
    itemDialog.SetParent(nullptr);
  }
  CDE_POINT;
  CDE_TREAT {
    delete copy;
    itemDialog.SetTransferBuffer(nullptr);
    itemDialog.SetParent(nullptr);
    result = false;
  }
  CDE_DONE;
  return result;
}
