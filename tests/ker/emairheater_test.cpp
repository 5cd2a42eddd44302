// Warm-air units: records, the set, its box and total power.
#include "ker/emairheater.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "tests/support/memmedium.h"

namespace {

// Builds a unit on the heap, linked into set, and returns it so tests can set more fields. strcpy
// has no bound, so type must fit typeName: at most 31 characters, as the reading tests show.
EmAIRHEATER* Make(EmAIRHEATERSET& set, const char* type, double power, AgPOINT pos) {
  auto* u = new EmAIRHEATER;
  std::strcpy(u->typeName, type);
  u->power = power;
  u->position = pos;
  u->LinkTo(&set);
  return u;
}

// The bytes of one unit record as the reader expects them: a begin item, the type string, the
// reals in order, and an end item.
std::vector<uint8_t> UnitRecord(const char* type, std::initializer_list<double> reals) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutStr(b, type);
  PutReals(b, reals);
  PutEnd(b);
  return b;
}

}  // namespace

TEST(EmAirHeaterTest, NewAndCopiedUnits) {
  EmAIRHEATER a;
  EXPECT_STREQ(a.typeName, "");
  EXPECT_EQ(a.power, 0);
  EXPECT_EQ(a.airFlow, 0);
  EXPECT_TRUE(a.size == AgPOINT(0, 0, 0));

  EmAIRHEATERSET set;
  EmAIRHEATER* u = Make(set, "LH-40", 40000, {5, 6, 3});
  u->tempRise = 25;
  u->airFlow = 4800;
  u->size = AgPOINT(1.2, 0.8, 0.9);
  // The copy takes every field but is not linked into any list.
  EmAIRHEATER copy(*u);
  EXPECT_EQ(copy.GetList(), nullptr);
  EXPECT_STREQ(copy.typeName, "LH-40");
  EXPECT_EQ(copy.power, 40000);
  EXPECT_EQ(copy.tempRise, 25);
  EXPECT_EQ(copy.airFlow, 4800);
  EXPECT_TRUE(copy.size == AgPOINT(1.2, 0.8, 0.9));
  EXPECT_TRUE(copy.position == AgPOINT(5, 6, 3));
}

TEST(EmAirHeaterTest, TotalPowerSumsTheUnitsAndBoxHoldsThePositions) {
  EmAIRHEATERSET set;
  // An empty set has zero power and a box whose two corners are both at the origin.
  EXPECT_EQ(set.TotalPower(), 0.0);
  EmBOX empty = set.GetBox();
  EXPECT_TRUE(empty.corner1 == AgPOINT(0, 0, 0) && empty.corner2 == AgPOINT(0, 0, 0));
  Make(set, "A", 40000, {5, 6, 3});
  Make(set, "B", 25500, {-2, 16, 4});
  // A unit with no type and no power still widens the box.
  Make(set, "", 0, {12, 1, 2});
  EXPECT_DOUBLE_EQ(set.TotalPower(), 65500);
  EmBOX box = set.GetBox();
  // The box takes the minimum and maximum per axis over all positions: x from -2 to 12, y from 1
  // to 16, z from 2 to 4; power 40000 + 25500 + 0 = 65500.
  EXPECT_TRUE(box.corner1 == AgPOINT(-2, 1, 2));
  EXPECT_TRUE(box.corner2 == AgPOINT(12, 16, 4));
}

TEST(EmAirHeaterRecord, WrittenAndReadBackUnchanged) {
  EmAIRHEATERSET set;
  EmAIRHEATER* u = Make(set, "Typ \xC4rger 31 Zeichen lang......", 40000.5, {5, 6, 3.25});
  u->tempRise = 25;
  u->airFlow = 4800;
  u->size = AgPOINT(1.2, 0.8, 0.9);
  Make(set, "", 0, {0, 0, 0});
  MemMedium m;
  set.Write(m);
  ASSERT_EQ(CdeXs.pending, XNULL);

  std::vector<uint8_t> expected;
  PutBegin(expected);
  // The order of the reals: power, size x y z, position x y z, a reserved 0, air flow, then
  // temperature rise, with all records between the set's own begin and end items.
  for (auto rec : {UnitRecord(u->typeName, {40000.5, 1.2, 0.8, 0.9, 5, 6, 3.25, 0.0, 4800, 25}),
                   UnitRecord("", {0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0})})
    expected.insert(expected.end(), rec.begin(), rec.end());
  PutEnd(expected);
  EXPECT_EQ(m.bytes, expected);

  EmAIRHEATERSET back;
  back.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_EQ(back.Count(), 2);
  auto* b = static_cast<EmAIRHEATER*>(back.GetFirst());
  EXPECT_STREQ(b->typeName, u->typeName);
  EXPECT_EQ(b->power, 40000.5);
  EXPECT_EQ(b->tempRise, 25);
  EXPECT_EQ(b->airFlow, 4800);
  EXPECT_TRUE(b->size == u->size);
  EXPECT_TRUE(b->position == u->position);
  // Writing back what was read must give the same bytes.
  MemMedium again;
  back.Write(again);
  EXPECT_EQ(again.bytes, m.bytes);
}

