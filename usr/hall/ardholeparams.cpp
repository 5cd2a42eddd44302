/*
 * Resets the opening record and moves it to and from a kernel opening field by field. Each field
 * goes through the record value's MergeValue in the given mode.
 */
#include "usr/hall/ardholeparams.h"

#include <cstddef>

#include "ker/emhole.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcmath.h"

namespace {

// Merges one number of the opening with the record's value; the opening keeps the result.
bool TransferNumber(TEdcFloat& value, int mode, double& field, bool ok) {
  // Rounding to 1e-12 before the merge lets values that differ only by binary noise compare equal,
  // e.g. 0.1+0.2 merges with 0.3.
  TEdcFloat temp(RoundToPow10(field, -12));
  if (ok) ok = value.MergeValue(mode, temp);
  field = temp.val;
  return ok;
}

}  // namespace

void TArdHoleParams::Reset() {
  description = TEdcLongStr();
  coefficient = TEdcFloat();
  width = TEdcFloat();
  height = TEdcFloat();
  ownTemperature.Set(0);
  outsideTemperature = TEdcFloat();
  targetSet = nullptr;
}

bool TransferHole(TArdHoleParams& params, int mode, EmHOLE* holeObj) {
  CDE_ASSERT(holeObj != NULL);
  TEdcLongStr text(holeObj->description);
  bool ok = params.description.MergeValue(mode, text, false);
  StrCopy(holeObj->description, text.val, sizeof holeObj->description);

  // After the first failed merge, later fields are no longer merged, but each opening number is
  // still written back in its rounded form.
  ok = TransferNumber(params.coefficient, mode, holeObj->thermal.U, ok);
  ok = TransferNumber(params.width, mode, holeObj->size.x, ok);
  ok = TransferNumber(params.height, mode, holeObj->size.y, ok);

  // The flag is merged as 0 or 1 and then set or cleared from the merged value.
  TEdcInt own((holeObj->flags & EM_HOLE_OWNTEMP) ? 1 : 0);
  if (ok) ok = params.ownTemperature.MergeValue(mode, own);
  if (own.val != 0) holeObj->flags |= EM_HOLE_OWNTEMP;
  else holeObj->flags &= ~EM_HOLE_OWNTEMP;

  ok = TransferNumber(params.outsideTemperature, mode, holeObj->thermal.tAdjacent, ok);
  return ok;
}
