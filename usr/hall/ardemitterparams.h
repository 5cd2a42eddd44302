// The values of an emitter that the emitter dialog edits (model, power, hanging
// height, tilt) and their transfer to and from a kernel emitter.
#pragma once
#include "usr/framework/edcvalue.h"

class EmEMITTER;
class EmEMITTERSET;

struct TArdEmitterParams {
  TEdcShortStr modelName;  // EDC_VNUL: no model; EDC_VUDF: each keeps its own
  TEdcFloat power;         // [W]
  TEdcFloat height;        // hanging height [m]
  TEdcFloat tilt;          // [deg]
  EmEMITTERSET* targetSet = nullptr;  // where created emitters go; not transferred

  TArdEmitterParams() { Reset(); }
  // No model, power and height undefined, tilt 0, no target set.
  void Reset();
};

// mode 1 reads the emitter into the record, 3 merges it into the record, 2 writes
// the record's defined values into it. In every mode the emitter takes the
// model of the resulting name and the resulting (rounded) power, height and tilt.
// A model that does not load leaves the emitter as it was, with the exception
// pending (guarded).
void TransferEmitter(TArdEmitterParams& params, int mode, EmEMITTER* emittObj);
