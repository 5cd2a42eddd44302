/*
 * Tests the drawing-context emulation against GDI pixel rules by drawing into white memory bitmaps
 * through Canvas and reading the pixels back. Lines leave out their last pixel, and filled shapes
 * stay inside their right and bottom edges. Raster operations combine bitwise with the pixels
 * already there, while pens, brushes, patterns, background mode, viewport origin, clipping and
 * saved states follow the same conventions. Text is checked for font mapping, metrics and
 * alignment. The last group checks two things: shapes reaching far past the bitmap draw only their
 * visible part, and wide pens cover exactly the area they sweep.
 */
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A memory context on a white bitmap.
struct Canvas {
  // bitmap is declared before dc, so it is built first and destroyed after the context that has it
  // selected; the white fill gives Rows a known background.
  explicit Canvas(int w = 40, int h = 30) : bitmap(w, h) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite));
  }
  // Rows of the picture: '#' for `ink`, '.' for white, '?' for anything else.
  std::vector<std::string> Rows(int l, int t, int r, int b, COLORREF ink = kBlack) const {
    std::vector<std::string> rows;
    for (int y = t; y < b; ++y) {
      std::string row;
      for (int x = l; x < r; ++x) {
        COLORREF c = bitmap.GetPixel(x, y);
        row.push_back(c == ink ? '#' : c == kWhite ? '.' : '?');
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<COLORREF> All() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.GetPixel(x, y));
    return out;
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

// A background where every pixel differs from its neighbours.
void Scramble(Canvas& c) {
  // The channels vary with x and y, so a rectangle or inversion that is not fully undone leaves a
  // difference from the saved pixels.
  for (int y = 0; y < c.bitmap.Height(); ++y)
    for (int x = 0; x < c.bitmap.Width(); ++x) c.dc.SetPixel(x, y, RGB(x * 7, y * 11, (x * y) & 0xFF));
}

TEST(DC, LinesLeaveOutTheirLastPixel) {
  Canvas c(12, 6);
  c.dc.MoveTo(1, 1);
  c.dc.LineTo(6, 1);   // horizontal: 1..5
  c.dc.MoveTo(8, 0);
  c.dc.LineTo(8, 4);   // vertical: 0..3
  c.dc.MoveTo(0, 2);
  c.dc.LineTo(3, 5);   // diagonal: (0,2) (1,3) (2,4)
  EXPECT_EQ(c.Rows(0, 0, 12, 6), (std::vector<std::string>{
                                     "........#...",
                                     ".#####..#...",
                                     "#.......#...",
                                     ".#......#...",
                                     "..#.........",
                                     "............"}));
  // The current position moves to the end point given, even though that pixel is not drawn.
  EXPECT_EQ(c.dc.GetCurrentPosition(), TPoint(3, 5));
}

TEST(DC, PolylineJoinsSegmentsWithoutDoublingPixelsUnderXor) {
  Canvas c(10, 10);
  c.dc.SelectObject(TPen(kWhite));
  c.dc.SetROP2(R2_XORPEN);
  // The closing point repeats the first. Since every segment leaves out its last pixel, each
  // corner is drawn exactly once; a second pass would turn it back to white.
  TPoint pts[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}};
  c.dc.Polyline(pts, 5);
  // White XOR white is black on every pixel of the closed outline, corners included.
  std::vector<std::string> rows = c.Rows(0, 0, 10, 10);
  EXPECT_EQ(rows[1], ".########.");
  EXPECT_EQ(rows[8], ".########.");
  EXPECT_EQ(rows[4], ".#......#.");
}

TEST(DC, XorRectangleTwiceRestoresEveryPixel) {
  Canvas c;
  Scramble(c);
  std::vector<COLORREF> before = c.All();
  for (int style : {PS_SOLID, PS_DOT}) {
    for (int width : {1, 3}) {
      c.dc.SelectObject(TPen(kWhite, width, style));
      // A null brush and a transparent background leave the inside and the dot gaps untouched, so
      // the XOR outline is the only change the second call has to undo.
      c.dc.SelectObject(TBrush::Stock(NULL_BRUSH));
      c.dc.SetROP2(R2_XORPEN);
      c.dc.SetBkMode(TRANSPARENT);
      c.dc.Rectangle(3, 4, 25, 20);
      EXPECT_NE(c.All(), before) << style << " " << width;
      c.dc.Rectangle(3, 4, 25, 20);
      EXPECT_EQ(c.All(), before) << style << " " << width;
    }
  }
}

TEST(DC, XorInvertsBitwiseAndNotIgnoresThePenColour) {
  Canvas c(4, 4);
  c.dc.SetPixel(1, 1, RGB(0x12, 0x34, 0x56));
  c.dc.SelectObject(TPen(kWhite));
  c.dc.SetROP2(R2_XORPEN);
  c.dc.MoveTo(1, 1);
  c.dc.LineTo(2, 1);
  // XOR with a white pen flips every bit: 0xFF - 0x12 = 0xED, 0xFF - 0x34 = 0xCB, 0xFF - 0x56 =
  // 0xA9.
  EXPECT_EQ(c.bitmap.GetPixel(1, 1), RGB(0xED, 0xCB, 0xA9));
  c.dc.SelectObject(TPen(CLR_NONE));
  // R2_NOT ignores the pen, even CLR_NONE, and inverts the pixel back to its first colour.
  c.dc.SetROP2(R2_NOT);
  c.dc.MoveTo(1, 1);
  c.dc.LineTo(2, 1);
  EXPECT_EQ(c.bitmap.GetPixel(1, 1), RGB(0x12, 0x34, 0x56));
  c.dc.SelectObject(TPen(RGB(0x0F, 0xF0, 0x00)));
  c.dc.SetROP2(R2_MASKPEN);
  c.dc.MoveTo(1, 1);
  c.dc.LineTo(2, 1);
  // R2_MASKPEN ANDs the pen into the pixel: 0x12 & 0x0F = 0x02, 0x34 & 0xF0 = 0x30, 0x56 & 0x00 =
  // 0.
  EXPECT_EQ(c.bitmap.GetPixel(1, 1), RGB(0x02, 0x30, 0x00));
}

TEST(DC, DottedPenLeavesGapsAloneWhenTransparentAndFillsThemWhenOpaque) {
  Canvas c(16, 3);
  c.dc.SelectObject(TPen(kBlack, 1, PS_DOT));
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(14, 0);
  c.dc.SetBkMode(OPAQUE);
  c.dc.SetBkColor(kRed);
  c.dc.MoveTo(0, 2);
  c.dc.LineTo(14, 2);
  std::vector<std::string> rows = c.Rows(0, 0, 16, 3);
  // The dotted pen draws three pixels and skips three; the line to x 14 stops at 13, so the last
  // dash is two pixels long.
  EXPECT_EQ(rows[0], "###...###...##..");
  // In OPAQUE mode the gaps take the background colour.
  EXPECT_EQ(rows[2], "###???###???##..");
  EXPECT_EQ(c.bitmap.GetPixel(3, 2), kRed);
}

TEST(DC, RectangleLeavesOutRightAndBottomEdges) {
  Canvas c(8, 7);
  c.dc.SelectObject(TBrush(kRed));
  // Rectangle(1,1,6,5) draws x 1..5 and y 1..4, with the outline in the default black pen and the
  // inside in the red brush.
  c.dc.Rectangle(1, 1, 6, 5);
  // With NULL_PEN the fill of (4,5)-(7,7) covers only x 4..5 on row 5, one pixel short on the
  // right and at the bottom.
  c.dc.SelectObject(TPen::Stock(NULL_PEN));
  c.dc.SelectObject(TBrush(kBlack));
  c.dc.Rectangle(TRect(4, 5, 7, 7));  // without a pen the fill shrinks by one
  EXPECT_EQ(c.Rows(0, 0, 8, 7), (std::vector<std::string>{
                                     "........",
                                     ".#####..",
                                     ".#???#..",
                                     ".#???#..",
                                     ".#####..",
                                     "....##..",
                                     "........"}));
}

TEST(DC, EllipseStaysInsideItsCornerRectangle) {
  Canvas c(14, 12);
  c.dc.SelectObject(TBrush(kRed));
  c.dc.Ellipse(2, 1, 12, 11);
  // Every ink pixel must lie within x 2..11 and y 1..10, and each of those four edges must be
  // reached.
  bool left = false, right = false, top = false, bottom = false;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 14; ++x) {
      if (c.bitmap.GetPixel(x, y) == kWhite) continue;
      EXPECT_TRUE(x >= 2 && x < 12 && y >= 1 && y < 11) << x << "," << y;
      left |= x == 2;
      right |= x == 11;
      top |= y == 1;
      bottom |= y == 10;
    }
  EXPECT_TRUE(left && right && top && bottom);
  EXPECT_EQ(c.bitmap.GetPixel(7, 6), kRed);
  // (2,6) lies on the left edge, so it holds the outline drawn by the default black pen.
  EXPECT_EQ(c.bitmap.GetPixel(2, 6), kBlack);
}

