#include "usr/hall/ardairheatertypedlg.h"

#include <limits>

#include "ker/emreal.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcvalidator.h"
#include "usr/framework/edcvalue.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The number edits in the order of the record's figures. The power stops where
// the catalogue file and a hall document stop (ker/emreal.h).
struct FIELD {
  int id;
  double lo, hi;
};
constexpr FIELD kFigures[] = {
    {101, 0.0, EM_POWER.hi},  // power
    {103, 0.0, kInf},         // air flow
    {102, 0.0, kInf},         // temperature rise
    {104, 0.01, 100.0},       // length
    {106, 0.01, 100.0},       // width
    {105, 0.01, 100.0},       // height
};

}  // namespace

TArdAirHeaterTypeDialog::TArdAirHeaterTypeDialog() : TEdcDialog(ARD_IDD_AIRHEATERTYPE, nullptr) {
  auto* name = new TEdcEdit(this, 100, SHORTSTRMAX);
  name->SetValidator(new TEdcValueValidator(false));
  for (const FIELD& f : kFigures) {
    auto* edit = new TEdcEdit(this, f.id, SHORTSTRMAX);
    edit->SetValidator(new TEdcFloatValidator(f.lo, f.hi, false));
  }
}
