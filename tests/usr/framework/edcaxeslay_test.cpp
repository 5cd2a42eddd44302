#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
#include "tests/support/germanlocale.h"
#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A memory context on a white bitmap at 100 pixels per inch.
struct Device {
  explicit Device(int w = 400, int h = 400) : bitmap(w, h) {
    bitmap.SetResolution(100, 100);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite));
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

std::vector<std::string> Texts(const TEdcAxesLabel* l) {
  std::vector<std::string> out;
  for (; l; l = l->next) out.push_back(l->text);
  return out;
}

class AxesLayout : public ::testing::Test {
 protected:
  void SetUp() override { Doc(); }
  // Axes with labels in a 10-pixel font.
  static void Setup(TEdcAxes& a, double x0, double x1, double y0, double y1, int digits) {
    a.SetFont("", 10, 1);
    a.SetXRange(x0, x1);
    a.SetYRange(y0, y1);
    a.SetXLabel(nullptr, digits, 0);
    a.SetYLabel(nullptr, digits, 0);
  }
};

struct LabelCase {
  double min, max;
  int expOffset, digits, fit;
  double step;
  int exponent;
  std::vector<std::string> texts;  // largest value first
};

TEST(AxesTickLabels, StepsExponentsAndTexts) {
  const std::vector<LabelCase> cases = {
      {0, 50, 0, 1, 20, 10, 1, {"5", "4", "3", "2", "1", "0"}},
      {0, 50, 0, 3, 6, 10, 0, {"50", "40", "30", "20", "10", "0"}},
      {0, 50, 0, 3, 3, 20, 0, {"40", "20", "0"}},  // few fit: 25 per label becomes 20
      {0, 5, 0, 1, 20, 1, 0, {"5", "4", "3", "2", "1", "0"}},
      {0, 0.5, 0, 1, 20, 0.1, -1, {"5", "4", "3", "2", "1", "0"}},
      {0, 5000, 3, 1, 20, 1000, 0, {"5", "4", "3", "2", "1", "0"}},
      {-2, 3, 0, 2, 10, 1, 0, {"3", "2", "1", "0", "-1", "-2"}},  // 0.6 per label rounds up to 1
      // Ends that are multiples of a decimal step survive rounding; zero prints as 0.
      {-0.3, 0.7, 0, 1, 11, 0.1, -1, {"7", "6", "5", "4", "3", "2", "1", "0", "-1", "-2", "-3"}},
      // A multiple of the step just below the range is no tick.
      {-0.999995, 5, 0, 1, 7, 1, 0, {"5", "4", "3", "2", "1", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " digits " << c.digits << " fit " << c.fit);
    double step = -1;
    TEdcAxesLabel* l = TEdcAxes::MakeTickLabels(nullptr, c.min, c.max, c.expOffset, c.digits, c.fit, &step);
    EXPECT_DOUBLE_EQ(step, c.step);
    EXPECT_EQ(TEdcAxes::LabelExponent(c.min, c.max, c.expOffset, c.digits, nullptr), c.exponent);
    EXPECT_EQ(Texts(l), c.texts);
    for (const TEdcAxesLabel* p = l; p && p->next; p = p->next) EXPECT_GT(p->value, p->next->value);
    for (const TEdcAxesLabel* p = l; p; p = p->next) EXPECT_GE(p->value, c.min);  // none below the range
    delete l;
  }
}

TEST(AxesTickLabels, NoRoomOrOnlyDeleting) {
  double step = -1;
  TEdcAxesLabel* old = TEdcAxes::MakeTickLabels(nullptr, 0, 5, 0, 1, 20, &step);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(TEdcAxes::MakeTickLabels(old, 0, 5, 0, 1, 0, &step), nullptr);  // deletes old
  EXPECT_EQ(step, 0);
  EXPECT_EQ(TEdcAxes::MakeTickLabels(nullptr, 0, 5, 0, 1, 1, &step), nullptr);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(TEdcAxes::MakeTickLabels(nullptr, 0, 5, 0, 1, 0, nullptr), nullptr);
}

TEST_F(AxesLayout, IsotropicPlotWithoutDecoration) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 10, 0, 5, 0);
  TRect r(0, 0, 200, 200);
  a.Layout(d.dc, r, 1.0, true, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_DOUBLE_EQ(a.xPixelPerUnit, 20);
  EXPECT_DOUBLE_EQ(a.yPixelPerUnit, 20);
  EXPECT_DOUBLE_EQ(a.xInchPerUnit, 0.2);
  EXPECT_EQ(a.GetPlotRect(), TRect(0, 0, 200, 100));
  EXPECT_EQ(a.GetOrigin(), TPoint(0, 100));
  EXPECT_EQ(r, TRect(0, 0, 200, 100));
  EXPECT_EQ(a.xLabels, nullptr);
  EXPECT_EQ(a.WorldToPixelX(10), 200);
  EXPECT_EQ(a.WorldToPixelY(5), 0);
}

