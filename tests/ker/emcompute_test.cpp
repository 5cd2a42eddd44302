// The hall computations against figures worked by hand from the formulas.
//
// Common terms (hall L x W x H):
//   Hv = airChanges * L*W*H * 1.28*1010/3600                  [W/K], 1.28*1010/3600 = 0.359111
//   R = sum f*P, K = sum (1-f)*P, hs = sum f*P*z / R (emitters with a model)
//   a, b = sum U*A*tAdj below / above hs; c, d = sum U*A below / above hs
//   (floor all below, ceiling all above, walls split at hs)
//   tUpper = (K + b)/d; tLower = (R + Qa + a + Hv*tEx)/(c + Hv), Qa = warm air + heat gain
//   tLower > tUpper: one zone t = (R + Qa + K + a + b + Hv*tEx)/(c + d + Hv), hs = H
//   air temperature = t - (hs/2 - 1.5)*0.3
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ker/emairheater.h"
#include "ker/ememitter.h"
#include "ker/emhole.h"
#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "tests/support/memmedium.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A model whose grid is linear, v = c0 + cx*ix + cy*iy + cz*iz on 9 layers of
// 17 x 9 nodes, so that the interpolation inside |x|, |y|, z < 8 gives the linear
// value exactly.
void WriteLinearModel(const char* name, double radiantFraction, double nominalPower,
                      double c0, double cx, double cy, double cz) {
  EmMODELHEAD head;
  std::snprintf(head.name, sizeof head.name, "%s", name);
  head.size = AgPOINT(1.0, 0.5, 0.2);
  head.radiantFraction = radiantFraction;
  head.nominalPower = nominalPower;
  head.lowPower = nominalPower;
  EmGRID* grid = nullptr;
  EmMODEL model(head, &grid);
  grid->Alloc(8);
  for (int iz = 0; iz <= 8; ++iz) {
    grid->AllocLayer(iz, 8, 8);
    for (int iy = 0; iy <= 8; ++iy)
      for (int ix = -8; ix <= 8; ++ix) grid->Set(ix, iy, iz, c0 + cx * ix + cy * iy + cz * iz);
  }
  EmModelWrite(&model);
  ASSERT_FALSE(CdeFailed());
}

class HallComputation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char dir[] = "/tmp/emcompute_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    ASSERT_EQ(mkdir((folder + "/Modely").c_str(), 0755), 0);
    CdeSetProgramPath((folder + "/Ardenta").c_str());
    WriteLinearModel("Lin12", 0.6, 12000, 100, 2, 3, 5);
    WriteLinearModel("Lin8", 0.5, 8000, 50, 1, 2, 3);
    WriteLinearModel("Rad10", 0.9, 10000, 1, 0, 0, 0);
    WriteLinearModel("Spec6", 0.6, 10000, 1, 0, 0, 0);
    WriteLinearModel("Spec10", 1.0, 10000, 1, 0, 0, 0);
    WriteLinearModel("Nom12", 0.5, 12000, 1, 0, 0, 0);
    WriteLinearModel("Zero", 0.5, 0, 1, 0, 0, 0);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }
  static inline std::string folder;

  void TearDown() override { EXPECT_EQ(CdeXs.pending, XNULL); }

  static EmEMITTER* AddEmitter(EmROOM& room, const char* model, AgPOINT at, double power,
                               double planAngle = 0) {
    auto* e = new EmEMITTER;
    e->SetModel(model != nullptr ? EmModelGet(model) : nullptr);
    EXPECT_FALSE(CdeFailed());
    e->position = at;
    e->power = power;
    e->planAngle = planAngle;
    e->LinkTo(&room.Emitters());
    return e;
  }
  static void AddAirHeater(EmROOM& room, double power) {
    auto* a = new EmAIRHEATER;
    a->power = power;
    a->LinkTo(&room.AirHeaters());
  }
  static void SetThermal(EmTHERMAL& t, double u, double tAdjacent) {
    t.U = u;
    t.tAdjacent = tAdjacent;
  }
  static void Update(EmROOM& room) {
    room.Emitters().UpdateAll();
    room.Surfaces().UpdateAll();
  }
};