TEST(DC, PolygonFillsWithTheBrushAndOutlinesWithThePen) {
  Canvas c(12, 12);
  c.dc.SelectObject(TBrush(kRed));
  TPoint tri[] = {{1, 1}, {10, 1}, {1, 10}};
  c.dc.Polygon(tri, 3);
  // Vertex (1,1) lies on the outline, (3,3) inside the triangle and (9,9) beyond its slanted side.
  EXPECT_EQ(c.bitmap.GetPixel(1, 1), kBlack);
  EXPECT_EQ(c.bitmap.GetPixel(3, 3), kRed);
  EXPECT_EQ(c.bitmap.GetPixel(9, 9), kWhite);
  c.dc.SelectObject(TPen::Stock(NULL_PEN));
  c.dc.SelectObject(TBrush(kBlue));
  // Without a pen the same polygon still fills (3,3) with the new brush.
  c.dc.Polygon(tri, 3);
  EXPECT_EQ(c.bitmap.GetPixel(3, 3), kBlue);
}

TEST(DC, HatchedBrushKeepsItsGapsWhenTransparent) {
  Canvas c(16, 16);
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.FillRect(TRect(0, 0, 16, 16), TBrush(kBlack, HS_BDIAGONAL));
  int ink = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = c.bitmap.GetPixel(x, y) == kBlack;
      ink += on;
      EXPECT_EQ(on, x + y == 7) << x << "," << y;  // rising from left to right
    }
  // Within the 8 by 8 tile exactly one diagonal of 8 pixels is set.
  EXPECT_EQ(ink, 8);
  c.dc.SetBkMode(OPAQUE);
  c.dc.SetBkColor(kRed);
  c.dc.FillRect(TRect(0, 0, 16, 16), TBrush(kBlack, HS_BDIAGONAL));
  // In OPAQUE mode the gaps take the background colour, and (0,0) is a gap.
  EXPECT_EQ(c.bitmap.GetPixel(0, 0), kRed);
}

