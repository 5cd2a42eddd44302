#include "usr/hall/ardinsulationparams.h"

#include <cstddef>

#include "ker/eminfo.h"
#include "lib/exception.h"
#include "usr/hall/ardinfotransfer.h"

void TArdInsulationParams::Reset() {
  floorU = floorT = wallU = wallT = ceilingU = ceilingT = airChanges = tExchange = TEdcFloat();
}

bool TransferInsulation(TArdInsulationParams& params, int mode, EmINFO* infoObj) {
  CDE_ASSERT(infoObj != NULL);
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    TArdInfoTransfer t(mode);
    t.Real(params.floorU, infoObj->floor.U);
    t.Real(params.floorT, infoObj->floor.tAdjacent);
    t.Real(params.wallU, infoObj->walls.U);
    t.Real(params.wallT, infoObj->walls.tAdjacent);
    t.Real(params.ceilingU, infoObj->ceiling.U);
    t.Real(params.ceilingT, infoObj->ceiling.tAdjacent);
    t.Real(params.airChanges, infoObj->airChanges);
    t.Real(params.tExchange, infoObj->tExchange);
    result = t.Result();
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}
