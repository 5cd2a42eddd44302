/*
 * Drives the rectangle and line creators with mouse input on the shared host, with snapping on a
 * 0.5 grid and a params pointer set so the layer accepts creations. A creator becomes the tool
 * through Host().SetTool, which asks the layer for parameters; a left drag then shows an outline,
 * and its release makes a sprite through the layer, selects it alone and makes it current. Shift
 * and Ctrl shape the result. A click, a right press, a release outside the window or missing
 * parameters make nothing. A creator with a return command posts it to the host after a creation.
 */
#include "usr/framework/edcdrawlinecreator.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

namespace {

// Only its address matters: any non-null params pointer lets the layer create.
int kParams = 0;

class Creators : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(nullptr, 0);
    Host().layer.params = &kParams;
    Host().axes.flags |= EDC_AxSNAP;
    Host().axes.snapX = Host().axes.snapY = 0.5;
  }
  void TearDown() override {
    Host().SetTool(nullptr, 0);
    TestDriver::Stop();
    TestDriver::Reset();
  }
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  TEdcDrawRect* CurrentRect() const { return dynamic_cast<TEdcDrawRect*>(Host().layer.GetCurrent()); }

  // The third argument is the command posted after a creation; the rectangle creator has 0 and
  // posts none, while the line creator returns to the selector.
  TEdcDrawRectCreator rects{21515, 21695, 0, 0};
  TEdcDrawLineCreator lines{21514, 21694, EDC_DRAWSELECTORID, 0};
};

TEST_F(Creators, RectangleConstraints) {
  Host().SetTool(&rects, 21515);
  EXPECT_EQ(rects.GetKind(), 2u);
  ASSERT_EQ(Host().layer.paramRequests.size(), 1u);
  EXPECT_TRUE(Host().layer.paramRequests[0].activating);
  // (+3, -7) grid units of 0.5 m from the anchor at (4, 5).
  struct Case { unsigned keys; double cx, cy, w, h; } cases[] = {
      {0, 4.75, 3.25, 1.5, -3.5},
      {MK_SHIFT, 5.75, 3.25, 3.5, -3.5},         // a square toward +x and -y
      {MK_CONTROL, 4, 5, 3, -7},                  // centred on the anchor
      {MK_SHIFT | MK_CONTROL, 4, 5, 7, -7},       // a centred square
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Both ends snap: (4.1, 4.9) to the anchor (4, 5) and (5.6, 1.4) to (5.5, 1.5). A plain drag
    // gives centre (4.75, 3.25) and size 1.5 x -3.5. Shift uses the larger extent for both sides,
    // so x runs 4..7.5. Ctrl doubles each extent about the anchor, and both keys together give 7 x
    // -7.
    Input::DragLeft(At(4.1, 4.9), At(5.6, 1.4), c.keys);
    TEdcDrawRect* r = CurrentRect();
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->GetCentre().x, c.cx, 1e-12);
    EXPECT_NEAR(r->GetCentre().y, c.cy, 1e-12);
    EXPECT_NEAR(r->GetSize().x, c.w, 1e-12);
    EXPECT_NEAR(r->GetSize().y, c.h, 1e-12);
    EXPECT_EQ(r->GetKind(), 2u);
    EXPECT_EQ(Host().layer.GetSelectedCount(), 1);
  }
  // Each of the four drags added one rectangle, and each new one was selected alone.
  EXPECT_EQ(Host().layer.GetCount(), 4);
  EXPECT_TRUE(Host().commands.empty());  // no return command: the tool stays
}

