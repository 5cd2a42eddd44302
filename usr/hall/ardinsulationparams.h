// The building construction and the air exchange, as the construction dialog
// edits them, and their transfer to and from the hall's parameter record.
#pragma once
#include "usr/framework/edcvalue.h"

struct EmINFO;

struct TArdInsulationParams {
  TEdcFloat floorU;      // W/(m2 K)
  TEdcFloat floorT;      // ground below the floor [deg C]
  TEdcFloat wallU;       // W/(m2 K), all four walls
  TEdcFloat wallT;       // outside the walls [deg C]
  TEdcFloat ceilingU;    // W/(m2 K)
  TEdcFloat ceilingT;    // above the ceiling [deg C]
  TEdcFloat airChanges;  // hall volumes per hour
  TEdcFloat tExchange;   // of the exchanged air [deg C]

  TArdInsulationParams() { Reset(); }
  void Reset();  // all undefined
};

// As TransferPeriod.
bool TransferInsulation(TArdInsulationParams& params, int mode, EmINFO* infoObj);
