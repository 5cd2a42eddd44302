// The opening dialog: description, heat-transfer coefficient (also picked from
// the building-element catalogue), width, height and an own outside temperature.
#pragma once

struct TArdHoleParams;

// The dialog's modes.
enum : int {
  ARD_HOLEDLG_EDIT = 1,   // the selected openings: blanks keep their values
  ARD_HOLEDLG_POINT = 2,  // the point tool: every value required
  ARD_HOLEDLG_RECT = 3,   // the rectangle tool: no size
};

// Runs the dialog modally over the record; returns IDOK or IDCANCEL.
int RunHoleDialog(TArdHoleParams* params, int mode);
