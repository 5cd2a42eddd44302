#include "usr/framework/edcspriteselector.h"

#include "usr/framework/edcdrawselector.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

TEdcDrawCreation Request(std::uint32_t kind, AgPOINT p0, AgPOINT p1) {
  TEdcDrawCreation c;
  c.type = 1;
  c.kind = kind;
  c.points.Insert(p0);
  c.points.Insert(p1);
  return c;
}

// The plan: three rectangles and a line, named in the order added.
//   a: (1, 1)-(3, 2)   b: (5, 1)-(7, 2)   c: (1, 5)-(3, 6)   d: line (5, 5)-(8, 5)
class Selector : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(&tool, EDC_DRAWSELECTORID);
    a = Host().Add(new TEdcDrawRect(Request(2, AgPOINT(1, 1, 0), AgPOINT(3, 2, 0))));
    b = Host().Add(new TEdcDrawRect(Request(2, AgPOINT(5, 1, 0), AgPOINT(7, 2, 0))));
    c = Host().Add(new TEdcDrawRect(Request(2, AgPOINT(1, 5, 0), AgPOINT(3, 6, 0))));
    d = Host().Add(new TEdcDrawLine(Request(1, AgPOINT(5, 5, 0), AgPOINT(8, 5, 0))));
    Input::Pixel(TPoint(0, 0));  // painted
  }
  void TearDown() override {
    Host().SetTool(nullptr, 0);  // the tool goes with the fixture
    TestDriver::Stop();
    TestDriver::Reset();
  }
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  std::string Selection() const {
    std::string s;
    for (TEdcSprite* p = Host().layer.GetFirstSelected(); p; p = Host().layer.GetNextSelected(p))
      s += Name(p);
    return s;
  }
  char Current() const { return Host().layer.GetCurrent() ? Name(Host().layer.GetCurrent()) : '-'; }
  char Name(const TEdcSprite* p) const { return p == a ? 'a' : p == b ? 'b' : p == c ? 'c' : p == d ? 'd' : '?'; }
  // The window's pixels of the block, row by row.
  std::vector<COLORREF> Snapshot() {
    TestDriver::ProcessMessages();
    std::vector<COLORREF> px;
    for (int y = 0; y < 250; y += 1)
      for (int x = 0; x < 310; x += 1) px.push_back(TestDriver::Pixel(Host(), x, y));
    return px;
  }
  static int Differences(const std::vector<COLORREF>& x, const std::vector<COLORREF>& y) {
    int n = 0;
    for (size_t i = 0; i < x.size(); i++) n += x[i] != y[i];
    return n;
  }
  // The client pixels where two snapshots differ.
  static std::vector<TPoint> Changed(const std::vector<COLORREF>& x, const std::vector<COLORREF>& y) {
    std::vector<TPoint> out;
    for (size_t i = 0; i < x.size(); i++)
      if (x[i] != y[i]) out.push_back(TPoint(int(i % 310), int(i / 310)));
    return out;
  }
  // The rectangle's corners as client pixels.
  std::vector<TPoint> Outline(TEdcDrawRect* r) const {
    r->UpdateGeometry();
    std::vector<TPoint> out;
    for (int i = 0; i < 4; i++) out.push_back(Input::Client(Host().axes.PointToPixel(r->GetCorner(i))));
    return out;
  }
  // The pixels the feedback changed lie on a's outline, and each side shows.
  void ExpectShownAsDropped(const std::vector<TPoint>& shown) const {
    const std::vector<TPoint> dropped = Outline(a);
    ASSERT_FALSE(shown.empty());
    for (const TPoint& p : shown) ASSERT_LE(Distance(dropped, p), 1.5) << p.x << "," << p.y;
    for (int i = 0; i < 4; i++) {
      const TPoint u = dropped[i], v = dropped[(i + 1) % 4], mid((u.x + v.x) / 2, (u.y + v.y) / 2);
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                              [&](const TPoint& p) { return std::abs(p.x - mid.x) <= 1 && std::abs(p.y - mid.y) <= 1; }))
          << "side " << i;
    }
  }
  // How far a pixel lies from the closed outline through the corners.
  static double Distance(const std::vector<TPoint>& corners, const TPoint& p) {
    double best = 1e9;
    for (size_t i = 0; i < corners.size(); i++) {
      const TPoint a = corners[i], b = corners[(i + 1) % corners.size()];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
      best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
  }

  TEdcDrawSelector tool{EDC_DRAWSELECTORID, 21690, 21691};
  TEdcDrawRect *a = nullptr, *b = nullptr, *c = nullptr;
  TEdcDrawLine* d = nullptr;
};

