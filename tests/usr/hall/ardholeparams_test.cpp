/*
 * Checks the TArdHoleParams record and TransferHole, which moves values between it and an EmHOLE.
 * LOAD copies one opening into the record. MERGE keeps a field defined only while the next opening
 * holds the same value. STORE writes back only the defined fields. Each field carries an id of
 * EDC_VVAL when defined and EDC_VUDF when not; reading also rounds figures to multiples of 1e-12
 * and writes them back into the opening.
 */
#include "usr/hall/ardholeparams.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ker/emhole.h"
#include "lib/charstr.h"

namespace {

// Depth 0.25 and flag bit 4 are always set, so the tests can see that STORE keeps the depth and
// the other flag bits; own adds EM_HOLE_OWNTEMP.
EmHOLE Hole(const char* text, double u, double w, double h, bool own, double outside) {
  EmHOLE hole;
  StrCopy(hole.description, text, sizeof hole.description);
  hole.thermal.U = u;
  hole.size = AgPOINT(w, h, 0.25);
  hole.flags = own ? EM_HOLE_OWNTEMP | 4 : 4;
  hole.thermal.tAdjacent = outside;
  return hole;
}

TEST(HoleParams, ResetLeavesOnlyTheFlagDefined) {
  TArdHoleParams p;
  p.description = "x";
  p.ownTemperature.Set(1);
  // Any non-null pointer serves here; it is never dereferenced, only cleared by Reset.
  p.targetSet = reinterpret_cast<EmHOLESET*>(&p);
  p.Reset();
  EXPECT_EQ(p.description.id, EDC_VUDF);
  EXPECT_EQ(p.coefficient.id, EDC_VUDF);
  EXPECT_EQ(p.width.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
  EXPECT_EQ(p.outsideTemperature.id, EDC_VUDF);
  EXPECT_EQ(p.ownTemperature.id, EDC_VVAL);
  EXPECT_EQ(p.ownTemperature.val, 0);
  EXPECT_EQ(p.targetSet, nullptr);
}

TEST(HoleParams, LoadAndMergeKeepWhatAllOpeningsShare) {
  // Widths 4 and 5 differ and the own flags differ, so both become undefined. Heights 3 and
  // outside temperatures -12 agree and stay defined.
  EmHOLE a = Hole("Tor  Nord", 1.3, 4, 3, true, -12);
  // 1.2999999999999999 rounds to 1.3 at 1e-12, so it matches the first coefficient.
  EmHOLE b = Hole("tor nord", 1.2999999999999999, 5, 3, false, -12);
  TArdHoleParams p;
  EXPECT_TRUE(TransferHole(p, EDC_MERGE_LOAD, &a));
  EXPECT_TRUE(TransferHole(p, EDC_MERGE_MERGE, &b));
  EXPECT_EQ(p.description.id, EDC_VVAL);  // equal ignoring case and blanks: the first spelling
  EXPECT_STREQ(p.description.val, "Tor  Nord");
  EXPECT_EQ(p.coefficient.id, EDC_VVAL);  // equal once rounded to 1e-12
  EXPECT_EQ(p.coefficient.val, 1.3);
  EXPECT_EQ(p.width.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VVAL);
  EXPECT_EQ(p.height.val, 3);
  EXPECT_EQ(p.ownTemperature.id, EDC_VUDF);
  EXPECT_EQ(p.outsideTemperature.id, EDC_VVAL);
  EXPECT_EQ(p.outsideTemperature.val, -12);
  // Reading wrote the rounded values back and changed nothing else.
  EXPECT_EQ(b.thermal.U, 1.3);
  EXPECT_STREQ(b.description, "tor nord");
  EXPECT_EQ(b.flags, 4);
  EXPECT_EQ(b.size.x, 5);
}

TEST(HoleParams, StoreWritesOnlyDefinedValues) {
  struct Case {
    const char* name;
    void (*edit)(TArdHoleParams&);
    void (*check)(const EmHOLE&);
  } cases[] = {
      {"nothing defined", [](TArdHoleParams& p) { p.ownTemperature = TEdcInt(); },
       [](const EmHOLE& h) {
         EXPECT_STREQ(h.description, "Fenster");
         EXPECT_EQ(h.thermal.U, 2.5);
         EXPECT_EQ(h.size, AgPOINT(2, 1, 0.25));
         EXPECT_EQ(h.flags, EM_HOLE_OWNTEMP | 4);
         EXPECT_EQ(h.thermal.tAdjacent, 5);
       }},
      {"every value", [](TArdHoleParams& p) {
         p.description = "Tor";
         p.coefficient.Set(0);
         p.width.Set(4);
         p.height.Set(4.5);
         p.ownTemperature.Set(0);
         p.outsideTemperature.Set(-15);
       },
       [](const EmHOLE& h) {
         EXPECT_STREQ(h.description, "Tor");
         EXPECT_EQ(h.thermal.U, 0);
         EXPECT_EQ(h.size, AgPOINT(4, 4.5, 0.25));
         EXPECT_EQ(h.flags, 4);  // bit 0 cleared, the others kept
         EXPECT_EQ(h.thermal.tAdjacent, -15);
       }},
      {"the reset record clears the flag only", [](TArdHoleParams&) {},
       [](const EmHOLE& h) {
         EXPECT_EQ(h.flags, 4);
         EXPECT_EQ(h.thermal.U, 2.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh opening per case, with the own flag set and an outside temperature of 5, so each
    // change can be seen.
    EmHOLE h = Hole("Fenster", 2.5, 2, 1, true, 5);
    TArdHoleParams p;
    c.edit(p);
    EXPECT_TRUE(TransferHole(p, EDC_MERGE_STORE, &h));
    c.check(h);
  }
  // A flag set by the record.
  EmHOLE h = Hole("Fenster", 2.5, 2, 1, false, 5);
  TArdHoleParams p;
  p.ownTemperature.Set(1);
  TransferHole(p, EDC_MERGE_STORE, &h);
  EXPECT_EQ(h.flags, EM_HOLE_OWNTEMP | 4);
}

TEST(HoleParams, ReadingRoundsToMultiplesOf1e12) {
  // In doubles 0.1 + 0.2 is 0.30000000000000004 and 0.7 + 0.1 is 0.7999999999999999. Rounding to
  // 1e-12 gives 0.3 and 0.8, which are written back into the opening.
  EmHOLE h = Hole("", 0.1 + 0.2, 0.7 + 0.1, 1, false, 0);
  TArdHoleParams p;
  TransferHole(p, EDC_MERGE_LOAD, &h);
  EXPECT_EQ(p.coefficient.val, 0.3);
  EXPECT_EQ(h.thermal.U, 0.3);
  EXPECT_EQ(h.size.x, 0.8);
  // An empty description loads as a defined empty string, not as undefined.
  EXPECT_EQ(p.description.id, EDC_VVAL);
  EXPECT_STREQ(p.description.val, "");
}

}  // namespace