TEST_F(Creators, LineWithShiftAndCtrlAndItsReturnCommand) {
  Host().SetTool(&lines, 21514);
  EXPECT_EQ(lines.GetKind(), 1u);
  // With equal extents (2, 2), Shift keeps the vertical, so x stays 2 and the length is 2.
  Input::DragLeft(At(2, 2), At(4, 4), MK_SHIFT);  // equal extents: vertical
  TestDriver::ProcessMessages();
  auto* l = dynamic_cast<TEdcDrawLine*>(Host().layer.GetCurrent());
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(l->GetCentre().x, 2, 1e-12);
  EXPECT_NEAR(l->GetLength(), 2, 1e-12);
  EXPECT_EQ(Host().commands, std::vector<unsigned>{EDC_DRAWSELECTORID});

  Host().SetTool(&lines, 21514);
  // Extents (3, 1): Shift makes the line horizontal and Ctrl puts the anchor at the midpoint, so
  // the length doubles to 6 around x 2.
  Input::DragLeft(At(2, 2), At(5, 3), MK_SHIFT | MK_CONTROL);  // horizontal, anchor the midpoint
  l = dynamic_cast<TEdcDrawLine*>(Host().layer.GetCurrent());
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(l->GetCentre().x, 2, 1e-12);
  EXPECT_NEAR(l->GetLength(), 6, 1e-12);
  EXPECT_NEAR(l->GetAngle(), 0, 1e-12);
}

TEST_F(Creators, NothingFromAClickACancelOrAMissingParameter) {
  Host().SetTool(&lines, 21514);
  // Press and release on the same snapped point: nothing made, nothing posted.
  Input::DragLeft(At(2, 2), At(2.1, 2.1));
  EXPECT_EQ(Host().layer.creations, 0);
  // A right press during the drag cancels it.
  Input::Down(At(2, 2));
  Input::Move(At(4, 4));
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, MK_LBUTTON, Input::Client(At(4, 4)));
  TestDriver::Mouse(Host(), WM_RBUTTONUP, MK_LBUTTON, Input::Client(At(4, 4)));
  Input::Up(At(4, 4));
  // Releasing outside the window creates nothing either.
  Input::Down(At(2, 2));
  Input::Move(At(4, 4));
  TestDriver::Mouse(Host(), WM_MOUSEMOVE, MK_LBUTTON, TPoint(-30, 20));
  Input::Up(TPoint(-35 - 5, 15 - 5));
  TestDriver::ProcessMessages();
  // Neither the cancelled drag nor the outside drag reached the layer, and no return command was
  // posted.
  EXPECT_EQ(Host().layer.creations, 0);
  EXPECT_EQ(Host().commands, std::vector<unsigned>{});

  // Without parameters the layer refuses once with its message.
  Host().layer.params = nullptr;
  Host().SetTool(&rects, 21515);
  Input::DragLeft(At(2, 2), At(4, 4));
  // The attempt reaches the layer but adds nothing and shows the refusal box.
  EXPECT_EQ(Host().layer.creations, 1);
  EXPECT_EQ(Host().layer.GetCount(), 0);
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text.rfind("Objekt kann nicht hergestellt werden.", 0), 0u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].caption, "Ardenta");
  // A right click asks for the parameters again.
  Input::RDown(At(5, 5));
  Input::RUp(At(5, 5));
  // The first two requests came from the two SetTool calls and were activating; the right click
  // adds a third that is not.
  ASSERT_EQ(Host().layer.paramRequests.size(), 3u);
  EXPECT_FALSE(Host().layer.paramRequests.back().activating);
}

TEST_F(Creators, FeedbackLeavesNoTrace) {
  Host().SetTool(&rects, 21515);
  Input::Pixel(TPoint(0, 0));
  const COLORREF before = Input::Pixel(At(4, 3));
  Input::Down(At(2, 2));
  Input::Move(At(4, 4));
  // The outline's right edge is drawn at x 4 during the drag and restored once the drag moves on.
  EXPECT_NE(Input::Pixel(At(4, 3)), before);  // the outline's right edge
  Input::Move(At(5, 5));
  EXPECT_EQ(Input::Pixel(At(4, 3)), before);  // ... which moved on
  TestDriver::Mouse(Host(), WM_MOUSEMOVE, MK_LBUTTON, TPoint(-30, 20));
  // Leaving the window removes the outline, so its bottom edge at (4, 2) is back to the
  // background.
  EXPECT_EQ(Input::Pixel(At(4, 2)), before);
  Input::Up(TPoint(-30, 20));
}

}  // namespace
