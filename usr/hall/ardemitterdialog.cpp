// The emitter dialog (resource 2010): the model from the model folder, the power
// from the model's choices within its range, the hanging height and the tilt,
// and the button that opens the model's data sheet when there is one.
#include "usr/hall/ardemitterdialog.h"

#include <unistd.h>

#include <cmath>
#include <string>

#include "ker/emmodel.h"
#include "ker/emreal.h"
#include "lib/exception.h"
#include "platform/sysfile.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/framework/edcdocument.h"
#include "usr/hall/ardemitterchoices.h"
#include "usr/hall/ardemitterparams.h"

namespace {

enum : int {
  IDD_EMITTER = 2010,
  IDC_MODEL = 100,
  IDC_POWER = 101,
  IDC_DATASHEET = 102,
  IDC_HEIGHT = 103,
  IDC_TILT = 104,
  IDC_PICTURE = 105,
  IDB_EMITTER = 2020,
  IDS_NOTHING = 20510,
};

// The power field's validator: a power typed as a choice shows it ("%lg", six
// digits) stands for the model's exact bound, so the offered choices are never
// refused and store the model's own figure.
class TArdPowerValidator : public TEdcFloatValidator {
 public:
  explicit TArdPowerValidator(bool allowBlank) : TEdcFloatValidator(0.0, EM_POWER.hi, allowBlank, nullptr) {}

  void SetPowerRange(double lo, double hi) {
    SetRange(lo, hi);
    minimum = lo;
    maximum = hi;
  }

  bool IsValid(const char* text) override {
    if (TEdcFloatValidator::IsValid(text)) return true;
    TEdcAStr value(const_cast<char*>(text), 0, EDC_VVAL);
    TEdcFloat v = value.ParseFloat(nullptr);
    return v.id == EDC_VVAL && ArdSnapToBound(v.val, minimum, maximum) != v.val;
  }

  unsigned Transfer(char* text, void* buffer, int direction) override {
    unsigned size = TEdcFloatValidator::Transfer(text, buffer, direction);
    auto* v = static_cast<TEdcFloat*>(buffer);
    if (direction == tdGetData && v->id == EDC_VVAL) v->val = ArdSnapToBound(v->val, minimum, maximum);
    return size;
  }

 private:
  double minimum = 0.0, maximum = EM_POWER.hi;
};

}  // namespace

class TArdEmitterDialog : public TEdcDialog {
 public:
  TArdEmitterDialog(TArdEmitterParams* params, bool creating);

 protected:
  void Changed(HWND control) override;
  void Command(int id) override;
  // The data sheet of the model chosen now, or the empty text.
  const char* TechInfoPath();

 private:
  void FillModels();
  void FillPowers(bool starting);

  bool creating;
  TEdcComboBox* modelBox;
  TArdPowerValidator* powerValidator;
  TEdcComboBox* powerBox;
  TEdcButton* infoButton;
  // The power text the dialog last put there: any other text was typed or chosen.
  std::string shownPower;
};

TArdEmitterDialog::TArdEmitterDialog(TArdEmitterParams* params, bool creating)
    : TEdcDialog(IDD_EMITTER, nullptr), creating(creating) {
  modelBox = new TEdcComboBox(this, IDC_MODEL, SHORTSTRMAX, 0);
  modelBox->SetValidator(new TEdcValueValidator(!creating));
  powerBox = new TEdcComboBox(this, IDC_POWER, SHORTSTRMAX, 0);
  powerValidator = new TArdPowerValidator(!creating);
  powerBox->SetValidator(powerValidator);
  infoButton = new TEdcButton(this, IDC_DATASHEET, 0);
  auto* height = new TEdcEdit(this, IDC_HEIGHT, SHORTSTRMAX, 0);
  // At most what a hall document holds (ker/emreal.h), so that the hall can be saved.
  height->SetValidator(new TEdcFloatValidator(0.0, EM_LENGTH.hi, !creating, nullptr));
  auto* tilt = new TEdcEdit(this, IDC_TILT, SHORTSTRMAX, 0);
  tilt->SetValidator(new TEdcFloatValidator(-89.0, 89.0, !creating, nullptr));
  new TEdcStatic(this, IDC_PICTURE, IDB_EMITTER);
  SetTransferBuffer(params);
}

