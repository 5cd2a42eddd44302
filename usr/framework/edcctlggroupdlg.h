// The group-name dialog (22000) of the divided catalogue: one edit field, 100,
// for the name of a group. It has nothing of its own; the catalogue builds its
// edit field and runs it for each edit of a group's name.
#pragma once
#include "usr/framework/edcdialog.h"

enum : int { EDC_IDD_CTLGGROUP = 22000, EDC_IDC_CTLGGROUPNAME = 100 };

class TEdcCtlgGroupDialog : public TEdcDialog {
 public:
  explicit TEdcCtlgGroupDialog(TWindow* parent) : TEdcDialog(EDC_IDD_CTLGGROUP, parent) {}
};
