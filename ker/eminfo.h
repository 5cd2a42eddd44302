// The hall's parameter record: construction, air exchange, heating period, fuel and
// working conditions. The hall model reads and writes it as one document record.
#pragma once
#include <cstdint>
#include "ker/emthermal.h"

enum { EM_FUEL_GAS = 1, EM_FUEL_PROPANE = 2 };

struct EmINFO {
  EmTHERMAL floor;      // tAdjacent: ground below the floor
  EmTHERMAL ceiling;    // tAdjacent: outside above the ceiling
  EmTHERMAL walls;      // one record for all four walls
  double airChanges = 0;     // hall volumes per hour
  double tExchange = 0;      // deg C of the exchanged air
  int32_t heatingDays = 0;
  int32_t daysPerWeek = 0;
  double hoursPerDay = 0;
  double tMeanOut = 0;
  double tDesignOut = 0;
  double tOperating = 0;
  double tReduced = 0;
  double tResultTarget = 0;
  int32_t fuel = EM_FUEL_GAS;
  double control = 0;
  double price = 0;          // per unit of fuel
  double heatGain = 0;       // W
  int32_t workClass = 0;
  int32_t posture = 1;
};
