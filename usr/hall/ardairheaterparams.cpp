/*
 * Resets and copies the type record and moves values between it and a kernel unit.
 * TransferAirHeater runs the type name and each of six figures through MergeValue in the given
 * mode. It then writes the merged value back into the unit, which in read modes rewrites the unit
 * with its own values.
 */
#include "usr/hall/ardairheaterparams.h"

#include <cstddef>

#include "ker/emairheater.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcmath.h"

void TArdAirHeaterTypeParams::Reset() {
  // EDC_VNUL with empty text marks the absence of a type; the figures return to a default
  // TEdcFloat.
  typeName.Set(EDC_VNUL, "");
  power = TEdcFloat();
  airFlow = TEdcFloat();
  tempRise = TEdcFloat();
  length = TEdcFloat();
  width = TEdcFloat();
  height = TEdcFloat();
}

void TArdAirHeaterTypeParams::CopyValues(const TArdAirHeaterTypeParams& other) {
  typeName.Assign(other.typeName);
  power = other.power;
  airFlow = other.airFlow;
  tempRise = other.tempRise;
  length = other.length;
  width = other.width;
  height = other.height;
}

void TArdAirHeaterParams::Reset() {
  TArdAirHeaterTypeParams::Reset();
  // Resetting also drops the target set, so nothing can be created until the dialog is confirmed
  // again.
  targetSet = nullptr;
}

bool TransferAirHeater(TArdAirHeaterTypeParams& params, int mode, EmAIRHEATER* airhtObj) {
  CDE_ASSERT(airhtObj != NULL);
  const bool typed = airhtObj->typeName[0] != '\0';
  TEdcShortStr name;
  name.Set(typed ? EDC_VVAL : EDC_VNUL, airhtObj->typeName);
  bool ok = params.typeName.MergeValue(mode, name, false);
  // The name is cleared first, so a merged name that is not a value leaves the unit without a
  // type.
  airhtObj->typeName[0] = '\0';
  if (name.id == EDC_VVAL) StrCopy(airhtObj->typeName, name.val, sizeof airhtObj->typeName);

  // The figures of a unit without a type count as not given.
  struct Figure {
    TEdcFloat& value;
    double& field;
  } figures[] = {
      {params.power, airhtObj->power},   {params.airFlow, airhtObj->airFlow}, {params.tempRise, airhtObj->tempRise},
      {params.length, airhtObj->size.x}, {params.width, airhtObj->size.y},    {params.height, airhtObj->size.z},
  };
  for (Figure& f : figures) {
    TEdcFloat temp(RoundToPow10(f.field, -12));
    // A unit without a type yields undefined figures whatever its fields hold.
    if (!typed) temp.id = EDC_VUDF;
    // MergeValue comes before && ok so that every figure is merged even after one has failed.
    ok = f.value.MergeValue(mode, temp) && ok;
    f.field = temp.val;
  }
  return ok;
}
