/*
 * Tests how a document lays out its chain of blocks. Blocks go left to right in rows, a block that
 * would cross the right edge starts a row below the tallest of the row, and a block that would
 * cross the page bottom gets the EDC_BsPAGE mark while its coordinates stay continuous. The cases
 * cover forced breaks, margins, zero-size blocks that fill the rest of a row or page,
 * keep-with-next chains, zoom clamping and presets, scrolling across scale changes, scroll ranges,
 * thumb dragging and the zoom of an entered block. The fixture adds named blocks, reads the marked
 * names back in chain order and deletes the chain after each test.
 */
#include "usr/framework/edcdocument.h"

#include "platform/scroller.h"
#include "platform/testdriver_scrollbar.h"
#include "usr/framework/edcmath.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

struct Pages : ::testing::Test {
  TestDoc& d = Fresh();
  void TearDown() override {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  }
  // A 10 x 10 inch printable area at 100 %: one inch is 96 pixels.
  void SquarePage() {
    // With no margins the page is 960 x 960 pixels, and preset 1 gives a scale of exactly 1.0.
    d.SetPageMargins(TEdcMargins(0, 0, 0, 0, EDC_UNIT_INCH));
    d.SetPageSize(TEdcDimension(10, 10, EDC_UNIT_INCH));
    d.DocZoom().SetCurrent(1);  // "keine"
  }
  // Width and height are in inches and layout holds EDC_Ba flags; the block joins the chain, and
  // TearDown deletes it with the rest.
  TestBlock* Add(const char* n, double w, double h, int layout = 0) {
    auto* b = new TestBlock(n, w, h, layout);
    d.InsertBlocks(b);
    return b;
  }
  std::string Marks() {
    std::string s;
    for (TEdcBlock* b = d.GetBlocks(); b; b = b->next)
      if (b->state & EDC_BsPAGE) s += static_cast<TestBlock*>(b)->name;
    return s;
  }
};

TEST_F(Pages, BlocksFillRowsThenPages) {
  SquarePage();
  struct Case { const char* name; double w, h; int x, y, cx; };
  // A and B use 768 of 960 pixels, so C wraps to y 288; D's 576 pixels end at exactly 960 and fit;
  // G's 192 pixels from y 864 would reach 1056, so G starts page two but keeps y 864.
  const Case cases[] = {
      {"A", 4, 3, 0, 0, 384},    {"B", 4, 3, 384, 0, 384},
      {"C", 4, 3, 0, 288, 384},  // does not fit beside B: a new row
      {"D", 6, 3, 384, 288, 576},  // exactly fills the row
      {"E", 4, 3, 0, 576, 384},  {"F", 4, 3, 384, 576, 384},
      {"G", 4, 2, 0, 864, 384},  // fits across but not below: a new page
  };
  for (const Case& c : cases) Add(c.name, c.w, c.h);
  d.Update(0);
  EXPECT_DOUBLE_EQ(d.GetScale(), 1.0);
  TEdcBlock* b = d.GetBlocks();
  for (const Case& c : cases) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->area, TEdcArea(TPoint(c.x, c.y), TSize(c.cx, int(c.h * 96)))) << c.name;
    b = b->next;
  }
  EXPECT_EQ(Marks(), "G");
  EXPECT_EQ(d.PageCount(), 2);
}

TEST_F(Pages, ForcedBreaksMarginsAndBlocksOfZeroSize) {
  SquarePage();
  TestBlock* a = Add("A", 2, 1, EDC_BaNEWPAGE);
  // A's content sits at (48, 24) and with its margins the block takes 288 x 144 pixels, so R, of
  // width 0, fills the remaining 672 and L starts at y 144.
  a->margins.Set(0.5, 0.25, 0.5, 0.25, EDC_UNIT_INCH);
  TestBlock* rest = Add("R", 0, 1);      // the rest of the row
  TestBlock* line = Add("L", 1, 1, EDC_BaNEWLINE);
  // With height 0, Z takes the full 960-pixel page height and starts a page; N, forced to a row at
  // Z's bottom, has no room there and starts the third page.
  TestBlock* full = Add("Z", 3, 0);      // the page height: starts a page of its own
  TestBlock* beside = Add("S", 1, 1);    // beside it on its page
  TestBlock* after = Add("N", 1, 1, EDC_BaNEWLINE);  // no row follows it on that page
  d.Update(0);
  EXPECT_EQ(a->area, TEdcArea(TPoint(48, 24), TSize(192, 96)));
  EXPECT_EQ(rest->area, TEdcArea(TPoint(288, 0), TSize(672, 96)));
  EXPECT_EQ(line->area.Origin(), TPoint(0, 144)) << "below the tallest of the row, margins included";
  EXPECT_EQ(full->area.extent, TSize(288, 960));
  EXPECT_EQ(Marks(), "AZN") << "the first block's forced break counts too";
  EXPECT_EQ(beside->area.Origin(), TPoint(full->area.Right(), full->area.Y()));
  EXPECT_EQ(after->area.Y(), full->area.Bottom());
  EXPECT_EQ(d.PageCount(), 3) << "a mark on the first block adds no page";
}

