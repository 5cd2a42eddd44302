#include "usr/hall/ardholetypedlg.h"

#include "ker/emreal.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcvalidator.h"
#include "usr/framework/edcvalue.h"

TArdHoleTypeDialog::TArdHoleTypeDialog() : TEdcDialog(ARD_IDD_HOLETYPE, nullptr) {
  auto* name = new TEdcEdit(this, 100, SHORTSTRMAX);
  name->SetValidator(new TEdcValueValidator(false));
  // Up to what the catalogue file and a hall document hold (ker/emreal.h).
  auto* coefficient = new TEdcEdit(this, 101, SHORTSTRMAX);
  coefficient->SetValidator(new TEdcFloatValidator(0.0, EM_COEFFICIENT.hi, false));
}
