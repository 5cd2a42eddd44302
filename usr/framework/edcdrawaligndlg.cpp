/*
 * Builds the alignment dialog over the shared parameter record, which is its transfer buffer, so
 * the controls are created in the record's field order. Changed keeps the controls' enabled state,
 * pictures and labels matched to the checkboxes and radio groups; a null sender refreshes all of
 * them at once. Command puts back the segment as first given on button 106, and keeps the dialog
 * open when OK would accept two coinciding points.
 */
#include "usr/framework/edcdrawaligndlg.h"

#include "lib/exception.h"
#include "lib/point.h"
#include "platform/msgbox.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcdrawalign.h"
#include "usr/framework/edcdrawalignparams.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"

#include <limits>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets the box, disables it and flags it EDC_CfNOREAD, so the forced value cannot be changed by
// the user.
void Force(TEdcCheckBox* box, int on) {
  box->SetValue(TEdcInt(on));
  box->EnableWindow(false);
  box->SetFlags(box->GetFlags() | EDC_CfNOREAD);
}

// The edit's number, or an undefined value.
TEdcFloat EditNumber(TEdcEdit* edit) {
  TEdcLongStr text;
  edit->ReadValue(text);
  // EDC_VVAL marks a defined value; any other text gives an undefined TEdcFloat.
  return text.id == EDC_VVAL ? text.ParseFloat(nullptr) : TEdcFloat();
}
}  // namespace

TEdcDrawAlignDialog::TEdcDrawAlignDialog(TEdcDrawAlignParams& params, bool aCreating)
    : TEdcDialog(EDC_DLG_DRAWALIGN, nullptr), creating(aCreating) {
  // Created in the order of the record, which is the transfer buffer.
  countLabel = new TEdcStatic(this, 100);
  count = new TEdcEdit(this, 101, SHORTSTRMAX);
  count->SetValidator(new TEdcIntValidator(1, 32767, false));
  // The segment and the spacing stay within what the document holds.
  const double limit = GetAppDocument()->PlanLimit();
  // The coordinates and the value are limited by PlanLimit; the angle, below, gets no limit.
  for (int i = 0; i < 4; i++) coord[i] = EdcNumberEdit(this, 102 + i, limit);
  showSegment = new TEdcButton(this, 106);
  side = new TEdcRadioGroup(this, 107, false, 0);
  sidePicture = new TEdcStatic(this, 108);
  // Each radio button's value is a mode bit, so the group's value goes into the mode unchanged.
  new TEdcRadioButton(this, 110, 0, EDC_DRAWALIGNMIDDLE, side);
  new TEdcRadioButton(this, 111, 0, EDC_DRAWALIGNABOVE, side);
  new TEdcRadioButton(this, 109, 0, EDC_DRAWALIGNBELOW, side);
  stretch = new TEdcCheckBox(this, 112, 0, false, 0, nullptr);
  spacing = new TEdcRadioGroup(this, 113, false, 0);
  spacingPicture = new TEdcStatic(this, 114);
  new TEdcRadioButton(this, 115, 0, 0, spacing);
  new TEdcRadioButton(this, 116, 0, EDC_DRAWALIGNGAPS, spacing);
  selOrder = new TEdcCheckBox(this, 117, 0, false, 0, nullptr);
  useValue = new TEdcCheckBox(this, 118, 0, false, 0, nullptr);
  valueLabel = new TEdcStatic(this, 119);
  value = EdcNumberEdit(this, 120, limit);
  rotate = new TEdcCheckBox(this, 121, 0, false, 0, nullptr);
  angleRef = new TEdcRadioGroup(this, 122, false, 0);
  anglePicture = new TEdcStatic(this, 123);
  new TEdcRadioButton(this, 124, 0, 0, angleRef);
  new TEdcRadioButton(this, 125, 0, EDC_DRAWALIGNXAXIS, angleRef);
  angleLabel = new TEdcStatic(this, 126);
  angle = EdcNumberEdit(this, 127, kInf);
  new TEdcStatic(this, 128, 21700);
  // Kept apart from the edits so button 106 can restore the segment as given after the user
  // changes it.
  segment[0] = params.x1;
  segment[1] = params.y1;
  segment[2] = params.x2;
  segment[3] = params.y2;
  SetTransferBuffer(&params);
}

