/*
 * Builds the opening dialog's controls over a TArdHoleParams record. The mode decides whether
 * blanks are allowed and whether the size is enabled. Command sends the find button to
 * PickElement. Changed treats a null handle as the setup pass and otherwise follows the
 * own-temperature check box.
 */
#include "usr/hall/ardholedialog.h"

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardholetype.h"
#include "usr/hall/ardholetypectlg.h"

#include <limits>

namespace {

enum : int {
  IDC_DESCRIPTION = 100,
  IDC_COEFFICIENT = 101,
  IDC_FIND = 102,
  IDC_WIDTHLABEL = 103,
  IDC_WIDTH = 104,
  IDC_HEIGHTLABEL = 105,
  IDC_HEIGHT = 106,
  IDC_OWNTEMP = 107,
  IDC_OUTSIDETEMP = 108,
  IDC_PICTURE = 109,
  IDB_HOLE = 3150,
};

// Width and height need at least 0.01 m, so a confirmed opening never has a zero size.
constexpr double kMinSize = 0.01;

// A number field of the record; the upper bounds are what a hall document can
// hold of an opening (ker/emreal.h), so that a confirmed value can be saved.
TEdcEdit* NumberEdit(TWindow* parent, int id, double lo, double hi, bool blanks) {
  auto* edit = new TEdcEdit(parent, id, SHORTSTRMAX);
  edit->SetValidator(new TEdcFloatValidator(lo, hi, blanks));
  return edit;
}

}  // namespace

TArdHoleDialog::TArdHoleDialog(TWindow* parent, TArdHoleParams* params, int mode)
    : TEdcDialog(ARD_IDD_HOLE, parent), mode(mode) {
  // Only the edit mode allows blanks, because there a blank keeps each selected opening's own
  // value.
  const bool blanks = mode == ARD_HOLEDLG_EDIT;
  description = new TEdcEdit(this, IDC_DESCRIPTION, LONGSTRMAX);
  description->SetValidator(new TEdcValueValidator(blanks));
  coefficient = NumberEdit(this, IDC_COEFFICIENT, 0.0, EM_COEFFICIENT.hi, blanks);
  widthLabel = new TEdcStatic(this, IDC_WIDTHLABEL);
  heightLabel = new TEdcStatic(this, IDC_HEIGHTLABEL);
  width = NumberEdit(this, IDC_WIDTH, kMinSize, EM_LENGTH.hi, blanks);
  height = NumberEdit(this, IDC_HEIGHT, kMinSize, EM_LENGTH.hi, blanks);
  ownTemperature = new TEdcCheckBox(this, IDC_OWNTEMP, 0, blanks);
  // The outside temperature takes no blank in any mode; while the box is off, Changed disables and
  // empties it.
  outsideTemperature = NumberEdit(this, IDC_OUTSIDETEMP, EM_TEMPERATURE.lo, EM_TEMPERATURE.hi, false);
  new TEdcStatic(this, IDC_PICTURE, IDB_HOLE);
  SetTransferBuffer(params);
}

void TArdHoleDialog::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    if (id == IDC_FIND) PickElement();
    else TEdcDialog::Command(id);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Writes the picked element into the description as "group, item" and puts its coefficient into
// the coefficient field. The record itself changes only on OK, and a cancelled catalogue changes
// nothing.
void TArdHoleDialog::PickElement() {
  CDE_ENTER();
  CDE_TRY {
    TArdHoleTypeCatalog catalog(this);
    TEdcCtlgPair* pair = catalog.Select(); CDE_CHECK;
    if (pair != nullptr) {
      TEdcLongStr text;
      text.Set(EDC_VVAL, "");
      StrAppend(text.val, pair->group->GetName(), text.max);
      StrAppend(text.val, ", ", text.max);
      StrAppend(text.val, pair->item->GetName(), text.max);
      description->ShowValue(text);
      TEdcShortStr number;
      number.FormatFloat(static_cast<TArdHoleTypeItem*>(pair->item)->data.coefficient, -1, nullptr,
                         EDC_VVAL);
      coefficient->ShowValue(number);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdHoleDialog::Changed(HWND control) {
  const bool fromBox = control != nullptr && control == ownTemperature->GetHandle();
  if (control == nullptr) {
    // The rectangle tool takes its size from the dragged rectangle, so only in that mode are width
    // and height disabled.
    const bool sized = mode != ARD_HOLEDLG_RECT;
    for (TWindow* w : {static_cast<TWindow*>(widthLabel), static_cast<TWindow*>(heightLabel),
                       static_cast<TWindow*>(width), static_cast<TWindow*>(height)})
      w->EnableWindow(sized);
    // A temperature of its own needs the temperature.
    TEdcLongStr temp;
    outsideTemperature->ReadValue(temp);
    // A checked box with no temperature is reset, so the dialog never opens with an own
    // temperature that lacks a value.
    if (ownTemperature->IsChecked() && temp.id == EDC_VUDF) ownTemperature->SetValue(TEdcInt());
  }
  if (control == nullptr || fromBox) {
    const bool checked = ownTemperature->IsChecked();
    outsideTemperature->EnableWindow(checked);
    // Unchecking empties the field so that no stale value shows; a click that checks the box moves
    // the focus to the field.
    if (!checked) outsideTemperature->SetText("");
    else if (fromBox) outsideTemperature->SetFocus();
  }
}

int RunHoleDialog(TArdHoleParams* params, int mode) {
  TArdHoleDialog dialog(nullptr, params, mode);
  return dialog.Execute();
}
