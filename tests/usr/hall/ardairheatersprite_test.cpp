/*
 * Tests the air-heater sprite's geometry, picking, dragging and painting in the plan host. A stub
 * RunAirHeaterDialog always cancels. Add links a unit into units and adds a sprite for it to the
 * host. FixLabel overrides the layer's label and symbol sizes after sprites exist, so each pixel
 * figure can be worked out by hand.
 */
#include "usr/hall/ardairheatersprite.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <numbers>

#include "ker/emairheater.h"
#include "lib/charstr.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardairheaterlayer.h"

// Any dialog the sprite or layer opens is answered with Cancel.
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return IDCANCEL; }

namespace {

constexpr double kPi = std::numbers::pi;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The warm-air layer in the plan host: 20 pixels per metre, world (0, 0) at
// block pixel (20, 220).
class AirHeaterSprite : public ::testing::Test {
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
  // Converts a world point in metres to a block pixel through the host's axes; for example, (5, 5)
  // gives (120, 120).
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  TArdAirHeaterSprite* Add(double x, double y, double l, double w, const char* type = "KWG 40") {
    auto* u = new EmAIRHEATER;
    StrCopy(u->typeName, type, sizeof u->typeName);
    u->power = 40000;
    u->size = AgPOINT(l, w, 0.8);
    u->position = AgPOINT(x, y, 2.5);
    u->LinkTo(&units);
    return Host().Add(new TArdAirHeaterSprite(u));
  }
  // Walks the set's links, so Unit(1) is the second unit in list order, or nullptr past the end.
  EmAIRHEATER* Unit(int i) const {
    LINK* l = units.GetFirst();
    while (i-- > 0 && l != nullptr) l = l->GetNext();
    return static_cast<EmAIRHEATER*>(l);
  }
  // Label sizes of our own, so that the figures are worked out by hand.
  void FixLabel() {
    layer.labelRadiusX = 8;
    layer.labelRadiusY = 5;
    layer.minSymbolSize = TPoint(3, 3);
    layer.minPartSize = TPoint(1, 1);
  }

  EmAIRHEATERSET units;
  TArdAirHeaterLayer layer{&units, &Host().axes};
  // This is the selection tool that the Ctrl-drag part of a test switches to.
  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 21690, 21691};
};

TEST_F(AirHeaterSprite, SymbolRectangle) {
  TArdAirHeaterSprite* big = Add(5, 5, 4, 1);
  TArdAirHeaterSprite* tiny = Add(5, 5, 0.2, 0.2);
  TArdAirHeaterSprite* bare = Add(5, 5, 4, 1, "");
  FixLabel();
  // 4 x 1 m about (5, 5): pixels 80..160 by 110..130, one more right and below.
  EXPECT_EQ(big->GetSymbolRect(AgPOINT(5, 5, 0)), TRect(80, 110, 161, 131));
  // 0.2 m: 118..123 square, widened by 8 + 3 - 2 = 9 and 5 + 1 - 2 = 4.
  EXPECT_EQ(tiny->GetSymbolRect(AgPOINT(5, 5, 0)), TRect(109, 114, 132, 127));
  // A unit with no type has an empty symbol rectangle.
  EXPECT_EQ(bare->GetSymbolRect(AgPOINT(5, 5, 0)), TRect(0, 0, 0, 0));
}

