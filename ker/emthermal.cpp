/*
 * Derives an element's inner surface temperature and its radiant exchange with the hall air.
 */
#include "ker/emthermal.h"

#include <algorithm>
#include <cmath>

double EmSurfaceShare(const EmTHERMAL& t) {
  if (!(t.alpha > 0)) return t.U > 0 ? 1.0 : 0.0;
  double r = std::min(t.U / t.alpha, 1.0);
  return std::isfinite(r) ? r : 0.0;
}

void EmSurfaceExchange(EmTHERMAL& rec, double t, double tAdjacent) {
  double r = EmSurfaceShare(rec);
  // With U = 2 and alpha = 8, r = 0.25; air 20 and far side -10 give 12.5.
  rec.tSurface = t - r * (t - tAdjacent);
  double ts = rec.tSurface + 273.15, ta = t + 273.15;
  rec.radiant = 5.669e-8 * (ts * ts * ts * ts - ta * ta * ta * ta);
}
