/*
 * Checks TRoomEvaluation: AirTempAt takes the design air temperature as its value at 1.5 m and
 * changes it by 0.3 K per metre of height, and Clear zeroes every figure and empties the fuel
 * unit.
 */
#include "usr/hall/ardevaluation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Evaluation, AirTemperatureRisesWithHeight) {
  TRoomEvaluation ev;
  ev.designAirTemp = 16;
  EXPECT_DOUBLE_EQ(ev.AirTempAt(1.5), 16);
  // 1.5 m below the reference height gives 16 - 0.45 = 15.55; 3 m above gives 16 + 0.9 = 16.9.
  EXPECT_DOUBLE_EQ(ev.AirTempAt(0), 15.55);
  EXPECT_DOUBLE_EQ(ev.AirTempAt(4.5), 16.9);
}

TEST(Evaluation, ClearZeroesEveryFigureAndTheUnit) {
  TRoomEvaluation ev;
  double* figures[] = {&ev.height, &ev.minIrradiance, &ev.maxIrradiance, &ev.meanIrradiance,
                             &ev.irradianceSpread, &ev.heatLoss, &ev.emitterPower, &ev.airHeaterPower,
                             &ev.floorArea, &ev.volume, &ev.designAirTemp, &ev.achievableAirTemp,
                             &ev.fuelPerHour, &ev.annualFuel, &ev.annualCost};
  for (double* f : figures) *f = 7.5;
  std::strcpy(ev.fuelUnit, "kg");
  ev.Clear();
  for (const double* f : figures) EXPECT_EQ(*f, 0.0);
  EXPECT_STREQ(ev.fuelUnit, "");
}

}  // namespace