TEST_F(Selector, ClickShiftClickAndBand) {
  Input::Click(At(2, 1.5));
  EXPECT_EQ(Selection(), "a");
  EXPECT_EQ(Current(), 'a');
  Input::Click(At(6, 1.5), MK_SHIFT);
  EXPECT_EQ(Selection(), "ab");
  EXPECT_EQ(Current(), 'b');
  Input::Click(At(2, 1.5), MK_SHIFT);  // a leaves the selection
  EXPECT_EQ(Selection(), "b");
  Input::Click(At(10, 8), MK_SHIFT);  // empty space: selection stays, none current
  EXPECT_EQ(Selection(), "b");
  EXPECT_EQ(Current(), '-');
  Input::Click(At(10, 8));  // plain click on empty space clears
  EXPECT_EQ(Selection(), "");

  // A band from empty space around a and c (not b, not the line).
  Input::DragLeft(At(0.5, 7), At(4, 0.5));
  EXPECT_EQ(Selection(), "ca");  // bottom of the paint order first; a was brought up
  EXPECT_EQ(Current(), '-');
  EXPECT_EQ(a->GetCentre().x, 2);  // nothing moved
  // With Shift the band adds to the selection.
  Input::DragLeft(At(4.5, 7), At(9, 4), MK_SHIFT);
  EXPECT_EQ(Selection(), "cad");
  // A band that reaches only partly over an object leaves it out.
  Input::DragLeft(At(0.5, 2.5), At(2, 0.5));
  EXPECT_EQ(Selection(), "");
}

TEST_F(Selector, PressOnAMemberKeepsTheSelectionAndDragsItAllWithSnapping) {
  Input::Click(At(2, 1.5));
  Input::Click(At(6, 1.5), MK_SHIFT);
  Host().axes.flags |= EDC_AxSNAP;
  Host().axes.snapX = Host().axes.snapY = 0.5;
  // Press on a (a member): the selection stays, a becomes current; drag 1.4 m right, 0.3 m up.
  Input::DragLeft(At(2, 1.5), TPoint(At(2, 1.5).x + 28, At(2, 1.5).y - 6));
  EXPECT_EQ(Selection(), "ab");
  EXPECT_EQ(Current(), 'a');
  // Each corner snapped: 1.4 -> 1.5 and 0.3 -> 0.5.
  EXPECT_NEAR(a->GetCentre().x, 3.5, 1e-12);
  EXPECT_NEAR(a->GetCentre().y, 2.0, 1e-12);
  EXPECT_NEAR(b->GetCentre().x, 7.5, 1e-12);
  EXPECT_NEAR(c->GetCentre().x, 2, 1e-12);
  // Painted where it now is, green as selected.
  EXPECT_EQ(Input::Pixel(At(3.5, 1.5)), RGB(0, 255, 0));
  EXPECT_EQ(Input::Pixel(TPoint(At(2, 1).x, At(2, 1).y)), RGB(255, 255, 255));
}

