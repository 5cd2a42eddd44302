// The parameter dialogs' records against the hall's parameter record: loading
// rounds and writes back, storing keeps what the dialog left undefined, the heat
// gain is kW in the dialog and W in the hall, choices travel as their entry ids.
#include <gtest/gtest.h>

#include "ker/eminfo.h"
#include "lib/exception.h"
#include "usr/hall/ardenergyparams.h"
#include "usr/hall/ardhygieneparams.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardperiodparams.h"

namespace {

class InfoTransfer : public ::testing::Test {
 protected:
  // A transfer that raised a failure but still returned true would otherwise go unnoticed, so each
  // test must leave nothing pending.
  void TearDown() override { EXPECT_EQ(CdeXs.pending, XNULL); }
};

TEST_F(InfoTransfer, LoadingRoundsAndWritesTheRoundedNumbersBack) {
  EmINFO info;
  info.heatingDays = 220;
  // Just above 4.5: loading rounds it to 4.5 for the dialog and also writes 4.5 back into info.
  info.tMeanOut = 4.5 + 1e-14;
  info.tDesignOut = -15;
  info.daysPerWeek = 5;
  info.hoursPerDay = 16;
  info.tReduced = 12;
  TArdPeriodParams p;
  EXPECT_TRUE(TransferPeriod(p, EDC_MERGE_LOAD, &info));
  EXPECT_EQ(p.heatingDays.id, EDC_VVAL);
  EXPECT_EQ(p.heatingDays.val, 220);
  EXPECT_EQ(p.tMeanOut.val, 4.5);
  EXPECT_EQ(info.tMeanOut, 4.5) << "the rounded number is stored back";
  EXPECT_EQ(p.tDesignOut.val, -15);
  EXPECT_EQ(p.daysPerWeek.val, 5);
  EXPECT_EQ(p.hoursPerDay.val, 16);
  EXPECT_EQ(p.tReduced.val, 12);
  EXPECT_EQ(p.tReduced.id, EDC_VVAL);

  info.floor.U = 0.3;
  info.floor.tAdjacent = 8;
  info.walls.U = 0.45;
  info.walls.tAdjacent = -15;
  info.ceiling.U = 0.25;
  info.ceiling.tAdjacent = -12;
  info.airChanges = 0.5;
  info.tExchange = -10;
  TArdInsulationParams q;
  EXPECT_TRUE(TransferInsulation(q, EDC_MERGE_LOAD, &info));
  EXPECT_EQ(q.floorU.val, 0.3);
  EXPECT_EQ(q.floorT.val, 8);
  EXPECT_EQ(q.wallU.val, 0.45);
  EXPECT_EQ(q.wallT.val, -15);
  EXPECT_EQ(q.ceilingU.val, 0.25);
  EXPECT_EQ(q.ceilingT.val, -12);
  EXPECT_EQ(q.airChanges.val, 0.5);
  EXPECT_EQ(q.tExchange.val, -10);
}

TEST_F(InfoTransfer, StoringKeepsTheFieldsTheDialogLeftUndefined) {
  EmINFO info;
  info.walls.U = 0.45;
  info.ceiling.U = 0.25;
  info.airChanges = 0.5;
  TArdInsulationParams q;  // all undefined
  q.wallU.Set(0.6);
  // Zero counts as a defined value, so storing writes 0.0 over 0.5. ceilingU was left undefined,
  // so the hall keeps 0.25.
  q.airChanges.Set(0.0);
  EXPECT_TRUE(TransferInsulation(q, EDC_MERGE_STORE, &info));
  EXPECT_EQ(info.walls.U, 0.6);
  EXPECT_EQ(info.ceiling.U, 0.25);
  EXPECT_EQ(info.airChanges, 0.0);

  info.heatingDays = 200;
  info.daysPerWeek = 6;
  TArdPeriodParams p;
  p.daysPerWeek.Set(7);
  EXPECT_TRUE(TransferPeriod(p, EDC_MERGE_STORE, &info));
  // heatingDays was never set in p, so the hall's 200 stays, while the defined daysPerWeek
  // replaces 6 with 7.
  EXPECT_EQ(info.heatingDays, 200);
  EXPECT_EQ(info.daysPerWeek, 7);
}

TEST_F(InfoTransfer, HeatGainIsKilowattsInTheDialogAndWattsInTheHall) {
  EmINFO info;
  info.heatGain = 1234.5;
  info.fuel = EM_FUEL_PROPANE;
  info.control = 0.9;
  info.price = 1.25;
  TArdEnergyParams e;
  EXPECT_TRUE(TransferEnergy(e, EDC_MERGE_LOAD, &info));
  // 1234.5 W loads as 1234.5 / 1000 = 1.2345 kW, and info keeps its watts.
  EXPECT_EQ(e.heatGain.val, 1.2345);
  EXPECT_EQ(info.heatGain, 1234.5);
  EXPECT_EQ(e.fuel.id, EM_FUEL_PROPANE);
  EXPECT_EQ(e.control.val, 0.9);
  EXPECT_EQ(e.price.val, 1.25);

  e.heatGain.Set(12.5);
  e.fuel.Set(EM_FUEL_GAS, "Erdgas");
  EXPECT_TRUE(TransferEnergy(e, EDC_MERGE_STORE, &info));
  // 12.5 kW stores as 12.5 * 1000 = 12500 W. The price loaded earlier is stored back unchanged.
  EXPECT_EQ(info.heatGain, 12500);
  EXPECT_EQ(info.fuel, EM_FUEL_GAS);
  EXPECT_EQ(info.price, 1.25);
}

TEST_F(InfoTransfer, ChoicesTravelAsTheirEntryIds) {
  EmINFO info;
  info.workClass = 5;
  info.posture = 2;
  TArdHygieneParams h;
  EXPECT_TRUE(TransferHygiene(h, EDC_MERGE_LOAD, &info));
  EXPECT_EQ(h.workClass.id, 5);
  EXPECT_EQ(h.posture.id, 2);

  // Entry id 0 is a real choice and is stored. An entry whose id is EDC_VUDF counts as undefined,
  // so posture stays 2.
  h.workClass.Set(0, "(nichts)");
  h.posture.Set(EDC_VUDF, "");
  EXPECT_TRUE(TransferHygiene(h, EDC_MERGE_STORE, &info));
  EXPECT_EQ(info.workClass, 0);
  EXPECT_EQ(info.posture, 2) << "an undefined choice keeps the stored one";
}

TEST_F(InfoTransfer, MergingAndTestingCompareWithTheHall) {
  EmINFO info;
  info.tMeanOut = 3;
  info.tDesignOut = -12;
  TArdPeriodParams p;
  TransferPeriod(p, EDC_MERGE_LOAD, &info);
  // Right after loading, the dialog matches the hall. Changing tDesignOut to -14 makes the test
  // fail.
  EXPECT_TRUE(TransferPeriod(p, EDC_MERGE_TEST, &info));
  info.tDesignOut = -14;
  EXPECT_FALSE(TransferPeriod(p, EDC_MERGE_TEST, &info));
  // Merging keeps tMeanOut defined, since it is 3 on both sides, and makes the differing
  // tDesignOut undefined.
  EXPECT_TRUE(TransferPeriod(p, EDC_MERGE_MERGE, &info));
  EXPECT_EQ(p.tMeanOut.id, EDC_VVAL);
  EXPECT_EQ(p.tDesignOut.id, EDC_VUDF);
  EXPECT_TRUE(TransferPeriod(p, EDC_MERGE_TEST, &info)) << "an undefined value matches anything";
}

}  // namespace
