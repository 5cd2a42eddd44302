// The opening dialog: description, heat-transfer coefficient (also picked from
// the building-element catalogue), width, height and an own outside temperature.
#pragma once
#include "usr/framework/edcdialog.h"

struct TArdHoleParams;
class TEdcCheckBox;
class TEdcEdit;
class TEdcStatic;

enum : int { ARD_IDD_HOLE = 3010 };

// The dialog's modes.
enum : int {
  ARD_HOLEDLG_EDIT = 1,   // the selected openings: blanks keep their values
  ARD_HOLEDLG_POINT = 2,  // the point tool: every value required
  ARD_HOLEDLG_RECT = 3,   // the rectangle tool: no size
};

// The record is the transfer buffer and changes only on OK. Blank fields and
// the check box's third state are allowed in the edit mode only; the rectangle
// tool's mode disables the size.
class TArdHoleDialog : public TEdcDialog {
 public:
  TArdHoleDialog(TWindow* parent, TArdHoleParams* params, int mode);

  // 102 fills description and coefficient from a building element.
  void Command(int id) override;
  // Keeps the outside temperature in step with the check box.
  void Changed(HWND control) override;

 private:
  void PickElement();

  int mode;
  TEdcEdit* description;
  TEdcEdit* coefficient;
  TEdcStatic* widthLabel;
  TEdcStatic* heightLabel;
  TEdcEdit* width;
  TEdcEdit* height;
  TEdcCheckBox* ownTemperature;
  TEdcEdit* outsideTemperature;
};

// Runs the dialog modally over the record, owned by the main window; returns
// IDOK or IDCANCEL.
int RunHoleDialog(TArdHoleParams* params, int mode);
