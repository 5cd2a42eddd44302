// The construction dialog (resource 4503): heat-transfer coefficients and the
// temperatures beyond floor, walls and ceiling, and the air exchange; "Außen"
// copies the design outdoor temperature.
#include <cmath>

#include "ker/eminfo.h"
#include "ker/emreal.h"
#include "lib/exception.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardholetype.h"
#include "usr/hall/ardholetypectlg.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardparamdialogs.h"

namespace {

enum : int {
  IDC_FLOORU = 100, IDC_FLOORFIND = 101, IDC_FLOORT = 102,
  IDC_WALLU = 103, IDC_WALLFIND = 104, IDC_WALLT = 105, IDC_WALLOUT = 106,
  IDC_CEILU = 107, IDC_CEILFIND = 108, IDC_CEILT = 109, IDC_CEILOUT = 110,
  IDC_AIRCHANGES = 111, IDC_AIRT = 112, IDC_AIROUT = 113,
  IDC_PICTURE = 114,
};

}  // namespace

class TArdInsulationDialog : public TEdcDialog {
 public:
  TArdInsulationDialog(TArdInsulationParams* params, EmINFO* infoObj) : TEdcDialog(4503, nullptr), infoObj(infoObj) {
    // Up to what a hall document holds (ker/emreal.h), so that a confirmed value
    // can be saved.
    floorU = Field(IDC_FLOORU, EM_COEFFICIENT);
    Field(IDC_FLOORT, EM_TEMPERATURE);
    wallU = Field(IDC_WALLU, EM_COEFFICIENT);
    wallT = Field(IDC_WALLT, EM_TEMPERATURE);
    ceilingU = Field(IDC_CEILU, EM_COEFFICIENT);
    ceilingT = Field(IDC_CEILT, EM_TEMPERATURE);
    Field(IDC_AIRCHANGES, EM_COEFFICIENT);
    exchangeT = Field(IDC_AIRT, EM_TEMPERATURE);
    new TEdcStatic(this, IDC_PICTURE, 4550);
    SetTransferBuffer(params);
  }

 protected:
  // Guarded: a catalogue that fails leaves its exception to the dialog, which
  // reports it and stays open.
  void Command(int id) override {
    switch (id) {
      case IDC_FLOORFIND: PickCoefficient(floorU); break;
      case IDC_WALLFIND: PickCoefficient(wallU); break;
      case IDC_CEILFIND: PickCoefficient(ceilingU); break;
      case IDC_WALLOUT: ShowOutside(wallT); break;
      case IDC_CEILOUT: ShowOutside(ceilingT); break;
      case IDC_AIROUT: ShowOutside(exchangeT); break;
      default: TEdcDialog::Command(id); break;
    }
  }

 private:
  TEdcEdit* Field(int id, EmRANGE range) {
    auto* edit = new TEdcEdit(this, id, SHORTSTRMAX, 0);
    edit->SetValidator(new TEdcFloatValidator(range.lo, range.hi, false, nullptr));
    return edit;
  }

  static void ShowNumber(TEdcEdit* edit, double v) {
    TEdcShortStr text;
    text.FormatFloat(TEdcFloat(v), -1, nullptr, EDC_VVAL);
    edit->SetText(text.val);
  }

  void ShowOutside(TEdcEdit* edit) {
    CDE_ASSERT(infoObj != NULL);
    ShowNumber(edit, infoObj->tDesignOut);
  }

  // The coefficient of the element picked from the building-element catalogue;
  // a cancelled pick leaves the field as it was.
  void PickCoefficient(TEdcEdit* edit) {
    CDE_ENTER();
    CDE_TRY {
      TArdHoleTypeCatalog catalog(this);
      TEdcCtlgPair* pair = catalog.Select(); CDE_CHECK;
      if (pair != nullptr) {
        const TEdcFloat& u = static_cast<TArdHoleTypeItem*>(pair->item)->data.coefficient;
        if (u.id == EDC_VVAL) ShowNumber(edit, u.val);
      }
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }

  EmINFO* infoObj;
  TEdcEdit* floorU;
  TEdcEdit* wallU;
  TEdcEdit* ceilingU;
  TEdcEdit* wallT;
  TEdcEdit* ceilingT;
  TEdcEdit* exchangeT;
};

int RunInsulationDialog(TArdInsulationParams* params, EmINFO* infoObj) {
  TArdInsulationDialog dialog(params, infoObj);
  return dialog.Execute();
}
