/*
 * Tests TEdcAxes: its defaults, how each setter bounds its input, and which update level each
 * setter raises on the registered document, read through Doc().Level(). It also tests the
 * world-to-pixel conversions after a layout, snapping of coordinates, lengths and angles, and that
 * the destructor frees long label chains. The fixture resets the document before and after each
 * test, so every level read starts from a fresh one.
 */
#include "usr/framework/edcaxes.h"

#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Degrees to radians, so that angle cases read in degrees.
double Deg(double d) { return d * kPi / 180; }

class Axes : public ::testing::Test {
 protected:
  void SetUp() override { Doc().Reset(); }
  void TearDown() override { Doc().Reset(); }
  // As a layout leaves them: 100 pixels per unit, origin (50, 400).
  static void LaidOut(TEdcAxes& a) {
    a.xPixelPerUnit = 100;
    a.yPixelPerUnit = 100;
    a.origin = TPoint(50, 400);
  }
};

TEST_F(Axes, StartsAsTheDefaults) {
  TEdcAxes a;
  EXPECT_EQ(a.flags, EDC_AxXAXIS | EDC_AxYAXIS);
  EXPECT_EQ(a.charset, 1);
  EXPECT_EQ(a.color, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(a.rop, R2_COPYPEN);
  double lo, hi;
  a.GetXRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);
  EXPECT_EQ(a.xDigits, 1);
  EXPECT_EQ(a.yDigits, 1);
  EXPECT_EQ(a.drawScale, 1.0);
  EXPECT_TRUE(a.GetPlotRect().IsEmpty());
  EXPECT_EQ(a.GetOrigin(), TPoint(0, 0));
  EXPECT_EQ(a.xLabels, nullptr);
}

