// Zones: records, the set and its box.
#include "ker/emzone.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/memmedium.h"

namespace {

// Creates a zone on the heap with the given size, position and angle and links it into the set,
// returning it so a test can copy it or read it back.
EmZONE* Make(EmZONESET& set, AgPOINT size, AgPOINT pos, double angle) {
  auto* z = new EmZONE;
  z->size = size;
  z->position = pos;
  z->angle = angle;
  z->LinkTo(&set);
  return z;
}

}  // namespace

TEST(EmZoneTest, NewCopiedAndBoxed) {
  EmZONE fresh;
  EXPECT_TRUE(fresh.size == AgPOINT(0, 0, 0) && fresh.position == AgPOINT(0, 0, 0));
  EXPECT_EQ(fresh.angle, 0);

  EmZONESET set;
  EmBOX empty = set.GetBox();
  EXPECT_TRUE(empty.corner1 == AgPOINT(0, 0, 0) && empty.corner2 == AgPOINT(0, 0, 0));
  EmZONE* z = Make(set, {4, -3, 0}, {10, 5, 0}, 0.5);
  Make(set, {1, 1, 0}, {2, 8, 0}, 0);
  EmZONE copy(*z);
  // The copy takes size, position and angle from a zone that is linked into a set, but it belongs
  // to no list itself.
  EXPECT_EQ(copy.GetList(), nullptr);
  EXPECT_TRUE(copy.size == AgPOINT(4, -3, 0));
  EXPECT_TRUE(copy.position == AgPOINT(10, 5, 0));
  EXPECT_EQ(copy.angle, 0.5);
  // Only positions count, not sizes.
  EmBOX box = set.GetBox();
  // The zone positions are (10,5) and (2,8), so corner1 is the per-axis minimum (2,5) and corner2
  // the maximum (10,8); the sizes (4,-3) and (1,1) leave no trace in the box.
  EXPECT_TRUE(box.corner1 == AgPOINT(2, 5, 0));
  EXPECT_TRUE(box.corner2 == AgPOINT(10, 8, 0));
}

TEST(EmZoneRecord, WrittenAndReadBack) {
  EmZONESET set;
  Make(set, {4, -3, 0.5}, {10, 5, 2}, 0.5);  // the z values are not stored
  Make(set, {1.25, 1, 0}, {2, 8.5, 0}, -1);
  MemMedium m;
  set.Write(m);
  ASSERT_EQ(CdeXs.pending, XNULL);
  std::vector<uint8_t> expected;
  // The expected stream is one begin/end group for the set, holding one group per zone of five
  // reals: size x and y, position x and y, angle.
  PutBegin(expected);
  PutBegin(expected);
  PutReals(expected, {4, -3, 10, 5, 0.5});
  PutEnd(expected);
  PutBegin(expected);
  PutReals(expected, {1.25, 1, 2, 8.5, -1});
  PutEnd(expected);
  PutEnd(expected);
  EXPECT_EQ(m.bytes, expected);

  EmZONESET back;
  // Read replaces this zone instead of adding to it, so exactly two zones remain.
  Make(back, {9, 9, 0}, {9, 9, 0}, 9);  // replaced
  back.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_EQ(back.Count(), 2);
  auto* z = static_cast<EmZONE*>(back.GetFirst());
  EXPECT_TRUE(z->size == AgPOINT(4, -3, 0));
  EXPECT_TRUE(z->position == AgPOINT(10, 5, 0));
  EXPECT_EQ(z->angle, 0.5);
  EXPECT_EQ(static_cast<EmZONE*>(back.GetLast())->size.x, 1.25);
}

TEST(EmZoneRecord, TrailingFieldSkippedAndDamageRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  auto setOf = [](std::initializer_list<double> reals) {
    std::vector<uint8_t> b;
    PutBegin(b);
    PutBegin(b);
    PutReals(b, reals);
    PutEnd(b);
    PutEnd(b);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
    int kept;
  } cases[] = {
      {"extra trailing real", setOf({1, 2, 3, 4, 5, 6}), XNULL, 1},
      {"four reals", setOf({1, 2, 3, 4}), XCDE_INVOLVED, 0},
      {"infinite angle", setOf({1, 2, 3, 4, -inf}), XCDE_INVOLVED, 0},
      {"second zone damaged", [] {
         std::vector<uint8_t> b;
         PutBegin(b);
         // The first zone holds five reals of 5 and is kept; the second holds only three and is
         // refused, yet the zone read before it stays in the set.
         for (int reals : {5, 3}) {
           PutBegin(b);
           for (int i = 0; i < reals; ++i) PutReal(b, 5);
           PutEnd(b);
         }
         PutEnd(b);
         return b;
       }(), XCDE_INVOLVED, 1},
      {"cut", [] {
         std::vector<uint8_t> b;
         PutBegin(b);
         PutBegin(b);
         PutReal(b, 1);
         // Dropping the last byte leaves a real cut short and no end marks, which the reader
         // reports as XFREAD with no zone kept.
         b.pop_back();
         return b;
       }(), XFREAD, 0},
  };
  // Each case reads into an empty set: a sixth real is skipped without complaint, while four reals
  // or an infinite angle refuse the zone.
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmZONESET set;
    set.Read(m);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
    EXPECT_EQ(set.Count(), c.kept) << c.what;
    if (c.kept > 0) {
      // In every case that keeps a zone, the fifth real, the angle, is 5: the first case lists 1
      // to 6 and the damaged-second case writes only 5s.
      EXPECT_EQ(static_cast<EmZONE*>(set.GetFirst())->angle, 5) << c.what;
    }
  }
}
