/*
 * Rounding, power-of-ten splitting, digit counting, angle normalisation and integer plane geometry
 * on pixel points. RoundToInt is the shared final step that turns a double result into a clamped
 * int, and the geometry computes in double so that coordinate differences and products cannot
 * overflow int.
 */
#include "usr/framework/edcmath.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "lib/exception.h"

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

int RoundToInt(double v) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3; NaN gives 0, and values beyond
  // int's range clamp to its ends.
  double r = v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
  if (std::isnan(r)) return 0;
  if (r >= double(INT_MAX)) return INT_MAX;
  if (r <= double(INT_MIN)) return INT_MIN;
  return int(r);
}

double RoundToPow10(double v, int k) {
  // Divide by the exact power of ten rather than multiply by its inexact inverse.
  double r;
  if (k < 0) {
    double p = std::pow(10.0, -k);
    double q = v * p;
    // Beyond 2^53 units every double is already a whole number of them; the
    // product may even overflow.
    if (!(std::fabs(q) < 0x1p53)) return v;
    // E.g. v = 1.2345 with k = -2: p = 100, q = 123.45 rounds to 123, and 123 / 100 gives 1.23.
    r = std::trunc(q > 0 ? q + 0.5 : q - 0.5) / p;
  } else {
    double p = std::pow(10.0, k);
    double q = v / p;
    if (!(std::fabs(q) < 0x1p53)) return v;
    // E.g. v = 1234 with k = 2: q = 12.34 rounds to 12, and 12 * 100 gives 1200.
    r = std::trunc(q > 0 ? q + 0.5 : q - 0.5) * p;
  }
  // Zero and what rounds to it would come out as -0, which "%lg" prints as "-0".
  return r == 0.0 ? 0.0 : r;
}

double SplitPow10(double v, int& e) {
  e = 0;
  if (v == 0.0 || !std::isfinite(v)) return v;
  // A negative value is split as its magnitude, so that |m| lies in [0.1, 1) too.
  double a = std::fabs(v);
  int b = 0;
  std::frexp(a, &b);
  // Estimates the decimal exponent from the binary one, then raises it when the mantissa reaches
  // 1; e.g. 500: b = 9, 9 * 0.301 rounds to 3, so m = 0.5.
  e = RoundToInt(b * std::log(2.0) / std::log(10.0));
  double m = a / std::pow(10.0, e);
  if (m >= 1.0) {
    ++e;
    m = a / std::pow(10.0, e);
  }
  return v < 0 ? -m : m;
}

int DigitCount(int n, int radix) {
  CDE_ASSERT(radix > 0);
  // The magnitude is taken in unsigned long long, so negating INT_MIN does not overflow.
  unsigned long long u = n < 0 ? 0ULL - (unsigned long long)(long long)n : (unsigned long long)n;
  // In radix 1 the count is the value itself, at least one: 5 gives 5 and 0 gives 1.
  if (radix == 1) return u > 1 ? int(u) : 1;  // tally marks; dividing by 1 would never end
  int count = 1;
  // Counts divisions until the value drops below the radix; e.g. 1000 in radix 10 gives 4.
  while (u >= (unsigned long long)radix) {
    u /= (unsigned long long)radix;
    ++count;
  }
  return count;
}

double NormalizeAngle(double a, bool positive) {
  double r = std::fmod(a, kTwoPi);
  if (positive) {
    if (r < 0) r += kTwoPi;
    if (r >= kTwoPi) r = 0.0;  // a tiny negative remainder rounds up to 2 pi
    return r;
  }
  // Otherwise the result lies in (-pi, pi]; e.g. 3 pi / 2 becomes -pi / 2.
  if (r > kPi) r -= kTwoPi;
  if (r <= -kPi) r += kTwoPi;
  return r;
}

// fmod keeps the input's sign, so 5 pi / 2 gives 90 and a negative angle stays negative.
double RadToDeg(double radians) { return std::fmod(radians * 180.0 * (1.0 / kPi), 360.0); }

double DegToRad(double degrees) { return std::fmod(degrees * kPi * (1.0 / 180.0), kTwoPi); }

bool PtInEllipse(const TRect& r, const TPoint& p) {
  double cx = (double(r.left) + r.right) * 0.5, cy = (double(r.top) + r.bottom) * 0.5;
  double a = (double(r.right) - r.left) * 0.5, b = (double(r.bottom) - r.top) * 0.5;
  double dx = p.x - cx, dy = p.y - cy;
  // The ellipse equation x²/a² + y²/b² <= 1 multiplied through by a²b², which avoids dividing by a
  // zero half-axis.
  return b * b * dx * dx + a * a * dy * dy <= a * a * b * b;
}

TPoint EllipsePoint(const TPoint& r, double angle) {
  // The radii are taken as magnitudes, so negative parts give the same ellipse.
  return {RoundToInt(std::fabs(double(r.x)) * std::cos(angle)), RoundToInt(std::fabs(double(r.y)) * std::sin(angle))};
}

TPoint ScaleVector(const TPoint& v, int length) {
  if (v.x == 0) {
    if (v.y == 0) return {0, 0};
    return {0, v.y > 0 ? length : -length};
  }
  // Keeps the direction of v and scales it to length; e.g. (3, 4) at 10: k = 4/3, x = 10 / (5/3) =
  // 6, giving (6, 8).
  double s = v.x > 0 ? double(length) : -double(length);
  double k = double(v.y) / double(v.x);
  double x = s / std::sqrt(k * k + 1.0);
  return {RoundToInt(x), RoundToInt(k * x)};
}

TPoint RotateQuarter(const TPoint& v, int k) {
  // k is brought into 0..3 even when negative, so -1 turns the same way as 3.
  switch (((k % 4) + 4) % 4) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
  }
}

int PointDistance(const TPoint& p, const TPoint& q) {
  return RoundToInt(std::hypot(double(q.x) - p.x, double(q.y) - p.y));
}

int LineDistance(const TPoint& p, const TPoint& p1, const TPoint& p2) {
  CDE_ASSERT(p1 != p2);
  double a = double(p2.y) - p1.y;
  double b = double(p1.x) - p2.x;
  // a, b, c describe the line through p1 and p2 as a x + b y + c = 0; the distance is |a x + b y +
  // c| divided by the normal's length.
  double c = double(p1.y) * (double(p2.x) - p1.x) - double(p1.x) * (double(p2.y) - p1.y);
  return RoundToInt(std::fabs(p.x * a + p.y * b + c) / std::sqrt(a * a + b * b));
}

bool WithinSegment(const TPoint& p, const TPoint& p1, const TPoint& p2) {
  CDE_ASSERT(p1 != p2);
  double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  double d1 = dx * (double(p.x) - p1.x) + dy * (double(p.y) - p1.y);
  double d2 = dx * (double(p.x) - p2.x) + dy * (double(p.y) - p2.y);
  // The projections of p measured from each end have opposite signs, or one is zero, exactly when
  // p falls between p1 and p2 along the segment, ends included.
  return d1 * d2 <= 0.0;
}
