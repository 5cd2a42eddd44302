// The heating-period dialog (resource 4502): climate figures and operating mode.
#include "ker/emreal.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardperiodparams.h"

class TArdPeriodDialog : public TEdcDialog {
 public:
  explicit TArdPeriodDialog(TArdPeriodParams* params) : TEdcDialog(4502, nullptr) {
    // Temperatures up to what a hall document holds (ker/emreal.h), so that a
    // confirmed value can be saved.
    Int(100, 0, 365);                                   // heating days
    Real(101, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi);    // mean outdoor temperature
    Real(102, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi);    // design outdoor temperature
    Int(103, 0, 7);                                     // days per week
    Real(104, 0.0, 24.0);                               // hours per day
    Real(105, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi);    // operating air temperature
    Real(106, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi);    // target resultant temperature
    Real(107, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi);    // reduced air temperature
    new TEdcStatic(this, 108, 4550);
    SetTransferBuffer(params);
  }

 private:
  void Int(int id, int lo, int hi) {
    (new TEdcEdit(this, id, SHORTSTRMAX, 0))->SetValidator(new TEdcIntValidator(lo, hi, false));
  }
  void Real(int id, double lo, double hi) {
    (new TEdcEdit(this, id, SHORTSTRMAX, 0))->SetValidator(new TEdcFloatValidator(lo, hi, false, nullptr));
  }
};

int RunPeriodDialog(TArdPeriodParams* params) {
  TArdPeriodDialog dialog(params);
  return dialog.Execute();
}
