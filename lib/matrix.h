// The affine matrix: three rows of four, the linear part in the first three
// columns and the translation in the fourth; points are column vectors.
// Every builder composes its transform after what the matrix holds already, so
// builders take effect in call order.
#pragma once
#include "lib/line.h"
#include "lib/plane.h"
#include "lib/point.h"

class AgMATRIX {
 public:
  double m[3][4];

  AgMATRIX() { SetIdentity(); }
  void SetIdentity();

  void Translate(double x, double y, double z);
  void Translate(const AgPOINT& t) { Translate(t.x, t.y, t.z); }
  void Scale(double x, double y, double z);
  void Scale(const AgPOINT& s) { Scale(s.x, s.y, s.z); }
  // Counter-clockwise seen from the positive end of the axis, in radians.
  void RotateX(double a);
  void RotateY(double a);
  void RotateZ(double a);
  // Drops a coordinate: 0 sets z to 0, 1 sets y, 2 sets x; other k change nothing.
  void Project(int k);
  // Negates a coordinate: 0 negates z, 1 y, 2 x; other k change nothing.
  void Mirror(int k);
  // Frame coordinates to world coordinates: columns u, v, w, translation o.
  void FromAxes(const AgPOINT& o, const AgPOINT& u, const AgPOINT& v, const AgPOINT& w);
  // World coordinates to frame coordinates, the inverse of FromAxes.
  void ToAxes(const AgPOINT& o, const AgPOINT& u, const AgPOINT& v, const AgPOINT& w);

  // this := n after this.
  void Compose(const AgMATRIX& n);

  AgPOINT Transform(const AgPOINT& p) const;
  // Points move with the translation, directions with the linear part only.
  AgLINE Transform(const AgLINE& l) const;
  AgPLANE Transform(const AgPLANE& pl) const;

 private:
  AgPOINT Linear(const AgPOINT& d) const;
};
