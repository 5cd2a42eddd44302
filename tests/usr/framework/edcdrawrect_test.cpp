/*
 * Tests TEdcDrawRect on the shared drawing host at 20 pixels per metre: creation from two corners,
 * frames along a direction, grip and rotation drags, copying moves with and without an allocation
 * failure, hit testing within the pick tolerance, grips that follow the tool, painted colours, and
 * exact drawing far beyond the pixel range. Each test starts from a restarted host with the
 * selection tool.
 */
#include "usr/framework/edcdrawrect.h"

#include "platform/testdriver.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Kind defaults to 2, hit anywhere inside as the zone test shows; kind 3 is hit only near its
// outline.
TEdcDrawCreation Request(AgPOINT p0, AgPOINT p1, std::uint32_t kind = 2) {
  TEdcDrawCreation c;
  c.type = 5003;
  c.kind = kind;
  c.points.Insert(p0);
  c.points.Insert(p1);
  return c;
}

void ExpectPoint(const AgPOINT& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

class DrawRect : public ::testing::Test {
 protected:
  void SetUp() override { Host().Restart(nullptr, EDC_DRAWSELECTORID); }
  // A non-zero angle is applied as a relative turn about the rectangle's own centre, so the centre
  // stays where the two corners put it.
  TEdcDrawRect* Add(AgPOINT p0, AgPOINT p1, double angle = 0, std::uint32_t kind = 2) {
    auto* r = Host().Add(new TEdcDrawRect(Request(p0, p1, kind)));
    if (angle != 0) {
      TEdcDrawDrag turn;
      turn.mode = EDC_DRAWDRAGROTATE;
      turn.centre = r->GetCentre();
      turn.angle = angle;
      r->ApplyDrag(turn);
      r->Update(nullptr);
    }
    return r;
  }
};

// Corners (4, 3) then (1, 1) give the signed size (1 - 4, 1 - 3) = (-3, -2) and the midpoint (2.5,
// 2) as centre.
TEST_F(DrawRect, CreatedFromTwoCornersKeepsTheSignedSize) {
  TEdcDrawRect* r = Add(AgPOINT(4, 3, 0), AgPOINT(1, 1, 0));
  ExpectPoint(r->GetSize(), -3, -2);
  ExpectPoint(r->GetCentre(), 2.5, 2);
  EXPECT_EQ(r->GetAngle(), 0);
  EXPECT_EQ(r->GetType(), 5003u);
  // The frame uses the absolute extents.
  const TEdcDrawFrame& f = r->GetFrameRef();
  ExpectPoint(f.origin, 1, 1);
  ExpectPoint(f.size, 3, 2);
}

TEST_F(DrawRect, FrameAlongADirectionIsTheTurnedBoundingBox) {
  // Turned a quarter about (2, 1), the 4 x 2 rectangle covers x 1..3 and y -1..3: along direction
  // 0 its frame is 2 x 4 with bottom left (1, -1); along its own angle it is 4 x 2 again.
  TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(4, 2, 0), kPi / 2);  // centre (2, 1), now 2 wide and 4 high
  TEdcDrawFrame f;
  r->GetFrame(f, 0);
  f.ComputePoints();
  ExpectPoint(f.size, 2, 4);
  ExpectPoint(f.points[EDC_DRAWPTBOTTOMLEFT], 1, -1);
  r->GetFrame(f, kPi / 2);  // its own extent
  ExpectPoint(f.size, 4, 2);
  EXPECT_NEAR(f.ownAngle, kPi / 2, 1e-12);
}

TEST_F(DrawRect, CornerDragsKeepTheOppositeCorner) {
  // The unturned case worked by hand.
  TEdcDrawRect* r = Add(AgPOINT(-1, -1, 0), AgPOINT(1, 1, 0));
  TEdcDrawDrag drag;
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
  drag.handle = r->GetHandle(2);
  // Size 3 x 3 and centre (0.5, 0.5) mean grip 2 sat at (1, 1) and went to (2, 2) while (-1, -1)
  // stayed.
  drag.shift = AgPOINT(1, 1, 0);
  r->ApplyDrag(drag);
  ExpectPoint(r->GetCentre(), 0.5, 0.5);
  ExpectPoint(r->GetSize(), 3, 3);

  // Turned rectangles, every corner: the opposite corner stays, the dragged one
  // lands where the pointer put it (the selector's tests check the outline
  // shown while dragging).
  for (double angle : {0.3, 2.0, -2.5}) {
    for (int i = 0; i < 4; i++) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " corner " << i);
      Host().Restart(nullptr, EDC_DRAWSELECTORID);
      TEdcDrawRect* t = Add(AgPOINT(2, 2, 0), AgPOINT(5, 4, 0), angle);
      // Corner i + 2 is taken as the one opposite corner i; for i of 2 and 3 that asks for corners
      // 4 and 5.
      const AgPOINT fixed = t->GetCorner(i + 2);
      const AgPOINT target = t->GetCorner(i) + AgPOINT(0.4, -0.3, 0);
      TEdcDrawDrag g;
      g.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
      g.handle = t->GetHandle(i);
      ASSERT_NE(g.handle, nullptr);
      g.shift = AgPOINT(0.4, -0.3, 0);
      t->ApplyDrag(g);
      t->UpdateGeometry();
      ExpectPoint(t->GetCorner(i + 2), fixed.x, fixed.y);
      ExpectPoint(t->GetCorner(i), target.x, target.y);
      EXPECT_NEAR(t->GetAngle(), angle, 1e-12);
    }
  }
}