TEST_F(Selector, CtrlDragCopiesAndSelectsTheCopies) {
  Input::Click(At(2, 1.5));
  Input::DragLeft(At(2, 1.5), At(2, 3.5), MK_CONTROL);
  EXPECT_EQ(Host().layer.GetCount(), 5);
  EXPECT_NEAR(a->GetCentre().y, 1.5, 1e-12);
  EXPECT_FALSE(Host().layer.IsSelected(a));
  auto* copy = static_cast<TEdcDrawRect*>(Host().layer.GetFirstSelected());
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->GetCentre().y, 3.5, 1e-12);
  EXPECT_EQ(Host().layer.GetSelectedCount(), 1);
  EXPECT_EQ(Input::Pixel(At(2, 3)), RGB(0, 255, 0));
  EXPECT_EQ(Input::Pixel(At(2, 1)), RGB(0, 0, 255));
}

TEST_F(Selector, RightDragTurnsAboutTheCentre) {
  Input::Click(At(2, 1.5));
  // The turn counts from the first move: right of a's centre to straight above it.
  Input::RDown(At(3, 1.5));
  Input::Move(TPoint(At(3, 1.5).x + 1, At(3, 1.5).y), MK_RBUTTON);
  Input::Move(At(2, 3.5), MK_RBUTTON);
  Input::RUp(At(2, 3.5));
  EXPECT_NEAR(a->GetAngle(), kPi / 2, 1e-9);
  EXPECT_NEAR(a->GetCentre().x, 2, 1e-12);
  EXPECT_EQ(Selection(), "a");
  EXPECT_TRUE(TestDriver::PopupMenus().empty());  // a drag shows no popup
}

TEST_F(Selector, GripDragsMoveALineEndAndARectangleCorner) {
  Input::Click(At(6, 5));  // the line
  ASSERT_EQ(Current(), 'd');
  Input::DragLeft(At(8, 5), At(8, 7));  // end 1 up by 2 m
  EXPECT_NEAR(d->GetLength(), std::sqrt(13.0), 1e-9);
  d->UpdateGeometry();
  EXPECT_NEAR(d->GetEnd(0).x, 5, 1e-12);
  EXPECT_NEAR(d->GetEnd(1).y, 7, 1e-12);

  Input::Click(At(2, 1.5));
  Input::DragLeft(At(3, 2), At(4, 3));  // corner 2 (top right) out by (1, 1)
  EXPECT_NEAR(a->GetSize().x, 3, 1e-12);
  EXPECT_NEAR(a->GetSize().y, 2, 1e-12);
  EXPECT_NEAR(a->GetCorner(0).x, 1, 1e-12);
  EXPECT_NEAR(a->GetCorner(0).y, 1, 1e-12);
  EXPECT_NEAR(b->GetCentre().x, 6, 1e-12);  // others untouched
}

TEST_F(Selector, GripDragsSnapTheDraggedEndOrCornerToTheGrid) {
  Host().axes.flags |= EDC_AxSNAP;
  Host().axes.snapX = Host().axes.snapY = 0.5;
  Input::Click(At(6, 5));  // the line
  // End 1 from (8, 5) by 0.35 m right and 0.65 m up: (8.5, 5.5) on the grid.
  Input::DragLeft(At(8, 5), TPoint(At(8, 5).x + 7, At(8, 5).y - 13));
  d->UpdateGeometry();
  EXPECT_NEAR(d->GetEnd(1).x, 8.5, 1e-12);
  EXPECT_NEAR(d->GetEnd(1).y, 5.5, 1e-12);
  EXPECT_NEAR(d->GetEnd(0).x, 5, 1e-12);

  Input::Click(At(2, 1.5));
  // Corner 2 from (3, 2) by 0.85 m right and 0.3 m up: (4, 2.5) on the grid.
  Input::DragLeft(At(3, 2), TPoint(At(3, 2).x + 17, At(3, 2).y - 6));
  a->UpdateGeometry();
  EXPECT_NEAR(a->GetCorner(2).x, 4, 1e-12);
  EXPECT_NEAR(a->GetCorner(2).y, 2.5, 1e-12);
  EXPECT_NEAR(a->GetCorner(0).x, 1, 1e-12);
  EXPECT_NEAR(a->GetCorner(0).y, 1, 1e-12);
}

