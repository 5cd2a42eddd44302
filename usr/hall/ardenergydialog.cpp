// The heat-source dialog (resource 4504): the fuel, the effect of the regulation,
// the fuel's price (its label names the currency and the fuel's unit) and the
// permanent heat gain in kW.
#include <cmath>

#include "ker/emreal.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardenergyparams.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardtables.h"

namespace {
enum : int { IDC_FUEL = 100, IDC_CONTROL = 101, IDC_PRICELABEL = 102, IDC_PRICE = 103, IDC_HEATGAIN = 104,
             IDC_PICTURE = 105, IDS_PRICELABEL = 4600 };
}  // namespace

class TArdEnergyDialog : public TEdcDialog {
 public:
  explicit TArdEnergyDialog(TArdEnergyParams* params) : TEdcDialog(4504, nullptr) {
    fuelBox = new TEdcComboBox(this, IDC_FUEL, SHORTSTRMAX, 0);
    fuelBox->SetValidator(new TEdcValueValidator(false));
    Field(IDC_CONTROL, 1.1);
    priceLabel = new TEdcStatic(this, IDC_PRICELABEL, 0);
    // Up to what a hall document holds (ker/emreal.h), so that a confirmed value
    // can be saved; the heat gain in kW of the record's watts.
    Field(IDC_PRICE, EM_FACTOR.hi);
    Field(IDC_HEATGAIN, EM_POWER.hi / 1000.0);
    new TEdcStatic(this, IDC_PICTURE, 4550);
    SetTransferBuffer(params);
  }

 protected:
  void Changed(HWND from) override {
    if (from == nullptr) {
      fuelBox->ClearList();
      for (int fuel : {1, 2}) {
        char name[SHORTSTRMAX];
        FuelName(name, fuel, sizeof name);
        TEdcShortStr entry;
        entry.Set(fuel, name);
        fuelBox->AddEntry(entry);
      }
      fuelBox->ShowStored();
    }
    if (from == nullptr || from == fuelBox->GetHandle()) {
      TEdcShortStr fuel;
      fuelBox->GetSelection(fuel);
      char unit[SHORTSTRMAX];
      FuelUnit(unit, fuel.id, false, sizeof unit);
      TEdcLongStr label;
      label.PrintfRes(EDC_VVAL, IDS_PRICELABEL, CurrencySymbol(), unit);
      priceLabel->SetText(label.val);
    }
  }

 private:
  void Field(int id, double hi) {
    (new TEdcEdit(this, id, SHORTSTRMAX, 0))->SetValidator(new TEdcFloatValidator(0.0, hi, false, nullptr));
  }

  TEdcComboBox* fuelBox;
  TEdcStatic* priceLabel;
};

int RunEnergyDialog(TArdEnergyParams* params) {
  TArdEnergyDialog dialog(params);
  return dialog.Execute();
}