TEST_F(AirHeaterSprite, BodyAndFoot) {
  TArdAirHeaterSprite* big = Add(5, 5, 4, 1);
  TArdAirHeaterSprite* narrow = Add(9, 5, 0.3, 3);
  FixLabel();
  big->Update(nullptr);
  narrow->Update(nullptr);
  // 81 x 21: corners (20, 5), foot height t = max(21 / 10, 1) = 2.
  EXPECT_EQ(big->bodyCorner, TPoint(20, 5));
  // The body ends t = 2 pixels above the symbol's bottom at 131, leaving room for the foot.
  EXPECT_EQ(big->bodyRect, TRect(80, 110, 161, 129));
  EXPECT_EQ(big->footRect, TRect(90, 127, 151, 131));  // overlaps the body by t
  EXPECT_EQ(big->footCorner, TPoint(8, 2));
  // The centre is the unit's position in pixels: 20 + 5 * 20 = 120 across and 220 - 5 * 20 = 120
  // down.
  EXPECT_EQ(big->centre, At(5, 5));
  // 0.3 m: 7 pixels widened by 8 + 3 - 3 to 23, corner 23 / 4 = 5. Without the
  // widening it stays 7 wide, and a body narrower than 12 pixels gets corner 2.
  EXPECT_EQ(narrow->bodyCorner.x, 5);
  // A label radius of 1 and a symbol width of 2 make the widening 1 + 2 - 3 = 0.
  layer.labelRadiusX = 1;
  layer.minSymbolSize = TPoint(2, 3);
  narrow->Update(nullptr);
  EXPECT_EQ(narrow->bodyRect.Width(), 7);
  EXPECT_EQ(narrow->bodyCorner.x, 2);
}

TEST_F(AirHeaterSprite, FrameHoldsTheFootprintAtEveryAngle) {
  TArdAirHeaterSprite* spr = Add(5, 5, 4, 1);
  TEdcDrawFrame f;
  spr->GetFrame(f, 0);
  f.ComputePoints();
  // The frame's origin is the footprint's lower-left corner, at (5 - 2, 5 - 0.5).
  EXPECT_EQ(f.origin, AgPOINT(3, 4.5, 0));
  EXPECT_EQ(f.size, AgPOINT(4, 1, 0));
  EXPECT_EQ(f.points[EDC_DRAWPTCENTRE], AgPOINT(5, 5, 0));
  spr->GetFrame(f, kPi / 2);
  // At a quarter turn the frame's size swaps, but ownAngle stays 0, so the frame stays
  // axis-aligned.
  EXPECT_EQ(f.size, AgPOINT(1, 4, 0));
  EXPECT_EQ(f.ownAngle, 0);
  TArdAirHeaterSprite* bare = Add(2, 3, 4, 1, "");
  bare->GetFrame(f, 0);
  // With no type the frame collapses to a point at the unit's position.
  EXPECT_EQ(f.origin, AgPOINT(2, 3, 0));
  EXPECT_EQ(f.size, AgE0);
}

TEST_F(AirHeaterSprite, MovesAndCopiesReachTheUnitTurnsAndGripsDoNot) {
  TArdAirHeaterSprite* spr = Add(5, 5, 4, 1);
  Host().ClearModified();
  TEdcDrawDrag turn;
  turn.mode = EDC_DRAWDRAGROTATE | EDC_DRAWDRAGMOVE;
  turn.centre = AgE0;
  turn.angle = kPi / 2;
  turn.shift = AgPOINT(1, 1, 0);
  EXPECT_EQ(spr->ApplyDrag(turn), spr);
  // The shift of (1, 1) moves (5, 5) to (6, 6), while the quarter turn about the origin is not
  // applied.
  EXPECT_EQ(Unit(0)->position, AgPOINT(6, 6, 2.5));  // moved, not turned
  EXPECT_EQ(Unit(0)->size, AgPOINT(4, 1, 0.8));
  Host().ClearModified();
  TEdcDrawDrag grip;
  grip.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
  grip.shift = AgPOINT(1, 1, 0);
  spr->ApplyDrag(grip);
  // A handle drag leaves the position alone but still marks the host modified.
  EXPECT_EQ(Unit(0)->position, AgPOINT(6, 6, 2.5));
  EXPECT_TRUE(Host().IsModified());  // even so

  // A Ctrl drag with the selection tool copies at the moved place.
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  // The layout is marked obsolete and an update pass runs, so the sprites have pixel rectangles
  // before the mouse drag.
  Host().MarkObsolete(EDC_LAYOUT);
  Host().UpdatePass();
  // (7, 6) lies inside the moved body, x 4 to 8 and y 5.5 to 6.5; dragging 3 m down places the
  // copy at (6, 3).
  Input::DragLeft(At(7, 6), At(7, 3), MK_CONTROL);
  ASSERT_EQ(units.Count(), 2);
  EXPECT_EQ(Unit(0)->position, AgPOINT(6, 6, 2.5));
  EXPECT_EQ(Unit(1)->position, AgPOINT(6, 3, 2.5));
  EXPECT_STREQ(Unit(1)->typeName, "KWG 40");
  EXPECT_EQ(Unit(1)->power, 40000);
  EXPECT_EQ(static_cast<TArdAirHeaterSprite*>(layer.GetLast())->Object(), Unit(1));
  // The copy is the second unit, so its label reads "2".
  EXPECT_STREQ(static_cast<TArdAirHeaterSprite*>(layer.GetLast())->label, "2");

  // Deleting discards the unit; rebuilding keeps the units.
  layer.Reload(EDC_RECALC);
  EXPECT_EQ(units.Count(), 2);
  layer.Select(layer.GetFirst(), true, nullptr);
  // Deleting the first sprite removes its unit from the set, leaving the copy.
  TestDriver::SendCommand(Host(), EDC_CM_DELETESELECTED);
  ASSERT_EQ(units.Count(), 1);
  EXPECT_EQ(Unit(0)->position, AgPOINT(6, 3, 2.5));
}

