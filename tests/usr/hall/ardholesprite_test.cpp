/*
 * Drives TArdHoleSprite in the plan host through tool input, drags, picks, copies, deletions and
 * painting. RunHoleDialog is defined here to confirm every creation with a fixed window record, so
 * drawn openings take its description, coefficient 1.4, own flag and -5. Add links an opening into
 * wall.holes and gives the host a sprite for it; Hole(i) reads the openings back in link order.
 * The tests check both the sprite's geometry and the opening it writes to.
 */
#include "usr/hall/ardholesprite.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <numbers>

#include "ker/emhole.h"
#include "ker/emsurface.h"
#include "lib/charstr.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdrawlinecreator.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardholelayer.h"

// The opening dialog confirms a window with its own outside temperature.
int RunHoleDialog(TArdHoleParams* params, int) {
  // The mode is ignored and the answer is always IDOK.
  params->description = "Fenster";
  params->coefficient.Set(1.4);
  params->ownTemperature.Set(1);
  params->outsideTemperature.Set(-5);
  return IDOK;
}

namespace {

constexpr double kPi = std::numbers::pi;
// Colours compared against single pixels read back from the painted plan.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The opening layer of a wall in the plan host (20 pixels per metre).
class HoleSprite : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().UseLayer(&layer);
    layer.SetFont("Arial", 11);
    Host().Restart(nullptr, 0);
  }
  void TearDown() override {
    Host().UseLayer(nullptr);
    TestDriver::Stop();
    TestDriver::Reset();
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  // Converts plan metres into host pixels through the host's axes.
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  TArdHoleSprite* Add(double cx, double cy, double w, double h, const char* text = "Tor") {
    auto* hole = new EmHOLE;
    hole->centre = AgPOINT(cx, cy, 0);
    hole->size = AgPOINT(w, h, 0);
    StrCopy(hole->description, text, sizeof hole->description);
    hole->LinkTo(&wall.holes);
    return Host().Add(new TArdHoleSprite(hole));
  }
  // Walks the wall's opening list; past the end the result is null.
  EmHOLE* Hole(int i) const {
    LINK* l = wall.holes.GetFirst();
    while (i-- > 0 && l != nullptr) l = l->GetNext();
    return static_cast<EmHOLE*>(l);
  }

  EmTHERMAL walls;
  EmSURFACE wall{walls};
  TArdHoleLayer layer{&wall.holes, &Host().axes};
  // The selector and the rectangle tool are set as the host's tool by the tests that need them.
  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 21690, 21691};
  TEdcDrawRectCreator rects{ARD_RECTCREATOR, 21695, 0, 0};
};

TEST_F(HoleSprite, DrawnWithTheRectangleToolInAnyDirection) {
  Host().SetTool(&rects, ARD_RECTCREATOR);
  // The first drag goes from (8, 3) to (2, 8) and gives size (6, 5) with centre (5, 5.5).
  Input::DragLeft(At(8, 3), At(2, 8));  // right to left, bottom to top
  Input::DragLeft(At(3, 1), At(5, 2));
  ASSERT_EQ(wall.holes.Count(), 2);
  const EmHOLE* h = Hole(0);
  EXPECT_EQ(h->size, AgPOINT(6, 5, 0));  // positive whatever the direction
  EXPECT_EQ(h->centre, AgPOINT(5, 5.5, 0));
  EXPECT_STREQ(h->description, "Fenster");
  EXPECT_EQ(h->thermal.U, 1.4);
  // The dialog gave no alpha, so 8.0 is set at creation. The flags hold only EM_HOLE_OWNTEMP.
  EXPECT_EQ(h->thermal.alpha, 8.0);
  EXPECT_EQ(h->flags, EM_HOLE_OWNTEMP);
  EXPECT_EQ(h->thermal.tAdjacent, -5);
  EXPECT_EQ(Hole(1)->size, AgPOINT(2, 1, 0));
  EXPECT_TRUE(Host().IsModified());

  // Rebuilt from the openings, the sprites have positive sizes about the same centres.
  layer.Reload(EDC_RECALC);
  auto* spr = static_cast<TArdHoleSprite*>(layer.GetFirst());
  EXPECT_EQ(spr->GetSize(), AgPOINT(6, 5, 0));
  EXPECT_EQ(spr->GetCentre(), AgPOINT(5, 5.5, 0));
  EXPECT_EQ(spr->GetHole(), h);
}

