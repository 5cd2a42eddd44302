// Rounding, decimal exponents, angles and integer plane geometry in device pixels.
// Angles are radians unless a name says degrees; vectors are TPoints.
#pragma once
#include "platform/wintypes.h"

// Halves go away from zero: 2.5 -> 3, -2.5 -> -3. Values beyond the int range
// give INT_MIN or INT_MAX, a NaN gives 0.
int RoundToInt(double v);

// v rounded (halves away from zero) to a multiple of 10^k.
double RoundToPow10(double v, int k);

// The mantissa m and exponent e with v = m * 10^e; 0.1 <= |m| < 1 for v != 0,
// m = e = 0 for 0. A value that is not finite comes back as it is, with e = 0.
double SplitPow10(double v, int& e);

// Number of digits of |n| in the radix, at least 1. Asserts radix > 0.
int DigitCount(int n, int radix);

// a modulo 2 pi into [0, 2 pi) when positive, else into (-pi, pi].
double NormalizeAngle(double a, bool positive);
// Remainders keep the sign of the argument: modulo 360 degrees, modulo 2 pi.
double RadToDeg(double radians);
double DegToRad(double degrees);

// Whether p lies inside or on the ellipse inscribed in the corner rectangle.
bool PtInEllipse(const TRect& r, const TPoint& p);
// The point of the ellipse with radii (|r.x|, |r.y|) at the angle, about (0, 0).
TPoint EllipsePoint(const TPoint& r, double angle);
// A vector of the given length in the direction of v; (0, 0) for (0, 0).
TPoint ScaleVector(const TPoint& v, int length);
// v turned by k quarter turns (k taken modulo 4 into 0..3).
TPoint RotateQuarter(const TPoint& v, int k);

int PointDistance(const TPoint& p, const TPoint& q);
// Distance of p from the infinite line through p1 and p2. Asserts p1 != p2.
int LineDistance(const TPoint& p, const TPoint& p1, const TPoint& p2);
// Whether the foot of the perpendicular from p lies on the segment p1-p2, ends
// included. Asserts p1 != p2.
bool WithinSegment(const TPoint& p, const TPoint& p1, const TPoint& p2);
