// The building-element catalogue's item dialog: an element's name and its
// heat-transfer coefficient, both required.
#pragma once
#include "usr/framework/edcdialog.h"

enum : int { ARD_IDD_HOLETYPE = 3011 };

// Transfers TArdHoleTypeItem::DATA; the catalogue sets the record and the owner
// for each edit.
class TArdHoleTypeDialog : public TEdcDialog {
 public:
  TArdHoleTypeDialog();
};
