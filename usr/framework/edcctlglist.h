// What the two catalogue dialogs share: their message ids, the refilling of a
// list box of names with its selection rules, and the edit of one item through
// the item dialog until its name is unique.
#pragma once
#include <functional>
#include <vector>

#include "usr/framework/edcctlgitem.h"
#include "usr/framework/edcdialog.h"

class TEdcListBox;

enum : int {
  EDC_IDS_CTLGNEW = 22103,         // no catalogue: make a new one?
  EDC_IDS_CTLGMISSING = 22104,     // no catalogue
  EDC_IDS_CTLGDELGROUP = 22105,    // remove the group?
  EDC_IDS_CTLGGROUPITEMS = 22106,  // the group holds items: remove it anyway?
  EDC_IDS_CTLGDELITEM = 22107,     // remove the item?
  EDC_IDS_CTLGGROUPTAKEN = 22108,  // a group of that name exists
  EDC_IDS_CTLGITEMTAKEN = 22109,   // an item of that name exists
};

// Empties list and adds names (each with the id EDC_VVAL), then selects: for a
// null name the first entry; for the empty name the entry at the former
// selection's place (or the last), scrolled to keep it near its former spot;
// otherwise the entry of exactly that text. Redrawing stays off; the caller
// switches it on when its buttons are in step. The selected index, or -1.
int EdcCtlgFillList(TEdcListBox& list, const std::vector<const char*>& names, const char* name);
// Switches redrawing back on and repaints the list.
void EdcCtlgShowList(TEdcListBox& list);

// The selected entry's text of a list box, or null without a selection; the
// text lives in buffer.
const char* EdcCtlgSelectedText(TEdcListBox& list, char (&buffer)[EDC_CTLG_NAME]);

// Edits item through the item dialog on copy (a fresh copy of item, which this
// takes over). After OK the copy's name must not match another item's (found
// through taken, which gets the name and the item to exclude); a match shows
// 22109 and the dialog again. On success the copy takes item's place in its
// list, item is deleted and item designates the copy. False after Cancel; the
// copy is deleted then. Guarded: an exception deletes the copy and passes on.
bool EdcCtlgEditItem(TEdcCtlgItem*& item, TEdcCtlgItem* copy, TEdcDialog& owner,
                     TEdcDialog& itemDialog,
                     const std::function<TEdcCtlgItem*(const char*, TEdcCtlgItem*)>& taken);
