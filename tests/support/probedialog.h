// A small dialog template for the tests of the typed controls and the dialog
// base: the program's own resources (strings, bitmaps) plus dialog 950.
#pragma once
#include "platform/resource.h"

namespace probedialog {

enum : int {
  kDialog = 950,
  kName = 100,       // edit, text
  kPower = 101,      // edit, decimal
  kKind = 102,       // drop-down list
  kTyped = 103,      // drop-down combo
  kList = 104,       // list box
  kRadios = 105,     // group box of the radio buttons
  kRadioA = 106, kRadioB = 107, kRadioC = 108,
  kCheck = 109,      // check box
  kMore = 110,       // push button
  kLabel = 111,      // text static
  kPicture = 112,    // bitmap static
  kChecks = 113,     // group box of two check boxes
  kCheckX = 114, kCheckY = 115,
};

constexpr std::uint32_t V = WS_VISIBLE, T = WS_TABSTOP;
inline const ResDialogItemData kItems[] = {
  {RES_CTL_STATIC, -1, "&Name", 4, 4, 30, 9, V, 0},
  {RES_CTL_EDIT, kName, "", 40, 4, 100, 12, V | T | ES_AUTOHSCROLL, 0},
  {RES_CTL_EDIT, kPower, "", 40, 18, 100, 12, V | T | ES_AUTOHSCROLL, 0},
  {RES_CTL_COMBOBOX, kKind, "", 40, 32, 100, 60, V | T | CBS_DROPDOWNLIST, 0},
  {RES_CTL_COMBOBOX, kTyped, "", 40, 46, 100, 60, V | T | CBS_DROPDOWN, 0},
  {RES_CTL_LISTBOX, kList, "", 40, 60, 100, 30, V | T | LBS_NOTIFY, 0},
  {RES_CTL_BUTTON, kRadios, "Art", 150, 4, 80, 50, V | BS_GROUPBOX, 0},
  {RES_CTL_BUTTON, kRadioA, "A", 156, 14, 60, 10, V | BS_AUTORADIOBUTTON, 0},
  {RES_CTL_BUTTON, kRadioB, "B", 156, 26, 60, 10, V | BS_RADIOBUTTON, 0},
  {RES_CTL_BUTTON, kRadioC, "C", 156, 38, 60, 10, V | BS_RADIOBUTTON, 0},
  {RES_CTL_BUTTON, kCheck, "Pr\xFC" "fen", 150, 58, 80, 10, V | T | BS_AUTOCHECKBOX, 0},
  {RES_CTL_BUTTON, kMore, "Mehr", 150, 72, 40, 14, V | T, 0},
  {RES_CTL_STATIC, kLabel, "Etikett", 4, 94, 60, 9, V, 0},
  {RES_CTL_STATIC, kPicture, "", 70, 94, 40, 30, V | SS_BITMAP, 0},
  {RES_CTL_BUTTON, kChecks, "Optionen", 120, 94, 60, 40, V | BS_GROUPBOX, 0},
  {RES_CTL_BUTTON, kCheckX, "X", 126, 104, 40, 10, V | BS_AUTOCHECKBOX, 0},
  {RES_CTL_BUTTON, kCheckY, "Y", 126, 116, 40, 10, V | BS_AUTOCHECKBOX, 0},
  {RES_CTL_BUTTON, 1, "OK", 190, 94, 40, 14, V | T | BS_DEFPUSHBUTTON, 0},
  {RES_CTL_BUTTON, 2, "Abbrechen", 190, 110, 40, 14, V | T, 0},
};
inline const ResDialogData kDialogs[] = {
  {kDialog, "Probe", "MS Sans Serif", 8, 240, 140, 0, sizeof kItems / sizeof kItems[0]},
};

// The program's table with the probe dialog in place of the program's dialogs.
inline const ResModule& Module() {
  static const ResModule module = [] {
    ResModule m = ArdentaResources;
    m.dialogs = kDialogs;
    m.dialogCount = 1;
    m.dialogItems = kItems;
    m.dialogItemCount = sizeof kItems / sizeof kItems[0];
    return m;
  }();
  return module;
}

}  // namespace probedialog

