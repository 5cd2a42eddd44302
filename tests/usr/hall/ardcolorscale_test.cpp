/*
 * Checks the colour scale's layout and painting. Each step is added as a colour, or none for the
 * header column, with two texts. Layout places a title row, one column per step and a note row,
 * and it reports the overall extent. Paint then draws at the origin given to SetOrigin. Layout
 * must run before Paint and before any of the rectangles or positions are read. The fixture paints
 * on a white 900 by 200 bitmap, so every pixel outside the drawing stays white.
 */
#include "usr/hall/ardcolorscale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/dc.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ColorScale : public ::testing::Test {
 protected:
  void SetUp() override {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect{0, 0, 900, 200}, TBrush(kWhite));
    scale.SetFont("Arial", 13);
  }
  // The map's fine scale: a header column, 11 values and "mehr".
  void FillFine() {
    scale.SetTitle("Werte g\xFCltig bei Lufttemperatur von 16.0 \xB0" "C");
    scale.SetNote("(eingegebene Soll-Ergebnistemperatur ist 17 \xB0" "C)");
    scale.AddStep(nullptr, "Strahlungsint. [E+2 W/m2]", "Ergebnistemperatur [C]");
    for (int i = 0; i <= 10; ++i) {
      char t1[16], t2[16];
      std::snprintf(t1, sizeof t1, "%3.2lf", i * 0.5);
      std::snprintf(t2, sizeof t2, "%3.1lf", 15.0 + i);
      // A distinct colour per step, so each painted box can be matched to its own step.
      colors[i] = RGB(20 * i, 255 - 20 * i, 100);
      scale.AddStep(&colors[i], t1, t2);
    }
    colors[11] = RGB(1, 2, 3);
    scale.AddStep(&colors[11], "mehr", "mehr");
  }
  TBitmap bitmap{900, 200};
  TMemoryDC dc;
  TColorScale scale;
  // Only the first two colours are set here, for tests that don't call FillFine; the other ten
  // start at zero.
  COLORREF colors[12] = {RGB(200, 0, 0), RGB(0, 0, 200)};
};

TEST_F(ColorScale, ColouredColumnsShareTheWidestTextAndTheHeaderHasItsOwn) {
  FillFine();
  TSize extent;
  scale.Layout(dc, &extent);
  // One header step, eleven values and "mehr": 13 steps.
  ASSERT_EQ(scale.count, 13);
  const TColorScaleStep& head = scale.steps[0];
  const int w = scale.steps[1].row.right - scale.steps[1].row.left;
  EXPECT_GT(head.row.right - head.row.left, w);
  for (int i = 1; i < 13; ++i) {
    const TColorScaleStep& s = scale.steps[i];
    EXPECT_EQ(s.row.right - s.row.left, w) << i;
    // Columns sit edge to edge with no gap between them.
    EXPECT_EQ(s.row.left, scale.steps[i - 1].row.right) << i;
    EXPECT_EQ(s.text1Pos.y, head.text1Pos.y) << i;
    EXPECT_EQ(s.text2Pos.y, head.text2Pos.y) << i;
    // Inside each column the box comes first, then text1, then text2.
    EXPECT_LT(s.boxPos.y + s.boxSize.cy, s.text1Pos.y);
    EXPECT_LT(s.text1Pos.y + s.text1Size.cy, s.text2Pos.y + 1);
  }
  // The note starts where the columns end. The extent reaches the last column's right edge and the
  // note's bottom.
  EXPECT_EQ(scale.noteRect.top, head.row.bottom);
  EXPECT_EQ(extent.cx, scale.steps[12].row.right);
  EXPECT_EQ(extent.cy, scale.noteRect.bottom);
  EXPECT_EQ(scale.extent, extent);
}

