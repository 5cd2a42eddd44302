/*
 * Solves each intersection as a 3x3 linear system in AgSOLVER: SetRows puts three vectors and a
 * right-hand side into the solver, Eliminate's answer selects between one solution, coincidence
 * and none, and BackSubstitute yields the parameters that the point and line forms turn into
 * geometry.
 */
#include "lib/intersect.h"

#include <cmath>

#include "lib/solver.h"

namespace {

// Each vector becomes a column: row i holds the i-th coordinate of c0, c1, c2 and rhs.
void SetRows(AgSOLVER& sv, const AgPOINT& c0, const AgPOINT& c1, const AgPOINT& c2, const AgPOINT& rhs) {
  const double col[4][3] = {{c0.x, c0.y, c0.z}, {c1.x, c1.y, c1.z}, {c2.x, c2.y, c2.z}, {rhs.x, rhs.y, rhs.z}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) sv.At(i, j) = col[j][i];
}

}  // namespace

int AgIntersectLines(const AgLINE& l1, const AgLINE& l2, double& t, double& s) {
  // t*d1 - s*d2 = p2 - p1
  AgSOLVER sv;
  // The third column is the null vector, leaving t and s as the only unknowns; an answer of 2
  // gives one solution, 1 is reported as coinciding lines and anything else as no common point.
  SetRows(sv, l1.d, -l2.d, AgE0, l2.p - l1.p);
  switch (sv.Eliminate()) {
    case 2:
      sv.BackSubstitute(2);
      t = sv.x[0];
      s = sv.x[1];
      return 1;
    case 1: return 2;
    default: return 0;
  }
}

int AgIntersectLines(const AgLINE& l1, const AgLINE& l2, AgPOINT& point) {
  double t, s;
  int result = AgIntersectLines(l1, l2, t, s);
  if (result == 1) point = l1.Point(t);
  return result;
}

int AgIntersectLinePlane(const AgPLANE& plane, const AgLINE& line, double& s, double& t, double& w) {
  // s*u + t*v - w*d = p - o
  AgSOLVER sv;
  // The unknowns are s and t on the plane and w on the line; an answer of 3 gives one point, 2 is
  // reported as the line lying in the plane.
  SetRows(sv, plane.u, plane.v, -line.d, line.p - plane.o);
  switch (sv.Eliminate()) {
    case 3:
      sv.BackSubstitute(3);
      s = sv.x[0];
      t = sv.x[1];
      w = sv.x[2];
      return 1;
    case 2: return 2;
    default: return 0;
  }
}

int AgIntersectLinePlane(const AgPLANE& plane, const AgLINE& line, AgPOINT& point) {
  double s, t, w;
  int result = AgIntersectLinePlane(plane, line, s, t, w);
  if (result == 1) point = line.Point(w);
  return result;
}

int AgIntersectPlanes(const AgPLANE& p, const AgPLANE& q, AgLINE& line) {
  AgPOINT n = p.Normal();
  AgPOINT m = q.Normal();
  // A line of q that is not parallel to p, unless the planes are parallel.
  AgPOINT dir = q.u;
  // When q.u is perpendicular to p's normal it may run parallel to p, so u + v is tried instead;
  // if the line through q.o still lies in p or misses it, that result is returned and line is left
  // unwritten.
  if (std::fabs(q.u * n) <= AgEpsilon) dir = q.u + q.v;
  AgLINE through;
  through.p = q.o;
  through.d = dir;
  AgPOINT point;
  int result = AgIntersectLinePlane(p, through, point);
  if (result == 1) {
    AgPOINT d = n % m;
    line.p = point;
    // The direction comes from n % m, divided by AgLength(d); the point found on both planes
    // anchors the line.
    line.d = d / AgLength(d);
  }
  return result;
}
