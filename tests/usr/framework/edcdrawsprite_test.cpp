#include "usr/framework/edcdrawsprite.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// A rectangle that records the requests of its feedback and of its change.
class Probe : public TEdcDrawRect {
 public:
  Probe(double x0, double y0, double x1, double y1) : TEdcDrawRect(Make(x0, y0, x1, y1)) {}
  static TEdcDrawCreation Make(double x0, double y0, double x1, double y1) {
    TEdcDrawCreation c;
    c.type = 7;
    c.kind = 2;
    c.points.Insert(AgPOINT(x0, y0, 0));
    c.points.Insert(AgPOINT(x1, y1, 0));
    return c;
  }
  void TrackDrag(TEdcDrawDrag& d) override {
    tracked.push_back(d);
    TEdcDrawRect::TrackDrag(d);
  }
  TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& d) override {
    applied.push_back(d);
    return TEdcDrawRect::ApplyDrag(d);
  }
  std::vector<TEdcDrawDrag> tracked, applied;
};

class DrawSprite : public ::testing::Test {
 protected:
  void SetUp() override { Host().Restart(nullptr, EDC_DRAWSELECTORID); }
  // Selects the probes, the first current, as the selection tool leaves them.
  void Select(std::vector<Probe*> probes) {
    for (Probe* p : probes) Host().layer.Select(p, true, nullptr);
    Host().layer.SetCurrent(probes[0], nullptr);
    Host().layer.SetTool(EDC_DRAWSELECTORID);
  }
  // A drag by the selection tool: begin at the start point on the current
  // sprite then the others, then one move to the offset.
  void Drag(std::vector<Probe*> probes, std::int32_t word, TPoint start, TPoint offset) {
    TClientDC dc(Host());
    TPoint none;
    for (Probe* p : probes) p->BeginDrag(&dc, &word, &start, &none);
    for (Probe* p : probes) p->DragTo(&dc, &word, &start, &offset);
  }
};

