// The data of a warm-air unit type: name, power, air flow, temperature rise and
// dimensions. Units carry it, and the type catalogue's items hold it.
#pragma once
#include "usr/framework/edcvalue.h"

struct TArdAirHeaterTypeParams {
  TEdcShortStr typeName;  // EDC_VNUL: no type
  TEdcFloat power;        // [W]
  TEdcFloat airFlow;      // [m3/h]
  TEdcFloat tempRise;     // [deg C]
  TEdcFloat length;       // [m]
  TEdcFloat width;        // [m]
  TEdcFloat height;       // [m]

  TArdAirHeaterTypeParams() { Reset(); }
  // No type, every figure undefined.
  void Reset();
};