TEST_F(Selector, AGripOffTheGridLandsOnTheGrid) {
  // Grips that start between grid points: the grip's point snaps, not the way
  // the pointer went.
  auto* line = Host().Add(new TEdcDrawLine(Request(1, AgPOINT(5, 8, 0), AgPOINT(7.3, 8.2, 0))));
  auto* rect = Host().Add(new TEdcDrawRect(Request(2, AgPOINT(9.3, 7.2, 0), AgPOINT(11.1, 8.6, 0))));
  Host().axes.flags |= EDC_AxSNAP;
  Host().axes.snapX = Host().axes.snapY = 0.5;

  Input::Click(At(7.3, 8.2));
  ASSERT_EQ(Host().layer.GetCurrent(), line);
  // End 1 from (7.3, 8.2) by 0.6 m right and 0.5 m down: (7.9, 7.7) snaps to (8, 7.5).
  Input::DragLeft(At(7.3, 8.2), TPoint(At(7.3, 8.2).x + 12, At(7.3, 8.2).y + 10));
  line->UpdateGeometry();
  EXPECT_NEAR(line->GetEnd(1).x, 8, 1e-12);
  EXPECT_NEAR(line->GetEnd(1).y, 7.5, 1e-12);
  EXPECT_NEAR(line->GetEnd(0).x, 5, 1e-12);
  EXPECT_NEAR(line->GetEnd(0).y, 8, 1e-12);

  Input::Click(At(10, 7.2));
  ASSERT_EQ(Host().layer.GetCurrent(), rect);
  // Corner 2 from (11.1, 8.6) by 0.3 m right and 0.45 m down: (11.4, 8.15) snaps to (11.5, 8).
  Input::DragLeft(At(11.1, 8.6), TPoint(At(11.1, 8.6).x + 6, At(11.1, 8.6).y + 9));
  rect->UpdateGeometry();
  EXPECT_NEAR(rect->GetCorner(2).x, 11.5, 1e-12);
  EXPECT_NEAR(rect->GetCorner(2).y, 8, 1e-12);
  EXPECT_NEAR(rect->GetCorner(0).x, 9.3, 1e-12);
  EXPECT_NEAR(rect->GetCorner(0).y, 7.2, 1e-12);
}

TEST_F(Selector, CtrlDragOfSeveralCopiesEachAndSelectsTheCopies) {
  Input::Click(At(2, 1.5));
  Input::Click(At(6, 1.5), MK_SHIFT);
  ASSERT_EQ(Selection(), "ab");
  Input::DragLeft(At(6, 1.5), At(6, 3.5), MK_CONTROL);
  EXPECT_EQ(Host().layer.GetCount(), 6);
  EXPECT_NEAR(a->GetCentre().y, 1.5, 1e-12);
  EXPECT_NEAR(b->GetCentre().y, 1.5, 1e-12);
  EXPECT_FALSE(Host().layer.IsSelected(a));
  EXPECT_FALSE(Host().layer.IsSelected(b));
  ASSERT_EQ(Host().layer.GetSelectedCount(), 2);
  std::vector<double> xs;
  for (TEdcSprite* p = Host().layer.GetFirstSelected(); p; p = Host().layer.GetNextSelected(p)) {
    auto* copy = static_cast<TEdcDrawRect*>(p);
    EXPECT_NEAR(copy->GetCentre().y, 3.5, 1e-12);
    xs.push_back(copy->GetCentre().x);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 2, 1e-12);
  EXPECT_NEAR(xs[1], 6, 1e-12);
  EXPECT_EQ(Input::Pixel(At(2, 3)), RGB(0, 255, 0));
  EXPECT_EQ(Input::Pixel(At(6, 3)), RGB(0, 255, 0));
  EXPECT_EQ(Input::Pixel(At(2, 1)), RGB(0, 0, 255));
  EXPECT_EQ(Input::Pixel(At(6, 1)), RGB(0, 0, 255));
}

