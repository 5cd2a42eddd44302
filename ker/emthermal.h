// The heat-transfer record of a building element (floor, ceiling, walls, opening).
#pragma once

struct EmTHERMAL {
  double U = 0;          // W/(m2 K) through the element
  double areaAbove = 0;  // m2 above the split height (split operations)
  double areaBelow = 0;  // m2 below the split height (split operations)
  double alpha = 8.0;    // W/(m2 K) between inner surface and hall air
  double tAdjacent = 0;  // deg C on the far side
  double tSurface = 0;   // deg C of the inner surface (computed)
  double radiant = 0;    // W/m2 radiant exchange of the inner surface (computed)
};

// The share of the temperature difference that falls across the inner surface:
// min(U / alpha, 1); a coefficient alpha of 0 or less gives 1 when U > 0, else 0.
double EmSurfaceShare(const EmTHERMAL& t);

// tSurface and radiant of a record for the hall air at t with the far side at tAdjacent.
void EmSurfaceExchange(EmTHERMAL& rec, double t, double tAdjacent);
