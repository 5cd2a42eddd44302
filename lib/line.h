// A line in space: a point and a direction that is never the null vector.
#pragma once
#include "lib/point.h"

struct AgLINE {
  AgPOINT p;
  AgPOINT d{1, 0, 0};

  // The x axis.
  AgLINE() = default;
  AgLINE(const AgPOINT& aP, const AgPOINT& aS);

  // The point at parameter t: p + t*d.
  AgPOINT Point(double t) const { return p + d * t; }
};
