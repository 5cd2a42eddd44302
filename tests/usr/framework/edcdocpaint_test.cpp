/*
 * Checks how the document window paints its blocks on screen and lays them out on printed pages.
 * The Painting fixture fills the shared fresh document with coloured test blocks through Add and
 * empties it again in TearDown. Each test brings the pending level down with Update before reading
 * pixels through At or TestDriver. The printing tests instead paginate onto a white raster Page,
 * print single pages and read the order of print calls from CallLog.
 */
#include "usr/framework/edcdocument.h"

#include "platform/scroller.h"
#include "usr/framework/edcdevice.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

struct Painting : ::testing::Test {
  TestDoc& d = Fresh();
  // Deletes blocks from the head until the list is empty, so blocks a test inserted never reach
  // the next test on the shared document; the path is reset for the same reason.
  void TearDown() override {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
    d.SetPath("");
  }
  TestBlock* Add(const char* n, double w, double h, COLORREF c, int layout = EDC_BaSELECTABLE) {
    auto* b = new TestBlock(n, w, h, layout, c);
    d.InsertBlocks(b);
    return b;
  }
  // Pixel inside a block, in client coordinates.
  COLORREF At(const TEdcBlock& b, int dx, int dy) {
    // The block's area is in document coordinates; ClientFromDoc maps it to the window, and dx, dy
    // count from its top-left pixel.
    const TRect r = d.ClientFromDoc(b.area);
    return TestDriver::Pixel(d, r.left + dx, r.top + dy);
  }
};

TEST_F(Painting, BlocksShowOnlyOnceTheirLayoutIsDone) {
  TestBlock* a = Add("A", 1, 1, RGB(255, 0, 0));
  d.Update(0);
  // B is inserted after the pass, so the document still holds a pending level when the paint
  // request arrives.
  TestBlock* b = Add("B", 1, 1, RGB(0, 255, 0));
  d.Invalidate();
  TestDriver::ProcessMessages();
  EXPECT_TRUE(b->painted.empty()) << "a paint request while a level is pending paints nothing";
  d.Update(0);
  EXPECT_EQ(At(*a, 1, 1), RGB(255, 0, 0));
  // extent - 1 reads B's last pixel on each axis, which is still inside the block.
  EXPECT_EQ(At(*b, b->area.extent.cx - 1, b->area.extent.cy - 1), RGB(0, 255, 0));
  EXPECT_EQ(d.Level(), 0);
}

TEST_F(Painting, EachBlockGetsTheInvalidPartInItsOwnPixels) {
  TestBlock* a = Add("A", 2, 2, RGB(255, 0, 0));
  d.Update(0);
  TestDriver::ProcessMessages();
  a->painted.clear();
  const TRect r = d.ClientFromDoc(a->area);
  // The invalid rectangle lies 10 to 30 pixels across and 20 to 25 pixels down from A's corner;
  // the block must receive it in its own pixels, as TRect(10, 20, 30, 25).
  d.InvalidateRect(TRect(r.left + 10, r.top + 20, r.left + 30, r.top + 25));
  TestDriver::ProcessMessages();
  ASSERT_EQ(a->painted.size(), 1u);
  EXPECT_EQ(a->painted[0], TRect(10, 20, 30, 25));
}

TEST_F(Painting, EmptyWindowPaintsThroughItsHook) {
  Add("A", 1, 1, RGB(255, 0, 0));
  d.Update(0);
  // Without a path the window has no content, so the following layout pass paints through the
  // paintEmpty hook, which the test expects to fill blue.
  d.SetPath(nullptr);
  d.Update(EDC_LAYOUT);
  TestDriver::ProcessMessages();
  EXPECT_GT(d.paintEmpty, 0);
  EXPECT_EQ(TestDriver::Pixel(d, 10, 10), RGB(0, 0, 255));
}

TEST_F(Painting, BrushOriginFollowsTheScrollPosition) {
  for (int i = 0; i < 4; ++i) Add("B", 6, 9, RGB(1, 1, 1));
  TestDriver::Resize(d, 300, 300);
  d.DocZoom().SetCurrent(1);
  d.Update(EDC_LAYOUT);
  // The scroll moves the document under the window; PrepareDC must set the brush origin to match
  // it, and PrepareBlockDC must put the viewport origin on the first block's corner in client
  // coordinates.
  d.GetScroller()->ScrollTo(13, 8);
  TMemoryDC dc;
  d.PrepareDC(dc);
  EXPECT_EQ(dc.GetBrushOrg(), TPoint(3, 0));
  d.PrepareBlockDC(&dc, d.GetBlocks());
  EXPECT_EQ(dc.GetViewportOrg(), d.ClientFromDoc(d.GetBlocks()->area.Origin()));
}

