#include "usr/hall/ardzonesprite.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <numbers>

#include "ker/emzone.h"
#include "usr/framework/edcdrawlinecreator.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/hall/ardzonelayer.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The zone layer in the plan host, with 20 pixels per metre and a symbol 24 pixels high.
class ZoneSprite : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().UseLayer(&layer);
    layer.SetSymbolSize(24);
    Host().Restart(nullptr, 0);
  }
  void TearDown() override {
    Host().UseLayer(nullptr);
    TestDriver::Stop();
    TestDriver::Reset();
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  // A zone drawn from corner (x0, y0) to corner (x1, y1), turned by angle about its centre.
  TArdZoneSprite* Draw(double x0, double y0, double x1, double y1, double angle = 0) {
    auto* z = new EmZONE;
    z->size = AgPOINT(x1 - x0, y1 - y0, 0);
    z->position = AgPOINT((x0 + x1) / 2, (y0 + y1) / 2, 0);
    z->angle = angle;
    z->LinkTo(&zones);
    return Host().Add(new TArdZoneSprite(z));
  }
  EmZONE* Zone(int i) const {
    LINK* l = zones.GetFirst();
    while (i-- > 0 && l != nullptr) l = l->GetNext();
    return static_cast<EmZONE*>(l);
  }

  EmZONESET zones;
  TArdZoneLayer layer{&zones, &Host().axes};
  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 21690, 21691};
  TEdcDrawRectCreator rects{ARD_RECTCREATOR, 21695, 0, 0};
};

TEST_F(ZoneSprite, DrawnWithTheRectangleToolKeepsTheDrawingDirection) {
  Host().SetTool(&rects, ARD_RECTCREATOR);
  Input::DragLeft(At(8, 3), At(2, 8));  // from the lower right to the upper left
  ASSERT_EQ(zones.Count(), 1);
  const EmZONE* z = Zone(0);
  EXPECT_EQ(z->size, AgPOINT(-6, 5, 0));
  EXPECT_EQ(z->position, AgPOINT(5, 5.5, 0));
  EXPECT_EQ(z->angle, 0);
  auto* spr = static_cast<TArdZoneSprite*>(layer.GetCurrent());
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->GetZone(), z);
  EXPECT_TRUE(spr->GetKind() & EDC_DRAWRECT_OUTLINE);
  EXPECT_TRUE(Host().IsModified());
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
}

// Zones have no dialog: the object menu offers no opening, the other items stay.
TEST_F(ZoneSprite, TheObjectMenuOffersNoOpening) {
  Draw(2, 2, 8, 6);
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  TestDriver::QueuePopupMenuChoice(0);
  Input::RDown(At(2, 4));  // on the outline
  Input::RUp(At(2, 4));
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  const TestDriver::ShownPopupMenu& menu = TestDriver::PopupMenus()[0];
  ASSERT_EQ(menu.items.size(), 4u);
  EXPECT_EQ(menu.items[0].id, unsigned(EDC_CM_DRAWOPEN));
  EXPECT_FALSE(menu.items[0].enabled);
  EXPECT_EQ(menu.items[1].id, unsigned(EDC_CM_DRAWLOCATE));
  EXPECT_TRUE(menu.items[1].enabled);
}