TEST_F(AxesLayout, ScaleLimitTimesDrawingScaleCapsTheFactor) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 1, 0, 1, 0);
  a.SetScaleLimit(0.5, 0);
  TRect r(0, 0, 1000, 1000);
  a.Layout(d.dc, r, 2.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_DOUBLE_EQ(a.xInchPerUnit, 1.0);
  EXPECT_DOUBLE_EQ(a.xPixelPerUnit, 100);
  EXPECT_DOUBLE_EQ(a.yInchPerUnit, 10.0);  // no limit on y
  EXPECT_EQ(a.drawScale, 2.0);
  EXPECT_EQ(a.GetPlotRect().Width(), 100);
}

// The font facts the figures below are worked out from: in the 10-pixel label
// font "0" is 5 pixels wide, "." and "-" 3, the text height is 10; a caption "x"
// or "y" is 5 x 11 (its line height is 11). At 100 pixels per inch a tick is
// 7 pixels (5/72 inch) long.
void ExpectFontFacts(TDC& dc) {
  dc.SelectObject(TFont("", 10, FW_NORMAL, false, false, DEFAULT_CHARSET));
  ASSERT_EQ(dc.GetTextExtent("0").cx, 5);
  ASSERT_EQ(dc.GetTextExtent(".").cx, 3);
  ASSERT_EQ(dc.GetTextExtent("-").cx, 3);
  TEXTMETRIC tm;
  TScreenDC screen;
  screen.SelectObject(TFont("", 10, FW_NORMAL, false, false, DEFAULT_CHARSET));
  screen.GetTextMetrics(tm);
  ASSERT_EQ(tm.tmHeight, 10);
  for (const char* caption : {"x", "y"}) {
    TEdcText t;
    t.SetText(caption);
    t.SetFont("", 10, 1);
    t.Format(dc, EDC_TwWORDS, 120);
    ASSERT_EQ(t.width, 5);
    ASSERT_EQ(t.height, 11);
  }
  dc.RestoreFont();
}

struct DecoratedCase {
  const char* what;
  double x0, x1, y0, y1;
  int xDigits, yDigits;
  const char* xCaption;
  const char* yCaption;
  TRect rect;
  // Expected:
  double xPixelPerUnit, yPixelPerUnit;
  TRect plot, extent;
  TPoint origin;
  double stepX, stepY;
  std::vector<std::string> xTexts, yTexts;  // largest value first
  TPoint xFirst, yFirst;                    // pixel of the first label of each chain
  TRect xCaptionRect, yCaptionRect;         // empty: no caption
  uint32_t xStyle, yStyle;                  // line alignment of the captions
};

