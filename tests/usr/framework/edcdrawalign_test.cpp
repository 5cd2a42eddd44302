#include "usr/framework/edcdrawalign.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
  double x, y, w, h;  // lower-left corner and size
};
struct Layout {
  const char* name;
  std::vector<Box> boxes;      // selected in this order; the first is current
  std::uint32_t mode;
  AgPOINT org, end;
  double value, angle;
  std::vector<AgPOINT> centres;  // expected, per box
  double expectAngle;
};

const std::uint32_t M = EDC_DRAWALIGNMIDDLE, S = EDC_DRAWALIGNSTRETCH, G = EDC_DRAWALIGNGAPS,
                    V = EDC_DRAWALIGNVALUE, O = EDC_DRAWALIGNSELORDER, R = EDC_DRAWALIGNROTATE,
                    X = EDC_DRAWALIGNXAXIS;
const double r2 = std::sqrt(2.0);

// Widths 1, 2, 1 along the x axis, one metre high, scattered in x and y.
const std::vector<Box> kThree = {{3, 2, 1, 1}, {6, 4, 2, 1}, {10, 1, 1, 1}};

const Layout kLayouts[] = {
    {"equal gaps: gap (10 - 4) / 2 = 3", kThree, M | S | G, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), 0, 0,
     {AgPOINT(0.5, 0, 0), AgPOINT(5, 0, 0), AgPOINT(9.5, 0, 0)}, 0},
    {"equal centre distances", kThree, M | S, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), 0, 0,
     {AgPOINT(0, 0, 0), AgPOINT(5, 0, 0), AgPOINT(10, 0, 0)}, 0},
    {"entered distance 2", kThree, M | S | V, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), 2, 0,
     {AgPOINT(0, 0, 0), AgPOINT(2, 0, 0), AgPOINT(4, 0, 0)}, 0},
    {"entered gap 1", kThree, M | S | G | V, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), 1, 0,
     {AgPOINT(0.5, 0, 0), AgPOINT(3, 0, 0), AgPOINT(5.5, 0, 0)}, 0},
    {"no stretch, hanging below: only vertical moves", kThree, EDC_DRAWALIGNBELOW, AgPOINT(0, 0, 0),
     AgPOINT(10, 0, 0), 0, 0, {AgPOINT(3.5, -0.5, 0), AgPOINT(7, -0.5, 0), AgPOINT(10.5, -0.5, 0)}, 0},
    {"standing above", kThree, EDC_DRAWALIGNABOVE, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), 0, 0,
     {AgPOINT(3.5, 0.5, 0), AgPOINT(7, 0.5, 0), AgPOINT(10.5, 0.5, 0)}, 0},
    {"drawn right to left: below is above on the plan", kThree, EDC_DRAWALIGNBELOW, AgPOINT(10, 0, 0),
     AgPOINT(0, 0, 0), 0, 0, {AgPOINT(3.5, 0.5, 0), AgPOINT(7, 0.5, 0), AgPOINT(10.5, 0.5, 0)}, 0},
    {"sorted along the segment", {{10, 1, 1, 1}, {3, 2, 1, 1}, {6, 4, 2, 1}}, M | S, AgPOINT(0, 0, 0),
     AgPOINT(10, 0, 0), 0, 0, {AgPOINT(10, 0, 0), AgPOINT(0, 0, 0), AgPOINT(5, 0, 0)}, 0},
    {"in selection order", {{10, 1, 1, 1}, {3, 2, 1, 1}, {6, 4, 2, 1}}, M | S | O, AgPOINT(0, 0, 0),
     AgPOINT(10, 0, 0), 0, 0, {AgPOINT(0, 0, 0), AgPOINT(5, 0, 0), AgPOINT(10, 0, 0)}, 0},
    {"one object goes to org", {{3, 2, 1, 1}}, M | S, AgPOINT(1, 1, 0), AgPOINT(4, 1, 0), 0, 0,
     {AgPOINT(1, 1, 0)}, 0},
    {"one object with gaps: its edge at org", {{3, 2, 2, 1}}, M | S | G, AgPOINT(1, 1, 0), AgPOINT(4, 1, 0), 0, 0,
     {AgPOINT(2, 1, 0)}, 0},
    // A diagonal segment: turned parallel to it, centres spread by 2 * sqrt 2.
    {"turned along a diagonal", kThree, M | S | R, AgPOINT(0, 0, 0), AgPOINT(4, 4, 0), 0, 0,
     {AgPOINT(0, 0, 0), AgPOINT(2, 2, 0), AgPOINT(4, 4, 0)}, kPi / 4},
    {"turned to the x axis", kThree, M | S | R | X, AgPOINT(0, 0, 0), AgPOINT(4, 4, 0), 0, 0,
     {AgPOINT(0, 0, 0), AgPOINT(2, 2, 0), AgPOINT(4, 4, 0)}, 0},
    // Turned a quarter against the segment: the frame along it is 1 long, so the
    // gaps are (4 sqrt 2 - 3) / 2 and the centres step by that plus 1.
    {"turned across with gaps", kThree, M | S | G | R, AgPOINT(0, 0, 0), AgPOINT(4, 4, 0), 0, kPi / 2,
     {AgPOINT(0.5 / r2, 0.5 / r2, 0), AgPOINT(2, 2, 0), AgPOINT(4 - 0.5 / r2, 4 - 0.5 / r2, 0)}, 3 * kPi / 4},
};

