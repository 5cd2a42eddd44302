#include "usr/framework/edcdrawlayer.h"

#include "usr/framework/edcdrawlocate.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class Placement : public ::testing::Test {
 protected:
  void SetUp() override { Host().Restart(nullptr, EDC_DRAWSELECTORID); }
  TEdcDrawRect* Add(double x0, double y0, double x1, double y1) {
    TEdcDrawCreation c;
    c.type = 1;
    c.kind = 2;
    c.points.Insert(AgPOINT(x0, y0, 0));
    c.points.Insert(AgPOINT(x1, y1, 0));
    return Host().Add(new TEdcDrawRect(c));
  }
  // The request for a placement of the selection at (x, y) with the reference
  // button and angle, then applied.
  TEdcDrawDrag Place(int ref, double x, double y, double degrees, TEdcDrawHandle* handle = nullptr,
                     int sync = 0, int copy = 0) {
    TEdcDrawLocateParams p;
    p.ref.Set(ref);
    p.x.Set(x);
    p.y.Set(y);
    p.angle.Set(degrees);
    p.synchronise.Set(sync);
    p.copy.Set(copy);
    TEdcDrawFrame frame;
    int kind = 0;
    Host().layer.LocateFrame(handle, frame, kind);
    lastKind = kind;
    TEdcDrawDrag drag;
    Host().layer.LocateRequest(drag, handle, kind, frame, p);
    Host().layer.ApplyDragToSelection(drag);
    Host().UpdatePass();
    return drag;
  }
  void Only(TEdcDrawRect* r) {
    Host().layer.SelectAll(false, nullptr);
    Host().layer.Select(r, true, nullptr);
    Host().layer.SetCurrent(r, nullptr);
  }
  int lastKind = 0;
};

TEST_F(Placement, ReferencePointsAndTurnsWorkedOutByHand) {
  // A 4 x 2 rectangle at (1, 2), angle 0.
  struct Case { int ref; double degrees; double sx, sy; } cases[] = {
      {110, 0, -1, -2},   // bottom left to (0, 0)
      {106, 0, -5, -4},   // top right to (0, 0)
      {108, 0, -3, -3},   // centre
      {110, 90, -2, -1},  // turned about (3, 3): 2 x 4 with its lower left at (2, 1)
      {112, 90, -4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ref << " at " << c.degrees);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    TEdcDrawRect* r = Add(1, 2, 5, 4);
    Only(r);
    const TEdcDrawDrag d = Place(c.ref, 0, 0, c.degrees);
    EXPECT_EQ(lastKind, 2);
    EXPECT_EQ(d.mode, EDC_DRAWDRAGMOVE | EDC_DRAWDRAGROTATE);
    EXPECT_NEAR(d.shift.x, c.sx, 1e-9);
    EXPECT_NEAR(d.shift.y, c.sy, 1e-9);
    // The chosen point of the plan-parallel frame now lies on (0, 0).
    const TEdcDrawFrame& f = r->GetFrameRef();
    const AgPOINT p = f.points[LocateButtonPoint(c.ref)];
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(r->GetAngle(), c.degrees * kPi / 180, 1e-12);
  }
}

TEST_F(Placement, SeveralObjectsFollowAndSynchroniseSetsTheAngle) {
  TEdcDrawRect* a = Add(1, 1, 3, 2);
  TEdcDrawRect* b = Add(6, 1, 7, 3);
  TEdcDrawDrag turn;
  turn.mode = EDC_DRAWDRAGROTATE;
  turn.angle = 0.5;
  turn.centre = b->GetCentre();
  b->ApplyDrag(turn);
  Host().layer.Select(b, true, nullptr);
  Host().layer.Select(a, true, nullptr);
  Host().layer.SetCurrent(a, nullptr);
  Place(108, 10, 5, 30);
  EXPECT_EQ(lastKind, 3);
  EXPECT_NEAR(a->GetCentre().x, 10, 1e-9);
  EXPECT_NEAR(b->GetCentre().x, 6.5 + 8, 1e-9);  // the same shift
  EXPECT_NEAR(b->GetAngle(), 0.5 + kPi / 6, 1e-12);  // turned by the same amount
  Place(108, 10, 5, 45, nullptr, 1);
  EXPECT_NEAR(a->GetAngle(), kPi / 4, 1e-12);
  EXPECT_NEAR(b->GetAngle(), kPi / 4, 1e-12);
  // A single object ignores synchronise.
  Only(b);
  const TEdcDrawDrag d = Place(108, 10, 5, 60, nullptr, 1);
  EXPECT_EQ(d.mode & EDC_DRAWDRAGABSOLUTE, 0u);
}

TEST_F(Placement, GripsAndCopies) {
  TEdcDrawRect* r = Add(1, 1, 3, 2);
  Only(r);
  // A grip with EDC_HfSNAP: only that corner moves.
  TEdcDrawDrag d = Place(108, 4, 4, 0, r->GetHandle(2));
  EXPECT_EQ(lastKind, 1);
  EXPECT_EQ(d.mode, EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE);
  EXPECT_NEAR(r->GetCorner(2).x, 4, 1e-9);
  EXPECT_NEAR(r->GetCorner(0).x, 1, 1e-9);
  // Without the flag the whole object is placed.
  r->GetHandle(1)->flags = EDC_HfVISIBLE;
  Place(110, 0, 0, 0, r->GetHandle(1));
  EXPECT_EQ(lastKind, 2);
  EXPECT_NEAR(r->GetCorner(0).x, 0, 1e-9);
  // A copying placement leaves the original and selects the placed copy.
  const double x0 = r->GetCentre().x;
  Place(108, 10, 8, 0, nullptr, 0, 1);
  EXPECT_EQ(Host().layer.GetCount(), 2);
  EXPECT_NEAR(r->GetCentre().x, x0, 1e-12);
  EXPECT_FALSE(Host().layer.IsSelected(r));
  auto* copy = static_cast<TEdcDrawRect*>(Host().layer.GetFirstSelected());
  EXPECT_NEAR(copy->GetCentre().x, 10, 1e-9);
}

}  // namespace
