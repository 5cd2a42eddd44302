#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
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

TEST_F(AxesLayout, DecoratedLabelsCaptionsAndPlacement) {
  Device d;
  TEdcAxes a;
  Setup(a, 0, 50, 0, 5, 1);
  a.SetXLabel("x", 1, 0);
  TRect r(10, 20, 410, 320);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  ASSERT_TRUE(a.decorated);
  EXPECT_STREQ(a.xCaptionText, "x\n(x10^1^)");
  EXPECT_STREQ(a.yCaptionText, "");  // exponent 0 needs no note
  EXPECT_DOUBLE_EQ(a.tickStepX, 10);
  EXPECT_DOUBLE_EQ(a.tickStepY, 1);
  EXPECT_EQ(Texts(a.xLabels), (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  const TRect plot = a.GetPlotRect(), ext = a.GetExtentRect();
  EXPECT_EQ(r, ext);
  EXPECT_EQ(ext.left, 10);
  EXPECT_EQ(ext.top, 20);
  // Room for the y labels at the left and the x labels below.
  EXPECT_GT(plot.left, ext.left);
  EXPECT_LT(plot.bottom, ext.bottom);
  EXPECT_EQ(a.GetOrigin(), TPoint(plot.left, plot.bottom));
  for (const TEdcAxesLabel* l = a.xLabels; l; l = l->next) {
    EXPECT_EQ(l->x, a.WorldToPixelX(l->value));
    EXPECT_EQ(l->y, a.GetOrigin().y);
  }
  for (const TEdcAxesLabel* l = a.yLabels; l; l = l->next) {
    EXPECT_EQ(l->x, a.GetOrigin().x);
    EXPECT_EQ(l->y, a.WorldToPixelY(l->value));
  }
  // The x caption at the right, below the axis.
  TRect xc;
  a.xCaptionItem.GetRect(xc);
  EXPECT_GT(xc.Width(), 0);
  EXPECT_EQ(xc.right, ext.right);
  EXPECT_GE(xc.top, a.GetOrigin().y);
}

TEST_F(AxesLayout, NonPositiveXMaxPutsYLabelsRightAndXCaptionLeft) {
  Device d;
  TEdcAxes a;
  Setup(a, -50, 0, 0, 5, 1);
  a.SetXLabel("x", 1, 0);
  a.SetYLabel("y", 1, 0);
  TRect r(0, 0, 400, 300);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  ASSERT_TRUE(a.decorated);
  const TRect plot = a.GetPlotRect(), ext = a.GetExtentRect();
  EXPECT_EQ(a.GetOrigin().x, plot.right);
  EXPECT_GT(ext.right, plot.right);  // room for the y labels
  TRect yc, xc;
  a.yCaptionItem.GetRect(yc);
  a.xCaptionItem.GetRect(xc);
  EXPECT_GE(yc.left, a.GetOrigin().x);
  EXPECT_EQ(a.yCaptionItem.style, EDC_TsLEFT);
  EXPECT_EQ(xc.left, ext.left);
  EXPECT_EQ(a.xCaptionItem.style, EDC_TsLEFT);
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

TEST_F(AxesLayout, ZeroLineNearTheEdgeKeepsRoomForTheLabels) {
  Device d;
  TEdcAxes a;
  Setup(a, -1, 50, 0, 5, 2);
  TRect r(0, 0, 400, 300);
  a.Layout(d.dc, r, 1.0, false, EDC_AlLEFT, EDC_AlTOP);
  ASSERT_TRUE(a.decorated);
  d.dc.SelectObject(TFont("", 10, FW_NORMAL, false, false, DEFAULT_CHARSET));
  const int labelWidth =
      2 * d.dc.GetTextExtent("0").cx + d.dc.GetTextExtent(".").cx + d.dc.GetTextExtent("-").cx + 7;
  EXPECT_GE(a.GetOrigin().x - a.GetExtentRect().left, labelWidth);
  EXPECT_LE(a.GetExtentRect().right, 400);
  EXPECT_LT(a.GetPlotRect().Width(), 400 - labelWidth / 2);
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
  for (int y = plot.top; y < plot.bottom; ++y)
    if (!tickRows.count(y)) ASSERT_EQ(At(o.x, y), kBlack) << y;
  for (int x = plot.left; x < plot.right; ++x)
    if (!tickColumns.count(x)) ASSERT_EQ(At(x, o.y), kBlack) << x;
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