TEST(EmAirHeaterRecord, OlderLongerAndOddRecords) {
  std::string longName(40, 'T');
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* type;
    double airFlow, tempRise;
  } cases[] = {
      {"ends after the position", UnitRecord("A", {1, 2, 3, 4, 5, 6, 7}), "A", 0, 0},
      {"reserved value ignored", UnitRecord("A", {1, 2, 3, 4, 5, 6, 7, 99, 300, 20}), "A", 300, 20},
      {"later fields skipped", UnitRecord("A", {1, 2, 3, 4, 5, 6, 7, 0, 300, 20, 8, 9}), "A", 300, 20},
      {"name cut to 31", UnitRecord(longName.c_str(), {1, 2, 3, 4, 5, 6, 7}),
       "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT", 0, 0},
  };
  // A record of seven reals leaves air flow and temperature rise at zero, a non-zero reserved
  // value is ignored, extra reals are skipped, and a 40-character name is cut to 31.
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    // An int after the record shows that the reader stops exactly at the record's end, since it is
    // read back as 42 at the end.
    PutInt(m.bytes, 42);
    EmAIRHEATER u;
    u.Read(m);
    ASSERT_EQ(TakePending(), XNULL) << c.what;
    EXPECT_STREQ(u.typeName, c.type) << c.what;
    EXPECT_EQ(u.power, 1) << c.what;
    EXPECT_TRUE(u.size == AgPOINT(2, 3, 4)) << c.what;
    EXPECT_TRUE(u.position == AgPOINT(5, 6, 7)) << c.what;
    EXPECT_EQ(u.airFlow, c.airFlow) << c.what;
    EXPECT_EQ(u.tempRise, c.tempRise) << c.what;
    EXPECT_EQ(m.ReadInt(), 42) << c.what;
  }
}

TEST(EmAirHeaterRecord, DamagedRecordsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<uint8_t> twoUnitsBadSecond;
  PutBegin(twoUnitsBadSecond);
  for (auto rec : {UnitRecord("Good", {1, 2, 3, 4, 5, 6, 7}), UnitRecord("Bad", {1, 2, nan, 4, 5, 6, 7})})
    twoUnitsBadSecond.insert(twoUnitsBadSecond.end(), rec.begin(), rec.end());
  PutEnd(twoUnitsBadSecond);
  // One byte removed from the record, then placed inside a set begin that has no end item.
  std::vector<uint8_t> cut = UnitRecord("A", {1, 2, 3, 4, 5, 6, 7});
  cut.pop_back();
  std::vector<uint8_t> wrapped;
  PutBegin(wrapped);
  wrapped.insert(wrapped.end(), cut.begin(), cut.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
    int kept;
  } cases[] = {
      {"NaN in the second unit", twoUnitsBadSecond, XCDE_INVOLVED, 1},
      {"infinite air flow", [&] {
         std::vector<uint8_t> b;
         PutBegin(b);
         auto r = UnitRecord("A", {1, 2, 3, 4, 5, 6, 7, 0, inf, 1});
         b.insert(b.end(), r.begin(), r.end());
         PutEnd(b);
         return b;
       }(), XCDE_INVOLVED, 0},
      {"group of one", [] {
         std::vector<uint8_t> b;
         PutBegin(b);
         // Eight reals: the reserved value present without air flow and temperature rise is
         // refused.
         auto r = UnitRecord("A", {1, 2, 3, 4, 5, 6, 7, 0});
         b.insert(b.end(), r.begin(), r.end());
         PutEnd(b);
         return b;
       }(), XCDE_INVOLVED, 0},
      {"int in the set", [] {
         std::vector<uint8_t> b;
         PutBegin(b);
         // An int where a unit record should be is refused.
         PutInt(b, 1);
         PutEnd(b);
         return b;
       }(), XCDE_INVOLVED, 0},
      // The end items are missing where the file ends: a damaged file, and the
      // unit whose record was left open is not kept.
      {"file ends before the ends", wrapped, XCDE_INVOLVED, 0},
  };
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmAIRHEATERSET set;
    // The unit added before reading is never among the units counted afterwards: only the good
    // first unit of the NaN case survives.
    Make(set, "old", 1, {0, 0, 0});
    set.Read(m);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
    EXPECT_EQ(set.Count(), c.kept) << c.what;
  }
}
