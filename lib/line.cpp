/*
 * Builds a line from a point and a direction, asserting the direction is nonzero.
 */
#include "lib/line.h"

#include "lib/exception.h"

AgLINE::AgLINE(const AgPOINT& aP, const AgPOINT& aS) : p(aP), d(aS) { CDE_ASSERT(aS != AgE0); }
