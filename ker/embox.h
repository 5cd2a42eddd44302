// Boxes of the hall model: two corners, corner1 <= corner2 in every coordinate
// when built by the operations here.
#pragma once
#include "lib/point.h"

struct EmBOX {
  AgPOINT corner1;
  AgPOINT corner2;
};

// Widens a to the smallest box holding all four corners of a and b; returns a.
EmBOX& EmBoxUnion(EmBOX& a, const EmBOX& b);

// Bounding box of a sequence of positions: the first point starts the box, every
// further one widens it. A set without members keeps (0,0,0)-(0,0,0).
void EmBoxAddPoint(EmBOX& box, const AgPOINT& p, bool first);