// A small table laid out by hand. Arial at 13 pixels (Liberation Sans): a digit
// is 7 pixels wide, every line 15 high; so mx = 7 / 3 = 2 and my = 15 / 12 = 1.
TEST_F(ColorScale, GeometryWorkedOutByHand) {
  const TFont font("Arial", -13, FW_NORMAL, false, false, DEFAULT_CHARSET);
  const TFont old = dc.SelectObject(font);
  // If the font measures differently, the hand-worked figures below no longer hold, so the test
  // stops here.
  ASSERT_EQ(dc.GetTextExtent("000"), TSize(21, 15)) << "the font the figures assume";
  ASSERT_EQ(dc.GetTextExtent("Titel"), TSize(25, 15));
  ASSERT_EQ(dc.GetTextExtent("Notiz"), TSize(30, 15));
  dc.SelectObject(old);
  scale.SetTitle("Titel");
  scale.SetNote("Notiz");
  scale.AddStep(nullptr, "000000", "0");
  scale.AddStep(&colors[0], "00", "0");
  scale.AddStep(&colors[1], "000", "0");
  TSize extent;
  scale.Layout(dc, &extent);
  // The title 25 wide and 15 high with mx and my about it.
  EXPECT_EQ(scale.titleRect, TRect(0, 0, 29, 17));
  // That gives 25 + 2 * 2 = 29 by 15 + 2 * 1 = 17, with the text starting at (mx, my).
  EXPECT_EQ(scale.titlePos, TPoint(2, 1));
  // Columns from y 17, each 3 lines and 9 my high: to 71. The header is as
  // wide as its own text (42); the coloured ones share the widest of theirs (21).
  struct Col { TRect row; TPoint box, text1, text2; TSize size; } cols[] = {
      {TRect(0, 17, 46, 71), TPoint(2, 21), TPoint(2, 38), TPoint(2, 55), TSize(42, 15)},
      {TRect(46, 17, 71, 71), TPoint(48, 21), TPoint(48, 38), TPoint(48, 55), TSize(21, 15)},
      {TRect(71, 17, 96, 71), TPoint(73, 21), TPoint(73, 38), TPoint(73, 55), TSize(21, 15)},
  };
  // Each column, from its top, holds 4 my, the box (15), 2 my, text1 (15), 2 my, text2 (15) and 1
  // my: 17 + 54 = 71. The box is at 21, text1 at 21 + 17 = 38 and text2 at 55. Widths: header 42 +
  // 4 = 46, coloured 21 + 4 = 25.
  for (int i = 0; i < 3; ++i) {
    const TColorScaleStep& st = scale.steps[i];
    EXPECT_EQ(st.row, cols[i].row) << i;
    EXPECT_EQ(st.boxPos, cols[i].box) << i;
    EXPECT_EQ(st.text1Pos, cols[i].text1) << i;
    EXPECT_EQ(st.text2Pos, cols[i].text2) << i;
    EXPECT_EQ(st.boxSize, cols[i].size) << i;
    EXPECT_EQ(st.text1Size, cols[i].size) << i;
    EXPECT_EQ(st.text2Size, cols[i].size) << i;
  }
  // The note under the columns, 30 wide.
  EXPECT_EQ(scale.noteRect, TRect(0, 71, 34, 88));
  // The note is 30 + 4 = 34 wide and 15 + 2 = 17 high from y 71, with its text at (2, 72).
  EXPECT_EQ(scale.notePos, TPoint(2, 72));
  EXPECT_EQ(extent, TSize(96, 88));
  // Painted at (10, 20): the boxes where the figures say (filled without a pen,
  // one pixel short at the right and bottom), the title's line at y 37.
  scale.SetOrigin(TPoint(10, 20));
  scale.Paint(dc);
  // The first box covers x 48 to 67 and y 21 to 34, so it is 20 by 14 against its size of 21 by
  // 15.
  EXPECT_EQ(dc.GetPixel(10 + 48, 20 + 21), colors[0]);
  EXPECT_EQ(dc.GetPixel(10 + 48 + 19, 20 + 21 + 13), colors[0]);
  EXPECT_EQ(dc.GetPixel(10 + 48 + 20, 20 + 21), kWhite);
  EXPECT_EQ(dc.GetPixel(10 + 48, 20 + 21 + 14), kWhite);
  EXPECT_EQ(dc.GetPixel(10 + 73, 20 + 21), colors[1]);
  EXPECT_EQ(dc.GetPixel(10 + 73, 20 + 20), kWhite);
  // The title's underline at y 17 runs from x 2 to 95 and stops one short of the extent's 96.
  EXPECT_EQ(dc.GetPixel(10 + 95, 20 + 17), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(10 + 2, 20 + 17), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(10 + 96, 20 + 17), kWhite);
}

