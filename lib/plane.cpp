/*
 * Builds planes either from two given axes or from a normal, picking orthonormal axes for it, and
 * returns the unit normal as the normalised cross product of the axes.
 */
#include "lib/plane.h"

#include <cmath>
#include <numbers>

#include "lib/exception.h"

AgPLANE::AgPLANE(const AgPOINT& aO, const AgPOINT& aS1, const AgPOINT& aS2) : o(aO), u(aS1), v(aS2) {
  CDE_ASSERT(aS1 % aS2 != AgE0);
}

AgPLANE::AgPLANE(const AgPOINT& aO, const AgPOINT& aN) : o(aO) {
  CDE_ASSERT(aN != AgE0);
  // A reference direction at least 45 degrees away from the normal.
  AgPOINT ref(1, 1, 1);
  // The reference is swapped when its angle to the normal is under 45 or over 135 degrees; for aN
  // = (1, 1, 1) the angle is 0, so ref becomes (-1, 1, 1).
  if (std::fabs(AgAngle(ref, aN) - std::numbers::pi / 2) > std::numbers::pi / 4) ref = AgPOINT(-1, 1, 1);
  AgPOINT second = aN % ref;
  v = second / AgLength(second);
  AgPOINT first = v % aN;
  u = first / AgLength(first);
}

AgPOINT AgPLANE::Normal() const {
  AgPOINT n = u % v;
  return n / AgLength(n);
}
