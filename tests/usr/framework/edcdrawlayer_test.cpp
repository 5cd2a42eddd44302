/*
 * Drives the drawing layer on the shared test host: its grip size and pick tolerance against the
 * axes' scale, which commands it enables and runs, popups and the grip they keep, the refusal of a
 * creation without parameters, the reset of the shared placement and alignment records, and a
 * move, turn and copy applied to a selection. Host() outlives each test, so SetUp restarts it with
 * the selector tool, and TearDown restores the options and activity the tests change and stops the
 * test driver. Sprites are added through the host, then selected and made current before the
 * commands that need them are tried.
 */
#include "usr/framework/edcdrawlayer.h"

#include "platform/cmdenabler.h"
#include "platform/msgbox.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcdrawalignparams.h"
#include "usr/framework/edcdrawlocate.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

namespace {

// Builds a two-point creation request; kind 2 is the kind these rectangles report, and the layer
// paints that kind in green.
TEdcDrawCreation Request(AgPOINT p0, AgPOINT p1) {
  TEdcDrawCreation c;
  c.type = 1;
  c.kind = 2;
  c.points.Insert(p0);
  c.points.Insert(p1);
  return c;
}

// Asks the layer through a command enabler whether id is enabled, as a menu would before showing
// the item.
bool Enabled(TEdcDrawLayer& layer, unsigned id) {
  TCommandEnabler ce(id);
  layer.CommandEnable(ce);
  return ce.IsEnabled();
}

class DrawLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
  }
  // Host() persists across tests, so the options and activity changed by CommandsAndTheirEnabling
  // are put back before the next test restarts it.
  void TearDown() override {
    Host().layer.SetOptions(EDC_LoACTIVABLE);
    Host().layer.SetActive(true);
    TestDriver::Stop();
    TestDriver::Reset();
  }
};

TEST_F(DrawLayer, GripSizeAndToleranceFollowTheDevice) {
  HostLayer& ly = Host().layer;
  EXPECT_EQ(ly.gripSize, TSize(7, 7));
  // 3/20 units is three pixels at the host's 20 pixels per unit (the line test paints x 1..3 on
  // pixels 40..80); with a scale of 0 the tolerance falls to 0 while the grip stays 7 x 7 pixels.
  EXPECT_NEAR(ly.pickTolerance, 3.0 / 20, 1e-12);
  TEdcAxes bare;  // not laid out: scale 0
  HostLayer other(&bare);
  other.Update(nullptr);
  EXPECT_EQ(other.pickTolerance, 0.0);
  EXPECT_EQ(other.gripSize, TSize(7, 7));
  // Colours are indexed by kind: kind 1 lines paint blue and kind 2 rectangles paint green in the
  // other tests.
  EXPECT_EQ(ly.colors[1], RGB(0, 0, 255));
  EXPECT_EQ(ly.colors[2], RGB(0, 255, 0));
}