TEST_F(Pages, KeepWithNextTakesThePredecessorAlong) {
  SquarePage();
  // Block 3 would span 768..1152, past the 960-pixel page, and 2 keeps with it, so the break moves
  // to 2; the page from 384 then holds 2, 3 and 4 up to exactly 1344, and 5 breaks again.
  Add("1", 10, 4);
  Add("2", 10, 4, EDC_BaKEEPNEXT);
  Add("3", 10, 4);
  Add("4", 10, 2);  // fits under 2 and 3 on the new page
  Add("5", 10, 1);  // does not
  d.Update(0);
  EXPECT_EQ(Marks(), "25");
  EXPECT_EQ(d.GetBlocks()->next->next->area.Y(), 8 * 96) << "positions stay continuous";
}

TEST_F(Pages, KeepChainTallerThanAPageLeavesTheBreak) {
  SquarePage();
  // The chain from 1 to 3 spans 12 inches, more than the 10-inch page, so the break is left before
  // 3.
  Add("1", 10, 4, EDC_BaKEEPNEXT);
  Add("2", 10, 4, EDC_BaKEEPNEXT);
  Add("3", 10, 4);
  d.Update(0);
  EXPECT_EQ(Marks(), "3");
}

TEST_F(Pages, KeepChainReachingTheFirstBlockStopsThere) {
  SquarePage();
  // A block of zero height fills its page but declares no height, so the walk
  // back from the pushed block passes it with room to spare.
  Add("1", 10, 0, EDC_BaKEEPNEXT);
  Add("2", 10, 1);
  d.Update(0);
  EXPECT_EQ(Marks(), "2") << "the walk ran out of blocks: the break stays";

  while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  Add("E", 10, 1);
  Add("F", 10, 0, EDC_BaNEWPAGE | EDC_BaKEEPNEXT);
  Add("G", 10, 1);
  d.Update(0);
  EXPECT_EQ(Marks(), "FG") << "a forced break is never walked past";
}

TEST_F(Pages, A4ChainKeepsItsBreaksAtEveryZoom) {
  // A4 with 2 cm margins: 6.69 x 10.12 inches printable.
  for (int percent : {50, 100, 173}) {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
    // Each 6-inch block takes a whole row; 4 would end at 12 of 10.12 inches, and 3 keeps with it,
    // so the break moves to 3; from there 3 to 5 end at 15 of 16.12 inches, and 6 breaks.
    Add("1", 6, 3);
    Add("2", 6, 3);
    Add("3", 6, 3, EDC_BaKEEPNEXT);
    Add("4", 6, 3);
    Add("5", 6, 3);
    Add("6", 6, 3);
    Add("7", 6, 3);
    d.DocZoom().SetCustom(percent);
    d.Update(EDC_LAYOUT);
    EXPECT_DOUBLE_EQ(d.GetScale(), percent / 100.0);
    EXPECT_EQ(Marks(), "36") << percent << "%";
    TEdcBlock* third = d.GetBlocks()->next->next;
    EXPECT_EQ(third->area.Y(), RoundToInt(6 * 96 * percent / 100.0)) << percent << "%";
    EXPECT_EQ(third->area.extent.cx, RoundToInt(6 * 96 * percent / 100.0));
  }
}

TEST_F(Pages, ZoomIsClampedToWhatThePageAllows) {
  // The page caps the requested 5000 %: 800000 / 971 is about 823.9, so 823 % is used.
  d.DocZoom().SetCustom(5000);
  Add("1", 1, 1);
  d.Update(0);
  // The printable height of 10.12 inches is 971 pixels: at most 800000 / 971 %.
  EXPECT_DOUBLE_EQ(d.GetScale(), 8.23);
}

TEST_F(Pages, ScrollRequestsSurviveAChangeOfScale) {
  TestDriver::Resize(d, 150, 200);
  for (int i = 0; i < 6; ++i) Add("B", 6, 9);
  d.DocZoom().SetCustom(50);
  d.Update(0);
  d.GetScroller()->ScrollTo(101, 40);
  // At 50 % the scroller position (101, 40) is the document point (202, 80); ScrollTo keeps that
  // point, so at 200 % the scroller sits at twice it.
  EXPECT_EQ(d.GetScrollOrigin(), TPoint(202, 80));
  d.ScrollTo(d.GetScrollOrigin());
  d.DocZoom().SetCustom(200);
  d.Update(EDC_LAYOUT);
  EXPECT_EQ(d.GetScroller()->XPos, 404);
  EXPECT_EQ(d.GetScroller()->YPos, 160);
  const TPoint client(10, 20);
  // Client and document points differ by the scroll position less 5 pixels, and the two
  // conversions undo each other.
  EXPECT_EQ(d.DocFromClient(client), TPoint(10 + 404 - 5, 20 + 160 - 5));
  EXPECT_EQ(d.ClientFromDoc(d.DocFromClient(client)), client);
}

