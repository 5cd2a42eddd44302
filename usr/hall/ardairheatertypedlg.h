// The warm-air unit type catalogue's item dialog: the type's name, power, air
// flow, temperature rise and dimensions, all required.
#pragma once
#include "usr/framework/edcdialog.h"

enum : int { ARD_IDD_AIRHEATERTYPE = 2511 };

// Transfers a TArdAirHeaterTypeParams; the catalogue sets the record and the
// owner for each edit. Air flow is edit 103, temperature rise edit 102.
class TArdAirHeaterTypeDialog : public TEdcDialog {
 public:
  TArdAirHeaterTypeDialog();
};
