/*
 * Clears the heating-period record and passes its eight fields between it and the hall's parameter
 * record, in the way mode selects. One transfer object does the passing, and its combined result
 * is returned.
 */
#include "usr/hall/ardperiodparams.h"

#include <cstddef>

#include "ker/eminfo.h"
#include "lib/exception.h"
#include "usr/hall/ardinfotransfer.h"

void TArdPeriodParams::Reset() {
  heatingDays = daysPerWeek = TEdcInt();
  tMeanOut = tDesignOut = hoursPerDay = tOperating = tResultTarget = tReduced = TEdcFloat();
}

bool TransferPeriod(TArdPeriodParams& params, int mode, EmINFO* infoObj) {
  CDE_ASSERT(infoObj != NULL);
  // Stays false if an error leaves the guarded block before t.Result() is read.
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    TArdInfoTransfer t(mode);
    t.Integer(params.heatingDays, infoObj->heatingDays);
    t.Real(params.tMeanOut, infoObj->tMeanOut);
    t.Real(params.tDesignOut, infoObj->tDesignOut);
    t.Integer(params.daysPerWeek, infoObj->daysPerWeek);
    t.Real(params.hoursPerDay, infoObj->hoursPerDay);
    t.Real(params.tOperating, infoObj->tOperating);
    t.Real(params.tResultTarget, infoObj->tResultTarget);
    t.Real(params.tReduced, infoObj->tReduced);
    result = t.Result();
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}