class DrawAlign : public ::testing::TestWithParam<Layout> {};

TEST_P(DrawAlign, PlacesAsWorkedOutByHand) {
  const Layout& l = GetParam();
  Host().Restart(nullptr, EDC_DRAWSELECTORID);
  std::vector<TEdcDrawRect*> rects;
  for (const Box& b : l.boxes) {
    TEdcDrawCreation c;
    c.type = 1;
    c.kind = 2;
    c.points.Insert(AgPOINT(b.x, b.y, 0));
    c.points.Insert(AgPOINT(b.x + b.w, b.y + b.h, 0));
    rects.push_back(Host().Add(new TEdcDrawRect(c)));
  }
  for (TEdcDrawRect* r : rects) Host().layer.Select(r, true, nullptr);
  Host().layer.SetCurrent(rects[0], nullptr);
  TEdcDrawAlignSpec spec;
  spec.mode = l.mode;
  spec.org = l.org;
  spec.end = l.end;
  spec.value = l.value;
  spec.angle = l.angle;
  Host().ClearLevel();
  Host().layer.Align(spec);
  for (size_t i = 0; i < rects.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rects[i]->GetCentre().x, l.centres[i].x, 1e-9);
    EXPECT_NEAR(rects[i]->GetCentre().y, l.centres[i].y, 1e-9);
    EXPECT_NEAR(rects[i]->GetAngle(), l.expectAngle, 1e-9);
  }
  EXPECT_EQ(Host().Level(), EDC_LAYOUT);
  EXPECT_EQ(Host().layer.GetSelectedCount(), int(rects.size()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrawAlign, ::testing::ValuesIn(kLayouts));

TEST(DrawAlignNodes, AFailureFreesTheNodesAndKeepsWhatMoved) {
  // The three boxes in selection order go to x 0, 5 and 10 on the x axis.
  const double targets[] = {0, 5, 10};
  TEdcDrawAlignSpec spec;
  spec.mode = M | S | O;
  spec.end = AgPOINT(10, 0, 0);
  // Fail at the guarded steps in turn, each time on fresh boxes: whatever the
  // step, the alignment stops with the exception pending, what moved before it
  // stays moved and the rest stays put, and the nodes are gone (the sanitizer
  // build checks that none leaks).
  int failures = 0, partial = 0;
  for (int n = 1; n < 40; n++) {
    SCOPED_TRACE(n);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    std::vector<TEdcDrawRect*> rects;
    for (const Box& b : kThree) {
      TEdcDrawCreation c;
      c.type = 1;
      c.kind = 2;
      c.points.Insert(AgPOINT(b.x, b.y, 0));
      c.points.Insert(AgPOINT(b.x + b.w, b.y + b.h, 0));
      rects.push_back(Host().Add(new TEdcDrawRect(c)));
      Host().layer.Select(rects.back(), true, nullptr);
    }
    Host().layer.SetCurrent(rects[0], nullptr);
    CdeInjectFailure(XALLOC, n);
    Host().layer.Align(spec);
    const bool failed = CdeFailed();
    CdeInjectFailure(XALLOC, 0);
    int moved = 0;
    for (size_t i = 0; i < rects.size(); i++) {
      const AgPOINT c = rects[i]->GetCentre();
      const bool atTarget = std::fabs(c.x - targets[i]) < 1e-9 && std::fabs(c.y) < 1e-9;
      const bool atStart = std::fabs(c.x - (kThree[i].x + kThree[i].w / 2)) < 1e-9 &&
                           std::fabs(c.y - (kThree[i].y + kThree[i].h / 2)) < 1e-9;
      EXPECT_TRUE(atTarget || atStart) << "box " << i << " at " << c.x << ", " << c.y;
      moved += atTarget;
    }
    if (!failed) {
      EXPECT_EQ(moved, 3);
      break;
    }
    EXPECT_EQ(CdeXs.pending, XALLOC);
    CdeTake();
    ++failures;
    partial += moved > 0;
  }
  EXPECT_FALSE(CdeFailed());
  EXPECT_GE(failures, 3) << "the alignment fails at each of its steps";
  EXPECT_GT(partial, 0) << "a failure after the first move keeps it";
}

}  // namespace