#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace probedialog {

// The record, one value per transferring control in construction order.
struct Record {
  TEdcLongStr name;
  TEdcFloat power;
  TEdcShortStr kind;
  TEdcShortStr typed;
  TEdcShortStr listed;
  TEdcInt radio;
  TEdcInt check;
  TEdcInt checkX;
  TEdcInt checkY;
};

struct Hook {
  char what;  // 'C' Changed, 'A' Activated, 'M' Command
  int id;     // control id (0 for Changed(NULL))
  bool operator==(const Hook& o) const { return what == o.what && id == o.id; }
};

// Dialog 950 with every typed control; it logs its hooks.
class ProbeDialog : public TEdcDialog {
 public:
  // record: a Record, or a record of the same values in the same order.
  explicit ProbeDialog(void* record) : TEdcDialog(kDialog) {
    name = new TEdcEdit(this, kName, LONGSTRMAX);
    power = new TEdcEdit(this, kPower, SHORTSTRMAX);
    power->SetValidator(new TEdcFloatValidator(1.0, INFINITY, false));
    kind = new TEdcComboBox(this, kKind, SHORTSTRMAX);
    kind->SetValidator(new TEdcValueValidator(false));
    typed = new TEdcComboBox(this, kTyped, SHORTSTRMAX);
    list = new TEdcListBox(this, kList);
    radios = new TEdcRadioGroup(this, kRadios, false);
    radioA = new TEdcRadioButton(this, kRadioA, 0, 1, radios);
    radioB = new TEdcRadioButton(this, kRadioB, 0, 2, radios);
    radioC = new TEdcRadioButton(this, kRadioC, 0, 3, radios);
    check = new TEdcCheckBox(this, kCheck, 0, true);
    more = new TEdcButton(this, kMore);
    label = new TEdcStatic(this, kLabel);
    picture = new TEdcStatic(this, kPicture, 22200);
    checks = new TEdcCheckGroup(this, kChecks);
    checkX = new TEdcCheckBox(this, kCheckX, 0, false, 0, checks);
    checkY = new TEdcCheckBox(this, kCheckY, 0, false, 0, checks);
    SetTransferBuffer(record);
  }

  void Changed(HWND control) override {
    log.push_back({'C', control ? GetDlgCtrlID(control) : 0});
    if (!control) Fill();
    if (onChanged) onChanged(control);
  }
  void Activated(HWND control) override { log.push_back({'A', GetDlgCtrlID(control)}); }
  void Command(int id) override {
    log.push_back({'M', id});
    TEdcDialog::Command(id);
  }

  // The entries, added once the windows exist, then the stored values shown.
  void Fill() {
    kind->AddEntry(TEdcShortStr("Holz"));  // a text entry (EDC_VVAL)
    TEdcShortStr stone("Stein");
    stone.id = 1;
    kind->AddEntry(stone);
    TEdcShortStr none("keine");
    none.id = EDC_VUDF;
    kind->AddEntry(none);
    for (const char* t : {"10", "20"}) typed->AddEntry(TEdcShortStr(t));
    TEdcShortStr one("eins"), two("zwei");
    one.id = 0;
    two.id = 1;
    list->AddEntry(one);
    list->AddEntry(two);
    kind->ShowStored();
    typed->ShowStored();
    list->ShowStored();
  }

  int Count(char what, int id) const {
    int n = 0;
    for (const Hook& h : log) n += h.what == what && h.id == id;
    return n;
  }

  TEdcEdit* name;
  TEdcEdit* power;
  TEdcComboBox* kind;
  TEdcComboBox* typed;
  TEdcListBox* list;
  TEdcRadioGroup* radios;
  TEdcRadioButton *radioA, *radioB, *radioC;
  TEdcCheckBox* check;
  TEdcButton* more;
  TEdcStatic* label;
  TEdcStatic* picture;
  TEdcCheckGroup* checks;
  TEdcCheckBox *checkX, *checkY;
  std::vector<Hook> log;
  std::function<void(HWND)> onChanged;
};

}  // namespace probedialog
