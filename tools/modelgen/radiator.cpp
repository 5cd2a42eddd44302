#include "tools/modelgen/radiator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinDepth = 1e-6;
constexpr double kStopArea = 5000.0;

// View factor from a differential element at the origin to the rectangle [0,u]x[0,v]
// in the parallel plane at distance c; odd in u and in v, so that signed corners add.
double CornerFactor(double u, double v, double c) {
  const double a = u / c;
  const double b = v / c;
  const double sa = std::sqrt(1 + a * a);
  const double sb = std::sqrt(1 + b * b);
  return (a / sa * std::atan(b / sa) + b / sb * std::atan(a / sb)) / (2 * M_PI);
}

}  // namespace

double RadiantPower(const EmitterType& t) { return t.radiantFraction * t.nominalPower; }

double Exitance(const EmitterType& t) { return RadiantPower(t) / (t.length * t.width); }

double Emissivity(const EmitterType& t) {
  const double ts = t.surfaceTemp + 273.15;
  const double ta = kAmbientTemp + 273.15;
  const double black = kSigma * (std::pow(ts, 4) - std::pow(ta, 4));
  return black > 0 ? Exitance(t) / black : HUGE_VAL;
}

double SurfaceIrradiance(const EmitterType& t, const AgPOINT& p) {
  const double c = std::max(p.z, kMinDepth);
  // Corners of the surface relative to the point.
  const double x1 = -t.length / 2 - p.x, x2 = t.length / 2 - p.x;
  const double y1 = -t.width / 2 - p.y, y2 = t.width / 2 - p.y;
  const double f = CornerFactor(x2, y2, c) - CornerFactor(x1, y2, c) -
                   CornerFactor(x2, y1, c) + CornerFactor(x1, y1, c);
  return std::max(0.0, Exitance(t) * f);
}

double StopIrradiance(const EmitterType& t) { return RadiantPower(t) / kStopArea; }
