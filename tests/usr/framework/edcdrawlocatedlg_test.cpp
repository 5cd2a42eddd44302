// Exact placement from the object popup menus: the selector's right click opens
// the menu, its command runs the placement dialog, answered by script, and the
// objects and the shared record are read back.
#include "usr/framework/edcdrawlocatedlg.h"

#include "platform/dialog.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcdrawlocate.h"
#include "usr/framework/edcdrawselector.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Runs the placement dialog through the selector's right-click menu on the shared host. SetUp
// restarts the host with this fixture's selector as the tool, and TearDown removes it and stops
// the scripted dialogs before resetting the driver.
class Placing : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(&tool, EDC_DRAWSELECTORID);
  }
  void TearDown() override {
    Host().SetTool(nullptr, 0);
    TestDriver::StopDialogs();
    TestDriver::Stop();
    TestDriver::Reset();
  }
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  TEdcDrawRect* Rect(double x0, double y0, double x1, double y1) {
    TEdcDrawCreation c;
    c.type = 1;
    c.kind = 2;
    c.points.Insert(AgPOINT(x0, y0, 0));
    c.points.Insert(AgPOINT(x1, y1, 0));
    return Host().Add(new TEdcDrawRect(c));
  }
  // A right click at p, "&Plazieren..." chosen, the dialog worked by script.
  void Place(const TPoint& p, std::function<void(TDialog&)> script, unsigned keys = 0) {
    TestDriver::QueuePopupMenuChoice(EDC_CM_DRAWLOCATE);
    TestDriver::QueueDialog(std::move(script));
    Input::RDown(p, keys);
    Input::RUp(p, keys);
    TestDriver::ProcessMessages();
  }
  // Formats a coordinate as its integer part; the grip test's corners lie on whole numbers, which
  // is how the dialog writes them.
  static std::string Whole(double v) { return std::to_string(int(v)); }
  static bool Checked(TDialog& d, int id) { return TestDriver::ReadControl(d, id).check == BST_CHECKED; }

  TEdcDrawSelector tool{EDC_DRAWSELECTORID, 21690, 21691};
};