TEST_F(Selector, ARightDragFromEmptySpaceDrawsNoBand) {
  Input::Click(At(2, 1.5));
  Input::Click(At(10, 8));
  const std::vector<COLORREF> before = Snapshot();
  Input::RDown(At(0.5, 7));
  Input::Move(At(2, 4), MK_RBUTTON);
  Input::Move(At(4, 0.5), MK_RBUTTON);
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  Input::RUp(At(4, 0.5));
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  EXPECT_EQ(Selection(), "");
  EXPECT_TRUE(TestDriver::PopupMenus().empty());
}

TEST_F(Selector, FeedbackShowsWhileDraggingAndLeavesNoTrace) {
  Input::Click(At(2, 1.5));
  const std::vector<COLORREF> before = Snapshot();
  Input::Down(At(2, 1.5));
  Input::Move(TPoint(At(2, 1.5).x + 60, At(2, 1.5).y - 60));
  // The outline of the moved rectangle shows in XOR over the white plan.
  EXPECT_EQ(Input::Pixel(At(4.5, 5)), RGB(0, 0, 0));
  EXPECT_GT(Differences(before, Snapshot()), 0);
  // Leaving the window removes it; the release outside applies nothing.
  TestDriver::Mouse(Host(), WM_MOUSEMOVE, MK_LBUTTON, TPoint(-20, 40));  // client pixels
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  Input::Up(TPoint(-25, 35));
  EXPECT_NEAR(a->GetCentre().x, 2, 1e-12);
  EXPECT_EQ(Differences(before, Snapshot()), 0);

  // The other button cancels: nothing applied, nothing left on the screen.
  Input::Down(At(2, 1.5));
  Input::Move(TPoint(At(2, 1.5).x + 40, At(2, 1.5).y));
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, MK_LBUTTON, TPoint(At(2, 1.5).x + 45, At(2, 1.5).y + 5));
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  TestDriver::Mouse(Host(), WM_RBUTTONUP, MK_LBUTTON, TPoint(At(2, 1.5).x + 45, At(2, 1.5).y + 5));
  Input::Up(TPoint(At(2, 1.5).x + 45, At(2, 1.5).y + 5));
  EXPECT_NEAR(a->GetCentre().x, 2, 1e-12);
  EXPECT_TRUE(TestDriver::PopupMenus().empty());
  EXPECT_EQ(Differences(before, Snapshot()), 0);

  // A band leaves no trace either.
  Input::Down(At(10, 8));
  EXPECT_EQ(Selection(), "");  // the press on empty space cleared it
  const std::vector<COLORREF> beforeBand = Snapshot();
  Input::Move(At(12, 9));
  EXPECT_GT(Differences(beforeBand, Snapshot()), 0);
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, MK_LBUTTON, Input::Client(At(12, 9)));
  TestDriver::Mouse(Host(), WM_RBUTTONUP, MK_LBUTTON, Input::Client(At(12, 9)));
  Input::Up(At(12, 9));
  EXPECT_EQ(Differences(beforeBand, Snapshot()), 0);
}