TEST_F(Pages, ScrollRangesCoverTheContent) {
  d.Update(EDC_LAYOUT);
  for (int bar : {SB_HORZ, SB_VERT}) {
    TestDriver::ScrollBarState s = TestDriver::ScrollBar(d, bar);
    EXPECT_EQ(s.maxPos, 1) << "an empty chain";
    EXPECT_FALSE(s.enabled);
  }
  d.DocZoom().SetCurrent(1);
  TestBlock* tall = Add("T", 6, 9);
  Add("U", 6, 9);
  d.Update(0);
  TestDriver::ScrollBarState v = TestDriver::ScrollBar(d, SB_VERT);
  EXPECT_TRUE(v.enabled);
  // The vertical range ends 10 pixels below the last block, less the client height.
  EXPECT_EQ(v.maxPos, tall->next->area.Bottom() + 10 - kClientH);
  EXPECT_FALSE(TestDriver::ScrollBar(d, SB_HORZ).enabled) << "6.69 inches fit across 600 pixels";
}

// The report follows its vertical thumb while it is dragged, and stays where
// the thumb is let go.
TEST_F(Pages, DraggingTheThumbScrollsTheViewWithIt) {
  d.DocZoom().SetCurrent(1);
  for (int i = 0; i < 3; ++i) Add("W", 6, 9);
  d.Update(0);
  const TScroller& s = *d.GetScroller();
  ASSERT_EQ(s.YPos, 0);
  const TRect thumb = TestDriver::ScrollThumb(d, SB_VERT);
  ASSERT_FALSE(thumb.IsEmpty());
  // The drag starts with a hover at the thumb's centre, then moves 40 and 80 pixels down with the
  // left button held.
  const TPoint from((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  TestDriver::Mouse(d, WM_MOUSEMOVE, 0, from);
  TestDriver::Mouse(d, WM_LBUTTONDOWN, 0, from);
  TestDriver::Mouse(d, WM_MOUSEMOVE, MK_LBUTTON, TPoint(from.x, from.y + 40));
  const long during = s.YPos;
  EXPECT_GT(during, 0) << "the view follows the thumb";
  TestDriver::Mouse(d, WM_MOUSEMOVE, MK_LBUTTON, TPoint(from.x, from.y + 80));
  TestDriver::Mouse(d, WM_LBUTTONUP, 0, TPoint(from.x, from.y + 80));
  EXPECT_GT(s.YPos, during);
  // After release the bar shows the scroller's position, and the horizontal position is untouched.
  EXPECT_EQ(TestDriver::ScrollBar(d, SB_VERT).pos, int(s.YPos));
  EXPECT_EQ(s.XPos, 0);
}

TEST_F(Pages, ResizeFollowsTheFitPresetOnly) {
  Add("1", 6, 3);
  d.Update(0);
  ASSERT_EQ(d.DocZoom().CurrentIndex(), 0) << "a fresh window shows the first preset";
  // The fit preset takes whole percents of the client width less 10 over the 642-pixel printable
  // width: at 400 pixels, 390 * 100 / 642 = 60, so 0.60.
  EXPECT_DOUBLE_EQ(d.GetScale(), (kClientW - 10) * 100 / 642 / 100.0) << "the printable width fits";
  TestDriver::Resize(d, 400, 300);
  EXPECT_DOUBLE_EQ(d.GetScale(), 0.60);
  d.DocZoom().SetCurrent(1);
  d.Update(EDC_LAYOUT);
  // Once preset 1 is chosen, a resize leaves the scale alone.
  TestDriver::Resize(d, 500, 300);
  EXPECT_DOUBLE_EQ(d.GetScale(), 1.0);
  TestDriver::Resize(d, kClientW, kClientH);
}

TEST_F(Pages, EnteredBlockFitsTheWindowAndKeepsAChosenZoom) {
  TestBlock* a = Add("A", 4, 2, EDC_BaSELECTABLE);
  TestBlock* b = Add("B", 2, 2, EDC_BaSELECTABLE);
  d.Update(0);
  d.EnterBlock(a);
  d.Update(0);
  const TEdcZoomPresets& z = d.BlockZoom();
  ASSERT_EQ(z.Count(), 3);
  EXPECT_STREQ(z.PresetName(0, 255), "ins Fenster");
  // Preset 0 fits block A's 384-pixel width into the client width less 10; preset 2 is twice
  // preset 1.
  EXPECT_EQ(z.PresetPercent(0), (kClientW - 10) * 100 / 384) << "the whole 4 x 2 inch block";
  EXPECT_EQ(z.PresetPercent(2), 2 * z.PresetPercent(1));
  EXPECT_EQ(a->area.extent.cx, RoundToInt(384 * z.PresetPercent(0) / 100.0));
  d.BlockZoom().SetCurrent(2);  // "zweifach"
  // The chosen block preset survives closing A and entering B, and sets the scale there.
  d.CloseBlock();
  d.EnterBlock(b);
  d.Update(0);
  EXPECT_EQ(d.BlockZoom().CurrentIndex(), 2);
  EXPECT_DOUBLE_EQ(d.GetScale(), d.BlockZoom().PresetPercent(2) / 100.0);
}

}  // namespace