TEST_F(AirHeaterSprite, PickedOnTheBoxHalfOpenOrOnTheNumber) {
  TArdAirHeaterSprite* spr = Add(5, 5, 4, 1);
  TArdAirHeaterSprite* bare = Add(10, 5, 4, 1, "");
  FixLabel();
  spr->Update(nullptr);
  bare->Update(nullptr);
  // With FixLabel, the body covers pixels 80 to 160 by 110 to 128 and the foot 90 to 150 by 127 to
  // 130; right and bottom edges are excluded.
  struct Case { TPoint at; bool hit; } cases[] = {
      {TPoint(80, 110), true},   {TPoint(160, 110), true}, {TPoint(161, 115), false},
      {TPoint(79, 115), false},  {TPoint(120, 130), true}, {TPoint(120, 131), false},
      {TPoint(85, 130), false},  // below the body, beside the foot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(spr->HitTest(c.at), c.hit);
  }
  const TPoint c = At(10, 5);
  // A typeless unit is picked only on its number, within labelRadiusX = 8 of its centre, so 7 hits
  // and 12 misses.
  EXPECT_TRUE(bare->HitTest(TPoint(c.x + 7, c.y)));
  EXPECT_FALSE(bare->HitTest(TPoint(c.x + 12, c.y)));
}

TEST_F(AirHeaterSprite, PaintsACheckeredBodyOnASolidFoot) {
  TArdAirHeaterSprite* spr = Add(6, 5, 6, 2);
  Host().Invalidate();
  const TRect body = spr->bodyRect, foot = spr->footRect;
  // Inside the body, away from the number: neighbours alternate.
  const TPoint p(body.left + 6, body.top + 4);
  const COLORREF a = Input::Pixel(p), b = Input::Pixel(TPoint(p.x + 1, p.y));
  EXPECT_NE(a, b);
  // The body alternates blue and white pixel by pixel, so diagonal neighbours match.
  EXPECT_TRUE((a == kBlue && b == kWhite) || (a == kWhite && b == kBlue));
  EXPECT_EQ(Input::Pixel(TPoint(p.x + 1, p.y + 1)), a);
  // The foot's bottom strip is solid.
  EXPECT_EQ(Input::Pixel(TPoint(foot.left + 10, foot.bottom - 1)), kBlue);
  EXPECT_EQ(Input::Pixel(TPoint(foot.left + 11, foot.bottom - 1)), kBlue);
  // The number ellipse: white about its centre's side.
  EXPECT_EQ(Input::Pixel(TPoint(spr->centre.x - layer.labelRadiusX + 2, spr->centre.y)), kWhite);
}

}  // namespace
