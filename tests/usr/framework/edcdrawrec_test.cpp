/*
 * Checks the small value types behind drawing sprites: TEdcDrawFrame, whose nine reference points
 * ComputePoints derives from origin, size and frameAngle; the mode bits and defaults of
 * TEdcDrawDrag; the pixel box and hit test of TEdcDrawHandle; and TEdcDrawCreation with its corner
 * points. Each frame test sets its fields and then calls ComputePoints before reading points.
 */
#include "usr/framework/edcdrawrec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// z defaults to 0 because every point here lies in the plan.
void ExpectNear(const AgPOINT& got, double x, double y, double z = 0) {
  EXPECT_NEAR(got.x, x, 1e-12);
  EXPECT_NEAR(got.y, y, 1e-12);
  EXPECT_NEAR(got.z, z, 1e-12);
}

TEST(DrawFrame, NewFrameIsAllZero) {
  TEdcDrawFrame f;
  ExpectNear(f.origin, 0, 0);
  ExpectNear(f.size, 0, 0);
  EXPECT_EQ(f.frameAngle, 0);
  EXPECT_EQ(f.ownAngle, 0);
  for (const AgPOINT& p : f.points) ExpectNear(p, 0, 0);
}

TEST(DrawFrame, ZeroSizePutsEveryPointOnTheOrigin) {
  TEdcDrawFrame f;
  f.origin = AgPOINT(3.5, -2, 0);
  f.frameAngle = 1.1;
  f.ComputePoints();
  for (const AgPOINT& p : f.points) ExpectNear(p, 3.5, -2);
}

TEST(DrawFrame, AxisParallelPointsInTheirFixedOrder) {
  TEdcDrawFrame f;
  f.origin = AgPOINT(10, 20, 0);
  f.size = AgPOINT(4, 2, 0);
  f.ComputePoints();
  // Origin (10, 20) is the lower left with y up, so the order is top left, top right, bottom left,
  // bottom right, the middles of top, bottom, left and right, then the centre (12, 21).
  const double want[EDC_DRAWPTCOUNT][2] = {
      {10, 22}, {14, 22}, {10, 20}, {14, 20}, {12, 22}, {12, 20}, {10, 21}, {14, 21}, {12, 21},
  };
  for (int i = 0; i < EDC_DRAWPTCOUNT; i++) {
    SCOPED_TRACE(i);
    ExpectNear(f.points[i], want[i][0], want[i][1]);
  }
}

// Each local offset is turned before the origin is added: at pi/2, (x, y) becomes (-y, x), so
// bottom right (4, 0) lands on (1, 6) and the centre (2, 1) on (0, 4).
TEST(DrawFrame, TurnsAboutTheOriginBeforeTranslating) {
  TEdcDrawFrame f;
  f.origin = AgPOINT(1, 2, 0);
  f.size = AgPOINT(4, 2, 0);
  f.frameAngle = kPi / 2;
  f.ComputePoints();
  ExpectNear(f.points[EDC_DRAWPTBOTTOMRIGHT], 1, 6);
  ExpectNear(f.points[EDC_DRAWPTCENTRE], 0, 4);
  ExpectNear(f.points[EDC_DRAWPTTOPLEFT], -1, 2);
  ExpectNear(f.points[EDC_DRAWPTBOTTOMLEFT], 1, 2);
}

TEST(DrawFrame, GeneralAngleMatchesTheRotationFormula) {
  TEdcDrawFrame f;
  f.origin = AgPOINT(-3, 5, 0);
  f.size = AgPOINT(2, 7, 0);
  f.frameAngle = -0.7;
  f.ComputePoints();
  // The expected point is the offset (2, 3.5) turned by -0.7 and moved by the origin (-3, 5).
  const double c = std::cos(-0.7), s = std::sin(-0.7);
  const double x = 2, y = 7 * 0.5;  // point 7, the middle of the right edge
  ExpectNear(f.points[EDC_DRAWPTRIGHT], -3 + x * c - y * s, 5 + x * s + y * c);
}

TEST(DrawFrame, RecomputesAfterAChange) {
  TEdcDrawFrame f;
  f.size = AgPOINT(2, 2, 0);
  f.ComputePoints();
  f.origin = AgPOINT(1, 1, 0);
  f.ComputePoints();
  ExpectNear(f.points[EDC_DRAWPTTOPRIGHT], 3, 3);
  // Recomputing the copy gives (2, 2) while the original keeps (3, 3), so the points are not
  // shared.
  TEdcDrawFrame copy = f;  // copied by value
  copy.origin = AgE0;
  copy.ComputePoints();
  ExpectNear(f.points[EDC_DRAWPTTOPRIGHT], 3, 3);
  ExpectNear(copy.points[EDC_DRAWPTTOPRIGHT], 2, 2);
}