// Worked out by hand; run as a German user, whose decimal comma must not reach
// the labels. Label extents: x digits * 5 + 3 + 3 wide, 10 + 7 high; y as
// wide plus 7, 10 high. Caption extents 5 x 11 plus 7 each way: 12 x 18. Margins:
// a = b = half the x label width; c = 5 + caption height, d = 5; wy = max of the y
// caption and label widths; hx = x caption height + x label height.
TEST_F(AxesLayout, DecoratedFiguresFromTheRules) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  Device d;
  ExpectFontFacts(d.dc);
  const std::vector<DecoratedCase> cases = {
      // xl 16 x 17, yl 18 x 10, xc = yc = 12 x 18: a = b = 8, c = 23, d = 5, wy = 18,
      // hx = 35. Labels at the left of the zero line at the left edge: plot width
      // 400 - 8 - 18 = 374, height 320 - 23 - 35 = 262; 7.48 and 52.4 pixels per unit.
      // L = max(8, 18 - 0) = 18, T = 23, R = 8, B = 35: nothing free. Fit counts 18
      // and 12 give steps 5 (2 would leave 2.78 per label) and 1.
      {"x right, labels left", 0, 50, 0, 5, 2, 1, "x", "y", TRect(10, 20, 410, 340),
       7.48, 52.4, TRect(28, 43, 402, 305), TRect(10, 20, 410, 340), TPoint(28, 305), 5, 1,
       {"50", "45", "40", "35", "30", "25", "20", "15", "10", "5", "0"}, {"5", "4", "3", "2", "1", "0"},
       TPoint(402, 305), TPoint(28, 43),
       // x caption right and bottom in (0, 250, 400, 320); y caption left and top
       // in (6, 0, 30, 320); then everything moves by (10, 20).
       TRect(405, 329, 410, 340), TRect(16, 20, 21, 31), EDC_TsRIGHT, EDC_TsRIGHT},
      // The same sizes mirrored: the zero line at the right edge, labels and the y
      // caption right of it (R = 18), the x caption at the left (L = 8).
      {"x left, labels right", -50, 0, 0, 5, 2, 1, "x", "y", TRect(0, 0, 400, 320),
       7.48, 52.4, TRect(8, 23, 382, 285), TRect(0, 0, 400, 320), TPoint(382, 285), 5, 1,
       {"0", "-5", "-10", "-15", "-20", "-25", "-30", "-35", "-40", "-45", "-50"},
       {"5", "4", "3", "2", "1", "0"}, TPoint(382, 285), TPoint(382, 23),
       TRect(0, 309, 5, 320), TRect(389, 0, 394, 11), EDC_TsLEFT, EDC_TsLEFT},
      // No captions; yl 23 x 10: a = b = 8, c = d = 5, wy = 23, hx = 17. The zero
      // line 1/51 from the left: plot width (400 - 8 - 23) / (50 / 51) = 376, so
      // 7.3725 pixels per unit and the zero line 7 pixels in; L = max(8, 23 - 7) = 16.
      // Height 300 - 5 - 17 = 278. Steps 5 (of 16 per label) and 0.5 (of 12).
      {"zero line near the edge", -1, 50, 0, 5, 2, 2, nullptr, nullptr, TRect(0, 0, 400, 300),
       376.0 / 51, 55.6, TRect(16, 5, 392, 283), TRect(0, 0, 400, 300), TPoint(23, 283), 5, 0.5,
       {"50", "45", "40", "35", "30", "25", "20", "15", "10", "5", "0"},
       {"5", "4.5", "4", "3.5", "3", "2.5", "2", "1.5", "1", "0.5", "0"}, TPoint(392, 283), TPoint(23, 5),
       TRect(), TRect(), EDC_TsRIGHT, EDC_TsRIGHT},
  };
  for (const DecoratedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TEdcAxes a;
    Setup(a, c.x0, c.x1, c.y0, c.y1, 0);
    a.SetXLabel(c.xCaption, c.xDigits, 0);
    a.SetYLabel(c.yCaption, c.yDigits, 0);
    TRect r = c.rect;
    a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
    ASSERT_TRUE(a.decorated);
    EXPECT_DOUBLE_EQ(a.xPixelPerUnit, c.xPixelPerUnit);
    EXPECT_DOUBLE_EQ(a.yPixelPerUnit, c.yPixelPerUnit);
    EXPECT_EQ(a.GetPlotRect(), c.plot);
    EXPECT_EQ(a.GetExtentRect(), c.extent);
    EXPECT_EQ(r, c.extent);
    EXPECT_EQ(a.GetOrigin(), c.origin);
    EXPECT_DOUBLE_EQ(a.tickStepX, c.stepX);
    EXPECT_DOUBLE_EQ(a.tickStepY, c.stepY);
    EXPECT_STREQ(a.xCaptionText, c.xCaption ? c.xCaption : "");  // no exponent notes here
    EXPECT_STREQ(a.yCaptionText, c.yCaption ? c.yCaption : "");
    EXPECT_EQ(Texts(a.xLabels), c.xTexts);
    EXPECT_EQ(Texts(a.yLabels), c.yTexts);
    ASSERT_NE(a.xLabels, nullptr);
    ASSERT_NE(a.yLabels, nullptr);
    EXPECT_EQ(TPoint(a.xLabels->x, a.xLabels->y), c.xFirst);
    EXPECT_EQ(TPoint(a.yLabels->x, a.yLabels->y), c.yFirst);
    for (const TEdcAxesLabel* l = a.xLabels; l; l = l->next)
      EXPECT_EQ(TPoint(l->x, l->y), TPoint(a.WorldToPixelX(l->value), c.origin.y)) << l->text;
    for (const TEdcAxesLabel* l = a.yLabels; l; l = l->next)
      EXPECT_EQ(TPoint(l->x, l->y), TPoint(c.origin.x, a.WorldToPixelY(l->value))) << l->text;
    TRect xc, yc;
    a.xCaptionItem.GetRect(xc);
    a.yCaptionItem.GetRect(yc);
    if (c.xCaptionRect.IsEmpty()) {
      EXPECT_TRUE(xc.IsEmpty());
    } else {
      EXPECT_EQ(xc, c.xCaptionRect);
    }
    if (c.yCaptionRect.IsEmpty()) {
      EXPECT_TRUE(yc.IsEmpty());
    } else {
      EXPECT_EQ(yc, c.yCaptionRect);
    }
    EXPECT_EQ(a.xCaptionItem.style, c.xStyle);
    EXPECT_EQ(a.yCaptionItem.style, c.yStyle);
  }
}