TEST_F(ZoneSprite, SymbolSitsOnTheBisectorOfTheStartingCorner) {
  // Every drawing direction, unturned and turned a quarter: the symbol's centre
  // lies [24 cos 45 deg] = 17 pixels from the starting corner toward the centre
  // on both axes.
  struct Case { double x0, y0, x1, y1, angle; } cases[] = {
      {4, 3, 10, 7, 0}, {10, 3, 4, 7, 0}, {4, 7, 10, 3, 0}, {10, 7, 4, 3, 0},
      {4, 3, 10, 7, kPi / 2}, {10, 3, 4, 7, kPi / 2}, {4, 7, 10, 3, kPi / 2}, {10, 7, 4, 3, -kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1 << " @" << c.angle);
    TArdZoneSprite* spr = Draw(c.x0, c.y0, c.x1, c.y1, c.angle);
    const AgPOINT mid((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, 0);
    const AgPOINT start = EdcTurnAbout(AgPOINT(c.x0, c.y0, 0), mid, c.angle);
    const TPoint k = At(start.x, start.y), m = At(mid.x, mid.y);
    const TPoint p = spr->SymbolCentre(24, 24);
    EXPECT_EQ(p.x, k.x + (m.x > k.x ? 17 : -17));
    EXPECT_EQ(p.y, k.y + (m.y > k.y ? 17 : -17));
    // And it picks the zone there.
    EXPECT_TRUE(spr->HitTest(TPoint(p.x, p.y)));
    delete spr;
  }
}

TEST_F(ZoneSprite, PickedOnlyNearTheOutlineOrOnTheSymbol) {
  TArdZoneSprite* spr = Draw(1, 1, 11, 9);
  const TPoint p = spr->SymbolCentre(24, 24);  // (20 + 20 + 17, 220 - 20 - 17)
  EXPECT_EQ(p, TPoint(57, 183));
  struct Case { TPoint at; bool hit; } cases[] = {
      {At(6, 5), false},              // the middle
      {At(6, 9), true},               // the top edge
      {At(11, 5), true},              // the right edge
      {TPoint(57 - 17, 183 - 17), true},  // the symbol box, half open
      {TPoint(57 + 16, 183 + 16), true},
      {TPoint(57 + 17, 183), false},
      {TPoint(57, 183 - 18), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(spr->HitTest(c.at), c.hit);
  }
  // A click in the middle with the selection tool leaves the zone unselected.
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  Input::Click(At(6, 5));
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  Input::Click(TPoint(57, 183));
  EXPECT_EQ(layer.GetCurrent(), spr);
}

TEST_F(ZoneSprite, MovesTurnsAndCopiesReachTheZones) {
  TArdZoneSprite* spr = Draw(6, 4, 2, 2);  // size (-4, -2) about (4, 3)
  Host().SetTool(&selector, EDC_DRAWSELECTORID);
  Host().ClearModified();
  Input::DragLeft(At(6, 3), At(8, 4));  // grabs the right edge, moves by (2, 1)
  EXPECT_EQ(Zone(0)->position, AgPOINT(6, 4, 0));
  EXPECT_EQ(Zone(0)->size, AgPOINT(-4, -2, 0));
  EXPECT_TRUE(Host().IsModified());

  // A quarter turn about the origin: (6, 4) goes to (-4, 6), the signed size stays.
  TEdcDrawDrag turn;
  turn.mode = EDC_DRAWDRAGROTATE;
  turn.centre = AgE0;
  turn.angle = kPi / 2;
  ASSERT_EQ(spr->ApplyDrag(turn), spr);
  EXPECT_NEAR(Zone(0)->position.x, -4, 1e-12);
  EXPECT_NEAR(Zone(0)->position.y, 6, 1e-12);
  EXPECT_NEAR(Zone(0)->angle, kPi / 2, 1e-12);
  EXPECT_EQ(Zone(0)->size, AgPOINT(-4, -2, 0));

  // A Ctrl drag appends a copy at the moved place and leaves the source.
  Draw(2, 2, 4, 4);
  Input::Click(At(2, 3));
  Input::DragLeft(At(2, 3), At(7, 3), MK_CONTROL);
  ASSERT_EQ(zones.Count(), 3);
  EXPECT_EQ(Zone(1)->position, AgPOINT(3, 3, 0));
  EXPECT_EQ(Zone(2)->position, AgPOINT(8, 3, 0));
  EXPECT_EQ(Zone(2)->size, AgPOINT(2, 2, 0));
  EXPECT_EQ(static_cast<TArdZoneSprite*>(layer.GetLast())->GetZone(), Zone(2));
}

TEST_F(ZoneSprite, DeletingDiscardsTheZoneRebuildingKeepsIt) {
  Draw(1, 1, 5, 5);
  TArdZoneSprite* second = Draw(6, 1, 9, 5);
  layer.Reload(EDC_RECALC);
  EXPECT_EQ(layer.GetCount(), 2);
  EXPECT_EQ(zones.Count(), 2);
  second = static_cast<TArdZoneSprite*>(layer.GetLast());
  EXPECT_EQ(second->GetZone(), Zone(1));
  EXPECT_EQ(second->GetSize(), AgPOINT(3, 4, 0));

  layer.Select(second, true, nullptr);
  Host().ClearModified();
  TestDriver::SendCommand(Host(), EDC_CM_DELETESELECTED);
  EXPECT_EQ(zones.Count(), 1);
  EXPECT_EQ(layer.GetCount(), 1);
  EXPECT_TRUE(Host().IsModified());
}

TEST_F(ZoneSprite, PaintsTheOutlineAndTheSymbolButNotTheInside) {
  TArdZoneSprite* spr = Draw(1, 1, 11, 9);
  Host().Invalidate();
  const TPoint p = spr->SymbolCentre(24, 24);
  EXPECT_EQ(Input::Pixel(At(6, 5)), kWhite);
  const TPoint edge = At(6, 1);
  EXPECT_EQ(Input::Pixel(edge), kBlue);  // an outline two pixels wide
  EXPECT_EQ(Input::Pixel(TPoint(edge.x, edge.y + 1)), kBlue);
  EXPECT_EQ(Input::Pixel(TPoint(p.x, p.y - 10)), kBlue);                // the head
  EXPECT_EQ(Input::Pixel(TPoint(p.x, p.y + 6)), kBlue);                 // the legs
  EXPECT_EQ(Input::Pixel(TPoint(p.x + 8, p.y - 10)), kWhite);           // beside the head
}

}  // namespace