TEST_F(Placing, AnObjectGoesWithItsReferencePointToThePositionAtTheAngle) {
  // Its centre is (3, 3), and the click inside makes it current.
  TEdcDrawRect* r = Rect(1, 2, 5, 4);  // 4 x 2 at (1, 2)
  Input::Click(At(3, 3));
  ASSERT_EQ(Host().layer.GetCurrent(), r);
  TestDriver::ControlState x, y, angle, sync, copy, centre, icon;
  Place(At(3, 3), [&](TDialog& d) {
    x = TestDriver::ReadControl(d, 100);
    y = TestDriver::ReadControl(d, 101);
    angle = TestDriver::ReadControl(d, 115);
    sync = TestDriver::ReadControl(d, 117);
    copy = TestDriver::ReadControl(d, 118);
    centre = TestDriver::ReadControl(d, 108);
    icon = TestDriver::ReadControl(d, 106);
    // Bottom left to the origin, turned a quarter about the centre (3, 3).
    EXPECT_TRUE(TestDriver::ClickButton(d, 110));
    TestDriver::Type(d, 100, "0");
    TestDriver::Type(d, 101, "0");
    TestDriver::Type(d, 115, "90");
    TestDriver::ClickButton(d, IDOK);
  });
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].resId, unsigned(EDC_DLG_DRAWLOCATE));
  EXPECT_EQ(TestDriver::Dialogs()[0].caption, "Genaue Plazierung");
  // Opened on the current position of the remembered centre and the angle.
  EXPECT_EQ(centre.check, BST_CHECKED);
  EXPECT_EQ(x.text, "3");
  EXPECT_EQ(y.text, "3");
  EXPECT_EQ(angle.text, "0");
  EXPECT_TRUE(angle.focused);
  EXPECT_FALSE(sync.enabled);  // one object
  EXPECT_TRUE(copy.enabled);
  EXPECT_EQ(icon.image, 21672u);
  // The frame after the turn is 2 x 4 with its lower left corner at (0, 0).
  EXPECT_NEAR(r->GetAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(r->GetCentre().x, 1, 1e-9);
  EXPECT_NEAR(r->GetCentre().y, 2, 1e-9);
  EXPECT_EQ(TEdcDrawLocateParams::Shared().ref.val, 110);
  EXPECT_EQ(Host().layer.GetCount(), 1);
  // Painted there: the left edge at x 0.
  EXPECT_EQ(Input::Pixel(At(0, 2)), RGB(0, 255, 0));
  EXPECT_EQ(Input::Pixel(At(3, 4)), RGB(255, 255, 255));

  // The next placement opens on the remembered point, at the angle now held.
  Place(At(1, 2), [&](TDialog& d) {
    x = TestDriver::ReadControl(d, 100);
    angle = TestDriver::ReadControl(d, 115);
    EXPECT_TRUE(Checked(d, 110));
    TestDriver::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(x.text, "0");
  EXPECT_EQ(angle.text, "90");
}

TEST_F(Placing, AGripMovesAloneAndTheOptionsStayAsRemembered) {
  TEdcDrawRect* r = Rect(1, 1, 3, 2);
  Input::Click(At(2, 1.5));
  TEdcDrawLocateParams& rec = TEdcDrawLocateParams::Shared();
  rec.ref.Set(106);
  rec.synchronise.Set(1);
  rec.copy.Set(1);
  // The grips are rebuilt by every update: keep what the test needs of one.
  const int corner = r->GetHandle(1)->index & 3, opposite = (corner + 2) & 3;
  const AgPOINT at = r->GetHandle(1)->point, fixed = r->GetCorner(opposite);
  const TPoint gripAt = r->GetHandle(1)->centre;
  bool anyChecked = true;
  TestDriver::ControlState x, y, angle, group, turnButton, sync, copy;
  Place(gripAt, [&](TDialog& d) {
    x = TestDriver::ReadControl(d, 100);
    y = TestDriver::ReadControl(d, 101);
    angle = TestDriver::ReadControl(d, 115);
    group = TestDriver::ReadControl(d, 104);
    turnButton = TestDriver::ReadControl(d, 116);
    sync = TestDriver::ReadControl(d, 117);
    copy = TestDriver::ReadControl(d, 118);
    anyChecked = false;
    // Buttons 104 to 112 are the reference-point choices, and none may be checked for a grip.
    for (int id = 104; id <= 112; id++) anyChecked = anyChecked || Checked(d, id);
    // The reference buttons are disabled, so clicking 110 fails.
    EXPECT_FALSE(TestDriver::ClickButton(d, 110));
    TestDriver::Type(d, 100, "4");
    TestDriver::Type(d, 101, "6");
    TestDriver::ClickButton(d, IDOK);
  });
  // Over a grip, the popup has a single item.
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  EXPECT_EQ(TestDriver::PopupMenus()[0].items.size(), 1u);
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].result, IDOK);
  // The grip's own position; no reference point, no angle, no options.
  EXPECT_EQ(x.text, Whole(at.x));
  EXPECT_EQ(y.text, Whole(at.y));
  EXPECT_FALSE(anyChecked);
  EXPECT_FALSE(group.enabled);
  EXPECT_EQ(angle.text, "");
  EXPECT_FALSE(angle.enabled);
  EXPECT_FALSE(turnButton.enabled);
  EXPECT_FALSE(sync.enabled);
  EXPECT_EQ(sync.check, BST_UNCHECKED);
  EXPECT_FALSE(copy.enabled);
  EXPECT_EQ(copy.check, BST_UNCHECKED);
  // Only that corner moved; nothing copied; the options as they were.
  r->UpdateGeometry();
  EXPECT_NEAR(r->GetCorner(corner).x, 4, 1e-9);
  EXPECT_NEAR(r->GetCorner(corner).y, 6, 1e-9);
  EXPECT_NEAR(r->GetCorner(opposite).x, fixed.x, 1e-9);
  EXPECT_NEAR(r->GetCorner(opposite).y, fixed.y, 1e-9);
  EXPECT_EQ(Host().layer.GetCount(), 1);
  EXPECT_EQ(rec.ref.val, 106);
  EXPECT_EQ(rec.synchronise.val, 1);
  EXPECT_EQ(rec.copy.val, 1);
}

TEST_F(Placing, InvalidEntriesKeepTheDialogOpenAndCancelChangesNothing) {
  TEdcDrawRect* r = Rect(1, 1, 3, 2);
  Input::Click(At(2, 1.5));
  std::vector<bool> open;
  Place(At(2, 1.5), [&](TDialog& d) {
    TestDriver::ClickButton(d, 104);
    // An empty field, plain text and an overflowing exponent are each refused with a box, and the
    // dialog stays open.
    for (const char* bad : {"", "abc", "1e999"}) {
      TestDriver::Type(d, 100, bad);
      TestDriver::ClickButton(d, IDOK);
      open.push_back(d.IsRunning());
    }
    TestDriver::Type(d, 100, "5");
    // A valid x with an empty angle is refused as well, which makes the fourth box.
    TestDriver::Type(d, 115, "");
    TestDriver::ClickButton(d, IDOK);
    open.push_back(d.IsRunning());
    TestDriver::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, true}));
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 4u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text.rfind("Man erwartet eine Dezimalzahl", 0), 0u);
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].result, IDCANCEL);
  EXPECT_NEAR(r->GetCentre().x, 2, 1e-12);
  // Cancel writes nothing back: the reference chosen with 104 is dropped and x stays undefined.
  EXPECT_EQ(TEdcDrawLocateParams::Shared().ref.val, 108);
  EXPECT_EQ(TEdcDrawLocateParams::Shared().x.id, EDC_VUDF);
}

