/*
 * Name matching, name composition for catalogue items, and item lookup within a group. ComposeName
 * rebuilds an item's name from its data through BuildName. BuildItemName expects a non-blank
 * result, and BuildReadItemName turns a blank one into an exception for a freshly read record.
 */
#include "usr/framework/edcctlgitem.h"

#include "lib/charstr.h"
#include "lib/exception.h"

bool EdcCtlgNamesMatch(const char* a, const char* b, bool exact) {
  return StrMatch(a, b, exact ? 0 : STR_NOCASE | STR_BLANKS);
}

TEdcCtlgItem::TEdcCtlgItem() { name[0] = '\0'; }

TEdcCtlgItem::~TEdcCtlgItem() = default;

bool TEdcCtlgItem::ComposeName() {
  name[0] = '\0';
  BuildName(name, EDC_CTLG_NAME);
  // Forces a terminating zero in the last byte, in case BuildName filled the whole buffer.
  name[EDC_CTLG_NAME - 1] = '\0';
  if (StrIsBlank(name)) return false;
  StrSqueeze(name, 0);
  return true;
}

void TEdcCtlgItem::BuildItemName() {
  ComposeName();
  CDE_ASSERT(!StrIsBlank(name));
}

void TEdcCtlgItem::BuildReadItemName() {
  CDE_ENTER();
  CDE_TRY {
    if (!ComposeName()) CDE_RAISE(XCDE_INVOLVED);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

TEdcCtlgGroup::TEdcCtlgGroup() { name[0] = '\0'; }

TEdcCtlgGroup::~TEdcCtlgGroup() = default;

TEdcCtlgItem* TEdcCtlgGroup::FindGroupItem(const char* name, bool exact, TEdcCtlgItem* exclude) {
  CDE_ASSERT(name != NULL);
  TEdcCtlgItemIter it;
  it.SetList(this);
  for (bool more = it.First(); more; more = it.Next())
    if (it.Current() != exclude && EdcCtlgNamesMatch(it->GetName(), name, exact)) return it.Current();
  return nullptr;
}