void TArdEmitterDialog::FillModels() {
  modelBox->ClearList();
  TEdcShortStr entry;
  if (!creating) {
    entry.Set(EDC_VUDF, "");
    modelBox->AddEntry(entry);
  }
  entry.SetRes(EDC_VNUL, IDS_NOTHING);
  modelBox->AddEntry(entry);
  EmModelEnum(EM_ENUMSTART);
  while (const EmMODELHEAD* head = EmModelEnum(EM_ENUMNEXT)) {
    entry.Set(EDC_VVAL, head->name);
    modelBox->AddEntry(entry);
  }
  EmModelEnum(EM_ENUMSTOP);
  modelBox->ShowStored();
  TEdcShortStr chosen;
  modelBox->GetSelection(chosen);
  if (chosen.id == EDC_VUDF && creating) modelBox->SelectById(EDC_VNUL, true);
}

void TArdEmitterDialog::FillPowers(bool starting) {
  TEdcShortStr model;
  modelBox->GetSelection(model);
  // Only a power the user gave outlives the model; the previous model's own
  // figure gives way to the new model's.
  const std::string text = powerBox->GetText();
  const std::string typed = !starting && text != shownPower ? text : std::string();
  powerBox->ClearList();
  const EmMODELHEAD* head = nullptr;
  if (model.id == EDC_VVAL) {
    head = EmModelReadHeader(model.val);
    if (CdeFailed()) return;  // reported by the dialog; no choices until another model
  } else if (model.id != EDC_VUDF) {
    CDE_ASSERT(model.id == EDC_VNUL);
  }
  bool keepBlank = !creating && !modelBox->IsModified();
  TArdPowerChoices choices = ArdPowerChoices(creating, keepBlank, model.id, head);
  powerBox->EnableWindow(choices.enabled);
  if (!choices.enabled) {
    powerBox->SetText("");
    shownPower.clear();
    return;
  }
  for (const TEdcShortStr& e : choices.entries) powerBox->AddEntry(e);
  if (starting) {
    powerBox->ShowStored();
  } else {
    TEdcShortStr text(typed.c_str());
    powerBox->SelectValue(text);
  }
  if (choices.defaultToNominal) {
    TEdcShortStr power;
    powerBox->GetSelection(power);
    if (power.id == EDC_VUDF) powerBox->SelectById(EDC_VVAL, true);
  }
  powerValidator->SetPowerRange(choices.minimum, choices.maximum);
  powerValidator->SetAllowBlank(choices.allowBlank);
  shownPower = powerBox->GetText();
}

void TArdEmitterDialog::Changed(HWND control) {
  if (control == nullptr) FillModels();
  if (control == nullptr || control == modelBox->GetHandle()) {
    FillPowers(control == nullptr);
    const char* sheet = TechInfoPath();
    infoButton->Show(*sheet != '\0' && SysAccess(sheet, F_OK) == 0 ? SW_SHOW : SW_HIDE);
  }
}

void TArdEmitterDialog::Command(int id) {
  if (id == IDC_DATASHEET) {
    TEdcDocument::OpenPdfFile(this, TechInfoPath());
    return;
  }
  TEdcDialog::Command(id);
}

const char* TArdEmitterDialog::TechInfoPath() {
  TEdcShortStr model;
  modelBox->GetSelection(model);
  return ArdDataSheetPath(model.id == EDC_VVAL ? model.val : nullptr);
}

int RunEmitterDialog(TArdEmitterParams* params, bool creating) {
  TArdEmitterDialog dialog(params, creating);
  return dialog.Execute();
}