TEST(DC, MonochromePatternTakesTextAndBackgroundColoursFromTheBrushOrigin) {
  const unsigned short rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  unsigned char bits[16];
  // The pattern rows are stored two bytes apart, with the second byte left zero.
  for (int i = 0; i < 8; ++i) { bits[2 * i] = static_cast<unsigned char>(rows[i]); bits[2 * i + 1] = 0; }
  TBitmap pattern(8, 8, 1, 1, bits);
  ASSERT_TRUE(pattern.IsMonochrome());
  Canvas c(8, 8);
  c.dc.SetTextColor(kRed);
  c.dc.SetBkColor(kBlue);
  c.dc.FillRect(TRect(0, 0, 8, 8), TBrush(pattern));
  EXPECT_EQ(c.bitmap.GetPixel(0, 0), kBlue);  // bit 1
  EXPECT_EQ(c.bitmap.GetPixel(1, 0), kRed);   // bit 0
  // Moving the brush origin one pixel to the right shifts the pattern, so the two colours swap at
  // (0,0) and (1,0).
  c.dc.SetBrushOrg(TPoint(1, 0));
  c.dc.FillRect(TRect(0, 0, 8, 8), TBrush(pattern));
  EXPECT_EQ(c.bitmap.GetPixel(0, 0), kRed);
  EXPECT_EQ(c.bitmap.GetPixel(1, 0), kBlue);
}

