/*
 * Tests TEdcTextBlock, which keeps its own copy of a text and a TEdcText (`rich`). `Measure`
 * formats the text at a width dimension and scale, then writes the width and height back into that
 * dimension in inches; `Paint` draws the formatted text. The `Page` fixture is a 700×300 white
 * bitmap at 96 pixels per inch with a 6×9 inch printable area. The block's relative width is based
 * on that area, as pagination would pass it. Further tests put the block into a test document and
 * check the defaults of TEdcTextStyle.
 */
#include "usr/framework/edctextblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "lib/exception.h"
#include "platform/dc.h"
#include "tests/support/testdoc.h"
#include "usr/framework/edcdevice.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

struct Page {
  Page() : bitmap(700, 300) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 700, 300), TBrush(kWhite));
    // A relative width of 1.0 over the printable area resolves to 6 inches during `Measure`.
    width.SetBase(&printable);
  }
  // The rows that hold ink.
  int InkRows() const {
    int rows = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if (bitmap.GetPixel(x, y) != kWhite) { rows = y + 1; break; }
    return rows;
  }
  TBitmap bitmap;
  TMemoryDC dc;  // 96 pixels per inch
  TEdcDimension printable{6.0, 9.0, EDC_UNIT_INCH};
  TEdcDimension width{1.0, 0, EDC_UNIT_RELATIVE};  // the block's record as pagination copies it
};

class TextBlock : public ::testing::Test {
 protected:
  // The update level is cleared so each test sees only the level its own calls raise. TearDown
  // requires that no exception is left pending.
  void SetUp() override {
    Doc().SetLevel(0);
    CdeXs = CdeXSTATE{};
  }
  void TearDown() override { EXPECT_EQ(CdeXs.pending, XNULL); }
};

TEST_F(TextBlock, StartsWithoutTextOverThePrintableWidth) {
  TEdcTextBlock block;
  EXPECT_EQ(block.size.unit, EDC_UNIT_RELATIVE);
  EXPECT_EQ(block.size.width, 1.0);
  EXPECT_EQ(block.size.height, 0.0);
  Page page;
  block.Measure(page.dc, page.width, 1.0);
  EXPECT_EQ(page.width.unit, EDC_UNIT_INCH);
  EXPECT_DOUBLE_EQ(page.width.width, 6.0);
  EXPECT_EQ(page.width.height, 0.0);
  block.Paint(page.dc, TRect(0, 0, 700, 300));
  EXPECT_EQ(page.InkRows(), 0);
}

// `SetText` copies its argument, so overwriting the source leaves "Halle". `rich.text` points at
// the block's copy, and `nullptr` clears both.
TEST_F(TextBlock, KeepsItsOwnCopyAndAsksForALayout) {
  TEdcTextBlock block;
  char source[] = "Halle";
  block.SetText(source);
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  std::strcpy(source, "Dach");
  EXPECT_STREQ(block.text, "Halle");
  EXPECT_EQ(block.rich.text, block.text);
  block.SetText(nullptr);
  EXPECT_EQ(block.text, nullptr);
  EXPECT_EQ(block.rich.text, nullptr);
  Doc().SetLevel(0);
  block.SetWidth(8, EDC_UNIT_CM);
  EXPECT_EQ(Doc().Level(), 0);  // not in a document: no layout to redo
}

TEST_F(TextBlock, MeasuresItsTextInTheDefaultStyleAndScales) {
  TEdcTextBlock block;
  block.SetText("Heizlast der Halle");
  Page page;
  block.Measure(page.dc, page.width, 1.0);
  // 10 points at 96 ppi is `10 * 96 / 72 = 13.3`, giving 13. At scale 2 it is 26.7, giving 27.
  EXPECT_EQ(block.rich.size, 13);  // 10 points at 96 pixels per inch
  int oneLine = block.rich.height;
  EXPECT_GT(oneLine, 12);
  EXPECT_DOUBLE_EQ(page.width.height, PixelToInchY(page.dc, oneLine, 1.0));
  EXPECT_DOUBLE_EQ(page.width.width, 6.0);

  TEdcDimension twice{1.0, 0, EDC_UNIT_RELATIVE};
  twice.SetBase(&page.printable);
  block.Measure(page.dc, twice, 2.0);
  EXPECT_EQ(block.rich.size, 27);
  EXPECT_NEAR(block.rich.height, 2 * oneLine, 2);  // twice as many pixels ...
  // A tolerance of `1/96` inch is one pixel at the page's resolution.
  EXPECT_NEAR(twice.height, page.width.height, 1.0 / 96);  // ... for the same inches at that scale
  EXPECT_DOUBLE_EQ(twice.width, 6.0);
}