// A printer-like raster page: A4 at 96 pixels per inch.
struct Page {
  // 794 by 1123 pixels is 21 by 29.7 cm at 96 pixels per inch, rounded: 210 / 25.4 * 96 ≈ 793.7
  // and 297 / 25.4 * 96 ≈ 1122.5.
  TBitmap bitmap{794, 1123, 1, 32, nullptr};
  TMemoryDC dc;
  Page() {
    dc.SelectObject(bitmap);
    // A white background makes any pixel that no block printed read RGB(255, 255, 255).
    dc.FillRect(TRect(0, 0, 794, 1123), TBrush(RGB(255, 255, 255)));
  }
};

TEST_F(Painting, PagesPrintFromTheirMarkedBlockAtTheMarginCorner) {
  TestBlock* a = Add("A", 6, 9, RGB(255, 0, 0));
  Add("B", 6, 7, RGB(0, 255, 0));
  Add("C", 3, 2, RGB(0, 0, 255));
  TestBlock* e = Add("E", 3, 2, RGB(0, 0, 0));
  // E's mark starts the third page, so B and C share page two.
  e->layout |= EDC_BaNEWPAGE;
  a->layout |= EDC_BaNEWPAGE;  // a mark on the first block adds no page
  d.Update(0);
  Page page;
  TEdcZoomPresets fixed(100);
  d.Paginate(page.dc, &fixed);
  ASSERT_EQ(d.PageCount(), 3);
  CallLog().clear();
  d.PrintPage(page.dc, 2);
  EXPECT_EQ(CallLog(), (Log{"B.print", "C.print"}));
  // The margin is 2 cm, which is 2 / 2.54 inch, turned into device pixels.
  const int margin = InchToPixelX(page.dc, 2.0 / 2.54, 1.0);
  // The viewport origin is reset so that GetPixel reads page pixels, whatever origin PrintPage
  // left behind.
  page.dc.SetViewportOrg(TPoint(0, 0));
  EXPECT_EQ(page.dc.GetPixel(margin, margin), RGB(0, 255, 0)) << "B at the margin corner";
  EXPECT_EQ(page.dc.GetPixel(margin - 1, margin), RGB(255, 255, 255));
  // Blocks measure in inches at this resolution, so C starts 7 * 96 pixels below B's top; one
  // pixel further in each direction lands inside C.
  EXPECT_EQ(page.dc.GetPixel(margin + 1, margin + 7 * 96 + 1), RGB(0, 0, 255)) << "C below B";
  CallLog().clear();
  d.PrintPage(page.dc, 4);
  EXPECT_TRUE(CallLog().empty()) << "beyond the last page nothing prints";
}

TEST_F(Painting, EnteredBlockPrintsAsOnePage) {
  Add("A", 2, 2, RGB(255, 0, 0));
  TestBlock* b = Add("B", 2, 2, RGB(0, 255, 0));
  // With B entered, pagination covers B alone and A is not printed.
  d.EnterBlock(b);
  d.Update(0);
  Page page;
  TEdcZoomPresets fixed(100);
  d.Paginate(page.dc, &fixed);
  EXPECT_EQ(d.PageCount(), 1);
  CallLog().clear();
  d.PrintPage(page.dc, 1);
  EXPECT_EQ(CallLog(), Log{"B.print"});
  const int margin = InchToPixelX(page.dc, 2.0 / 2.54, 1.0);
  page.dc.SetViewportOrg(TPoint(0, 0));
  EXPECT_EQ(page.dc.GetPixel(margin, margin), RGB(0, 255, 0));
}

TEST_F(Painting, FinePrintersPrintAtTheLargestPercentThatFits) {
  d.SetPageMargins(TEdcMargins(1, 1, 1, 1, EDC_UNIT_CM));  // 27.7 cm printable height
  Add("A", 2, 2, RGB(255, 0, 0));
  for (auto [dpi, scale] : {std::pair{1200, 0.61}, std::pair{600, 1.0}}) {
    TBitmap tiny(1, 1, 1, 32, nullptr);
    // The one-pixel bitmap gives the memory DC the resolution under test. At 1200 dpi the expected
    // scale is 0.61; at 600 dpi the block fits at 100 percent.
    tiny.SetResolution(dpi, dpi);
    TMemoryDC dc;
    dc.SelectObject(tiny);
    TEdcZoomPresets fixed(100);
    d.Paginate(dc, &fixed);
    EXPECT_DOUBLE_EQ(d.GetScale(), scale) << dpi;
  }
}

}  // namespace