// A range is widened to hold zero and sorted whatever the argument order: (5, 2) gives [0, 5],
// (-3, -1) gives [-3, 0], (7, -2) gives [-2, 7]. Y gets the same pairs swapped and must give the
// same range.
TEST_F(Axes, RangesHoldZero) {
  struct Case { double a, b, lo, hi; } cases[] = {
    {5, 2, 0, 5}, {-3, -1, -3, 0}, {-2, 7, -2, 7}, {7, -2, -2, 7}, {0, -4, -4, 0}, {0.5, 0, 0, 0.5},
  };
  for (const Case& c : cases) {
    TEdcAxes a;
    a.SetXRange(c.a, c.b);
    a.SetYRange(c.b, c.a);
    double lo, hi;
    a.GetXRange(lo, hi);
    EXPECT_EQ(lo, c.lo) << c.a << " " << c.b;
    EXPECT_EQ(hi, c.hi) << c.a << " " << c.b;
    a.GetYRange(lo, hi);
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

TEST_F(Axes, SettingsAreBounded) {
  TEdcAxes a;
  const char* caption = "x [m]";
  // Digits are clamped to 0..8: 12 is stored as 8 and -1 as 0, while the exponent offsets keep
  // their sign.
  struct Case { int digits, stored; } cases[] = {{12, 8}, {8, 8}, {3, 3}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    a.SetXLabel(caption, c.digits, -3);
    a.SetYLabel(caption, c.digits, 2);
    EXPECT_EQ(a.xDigits, c.stored);
    EXPECT_EQ(a.yDigits, c.stored);
  }
  EXPECT_EQ(a.xCaption, caption);
  EXPECT_EQ(a.xExpOffset, -3);
  EXPECT_EQ(a.yExpOffset, 2);

  // A font size of 0 is stored as 1 and the charset as given. Negative grid, snap and polar-snap
  // steps are stored as their absolute values, while a negative scale limit becomes 0.
  a.SetFont("Arial", 0, 0);
  EXPECT_EQ(a.fontSize, 1);
  EXPECT_EQ(a.charset, 0);
  EXPECT_STREQ(a.faceName, "Arial");
  a.SetFont("Arial", 14, 1);
  EXPECT_EQ(a.fontSize, 14);

  a.SetScaleLimit(-0.5, 0.25);
  EXPECT_EQ(a.xScaleLimit, 0);
  EXPECT_EQ(a.yScaleLimit, 0.25);
  a.SetGrid(-2, 3);
  EXPECT_EQ(a.gridX, 2);
  EXPECT_EQ(a.gridY, 3);
  a.SetSnap(-0.5, 0.25);
  EXPECT_EQ(a.snapX, 0.5);
  EXPECT_EQ(a.snapY, 0.25);
  a.SetPolarSnap(-0.1, -Deg(15));
  EXPECT_EQ(a.snapLength, 0.1);
  EXPECT_EQ(a.snapAngle, Deg(15));
  a.SetColor(RGB(1, 2, 3), R2_NOT);
  EXPECT_EQ(a.color, RGB(1, 2, 3));
  EXPECT_EQ(a.rop, R2_NOT);
}

// Each case starts from the given flags, applies one setter and expects one level, where 0 means
// no update. Grid spacing needs a repaint only while the grid is shown and not placed at the
// ticks, and snap settings need none. A change that both alters the axes and shows the grid
// expects EDC_LAYOUT.
TEST_F(Axes, SettingsRaiseTheUpdateLevelTheyNeed) {
  struct Case {
    const char* name;
    int flags;  // before the setting
    void (*set)(TEdcAxes&);
    int level;
  } cases[] = {
    {"flags grid", 3, [](TEdcAxes& a) { a.SetFlags(3 | EDC_AxGRID); }, EDC_PAINT},
    {"flags tick grid", 3, [](TEdcAxes& a) { a.SetFlags(3 | EDC_AxTICKGRID); }, EDC_PAINT},
    {"flags x axis", 3, [](TEdcAxes& a) { a.SetFlags(EDC_AxYAXIS); }, EDC_LAYOUT},
    {"flags both", 3, [](TEdcAxes& a) { a.SetFlags(EDC_AxXAXIS | EDC_AxGRID); }, EDC_LAYOUT},
    {"flags snap", 3, [](TEdcAxes& a) { a.SetFlags(3 | EDC_AxSNAP | EDC_AxPOLARSNAP); }, 0},
    {"flags same", 3, [](TEdcAxes& a) { a.SetFlags(3); }, 0},
    {"font", 3, [](TEdcAxes& a) { a.SetFont("Arial", 9, 1); }, EDC_LAYOUT},
    {"colour", 3, [](TEdcAxes& a) { a.SetColor(RGB(0, 0, 0), R2_NOT); }, EDC_PAINT},
    {"x range", 3, [](TEdcAxes& a) { a.SetXRange(0, 2); }, EDC_LAYOUT},
    {"y range", 3, [](TEdcAxes& a) { a.SetYRange(0, 2); }, EDC_LAYOUT},
    {"x label", 3, [](TEdcAxes& a) { a.SetXLabel("x", 2, 0); }, EDC_LAYOUT},
    {"y label", 3, [](TEdcAxes& a) { a.SetYLabel("y", 2, 0); }, EDC_LAYOUT},
    {"scale limit", 3, [](TEdcAxes& a) { a.SetScaleLimit(1, 1); }, EDC_LAYOUT},
    {"grid shown", 3 | EDC_AxGRID, [](TEdcAxes& a) { a.SetGrid(1, 1); }, EDC_PAINT},
    {"grid off", 3, [](TEdcAxes& a) { a.SetGrid(1, 1); }, 0},
    {"grid at ticks", 3 | EDC_AxGRID | EDC_AxTICKGRID, [](TEdcAxes& a) { a.SetGrid(1, 1); }, 0},
    {"snap", 3, [](TEdcAxes& a) { a.SetSnap(1, 1); }, 0},
    {"polar snap", 3, [](TEdcAxes& a) { a.SetPolarSnap(1, 1); }, 0},
  };
  for (const Case& c : cases) {
    TEdcAxes a;
    a.flags = c.flags;
    // Reset per case so each case's level stands on its own.
    Doc().Reset();
    c.set(a);
    EXPECT_EQ(Doc().Level(), c.level) << c.name;
  }
}

TEST_F(Axes, ConversionsMapWorldYUp) {
  TEdcAxes a;
  LaidOut(a);
  // 50 + 1.234 * 100 = 173.4, rounded to 173; back, (173 - 50) / 100 = 1.23.
  EXPECT_EQ(a.WorldToPixelX(1.234), 173);
  EXPECT_DOUBLE_EQ(a.PixelToWorldX(173), 1.23);
  EXPECT_EQ(a.WorldToPixelY(1.0), 300);  // up on the screen
  EXPECT_EQ(a.WorldToPixelY(-1.0), 500);
  EXPECT_DOUBLE_EQ(a.PixelToWorldY(300), 1.0);
  // -0.005 * 100 = -0.5 rounds away from zero to -1, giving 49; likewise 0.5 gives 51, and for a y
  // length 0.5 becomes -1 because y points up.
  EXPECT_EQ(a.WorldToPixelX(-0.005), 49);  // halves away from zero
  EXPECT_EQ(a.WorldToPixelX(0.005), 51);
  EXPECT_EQ(a.LengthToPixelY(0.005), -1);
  // z is ignored. A point is offset by the origin, (2, 3) giving (250, 100); a vector is not,
  // giving (200, -300). PixelToLength of (30, -40) is the world length sqrt(0.09 + 0.16) = 0.5.
  EXPECT_EQ(a.PointToPixel(AgPOINT(2, 3, 99)), TPoint(250, 100));
  EXPECT_EQ(a.VectorToPixel(AgPOINT(2, 3, 99)), TPoint(200, -300));
  EXPECT_EQ(a.PixelToPoint(TPoint(250, 100)), AgPOINT(2, 3, 0));
  EXPECT_EQ(a.PixelToVector(TPoint(30, -40)), AgPOINT(0.3, 0.4, 0));
  EXPECT_DOUBLE_EQ(a.PixelToLength(TPoint(30, -40)), 0.5);
  EXPECT_EQ(a.PolarToPixel(1.0, kPi / 2), TPoint(0, -100));
  EXPECT_EQ(a.PolarToPixel(2.0, kPi), TPoint(-200, 0));

  // Round trips through whole pixels.
  for (int px = -300; px <= 300; px += 37)
    for (int py = -300; py <= 300; py += 41) {
      TPoint p(px, py);
      EXPECT_EQ(a.PointToPixel(a.PixelToPoint(p)), p);
      EXPECT_EQ(a.VectorToPixel(a.PixelToVector(p)), p);
    }
  for (double x = -3; x <= 3; x += 0.25) EXPECT_DOUBLE_EQ(a.PixelToWorldX(a.WorldToPixelX(x)), x);

  // Unequal factors.
  a.xPixelPerUnit = 20;
  a.yPixelPerUnit = 50;
  EXPECT_EQ(a.PointToPixel(AgPOINT(1, 1, 0)), TPoint(70, 350));
  EXPECT_DOUBLE_EQ(a.PixelToAngle(TPoint(20, -50)), kPi / 4);
}

TEST_F(Axes, AngleOfAPixelVector) {
  TEdcAxes a;
  LaidOut(a);
  // Pixel y down is world y down, so (0, -10) points at pi/2. The zero vector gives 0, and angles
  // lie in (-pi, pi].
  struct Case { TPoint v; double angle; } cases[] = {
    {{0, -10}, kPi / 2}, {{-10, 0}, kPi}, {{0, 10}, -kPi / 2}, {{10, 0}, 0}, {{0, 0}, 0},
    {{10, -10}, kPi / 4}, {{-10, -10}, 3 * kPi / 4}, {{-10, 10}, -3 * kPi / 4}, {{10, 10}, -kPi / 4},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(a.PixelToAngle(c.v), c.angle) << c.v.x << "," << c.v.y;
  // At length 2 (200 pixels), rounding to whole pixels keeps the angle within 0.01 radians.
  for (int deg = -179; deg <= 180; deg += 7) {
    TPoint v = a.PolarToPixel(2.0, Deg(deg));
    EXPECT_NEAR(a.PixelToAngle(v), Deg(deg), 0.01) << deg;
  }
}

// Before a layout the pixel factors are zero: conversions to world give 0 and a point maps to the
// origin, whatever its coordinates.
TEST_F(Axes, BeforeALayoutWorldIsZeroAndPixelsTheOrigin) {
  TEdcAxes a;
  EXPECT_EQ(a.PixelToWorldX(173), 0);
  EXPECT_EQ(a.PixelToWorldY(-50), 0);
  EXPECT_EQ(a.PixelToLength(TPoint(30, 40)), 0);
  EXPECT_EQ(a.PixelToAngle(TPoint(-30, 40)), 0);
  EXPECT_EQ(a.PixelToPoint(TPoint(3, 4)), AgPOINT(0, 0, 0));
  a.origin = TPoint(7, 9);
  EXPECT_EQ(a.PointToPixel(AgPOINT(5, 6, 0)), TPoint(7, 9));
  EXPECT_EQ(a.GetScaleX(), 0);
}

// The expected values equal inches per unit divided by drawScale: 1.0 / 2 and 0.5 / 2.
TEST_F(Axes, ScaleAtFullSize) {
  TEdcAxes a;
  a.xInchPerUnit = 1.0;
  a.yInchPerUnit = 0.5;
  a.drawScale = 2.0;
  EXPECT_DOUBLE_EQ(a.GetScaleX(), 0.5);
  EXPECT_DOUBLE_EQ(a.GetScaleY(), 0.25);
}

TEST_F(Axes, SnappingOfCoordinates) {
  TEdcAxes a;
  a.SetSnap(0.5, 0.2);
  // Snapping goes to the nearest multiple of the step, halves away from zero: 0.25 gives 0.5,
  // -0.25 gives -0.5, 0.24 gives 0.
  struct Case { double x, snapped; } cases[] = {
    {1.26, 1.5}, {-0.25, -0.5}, {0.24, 0}, {0.25, 0.5}, {-1.3, -1.5}, {3.0, 3.0},
  };
  for (const Case& c : cases) EXPECT_EQ(a.SnapX(c.x), c.x) << "flag off";
  a.SetFlags(a.flags | EDC_AxSNAP);
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(a.SnapX(c.x), c.snapped) << c.x;
  EXPECT_DOUBLE_EQ(a.SnapY(0.31), 0.4);
  // Only x and y are snapped; z stays as given.
  AgPOINT p = a.SnapPoint(AgPOINT(1.26, 0.29, 7.77));
  EXPECT_DOUBLE_EQ(p.x, 1.5);
  EXPECT_DOUBLE_EQ(p.y, 0.2);
  EXPECT_EQ(p.z, 7.77);
  EXPECT_EQ(a.SnapLength(1.26), 1.26);  // the polar flag is off
  // A step of 0 leaves coordinates unchanged even with the flag on.
  a.SetSnap(0, 0.2);
  EXPECT_EQ(a.SnapX(1.26), 1.26);  // no step
}

TEST_F(Axes, SnappingOfLengthsAndAngles) {
  TEdcAxes a;
  a.SetPolarSnap(0.25, Deg(5));
  EXPECT_EQ(a.SnapAngle(Deg(7.6)), Deg(7.6));
  a.SetFlags(a.flags | EDC_AxPOLARSNAP);
  // Angles go to multiples of 5 degrees, halves away from zero: 2.5 gives 5, -2.4 gives 0. Lengths
  // go to multiples of 0.25: 1.13 gives 1.25, 1.12 gives 1.0.
  struct Case { double deg, snapped; } cases[] = {{7.4, 5}, {7.6, 10}, {-7.6, -10}, {2.5, 5}, {-2.4, 0}};
  for (const Case& c : cases) EXPECT_NEAR(a.SnapAngle(Deg(c.deg)), Deg(c.snapped), 1e-12) << c.deg;
  EXPECT_DOUBLE_EQ(a.SnapLength(1.13), 1.25);
  EXPECT_DOUBLE_EQ(a.SnapLength(1.12), 1.0);
  EXPECT_EQ(a.SnapX(1.26), 1.26);  // the coordinate flag is off
  // An angle step of 0 leaves angles unchanged.
  a.SetPolarSnap(0.25, 0);
  EXPECT_EQ(a.SnapAngle(Deg(7.6)), Deg(7.6));
}

TEST_F(Axes, DestructorDeletesTheLabelChains) {
  auto* a = new TEdcAxes;
  TEdcAxesLabel** link = &a->xLabels;
  // 100000 labels in the x chain: the destructor has to walk the chain in a loop, not by
  // recursion.
  for (int i = 0; i < 100000; ++i) {  // a long chain needs no deep recursion
    *link = new TEdcAxesLabel;
    (*link)->value = i;
    link = &(*link)->next;
  }
  a->yLabels = new TEdcAxesLabel;
  delete a;  // fails by overflowing the stack, or as a leak in the sanitizer build
}

// Equal range bounds, a null font name or a negative font size each end in the named assertion.
TEST(AxesDeathTest, Misuse) {
  TestDriver::Stop();
  Doc();
  EXPECT_DEATH(TEdcAxes().SetXRange(2, 2), "Assertion failed: max != min");
  EXPECT_DEATH(TEdcAxes().SetYRange(0, 0), "Assertion failed: max != min");
  EXPECT_DEATH(TEdcAxes().SetFont(nullptr, 3, 1), "Assertion failed: name != NULL && size >= 0");
  EXPECT_DEATH(TEdcAxes().SetFont("Arial", -2, 1), "Assertion failed: name != NULL && size >= 0");
}

}  // namespace
