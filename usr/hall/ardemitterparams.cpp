/*
 * Holds the emitter dialog's record and moves it to and from a kernel emitter. For each field,
 * TransferEmitter merges the emitter's value into the record by mode and then writes the merged
 * value back. One call therefore serves loading, merging and storing. Values are rounded to 1e-12,
 * and tilt is converted between radians and degrees.
 */
#include "usr/hall/ardemitterparams.h"

#include <cstddef>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "lib/exception.h"
#include "usr/framework/edcmath.h"

void TArdEmitterParams::Reset() {
  modelName.Set(EDC_VNUL, "");
  power = TEdcFloat();
  height = TEdcFloat();
  // Tilt starts defined at 0, while power and height start undefined and must come from the
  // dialog.
  tilt.Set(0.0);
  targetSet = nullptr;
}

void TransferEmitter(TArdEmitterParams& params, int mode, EmEMITTER* emittObj) {
  CDE_ASSERT(emittObj != NULL);
  CDE_ENTER();
  CDE_TRY {
    TEdcShortStr name;
    if (emittObj->model != nullptr) name.Set(EDC_VVAL, emittObj->model->Head().name);
    else name.Set(EDC_VNUL, "");
    params.modelName.MergeValue(mode, name, true);
    EmMODEL* model = nullptr;
    if (name.id == EDC_VVAL) {
      model = EmModelGet(name.val);
      CDE_CHECK;
    }
    emittObj->SetModel(model);

    TEdcFloat power(RoundToPow10(emittObj->power, -12));
    params.power.MergeValue(mode, power);
    emittObj->power = power.val;
    TEdcFloat height(RoundToPow10(emittObj->position.z, -12));
    params.height.MergeValue(mode, height);
    emittObj->position.z = height.val;
    TEdcFloat tilt(RoundToPow10(RadToDeg(emittObj->tilt), -12));
    params.tilt.MergeValue(mode, tilt);
    emittObj->tilt = DegToRad(tilt.val);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
