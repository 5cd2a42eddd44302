// The warm-air unit dialog: describes the type a record holds and replaces it by
// a type from the warm-air type catalogue, or removes it.
#pragma once
#include "usr/framework/edcdialog.h"
#include "usr/hall/ardairheaterparams.h"

class TEdcButton;
class TEdcStatic;

enum : int { ARD_IDD_AIRHEATER = 2510 };

// The dialog shows and changes a record of its own and copies it into the
// caller's record on OK only; nothing goes through its controls. It never
// touches a creation record's target set.
class TArdAirHeaterDialog : public TEdcDialog {
 public:
  explicit TArdAirHeaterDialog(TArdAirHeaterTypeParams* params);

  // 1 copies the record out and ends at once, 2 ends, 101 removes the type,
  // 102 takes a type from the catalogue.
  void Command(int id) override;
  // At the start: the caller's record in and described.
  void Changed(HWND control) override;

 private:
  void ChooseType();
  void DescribeAirHeaterType();

  TArdAirHeaterTypeParams shown;
  TArdAirHeaterTypeParams* params;  // the caller's
  TEdcButton* okButton;
  TEdcButton* removeButton;
  TEdcStatic* description;
};

// Runs the dialog modally over the caller's record, which changes only on OK;
// returns IDOK or IDCANCEL.
int RunAirHeaterDialog(TArdAirHeaterTypeParams* params);
