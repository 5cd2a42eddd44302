// The update dialog (resource 4501): the calculation height of the irradiation
// map, optional limits of its colour scale and design air temperature, the coarse
// grid and the fine scale.
#include "usr/hall/ardupdatedialog.h"

#include "ker/emreal.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardupdateparams.h"

class TArdUpdateDialog : public TEdcDialog {
 public:
  explicit TArdUpdateDialog(TArdUpdateParams* params) : TEdcDialog(4501, nullptr) {
    // Within what the hall's figures hold (ker/emreal.h), so that the scale and
    // the map computed from them stay finite.
    auto* height = new TEdcEdit(this, 100, SHORTSTRMAX, 0);
    height->SetValidator(new TEdcFloatValidator(0.0, EM_LENGTH.hi, false, nullptr));
    for (int id : {101, 102}) {
      auto* edit = new TEdcEdit(this, id, SHORTSTRMAX, 0);
      edit->SetValidator(new TEdcFloatValidator(EM_IRRADIANCE.lo, EM_IRRADIANCE.hi, true, nullptr));
    }
    auto* air = new TEdcEdit(this, 103, SHORTSTRMAX, 0);
    air->SetValidator(new TEdcFloatValidator(EM_TEMPERATURE.lo, EM_TEMPERATURE.hi, true, nullptr));
    new TEdcCheckBox(this, 104, 0, false, 0, nullptr);
    new TEdcCheckBox(this, 105, 0, false, 0, nullptr);
    new TEdcStatic(this, 106, 4550);
    SetTransferBuffer(params);
  }
};

int RunUpdateDialog(TArdUpdateParams* params) {
  TArdUpdateDialog dialog(params);
  return dialog.Execute();
}