TEST(DC, ViewportOriginClippingAndSavedStates) {
  Canvas c(10, 10);
  c.dc.SetViewportOrg(TPoint(3, 2));
  // After SetViewportOrg(3,2), logical (0,0) is device (3,2).
  c.dc.SetPixel(0, 0, kRed);
  EXPECT_EQ(c.bitmap.GetPixel(3, 2), kRed);
  int level = c.dc.SaveDC();
  c.dc.IntersectClipRect(TRect(0, 0, 2, 2));  // device (3,2)-(5,4)
  c.dc.SelectObject(TPen(kBlue));
  c.dc.SetROP2(R2_XORPEN);
  // The fill covers the whole bitmap in logical units, but only device x 3..4, y 2..3 inside the
  // clip change. Plain black, not an XOR result, shows that the fill does not use the pen's raster
  // mode.
  c.dc.FillRect(TRect(-3, -2, 7, 8), TBrush(kBlack));
  EXPECT_EQ(c.bitmap.GetPixel(4, 3), kBlack);
  EXPECT_EQ(c.bitmap.GetPixel(5, 3), kWhite);
  TRect box;
  EXPECT_TRUE(c.dc.GetClipBox(box));
  // GetClipBox reports the clip in logical coordinates.
  EXPECT_EQ(box, TRect(0, 0, 2, 2));
  // RestoreDC brings back the raster mode, pen and clip of the saved level; the fill after it
  // lands at device (5,2), outside the old clip.
  EXPECT_TRUE(c.dc.RestoreDC(level));
  EXPECT_EQ(c.dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(c.dc.GetPen(), TPen());
  c.dc.FillRect(TRect(2, 0, 3, 1), TBrush(kBlack));
  EXPECT_EQ(c.bitmap.GetPixel(5, 2), kBlack);
  // -1 asks for the latest saved state, and none is left after the restore, so it fails.
  EXPECT_FALSE(c.dc.RestoreDC(-1));
}

TEST(DC, FontsResolveToTheLiberationFamilies) {
  struct Case { const char* face; const char* family; } cases[] = {
    {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"}, {"", "Liberation Sans"},
  };
  // Each face maps to a font family, and an empty face falls back to the family used for the
  // sans-serif faces.
  for (const Case& k : cases) EXPECT_EQ(ResolvedFontFamily(TFont(k.face, -12)), k.family) << k.face;
}

TEST(DC, FontHeightsFollowGdi) {
  TScreenDC dc;
  TEXTMETRIC cell, em;
  dc.SelectObject(TFont("Arial", 20));  // cell height
  ASSERT_TRUE(dc.GetTextMetrics(cell));
  EXPECT_NEAR(cell.tmHeight, 20, 1);
  dc.SelectObject(TFont("Arial", -20));  // character height
  ASSERT_TRUE(dc.GetTextMetrics(em));
  EXPECT_GT(em.tmHeight, cell.tmHeight);
  EXPECT_EQ(em.tmHeight, em.tmAscent + em.tmDescent);
  // For a negative height the 20 pixels are the character height, and the internal leading is
  // whatever the cell adds to it.
  EXPECT_EQ(em.tmInternalLeading, em.tmHeight - 20);
  dc.SelectObject(TFont("Courier New", -13));
  int w[2];
  ASSERT_TRUE(dc.GetCharWidth('0', '1', w));
  EXPECT_EQ(w[0], w[1]);  // fixed pitch
  // For a fixed-pitch font the extent of four '0's is exactly four character widths, with no extra
  // spacing.
  EXPECT_EQ(dc.GetTextExtent("0000").cx, 4 * w[0]);
  // The screen context reports 96 pixels per inch in both directions.
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
}

TEST(DC, TextAlignmentPlacesTheTextAroundThePoint) {
  Canvas c(120, 40);
  c.dc.SelectObject(TFont("Arial", -16));
  c.dc.SetBkMode(TRANSPARENT);
  TSize extent = c.dc.GetTextExtent("Wärme");
  // Centred text puts the rounded-down half of its width left of x, so an extent of 51 spans 35 to
  // 86.
  struct Case { unsigned align; int left, right; } cases[] = {
    {TA_LEFT | TA_TOP, 60, 60 + extent.cx}, {TA_RIGHT | TA_TOP, 60 - extent.cx, 60},
    {TA_CENTER | TA_TOP, 60 - extent.cx / 2, 60 + extent.cx - extent.cx / 2},
  };
  for (const Case& k : cases) {
    c.dc.FillRect(TRect(0, 0, 120, 40), TBrush(kWhite));
    c.dc.SetTextAlign(k.align);
    c.dc.TextOut(60, 5, "W\xE4rme");
    int minX = 1000, maxX = -1, minY = 1000;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x)
        if (c.bitmap.GetPixel(x, y) != kWhite) { minX = std::min(minX, x); maxX = std::max(maxX, x); minY = std::min(minY, y); }
    EXPECT_GE(minX, k.left - 1) << k.align;
    EXPECT_LE(maxX, k.right) << k.align;
    EXPECT_GE(minY, 5) << k.align;
    EXPECT_LT(maxX - minX, extent.cx + 2);
  }
}

TEST(DC, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  Canvas c(60, 30);
  c.dc.SelectObject(TFont("Arial", -12));
  c.dc.SetBkColor(kRed);
  // The background mode is OPAQUE unless set otherwise, so TextOut fills the whole text cell in
  // red.
  c.dc.TextOut(2, 3, "ii");
  TSize e = c.dc.GetTextExtent("ii");
  EXPECT_EQ(c.bitmap.GetPixel(2, 3), kRed);
  // (2 + cx - 1, 3 + cy - 1) is the bottom-right pixel of the cell, while one pixel past its right
  // edge stays white.
  EXPECT_EQ(c.bitmap.GetPixel(2 + e.cx - 1, 3 + e.cy - 1), kRed);
  EXPECT_EQ(c.bitmap.GetPixel(2 + e.cx + 1, 3), kWhite);
}

TEST(DC, BlitsConvertMonochromeAndStretch) {
  unsigned char bits[] = {0x80, 0, 0x40, 0};  // 2 x 2: (0,0) and (1,1) set
  TBitmap mono(2, 2, 1, 1, bits);
  TMemoryDC src;
  src.SelectObject(mono);
  Canvas c(8, 8);
  c.dc.SetTextColor(kRed);
  c.dc.SetBkColor(kBlue);
  // Copying from the monochrome source turns set bits into the background colour and clear bits
  // into the text colour.
  c.dc.BitBlt(TRect(0, 0, 2, 2), src, TPoint(0, 0));
  EXPECT_EQ(c.bitmap.GetPixel(0, 0), kBlue);
  EXPECT_EQ(c.bitmap.GetPixel(1, 0), kRed);
  c.dc.StretchBlt(TRect(4, 4, 8, 8), src, TRect(0, 0, 2, 2));
  // StretchBlt doubles each source pixel into a 2 by 2 block: the set bits at (0,0) and (1,1)
  // become blue squares and the rest red, which Rows shows as '?'.
  EXPECT_EQ(c.Rows(4, 4, 8, 8, kBlue), (std::vector<std::string>{"##??", "##??", "??##", "??##"}));
  c.dc.BitBlt(TRect(0, 0, 2, 2), src, TPoint(0, 0), SRCINVERT);
  // SRCINVERT XORs the converted source, blue at (0,0), with the blue already there, which leaves
  // black.
  EXPECT_EQ(c.bitmap.GetPixel(0, 0), kBlack);
}

TEST(DC, InvertRectTwiceRestores) {
  Canvas c(10, 10);
  Scramble(c);
  std::vector<COLORREF> before = c.All();
  c.dc.InvertRect(TRect(2, 2, 7, 6));
  // Scramble put RGB(14, 22, 4) at (2,2), and inverting subtracts each channel from 255.
  EXPECT_EQ(c.bitmap.GetPixel(2, 2), RGB(255 - 14, 255 - 22, 255 - 4));
  c.dc.InvertRect(TRect(2, 2, 7, 6));
  EXPECT_EQ(c.All(), before);
}

// Drawing on a window outside painting goes into its backing image.
TEST(DC, ClientContextDrawsIntoTheWindowImage) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TWindow w;
  w.SetSize(50, 40);
  ASSERT_TRUE(w.Create());
  TestDriver::ProcessMessages();
  EXPECT_EQ(TestDriver::Pixel(w, 10, 10), kWhite);
  TClientDC dc(w);
  dc.SelectObject(TPen(kWhite));
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(0, 10);
  dc.LineTo(50, 10);
  EXPECT_EQ(TestDriver::Pixel(w, 10, 10), kBlack);
  // HORZRES of the client context is the width given to SetSize.
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 50);
  TestDriver::Stop();
}

}  // namespace

