/*
 * Checks numeric helpers: integer rounding with halves away from zero and saturation, rounding to
 * powers of ten, splitting a value into a mantissa in [0.1, 1) and a decimal exponent, digit
 * counts, angle normalising and conversion, ellipse hit tests and points, vector scaling, quarter
 * turns and distances. The cases cover edges such as negative zero, NaN, INT_MIN and far
 * coordinates. The death fixture checks that broken preconditions end the program with the failed
 * assertion's text.
 */
#include "usr/framework/edcmath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/testdriver.h"

namespace {
constexpr double kPi = std::numbers::pi;

TEST(RoundToInt, HalvesGoAwayFromZero) {
  // 2147483646.6 rounds to 2147483647, INT_MAX itself, and -2147483647.6 rounds to -2147483648,
  // INT_MIN; -0.0 gives plain 0.
  struct Case { double v; int want; } cases[] = {
    {2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.5, -1}, {0.5, 1}, {0.0, 0}, {-0.0, 0},
    {1.4999, 1}, {-1.4999, -1}, {2147483646.6, INT_MAX}, {-2147483647.6, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.v), c.want) << c.v;
}

TEST(RoundToInt, OutOfRangeSaturates) {
  EXPECT_EQ(RoundToInt(1e12), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e12), INT_MIN);
  EXPECT_EQ(RoundToInt(HUGE_VAL), INT_MAX);
  // Values beyond int clamp to its limits, infinity included; NaN has no side and gives 0.
  EXPECT_EQ(RoundToInt(NAN), 0);
}

