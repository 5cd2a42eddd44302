/*
 * Computes a polygon's area by the shoelace sum, and the irradiance of a rectangle at a point off
 * its plane as a signed sum of four corner terms.
 */
#include "ker/emrectangle.h"

#include <cmath>
#include <numbers>

double EmPolygonArea(const AgPOINT* p, int n) {
  if (n < 3) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const AgPOINT& a = p[(i + 1) % n];
    sum += a.x * (p[(i + 2) % n].y - p[i].y);
  }
  return 0.5 * std::fabs(sum);
}

namespace {

// Solid-angle term of one corner (u, v) of the rectangle relative to the foot.
double CornerTerm(double u, double v, double h) {
  return std::atan(u * v / (h * std::sqrt(u * u + v * v + h * h)));
}

}  // namespace

double EmRectIrradiance(double x, double y, double h, double a, double b, double E) {
  // The floor on h keeps CornerTerm from dividing by zero for a point on the plane.
  if (h < 0.01) h = 0.01;
  double x1 = -x, x2 = a - x, y1 = -y, y2 = b - y;
  // The signs add and subtract the corners' quadrants around the foot.
  double s = CornerTerm(x2, y2, h) - CornerTerm(x1, y2, h) - CornerTerm(x2, y1, h) +
             CornerTerm(x1, y1, h);
  return E * 0.5 * (1.0 / std::numbers::pi) * s;
}