TEST_F(ColorScale, ATwentyFirstStepIsIgnored) {
  // Twenty steps fill the table; the twenty-first is dropped and the last stored step keeps its
  // values.
  for (int i = 0; i < 20; ++i) scale.AddStep(nullptr, "a", "b");
  scale.AddStep(&colors[0], "c", "d");
  EXPECT_EQ(scale.count, 20);
  EXPECT_FALSE(scale.steps[19].hasColor);
  EXPECT_STREQ(scale.steps[19].text1, "a");
}

TEST_F(ColorScale, PaintsTheBoxesInOrderUnderAnUnderlinedTitle) {
  FillFine();
  scale.Layout(dc, nullptr);
  scale.SetOrigin(TPoint{10, 20});
  scale.Paint(dc);
  for (int i = 1; i < 13; ++i) {
    const TColorScaleStep& s = scale.steps[i];
    EXPECT_EQ(dc.GetPixel(10 + s.boxPos.x + s.boxSize.cx / 2, 20 + s.boxPos.y + s.boxSize.cy / 2), colors[i - 1]) << i;
  }
  // The header column has no box; the title's line runs to the table's end.
  const TColorScaleStep& head = scale.steps[0];
  // Two pixels into the place where the header's box would be, still white.
  EXPECT_EQ(dc.GetPixel(10 + head.boxPos.x + 2, 20 + head.boxPos.y + head.boxSize.cy / 2), kWhite);
  const int line = 20 + scale.titleRect.bottom;
  EXPECT_EQ(dc.GetPixel(10 + scale.extent.cx - 2, line), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(10 + scale.titlePos.x, line), RGB(0, 0, 0));
}

TEST_F(ColorScale, EmptyTitleAndNoteDrawNothing) {
  const COLORREF c = RGB(0, 0, 255);
  scale.AddStep(&c, "1.00", "20.0");
  scale.Layout(dc, nullptr);
  scale.Paint(dc);
  // With no title, the row at the title rectangle's bottom stays blank. With no note, nothing is
  // drawn over the note rectangle, checked a few pixels past the extent too.
  for (int x = 0; x < scale.extent.cx + 5; ++x) {
    EXPECT_EQ(dc.GetPixel(x, scale.titleRect.bottom), kWhite) << x;
    for (int y = scale.noteRect.top; y < scale.noteRect.bottom; ++y) ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(ColorScale, FontSizeZeroIsStoredAsOneAndClearRestoresTheDefaults) {
  // Zero is raised to 1. Clear sets the size back to 10 and empties the steps, the title and the
  // face name.
  scale.SetFont("Arial", 0);
  EXPECT_EQ(scale.size, 1);
  scale.AddStep(nullptr, "a", "b");
  scale.SetTitle("t");
  scale.Clear();
  EXPECT_EQ(scale.count, 0);
  EXPECT_EQ(scale.size, 10);
  EXPECT_STREQ(scale.title, "");
  EXPECT_STREQ(scale.faceName, "");
}

}  // namespace

namespace {

TEST(ColorScaleDeath, NegativeFontSizeFailsTheAssertion) {
  TColorScale scale;
  // EXPECT_DEATH runs SetFont in a child process and expects it to die with output matching "size
  // >= 0".
  EXPECT_DEATH(scale.SetFont("Arial", -1), "size >= 0");
}

}  // namespace
