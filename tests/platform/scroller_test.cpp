#include "platform/scroller.h"

#include "platform/dc.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints rows of the document: row y is red when (y + scroll) is even, else blue.
struct Striped : TWindow {
  std::vector<TRect> painted;
  Striped() {
    SetScrollBars(true, true);
    SetScroller(new TScroller(this, 1, 1, 0, 0));
  }
  void Paint(TDC& dc, bool, TRect& rect) override {
    painted.push_back(rect);
    for (int y = rect.top; y < rect.bottom; ++y) {
      const long doc = y + GetScroller()->YPos;
      dc.FillRect(TRect(rect.left, y, rect.right, y + 1), TBrush(doc % 2 ? RGB(0, 0, 255) : RGB(255, 0, 0)));
    }
  }
};

TEST(Scroller, ScrollBarsLieOutsideTheClientArea) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  EXPECT_EQ(w.GetClientRect(), TRect(0, 0, 200, 100));
  EXPECT_TRUE(w.HasScrollBar(SB_VERT));
}

TEST(Scroller, PositionStaysInRangeAndFollowsScrollCodes) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  TScroller& s = *w.GetScroller();
  s.YLine = 20;
  s.SetRange(50, 500);
  EXPECT_EQ(s.YPage, 100) << "a page is the client height";
  struct Case { unsigned code; int thumb; long y; };
  const Case cases[] = {{SB_LINEDOWN, 0, 20}, {SB_PAGEDOWN, 0, 120}, {SB_LINEUP, 0, 100}, {SB_BOTTOM, 0, 500},
                        {SB_PAGEDOWN, 0, 500}, {SB_THUMBPOSITION, 333, 333}, {SB_TOP, 0, 0}, {SB_LINEUP, 0, 0}};
  for (const Case& c : cases) {
    w.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, unsigned(c.thumb)), 0);
    EXPECT_EQ(s.YPos, c.y) << c.code;
    EXPECT_EQ(w.GetScrollPos(SB_VERT), int(c.y)) << "the bar follows";
  }
  s.ScrollTo(80, -5);
  EXPECT_EQ(s.XPos, 50);
  EXPECT_EQ(s.YPos, 0);
  s.ScrollTo(50, 400);
  s.SetRange(10, 300);
  EXPECT_EQ(s.XPos, 10) << "a smaller range pulls the position in";
  EXPECT_EQ(s.YPos, 300);
  TestDriver::ScrollBarState bar = TestDriver::ScrollBar(w, SB_VERT);
  EXPECT_EQ(bar.maxPos, 300);
  w.EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
  EXPECT_FALSE(TestDriver::ScrollBar(w, SB_HORZ).enabled);
  EXPECT_EQ(TestDriver::ScrollBar(w, SB_VERT).pos, 300) << "disabling keeps the position";
}

// Clicks on the scroll bar, through the window system, arrive as its scroll codes.
TEST(Scroller, ClicksOnTheBarScrollByLineAndPage) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  TScroller& s = *w.GetScroller();
  s.YLine = 20;
  s.SetRange(50, 500);
  const TRect c = w.GetClientRect();
  const int bar = c.right + 5;
  TestDriver::Click(w, TPoint(bar, c.bottom - 4));  // the down arrow
  EXPECT_EQ(s.YPos, 20);
  TestDriver::Click(w, TPoint(bar, c.bottom - 25));  // the trough below the thumb
  EXPECT_EQ(s.YPos, 120);
  TestDriver::Click(w, TPoint(bar, c.top + 4));  // the up arrow
  EXPECT_EQ(s.YPos, 100);
  EXPECT_EQ(w.GetScrollPos(SB_VERT), 100);
  TestDriver::Click(w, TPoint(c.right - 4, c.bottom + 5));  // the horizontal bar's right arrow
  EXPECT_EQ(s.XPos, s.XLine);
}

TEST(Scroller, ScrollingMovesThePixelsAndRepaintsOnlyWhatMovedIn) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  w.GetScroller()->SetRange(0, 1000);
  TestDriver::ProcessMessages();
  ASSERT_EQ(TestDriver::Pixel(w, 5, 0), RGB(255, 0, 0));
  w.painted.clear();
  w.GetScroller()->ScrollTo(0, 11);
  EXPECT_EQ(TestDriver::Pixel(w, 5, 0), RGB(0, 0, 255)) << "row 11 of the document at the top";
  EXPECT_EQ(TestDriver::Pixel(w, 5, 88), RGB(0, 0, 255)) << "row 99, moved";
  EXPECT_EQ(TestDriver::Pixel(w, 5, 89), RGB(255, 0, 0)) << "row 100, painted";
  EXPECT_EQ(TestDriver::Pixel(w, 5, 99), RGB(255, 0, 0)) << "row 110, painted";
  ASSERT_EQ(w.painted.size(), 1u);
  EXPECT_EQ(w.painted[0], TRect(0, 89, 200, 100));
}

}  // namespace