TEST_F(HoleSprite, TurnsMovesAndGripsReachOnlyWhatTheyChange) {
  // Turning about the centre keeps the centre, sets the angle and leaves size and depth as they
  // were.
  TArdHoleSprite* spr = Add(5, 5, 4, 2);
  Hole(0)->size.z = 0.3;  // a depth the plan does not show
  spr->Reload(0);
  Host().ClearModified();

  TEdcDrawDrag turn;
  turn.mode = EDC_DRAWDRAGROTATE;
  turn.centre = AgPOINT(5, 5, 0);
  turn.angle = kPi / 2;
  spr->ApplyDrag(turn);
  EXPECT_EQ(Hole(0)->centre, AgPOINT(5, 5, 0));
  EXPECT_NEAR(Hole(0)->angle, kPi / 2, 1e-12);
  EXPECT_EQ(Hole(0)->size, AgPOINT(4, 2, 0.3));
  EXPECT_TRUE(Host().IsModified());

  TEdcDrawDrag move;
  move.mode = EDC_DRAWDRAGMOVE;
  move.shift = AgPOINT(1.5, -1, 0);
  // A move shifts the centre by (1.5, -1), from (5, 5) to (6.5, 4), and keeps the angle.
  spr->ApplyDrag(move);
  EXPECT_EQ(Hole(0)->centre, AgPOINT(6.5, 4, 0));
  EXPECT_NEAR(Hole(0)->angle, kPi / 2, 1e-12);
  EXPECT_EQ(Hole(0)->size, AgPOINT(4, 2, 0.3));

  // A corner dragged across the opposite one: the rectangle turns inside out,
  // the opening keeps a positive size. Unturned: corner 2 from (7, 5) to (1, 0),
  // past the fixed corner (3, 3).
  TArdHoleSprite* flat = Add(5, 4, 4, 2);
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  layer.Select(flat, true, nullptr);
  layer.SetCurrent(flat, nullptr);
  Host().UpdatePass();
  TEdcDrawDrag grip;
  grip.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
  grip.handle = flat->GetHandle(2);
  ASSERT_NE(grip.handle, nullptr);
  // Corner 2 moves from (7, 5) to (1, 0). The sprite keeps the signed size (-2, -3), while the
  // opening stores (2, 3) about centre (2, 1.5).
  grip.shift = AgPOINT(-6, -5, 0);
  flat->ApplyDrag(grip);
  EXPECT_EQ(flat->GetSize(), AgPOINT(-2, -3, 0));
  EXPECT_EQ(Hole(1)->size, AgPOINT(2, 3, 0));
  EXPECT_EQ(Hole(1)->centre, AgPOINT(2, 1.5, 0));
}

TEST_F(HoleSprite, PickedInsideItsRectangleOrItsNumberBox) {
  // At 0.1 m the tiny opening covers only a couple of pixels, so its picks rely on the number box.
  TArdHoleSprite* tiny = Add(3, 3, 0.1, 0.1);
  TArdHoleSprite* large = Add(9, 5, 6, 6);
  const TPoint c = At(3, 3);
  const int hw = layer.labelHalfWidth, hh = layer.labelHalfHeight;
  ASSERT_GT(hw, 3);
  ASSERT_GT(hh, 3);
  // The box is half open: from c - hw up to but not including c + hw, and the same for the height.
  struct Case { TPoint at; bool hit; } cases[] = {
      {TPoint(c.x - hw, c.y - hh), true},
      {TPoint(c.x + hw - 1, c.y + hh - 1), true},
      {TPoint(c.x + hw, c.y), false},
      {TPoint(c.x, c.y + hh), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.at.x << "," << k.at.y);
    EXPECT_EQ(tiny->HitTest(k.at), k.hit);
  }
  EXPECT_TRUE(large->HitTest(At(7, 7)));     // inside, far from the number
  // The right edge is at x = 12. Here 12.1 is 2 pixels outside and still picked, while 12.5 is 10
  // pixels out and is not.
  EXPECT_TRUE(large->HitTest(At(12.1, 5)));  // within the pick tolerance outside
  EXPECT_FALSE(large->HitTest(At(12.5, 5)));
}