void TEdcDrawAlignDialog::Changed(HWND sender) {
  CDE_ENTER();
  CDE_TRY {
    const bool all = sender == nullptr;
    auto from = [&](const TWindow* w) { return all || sender == w->GetHandle(); };
    if (all) {
      if (!creating) {
        count->EnableWindow(false);
        count->SetFlags(count->GetFlags() | EDC_CfNOREAD);
        countLabel->EnableWindow(false);
      } else {
        // Creation always stretches, keeps the order made and turns.
        Force(stretch, 1);
        Force(selOrder, 0);
        Force(rotate, 1);
      }
      // Button 106 is enabled when at least one coordinate was given.
      bool given = false;
      for (const TEdcFloat& v : segment) given = given || v.id == EDC_VVAL;
      showSegment->EnableWindow(given);
    }
    const bool stretched = stretch->IsChecked();
    if (from(stretch)) {
      spacing->EnableWindow(stretched);
      // In creation Force has already disabled selOrder, so stretching does not enable it again.
      if (!creating) selOrder->EnableWindow(stretched);
      useValue->EnableWindow(stretched);
    }
    if (from(stretch) || from(useValue)) {
      const bool on = stretched && useValue->IsChecked();
      value->EnableWindow(on);
      valueLabel->EnableWindow(on);
      // Focus moves to the value only when the user has just ticked useValue.
      if (on && !all && sender == useValue->GetHandle()) value->SetFocus();
    }
    const bool rotated = rotate->IsChecked();
    if (from(rotate)) {
      angleRef->EnableWindow(rotated);
      angle->EnableWindow(rotated);
      angleLabel->EnableWindow(rotated);
    }
    TEdcInt v;
    if (from(side)) {
      side->GetValue(v);
      sidePicture->SetImage(v.val == int(EDC_DRAWALIGNBELOW)   ? 21651
                            : v.val == int(EDC_DRAWALIGNABOVE) ? 21653
                                                               : 21652);
    }
    spacing->GetValue(v);
    const bool gaps = v.id == EDC_VVAL && v.val == int(EDC_DRAWALIGNGAPS);
    if (from(spacing)) {
      // gaps needs a defined value, so an undefined spacing counts as centre distances.
      useValue->SetImage(gaps ? EDC_STR_USEGAP : EDC_STR_USEDISTANCE);
      valueLabel->SetImage(gaps ? EDC_STR_GAP : EDC_STR_DISTANCE);
    }
    if (from(stretch) || from(spacing)) spacingPicture->SetImage(!stretched ? 21650 : gaps ? 21655 : 21654);
    if (from(rotate) || from(angleRef)) {
      angleRef->GetValue(v);
      const bool xAxis = v.id == EDC_VVAL && v.val == int(EDC_DRAWALIGNXAXIS);
      anglePicture->SetImage(!rotated ? 21650 : xAxis ? 21657 : 21656);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcDrawAlignDialog::SamePoints() {
  TEdcFloat v[4];
  for (int i = 0; i < 4; i++) {
    v[i] = EditNumber(coord[i]);
    // Any edit without a valid number returns false, so only two valid, equal points are refused
    // here.
    if (v[i].id != EDC_VVAL) return false;
  }
  // Points the alignment cannot tell apart count as the same.
  return AgPOINT(v[0].val, v[1].val, 0) == AgPOINT(v[2].val, v[3].val, 0);
}

void TEdcDrawAlignDialog::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    if (id == 106) {
      for (int i = 0; i < 4; i++) {
        TEdcShortStr text;
        // Given values are formatted by the edit's validator and undefined ones clear the edit.
        // Returning skips the base command, so the dialog stays open.
        if (segment[i].id == EDC_VVAL) static_cast<TEdcFloatValidator*>(coord[i]->GetValidator())->Show(text, segment[i].val);
        coord[i]->SetWindowText(segment[i].id == EDC_VVAL ? text.val : "");
      }
      coord[0]->SetFocus();
      return;
    }
    if (id == IDOK && SamePoints()) {
      // Warns and returns before the base command, so OK does not close the dialog.
      MessageBox(this, LoadResString(EDC_STR_TWOPOINTS), nullptr, MB_OK | MB_ICONEXCLAMATION);
      coord[0]->SetFocus();
      return;
    }
    TEdcDialog::Command(id);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