TEST_F(AxesLayout, ExponentNoteGoesUnderTheCaption) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 50, 0, 5, 1);
  a.SetXLabel("x", 1, 0);
  TRect r(0, 0, 400, 300);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_STREQ(a.xCaptionText, "x\n(x10^1^)");
  EXPECT_STREQ(a.yCaptionText, "");  // exponent 0 needs no note
  EXPECT_EQ(Texts(a.xLabels), (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
}

TEST_F(AxesLayout, ExponentNoteStandsAloneWithoutCaption) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 5, 0, 0.5, 1);
  a.SetYLabel(nullptr, 1, 0);
  TRect r(0, 0, 400, 300);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_STREQ(a.yCaptionText, "(x10^-1^)");
  EXPECT_STREQ(a.xCaptionText, "");
  a.SetYLabel("y", 0, 0);  // no labels, no note
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_STREQ(a.yCaptionText, "y");
  a.SetFlags(EDC_AxXAXIS);  // no y axis, no caption
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_STREQ(a.yCaptionText, "");
}

TEST_F(AxesLayout, NarrowRectangleIsNotDecorated) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 1, 0, 1, 1);
  a.SetXLabel("caption", 1, 0);
  TRect r(0, 0, 20, 100);  // the y label needs more than 30 % of 20 pixels
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_FALSE(a.decorated);
  EXPECT_EQ(a.GetPlotRect(), TRect(0, 0, 20, 100));
  EXPECT_EQ(a.GetExtentRect(), a.GetPlotRect());
  EXPECT_EQ(a.GetOrigin(), TPoint(0, 100));
  TRect xc;
  a.xCaptionItem.GetRect(xc);
  EXPECT_TRUE(xc.IsEmpty());
  EXPECT_GT(a.tickStepY, 0);  // the tick steps exist without decoration
}

TEST_F(AxesLayout, PlotBelowSeventyPercentFallsBackToFullPlot) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 1, 0, 1, 1);
  a.SetFont("", 40, 1);  // labels too tall for 100 pixels
  TRect r(0, 0, 400, 100);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  EXPECT_FALSE(a.decorated);
  EXPECT_EQ(a.GetPlotRect(), TRect(0, 0, 400, 100));
}

