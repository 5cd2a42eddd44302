/*
 * Sets every result of the hall's evaluation to zero and the fuel unit to an empty string.
 */
#include "usr/hall/ardevaluation.h"

void TRoomEvaluation::Clear() {
  height = minIrradiance = maxIrradiance = meanIrradiance = irradianceSpread = 0.0;
  heatLoss = emitterPower = airHeaterPower = floorArea = volume = 0.0;
  designAirTemp = achievableAirTemp = fuelPerHour = annualFuel = annualCost = 0.0;
  fuelUnit[0] = '\0';
}
