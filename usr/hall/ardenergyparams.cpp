/*
 * Resets the heat-source record and moves it between the record and the hall's parameter record
 * through TArdInfoTransfer, field by field; the two factors scale the heat gain between the
 * record's kW and the parameter record's W.
 */
#include "usr/hall/ardenergyparams.h"

#include <cstddef>

#include "ker/eminfo.h"
#include "lib/exception.h"
#include "usr/hall/ardinfotransfer.h"

void TArdEnergyParams::Reset() {
  fuel.Set(EDC_VUDF, "");
  control = price = heatGain = TEdcFloat();
}

bool TransferEnergy(TArdEnergyParams& params, int mode, EmINFO* infoObj) {
  CDE_ASSERT(infoObj != NULL);
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    TArdInfoTransfer t(mode);
    t.Choice(params.fuel, infoObj->fuel);
    t.Real(params.control, infoObj->control);
    t.Real(params.price, infoObj->price);
    t.Real(params.heatGain, infoObj->heatGain, 0.001, 1000.0);
    result = t.Result();
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}
