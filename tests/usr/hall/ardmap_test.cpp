/*
 * Tests for the hall irradiance map. The first three tests check the helper figures: colour
 * classes, splitting a value into mantissa and exponent, and field statistics. The fixture builds
 * a 21 by 10 by 8 room with two bump emitters. Each fixture test evaluates that room with
 * ArdEvaluateRoom, then builds the map with ArdBuildMap, so the evaluation is filled in even when
 * no map is built.
 */
#include "usr/hall/ardmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ker/emairheater.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/resource.h"
#include "tests/support/bumpmodel.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardpalette.h"
#include "usr/hall/ardupdateparams.h"

namespace {

TEST(MapFigures, ColourClassesOfTheWorkedScales) {
  // Each scale factor is (n - 2) / (hi - lo). For 0..500 with 12 colours that is 0.02, so 120
  // scales to 2.4 and lands in class 3. An input of 100 scales to exactly 2 and stays in class 2.
  // Values are held to classes 0 to n - 1, and NaN falls to class 0.
  struct Case { double e, lo, hi; int n, index; } cases[] = {
      {0, 0, 500, 12, 0},     {-5, 0, 500, 12, 0},    {120, 0, 500, 12, 3},   {100, 0, 500, 12, 2},
      {500, 0, 500, 12, 10},  {500.1, 0, 500, 12, 11}, {1e300, 0, 500, 12, 11}, {-1e300, 0, 500, 12, 0},
      {100, 100, 200, 3, 0},  {150, 100, 200, 3, 1},  {200, 100, 200, 3, 1},  {200.5, 100, 200, 3, 2},
      {std::nan(""), 0, 500, 12, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArdMapColorIndex(c.e, c.lo, (c.n - 2) / (c.hi - c.lo), c.n), c.index) << c.e << " " << c.n;
}

TEST(MapFigures, SplitExponent) {
  // 499.99999999 must round to mantissa 5.0 with exponent 2, not 4.99... or 0.5 with exponent 3.
  struct Case { double v, mantissa; int exponent; } cases[] = {
      {350, 3.5, 2}, {0, 0, 0}, {-0.0125, -1.25, -2}, {1e300, 1, 300}, {499.99999999, 5.0, 2},
  };
  for (const Case& c : cases) {
    // Seeded with 99 so that the case for 0 shows the exponent is always written.
    int e = 99;
    EXPECT_DOUBLE_EQ(SplitExponent(c.v, &e), c.mantissa) << c.v;
    EXPECT_EQ(e, c.exponent) << c.v;
  }
}

TEST(MapFigures, StatisticsAndASpreadThatStaysFinite) {
  const double values[] = {100, 300, 200, 0};
  TArdMapStats s = ArdMapStatistics(values, 4);
  EXPECT_EQ(s.min, 0);
  EXPECT_EQ(s.max, 300);
  EXPECT_EQ(s.mean, 150);
  // The spread is the sample standard deviation over the mean. The squared deviations from 150 sum
  // to 50000 and are divided by n - 1 = 3.
  EXPECT_DOUBLE_EQ(s.spread, std::sqrt(50000.0 / 3) / 150);
  // A uniform field whose sums cancel to slightly below 0.
  std::vector<double> uniform(169 * 81, 0.1 + 0.2);
  // 169 by 81 is the default grid size, so this is the size of a real field.
  s = ArdMapStatistics(uniform.data(), int64_t(uniform.size()));
  EXPECT_TRUE(std::isfinite(s.spread));
  EXPECT_GE(s.spread, 0);
  EXPECT_LT(s.spread, 1e-6);
  const double zeros[] = {0, 0, 0};
  // A mean of 0 must give a spread of 0, not a division by zero.
  EXPECT_EQ(ArdMapStatistics(zeros, 3).spread, 0);
}

class MapBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    compal = BuildCompositePalette(&palette);
    room = new EmROOM(21, 10, 8, "E", "S", 20240131);
    EmMODEL* bump = NewBumpModel("Bump", 20000);
    AddBumpEmitter(room->Emitters(), bump, AgPOINT(5, 5, 6), 0, 0, 16000);
    AddBumpEmitter(room->Emitters(), bump, AgPOINT(15, 4, 6), 0.5, 0.3, 20000);
    EmModelRelease(bump);
  }
  void TearDown() override {
    delete room;
    // Any exception left pending by a test fails it here, after the room is gone.
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  // The evaluation has to run first, because ArdBuildMap reads its min and max irradiance.
  std::unique_ptr<TArdIrradiationMap> Build() {
    ArdEvaluateRoom(*room, params, ev);
    return ArdBuildMap(*room, params, palette, ev);
  }
  TArdRoomPalette palette;
  std::unique_ptr<TPalette> compal;
  EmROOM* room = nullptr;
  TArdUpdateParams params;
  TRoomEvaluation ev;
};

TEST_F(MapBuild, DefaultParametersGiveTheCoarseGridTwelveColoursAndThirteenSteps) {
  auto map = Build();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->grid.columns, 169);
  EXPECT_EQ(map->grid.rows, 81);
  EXPECT_EQ(map->grid.height, 0.0);
  // There are 13 steps: a header step without a colour, then one step for each of the 12 colours.
  // The last step is labelled "mehr".
  EXPECT_EQ(map->scale->count, 13);
  EXPECT_FALSE(map->scale->steps[0].hasColor);
  EXPECT_STREQ(map->scale->steps[12].text1, "mehr");
  EXPECT_EQ(map->scale->steps[12].color, palette.scale12.Color(11));
  // Every cell has the colour of the hall's own irradiance at it.
  const double factor = 10 / (ev.maxIrradiance - ev.minIrradiance);
  for (int64_t i = 0; i < map->grid.columns; i += 7)
    for (int64_t j = 0; j < map->grid.rows; j += 5) {
      const double e = room->Irradiance(map->grid.Cell(i, j));
      ASSERT_EQ(map->CellColor(i, j), palette.scale12.Color(ArdMapColorIndex(e, ev.minIrradiance, factor, 12)));
    }
  EXPECT_GT(ev.maxIrradiance, 100);
  EXPECT_GE(ev.minIrradiance, 0);
  EXPECT_GT(ev.meanIrradiance, ev.minIrradiance);
  EXPECT_GT(ev.irradianceSpread, 0);
}

