/*
 * Holds the geometry's single tolerance and uses it for coordinate-wise equality of every point
 * kind, beside vector length and angle.
 */
#include "lib/point.h"

#include <algorithm>
#include <cmath>

double AgEpsilon = 1e-13;

// Near compares a non-negative difference with the tolerance, so a negative setting is stored as
// its magnitude: -1e-9 becomes 1e-9.
void AgSetEpsilon(double e) { AgEpsilon = std::fabs(e); }

static bool Near(double a, double b) { return std::fabs(a - b) <= AgEpsilon; }

// With the default 1e-13, (1, 0, 0) equals (1 + 5e-14, 0, 0), but not (1 + 2e-13, 0, 0).
bool operator==(const AgPOINT& a, const AgPOINT& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

bool operator==(const AgCYLPOINT& a, const AgCYLPOINT& b) {
  // Angles are compared as stored numbers, so phi values differing by 2 pi are unequal.
  return Near(a.r, b.r) && Near(a.phi, b.phi) && Near(a.z, b.z);
}

bool operator==(const AgSPHPOINT& a, const AgSPHPOINT& b) {
  return Near(a.r, b.r) && Near(a.phi, b.phi) && Near(a.theta, b.theta);
}

double AgLength(const AgPOINT& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double AgAngle(const AgPOINT& a, const AgPOINT& b) {
  // Rounding can push the ratio of nearly parallel vectors just outside [-1, 1].
  double c = (a * b) / (AgLength(a) * AgLength(b));
  return std::acos(std::clamp(c, -1.0, 1.0));
}