namespace {

// Shapes drawn from a point in the bitmap out to points far beyond it: the
// bitmap shows what it shows of the same shapes cut short along the same rays,
// however far they reach, up to the ends of the int range.
TEST(DC, ShapesFarBeyondTheBitmapShowTheirPartOfIt) {
  struct Case {
    const char* what;
    int penWidth, penStyle;
    bool polygon;                 // else a polyline
    TPoint origin;
    std::vector<TPoint> rays;     // from the origin, each reaching well past the bitmap
    long far;                     // how many times longer the far shape's rays are (within 2^30 pixels)
  };
  // kMax is the largest int; coordinates are clamped to [-kMax - 1, kMax] before the cast.
  const long kMax = 2147483647L;
  const Case cases[] = {
      {"hatched triangle, thin pen", 1, PS_SOLID, true, {20, 20}, {{0, 0}, {2000, 1000}, {-1000, 3000}}, 300000},
      {"wide pen", 5, PS_SOLID, false, {30, 5}, {{0, 0}, {1000, 3000}, {-2000, 1000}}, 300000},
      {"dotted line from inside", 1, PS_DOT, false, {3, 10}, {{0, 0}, {2000, 700}}, 500000},
      {"a square out to the int range", 1, PS_SOLID, true, {10, 10}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
       kMax / 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<COLORREF> drawn[2];
    for (int k = 0; k < 2; ++k) {
      Canvas canvas(64, 48);
      canvas.dc.SetViewportOrg(TPoint(7, -5));
      canvas.dc.SelectObject(TPen(kBlack, c.penWidth, c.penStyle));
      canvas.dc.SelectObject(TBrush(kBlue, HS_BDIAGONAL));
      // Pass 0 draws the rays as given, and pass 1 scales them in long arithmetic. For example,
      // 2000 times 300000 is 6e8, and the square's 1000 times kMax / 1000 (2147483) plus 10 gives
      // 2147483010, just under kMax.
      const long scale = k == 0 ? 1 : c.far;
      std::vector<TPoint> pts;
      for (const TPoint& r : c.rays)
        pts.push_back(TPoint(int(std::clamp(c.origin.x + r.x * scale, -kMax - 1, kMax)),
                             int(std::clamp(c.origin.y + r.y * scale, -kMax - 1, kMax))));
      if (c.polygon) canvas.dc.Polygon(pts.data(), int(pts.size()));
      else canvas.dc.Polyline(pts.data(), int(pts.size()));
      drawn[k] = canvas.All();
    }
    // The far shape must match the near one pixel for pixel, and the black count makes sure the
    // two pictures are not both empty.
    EXPECT_EQ(drawn[1], drawn[0]);
    EXPECT_NE(std::count(drawn[0].begin(), drawn[0].end(), kBlack), 0);
  }
  // Rectangles out to the ends of the int range.
  std::vector<COLORREF> drawn[2];
  for (int k = 0; k < 2; ++k) {
    Canvas canvas(64, 48);
    // The viewport offset pushes some far corners beyond the int range on the device side, yet the
    // picture must still match the one with the 1000-unit rectangles.
    canvas.dc.SetViewportOrg(TPoint(-3, 4));
    canvas.dc.SelectObject(TPen(kBlack, k == 0 ? 3 : 3, PS_SOLID));
    canvas.dc.SelectObject(TBrush(kBlue));
    if (k == 0) canvas.dc.Rectangle(10, 10, 1000, 1000);
    else canvas.dc.Rectangle(10, 10, int(kMax), int(kMax));
    canvas.dc.SelectObject(TPen(kRed, 1, PS_SOLID));
    if (k == 0) canvas.dc.Rectangle(-1000, 30, 40, 1000);
    else canvas.dc.Rectangle(int(-kMax - 1), 30, 40, int(kMax));
    drawn[k] = canvas.All();
  }
  EXPECT_EQ(drawn[1], drawn[0]);
}

// ---- Wide pens ----

double Distance(double x, double y, const TPoint& a, const TPoint& b) {
  // Distance from the pixel centre (x, y) to segment ab. The projection parameter t is clamped to
  // [0, 1] so that points beyond an end measure to that end, and a zero-length segment counts as
  // its point a.
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// A wide pen covers what it sweeps, however often its line crosses itself:
// every pixel whose centre lies within the pen's reach of the line is set, none
// beyond it. Round caps and joins are drawn with chords, which cut at most 8%
// of the pen's half width; pixels within a hair of either bound may go either
// way.
TEST(DC, WidePenCoversWhatItSweepsWhereverItsLineCrossesItself) {
  struct Case {
    const char* what;
    std::vector<std::vector<TPoint>> figures;
    bool closed;  // polygons; several figures: a PolyPolygon
    bool alternate;
  };
  // A fixed seed gives the same random figures on every run.
  std::mt19937 gen(5);
  auto random = [&](int n) {
    // Points stay at least 10 pixels inside each edge, more than the widest pen's half width of
    // 6.5, so no part of a sweep is clipped.
    std::uniform_int_distribution<int> x(10, 150), y(10, 140);
    std::vector<TPoint> pts;
    for (int i = 0; i < n; ++i) pts.push_back(TPoint(x(gen), y(gen)));
    return pts;
  };
  const Case cases[] = {
      {"open line", {random(40)}, false, false},
      {"polygon, alternate fill", {random(15)}, true, true},
      {"polygon, winding fill", {random(15)}, true, false},
      {"two polygons", {random(8), random(6)}, true, true},
      // The outline of its inner corner at (136, 106) runs through that pixel's centre.
      {"convex polygon", {{{140, 97}, {136, 106}, {54, 136}, {43, 129}, {33, 121}, {18, 86}, {64, 20}, {131, 45}, {142, 78}}}, true, true},
      // The sharp turn at (130, 20) is given twice, as points 8 and 9: kept
      // both, they end one piece and start the next, and neither has its join.
      {"open line through a point given twice",
       {{{10, 20}, {25, 35}, {40, 20}, {55, 35}, {70, 20}, {85, 35}, {100, 20}, {115, 35}, {130, 20}, {130, 20}, {115, 70}, {100, 110}, {80, 130}}},
       false, false},
  };
  for (const Case& c : cases) {
    for (int width : {2, 3, 4, 5, 8, 13}) {
      SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(width));
      Canvas canvas(160, 150);
      canvas.dc.SelectObject(TPen(kBlack, width, PS_SOLID));
      canvas.dc.SelectObject(TBrush::Stock(NULL_BRUSH));
      // With the null brush only the pen draws, and it must cover the same pixels under either
      // fill rule.
      canvas.dc.SetPolyFillAlternate(c.alternate);
      std::vector<TPoint> all;
      std::vector<int> counts;
      for (const auto& f : c.figures) {
        all.insert(all.end(), f.begin(), f.end());
        counts.push_back(int(f.size()));
      }
      if (!c.closed) canvas.dc.Polyline(all.data(), int(all.size()));
      else if (counts.size() == 1) canvas.dc.Polygon(all.data(), counts[0]);
      else canvas.dc.PolyPolygon(all.data(), counts.data(), int(counts.size()));
      const double reach = width / 2.0;
      int missing = 0, stray = 0;
      std::string first;
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 160; ++x) {
          double d = 1e9;
          for (const auto& f : c.figures)
            for (std::size_t i = 0; i + 1 < f.size() + (c.closed ? 1 : 0); ++i) d = std::min(d, Distance(x, y, f[i], f[(i + 1) % f.size()]));
          const COLORREF px = canvas.bitmap.GetPixel(x, y);
          // A pixel is wrong if its centre lies inside 90% of the half width less 0.05 yet is not
          // black, or beyond the half width plus 0.05 yet is not white. For width 8 the reach is
          // 4, so centres nearer than 3.55 must be black and those farther than 4.05 must be
          // white.
          const bool bad = (d < 0.9 * reach - 0.05 && px != kBlack) || (d > reach + 0.05 && px != kWhite);
          if (!bad) continue;
          (px == kBlack ? stray : missing)++;
          if (first.empty()) first = std::to_string(x) + "," + std::to_string(y);
        }
      EXPECT_EQ(missing, 0) << "first at " << first;
      EXPECT_EQ(stray, 0) << "first at " << first;
    }
  }
}

// A wide line whose strokes overlap all along it (teeth closer than the pen is
// wide) through a raster operation that undoes itself: every pixel the pen
// sweeps is changed once, as by the copy pen above, and the same line drawn
// again gives back the white picture.
TEST(DC, WidePenOverlappingItselfChangesEachPixelOnce) {
  std::vector<TPoint> zigzag;
  // x steps 2 per point from 12 to 100 while y alternates between 12 and 75, which gives long
  // steep strokes side by side.
  for (int i = 0; i < 45; ++i) zigzag.push_back(TPoint(12 + 2 * i, i % 2 ? 75 : 12));
  for (int rop : {R2_NOT, R2_XORPEN}) {
    for (int width : {4, 9}) {
      SCOPED_TRACE("rop " + std::to_string(rop) + ", width " + std::to_string(width));
      Canvas canvas(120, 90);
      canvas.dc.SelectObject(TPen(kWhite, width, PS_SOLID));
      canvas.dc.SetROP2(rop);
      canvas.dc.Polyline(zigzag.data(), int(zigzag.size()));
      const double reach = width / 2.0;
      int missing = 0, stray = 0;
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
          double d = 1e9;
          for (std::size_t i = 0; i + 1 < zigzag.size(); ++i) d = std::min(d, Distance(x, y, zigzag[i], zigzag[i + 1]));
          const COLORREF px = canvas.bitmap.GetPixel(x, y);
          if (d < 0.9 * reach - 0.05 && px != kBlack) ++missing;
          if (d > reach + 0.05 && px != kWhite) ++stray;
        }
      EXPECT_EQ(missing, 0);
      EXPECT_EQ(stray, 0);
      // Drawing the same line again undoes every change, so all 120 times 90 = 10800 pixels are
      // white.
      canvas.dc.Polyline(zigzag.data(), int(zigzag.size()));
      const std::vector<COLORREF> all = canvas.All();
      EXPECT_EQ(std::count(all.begin(), all.end(), kWhite), 120 * 90);
    }
  }
}

// Round caps and joins keep the corners of their chords.
TEST(DC, WidePenDrawsItsCapsAndJoinsWithChords) {
  Canvas c(24, 18);
  c.dc.SelectObject(TPen(kBlack, 9, PS_SOLID));
  TPoint v[] = {{5, 5}, {11, 11}, {17, 5}};
  // With a 9-pixel pen the cap around (5,5) tops out on row 1 as a flat run over x 3..7 rather
  // than a single point, and the join around (11,11) ends on row 15 as a run over x 10..12.
  c.dc.Polyline(v, 3);
  EXPECT_EQ(c.Rows(0, 0, 24, 18), (std::vector<std::string>{
                                       "........................",
                                       "...#####.......#####....",
                                       "..#######.....#######...",
                                       ".#########...#########..",
                                       ".##########.##########..",
                                       ".#####################..",
                                       ".#####################..",
                                       ".#####################..",
                                       "..###################...",
                                       "...#################....",
                                       "....###############.....",
                                       ".....#############......",
                                       "......###########.......",
                                       ".......#########........",
                                       "........#######.........",
                                       "..........###...........",
                                       "........................",
                                       "........................"}));
}

}  // namespace
