/*
 * Checks how TransferEmitter moves an emitter's model, power, height and tilt between a
 * TArdEmitterParams record and an EmEMITTER in load, merge and store modes, and what Reset leaves
 * in the record. The suite writes two models once into a ModelDir, and each test builds its
 * emitters from them with the Emitter helper. Every test must end with no exception pending.
 */
#include "usr/hall/ardemitterparams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "lib/exception.h"
#include "tests/support/modeldir.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class EmitterTransfer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new ModelDir;
    dir->Write("Ceramic20", 20000, 14000);
    dir->Write("Tube30", 30000, 30000);
  }
  static void TearDownTestSuite() { delete dir; }
  // The one test that raises XFOPEN takes it with CdeTake before it ends, so this check still
  // holds there.
  void TearDown() override { EXPECT_EQ(CdeXs.pending, XNULL); }

  // A null model leaves the emitter without one; position x and y and the plan angle are fixed so
  // tests can see they are never touched.
  static EmEMITTER Emitter(const char* model, double power, double z, double tiltDeg) {
    EmEMITTER e;
    if (model != nullptr) e.SetModel(EmModelGet(model));
    e.position = AgPOINT(3, 4, z);
    e.planAngle = 1.0;
    e.power = power;
    e.tilt = tiltDeg * kPi / 180;
    return e;
  }
  static inline ModelDir* dir = nullptr;
};

TEST_F(EmitterTransfer, ResetRecordHasNoModelAndTiltZero) {
  TArdEmitterParams p;
  // Any non-null pointer will do, so that Reset's clearing of targetSet shows.
  p.targetSet = reinterpret_cast<EmEMITTERSET*>(&p);
  p.power.Set(5);
  p.Reset();
  EXPECT_EQ(p.modelName.id, EDC_VNUL);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
  EXPECT_EQ(p.tilt.id, EDC_VVAL);
  EXPECT_EQ(p.tilt.val, 0.0);
  EXPECT_EQ(p.targetSet, nullptr);
}

TEST_F(EmitterTransfer, ReadingStoresTheRoundedValuesBack) {
  // The power is 1e-14 over 16000; loading rounds it and writes the rounded 16000 back into the
  // emitter as well.
  EmEMITTER e = Emitter("Ceramic20", 16000 + 1e-14, 6, 30);
  TArdEmitterParams p;
  TransferEmitter(p, EDC_MERGE_LOAD, &e);
  EXPECT_EQ(p.modelName.id, EDC_VVAL);
  EXPECT_STREQ(p.modelName.val, "Ceramic20");
  EXPECT_EQ(p.power.val, 16000);
  EXPECT_EQ(e.power, 16000);
  EXPECT_EQ(p.height.val, 6);
  EXPECT_DOUBLE_EQ(p.tilt.val, 30);
  EXPECT_EQ(e.position.x, 3);
  EXPECT_EQ(e.planAngle, 1.0);
  EXPECT_EQ(e.model->used, 1);  // the same model, still counted once
}

TEST_F(EmitterTransfer, MergingKeepsOnlyCommonValues) {
  EmEMITTER a = Emitter("Ceramic20", 10000, 6, 0), b = Emitter("Ceramic20", 12000, 6, 0),
            c = Emitter("Tube30", 30000, 5, 0);
  TArdEmitterParams p;
  TransferEmitter(p, EDC_MERGE_LOAD, &a);
  // b differs only in power (12000 against 10000), so power alone becomes undefined.
  TransferEmitter(p, EDC_MERGE_MERGE, &b);
  EXPECT_EQ(p.modelName.id, EDC_VVAL);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VVAL);
  // Tube30 at height 5 differs in model and height; tilt 0 is common to all three and stays a
  // value.
  TransferEmitter(p, EDC_MERGE_MERGE, &c);
  EXPECT_EQ(p.modelName.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
  EXPECT_EQ(p.tilt.id, EDC_VVAL);
  // Writing back keeps what differs and sets what is common or entered.
  p.tilt.Set(-15);
  // Undefined fields leave each emitter's own model, power and height; only the entered tilt is
  // written.
  TransferEmitter(p, EDC_MERGE_STORE, &b);
  TransferEmitter(p, EDC_MERGE_STORE, &c);
  EXPECT_STREQ(b.model->Head().name, "Ceramic20");
  EXPECT_STREQ(c.model->Head().name, "Tube30");
  EXPECT_EQ(b.power, 12000);
  EXPECT_EQ(c.position.z, 5);
  EXPECT_DOUBLE_EQ(b.tilt, -15 * kPi / 180);
}

TEST_F(EmitterTransfer, WritingNothingRemovesTheModelAndANewModelIsLoaded) {
  EmEMITTER e = Emitter("Tube30", 30000, 5, 0);
  TArdEmitterParams p;
  p.height.Set(6.5);
  // The fresh record names no model, so storing it removes the model while the undefined power
  // stays 30000.
  TransferEmitter(p, EDC_MERGE_STORE, &e);
  EXPECT_EQ(e.model, nullptr);
  EXPECT_EQ(e.position.z, 6.5);
  EXPECT_EQ(e.power, 30000);
  p.modelName.Set(EDC_VVAL, "Ceramic20");
  p.power.Set(14000);
  TransferEmitter(p, EDC_MERGE_STORE, &e);
  ASSERT_NE(e.model, nullptr);
  EXPECT_STREQ(e.model->Head().name, "Ceramic20");
  EXPECT_EQ(e.power, 14000);
}

TEST_F(EmitterTransfer, AModelThatDoesNotLoadLeavesTheEmitterAsItWas) {
  EmEMITTER e = Emitter("Tube30", 30000, 5, 10);
  TArdEmitterParams p;
  // A name missing from the model directory makes the store raise XFOPEN and change nothing, not
  // even the height and power entered.
  p.modelName.Set(EDC_VVAL, "Vanished");
  p.power.Set(1);
  p.height.Set(2);
  TransferEmitter(p, EDC_MERGE_STORE, &e);
  EXPECT_EQ(CdeXs.pending, XFOPEN);
  EXPECT_NE(std::string(CdeXArg(XFOPEN)).find("Vanished"), std::string::npos);
  CdeTake();
  EXPECT_STREQ(e.model->Head().name, "Tube30");
  EXPECT_EQ(e.power, 30000);
  EXPECT_EQ(e.position.z, 5);
}

}  // namespace