TEST_F(Placing, SeveralObjectsFollowAndCopiesArePlaced) {
  TEdcDrawRect* a = Rect(1, 1, 3, 2);
  TEdcDrawRect* b = Rect(5, 1, 6, 3);
  Input::Click(At(5.5, 2));
  // Shift-click adds a to the selection and makes it current, while b stays selected.
  Input::Click(At(2, 1.5), MK_SHIFT);
  ASSERT_EQ(Host().layer.GetCurrent(), a);
  TestDriver::ControlState sync;
  Place(At(2, 1.5), [&](TDialog& d) {
    sync = TestDriver::ReadControl(d, 117);
    TestDriver::Type(d, 100, "2");
    TestDriver::Type(d, 101, "6.5");
    TestDriver::Type(d, 115, "30");
    // Clicking 117 and 118 turns synchronising and copying on, as the record shows afterward.
    TestDriver::ClickButton(d, 117);
    TestDriver::ClickButton(d, 118);
    TestDriver::ClickButton(d, IDOK);
  });
  EXPECT_TRUE(sync.enabled);
  // The originals stay; their copies are placed and selected, both at 30
  // degrees, the second shifted as the first (by (0, 5)).
  EXPECT_EQ(Host().layer.GetCount(), 4);
  EXPECT_NEAR(a->GetCentre().y, 1.5, 1e-12);
  EXPECT_NEAR(b->GetCentre().y, 2, 1e-12);
  EXPECT_FALSE(Host().layer.IsSelected(a));
  EXPECT_FALSE(Host().layer.IsSelected(b));
  ASSERT_EQ(Host().layer.GetSelectedCount(), 2);
  int left = 0;
  for (TEdcSprite* s = Host().layer.GetFirstSelected(); s; s = Host().layer.GetNextSelected(s)) {
    auto* c = static_cast<TEdcDrawRect*>(s);
    EXPECT_NEAR(c->GetAngle(), kPi / 6, 1e-12);
    const bool ofA = c->GetCentre().x < 4;
    left += ofA;
    EXPECT_NEAR(c->GetCentre().x, ofA ? 2 : 5.5, 1e-9);
    // a's centre (2, 1.5) goes to (2, 6.5), a shift of (0, 5); b's copy takes the same shift, from
    // (5.5, 2) to (5.5, 7).
    EXPECT_NEAR(c->GetCentre().y, ofA ? 6.5 : 7, 1e-9);
  }
  // Exactly one copy lies on each side of x 4, so one comes from each original.
  EXPECT_EQ(left, 1);
  EXPECT_EQ(TEdcDrawLocateParams::Shared().synchronise.val, 1);
  EXPECT_EQ(TEdcDrawLocateParams::Shared().copy.val, 1);
}

TEST_F(Placing, AnObjectWithoutExtentIsPlacedByItsCentre) {
  // Both points are at (2, 2), so the rectangle has no extent.
  TEdcDrawRect* r = Rect(2, 2, 2, 2);
  Host().layer.Select(r, true, nullptr);
  Host().layer.SetCurrent(r, nullptr);
  // An update pass builds the grips, so the press at (2, 2) lands on one.
  Host().UpdatePass();
  // A reference other than the centre is remembered beforehand.
  TEdcDrawLocateParams::Shared().ref.Set(112);
  TestDriver::ControlState group;
  bool centre = false;
  // With Shift the object menu, even over a grip.
  TestDriver::QueuePopupMenuChoice(EDC_CM_DRAWLOCATE);
  TestDriver::QueueDialog([&](TDialog& d) {
    group = TestDriver::ReadControl(d, 112);
    centre = Checked(d, 108);
    TestDriver::Type(d, 100, "7");
    TestDriver::Type(d, 101, "3");
    TestDriver::ClickButton(d, IDOK);
  });
  Host().layer.PopupAt(MK_SHIFT, At(2, 2));
  TestDriver::ProcessMessages();
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  // Shift gives the four-item object menu instead of the grip's single item.
  EXPECT_EQ(TestDriver::PopupMenus()[0].items.size(), 4u);
  EXPECT_TRUE(centre);
  // Without extent, the reference choices are disabled and the centre shows as checked, yet the
  // remembered 112 is left as it was.
  EXPECT_FALSE(group.enabled);
  EXPECT_NEAR(r->GetCentre().x, 7, 1e-9);
  EXPECT_NEAR(r->GetCentre().y, 3, 1e-9);
  EXPECT_EQ(TEdcDrawLocateParams::Shared().ref.val, 112);
}

}  // namespace
