// Catalogue items and groups: the abstract item that every catalogue record
// derives from, the named group of items, and the cursors over both lists.
#pragma once
#include "lib/linkage.h"
#include "lib/listiter.h"
#include "lib/medium.h"

enum { EDC_CTLG_NAME = 32 };  // name buffers of items and groups

// True when two catalogue names match: exact is plain equality, otherwise case
// and blanks are ignored (StrMatch).
bool EdcCtlgNamesMatch(const char* a, const char* b, bool exact);

class TEdcCtlgItem : public LINK {
 public:
  TEdcCtlgItem();
  ~TEdcCtlgItem() override;

  // Writes the display name, composed from the item's data, into buffer: at most
  // size - 1 characters and a terminating zero; never blank.
  virtual void BuildName(char* buffer, int size) = 0;
  // Reads the item's record; version is the one in the file's header. The record
  // must not begin with the tags 0xA0, 0xA2 or 0xA6.
  virtual void Read(CdeMEDIUM& medium, int version) = 0;
  virtual void Write(CdeMEDIUM& medium) = 0;
  // The data record that the item dialog transfers.
  virtual void* GetData() = 0;

  char* GetName() { return name; }
  // Recomputes name from the data and squeezes its blanks; a blank name is a
  // programming error.
  void BuildItemName();
  // The same after the item was read from a file, where a blank name is damage
  // (XCDE_INVOLVED) rather than a programming error.
  void BuildReadItemName();

 private:
  // Clears name, lets the item build it, and squeezes it unless it is blank;
  // false when it is blank.
  bool ComposeName();

  char name[EDC_CTLG_NAME];
};

class TEdcCtlgGroup : public LIST {
 public:
  TEdcCtlgGroup();
  ~TEdcCtlgGroup() override;

  char* GetName() { return name; }
  // The first item, in list order, whose name matches; never exclude.
  TEdcCtlgItem* FindGroupItem(const char* name, bool exact, TEdcCtlgItem* exclude);

 private:
  char name[EDC_CTLG_NAME];
};

using TEdcCtlgItemIter = LISTITER<TEdcCtlgItem>;
using TEdcCtlgGroupIter = LISTITER<TEdcCtlgGroup>;