TEST_F(MapBuild, TheWorkedScaleOfZeroToFiveHundred) {
  params.minIntensity.Set(0);
  params.maxIntensity.Set(500);
  params.height.Set(1.0);
  params.airTemperature.Set(20.15);  // 20 deg C at 1 m
  auto map = Build();
  ASSERT_NE(map, nullptr);
  const TColorScale& s = *map->scale;
  // The E+2 header matches SplitExponent: the labels are irradiance in hundreds.
  EXPECT_STREQ(s.steps[0].text1, "Strahlungsint. [E+2 W/m2]");
  EXPECT_STREQ(s.steps[0].text2, "Ergebnistemperatur [C]");
  // Steps of 50 W/m2 in hundreds; the resultant temperature at 20 deg C air,
  // ((20 + tr) / 2 + 20) / 2 with tr the radiant temperature of the step,
  // worked out by hand.
  const char* rows[11][2] = {{"0.00", "20.0"}, {"0.50", "22.1"}, {"1.00", "24.0"}, {"1.50", "25.8"},
                             {"2.00", "27.5"}, {"2.50", "29.1"}, {"3.00", "30.6"}, {"3.50", "32.0"},
                             {"4.00", "33.4"}, {"4.50", "34.7"}, {"5.00", "35.9"}};
  for (int i = 0; i <= 10; ++i) {
    // Step i + 1 carries colour i. Step 0 is the header.
    EXPECT_STREQ(s.steps[i + 1].text1, rows[i][0]) << i;
    EXPECT_STREQ(s.steps[i + 1].text2, rows[i][1]) << i;
    EXPECT_EQ(s.steps[i + 1].color, palette.scale12.Color(i));
  }
  EXPECT_EQ(ev.height, 1.0);
}

TEST_F(MapBuild, ThreeColoursGiveFourSteps) {
  // Turning off both the fine scale and the concept grid gives the 505-column grid and the
  // 3-colour palette.
  params.fineScale.Set(0);
  params.conceptGrid.Set(0);
  auto map = Build();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->grid.columns, 505);
  ASSERT_EQ(map->scale->count, 4);
  EXPECT_EQ(map->scale->steps[1].color, palette.scale3.Color(0));
  EXPECT_EQ(map->scale->steps[3].color, palette.scale3.Color(2));
}