// Going from pi/4 to pi/2 absolutely turns by the difference, pi/4, about the drag's centre (0, 0)
// rather than the rectangle's.
TEST_F(DrawRect, AbsoluteRotationTurnsByTheDifference) {
  TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(2, 1, 0), kPi / 4);
  TEdcDrawDrag drag;
  drag.mode = EDC_DRAWDRAGROTATE | EDC_DRAWDRAGABSOLUTE;
  drag.centre = AgPOINT(0, 0, 0);
  drag.angle = kPi / 2;
  r->ApplyDrag(drag);
  EXPECT_NEAR(r->GetAngle(), kPi / 2, 1e-12);
  // The centre (1, 0.5) turned by pi/4 about the origin.
  ExpectPoint(r->GetCentre(), std::cos(kPi / 4) * 1 - std::sin(kPi / 4) * 0.5,
              std::sin(kPi / 4) * 1 + std::cos(kPi / 4) * 0.5);
}

TEST_F(DrawRect, CopyAndMoveLeavesTheOriginalAndSelectsTheMovedCopy) {
  TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(2, 1, 0));
  Host().layer.Select(r, true, nullptr);
  Host().layer.SetCurrent(r, nullptr);
  TEdcDrawDrag drag;
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGCOPY;
  drag.shift = AgPOINT(3, 0, 0);
  // With the copy bit, ApplyDrag returns the new sprite, moved by (3, 0) and holding the
  // selection, while the original stays at (1, 0.5), loses its selection and no sprite is current.
  auto* copy = static_cast<TEdcDrawRect*>(r->ApplyDrag(drag));
  ASSERT_NE(copy, r);
  EXPECT_EQ(Host().layer.GetCount(), 2);
  ExpectPoint(r->GetCentre(), 1, 0.5);
  ExpectPoint(copy->GetCentre(), 4, 0.5);
  EXPECT_FALSE(Host().layer.IsSelected(r));
  EXPECT_TRUE(Host().layer.IsSelected(copy));
  EXPECT_EQ(Host().layer.GetCurrent(), nullptr);
  EXPECT_EQ(copy->GetKind(), 2u);
}

TEST_F(DrawRect, ACopyThatCannotBeMadeChangesNothing) {
  TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(2, 1, 0));
  Host().layer.Select(r, true, nullptr);
  Host().layer.SetCurrent(r, nullptr);
  TEdcDrawDrag drag;
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGCOPY;
  drag.shift = AgPOINT(3, 0, 0);
  CdeInjectFailure(XALLOC, 2);  // the copy's allocation
  // With the copy's allocation failing, ApplyDrag returns nullptr and the count, the current
  // sprite and the position are left as they were.
  EXPECT_EQ(r->ApplyDrag(drag), nullptr);
  CdeInjectFailure(XALLOC, 0);
  EXPECT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_EQ(Host().layer.GetCount(), 1);
  EXPECT_EQ(Host().layer.GetCurrent(), r);
  EXPECT_NEAR(r->GetCentre().x, 1, 1e-12);
}

TEST_F(DrawRect, ZonesAreHitOnlyNearTheirOutline) {
  // 4 x 2 at (2, 2); tolerance 3 px = 0.15 m.
  TEdcDrawRect* solid = Add(AgPOINT(2, 2, 0), AgPOINT(6, 4, 0));
  TEdcDrawRect* zone = Add(AgPOINT(2, 6, 0), AgPOINT(6, 8, 0), 0, 3);
  const TEdcAxes& ax = Host().axes;
  EXPECT_NEAR(Host().layer.pickTolerance, 0.15, 1e-12);
  // The zone is the same shape 4 m higher, so each case checks both at matching points: 1.9 lies
  // 0.1 outside the left edge, within 0.15, and 1.8 lies 0.2 outside, beyond it.
  struct Case { AgPOINT at; bool solidHit; bool zoneHit; } cases[] = {
      {AgPOINT(4, 3, 0), true, false},        // middle
      {AgPOINT(2.05, 3, 0), true, true},      // just inside the left edge
      {AgPOINT(1.9, 3, 0), true, true},       // just outside, within the tolerance
      {AgPOINT(1.8, 3, 0), false, false},     // beyond it
      {AgPOINT(4, 4.1, 0), true, true},       // above the top edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(solid->HitTest(ax.PointToPixel(c.at)), c.solidHit);
    EXPECT_EQ(zone->HitTest(ax.PointToPixel(c.at + AgPOINT(0, 4, 0))), c.zoneHit);
  }
}

