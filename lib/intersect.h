// Intersections of lines and planes. Each returns 0 when there is no common
// point, 1 for exactly one (line for two planes), 2 when the two coincide (or
// the line lies in the plane); out parameters are written only for 1.
#pragma once
#include "lib/line.h"
#include "lib/plane.h"
#include "lib/point.h"

int AgIntersectLines(const AgLINE& l1, const AgLINE& l2, AgPOINT& point);
// t on l1 and s on l2.
int AgIntersectLines(const AgLINE& l1, const AgLINE& l2, double& t, double& s);

int AgIntersectLinePlane(const AgPLANE& plane, const AgLINE& line, AgPOINT& point);
// s, t on the plane and w on the line.
int AgIntersectLinePlane(const AgPLANE& plane, const AgLINE& line, double& s, double& t, double& w);

int AgIntersectPlanes(const AgPLANE& p, const AgPLANE& q, AgLINE& line);
