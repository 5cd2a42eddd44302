/*
 * Converts points between Cartesian, cylindrical and spherical coordinates. Both conversions
 * toward angles take phi from PolarAngle, which snaps coordinates within AgEpsilon of an axis to
 * exact angles.
 */
#include "lib/coordinates.h"

#include <cmath>
#include <numbers>

namespace {

// The angle of (x, y) in (-pi, pi]; the axes within AgEpsilon give exact angles.
double PolarAngle(double x, double y) {
  constexpr double pi = std::numbers::pi;
  // Checked before x, so the origin gets angle 0 and points on the negative x axis get pi, never
  // -pi.
  if (std::fabs(y) <= AgEpsilon) return x >= 0 ? 0.0 : pi;
  if (std::fabs(x) <= AgEpsilon) return y >= 0 ? pi / 2 : -pi / 2;
  double a = std::atan(y / x);
  // atan only gives angles in (-pi/2, pi/2); for x < 0 the result is moved half a turn, e.g. (-1,
  // 1): atan(-1) = -pi/4, plus pi gives 3pi/4.
  if (x < 0) a += y >= 0 ? pi : -pi;
  return a;
}

}  // namespace

AgPOINT AgProjectXY(const AgPOINT& p) { return AgPOINT(p.x, p.y, 0); }

AgPOINT AgFromPolar(double r, double phi, double z) { return AgPOINT(r * std::cos(phi), r * std::sin(phi), z); }

AgPOINT AgFromPolar(const AgCYLPOINT& c) { return AgFromPolar(c.r, c.phi, c.z); }

AgPOINT AgFromSpherical(double r, double phi, double theta) {
  return AgPOINT(r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi), r * std::cos(theta));
}

AgPOINT AgFromSpherical(const AgSPHPOINT& s) { return AgFromSpherical(s.r, s.phi, s.theta); }

AgCYLPOINT AgToPolar(double x, double y, double z) { return AgCYLPOINT(std::sqrt(x * x + y * y), PolarAngle(x, y), z); }

AgCYLPOINT AgToPolar(const AgPOINT& p) { return AgToPolar(p.x, p.y, p.z); }

AgSPHPOINT AgToSpherical(double x, double y, double z) {
  double rho = std::sqrt(x * x + y * y + z * z);
  // theta is measured from the z axis, matching z = r cos(theta) in AgFromSpherical; at the origin
  // it is set to 0 to avoid dividing by zero.
  double theta = std::fabs(rho) > AgEpsilon ? std::acos(z / rho) : 0.0;
  return AgSPHPOINT(rho, PolarAngle(x, y), theta);
}

AgSPHPOINT AgToSpherical(const AgPOINT& p) { return AgToSpherical(p.x, p.y, p.z); }