TEST_F(DrawRect, GripsOnlyWithTheSelectionTool) {
  TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(2, 1, 0));
  EXPECT_EQ(r->GetHandleCount(), 4);
  EXPECT_EQ(r->GetHandle(3)->centre, Host().axes.PointToPixel(r->GetCorner(3)));
  EXPECT_EQ(r->GetHandle(3)->flags, EDC_HfSNAP | EDC_HfVISIBLE);
  Host().layer.SetTool(21515);
  EXPECT_EQ(r->GetHandleCount(), 0);
  Host().layer.SetTool(EDC_DRAWSELECTORID);
  EXPECT_EQ(r->GetHandleCount(), 4);  // rebuilt, not added to
}

TEST_F(DrawRect, PaintsItsOutlineInTheColourOfItsState) {
  TEdcDrawRect* r = Add(AgPOINT(1, 1, 0), AgPOINT(3, 2, 0));  // pixels (40, 200)-(80, 180)
  // Here pixel x is 20 + 20 x and y is 220 - 20 y: unselected, the bottom edge at y 200 is blue
  // and the inside stays white; selected, the top edge is green; on an inactive layer the left
  // edge is black.
  EXPECT_EQ(Input::Pixel(TPoint(60, 200)), RGB(0, 0, 255));
  EXPECT_EQ(Input::Pixel(TPoint(60, 190)), RGB(255, 255, 255));
  Host().layer.Select(r, true, nullptr);
  Host().UpdatePass();
  EXPECT_EQ(Input::Pixel(TPoint(60, 180)), RGB(0, 255, 0));
  Host().layer.SetActive(false);
  Host().UpdatePass();
  EXPECT_EQ(Input::Pixel(TPoint(40, 190)), RGB(0, 0, 0));
  Host().layer.SetActive(true);
}

TEST_F(DrawRect, ZeroSizeStillPaintsOnePixel) {
  Add(AgPOINT(2, 2, 0), AgPOINT(2, 2, 0));
  // Tool 0 removes the grips, whose inversion would otherwise cover the single point.
  Host().layer.SetTool(0);
  EXPECT_EQ(Input::Pixel(Host().axes.PointToPixel(AgPOINT(2, 2, 0))), RGB(0, 0, 255));
}

// At a hundred times the usual scale (2000 pixels per metre, as a printer at a
// high zoom has), a turned rectangle 10000 km long reaches some 2^34 pixels past
// its corner: the plan shows the same as for a 100 m one from that corner.
TEST_F(DrawRect, ARectangleFarBeyondThePixelRangeShowsItsPartExactly) {
  const double kPixelsPerMetre = 2000;
  Host().axes.xPixelPerUnit = Host().axes.yPixelPerUnit = kPixelsPerMetre;
  std::vector<COLORREF> shown[2];
  const double sizes[2] = {100, 1e7};
  for (int k = 0; k < 2; ++k) {
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    TEdcDrawRect* r = Add(AgPOINT(0, 0, 0), AgPOINT(sizes[k], sizes[k] / 2, 0), kPi / 6);
    // Its first corner to a point in view, 0.03 m right of and 0.02 m above the origin.
    TEdcDrawDrag move;
    move.mode = EDC_DRAWDRAGMOVE;
    // The shift puts corner 2 at (0.03, 0.02), 60 and 40 pixels from the origin at this scale, so
    // both sizes show the same corner region.
    move.shift = AgPOINT(0.03, 0.02, 0) - r->GetCorner(2);
    r->ApplyDrag(move);
    r->Update(nullptr);
    Host().UpdatePass();
    TestDriver::ProcessMessages();
    shown[k] = TestDriver::Pixels(Host(), TRect(0, 0, 300, 240));
  }
  // The usual scale is restored before comparing, so later tests never start at 2000 pixels per
  // metre.
  Host().axes.xPixelPerUnit = Host().axes.yPixelPerUnit = 20;
  Host().Restart(nullptr, EDC_DRAWSELECTORID);
  EXPECT_EQ(shown[1], shown[0]);
  // The blue count rules out two equal but empty views.
  EXPECT_GT(std::count(shown[0].begin(), shown[0].end(), RGB(0, 0, 255)), 100) << "its edges are in view";
}

}  // namespace
