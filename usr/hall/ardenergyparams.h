// The heat sources (fuel, regulation, price, permanent heat gain), as the
// heat-source dialog edits them, and their transfer to and from the hall's
// parameter record.
#pragma once
#include "usr/framework/edcvalue.h"

struct EmINFO;

struct TArdEnergyParams {
  TEdcShortStr fuel;   // the chosen list entry; its id is the fuel's code
  TEdcFloat control;   // effect of the regulation
  TEdcFloat price;     // per unit of fuel
  TEdcFloat heatGain;  // kW here, W in the parameter record

  TArdEnergyParams() { Reset(); }
  void Reset();  // all undefined
};

// As TransferPeriod; the heat gain is shown in kW and stored in W.
bool TransferEnergy(TArdEnergyParams& params, int mode, EmINFO* infoObj);