// Hall A: 20 x 10 x 6, floor U 0.4 over ground at 10, ceiling U 0.5 and walls U 0.8
// at -12, 0.5 air changes at -12, heat gain 1000 W, one warm-air unit of 5000 W;
// emitter 1 of model Lin12 (f 0.6, 12000 W nominal) at 12000 W, z 5; emitter 2 of
// model Lin8 (f 0.5, 8000 W nominal) at 6000 W, z 4, turned by 90 degrees.
class HallA : public HallComputation {
 protected:
  void SetUp() override {
    room = new EmROOM(20, 10, 6, "Intro", "Schluss", 20240131);
    EmINFO& i = room->Info();
    SetThermal(i.floor, 0.4, 10);
    SetThermal(i.ceiling, 0.5, -12);
    SetThermal(i.walls, 0.8, -12);
    i.airChanges = 0.5;
    i.tExchange = -12;
    i.heatGain = 1000;
    i.tOperating = 18;
    i.tMeanOut = 4;
    i.tReduced = 12;
    i.daysPerWeek = 6;
    i.hoursPerDay = 10;
    i.heatingDays = 220;
    i.control = 0.9;
    i.fuel = 2;
    i.price = 1.1;
    AddEmitter(*room, "Lin12", AgPOINT(5, 5, 5), 12000);
    AddEmitter(*room, "Lin8", AgPOINT(15, 5, 4), 6000, kPi / 2);
    AddAirHeater(*room, 5000);
    Update(*room);
  }
  void TearDown() override {
    delete room;
    HallComputation::TearDown();
  }
  EmROOM* room = nullptr;
};

TEST_F(HallA, AirTemperatureOfTwoZones) {
  // Hv = 0.5*1200*0.359111 = 215.46667
  // Qa = 5000 + 1000 = 6000
  // R = 0.6*12000 + 0.5*6000 = 10200; K = 4800 + 3000 = 7800
  // hs = (7200*5 + 3000*4)/10200 = 48000/10200 = 4.7058824
  // walls (perimeter 60, 6 high): above (6 - hs)*60 = 77.647059, below hs*60 = 282.352941
  // a = 0.4*200*10 + 0.8*282.352941*(-12) = 800 - 2710.588235 = -1910.588235
  // b = 0.5*200*(-12) + 0.8*77.647059*(-12) = -1200 - 745.411765 = -1945.411765
  // c = 80 + 225.882353 = 305.882353; d = 100 + 62.117647 = 162.117647
  // tUpper = (7800 - 1945.411765)/162.117647 = 36.113208
  // tLower = (10200 + 6000 - 1910.588235 - 2585.6)/(305.882353 + 215.466667) = 22.449091
  // tLower < tUpper: t = 22.449091 - (2.352941 - 1.5)*0.3 = 22.193209
  EXPECT_NEAR(room->AirTemperature(), 22.193209, 1e-5);
}

TEST_F(HallA, VolumeAndArea) {
  double volume = 0, area = 0;
  room->VolumeArea(volume, area);
  EXPECT_DOUBLE_EQ(volume, 1200.0);  // 20*10*6
  EXPECT_DOUBLE_EQ(area, 200.0);     // 20*10
}

TEST_F(HallA, HeatBalance) {
  // Whole envelope above: d = 0.4*200 + 0.5*200 + 0.8*360 = 468
  // b = 0.4*200*10 + 0.5*200*(-12) + 0.8*360*(-12) = 800 - 1200 - 3456 = -3856
  // Q = (468 + 215.46667)*18 - (215.46667*(-12) - 3856) = 12302.4 + 6441.6 = 18744
  double emitters = 0, air = 0, demand = 0;
  room->HeatBalance(emitters, air, demand);
  EXPECT_NEAR(demand, 18744.0, 1e-6);
  EXPECT_DOUBLE_EQ(emitters, 18000.0);  // set powers 12000 + 6000
  EXPECT_DOUBLE_EQ(air, 5000.0);
}