TEST_F(DrawSprite, MoveRequestsFollowShiftCtrlAndCornerSnapping) {
  // A square at (2, 2) of width w and height 1; 20 px per metre.
  struct Case {
    const char* name;
    double w;
    std::int32_t word;
    TPoint offset;
    double grid;  // 0: no snapping
    std::uint32_t mode;
    AgPOINT shift;
  } cases[] = {
      {"plain", 1, 1, TPoint(60, -40), 0, EDC_DRAWDRAGMOVE, AgPOINT(3, 2, 0)},
      {"shift keeps the longer y", 1, 1 | 4, TPoint(60, 60), 0, EDC_DRAWDRAGMOVE, AgPOINT(0, -3, 0)},
      {"shift keeps the longer x", 1, 1 | 4, TPoint(60, 40), 0, EDC_DRAWDRAGMOVE, AgPOINT(3, 0, 0)},
      {"ctrl copies", 1, 1 | 8, TPoint(20, 0), 0, EDC_DRAWDRAGMOVE | EDC_DRAWDRAGCOPY, AgPOINT(1, 0, 0)},
      // Corners at x 2.25 and 3.75 need -0.25 and +0.25: the earlier corner wins.
      {"equal corrections: the earlier corner", 1.5, 1, TPoint(5, 0), 1, EDC_DRAWDRAGMOVE, AgPOINT(0, 0, 0)},
      // Grid 0.7: x 2.5 needs +0.3 to 2.8, x 3.5 needs nothing: the smaller wins.
      {"smallest correction wins", 1, 1, TPoint(10, 0), 0.7, EDC_DRAWDRAGMOVE, AgPOINT(0.5, 0.1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    Host().axes.flags = c.grid > 0 ? EDC_AxSNAP : 0;
    Host().axes.snapX = Host().axes.snapY = c.grid;
    Probe* p = Host().Add(new Probe(2, 2, 2 + c.w, 3));
    Select({p});
    // Start inside the square, away from the grips.
    Drag({p}, c.word, Host().axes.PointToPixel(AgPOINT(2.5, 2.5, 0)), c.offset);
    ASSERT_EQ(p->tracked.size(), 2u);
    const TEdcDrawDrag& d = p->tracked.back();
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_NEAR(d.shift.x, c.shift.x, 1e-12);
    EXPECT_NEAR(d.shift.y, c.shift.y, 1e-12);
    EXPECT_EQ(TEdcDrawSprite::IsDragCopying(), (c.mode & EDC_DRAWDRAGCOPY) != 0);
  }
}

TEST_F(DrawSprite, GripMoveInvolvesTheCurrentSpriteOnlyAndNeverCopies) {
  Probe* a = Host().Add(new Probe(2, 2, 4, 3));
  Probe* b = Host().Add(new Probe(6, 2, 8, 3));
  Select({a, b});
  ASSERT_EQ(a->GetHandleCount(), 4);
  const TPoint corner2 = a->GetHandle(2)->centre;
  Drag({a, b}, 1 | 8, corner2, TPoint(20, -20));
  ASSERT_FALSE(a->tracked.empty());
  EXPECT_EQ(a->tracked.back().mode, EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE);
  EXPECT_EQ(a->tracked.back().handle, a->GetHandle(2));
  EXPECT_TRUE(b->tracked.empty());
  EXPECT_FALSE(TEdcDrawSprite::IsDragCopying());
}

TEST_F(DrawSprite, RotationSnapsToQuarterTurnsWithShift) {
  // Centre (3, 3) at pixel (80, 160); the pointer starts straight right of it.
  struct Case { double degrees; std::int32_t word; double expect; } cases[] = {
      {44, 2 | 4, 0}, {46, 2 | 4, kPi / 2}, {-50, 2 | 4, -kPi / 2}, {30, 2, kPi / 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    Probe* p = Host().Add(new Probe(2, 2, 4, 4));
    Select({p});
    const TPoint centre = Host().axes.PointToPixel(AgPOINT(3, 3, 0));
    const TPoint start(centre.x + 100, centre.y);
    const double a = c.degrees * kPi / 180;
    const TPoint to(centre.x + int(std::lround(1000 * std::cos(a))), centre.y - int(std::lround(1000 * std::sin(a))));
    Drag({p}, c.word, start, TPoint(to.x - start.x, to.y - start.y));
    ASSERT_FALSE(p->tracked.empty());
    const TEdcDrawDrag& d = p->tracked.back();
    EXPECT_EQ(d.mode, EDC_DRAWDRAGROTATE);
    EXPECT_NEAR(d.angle, c.expect, 1e-3);
    EXPECT_NEAR(d.centre.x, 3, 1e-12);
  }
}

TEST_F(DrawSprite, CtrlRotationGivesEveryObjectThePointersDirection) {
  Probe* a = Host().Add(new Probe(2, 2, 4, 4));
  Probe* b = Host().Add(new Probe(8, 2, 9, 3));
  Select({a, b});
  const TPoint centre = Host().axes.PointToPixel(AgPOINT(3, 3, 0));
  Drag({a, b}, 2 | 8, TPoint(centre.x + 40, centre.y), TPoint(-40, -40));  // straight up from the centre
  for (Probe* p : {a, b}) {
    ASSERT_FALSE(p->tracked.empty());
    EXPECT_EQ(p->tracked.back().mode, EDC_DRAWDRAGROTATE | EDC_DRAWDRAGABSOLUTE);
    EXPECT_NEAR(p->tracked.back().angle, kPi / 2, 1e-12);
  }
  EXPECT_NEAR(b->tracked.back().centre.x, 8.5, 1e-12);  // each about its own centre
}

TEST_F(DrawSprite, ReleaseWhileCancelledAppliesNothingAndClearsTheSharedState) {
  Probe* p = Host().Add(new Probe(2, 2, 3, 3));
  Select({p});
  TClientDC dc(Host());
  std::int32_t word = 1 | 8;
  TPoint start = Host().axes.PointToPixel(AgPOINT(2.5, 2.5, 0)), offset(40, 0);
  p->BeginDrag(&dc, &word, &start, &offset);
  EXPECT_TRUE(TEdcDrawSprite::IsDragActive());
  EXPECT_TRUE(TEdcDrawSprite::IsDragCopying());
  p->CancelDrag(&dc, true);
  p->EndDrag(&dc, &word, &start, &offset);
  EXPECT_TRUE(p->applied.empty());
  EXPECT_FALSE(TEdcDrawSprite::IsDragActive());
  EXPECT_FALSE(TEdcDrawSprite::IsDragCopying());
  EXPECT_EQ(Host().layer.GetCount(), 1);
  EXPECT_NEAR(p->GetCentre().x, 2.5, 1e-12);
}

TEST_F(DrawSprite, EndDragAppliesAndCommits) {
  Probe* p = Host().Add(new Probe(2, 2, 3, 3));
  Select({p});
  Host().ClearLevel();
  TClientDC dc(Host());
  std::int32_t word = 1;
  TPoint start = Host().axes.PointToPixel(AgPOINT(2.5, 2.5, 0)), offset(40, 0);
  p->BeginDrag(&dc, &word, &start, &offset);
  p->EndDrag(&dc, &word, &start, &offset);
  ASSERT_EQ(p->applied.size(), 1u);
  EXPECT_NEAR(p->GetCentre().x, 4.5, 1e-12);
  // Committed at once: frame and grips follow, the document repaints.
  EXPECT_NEAR(p->GetFrameRef().points[EDC_DRAWPTCENTRE].x, 4.5, 1e-12);
  EXPECT_EQ(p->GetHandle(0)->centre, Host().axes.PointToPixel(p->GetCorner(0)));
  EXPECT_EQ(Host().Level(), EDC_PAINT);
}

TEST_F(DrawSprite, CommitLaysOutAgainOnlyBeyondTheRangesAndNotAtAll) {
  // The plan runs 0..14 by 0..10; the square (2, 2)-(3, 3) moved by the shift.
  struct Case { const char* name; AgPOINT shift; int level; } cases[] = {
      {"inside", AgPOINT(10, 6, 0), EDC_PAINT},          {"beyond the right", AgPOINT(11.5, 0, 0), EDC_LAYOUT},
      {"beyond the left", AgPOINT(-2.5, 0, 0), EDC_LAYOUT}, {"above the top", AgPOINT(0, 7.5, 0), EDC_LAYOUT},
      {"below the bottom", AgPOINT(0, -2.5, 0), EDC_LAYOUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    Probe* q = Host().Add(new Probe(2, 2, 3, 3));
    Host().ClearLevel();
    TEdcDrawDrag move;
    move.mode = EDC_DRAWDRAGMOVE;
    move.shift = c.shift;
    q->ApplyDrag(move);
    q->Commit(nullptr);
    EXPECT_EQ(Host().Level(), c.level);
  }

  Host().Restart(nullptr, EDC_DRAWSELECTORID);
  Probe* p = Host().Add(new Probe(2, 2, 3, 3));
  Host().ClearLevel();
  TEdcDrawDrag move;
  move.mode = EDC_DRAWDRAGMOVE;
  move.shift = AgPOINT(11.5, 0, 0);  // right edge at 14.5, beyond xMax 14
  p->ApplyDrag(move);
  p->Commit(nullptr);
  EXPECT_EQ(Host().Level(), EDC_LAYOUT);
  EXPECT_NEAR(p->GetFrameRef().points[EDC_DRAWPTRIGHT].x, 14.5, 1e-12);

  // Already at level 2: not even the sprite is updated.
  move.shift = AgPOINT(-10, 0, 0);
  p->ApplyDrag(move);
  p->Commit(nullptr);
  EXPECT_NEAR(p->GetFrameRef().points[EDC_DRAWPTRIGHT].x, 14.5, 1e-12);
}

TEST_F(DrawSprite, IsInRectLeavesOutTheRightAndBottomEdges) {
  Probe* p = Host().Add(new Probe(1, 1, 2, 2));  // pixels x 40..60, y 200..180
  EXPECT_TRUE(p->IsInRect(TRect(40, 180, 61, 201)));
  EXPECT_FALSE(p->IsInRect(TRect(40, 180, 60, 201)));
  EXPECT_FALSE(p->IsInRect(TRect(40, 180, 61, 200)));
  EXPECT_FALSE(p->IsInRect(TRect(41, 180, 61, 201)));
}

TEST_F(DrawSprite, GripsAreFoundByTheirBoxesAndPaintedByInversion) {
  Probe* p = Host().Add(new Probe(2, 2, 4, 3));
  Select({p});
  const TEdcDrawHandle* g = p->GetHandle(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->size, TSize(7, 7));  // 5/72 inch at 96 dpi
  EXPECT_EQ(p->FindHandle(TPoint(g->centre.x - 3, g->centre.y + 2)), g);
  EXPECT_EQ(p->FindHandle(TPoint(g->centre.x + 3, g->centre.y)), nullptr);  // right edge excluded
  EXPECT_TRUE(p->HitTest(g->centre));
  // The current sprite's grips invert what lies under their boxes, and only
  // there: a box corner off the outline turns from white to black, the pixel
  // beside the box stays white.
  const TPoint inBox(g->centre.x - 3, g->centre.y - 3), beside(g->centre.x - 4, g->centre.y - 3);
  const TPoint inBox2(g->centre.x + 2, g->centre.y + 2);
  Host().Invalidate();
  EXPECT_EQ(Input::Pixel(inBox), RGB(0, 0, 0));
  EXPECT_EQ(Input::Pixel(inBox2), RGB(0, 0, 0));
  EXPECT_EQ(Input::Pixel(beside), RGB(255, 255, 255));
  // Only the current sprite answers by its grips, and shows them.
  Host().layer.SetCurrent(nullptr, nullptr);
  EXPECT_EQ(p->FindHandle(g->centre), g);
  Host().Invalidate();
  EXPECT_EQ(Input::Pixel(inBox), RGB(255, 255, 255));
  EXPECT_EQ(Input::Pixel(inBox2), RGB(255, 255, 255));
}

}  // namespace
