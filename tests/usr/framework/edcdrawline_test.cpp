/*
 * Checks the line sprite: the centre, length and angle derived from its two end points, dragging
 * one end, hit testing within the pick tolerance, and painting without the last pixel. Each line
 * is made from a type 9, kind 1 request and added to the host, which SetUp restarts with the
 * selector tool.
 */
#include "usr/framework/edcdrawline.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEdcDrawCreation Request(AgPOINT p0, AgPOINT p1) {
  TEdcDrawCreation c;
  c.type = 9;
  c.kind = 1;
  c.points.Insert(p0);
  c.points.Insert(p1);
  return c;
}

class DrawLine : public ::testing::Test {
 protected:
  void SetUp() override { Host().Restart(nullptr, EDC_DRAWSELECTORID); }
  TEdcDrawLine* Add(AgPOINT p0, AgPOINT p1) { return Host().Add(new TEdcDrawLine(Request(p0, p1))); }
};

TEST_F(DrawLine, CreationGivesCentreLengthAndDirection) {
  // The angle is the direction from the first point to the second: (0, -2) gives -pi/2 and (-2, 0)
  // gives pi, while a zero-length line has angle 0.
  struct Case { AgPOINT to; double cx, cy, length, angle; } cases[] = {
      {AgPOINT(0, -2, 0), 0, -1, 2, -kPi / 2},
      {AgPOINT(-2, 0, 0), -1, 0, 2, kPi},
      {AgPOINT(3, 3, 0), 1.5, 1.5, std::sqrt(18.0), kPi / 4},
      {AgPOINT(0, 0, 0), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TEdcDrawLine line(Request(AgE0, c.to));
    EXPECT_NEAR(line.GetCentre().x, c.cx, 1e-12);
    EXPECT_NEAR(line.GetCentre().y, c.cy, 1e-12);
    EXPECT_NEAR(line.GetLength(), c.length, 1e-12);
    EXPECT_NEAR(line.GetAngle(), c.angle, 1e-12);
  }
}

TEST_F(DrawLine, DraggingAnEndKeepsTheOther) {
  TEdcDrawLine* l = Add(AgPOINT(0, 0, 0), AgPOINT(2, 0, 0));
  TEdcDrawDrag drag;
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
  drag.handle = l->GetHandle(0);
  drag.shift = AgPOINT(2, 2, 0);
  // End 0 goes from (0, 0) to (2, 2) while end 1 stays at (2, 0), giving centre (2, 1), length 2
  // and angle -pi/2.
  l->ApplyDrag(drag);
  EXPECT_NEAR(l->GetCentre().x, 2, 1e-12);
  EXPECT_NEAR(l->GetCentre().y, 1, 1e-12);
  EXPECT_NEAR(l->GetLength(), 2, 1e-12);
  EXPECT_NEAR(l->GetAngle(), -kPi / 2, 1e-12);
  // The derived geometry is refreshed before end 1 is read, and that end must still be at (2, 0).
  l->UpdateGeometry();
  EXPECT_NEAR(l->GetEnd(1).x, 2, 1e-12);
  EXPECT_NEAR(l->GetEnd(1).y, 0, 1e-12);
}

TEST_F(DrawLine, HitWithinTheToleranceAlongAndAcross) {
  TEdcDrawLine* l = Add(AgPOINT(1, 1, 0), AgPOINT(5, 1, 0));
  Host().layer.SetTool(0);  // no grips: the shape alone answers
  const TEdcAxes& ax = Host().axes;
  // The tolerance is 0.15 units, so 0.1 off the line hits and 0.25 misses, both across the line
  // and beyond its end.
  EXPECT_TRUE(l->HitTest(ax.PointToPixel(AgPOINT(3, 1.1, 0))));
  EXPECT_FALSE(l->HitTest(ax.PointToPixel(AgPOINT(3, 1.25, 0))));
  EXPECT_TRUE(l->HitTest(ax.PointToPixel(AgPOINT(5.1, 1, 0))));
  EXPECT_FALSE(l->HitTest(ax.PointToPixel(AgPOINT(5.25, 1, 0))));
  // A line of length 0 is hit around its centre and paints one pixel.
  TEdcDrawLine* dot = Add(AgPOINT(8, 8, 0), AgPOINT(8, 8, 0));
  EXPECT_TRUE(dot->HitTest(ax.PointToPixel(AgPOINT(8.1, 8, 0))));
  // Its one painted pixel carries the kind 1 colour, blue.
  EXPECT_EQ(Input::Pixel(ax.PointToPixel(AgPOINT(8, 8, 0))), RGB(0, 0, 255));
}

TEST_F(DrawLine, PaintLeavesOutTheEndPixel) {
  Add(AgPOINT(1, 1, 0), AgPOINT(3, 1, 0));  // pixels x 40..80 on y 200
  EXPECT_EQ(Input::Pixel(TPoint(40, 200)), RGB(0, 0, 255));
  EXPECT_EQ(Input::Pixel(TPoint(79, 200)), RGB(0, 0, 255));
  // At 20 pixels per unit the line spans pixels 40..80; pixel 80, the end point, stays white.
  EXPECT_EQ(Input::Pixel(TPoint(80, 200)), RGB(255, 255, 255));
}

}  // namespace