TEST_F(DrawLayer, CommandsAndTheirEnabling) {
  HostLayer& ly = Host().layer;
  auto* r = Host().Add(new TEdcDrawRect(Request(AgPOINT(1, 1, 0), AgPOINT(2, 2, 0))));
  // Open needs a selection, and locate and align need a current sprite; with neither, all three
  // are off.
  for (unsigned id : {EDC_CM_DRAWOPEN, EDC_CM_DRAWLOCATE, EDC_CM_DRAWALIGN}) EXPECT_FALSE(Enabled(ly, id)) << id;
  ly.Select(r, true, nullptr);
  EXPECT_TRUE(Enabled(ly, EDC_CM_DRAWOPEN));
  EXPECT_FALSE(Enabled(ly, EDC_CM_DRAWALIGN));  // no current sprite
  EXPECT_FALSE(Enabled(ly, EDC_CM_DRAWLOCATE));
  ly.SetCurrent(r, nullptr);
  EXPECT_TRUE(Enabled(ly, EDC_CM_DRAWALIGN));
  EXPECT_TRUE(Enabled(ly, EDC_CM_DRAWLOCATE));

  EXPECT_TRUE(ly.ProcessCommand(EDC_CM_DRAWOPEN));
  EXPECT_EQ(ly.opened, 1);
  EXPECT_TRUE(ly.ProcessCommand(EDC_CM_DRAWALIGN));
  // The align command shows up at the host only after the message queue is run, as
  // EDC_CM_DRAWALIGNER.
  TestDriver::ProcessMessages();
  EXPECT_EQ(Host().commands, std::vector<unsigned>{EDC_CM_DRAWALIGNER});

  // The layer's own menu item is disabled without a dialog; the command itself
  // does not look.
  ly.SetOptions(EDC_LoACTIVABLE | EDC_LoNOOPEN);
  EXPECT_FALSE(Enabled(ly, EDC_CM_DRAWOPEN));
  // With EDC_LoNOOPEN set, opening at a point leaves the open count at 1.
  ly.OpenAt(0, TPoint(30, 30));
  EXPECT_EQ(ly.opened, 1);

  // Inactive: every command is taken and does nothing.
  ly.SetActive(false);
  // 21001 is taken as well, while 21011 below is not taken.
  for (unsigned id : {unsigned(EDC_CM_DRAWOPEN), unsigned(EDC_CM_DRAWLOCATE), unsigned(EDC_CM_DRAWALIGN), 21001u}) {
    EXPECT_TRUE(ly.ProcessCommand(id)) << id;
    EXPECT_FALSE(Enabled(ly, id)) << id;
  }
  TestDriver::ProcessMessages();
  // Nothing ran: no dialog, no open, no new sprite and no further host command.
  EXPECT_TRUE(TestDriver::Dialogs().empty());
  EXPECT_EQ(ly.opened, 1);
  EXPECT_EQ(ly.GetCount(), 1);
  EXPECT_EQ(Host().commands.size(), 1u);
  EXPECT_FALSE(ly.ProcessCommand(21011));
}

TEST_F(DrawLayer, PopupNeedsACurrentSprite) {
  // The queued choice goes unused because no sprite is current, so no menu is shown.
  TestDriver::QueuePopupMenuChoice(0);
  Host().layer.PopupAt(0, TPoint(40, 40));
  EXPECT_TRUE(TestDriver::PopupMenus().empty());
}

TEST_F(DrawLayer, TheGripOfAPopupStaysTheCurrentSpritesOwn) {
  HostLayer& ly = Host().layer;
  auto* a = Host().Add(new TEdcDrawRect(Request(AgPOINT(1, 1, 0), AgPOINT(3, 2, 0))));
  auto* b = Host().Add(new TEdcDrawRect(Request(AgPOINT(5, 1, 0), AgPOINT(7, 2, 0))));
  ly.Select(a, true, nullptr);
  ly.SetCurrent(a, nullptr);
  TestDriver::QueuePopupMenuChoice(0);
  // A right click on grip 3 of the current sprite records that grip as the one hit.
  ly.PopupAt(0, a->GetHandle(3)->centre);
  ASSERT_EQ(ly.GetHitHandle(), a->GetHandle(3));
  // The grips are rebuilt between the popup and its command: still a's grip 3.
  ly.SetTool(0);
  ly.SetTool(EDC_DRAWSELECTORID);
  EXPECT_EQ(ly.GetHitHandle(), a->GetHandle(3));
  // Another current sprite: the grip no longer counts.
  ly.Select(b, true, nullptr);
  ly.SetCurrent(b, nullptr);
  EXPECT_EQ(ly.GetHitHandle(), nullptr);
  // With Shift no grip is taken.
  TestDriver::QueuePopupMenuChoice(0);
  ly.PopupAt(MK_SHIFT, b->GetHandle(0)->centre);
  EXPECT_EQ(ly.GetHitHandle(), nullptr);
}