TEST(RoundToPow10, RoundsToMultiples) {
  // RoundToPow10(v, k) rounds v to a multiple of 10^k: 12.345678 at k = -2 gives 12.35, and 125 at
  // k = 1 gives 130 with halves away from zero; 0.1 + 0.2 at k = -12 loses its binary noise and
  // gives 0.3.
  struct Case { double v; int k; double want; } cases[] = {
    {12.345678, -2, 12.35}, {125, 1, 130}, {-125, 1, -130}, {124.9, 1, 120},
    {0.1 + 0.2, -12, 0.3}, {-0.000000000000049, -12, 0.0}, {0.0, 3, 0.0}, {1234567.0, 3, 1235000.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToPow10(c.v, c.k), c.want) << c.v << " " << c.k;
  // Unlike the tolerance above, this demands the exact double nearest 12.35.
  EXPECT_EQ(RoundToPow10(12.345678, -2), 12.35);  // exactly the nearest double
  // Values too large for the scaled product stay as they are, never infinite.
  for (double v : {1e300, -1e300, 1.7e308}) EXPECT_EQ(RoundToPow10(v, -12), v) << v;
  // Zero, and what rounds to it from either side, prints as "0", never "-0".
  for (double v : {0.0, -0.0, 1e-14, -1e-14}) {
    char text[16];
    // %lg prints a negative zero as "-0", so this catches a sign left on zero.
    std::snprintf(text, sizeof text, "%lg", RoundToPow10(v, -12));
    EXPECT_STREQ(text, "0") << v;
  }
}

TEST(SplitPow10, MantissaInTenthToOne) {
  // m and e satisfy v = m * 10^e with |m| in [0.1, 1): 1 gives 0.1 and 1, 1000 gives 0.1 and 4,
  // negatives keep their sign in m, and zero gives 0 and 0.
  struct Case { double v; double m; int e; } cases[] = {
    {1, 0.1, 1}, {0.12, 0.12, 0}, {999, 0.999, 3}, {0, 0, 0}, {0.1, 0.1, 0}, {1000, 0.1, 4},
    {5e-7, 0.5, -6}, {123456789.0, 0.123456789, 9}, {-1, -0.1, 1}, {-999, -0.999, 3},
  };
  for (const Case& c : cases) {
    // Starting e at 99 shows that every case, zero included, writes the exponent.
    int e = 99;
    double m = SplitPow10(c.v, e);
    EXPECT_NEAR(m, c.m, 1e-12) << c.v;
    EXPECT_EQ(e, c.e) << c.v;
  }
}

TEST(SplitPow10, WholeRangeKeepsMantissaBounds) {
  // Steps by a factor of 7.3 over almost the whole double range; the slack below 0.1 allows for
  // rounding.
  for (double v = 1e-300; v < 1e300; v *= 7.3) {
    int e = 0;
    double m = SplitPow10(v, e);
    ASSERT_GE(m, 0.1 - 1e-15) << v;
    ASSERT_LT(m, 1.0) << v;
    ASSERT_NEAR(m * std::pow(10.0, e) / v, 1.0, 1e-12) << v;
  }
}

TEST(DigitCount, CountsDigitsOfMagnitude) {
  // Digits of the magnitude: -255 in base 16 has two, INT_MIN's 2147483648 has 10 decimal and 32
  // binary digits, radix 1 counts n itself, and 0 always has one digit.
  struct Case { int n, radix, want; } cases[] = {
    {0, 10, 1}, {10, 10, 2}, {-255, 16, 2}, {9, 10, 1}, {256, 16, 3}, {255, 2, 8},
    {INT_MIN, 10, 10}, {INT_MAX, 10, 10}, {INT_MIN, 2, 32}, {5, 1, 5}, {0, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitCount(c.n, c.radix), c.want) << c.n << " " << c.radix;
}

TEST(NormalizeAngle, EdgeCases) {
  // With positive true the result lies in [0, 2π), otherwise in (-π, π]; -π becomes π either way.
  struct Case { double a; bool positive; double want; } cases[] = {
    {-kPi / 2, true, 3 * kPi / 2}, {3 * kPi / 2, false, -kPi / 2}, {kPi, false, kPi}, {-kPi, false, kPi},
    {0.0, true, 0.0}, {2 * kPi, true, 0.0}, {-2 * kPi, false, 0.0}, {5 * kPi / 2, false, kPi / 2},
    {-5 * kPi / 2, true, 3 * kPi / 2}, {kPi, true, kPi}, {-kPi, true, kPi}, {3 * kPi, false, kPi},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.a, c.positive), c.want, 1e-12) << c.a << " " << c.positive;
}

TEST(NormalizeAngle, ResultsStayInTheirIntervals) {
  // Tiny negative angles such as -1e-17 must not come back as 2π once a full turn is added.
  for (double a : {-1e-17, 1e-17, -1e-300, -7.0, 7.0, 1e6, -1e6}) {
    double p = NormalizeAngle(a, true);
    EXPECT_GE(p, 0.0) << a;
    EXPECT_LT(p, 2 * kPi) << a;
    double s = NormalizeAngle(a, false);
    EXPECT_GT(s, -kPi) << a;
    EXPECT_LE(s, kPi) << a;
  }
}

// Both conversions drop whole turns and keep the remainder's sign: 3π gives 180, -450 degrees
// gives -π/2, and 720 gives 0.
TEST(AngleConversion, RemaindersKeepTheSign) {
  EXPECT_NEAR(RadToDeg(kPi), 180.0, 1e-12);
  EXPECT_NEAR(RadToDeg(-kPi / 2), -90.0, 1e-12);
  EXPECT_NEAR(RadToDeg(3 * kPi), 180.0, 1e-9);
  EXPECT_NEAR(RadToDeg(-4 * kPi), 0.0, 1e-9);
  EXPECT_NEAR(DegToRad(90), kPi / 2, 1e-12);
  EXPECT_NEAR(DegToRad(-450), -kPi / 2, 1e-12);
  EXPECT_NEAR(DegToRad(720), 0.0, 1e-12);
}

TEST(PtInEllipse, BoundaryCountsAsInside) {
  // The ellipse has centre (50, 25) and radii 50 and 25: (95, 10) gives 0.81 + 0.36 = 1.17 > 1 and
  // lies outside, while (100, 25) on the edge counts as inside.
  TRect r(0, 0, 100, 50);
  struct Case { TPoint p; bool want; } cases[] = {
    {{99, 25}, true}, {{50, 49}, true}, {{95, 10}, false}, {{100, 25}, true}, {{50, 0}, true},
    {{50, 25}, true}, {{0, 0}, false}, {{101, 25}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PtInEllipse(r, c.p), c.want) << c.p.x << "," << c.p.y;
  // Corners in either order describe the same ellipse.
  EXPECT_TRUE(PtInEllipse(TRect(100, 50, 0, 0), {99, 25}));
  EXPECT_FALSE(PtInEllipse(TRect(100, 50, 0, 0), {95, 10}));
}

TEST(EllipsePoint, UsesAbsoluteRadii) {
  // Negative radii act as their magnitudes; at π/4, 10 * cos gives 7.07, which rounds to 7.
  EXPECT_EQ(EllipsePoint({10, 5}, 0.0), TPoint(10, 0));
  EXPECT_EQ(EllipsePoint({-10, -5}, kPi / 2), TPoint(0, 5));
  EXPECT_EQ(EllipsePoint({10, 5}, kPi), TPoint(-10, 0));
  EXPECT_EQ(EllipsePoint({10, 10}, kPi / 4), TPoint(7, 7));
}

TEST(ScaleVector, KeepsDirection) {
  // Each vector is rescaled to the given length: (3, 4) becomes (6, 8) at 10, and (1, 1) becomes
  // (7, 7) because 10 / √2 is 7.07; the zero vector stays zero.
  struct Case { TPoint v; int len; TPoint want; } cases[] = {
    {{3, 4}, 10, {6, 8}}, {{0, -7}, 5, {0, -5}}, {{0, 0}, 5, {0, 0}}, {{-3, 4}, 10, {-6, 8}},
    {{-3, -4}, 5, {-3, -4}}, {{1, 0}, 7, {7, 0}}, {{-1, 0}, 7, {-7, 0}}, {{1, 1}, 10, {7, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleVector(c.v, c.len), c.want) << c.v.x << "," << c.v.y;
}

TEST(RotateQuarter, AnyTurnCount) {
  // One quarter turn maps (x, y) to (-y, x); the count is taken modulo 4, negatives too, so -1
  // acts as 3, -6 as 2 and INT_MIN as 0.
  struct Case { int k; TPoint want; } cases[] = {
    {0, {2, 1}}, {1, {-1, 2}}, {2, {-2, -1}}, {3, {1, -2}}, {-1, {1, -2}}, {4, {2, 1}}, {-6, {-2, -1}}, {INT_MIN, {2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(RotateQuarter({2, 1}, c.k), c.want) << c.k;
}

TEST(Distances, PointsLinesSegments) {
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(PointDistance({1, 1}, {2, 2}), 1);
  EXPECT_EQ(LineDistance({5, 5}, {0, 0}, {10, 0}), 5);
  // (0, 10) lies 10 / √2, about 7.07, from the diagonal through the origin and (10, 10).
  EXPECT_EQ(LineDistance({0, 10}, {0, 0}, {10, 10}), 7);
  EXPECT_EQ(LineDistance({50, 3}, {0, 0}, {10, 0}), 3);  // the line is infinite
  EXPECT_TRUE(WithinSegment({5, 5}, {0, 0}, {10, 0}));
  EXPECT_FALSE(WithinSegment({11, 3}, {0, 0}, {10, 0}));
  // Only the foot of the perpendicular must fall between the ends, so an offset of 9 at either end
  // still counts.
  EXPECT_TRUE(WithinSegment({0, 9}, {0, 0}, {10, 0}));   // ends included
  EXPECT_TRUE(WithinSegment({10, -9}, {0, 0}, {10, 0}));
  EXPECT_FALSE(WithinSegment({-1, 0}, {0, 0}, {10, 0}));
  // Far coordinates do not overflow the products.
  EXPECT_TRUE(WithinSegment({1000000000, 5}, {-2000000000, 0}, {2000000000, 0}));
  // The true distance of 4e9 exceeds int and saturates to INT_MAX.
  EXPECT_EQ(PointDistance({-2000000000, 0}, {2000000000, 0}), INT_MAX);
}

class EdcMathDeath : public ::testing::Test {
 protected:
  void SetUp() override { TestDriver::Stop(); }
};

TEST_F(EdcMathDeath, PreconditionsEndTheProgram) {
  EXPECT_DEATH(DigitCount(5, 0), "Assertion failed: radix > 0");
  EXPECT_DEATH(LineDistance({1, 1}, {2, 2}, {2, 2}), "Assertion failed: p1 != p2");
  EXPECT_DEATH(WithinSegment({1, 1}, {2, 2}, {2, 2}), "Assertion failed: p1 != p2");
}

}  // namespace