TEST(DrawDrag, ModeBitsAndNewRequest) {
  EXPECT_EQ(EDC_DRAWDRAGMOVE, 0x01u);
  EXPECT_EQ(EDC_DRAWDRAGHANDLE, 0x02u);
  EXPECT_EQ(EDC_DRAWDRAGROTATE, 0x04u);
  EXPECT_EQ(EDC_DRAWDRAGABSOLUTE, 0x08u);
  EXPECT_EQ(EDC_DRAWDRAGCOPY, 0x10u);
  TEdcDrawDrag d;
  ExpectNear(d.shift, 0, 0);
  ExpectNear(d.centre, 0, 0);
  EXPECT_EQ(d.handle, nullptr);
}

// Each edge lies size/2, halved in integers, from the centre: size 7 about 10 gives 7..13, and
// size 1 gives the empty box 10..10.
TEST(DrawHandle, BoxRunsFromHalfSizeBeforeToHalfSizeAfterTheCentre) {
  struct Case {
    TPoint centre;
    TSize size;
    TRect box;
  };
  const Case cases[] = {
      {{10, 10}, {7, 7}, {7, 7, 13, 13}},
      {{10, 10}, {1, 1}, {10, 10, 10, 10}},
      {{0, 5}, {6, 4}, {-3, 3, 3, 7}},
      {{-4, -4}, {5, 3}, {-6, -5, -2, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.cx);
    TEdcDrawHandle h;
    h.centre = c.centre;
    h.size = c.size;
    EXPECT_EQ(h.Box(), c.box);
  }
}

// Left and top edges count as inside, right and bottom do not: with centre 10 and size 7, 12 hits
// and 13 misses.
TEST(DrawHandle, ContainsTheLowEdgesButNotTheHighOnes) {
  TEdcDrawHandle h;
  h.centre = TPoint(10, 10);
  h.size = TSize(7, 7);
  EXPECT_TRUE(h.Contains(TPoint(7, 7)));
  EXPECT_TRUE(h.Contains(TPoint(12, 12)));
  EXPECT_FALSE(h.Contains(TPoint(13, 10)));
  EXPECT_FALSE(h.Contains(TPoint(10, 13)));
  EXPECT_FALSE(h.Contains(TPoint(6, 10)));
  h.size = TSize(1, 1);
  EXPECT_FALSE(h.Contains(TPoint(10, 10)));  // empty box
}

TEST(DrawHandle, NewGripAndFlags) {
  EXPECT_EQ(EDC_HfSNAP, 1u);
  EXPECT_EQ(EDC_HfVISIBLE, 2u);
  TEdcDrawHandle h;
  ExpectNear(h.point, 0, 0);
  // The default slots of a grip array are new grips.
  ARRAY<TEdcDrawHandle> grips;
  TEdcDrawHandle* g = grips.Append(2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(grips.Count(), 2);
  g[1].index = 3;
  g[1].point = AgPOINT(1, 2, 0);
  grips.Truncate(grips + 1);
  EXPECT_EQ(grips.Count(), 1);
  ExpectNear(grips[1].point, 0, 0);
  EXPECT_EQ(grips[1].index, 0);
}

// Writing the copy's point 0 leaves the original's (1, 1).
TEST(DrawCreation, OwnsItsPointsAndCopiesThem) {
  TEdcDrawCreation c;
  EXPECT_EQ(c.type, 0u);
  EXPECT_EQ(c.kind, 0u);
  EXPECT_EQ(c.params, nullptr);
  EXPECT_EQ(c.points.Count(), 0);
  AgPOINT* p = c.points.Append(2);
  ASSERT_NE(p, nullptr);
  p[0] = AgPOINT(1, 1, 0);
  p[1] = AgPOINT(3, 5, 0);
  TEdcDrawCreation copy = c;
  copy.points[0] = AgPOINT(9, 9, 0);
  ExpectNear(c.points[0], 1, 1);
  ExpectNear(copy.points[1], 3, 5);
  EXPECT_EQ(copy.points.Count(), 2);
}

}  // namespace
