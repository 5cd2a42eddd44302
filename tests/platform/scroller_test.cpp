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

TEST(Scroller, PositionStaysInRange) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  TScroller& s = *w.GetScroller();
  s.SetRange(50, 500);
  EXPECT_EQ(s.YPage, 100) << "a page is the client height";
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

// Clicks on the scroll bar, through the window system, arrive as its scroll
// codes, and the scroller keeps the position within the range.
TEST(Scroller, ClicksOnTheBarScrollByLineAndPage) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  TScroller& s = *w.GetScroller();
  s.YLine = 20;
  s.SetRange(50, 500);
  const TRect c = w.GetClientRect();
  const int bar = c.right + 5;
  // The arrows lie at the bar's ends; the trough's points lie beside the thumb
  // (about a sixth of the trough) wherever the position puts it.
  const TPoint down(bar, c.bottom - 4), up(bar, c.top + 4), below(bar, c.bottom - 18), above(bar, c.top + 18);
  struct Case { const char* what; TPoint at; long y; };
  const Case cases[] = {{"down arrow", down, 20},       {"trough below", below, 120}, {"up arrow", up, 100},
                        {"trough below", below, 200},   {"trough below", below, 300}, {"trough below", below, 400},
                        {"a page to the end", below, 500}, {"down arrow at the end", down, 500},
                        {"trough above", above, 400},   {"trough above", above, 300}, {"trough above", above, 200},
                        {"trough above", above, 100},   {"a page to the top", above, 0},
                        {"up arrow at the top", up, 0}};
  for (const Case& k : cases) {
    TestDriver::Click(w, k.at);
    EXPECT_EQ(s.YPos, k.y) << k.what;
    EXPECT_EQ(w.GetScrollPos(SB_VERT), int(k.y)) << k.what << ": the bar follows";
  }
  TestDriver::Click(w, TPoint(c.right - 4, c.bottom + 5));  // the horizontal bar's right arrow
  EXPECT_EQ(s.XPos, s.XLine);
}

// The entries of the context menu that Qt shows on a right click on a scroll
// bar take the view to its ends (SB_TOP, SB_BOTTOM); the other bar stays.
TEST(Scroller, TheBarsContextMenuTakesTheViewToItsEnds) {
  Striped w;
  w.SetSize(200, 100);
  w.Create();
  TScroller& s = *w.GetScroller();
  s.SetRange(50, 501);  // the last row odd: the view's first row tells the ends apart
  TestDriver::ProcessMessages();
  const TRect c = w.GetClientRect();
  const TPoint vbar(c.right + 5, c.bottom / 2), hbar(c.right / 2, c.bottom + 5);
  struct Case { TPoint at; const char* entry; long x, y; COLORREF first; };
  const Case cases[] = {{vbar, "Ende", 0, 501, RGB(0, 0, 255)},       {vbar, "Anfang", 0, 0, RGB(255, 0, 0)},
                        {hbar, "Rechter Rand", 50, 0, RGB(255, 0, 0)}, {vbar, "Ende", 50, 501, RGB(0, 0, 255)},
                        {hbar, "Linker Rand", 0, 501, RGB(0, 0, 255)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    const std::size_t menus = TestDriver::PopupMenus().size();
    ASSERT_TRUE(TestDriver::ChooseContextMenuEntry(w, k.at, k.entry));
    EXPECT_EQ(TestDriver::PopupMenus().size(), menus + 1) << "Qt showed its menu";
    EXPECT_EQ(s.XPos, k.x);
    EXPECT_EQ(s.YPos, k.y);
    EXPECT_EQ(w.GetScrollPos(SB_VERT), int(k.y)) << "the bar follows";
    EXPECT_EQ(TestDriver::Pixel(w, 5, 0), k.first) << "the view shows the row";
  }
  EXPECT_FALSE(TestDriver::ChooseContextMenuEntry(w, vbar, "Nirgends")) << "no such entry";
  EXPECT_EQ(s.YPos, 501);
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