TEST_F(AxesLayout, NormalisesAndAlignsInTheRectangle) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 10, 0, 5, 0);
  TRect r(300, 300, 100, 0);  // reversed
  a.Layout(d.dc, r, 1.0, true, EDC_AlRIGHT, EDC_AlBOTTOM);
  EXPECT_EQ(r, TRect(100, 200, 300, 300));
  EXPECT_EQ(a.GetOrigin(), TPoint(100, 300));
  EXPECT_EQ(a.WorldToPixelX(10), 300);
}

TEST_F(AxesLayout, AlignCentresWithTruncatedHalves) {
  TEdcAxes a;
  struct Case {
    int h, v;
    TPoint moved;
  } cases[] = {{EDC_AlCENTER, EDC_AlCENTER, {50, 45}},
               {EDC_AlRIGHT, EDC_AlBOTTOM, {99, 90}},
               {EDC_AlLEFT, EDC_AlTOP, {0, 0}},
               {7, 7, {0, 0}}};  // unknown codes: left, top
  for (const auto& c : cases) {
    a.decorated = false;
    a.extentRect = TRect(0, 0, 101, 10);
    a.plotRect = TRect(0, 0, 101, 10);
    a.origin = TPoint(3, 4);
    a.Align(TRect(0, 0, 200, 100), c.h, c.v);
    EXPECT_EQ(a.extentRect, TRect(c.moved.x, c.moved.y, c.moved.x + 101, c.moved.y + 10));
    EXPECT_EQ(a.plotRect, a.extentRect);
    EXPECT_EQ(a.origin, TPoint(3 + c.moved.x, 4 + c.moved.y));
  }
}

TEST_F(AxesLayout, AlignMovesLabelsAndCaptionsWhenDecorated) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 50, 0, 5, 1);
  a.SetXLabel("x", 1, 0);
  TRect r(0, 0, 400, 300);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  ASSERT_TRUE(a.decorated);
  TRect before;
  a.xCaptionItem.GetRect(before);
  const int lx = a.xLabels->x, ly = a.yLabels->y;
  a.Align(TRect(0, 0, r.right + 20, r.bottom + 30), EDC_AlRIGHT, EDC_AlBOTTOM);
  TRect after;
  a.xCaptionItem.GetRect(after);
  EXPECT_EQ(after, before.Offset(20, 30));
  EXPECT_EQ(a.xLabels->x, lx + 20);
  EXPECT_EQ(a.yLabels->y, ly + 30);
}

TEST_F(AxesLayout, NonPositiveScaleEndsTheProgram) {
  TestDriver::Stop();
  Device d;
  TEdcAxes a;
  TRect r(0, 0, 100, 100);
  EXPECT_DEATH(a.Layout(d.dc, r, 0.0, false, EDC_AlLEFT, EDC_AlTOP), "scale > 0");
}

// ---- Painting ---------------------------------------------------------------------

