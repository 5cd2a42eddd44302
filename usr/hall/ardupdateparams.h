// The parameters of the irradiation map, entered in the update dialog and kept by
// the floor plan from one update to the next.
#pragma once
#include "usr/framework/edcvalue.h"

struct TArdUpdateParams {
  TEdcFloat height{0.0};     // calculation height above the floor [m]
  TEdcFloat minIntensity;    // lower end of the scale [W/m2]; used when defined
  TEdcFloat maxIntensity;    // upper end of the scale [W/m2]; used when defined
  TEdcFloat airTemperature;  // design air temperature [deg C]; used when defined
  TEdcInt conceptGrid{1};    // "concept" (a C++ keyword): not 0, the three times coarser grid
  TEdcInt fineScale{1};      // not 0: 12 colours, else 3

  // Height 0, no limits, no air temperature, the coarse grid and 12 colours.
  void Reset() { *this = TArdUpdateParams(); }
};