TEST_F(HoleSprite, CopiesDeletionsAndRebuilds) {
  TArdHoleSprite* spr = Add(4, 4, 2, 2, "Tor Ost");
  Hole(0)->thermal.U = 3.5;
  Hole(0)->flags = EM_HOLE_OWNTEMP;
  Hole(0)->thermal.tAdjacent = 15;
  Add(10, 4, 2, 2);
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  // The click at (4, 4.5) lies inside the first opening, which must become current before the
  // copying drag.
  Input::Click(At(4, 4.5));
  ASSERT_EQ(layer.GetCurrent(), spr);
  // Ctrl-dragging by (2, 3) copies the opening, which carries the description, coefficient, flag
  // and temperature, to centre (6, 7) and leaves the original in place.
  Input::DragLeft(At(4, 4.5), At(6, 7.5), MK_CONTROL);
  ASSERT_EQ(wall.holes.Count(), 3);
  const EmHOLE* copy = Hole(2);  // appended last
  EXPECT_EQ(copy->centre, AgPOINT(6, 7, 0));
  EXPECT_STREQ(copy->description, "Tor Ost");
  EXPECT_EQ(copy->thermal.U, 3.5);
  EXPECT_EQ(copy->flags, EM_HOLE_OWNTEMP);
  EXPECT_EQ(copy->thermal.tAdjacent, 15);
  EXPECT_EQ(Hole(0)->centre, AgPOINT(4, 4, 0));
  EXPECT_STREQ(static_cast<TArdHoleSprite*>(layer.GetLast())->label, "3");

  // Rebuilding deletes sprites only; the delete command deletes the opening too.
  layer.Reload(EDC_RECALC);
  EXPECT_EQ(wall.holes.Count(), 3);
  layer.Select(layer.GetFirst(), true, nullptr);
  // Deleting the first opening leaves the copy second and renumbers the labels, so the last reads
  // "2".
  TestDriver::SendCommand(Host(), EDC_CM_DELETESELECTED);
  ASSERT_EQ(wall.holes.Count(), 2);
  EXPECT_EQ(Hole(1), copy);
  EXPECT_STREQ(static_cast<TArdHoleSprite*>(layer.GetLast())->label, "2");
}

TEST_F(HoleSprite, PaintsHatchingAndTheNumberBox) {
  TArdHoleSprite* spr = Add(7, 5, 6, 4);
  Host().Invalidate();
  const TPoint c = At(7, 5);
  // The hatching: blue lines with white gaps between them along a row.
  int blue = 0, white = 0;
  // Samples the row y = 6.5 between x = 4.5 and 5.5. This lies inside the 6 by 4 opening, which
  // spans 4 to 10 and 3 to 7, and is away from the number box at its centre.
  for (int x = At(4.5, 0).x; x < At(5.5, 0).x; x++) {
    const COLORREF p = Input::Pixel(TPoint(x, At(0, 6.5).y));
    blue += p == kBlue;
    white += p == kWhite;
  }
  EXPECT_GT(blue, 1);
  EXPECT_GT(white, 4);
  // The number box: white inside, framed in blue.
  EXPECT_EQ(Input::Pixel(TPoint(c.x - layer.labelHalfWidth, c.y)), kBlue);
  EXPECT_EQ(Input::Pixel(TPoint(c.x - layer.labelHalfWidth + 1, c.y - layer.labelHalfHeight + 1)), kWhite);
  // Selected on the active layer: green, the box black.
  layer.Select(spr, true, nullptr);
  Host().Invalidate();
  // Once selected, the frame turns green and the fill turns black.
  EXPECT_EQ(Input::Pixel(TPoint(c.x - layer.labelHalfWidth, c.y)), kGreen);
  EXPECT_EQ(Input::Pixel(TPoint(c.x - layer.labelHalfWidth + 1, c.y - layer.labelHalfHeight + 1)), RGB(0, 0, 0));
}

}  // namespace
