/*
 * An opening's own fields hold its data. Update must run once it sits in a surface's EmHOLESET,
 * and derives the corners in surface coordinates and the frame from hall coordinates to the
 * opening's own. SplitAreas cuts the corner polygon at a height to share the area above and below
 * it. Irradiance maps a hall point through the frame into EmRectIrradiance. Read and Write move
 * the same eight reals through one range table, then the flags and description.
 */
#include "ker/emhole.h"

#include <cmath>
#include <cstddef>

#include "ker/emreal.h"
#include "ker/emrectangle.h"
#include "ker/emsurface.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/medium.h"

EmHOLE::EmHOLE() = default;

// The base is built fresh rather than copied, so the copy takes no place in the other's set.
EmHOLE::EmHOLE(const EmHOLE& other)
    : LINK(),
      flags(other.flags),
      size(other.size),
      centre(other.centre),
      angle(other.angle),
      thermal(other.thermal) {
  StrCopy(description, other.description, sizeof description);
}

EmHOLE::~EmHOLE() = default;

EmSURFACE* EmHOLE::Surface() const {
  auto* holeSet = static_cast<EmHOLESET*>(GetList());
  CDE_ASSERT(holeSet != NULL && holeSet->surface != NULL);
  return holeSet->surface;
}

void EmHOLE::Update() {
  const EmSURFACE* s = Surface();
  double hw = size.x / 2, hh = size.y / 2;
  const AgPOINT local[4] = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
  AgMATRIX place;
  place.RotateZ(angle);
  place.Translate(centre);
  for (int i = 0; i < 4; ++i) corners[i] = place.Transform(local[i]);

  frame.SetIdentity();
  frame.ToAxes(s->origin, s->axis1, s->axis2, s->axis1 % s->axis2);
  frame.Translate(-centre);
  frame.RotateZ(-angle);
  // The last shift puts the corner at (-hw, -hh) on the origin, so the opening spans [0, size.x] x
  // [0, size.y], as EmRectIrradiance expects.
  frame.Translate(hw, hh, 0);
}

void EmHOLE::SplitAreas(EmTHERMAL& out, double h) const {
  // The part of the corner polygon above h: at most the four corners and one crossing.
  AgPOINT part[8];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const AgPOINT& c = corners[i];
    const AgPOINT& prev = corners[(i + 3) % 4];
    const AgPOINT& next = corners[(i + 1) % 4];
    // A corner on the line counts only when a neighbour lies above it, so that it bounds the upper
    // part. Example: a 2 by 1 opening centred at the origin and cut at 0 keeps (1,0), (1,0.5),
    // (-1,0.5) and (-1,0), which gives area 1 above and 1 below.
    if (c.y > h || (c.y == h && (prev.y > h || next.y > h))) part[n++] = c;
    if ((c.y < h && next.y > h) || (c.y > h && next.y < h)) {
      double x = c.x - (c.x - next.x) * (c.y - h) / (c.y - next.y);
      part[n++] = AgPOINT(x, h, 0);
    }
  }
  out = thermal;
  if (!(flags & EM_HOLE_OWNTEMP)) out.tAdjacent = Surface()->thermal.tAdjacent;
  out.areaAbove = EmPolygonArea(part, n);
  out.areaBelow = size.x * size.y - out.areaAbove;
}

double EmHOLE::Irradiance(const AgPOINT& p, double offset) const {
  AgPOINT q = frame.Transform(p);
  // The absolute distance lets the opening radiate to both sides of its plane.
  return EmRectIrradiance(q.x, q.y, std::fabs(q.z), size.x, size.y, thermal.radiant + offset);
}

namespace {
// The record's reals: size, centre, angle, then the heat-transfer record.
constexpr EmRANGE kReals[8] = {EM_LENGTH,  EM_LENGTH,      EM_LENGTH,      EM_LENGTH,
                               EM_ANYREAL, EM_COEFFICIENT, EM_COEFFICIENT, EM_TEMPERATURE};
}  // namespace

void EmHOLE::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    double v[8];
    for (int i = 0; i < 8; ++i) {
      // A value out of range leaves here, before any member changes.
      v[i] = EmReadReal(s, kReals[i]); CDE_CHECK;
    }
    size = AgPOINT(v[0], v[1], 0);
    centre = AgPOINT(v[2], v[3], 0);
    angle = v[4];
    thermal.U = v[5];
    thermal.alpha = v[6];
    thermal.tAdjacent = v[7];
    if (!s.GetOver()) {
      flags = s.ReadInt(); CDE_CHECK;
      s.ReadStr(description, sizeof description); CDE_CHECK;
    } else {
      // A record that ends after its reals gives the opening its own temperature and the
      // description "-".
      flags = EM_HOLE_OWNTEMP;
      StrCopy(description, "-", sizeof description);
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmHOLE::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    const double v[8] = {size.x,    size.y,        centre.x,      centre.y,
                         angle,     thermal.U,     thermal.alpha, thermal.tAdjacent};
    for (int i = 0; i < 8; ++i) {
      EmWriteReal(s, v[i], kReals[i]); CDE_CHECK;
    }
    s.WriteInt(flags); CDE_CHECK;
    s.WriteStr(description, -1); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