TEST_F(HallA, AnnualEnergyOfPropane) {
  // tMin = min(-12, 10, -12, -12) = -12; span = 18 + 12 = 30
  // rOp = (18 - 4)/30 = 14/30; rRed = (12 - 4)/30 = 8/30; week = 6/7; h = 10
  // D = 14/30*6/7*10 + ((24 - 10)*6/7 + 24/7)*8/30 = 4 + 108/7*8/30 = 8.1142857
  // amount = 0.9*0.65*220*18744*8.1142857*0.0036/43.13 = 1633.857443 kg
  // cost = 1.1 * amount = 1797.243187
  double amount = 0, cost = 0;
  room->AnnualEnergy(amount, cost);
  EXPECT_NEAR(amount, 1633.857443, 1e-5);
  EXPECT_NEAR(cost, 1797.243187, 1e-5);
}

TEST_F(HallA, FuelPerHourAtNominalPower) {
  // (12000 + 8000 nominal + 5000 warm air)*3600*(10/9)/43.13*1e-6 = 100/43.13
  EXPECT_NEAR(room->FuelPerHour(), 2.318572, 1e-6);
  room->Info().fuel = 1;
  EXPECT_NEAR(room->FuelPerHour(), 2.994012, 1e-6);  // 100/33.4
  EXPECT_DOUBLE_EQ(room->HeatingValue(), 33.4);
  room->Info().fuel = 0;
  EXPECT_EQ(room->FuelPerHour(), 0.0);
}