TEST_F(MapBuild, TitleAndNoteVariants) {
  struct Case { bool enterAir; int workClass; double target; const char* titleEnd; const char* note; } cases[] = {
      {false, 0, 20, " \xB0" "C", "(eingegebene Soll-Ergebnistemperatur ist 20 \xB0" "C)"},
      {true, 3, 20, "Leistung erh\xF6hen!",
       "(eingegebene Soll-Ergebnistemperatur ist 20 \xB0" "C, aber hygienisch zul\xE4\xDFig ist 14 - 18 \xB0" "C)"},
      {false, 3, 16, " \xB0" "C", "(eingegebene Soll-Ergebnistemperatur ist 16 \xB0" "C)"},
      {false, 1, 16.5, " \xB0" "C",
       "(eingegebene Soll-Ergebnistemperatur ist 16.5 \xB0" "C, aber hygienisch zul\xE4\xDFig ist 20 - 24 \xB0" "C)"},
  };
  for (const Case& c : cases) {
    room->Info().workClass = c.workClass;
    room->Info().tResultTarget = c.target;
    // This resets the parameter to unset, so an air temperature entered in one case does not carry
    // into the next.
    params.airTemperature = TEdcFloat();
    if (c.enterAir) params.airTemperature.Set(99.5);
    auto map = Build();
    ASSERT_NE(map, nullptr);
    const std::string title = map->scale->title;
    // Only the end of the title is compared, because the text before it depends on the case.
    EXPECT_EQ(title.substr(title.size() - std::string(c.titleEnd).size()), c.titleEnd) << title;
    if (c.enterAir) {
      EXPECT_EQ(title.rfind("Werte g\xFCltig bei Lufttemperatur von 99.5 \xB0" "C, die jedoch", 0), 0u);
    }
    EXPECT_STREQ(map->scale->note, c.note);
  }
}

TEST_F(MapBuild, WarmAirPowerReplacesTheTemperaturesByDashes) {
  // Linking the unit into the room's air heater list is what makes ev.airHeaterPower non-zero.
  auto* unit = new EmAIRHEATER;
  unit->power = 30000;
  unit->LinkTo(&room->AirHeaters());
  auto map = Build();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(ev.airHeaterPower, 30000);
  // With warm-air power present, every coloured step shows "-" in place of a resultant
  // temperature.
  for (int i = 1; i < map->scale->count; ++i) EXPECT_STREQ(map->scale->steps[i].text2, "-") << i;
  EXPECT_STREQ(map->scale->steps[12].text1, "mehr");
}

TEST_F(MapBuild, NoSpreadGivesNoMapButKeepsTheFigures) {
  // With no emitters there is no spread, so there is no map. Floor area 21 * 10 = 210 and volume
  // 210 * 8 = 1680 are still filled in.
  room->Emitters().DeleteAll();
  EXPECT_EQ(Build(), nullptr);
  EXPECT_EQ(ev.maxIrradiance, 0);
  EXPECT_EQ(ev.meanIrradiance, 0);
  EXPECT_EQ(ev.irradianceSpread, 0);
  EXPECT_EQ(ev.floorArea, 210);
  EXPECT_EQ(ev.volume, 1680);
  // A user minimum that is not below the user maximum: no map either.
  params.minIntensity.Set(300);
  params.maxIntensity.Set(300);
  EXPECT_EQ(Build(), nullptr);
}

TEST_F(MapBuild, EvaluationHoldsTheKernelsFigures) {
  room->Info().fuel = EM_FUEL_PROPANE;
  params.airTemperature.Set(14);
  auto map = Build();
  double emitters, air, demand, fuel, cost;
  room->HeatBalance(emitters, air, demand);
  room->AnnualEnergy(fuel, cost);
  // 16000 + 20000 W from the two fixture emitters.
  EXPECT_EQ(ev.emitterPower, 36000);
  EXPECT_EQ(ev.emitterPower, emitters);
  EXPECT_EQ(ev.heatLoss, demand);
  EXPECT_EQ(ev.annualFuel, fuel);
  EXPECT_EQ(ev.annualCost, cost);
  EXPECT_EQ(ev.fuelPerHour, room->FuelPerHour());
  EXPECT_EQ(ev.achievableAirTemp, room->AirTemperature());
  EXPECT_EQ(ev.designAirTemp, 14);
  // Propane is reported in kg.
  EXPECT_STREQ(ev.fuelUnit, "kg");
}

TEST_F(MapBuild, AnAllocationFailureLeavesNoMap) {
  // ArdBuildMap is called without a fresh evaluation, so the failure comes from the build itself.
  CdeInjectFailure(XALLOC, 1);
  EXPECT_EQ(ArdBuildMap(*room, params, palette, ev), nullptr);
  EXPECT_EQ(CdeXs.pending, XALLOC);
  // Clears the pending XALLOC so that the check in TearDown passes.
  CdeTake();
}

}  // namespace
