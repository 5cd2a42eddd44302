/*
 * Bounding-box helpers that keep corner1 as the lower corner and corner2 as the upper corner.
 */
#include "ker/embox.h"

#include <algorithm>

EmBOX& EmBoxUnion(EmBOX& a, const EmBOX& b) {
  const AgPOINT* corners[4] = {&a.corner1, &a.corner2, &b.corner1, &b.corner2};
  // Starting from a.corner1 and folding in all four corners orders the result even when a's
  // corners were not ordered. Example: a (0,0,0)-(2,2,2) with b (-1,3,1)-(1,4,1) gives
  // (-1,0,0)-(2,4,2).
  AgPOINT lo = *corners[0], hi = *corners[0];
  for (const AgPOINT* c : corners) {
    lo = AgPOINT(std::min(lo.x, c->x), std::min(lo.y, c->y), std::min(lo.z, c->z));
    hi = AgPOINT(std::max(hi.x, c->x), std::max(hi.y, c->y), std::max(hi.z, c->z));
  }
  a.corner1 = lo;
  a.corner2 = hi;
  return a;
}

void EmBoxAddPoint(EmBOX& box, const AgPOINT& p, bool first) {
  // The first point replaces whatever the box held before.
  if (first) {
    box.corner1 = box.corner2 = p;
    return;
  }
  box.corner1 = AgPOINT(std::min(box.corner1.x, p.x), std::min(box.corner1.y, p.y),
                        std::min(box.corner1.z, p.z));
  box.corner2 = AgPOINT(std::max(box.corner2.x, p.x), std::max(box.corner2.y, p.y),
                        std::max(box.corner2.z, p.z));
}
