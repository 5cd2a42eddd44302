/*
 * Builds the placement dialog over the shared record, which is its transfer buffer, so the value
 * controls must be created in the order of the record's fields. Changed acts only when called
 * without a sender. It disables what does not apply to the kind being placed, then fills the
 * fields through commands 102 and 116, which read the frame's reference point and own angle.
 * ShowNumber writes each figure through the field's validator.
 */
#include "usr/framework/edcdrawlocatedlg.h"

#include "lib/exception.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcdrawlocate.h"
#include "usr/framework/edcdrawrec.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"

#include <limits>

namespace {
// The angle field has no bound.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Used for options that do not apply to what is being placed.
void Freeze(TEdcCheckBox* box) {
  box->SetValue(TEdcInt(0));
  box->EnableWindow(false);
  box->SetFlags(box->GetFlags() | EDC_CfNOREAD);
}
}  // namespace

TEdcDrawLocateDialog::TEdcDrawLocateDialog(TEdcDrawLocateParams& params, int aKind, const TEdcDrawFrame* aFrame)
    : TEdcDialog(EDC_DLG_DRAWLOCATE, nullptr), kind(aKind), frame(aFrame) {
  CDE_ASSERT(aFrame != NULL);
  // Created in the order of the record, which is the transfer buffer.
  // The position stays within what the document holds.
  const double limit = GetAppDocument()->PlanLimit();
  // Both coordinates take the document's plan limit as their bound.
  x = EdcNumberEdit(this, 100, limit);
  y = EdcNumberEdit(this, 101, limit);
  showPosition = new TEdcButton(this, 102);
  reference = new TEdcRadioGroup(this, 103, false, 0);
  // Each button stands for its own id and shows icon 21670.. in button order.
  for (int id : {108, 104, 105, 106, 107, 109, 110, 111, 112})
    new TEdcRadioButton(this, id, 21670 + (id - EDC_LOCATE_TOPLEFT), reference);
  turn = new TEdcCheckGroup(this, 113);
  angleLabel = new TEdcStatic(this, 114);
  angle = EdcNumberEdit(this, 115, kInf);
  showAngle = new TEdcButton(this, 116);
  synchronise = new TEdcCheckBox(this, 117, 0, false, 0, nullptr);
  copy = new TEdcCheckBox(this, 118, 0, false, 0, nullptr);
  new TEdcStatic(this, 119, 21700);
  SetTransferBuffer(&params);
}

void TEdcDrawLocateDialog::Changed(HWND sender) {
  CDE_ENTER();
  CDE_TRY {
    if (sender != nullptr) return;
    if (kind == EDC_LOCATE_GRIP) {
      // A grip has a position only.
      reference->SetAllowNone(true);
      reference->SetValue(TEdcInt());
      reference->EnableWindow(false);
      reference->SetFlags(reference->GetFlags() | EDC_CfNOREAD);
      turn->EnableWindow(false);
      angleLabel->EnableWindow(false);
      angle->SetWindowText("");
      angle->EnableWindow(false);
      showAngle->EnableWindow(false);
      Freeze(synchronise);
      Freeze(copy);
      Command(102);
      CDE_CHECK;
      return;
    }
    if (kind == EDC_LOCATE_OBJECT) Freeze(synchronise);
    if (frame->size.x == 0 && frame->size.y == 0) {
      // All nine points coincide: the centre stands for them.
      reference->SetValue(TEdcInt(EDC_LOCATE_CENTRE));
      reference->EnableWindow(false);
      reference->SetFlags(reference->GetFlags() | EDC_CfNOREAD);
    }
    Command(102);
    CDE_CHECK;
    Command(116);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLocateDialog::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    switch (id) {
      case 102: {
        AgPOINT p = frame->origin;
        // A grip shows the frame origin, and anything else shows the chosen reference point; a
        // button outside 104..112 shows (0,0).
        if (kind != EDC_LOCATE_GRIP) {
          TEdcInt chk;
          reference->GetValue(chk);
          CDE_ASSERT(chk.id == EDC_VVAL);
          const int point = LocateButtonPoint(chk.val);
          p = point < 0 ? AgE0 : frame->points[point];
        }
        // y is shown before x, and each call takes the focus, so the focus ends on x.
        ShowNumber(y, p.y);
        ShowNumber(x, p.x);
        break;
      }
      case 116:
        // The stored angle is in radians; the field shows degrees.
        ShowNumber(angle, RadToDeg(frame->ownAngle));
        break;
      default:
        TEdcDialog::Command(id);
        CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLocateDialog::ShowNumber(TEdcEdit* edit, double v) {
  TEdcShortStr text;
  // The validator remembers the figure, so that an untouched field keeps it exactly.
  static_cast<TEdcFloatValidator*>(edit->GetValidator())->Show(text, RoundToPow10(v, -12));
  // The rounding hides floating noise; for example, 2.0000000000000004 shows as 2.
  edit->SetWindowText(text.val);
  edit->SetFocus();
}