class AxesPaint : public AxesLayout {
 protected:
  // Decorated axes 0..50 x 0..5 in 400 x 300 pixels, painted black on white.
  void LayOut(TEdcAxes& a, int flags) {
    Setup(a, 0, 50, 0, 5, 1);
    a.SetFlags(flags);
    a.SetColor(kBlack, R2_COPYPEN);
    TRect r(0, 0, 400, 300);
    a.Layout(dev.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
    ASSERT_TRUE(a.decorated);
  }
  COLORREF At(int x, int y) const { return dev.bitmap.GetPixel(x, y); }
  Device dev;
};

TEST_F(AxesPaint, AxisLinesTicksAndSkippedCrossingLabel) {
  TEdcAxes a;
  LayOut(a, EDC_AxXAXIS | EDC_AxYAXIS);
  // The context's own settings, each different from what painting uses.
  const TPen pen(RGB(255, 0, 0), 3, PS_SOLID);
  const TFont font("Courier New", 23, FW_BOLD, true, false, ANSI_CHARSET);
  dev.dc.SelectObject(pen);
  dev.dc.SelectObject(font);
  dev.dc.SetTextColor(RGB(0, 0, 255));
  dev.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  dev.dc.SetBkMode(OPAQUE);
  dev.dc.SetROP2(R2_XORPEN);
  a.Paint(dev.dc, TRect());
  // All six come back.
  EXPECT_EQ(dev.dc.GetPen(), pen);
  EXPECT_EQ(dev.dc.GetFont(), font);
  EXPECT_EQ(dev.dc.GetTextColor(), RGB(0, 0, 255));
  EXPECT_EQ(dev.dc.GetTextAlign(), unsigned(TA_RIGHT | TA_BASELINE));
  EXPECT_EQ(dev.dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dev.dc.GetROP2(), R2_XORPEN);
  dev.dc.SetROP2(R2_COPYPEN);
  const TRect plot = a.GetPlotRect();
  const TPoint o = a.GetOrigin();
  for (int x = plot.left; x < plot.right; ++x) ASSERT_EQ(At(x, o.y), kBlack) << x;
  EXPECT_EQ(At(plot.right + 1, o.y), kWhite);  // the line ends with the plot
  for (int y = plot.top; y < plot.bottom; ++y) ASSERT_EQ(At(o.x, y), kBlack) << y;
  // Tick at x = 10: ty = 7 pixels, so the tick covers 4 pixels below the axis.
  const int tx = a.WorldToPixelX(10);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(At(tx, o.y + k), kBlack) << k;
  EXPECT_EQ(At(tx, o.y + 4), kWhite);
  // No tick below the crossing (and the y axis ends at the x axis).
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(At(o.x, o.y + k), kWhite) << k;
  // y tick at y = 1 goes left: tx = 7 gives the pixels o.x - 1 .. o.x - 3.
  const int ty = a.WorldToPixelY(1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(At(o.x - k, ty), kBlack) << k;
  EXPECT_EQ(At(o.x - 4, ty), kWhite);
  // Some label text below the x axis at the tick of 50.
  bool ink = false;
  const int x50 = a.WorldToPixelX(50);
  for (int y = o.y + 7; y < o.y + 20; ++y)
    for (int x = x50 - 5; x <= x50 + 5; ++x) ink = ink || At(x, y) != kWhite;
  EXPECT_TRUE(ink);
}

TEST_F(AxesPaint, InvertingTwiceLeavesTheAxesWhite) {
  TEdcAxes a;
  LayOut(a, EDC_AxXAXIS | EDC_AxYAXIS);
  a.SetXLabel(nullptr, 0, 0);  // no text, which the raster operation does not touch
  a.SetYLabel(nullptr, 0, 0);
  a.SetColor(kBlack, R2_NOT);
  TRect r(0, 0, 400, 300);
  a.Layout(dev.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  a.Paint(dev.dc, TRect());
  const TPoint o = a.GetOrigin();
  EXPECT_EQ(At(o.x + 5, o.y), kBlack);
  a.Paint(dev.dc, TRect());
  EXPECT_EQ(At(o.x + 5, o.y), kWhite);
  EXPECT_EQ(At(o.x, o.y - 5), kWhite);
}

TEST_F(AxesPaint, DottedGridAtTheTicksSkipsTheAxes) {
  TEdcAxes a;
  LayOut(a, EDC_AxXAXIS | EDC_AxYAXIS | EDC_AxGRID | EDC_AxTICKGRID);
  // Inverting, so that a grid line drawn over an axis would turn some of its
  // pixels white again.
  a.SetColor(kBlack, R2_NOT);
  a.Paint(dev.dc, TRect());
  const TRect plot = a.GetPlotRect();
  const TPoint o = a.GetOrigin();
  // A vertical grid line at x = 20: dotted, so some pixels inked and some not.
  const int gx = a.WorldToPixelX(20);
  int ink = 0, blank = 0;
  for (int y = plot.top; y < plot.bottom; ++y) (At(gx, y) == kBlack ? ink : blank)++;
  EXPECT_GT(ink, 0);
  EXPECT_GT(blank, 0);
  // A horizontal one at y = 3.
  const int gy = a.WorldToPixelY(3);
  ink = blank = 0;
  for (int x = plot.left + 1; x < plot.right; ++x) (At(x, gy) == kBlack ? ink : blank)++;
  EXPECT_GT(ink, 0);
  EXPECT_GT(blank, 0);
  // The axes stay solid: no grid line runs along them. Where a tick or a grid
  // line crosses an axis, the pixel is inverted twice.
  std::set<int> tickRows, tickColumns;
  for (const TEdcAxesLabel* l = a.yLabels; l; l = l->next) tickRows.insert(l->y);
  for (const TEdcAxesLabel* l = a.xLabels; l; l = l->next) tickColumns.insert(l->x);
  ASSERT_EQ(tickRows.size(), 6u);
  ASSERT_EQ(tickColumns.size(), 6u);
  for (int y = plot.top; y < plot.bottom; ++y) {
    if (!tickRows.count(y)) {
      ASSERT_EQ(At(o.x, y), kBlack) << y;
    }
  }
  for (int x = plot.left; x < plot.right; ++x) {
    if (!tickColumns.count(x)) {
      ASSERT_EQ(At(x, o.y), kBlack) << x;
    }
  }
  // Between grid lines nothing is drawn.
  EXPECT_EQ(At(a.WorldToPixelX(25), a.WorldToPixelY(2.5)), kWhite);
}

TEST_F(AxesPaint, GridStartsInsideTheRange) {
  // 201 pixels at 128 per inch for the range -(1 - 2^-20) .. 1 + 2^-20 give exactly
  // 100.5 pixels per unit, so the multiple -1 just below the range would fall one
  // pixel left of the plot.
  TBitmap bitmap(300, 200);
  bitmap.SetResolution(128, 128);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.FillRect(TRect(0, 0, 300, 200), TBrush(kWhite));
  const double tiny = std::ldexp(1.0, -20);
  TEdcAxes a;
  a.SetXRange(-(1 - tiny), 1 + tiny);
  a.SetYRange(0, 1);
  a.SetXLabel(nullptr, 0, 0);
  a.SetYLabel(nullptr, 0, 0);
  a.SetFlags(EDC_AxGRID);
  a.SetColor(kBlack, R2_COPYPEN);
  a.SetGrid(1, 0);
  TRect r(10, 10, 211, 110);
  a.Layout(dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  ASSERT_EQ(a.xPixelPerUnit, 100.5);
  ASSERT_EQ(a.GetPlotRect(), TRect(10, 10, 211, 110));
  ASSERT_EQ(a.GetOrigin().x, 110);
  a.Paint(dc, TRect());
  int inkAtZero = 0;
  for (int y = 10; y < 110; ++y) {
    ASSERT_EQ(bitmap.GetPixel(9, y), kWhite) << y;
    inkAtZero += bitmap.GetPixel(110, y) == kBlack;
  }
  EXPECT_GT(inkAtZero, 0);
}

TEST_F(AxesPaint, GridOwnStepAndNoGridWithoutFlag) {
  TEdcAxes a;
  LayOut(a, EDC_AxXAXIS | EDC_AxYAXIS);
  a.gridX = 25;
  a.Paint(dev.dc, TRect());
  const TRect plot = a.GetPlotRect();
  const int gx = a.WorldToPixelX(25);
  for (int y = plot.top; y < plot.bottom; ++y) ASSERT_EQ(At(gx, y), kWhite) << y;
  a.SetFlags(EDC_AxXAXIS | EDC_AxYAXIS | EDC_AxGRID);
  a.Paint(dev.dc, TRect());
  int ink = 0;
  for (int y = plot.top; y < plot.bottom; ++y) ink += At(gx, y) == kBlack;
  EXPECT_GT(ink, 0);
  // No line at 20, which is a tick but not a multiple of 25.
  const int tx = a.WorldToPixelX(20);
  for (int y = plot.top; y < plot.bottom - 10; ++y) ASSERT_EQ(At(tx, y), kWhite) << y;
}

}  // namespace
