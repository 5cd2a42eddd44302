/*
 * Builds affine transforms by composing elementary matrices onto the one already held, then
 * applies the result to points, lines and planes. Each builder makes an elementary matrix with
 * Elementary, from the rows of the linear part plus a translation column, and hands it to Compose.
 * Compose multiplies it on the left, so each new step acts after the transforms already held.
 * Transform adds the translation only to points; directions go through Linear alone.
 */
#include "lib/matrix.h"

#include <cmath>

#include "lib/exception.h"

namespace {

// An elementary matrix from the rows of its linear part and a translation.
AgMATRIX Elementary(const AgPOINT& r0, const AgPOINT& r1, const AgPOINT& r2, const AgPOINT& t = AgE0) {
  AgMATRIX e;
  const AgPOINT* rows[3] = {&r0, &r1, &r2};
  const double tr[3] = {t.x, t.y, t.z};
  for (int i = 0; i < 3; ++i) {
    e.m[i][0] = rows[i]->x;
    e.m[i][1] = rows[i]->y;
    e.m[i][2] = rows[i]->z;
    e.m[i][3] = tr[i];
  }
  return e;
}

// Chooses which coordinate takes value: k 0 is z, 1 is y, 2 is x. Any other k gives all ones, a
// scale that changes nothing.
AgPOINT Diagonal(int k, double value) {
  switch (k) {
    case 0: return AgPOINT(1, 1, value);
    case 1: return AgPOINT(1, value, 1);
    case 2: return AgPOINT(value, 1, 1);
    default: return AgPOINT(1, 1, 1);
  }
}

}  // namespace

void AgMATRIX::SetIdentity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void AgMATRIX::Translate(double x, double y, double z) { Compose(Elementary(AgE1, AgE2, AgE3, AgPOINT(x, y, z))); }

void AgMATRIX::Scale(double x, double y, double z) {
  Compose(Elementary(AgPOINT(x, 0, 0), AgPOINT(0, y, 0), AgPOINT(0, 0, z)));
}

// With a = π/2, c is 0 and s is 1, so the direction (0,1,0) goes to (0,0,1).
void AgMATRIX::RotateX(double a) {
  double c = std::cos(a), s = std::sin(a);
  Compose(Elementary(AgPOINT(1, 0, 0), AgPOINT(0, c, -s), AgPOINT(0, s, c)));
}

void AgMATRIX::RotateY(double a) {
  double c = std::cos(a), s = std::sin(a);
  Compose(Elementary(AgPOINT(c, 0, s), AgPOINT(0, 1, 0), AgPOINT(-s, 0, c)));
}

void AgMATRIX::RotateZ(double a) {
  double c = std::cos(a), s = std::sin(a);
  Compose(Elementary(AgPOINT(c, -s, 0), AgPOINT(s, c, 0), AgPOINT(0, 0, 1)));
}

void AgMATRIX::Project(int k) { Scale(Diagonal(k, 0.0)); }

void AgMATRIX::Mirror(int k) { Scale(Diagonal(k, -1.0)); }

void AgMATRIX::FromAxes(const AgPOINT& o, const AgPOINT& u, const AgPOINT& v, const AgPOINT& w) {
  Compose(Elementary(AgPOINT(u.x, v.x, w.x), AgPOINT(u.y, v.y, w.y), AgPOINT(u.z, v.z, w.z), o));
}

void AgMATRIX::ToAxes(const AgPOINT& o, const AgPOINT& u, const AgPOINT& v, const AgPOINT& w) {
  // det [u v w] (columns); exactly 0 only for a degenerate frame.
  double D = u.x * v.y * w.z + v.x * w.y * u.z + w.x * u.y * v.z - w.x * v.y * u.z - v.x * u.y * w.z -
             u.x * w.y * v.z;
  CDE_ASSERT(D != 0);
  // The rows are products of two frame axes divided by D. Row 0 meets u with D/D = 1 and meets v
  // and w with 0, so together the rows invert the column matrix [u v w].
  AgMATRIX e = Elementary((v % w) / D, (w % u) / D, (u % v) / D);
  // The inverse's offset is minus the linear inverse applied to o. It is written over the
  // translation column, so that o itself lands at the frame origin.
  AgPOINT t = -e.Transform(o);
  e.m[0][3] = t.x;
  e.m[1][3] = t.y;
  e.m[2][3] = t.z;
  Compose(e);
}

void AgMATRIX::Compose(const AgMATRIX& n) {
  // The product goes to r first, because m is still being read while every entry is summed.
  double r[3][4];
  for (int i = 0; i < 3; ++i) {
    // Example: this translates by (1,0,0) and n scales by 2. The translation column becomes 2·1 +
    // 0 = 2, so the origin ends at (2,0,0): the translate takes effect before the scale.
    for (int j = 0; j < 4; ++j) r[i][j] = n.m[i][0] * m[0][j] + n.m[i][1] * m[1][j] + n.m[i][2] * m[2][j];
    r[i][3] += n.m[i][3];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = r[i][j];
}

AgPOINT AgMATRIX::Linear(const AgPOINT& d) const {
  return AgPOINT(m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                 m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z);
}

AgPOINT AgMATRIX::Transform(const AgPOINT& p) const { return Linear(p) + AgPOINT(m[0][3], m[1][3], m[2][3]); }

AgLINE AgMATRIX::Transform(const AgLINE& l) const {
  AgLINE r;
  r.p = Transform(l.p);
  r.d = Linear(l.d);
  return r;
}

AgPLANE AgMATRIX::Transform(const AgPLANE& pl) const {
  AgPLANE r;
  r.o = Transform(pl.o);
  r.u = Linear(pl.u);
  r.v = Linear(pl.v);
  return r;
}
