/*
 * Checks the text lookups that write a fuel, work class, energy range, posture or fuel unit into a
 * caller's buffer of a given size, and the permitted operative temperature range for each work
 * class. Codes outside the tables give an empty string, with two exceptions: work class 0 gives
 * "(nichts)" and energy range 0 gives "?". Every lookup cuts its text to the buffer size it is
 * given.
 */
#include "usr/hall/ardtables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resource.h"

namespace {

class Tables : public ::testing::Test {
 protected:
  void SetUp() override { UseResources(ArdentaResources); }
};

TEST_F(Tables, TextsOfEveryCodeAndOfCodesOutsideTheTables) {
  struct Case { void (*fn)(char*, int, int); int code; const char* text; } cases[] = {
      {FuelName, 1, "Erdgas"}, {FuelName, 2, "Propan"}, {FuelName, 0, ""}, {FuelName, 3, ""},
      {WorkClassName, 0, "(nichts)"}, {WorkClassName, 1, "I"}, {WorkClassName, 2, "IIa"},
      {WorkClassName, 3, "IIb"}, {WorkClassName, 4, "IIIa"}, {WorkClassName, 5, "IIIb"},
      {WorkClassName, 6, ""}, {WorkClassName, -1, ""},
      {WorkClassEnergyRange, 0, "?"}, {WorkClassEnergyRange, 1, "0 - 80"}, {WorkClassEnergyRange, 3, "106 - 130"},
      {WorkClassEnergyRange, 5, "161 - 200"}, {WorkClassEnergyRange, 6, ""},
      {PostureName, 1, "stehend"}, {PostureName, 2, "sitzend"}, {PostureName, 0, ""},
  };
  for (const Case& c : cases) {
    // The buffer is prefilled so that a lookup which writes nothing for an unknown code fails the
    // comparison.
    char buf[32] = "garbage";
    c.fn(buf, c.code, sizeof buf);
    EXPECT_EQ(std::string(buf), c.text) << c.code;
  }
}

TEST_F(Tables, FuelUnitPlainAndWithMarkup) {
  struct Case { int fuel; bool markup; const char* text; } cases[] = {
      {1, false, "m3"}, {1, true, "m^3^"}, {2, false, "kg"}, {2, true, "kg"}, {0, true, ""}, {3, false, ""},
  };
  for (const Case& c : cases) {
    char buf[32] = "garbage";
    FuelUnit(buf, c.fuel, c.markup, sizeof buf);
    EXPECT_EQ(std::string(buf), c.text) << c.fuel << " " << c.markup;
  }
}

TEST_F(Tables, TextsAreCutToTheBuffer) {
  char buf[8] = "xxxxxxx";
  // A size of 4 leaves room for three characters and the terminator, so "IIIa" becomes "III" and
  // buf[4] is never touched.
  WorkClassName(buf, 4, 4);
  EXPECT_STREQ(buf, "III");
  EXPECT_EQ(buf[4], 'x');
  // With size 5, "161 - 200" is cut to its first four characters.
  WorkClassEnergyRange(buf, 5, 5);
  EXPECT_STREQ(buf, "161 ");
}

TEST_F(Tables, PermittedResultantTemperatures) {
  struct Case { int workClass; double lo, hi; } cases[] = {
      {1, 20, 24}, {2, 18, 22}, {3, 14, 18}, {4, 10, 14}, {5, 10, 14}, {0, 10, 24}, {6, 10, 24}, {-1, 10, 24},
  };
  for (const Case& c : cases) {
    // The -1 starting values show whether each output was actually written.
    double lo = -1, hi = -1;
    PermittedOperativeTempRange(&lo, &hi, c.workClass);
    EXPECT_EQ(lo, c.lo) << c.workClass;
    EXPECT_EQ(hi, c.hi) << c.workClass;
  }
}

}  // namespace
