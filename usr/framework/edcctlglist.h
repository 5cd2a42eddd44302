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

// One entry of a catalogue list: the member (item or group) it shows and its
// name. Names may repeat; an entry is found by its member, never by its text.
struct TEdcCtlgEntry {
  void* member;
  const char* name;
};

// What a refilled list selects: the first entry, the entry at the former
// selection's place (or the last), or the entry of one member.
enum TEdcCtlgPick { EDC_CTLG_PICKFIRST, EDC_CTLG_PICKFORMER, EDC_CTLG_PICKMEMBER };

// Empties list and adds the entries' names, each entry with its index in
// entries as its id, then selects as pick says (member for
// EDC_CTLG_PICKMEMBER); the former place is scrolled to stay near its former
// spot. Redrawing stays off; the caller switches it on when its buttons are in
// step. The selected index, or -1.
int EdcCtlgFillList(TEdcListBox& list, const std::vector<TEdcCtlgEntry>& entries, TEdcCtlgPick pick,
                    const void* member = nullptr);
// Switches redrawing back on and repaints the list.
void EdcCtlgShowList(TEdcListBox& list);

// The member of the entry that a list filled from entries has selected, or of
// the entry whose id is given; null for none.
void* EdcCtlgSelected(TEdcListBox& list, const std::vector<TEdcCtlgEntry>& entries);
void* EdcCtlgMemberOf(int id, const std::vector<TEdcCtlgEntry>& entries);

// Edits item through the item dialog on copy (a fresh copy of item, which this
// takes over). On OK the copy's name must not match another item's (found
// through taken, which gets the name and the item to exclude); a match shows
// 22109 over the dialog, which stays open with what was typed. On success the
// copy takes item's place in its list, item is deleted and item designates the
// copy. False after Cancel; the copy is deleted then. Guarded: an exception
// deletes the copy and passes on.
bool EdcCtlgEditItem(TEdcCtlgItem*& item, TEdcCtlgItem* copy, TEdcDialog& owner,
                     TEdcDialog& itemDialog,
                     const std::function<TEdcCtlgItem*(const char*, TEdcCtlgItem*)>& taken);