// While a turned rectangle's corner is dragged or the rectangle is turned, the
// outline drawn is the rectangle the drop gives: every pixel the feedback
// changes lies on that rectangle's outline, and each of its sides shows.
TEST_F(Selector, TheOutlineShownWhileDraggingIsTheOneTheDropGives) {
  struct Case {
    const char* name;
    int corner;  // -1: a turn by the right button about the centre
    TPoint offset;
  } cases[] = {
      {"corner 0", 0, TPoint(-14, 9)}, {"corner 1", 1, TPoint(12, 10)},  {"corner 2", 2, TPoint(15, -11)},
      {"corner 3", 3, TPoint(-9, -13)}, {"a turn", -1, TPoint(0, 0)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();  // a fresh plan for each case
    TEdcDrawDrag turn;  // a turned by 0.3 to begin with
    turn.mode = EDC_DRAWDRAGROTATE;
    turn.centre = a->GetCentre();
    turn.angle = 0.3;
    a->ApplyDrag(turn);
    Host().Invalidate();
    Host().Plan().Update(nullptr);
    Host().Plan().SetTool(EDC_DRAWSELECTORID);
    const TPoint centre = At(a->GetCentre().x, a->GetCentre().y);
    Input::Click(centre);
    ASSERT_EQ(Current(), 'a');
    const std::vector<COLORREF> before = Snapshot();
    if (k.corner >= 0) {
      const TPoint grip = Host().axes.PointToPixel(a->GetCorner(k.corner));
      const TPoint to(grip.x + k.offset.x, grip.y + k.offset.y);
      Input::Down(grip);
      Input::Move(TPoint(grip.x + k.offset.x / 2, grip.y + k.offset.y / 2));
      Input::Move(to);
      const std::vector<TPoint> shown = Changed(before, Snapshot());
      Input::Up(to);
      EXPECT_NEAR(a->GetAngle(), 0.3, 1e-12);
      ExpectShownAsDropped(shown);
    } else {
      const TPoint to(centre.x + 20, centre.y - 35);  // about 60 degrees
      Input::RDown(centre);
      Input::Move(TPoint(centre.x + 1, centre.y), MK_RBUTTON);
      Input::Move(TPoint(centre.x + 20, centre.y - 10), MK_RBUTTON);
      Input::Move(to, MK_RBUTTON);
      const std::vector<TPoint> shown = Changed(before, Snapshot());
      Input::RUp(to);
      EXPECT_NEAR(a->GetAngle(), 0.3 + std::atan2(35.0, 20.0), 1e-9);
      ExpectShownAsDropped(shown);
    }
  }
}

TEST_F(Selector, RightClickShowsThePopupAtThePointerWithItsDefaultItem) {
  TestDriver::QueuePopupMenuChoice(0);
  Input::RDown(At(6, 1.5));
  Input::RUp(At(6, 1.5));
  EXPECT_EQ(Selection(), "b");
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  const TestDriver::ShownPopupMenu& menu = TestDriver::PopupMenus()[0];
  TPoint screen = Input::Client(At(6, 1.5));
  Host().ClientToScreen(screen);
  EXPECT_EQ(menu.at, screen);
  ASSERT_EQ(menu.items.size(), 4u);
  EXPECT_EQ(menu.items[0].id, unsigned(EDC_CM_DRAWOPEN));
  EXPECT_EQ(menu.items[3].id, 21001u);
  // "Open" is the default item; every item is enabled for the current object.
  const std::vector<std::string> texts = {"\xD6&ffnen", "&Plazieren...", "&Ausgleichen...", "&Beseitigen"};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(menu.items[i].text, texts[i]);
    EXPECT_EQ(menu.items[i].isDefault, i == 0) << i;
    EXPECT_TRUE(menu.items[i].enabled) << i;
  }

  // Over a grip of the current object: the grip menu with its one item.
  TestDriver::QueuePopupMenuChoice(0);
  Input::RDown(At(7, 2));
  Input::RUp(At(7, 2));
  ASSERT_EQ(TestDriver::PopupMenus().size(), 2u);
  ASSERT_EQ(TestDriver::PopupMenus()[1].items.size(), 1u);
  EXPECT_EQ(TestDriver::PopupMenus()[1].items[0].id, unsigned(EDC_CM_DRAWLOCATE));
  EXPECT_FALSE(TestDriver::PopupMenus()[1].items[0].isDefault);
  EXPECT_TRUE(TestDriver::PopupMenus()[1].items[0].enabled);
  EXPECT_NE(Host().layer.GetHitHandle(), nullptr);
  // The same with Shift: the object menu.
  TestDriver::QueuePopupMenuChoice(0);
  Input::RDown(At(7, 2), MK_SHIFT);
  Input::RUp(At(7, 2), MK_SHIFT);
  ASSERT_EQ(TestDriver::PopupMenus().size(), 3u);
  EXPECT_EQ(TestDriver::PopupMenus()[2].items.size(), 4u);
  // A release elsewhere, or on empty space, shows nothing.
  Input::RDown(At(6, 1.5));
  Input::RUp(At(6.5, 1.5));
  Input::RDown(At(10, 8));
  Input::RUp(At(10, 8));
  EXPECT_EQ(TestDriver::PopupMenus().size(), 3u);
}

