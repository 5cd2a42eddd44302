#include "tools/modelgen/radiator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinDepth = 1e-6;
constexpr double kStopArea = 2e4;
// Cut-offs spread over the soft edge: the beam is the mean of these sharp beams.
constexpr int kEdgeSteps = 5;

// View factor from a differential element at the origin to the rectangle [0,u]x[0,v]
// in the parallel plane at distance c; odd in u and in v, so that signed corners add.
double CornerFactor(double u, double v, double c) {
  const double a = u / c;
  const double b = v / c;
  const double sa = std::sqrt(1 + a * a);
  const double sb = std::sqrt(1 + b * b);
  return (a / sa * std::atan(b / sa) + b / sb * std::atan(a / sb)) / (2 * M_PI);
}

// View factor to the rectangle [x1,x2]x[y1,y2] (relative to the point) at depth c.
double RectFactor(double x1, double x2, double y1, double y2, double c) {
  if (x1 >= x2 || y1 >= y2) return 0.0;
  return CornerFactor(x2, y2, c) - CornerFactor(x1, y2, c) - CornerFactor(x2, y1, c) +
         CornerFactor(x1, y1, c);
}

double Radians(double deg) { return deg * M_PI / 180.0; }

}  // namespace

Reflector KindReflector(const std::string& kind) {
  // Luminous plaques sit in a polished hood whose sides and ends shade the flat
  // rays and turn them down. A tube radiates along itself as a Lambert surface;
  // the reflector's sides shade across it, its end caps only the flattest rays.
  if (kind == "bright") return {65.0, 65.0};
  return {75.0, 60.0};
}

double RadiantPower(const EmitterType& t) { return t.radiantFraction * t.nominalPower; }

double Exitance(const EmitterType& t) { return RadiantPower(t) / (t.length * t.width); }

double Emissivity(const EmitterType& t) {
  const double ts = t.surfaceTemp + 273.15;
  const double ta = kAmbientTemp + 273.15;
  const double black = kSigma * (std::pow(ts, 4) - std::pow(ta, 4));
  return black > 0 ? Exitance(t) / black : HUGE_VAL;
}

double SurfaceIrradiance(const EmitterType& t, const AgPOINT& p) {
  if (p.z > kModelDepth) return 0.0;
  const double c = std::max(p.z, kMinDepth);
  const Reflector r = KindReflector(t.kind);
  // The aperture relative to the point.
  const double x1 = -t.length / 2 - p.x, x2 = t.length / 2 - p.x;
  const double y1 = -t.width / 2 - p.y, y2 = t.width / 2 - p.y;
  double e = 0;
  for (int k = 0; k < kEdgeSteps; ++k) {
    const double spread = kEdgeSpread * (2.0 * k / (kEdgeSteps - 1) - 1.0);
    const double ta = std::tan(Radians(r.along + spread));
    const double tc = std::tan(Radians(r.across + spread));
    // The elements that see the point inside this beam lie within c ta along and
    // c tc across of it; the beam's share of the projected solid angle.
    const double seen = RectFactor(std::max(x1, -c * ta), std::min(x2, c * ta),
                                   std::max(y1, -c * tc), std::min(y2, c * tc), c);
    const double share = 4 * CornerFactor(ta, tc, 1.0);
    e += seen / share;
  }
  return std::max(0.0, Exitance(t) * e / kEdgeSteps);
}

double StopIrradiance(const EmitterType& t) { return RadiantPower(t) / kStopArea; }
