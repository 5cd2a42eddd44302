// A plane in space: origin o and two axes u, v that are never parallel; its
// points are o + s*u + t*v.
#pragma once
#include "lib/point.h"

struct AgPLANE {
  AgPOINT o;
  AgPOINT u{1, 0, 0};
  AgPOINT v{0, 1, 0};

  // The xy plane.
  AgPLANE() = default;
  // From an origin and two directions, kept as they are.
  AgPLANE(const AgPOINT& aO, const AgPOINT& aS1, const AgPOINT& aS2);
  // From an origin and a normal; the axes are unit vectors with u x v along aN.
  AgPLANE(const AgPOINT& aO, const AgPOINT& aN);

  AgPOINT Point(double s, double t) const { return o + u * s + v * t; }
  AgPOINT Normal() const;
};