TEST_F(Selector, DoubleClickOpensOnTheSecondRelease) {
  TestDriver::DoubleClick(Host(), Input::Client(At(2, 1.5)));
  EXPECT_EQ(Host().layer.opened, 1);
  EXPECT_EQ(Selection(), "a");
  // A right press between drops the pending open.
  TestDriver::AdvanceClock(1000);
  TestDriver::Mouse(Host(), WM_LBUTTONDOWN, 0, Input::Client(At(2, 1.5)));
  TestDriver::Mouse(Host(), WM_LBUTTONUP, 0, Input::Client(At(2, 1.5)));
  TestDriver::Mouse(Host(), WM_LBUTTONDOWN, 0, Input::Client(At(2, 1.5)));
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, MK_LBUTTON, Input::Client(At(2, 1.5)));
  TestDriver::Mouse(Host(), WM_LBUTTONUP, MK_RBUTTON, Input::Client(At(2, 1.5)));
  TestDriver::Mouse(Host(), WM_RBUTTONUP, 0, Input::Client(At(2, 1.5)));
  EXPECT_EQ(Host().layer.opened, 1);
}

TEST_F(Selector, OverlapsPickTheTopmostAndSelectingBringsItUp) {
  auto* e = Host().Add(new TEdcDrawRect(Request(2, AgPOINT(2, 1, 0), AgPOINT(4, 2, 0))));  // over a's right half
  Input::Click(At(2.5, 1.5));
  EXPECT_EQ(Host().layer.GetCurrent(), e);
  Input::Click(At(1.5, 1.5));  // only a there
  EXPECT_EQ(Current(), 'a');
  Input::Click(At(2.5, 1.5));  // a is on top now
  EXPECT_EQ(Current(), 'a');
}

TEST_F(Selector, CopyCursorOnlyWhileACtrlDragCopies) {
  const HCURSOR hand = tool.GetCursor(), copy = tool.GetCopyCursor();
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Host().GetClassCursor(), hand);
  Input::Click(At(2, 1.5));
  Input::Down(At(2, 1.5), MK_CONTROL);
  Input::Move(At(2, 2.5), MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(GetCursor(), copy);
  Input::Move(At(2, 3), MK_LBUTTON);  // Ctrl let go: a plain move
  EXPECT_EQ(GetCursor(), hand);
  Input::Up(At(2, 3));
  // Grip drags and turns never copy.
  Input::Down(At(3, 4), MK_CONTROL);  // a's corner 2 after the move by 1.5 m
  Input::Move(At(3.5, 4.5), MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(GetCursor(), hand);
  Input::Up(At(3.5, 4.5), MK_CONTROL);
  EXPECT_EQ(Host().layer.GetCount(), 4);
  // Deactivation puts the window's cursor back.
  Host().SetTool(nullptr, 0);
  EXPECT_NE(Host().GetClassCursor(), hand);
  TEdcDrawSelector bare(EDC_DRAWSELECTORID, 0, 21691);
  EXPECT_EQ(bare.GetCopyCursor(), nullptr);
  const HCURSOR before = Host().GetClassCursor();
  Host().SetTool(&bare, EDC_DRAWSELECTORID);
  EXPECT_EQ(Host().GetClassCursor(), before);
  Host().SetTool(nullptr, 0);
}

}  // namespace