TEST_F(DrawLayer, CreationWithoutParametersIsRefusedWithItsMessage) {
  TEdcDrawCreation c;
  // A default request has no params pointer; the refusal shows one owned exclamation box.
  EXPECT_FALSE(Host().layer.CanCreate(c));
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text,
            "Objekt kann nicht hergestellt werden.\n\nZuerst sind die Objektparameter\nzu spezifizieren.");
  EXPECT_EQ(TestDriver::MessageBoxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(TestDriver::MessageBoxes()[0].owned);
  int params = 0;
  c.params = &params;
  // Any non-null params pointer is enough, and no second box appears.
  EXPECT_TRUE(Host().layer.CanCreate(c));
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u);
}

TEST_F(DrawLayer, ResetClearsTheSharedDialogRecords) {
  TEdcDrawLocateParams& place = TEdcDrawLocateParams::Shared();
  TEdcDrawAlignParams& align = TEdcDrawAlignParams::Shared();
  place.ref.Set(110);
  place.copy.Set(1);
  place.x.Set(3);
  align.side.Set(4);
  align.angle.Set(45);
  align.count.Set(5);
  // Reset puts both shared records back to their defaults: reference 108, copy off, x undefined,
  // side 2, angle defined as 0, count undefined.
  Host().layer.Reset();
  EXPECT_EQ(place.ref.val, 108);
  EXPECT_EQ(place.copy.val, 0);
  EXPECT_EQ(place.x.id, EDC_VUDF);
  EXPECT_EQ(align.side.val, 2);
  EXPECT_EQ(align.angle.id, EDC_VVAL);
  EXPECT_EQ(align.angle.val, 0.0);
  EXPECT_EQ(align.count.id, EDC_VUDF);
}

TEST_F(DrawLayer, SelectionMovesTurnEachAboutItsOwnCentreAndCopyOnce) {
  HostLayer& ly = Host().layer;
  auto* a = Host().Add(new TEdcDrawRect(Request(AgPOINT(1, 1, 0), AgPOINT(3, 2, 0))));
  auto* b = Host().Add(new TEdcDrawRect(Request(AgPOINT(5, 1, 0), AgPOINT(6, 3, 0))));
  ly.Select(b, true, nullptr);
  ly.Select(a, true, nullptr);
  ly.SetCurrent(a, nullptr);
  TEdcDrawDrag drag;
  // Each selected sprite is copied, the copy turned by 1 radian about its own centre and shifted
  // by (0, 4).
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGROTATE | EDC_DRAWDRAGCOPY;
  drag.angle = 1.0;
  drag.shift = AgPOINT(0, 4, 0);
  ly.ApplyDragToSelection(drag);
  // Two originals plus two copies; the selection passes to the copies and the originals stay where
  // they were, with a's centre y still 1.5.
  EXPECT_EQ(ly.GetCount(), 4);
  EXPECT_EQ(ly.GetSelectedCount(), 2);
  EXPECT_FALSE(ly.IsSelected(a));
  EXPECT_FALSE(ly.IsSelected(b));
  EXPECT_NEAR(a->GetCentre().y, 1.5, 1e-12);
  for (TEdcSprite* s = ly.GetFirstSelected(); s; s = ly.GetNextSelected(s)) {
    auto* r = static_cast<TEdcDrawRect*>(s);
    EXPECT_NEAR(r->GetAngle(), 1.0, 1e-12);
    // a's copy: 1.5 + 4 = 5.5; b's copy, with centre x 5.5, gets 2 + 4 = 6.
    EXPECT_NEAR(r->GetCentre().y, (r->GetCentre().x < 4 ? 1.5 : 2.0) + 4, 1e-12);
  }
  // The change leaves the host at EDC_LAYOUT level.
  EXPECT_EQ(Host().Level(), EDC_LAYOUT);
}

}  // namespace
