// Dragging a scroll bar's thumb with the pointer: the thumb follows it, the view
// follows the thumb while the window scrolls during a drag (SB_THUMBTRACK), and
// the release scrolls to where the thumb was let go (SB_THUMBPOSITION).
#include "platform/scroller.h"

#include "platform/dc.h"
#include "platform/testdriver.h"
#include "platform/testdriver_scrollbar.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Paints the document's column (horizontal) or row (vertical) number into each
// pixel's red part, so that a pixel tells which part of the document it shows;
// records the scroll codes it gets.
struct Numbered : TWindow {
  std::vector<unsigned> codes;
  Numbered() {
    SetScrollBars(true, true);
    SetScroller(new TScroller(this, 1, 1, 0, 0));
  }
  void Paint(TDC& dc, bool, TRect& rect) override {
    const TScroller& s = *GetScroller();
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        dc.SetPixel(x, y, RGB(int((x + s.XPos) & 0xFF), int((y + s.YPos) & 0xFF), 0));
  }
  void EvHScroll(unsigned code, unsigned pos, HWND bar) override {
    codes.push_back(code);
    TWindow::EvHScroll(code, pos, bar);
  }
  void EvVScroll(unsigned code, unsigned pos, HWND bar) override {
    codes.push_back(code);
    TWindow::EvVScroll(code, pos, bar);
  }
};

TPoint Centre(const TRect& r) { return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

struct Drag {
  int bar;
  bool autoMode;
};

class ThumbDrag : public ::testing::TestWithParam<Drag> {};

TEST_P(ThumbDrag, TheThumbFollowsThePointerAndTheViewFollowsTheThumb) {
  const Drag c = GetParam();
  const bool vert = c.bar == SB_VERT;
  Numbered w;
  w.SetSize(200, 150);
  ASSERT_TRUE(w.Create());
  w.Show(SW_SHOW);
  TScroller& s = *w.GetScroller();
  s.AutoMode = c.autoMode;
  s.SetRange(200000, 200000);  // more than a message's 16 bits can hold
  TestDriver::ProcessMessages();
  const long& pos = vert ? s.YPos : s.XPos;
  auto along = [&](const TPoint& p) { return vert ? p.y : p.x; };

  const TRect thumb = TestDriver::ScrollThumb(w, c.bar);
  ASSERT_FALSE(thumb.IsEmpty());
  const TPoint from = Centre(thumb);
  const TPoint step = vert ? TPoint(0, 30) : TPoint(30, 0);
  TestDriver::Mouse(w, WM_MOUSEMOVE, 0, from);
  TestDriver::Mouse(w, WM_LBUTTONDOWN, 0, from);
  TestDriver::Mouse(w, WM_MOUSEMOVE, MK_LBUTTON, TPoint(from.x + step.x, from.y + step.y));
  const TRect held = TestDriver::ScrollThumb(w, c.bar);
  EXPECT_NEAR(along(Centre(held)) - along(from), 30, 1) << "the thumb follows the pointer";
  if (c.autoMode) {
    EXPECT_GT(pos, 0) << "the view follows the thumb during the drag";
    EXPECT_EQ(TestDriver::Pixel(w, 10, 10), RGB(int((10 + s.XPos) & 0xFF), int((10 + s.YPos) & 0xFF), 0));
  } else {
    EXPECT_EQ(pos, 0) << "without automatic scrolling the view waits for the release";
  }
  const TPoint to(from.x + 2 * step.x, from.y + 2 * step.y);
  TestDriver::Mouse(w, WM_MOUSEMOVE, MK_LBUTTON, to);
  const long tracked = pos;
  TestDriver::Mouse(w, WM_LBUTTONUP, MK_LBUTTON, to);
  const long released = pos;
  EXPECT_GT(released, 0xFFFF) << "the whole position, not its low 16 bits";
  if (c.autoMode) {
    EXPECT_EQ(released, tracked);
  }
  EXPECT_EQ(w.GetScrollPos(c.bar), int(released));
  EXPECT_NEAR(along(Centre(TestDriver::ScrollThumb(w, c.bar))) - along(from), 60, 1) << "the thumb stays where it was let go";
  EXPECT_EQ(TestDriver::Pixel(w, 10, 10), RGB(int((10 + s.XPos) & 0xFF), int((10 + s.YPos) & 0xFF), 0));
  ASSERT_GE(w.codes.size(), 2u);
  EXPECT_EQ(w.codes[w.codes.size() - 2], unsigned(SB_THUMBPOSITION));
  EXPECT_EQ(w.codes.back(), unsigned(SB_ENDSCROLL));
  EXPECT_EQ(vert ? s.XPos : s.YPos, 0) << "the other direction stays";
}

INSTANTIATE_TEST_SUITE_P(Bars, ThumbDrag,
                         ::testing::Values(Drag{SB_VERT, true}, Drag{SB_HORZ, true}, Drag{SB_VERT, false},
                                           Drag{SB_HORZ, false}),
                         [](const ::testing::TestParamInfo<Drag>& i) {
                           return std::string(i.param.bar == SB_VERT ? "Vertical" : "Horizontal") +
                                  (i.param.autoMode ? "Tracking" : "OnRelease");
                         });

}  // namespace
