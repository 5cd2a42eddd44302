/*
 * Resets the two working-condition choices to undefined and carries them between the dialog record
 * and the hall's parameter record in one transfer mode. The result stays false unless every merge
 * held.
 */
#include "usr/hall/ardhygieneparams.h"

#include <cstddef>

#include "ker/eminfo.h"
#include "lib/exception.h"
#include "usr/hall/ardinfotransfer.h"

void TArdHygieneParams::Reset() {
  workClass.Set(EDC_VUDF, "");
  posture.Set(EDC_VUDF, "");
}

bool TransferHygiene(TArdHygieneParams& params, int mode, EmINFO* infoObj) {
  CDE_ASSERT(infoObj != NULL);
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    TArdInfoTransfer t(mode);
    t.Choice(params.workClass, infoObj->workClass);
    t.Choice(params.posture, infoObj->posture);
    result = t.Result();
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}
