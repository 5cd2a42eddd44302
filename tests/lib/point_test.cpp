/*
 * Checks the three-dimensional point types and their helpers against hand-computed values;
 * equality of AgPOINT, AgCYLPOINT and AgSPHPOINT compares each stored coordinate within the shared
 * tolerance AgEpsilon.
 */
#include "lib/point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Each coordinate may differ by up to AgEpsilon inclusive, so a point 1e-13 off on every axis
// still equals the origin, although its distance from it is about 1.7e-13.
TEST(Point, EqualityIsAnInclusiveBoxTestPerCoordinate) {
  struct Case {
    AgPOINT a, b;
    bool equal;
  } cases[] = {
      {{0, 0, 1e-13}, AgE0, true},
      {{0, 0, 2e-13}, AgE0, false},
      {{1e-13, 1e-13, 1e-13}, AgE0, true},  // farther than 1e-13, still equal
      {{0, 0, 1e-13}, {0, 0, 2e-13}, true},
      {{-1e-13, 0, 0}, AgE0, true},
      {{0, -2e-13, 0}, AgE0, false},
      {{1, 2, 3}, {1, 2, 3.0000001}, false},
      {{1e6, -1e6, 0}, {1e6, -1e6, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.x << " " << c.a.y << " " << c.a.z;
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(Point, CylindricalAndSphericalCompareTheStoredNumbers) {
  EXPECT_TRUE(AgCYLPOINT(1, 0, 2) == AgCYLPOINT(1, 1e-13, 2));
  EXPECT_FALSE(AgCYLPOINT(1, pi, 0) == AgCYLPOINT(1, -pi, 0));  // same place, no wrap-around
  EXPECT_TRUE(AgSPHPOINT(1, 2, 3) != AgSPHPOINT(1, 2, 3.1));
  EXPECT_TRUE(AgSPHPOINT(1, 2, 3) == AgSPHPOINT(1, 2, 3));
}

TEST(Point, Arithmetic) {
  AgPOINT a(1, 2, 3), b(-4, 5, 0.5);
  EXPECT_EQ(a + b, AgPOINT(-3, 7, 3.5));
  EXPECT_EQ(a - b, AgPOINT(5, -3, 2.5));
  EXPECT_EQ(-a, AgPOINT(-1, -2, -3));
  // '*' between two points is the dot product, 7.5 here.
  EXPECT_DOUBLE_EQ(a * b, -4 + 10 + 1.5);
  EXPECT_EQ(a * 2.0, AgPOINT(2, 4, 6));
  EXPECT_EQ(a / 2.0, AgPOINT(0.5, 1, 1.5));

  AgPOINT c = a;
  EXPECT_EQ(c += b, a + b);
  EXPECT_EQ(c -= b, a);
  EXPECT_EQ(c *= 3, AgPOINT(3, 6, 9));
  EXPECT_EQ(c /= 3, a);
  EXPECT_EQ(AgPOINT(), AgE0);
}

TEST(Point, CrossProductIsRightHanded) {
  EXPECT_EQ(AgE1 % AgE2, AgE3);
  EXPECT_EQ(AgE2 % AgE3, AgE1);
  EXPECT_EQ(AgE3 % AgE1, AgE2);
  EXPECT_EQ(AgE2 % AgE1, AgPOINT(0, 0, -1));
  AgPOINT a(1, 2, 3), b(-4, 5, 0.5);
  AgPOINT c = a;
  c %= b;
  EXPECT_EQ(c, a % b);
  // With a = (1, 2, 3) and b = (-4, 5, 0.5) this is (-14, -12.5, 13), and it must be orthogonal to
  // both.
  EXPECT_EQ(c, AgPOINT(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4));
  EXPECT_NEAR(c * a, 0, 1e-12);
  EXPECT_NEAR(c * b, 0, 1e-12);
}

TEST(Point, LengthAndAngle) {
  // 4 + 9 + 36 = 49, so the length is exactly 7.
  EXPECT_DOUBLE_EQ(AgLength(AgPOINT(2, 3, 6)), 7);
  EXPECT_DOUBLE_EQ(AgAngle(AgE1, AgE2), pi / 2);
  EXPECT_DOUBLE_EQ(AgAngle(AgE1, -AgE1), pi);
  EXPECT_DOUBLE_EQ(AgAngle(AgE1, AgPOINT(1, 1, 0)), pi / 4);
  // Nearly parallel vectors whose rounded ratio leaves [-1, 1] give an angle, not NaN.
  AgPOINT v(0.1, 0.2, 0.3);
  for (double s : {3.0, 7.0, 1e-3, 12345.678}) {
    EXPECT_FALSE(std::isnan(AgAngle(v, v * s)));
    EXPECT_NEAR(AgAngle(v, v * s), 0, 1e-7);
    EXPECT_NEAR(AgAngle(v, v * -s), pi, 1e-7);
  }
}

TEST(Point, EpsilonIsTheToleranceOfEquality) {
  EXPECT_DOUBLE_EQ(AgEpsilon, 1e-13);
  // AgSetEpsilon stores the magnitude of its argument; the default is put back afterwards because
  // every later comparison reads the same global.
  AgSetEpsilon(-1e-3);
  EXPECT_DOUBLE_EQ(AgEpsilon, 1e-3);
  EXPECT_TRUE(AgPOINT(0, 0, 5e-4) == AgE0);
  AgSetEpsilon(1e-13);
  EXPECT_FALSE(AgPOINT(0, 0, 5e-4) == AgE0);
}

}  // namespace