TEST_F(TextBlock, WrapsToItsWidthAndPaintsWithinItsHeight) {
  TEdcTextBlock block;
  block.SetText("Die Strahlungsheizung erwärmt zuerst die Flächen und Menschen, "
                "danach erst die Luft der Halle; so bleibt die Luft kühler.");
  Page page;
  TEdcDimension half{0.5, 0, EDC_UNIT_RELATIVE};
  half.SetBase(&page.printable);
  block.Measure(page.dc, half, 1.0);
  // Half of 6 inches is 3 inches, which is 288 pixels.
  EXPECT_LE(block.rich.width, 288);
  EXPECT_GE(block.rich.height, 3 * 13);  // several lines
  EXPECT_DOUBLE_EQ(half.height, PixelToInchY(page.dc, block.rich.height, 1.0));
  block.Paint(page.dc, TRect(0, 0, 700, 300));
  int ink = page.InkRows();
  EXPECT_GT(ink, 2 * block.rich.height / 3);
  EXPECT_LE(ink, block.rich.height);
  // Column 300 lies beyond the 288-pixel width, so it must stay white.
  for (int y = 0; y < 300; ++y) EXPECT_EQ(page.bitmap.GetPixel(300, y), kWhite) << y;  // beyond the width
}

// `SetStyle` raises no update level, but the next `Measure` uses the new style: 20 points bold is
// `20 * 96 / 72 ≈ 26.7`, giving 27. A null style goes back to the default, so the height returns
// to exactly the plain value.
TEST_F(TextBlock, ANewStyleTakesEffectAtTheNextMeasuringWithoutALayout) {
  TEdcTextBlock block;
  block.SetText("Titel");
  Page page;
  block.Measure(page.dc, page.width, 1.0);
  double plain = page.width.height;
  TEdcTextStyle heading;
  heading.SetFace("Times New Roman");
  heading.size = 20;
  heading.style = EDC_TsBOLD;
  Doc().SetLevel(0);
  block.SetStyle(&heading);
  EXPECT_EQ(Doc().Level(), 0);
  TEdcDimension again{1.0, 0, EDC_UNIT_RELATIVE};
  again.SetBase(&page.printable);
  block.Measure(page.dc, again, 1.0);
  EXPECT_EQ(block.rich.size, 27);
  EXPECT_STREQ(block.rich.face, "Times New Roman");
  EXPECT_EQ(block.rich.style, uint32_t(EDC_TsBOLD));
  EXPECT_GT(again.height, 1.8 * plain);
  block.SetStyle(nullptr);
  TEdcDimension back{1.0, 0, EDC_UNIT_RELATIVE};
  back.SetBase(&page.printable);
  block.Measure(page.dc, back, 1.0);
  EXPECT_DOUBLE_EQ(back.height, plain);
}

// In the document window: the pagination measures the block at the page's
// printable width, the next block follows right below its text, and the window
// shows the text inside the block's area.
TEST(TextBlockInDocument, IsAsHighAsItsTextAndPaintsItInItsArea) {
  TestDoc& d = Fresh();
  auto* text = new TEdcTextBlock;
  text->SetText("Die Strahlungsheizung erwärmt zuerst die Flächen und Menschen, danach erst die Luft; "
                "so bleibt die Luft der Halle kühler und der Verbrauch geringer.");
  auto* after = new TestBlock("B", 1, 0.5, 0, RGB(0, 160, 0));
  d.InsertBlocks(text);
  d.InsertBlocks(after);
  d.Update(EDC_LAYOUT);
  TestDriver::ProcessMessages();
  EXPECT_EQ(CdeXs.pending, XNULL);
  TScreenDC screen;
  const TEdcArea area = text->area;
  EXPECT_GE(area.extent.cy, 2 * 13) << "two lines at least";
  EXPECT_EQ(after->area.Y(), area.Bottom()) << "the next block starts below the text";
  // The expected width is `(21 - 4)` cm converted to inches, then to screen pixels at the
  // document's scale.
  EXPECT_NEAR(area.extent.cx, InchToPixelX(screen, (21.0 - 4.0) / 2.54, d.GetScale()), 2);
  const TRect r = d.ClientFromDoc(area);
  // Through the middle of the first line (each pixel read runs a paint cycle:
  // one row is enough).
  int ink = 0;
  const int mid = r.top + text->rich.LineHeight() / 2;
  // Black pixels are counted along the middle row of the first line, over at most 200 pixels and
  // never past the client width.
  for (int x = r.left; x < std::min(r.left + 200, kClientW); ++x) ink += TestDriver::Pixel(d, x, mid) == RGB(0, 0, 0);
  EXPECT_GT(ink, 10);
  // The pixel just below the text's area already belongs to the green block that follows it.
  EXPECT_EQ(TestDriver::Pixel(d, r.left + 1, r.bottom), RGB(0, 160, 0)) << "the next block right below";
  while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
}

// The face defaults to empty, with size 10 and charset 1. `SetFace` keeps at most 31 characters of
// a longer name.
TEST(TextStyle, DefaultsAndBoundedFace) {
  TEdcTextStyle s;
  EXPECT_STREQ(s.face, "");
  EXPECT_EQ(s.size, 10);
  EXPECT_EQ(s.charset, 1);
  EXPECT_EQ(s.style, 0u);
  s.SetFace("A face name that is much longer than thirty-one characters");
  EXPECT_EQ(std::strlen(s.face), 31u);
  EXPECT_EQ(edcDefaultTextStyle.size, 10);
}

}  // namespace