TEST_F(HallA, IrradianceSumsTheEmitters) {
  struct CASE {
    AgPOINT p;
    double expected;
  } cases[] = {
      // Emitter 1 at (5,5,5): model point (5.5, 0.25, 4.5): 100 + 11 + 0.75 + 22.5 = 134.25.
      // Emitter 2 at (15,5,4) turned 90 deg: offset (-4.5, 0.25, -3.5) turns to
      // (0.25, 4.5, 3.5): 50 + 0.25 + 9 + 10.5 = 69.75, times 6000/8000 = 52.3125.
      {AgPOINT(10.5, 5.25, 0.5), 134.25 + 52.3125},
      // Emitter 1: (-1, -1.5, 4) mirrored in y: 100 - 2 + 4.5 + 20 = 122.5;
      // emitter 2: (-1.5, 11, 3) lies beyond its grid (|y| >= 8): 0.
      {AgPOINT(4, 3.5, 1), 122.5},
      // Above both emitters: negative model z, outside both grids.
      {AgPOINT(10, 5, 5.5), 0.0},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(room->Irradiance(c.p), c.expected, 1e-9) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(HallA, EmittersWithoutAUsableModelAddNothing) {
  const AgPOINT p(10.5, 5.25, 0.5);
  const double before = room->Irradiance(p);
  // No model, and a model without nominal power.
  AddEmitter(*room, nullptr, AgPOINT(10, 5, 1), 5000);
  AddEmitter(*room, "Zero", AgPOINT(10, 5, 1), 5000);
  Update(*room);
  EXPECT_EQ(room->Irradiance(p), before);
  double emitters = 0, air = 0, demand = 0;
  room->HeatBalance(emitters, air, demand);
  EXPECT_DOUBLE_EQ(emitters, 18000.0);
  EXPECT_NEAR(room->AirTemperature(), 22.193209, 1e-5);
  EXPECT_NEAR(room->FuelPerHour(), 2.318572, 1e-6);
}

// Hall B: 30 x 12 x 8, floor U 0.3 over ground at 5, ceiling U 0.4 and walls U 0.6
// at -15, 0.3 air changes at -15, no heat gain, one warm-air unit of 8000 W; two
// emitters of one model (f 0.9, nominal 10000 W) at 10000 W, z 6 and 7000 W, z 7.
class HallB : public HallComputation {
 protected:
  void SetUp() override {
    room = new EmROOM(30, 12, 8, "Intro", "Schluss", 20240131);
    EmINFO& i = room->Info();
    SetThermal(i.floor, 0.3, 5);
    SetThermal(i.ceiling, 0.4, -15);
    SetThermal(i.walls, 0.6, -15);
    i.airChanges = 0.3;
    i.tExchange = -15;
    i.tOperating = 16;
    i.tMeanOut = 3;
    i.tReduced = 16;
    i.daysPerWeek = 7;
    i.hoursPerDay = 24;
    i.heatingDays = 240;
    i.control = 1.0;
    i.fuel = 1;
    i.price = 0.8;
    AddEmitter(*room, "Rad10", AgPOINT(10, 6, 6), 10000);
    AddEmitter(*room, "Rad10", AgPOINT(20, 6, 7), 7000);
    AddAirHeater(*room, 8000);
    Update(*room);
  }
  void TearDown() override {
    delete room;
    HallComputation::TearDown();
  }
  EmROOM* room = nullptr;
};

TEST_F(HallB, AirTemperatureOfOneMixedZone) {
  // Hv = 0.3*2880*0.359111 = 310.272
  // R = 0.9*17000 = 15300; K = 1700; hs = (9000*6 + 6300*7)/15300 = 6.4117647
  // walls (perimeter 84, 8 high): above (8 - hs)*84 = 133.411765, below 538.588235
  // a = 0.3*360*5 + 0.6*538.588235*(-15) = 540 - 4847.294118 = -4307.294118
  // b = 0.4*360*(-15) + 0.6*133.411765*(-15) = -2160 - 1200.705882 = -3360.705882
  // c = 108 + 323.152941 = 431.152941; d = 144 + 80.047059 = 224.047059
  // tUpper = (1700 - 3360.705882)/224.047059 = -7.412308
  // tLower = (15300 + 8000 - 4307.294118 - 4654.08)/(431.152941 + 310.272) = 19.339282
  // tLower > tUpper: t = (15300 + 8000 + 1700 - 7668 - 4654.08)/(655.2 + 310.272)
  //   = 12677.92/965.472 = 13.131318, hs = 8: 13.131318 - (4 - 1.5)*0.3 = 12.381318
  EXPECT_NEAR(room->AirTemperature(), 12.381318, 1e-5);
}

TEST_F(HallB, HeatBalanceAndYear) {
  // d = 0.3*360 + 0.4*360 + 0.6*672 = 655.2; b = 540 - 2160 - 6048 = -7668
  // Q = (655.2 + 310.272)*16 - (310.272*(-15) - 7668) = 15447.552 + 12322.08 = 27769.632
  double emitters = 0, air = 0, demand = 0;
  room->HeatBalance(emitters, air, demand);
  EXPECT_NEAR(demand, 27769.632, 1e-6);
  EXPECT_DOUBLE_EQ(emitters, 17000.0);
  EXPECT_DOUBLE_EQ(air, 8000.0);
  // tMin = -15, span 31, rOp = rRed = 13/31, week 1, h 24: D = 13/31*24 = 10.064516
  // amount = 1*0.65*240*27769.632*10.064516*0.0036/33.4 = 4699.413467 m3; cost *0.8
  double amount = 0, cost = 0;
  room->AnnualEnergy(amount, cost);
  EXPECT_NEAR(amount, 4699.413467, 1e-5);
  EXPECT_NEAR(cost, 3759.530773, 1e-5);
}

TEST_F(HallB, FuelPerHourCountsNominalPowers) {
  // Nominal 10000 twice (not the set 17000) + 8000 warm air = 28000:
  // 28000*4000/33.4e6 = 3.353293
  EXPECT_NEAR(room->FuelPerHour(), 3.353293, 1e-6);
}

// Hall C: 10 x 10 x 5, U 1 and far side 0 everywhere, no air exchange; one emitter
// at z 4 with 10000 W.
class HallC : public HallComputation {
 protected:
  void Build(const char* model) {
    room = new EmROOM(10, 10, 5, "Intro", "Schluss", 20240131);
    EmINFO& i = room->Info();
    SetThermal(i.floor, 1, 0);
    SetThermal(i.ceiling, 1, 0);
    SetThermal(i.walls, 1, 0);
    if (model != nullptr) AddEmitter(*room, model, AgPOINT(5, 5, 4), 10000);
    Update(*room);
  }
  void TearDown() override {
    delete room;
    HallComputation::TearDown();
  }
  EmROOM* room = nullptr;
};

TEST_F(HallC, AirTemperatureCases) {
  // f 0.6: R 6000, K 4000, hs 4; walls below 4*40 = 160, above 40
  // c = 100 + 160 = 260, d = 100 + 40 = 140, a = b = 0
  // tUpper = 4000/140 = 28.571429; tLower = 6000/260 = 23.076923
  // t = 23.076923 - (2 - 1.5)*0.3 = 22.926923
  Build("Spec6");
  EXPECT_NEAR(room->AirTemperature(), 22.926923, 1e-6);
  delete room;
  // f 1.0: tUpper 0 < tLower: one zone 10000/400 = 25, hs 5: 25 - 1*0.3 = 24.7
  Build("Spec10");
  EXPECT_NEAR(room->AirTemperature(), 24.7, 1e-9);
  delete room;
  // With 0.5 air changes at -12: Hv = 0.5*500*0.359111 = 89.777778
  // tLower = (6000 - 12*89.777778)/(260 + 89.777778) = 14.073698; - 0.15 = 13.923698
  Build("Spec6");
  room->Info().airChanges = 0.5;
  room->Info().tExchange = -12;
  EXPECT_NEAR(room->AirTemperature(), 13.923698, 1e-6);
  delete room;
  // Nothing to balance: no emitter, no loss, no gain: 0 and no correction.
  Build(nullptr);
  room->Info().floor.U = room->Info().ceiling.U = room->Info().walls.U = 0;
  EXPECT_EQ(room->AirTemperature(), 0.0);
}

TEST_F(HallC, OpeningWithItsOwnFarSide) {
  // Opening 2 x 1 on wall A centred at (5, 2), U 3, far side -10 (own): at hs 4
  // it lies below: a = 3*2*(-10) = -60, c = 100 + (160 - 2) + 3*2 = 264, d = 140
  // tLower = (6000 - 60)/264 = 22.5; - 0.15 = 22.35
  Build("Spec6");
  auto* hole = new EmHOLE;
  hole->size = AgPOINT(2, 1, 0);
  hole->centre = AgPOINT(5, 2, 0);
  hole->flags = EM_HOLE_OWNTEMP;
  hole->thermal.U = 3;
  hole->thermal.tAdjacent = -10;
  hole->LinkTo(&room->Surfaces().FirstWall()->Holes());
  Update(*room);
  EXPECT_NEAR(room->AirTemperature(), 22.35, 1e-9);
  // Heat balance at 18: d = 100 + 100 + 200 - 2 + 6 = 404, b = -60
  // Q = 404*18 - (-60) = 7332
  room->Info().tOperating = 18;
  double emitters = 0, air = 0, demand = 0;
  room->HeatBalance(emitters, air, demand);
  EXPECT_NEAR(demand, 7332.0, 1e-9);
}

TEST_F(HallC, EvaluationWithoutSurfaceCoefficientsStaysFinite) {
  // The evaluation's order: frames, air temperature, surface temperatures, figures,
  // map and scale. Walls with U 1 and alpha 0 take their far side's temperature
  // (share 1); a ceiling with U 0 and alpha 0 stays at the air's (share 0).
  Build("Spec6");
  EmINFO& i = room->Info();
  i.walls.alpha = 0;
  i.ceiling.alpha = 0;
  i.ceiling.U = 0;
  // The ceiling lies above the split: c stays 260, tLower 23.076923 < tUpper 100.
  const double t = room->AirTemperature();
  EXPECT_NEAR(t, 22.926923, 1e-6);
  room->Surfaces().SurfaceTemperatures(t);
  EXPECT_EQ(i.walls.tSurface, 0.0);
  EXPECT_NEAR(i.ceiling.tSurface, t, 1e-12);
  EXPECT_NEAR(i.ceiling.radiant, 0.0, 1e-9);
  EXPECT_TRUE(std::isfinite(i.walls.radiant));
  const double e = room->Irradiance(AgPOINT(5, 5, 1));  // model value 1 at factor 1
  EXPECT_EQ(e, 1.0);
  EXPECT_TRUE(std::isfinite(EmROOM::ResultantTemperature(e, t)));
}

TEST_F(HallC, HeatDemandCases) {
  Build("Spec6");
  EmINFO& i = room->Info();
  double emitters = 0, air = 0, demand = 0;
  i.tOperating = 18;  // 400 m2 at U 1: 400*18
  room->HeatBalance(emitters, air, demand);
  EXPECT_NEAR(demand, 7200.0, 1e-9);
  EXPECT_DOUBLE_EQ(emitters, 10000.0);
  EXPECT_EQ(air, 0.0);
  i.airChanges = 0.5;  // (400 + 89.777778)*18 + 12*89.777778 = 9893.333333
  i.tExchange = -12;
  room->HeatBalance(emitters, air, demand);
  EXPECT_NEAR(demand, 9893.333333, 1e-6);
  i.tOperating = -20;  // below every far side: no demand
  room->HeatBalance(emitters, air, demand);
  EXPECT_EQ(demand, 0.0);
}

TEST_F(HallC, AnnualEnergyCases) {
  Build("Spec6");
  EmINFO& i = room->Info();
  i.tOperating = 18;  // Q = 7200
  i.tMeanOut = 4;
  i.tReduced = 10;
  i.daysPerWeek = 5;
  i.hoursPerDay = 8;
  i.heatingDays = 200;
  i.control = 1;
  i.price = 0.5;
  // tMin 0, span 18: rOp 14/18, rRed 6/18, week 5/7
  // D = 14/18*5/7*8 + (16*5/7 + 24*2/7)*6/18 = 4.444444 + 6.095238 = 10.539683
  // amount = 0.65*200*7200*10.539683*0.0036/33.4 = 1063.308811; cost 531.654405
  double amount = 0, cost = 0;
  room->AnnualEnergy(amount, cost);
  EXPECT_NEAR(amount, 1063.308811, 1e-5);
  EXPECT_NEAR(cost, 531.654405, 1e-5);
  i.fuel = 3;  // no fuel of the system
  room->AnnualEnergy(amount, cost);
  EXPECT_EQ(amount, 0.0);
  EXPECT_EQ(cost, 0.0);
  i.fuel = 1;  // operating at the lowest far side: no span, no full-load hours
  i.tOperating = 0;
  room->AnnualEnergy(amount, cost);
  EXPECT_EQ(amount, 0.0);
}

TEST_F(HallC, AnnualEnergyTakesTheSpanFromTheColdestFarSide) {
  // One far side at -10, the others 0: tMin -10 whichever it is, span 28,
  // rOp 14/28, rRed 6/28, week 5/7, h 8:
  // D = 14/28*5/7*8 + (16*5/7 + 24*2/7)*6/28 = 20/7 + 128/7*3/14 = 664/98 = 6.775510
  // Q = 400*18 - b, b = A*(-10) of the cold side (exchange: no air changes, b 0):
  // exchange 7200, floor or ceiling (100 m2) 8200, walls (200 m2) 9200
  // amount = 0.65*200*Q*D*0.0036/33.4; cost = 0.5*amount
  struct CASE {
    const char* side;
    double EmINFO::*t;
    EmTHERMAL EmINFO::*thermal;
    double amount;
  } cases[] = {
      {"exchange", &EmINFO::tExchange, nullptr, 683.555664},
      {"floor", nullptr, &EmINFO::floor, 778.493951},
      {"ceiling", nullptr, &EmINFO::ceiling, 778.493951},
      {"walls", nullptr, &EmINFO::walls, 873.432238},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.side);
    Build("Spec6");
    EmINFO& i = room->Info();
    i.tOperating = 18;
    i.tMeanOut = 4;
    i.tReduced = 10;
    i.daysPerWeek = 5;
    i.hoursPerDay = 8;
    i.heatingDays = 200;
    i.control = 1;
    i.price = 0.5;
    if (c.t != nullptr) i.*c.t = -10;
    if (c.thermal != nullptr) (i.*c.thermal).tAdjacent = -10;
    double amount = 0, cost = 0;
    room->AnnualEnergy(amount, cost);
    EXPECT_NEAR(amount, c.amount, 1e-5);
    EXPECT_NEAR(cost, 0.5 * c.amount, 1e-5);
    delete room;
    room = nullptr;
  }
}

TEST_F(HallC, FuelPerHourOfTwoEmitters) {
  // Nominal 10000 + 12000 + warm air 2000 = 24000 W: 24000*4000/33.4e6 = 2.874251
  Build("Spec6");
  AddEmitter(*room, "Nom12", AgPOINT(2, 2, 4), 6000);
  AddAirHeater(*room, 2000);
  EXPECT_NEAR(room->FuelPerHour(), 2.874251, 1e-6);
}

TEST_F(HallComputation, VolumeAreaWithCornersInEitherOrder) {
  EmROOM room(40, 20, 8, "Intro", "Schluss", 20240131);
  double volume = 0, area = 0;
  room.VolumeArea(volume, area);
  EXPECT_DOUBLE_EQ(volume, 6400.0);  // 40*20*8
  EXPECT_DOUBLE_EQ(area, 800.0);     // 40*20
  EXPECT_EQ(room.Irradiance(AgPOINT(1, 1, 1)), 0.0);  // no emitters

  // A document whose box runs from (40,20,8) to (0,0,0).
  std::vector<uint8_t> doc;
  PutBegin(doc);
  PutBegin(doc);
  PutReals(doc, {40, 20, 8, 0, 0, 0});
  PutEnd(doc);
  PutBegin(doc);  // no emitters
  PutEnd(doc);
  PutEnd(doc);
  MemMedium m(doc);
  EmROOM read(0, 0, 0, "Intro", "Schluss", 20240131);
  read.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  read.VolumeArea(volume, area);
  EXPECT_DOUBLE_EQ(volume, 6400.0);
  EXPECT_DOUBLE_EQ(area, 800.0);
}

TEST(ResultantTemperature, Table) {
  struct CASE {
    double irradiance, tAir, expected;
  } cases[] = {
      {0, 20, 20},
      // Tr = (288.15^4 + 100/5.6687e-8)^0.25 - 273.15 = 31.889408; 0.75*15 + 0.25*Tr
      {100, 15, 19.222352},
      // Tr = (291.15^4 + 250/5.6687e-8)^0.25 - 273.15 = 55.002452
      {250, 18, 27.250613},
      // 293.15^4 = 7.385e9 < 1000/5.6687e-8 = 1.764e10: radicand clamped at 0,
      // Tr = -273.15: 15 - 68.2875
      {-1000, 20, -53.2875},
  };
  for (const CASE& c : cases) {
    const double r = EmROOM::ResultantTemperature(c.irradiance, c.tAir);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_NEAR(r, c.expected, 1e-6) << c.irradiance << " W/m2 at " << c.tAir;
  }
}

}  // namespace
