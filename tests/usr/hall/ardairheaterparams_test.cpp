#include "usr/hall/ardairheaterparams.h"

#include <gtest/gtest.h>

#include "ker/emairheater.h"
#include "lib/charstr.h"

namespace {

EmAIRHEATER Unit(const char* type, double power, double length) {
  EmAIRHEATER u;
  StrCopy(u.typeName, type, sizeof u.typeName);
  u.power = power;
  u.airFlow = 4000;
  u.tempRise = 25;
  u.size = AgPOINT(length, 1.2, 0.8);
  u.position = AgPOINT(3, 4, 2.5);
  return u;
}

TEST(AirHeaterParams, ResetAndCopy) {
  TArdAirHeaterParams p;
  EXPECT_EQ(p.typeName.id, EDC_VNUL);
  for (const TEdcFloat* f : {&p.power, &p.airFlow, &p.tempRise, &p.length, &p.width, &p.height})
    EXPECT_EQ(f->id, EDC_VUDF);
  TArdAirHeaterTypeParams other;
  other.typeName = "KWG 40";
  other.height.Set(0.8);
  p.targetSet = reinterpret_cast<EmAIRHEATERSET*>(&p);
  p.CopyValues(other);
  EXPECT_STREQ(p.typeName.val, "KWG 40");
  EXPECT_EQ(p.height.val, 0.8);
  EXPECT_EQ(p.targetSet, reinterpret_cast<EmAIRHEATERSET*>(&p));  // not a value
  p.Reset();
  EXPECT_EQ(p.targetSet, nullptr);
}

TEST(AirHeaterParams, LoadAndMerge) {
  // A unit without a type reads with no figures.
  EmAIRHEATER bare = Unit("", 30000, 2);
  TArdAirHeaterTypeParams p;
  TransferAirHeater(p, EDC_MERGE_LOAD, &bare);
  EXPECT_EQ(p.typeName.id, EDC_VNUL);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.length.id, EDC_VUDF);
  EXPECT_EQ(bare.power, 30000);

  // Type names equal ignoring case and blanks merge to the first spelling;
  // figures compare exactly after rounding to 1e-12.
  EmAIRHEATER a = Unit("KWG 40", 40000, 2.5);
  EmAIRHEATER b = Unit("kwg  40", 40000, 2.4);
  b.size.y = 1.2 + 4e-13;  // 1.2 once rounded
  ASSERT_NE(b.size.y, 1.2);
  EXPECT_TRUE(TransferAirHeater(p, EDC_MERGE_LOAD, &a));
  EXPECT_TRUE(TransferAirHeater(p, EDC_MERGE_MERGE, &b));
  EXPECT_EQ(p.typeName.id, EDC_VVAL);
  EXPECT_STREQ(p.typeName.val, "KWG 40");
  EXPECT_EQ(p.power.id, EDC_VVAL);
  EXPECT_EQ(p.power.val, 40000);
  EXPECT_EQ(p.length.id, EDC_VUDF);
  EXPECT_EQ(p.width.id, EDC_VVAL);
  EXPECT_EQ(p.width.val, 1.2);
  EXPECT_STREQ(b.typeName, "kwg  40");  // reading leaves the name as it is
  EXPECT_EQ(b.size.y, 1.2);           // and the figures rounded

  // A typed and an untyped unit: the type is undefined, not nothing.
  TransferAirHeater(p, EDC_MERGE_MERGE, &bare);
  EXPECT_EQ(p.typeName.id, EDC_VUDF);
  EXPECT_EQ(p.power.id, EDC_VUDF);
}

TEST(AirHeaterParams, Store) {
  struct Case {
    const char* name;
    void (*edit)(TArdAirHeaterTypeParams&);
    const char* type;
    double power, length;
  } cases[] = {
      // No type and no figures: the type goes, the figures stay.
      {"remove", [](TArdAirHeaterTypeParams&) {}, "", 40000, 2.5},
      {"keep all", [](TArdAirHeaterTypeParams& p) { p.typeName = TEdcShortStr(); p.typeName.id = EDC_VUDF; }, "KWG 40",
       40000, 2.5},
      {"new type", [](TArdAirHeaterTypeParams& p) {
         p.typeName = "RV 60";
         p.power.Set(60000);
         p.length.Set(3);
       },
       "RV 60", 60000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmAIRHEATER u = Unit("KWG 40", 40000, 2.5);
    TArdAirHeaterTypeParams p;
    c.edit(p);
    EXPECT_TRUE(TransferAirHeater(p, EDC_MERGE_STORE, &u));
    EXPECT_STREQ(u.typeName, c.type);
    EXPECT_EQ(u.power, c.power);
    EXPECT_EQ(u.size.x, c.length);
    EXPECT_EQ(u.airFlow, 4000);
    EXPECT_EQ(u.position, AgPOINT(3, 4, 2.5));
  }
}

TEST(AirHeaterParams, TestModeTellsAgreement) {
  EmAIRHEATER a = Unit("KWG 40", 40000, 2.5);
  TArdAirHeaterTypeParams p;
  TransferAirHeater(p, EDC_MERGE_LOAD, &a);
  EmAIRHEATER same = Unit("kwg 40", 40000, 2.5);
  EmAIRHEATER other = Unit("KWG 40", 40000, 3);
  EXPECT_TRUE(TransferAirHeater(p, EDC_MERGE_TEST, &same));
  EXPECT_FALSE(TransferAirHeater(p, EDC_MERGE_TEST, &other));
}

}  // namespace
