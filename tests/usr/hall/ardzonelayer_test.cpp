/*
 * Tests TArdZoneLayer over an EmZONESET inside the shared drawing host. SetSymbolSize followed by
 * Update with a DC sets the person symbol's head, body and legs rectangles from the size and the
 * DC's resolution. The rectangle tool takes the zone set as its creation params, so a sprite is
 * made and its zone added to the set without any dialog. Reload builds the sprites from the zones
 * each time it is called. The fixture attaches the layer to the host before each test, detaches it
 * afterwards and requires that no exception is left pending.
 */
#include "usr/hall/ardzonelayer.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include "ker/emzone.h"
#include "usr/hall/ardzonesprite.h"

namespace {

class ZoneLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().UseLayer(&layer);
    Host().Restart(nullptr, 0);
  }
  void TearDown() override {
    Host().UseLayer(nullptr);
    TestDriver::Stop();
    TestDriver::Reset();
    // A pending exception here means a layer call raised one that nothing took.
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  // Only the size is set; the zone is linked into the fixture's set, which the layer reads.
  EmZONE* AddZone(double w, double h) {
    auto* z = new EmZONE;
    z->size = AgPOINT(w, h, 0);
    z->LinkTo(&zones);
    return z;
  }

  EmZONESET zones;
  // Members are built in declaration order, so zones exists before the layer is bound to it and to
  // the host's axes.
  TArdZoneLayer layer{&zones, &Host().axes};
};

TEST_F(ZoneLayer, PersonSymbolGeometry) {
  struct Case {
    int size, dpiX, dpiY;
    TRect head, body, legs;
    int height;
  } cases[] = {
      // A quarter inch at 96 dpi: head 5 x 4 (made odd), gap 1, body 9 x 8, legs 5 x 11.
      {24, 96, 96, {-2, -12, 3, -8}, {-4, -7, 5, 1}, {-2, 1, 3, 12}, 24},
      // Negative sizes count as 0: every part at its minimum.
      {-5, 96, 96, {-1, -6, 2, -3}, {-2, -2, 3, 2}, {-1, 2, 2, 7}, 13},
      // Twice as many pixels across: widths 8 -> 9, 16 -> 17, and the legs' 10 -> 9.
      {24, 192, 96, {-4, -12, 5, -8}, {-8, -7, 9, 1}, {-4, 1, 5, 12}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " at " << c.dpiX << "x" << c.dpiY);
    TBitmap bitmap(40, 40);
    bitmap.SetResolution(c.dpiX, c.dpiY);
    TMemoryDC dc;
    dc.SelectObject(bitmap);
    layer.SetSymbolSize(c.size);
    // Update reads the resolution of the bitmap selected into the DC, which is why dpiX alone
    // changes the widths.
    layer.Update(&dc);
    EXPECT_EQ(layer.headRect, c.head);
    EXPECT_EQ(layer.bodyRect, c.body);
    EXPECT_EQ(layer.legsRect, c.legs);
    // Height runs from the head's top to the legs' bottom: -12 to 12 gives 24, and -6 to 7 gives
    // 13.
    EXPECT_EQ(layer.SymbolHeight(), c.height);
  }
  EXPECT_EQ(layer.GetSymbolSize(), 24);
}

TEST_F(ZoneLayer, TheRectangleToolCreatesWithoutADialog) {
  // The rectangle tool gets the zone set whichever flag is passed; tool 21511 gets null params.
  EXPECT_EQ(layer.GetCreationParams(ARD_RECTCREATOR, true), &zones);
  EXPECT_EQ(layer.GetCreationParams(ARD_RECTCREATOR, false), &zones);
  EXPECT_EQ(layer.GetCreationParams(21511, true), nullptr);

  TEdcDrawCreation c;
  c.type = ARD_RECTCREATOR;
  c.kind = 2;
  c.points.Insert(AgPOINT(1, 2, 0));
  c.points.Insert(AgPOINT(4, 1, 0));
  c.params = layer.GetCreationParams(ARD_RECTCREATOR, true);
  auto* spr = static_cast<TArdZoneSprite*>(layer.CreateSprite(c));
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->GetType(), ARD_ZONE);
  EXPECT_TRUE(spr->GetKind() & EDC_DRAWRECT_OUTLINE);
  ASSERT_EQ(zones.Count(), 1);
  EXPECT_EQ(spr->GetZone(), zones.GetFirst());
  // Corners are kept in drawing order, so the size is (4 - 1, 1 - 2) = (3, -1) and the position is
  // their midpoint (2.5, 1.5).
  EXPECT_EQ(spr->GetZone()->size, AgPOINT(3, -1, 0));
  EXPECT_EQ(spr->GetZone()->position, AgPOINT(2.5, 1.5, 0));
  delete spr;  // in no layer: the zone stays

  c.type = 21511;
  // An unknown tool type makes no sprite, adds no zone and shows no message box.
  EXPECT_EQ(layer.CreateSprite(c), nullptr);
  EXPECT_EQ(zones.Count(), 1);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
}

TEST_F(ZoneLayer, ReloadBuildsOneSpritePerZoneInSetOrder) {
  EmZONE* a = AddZone(1, 1);
  EmZONE* b = AddZone(-2, 3);
  // A second Reload still leaves two sprites, so rebuilding replaces the sprites instead of adding
  // to them.
  layer.Reload(EDC_RECALC);
  layer.Reload(EDC_RECALC);
  ASSERT_EQ(layer.GetCount(), 2);
  EXPECT_EQ(static_cast<TArdZoneSprite*>(layer.GetFirst())->GetZone(), a);
  EXPECT_EQ(static_cast<TArdZoneSprite*>(layer.GetLast())->GetZone(), b);
  // A negative width reaches the sprite unchanged.
  EXPECT_EQ(static_cast<TArdZoneSprite*>(layer.GetLast())->GetSize(), AgPOINT(-2, 3, 0));
  // Reloading neither adds nor removes zones in the set.
  EXPECT_EQ(zones.Count(), 2);
}

}  // namespace
