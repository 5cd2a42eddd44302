/*
 * Keeps the hall envelope as surfaces, each a rectangle placed by an origin and two axes, holding
 * its openings and referring to a thermal record shared with the hall's parameters. CreateBox or
 * Read fills the set; UpdateAll must then run so that each frame maps hall points into surface
 * coordinates before Irradiance is asked. SurfaceTemperatures writes into the shared records, and
 * TransmissionSums splits areas at a height for the heat balance.
 */
#include "ker/emsurface.h"

#include <algorithm>
#include <cmath>

#include "ker/emreal.h"
#include "ker/emrectangle.h"
#include "lib/exception.h"
#include "lib/medium.h"

namespace {

// Axes that give the surface a frame: both of a sane length and not parallel, so
// that the inverse frame exists and stays finite.
bool UsableAxes(const AgPOINT& u, const AgPOINT& v) {
  double lu = AgLength(u), lv = AgLength(v);
  // Both lengths must lie strictly between 1e-9 and 1e9; a NaN length fails every comparison and
  // is refused too.
  if (!(lu > 1e-9 && lu < 1e9 && lv > 1e-9 && lv < 1e9)) return false;
  // The cross product's length is lu·lv·sin of the angle, so this refuses axes whose sine is at
  // most 1e-9, whatever their lengths.
  return AgLength(u % v) > 1e-9 * lu * lv;
}

// Every real of the geometry record is a length.
constexpr EmRANGE kGeometryReal = EM_LENGTH;

}  // namespace

EmSURFACE::EmSURFACE(EmTHERMAL& rec) : thermal(rec) { holes.surface = this; }

EmSURFACE::~EmSURFACE() = default;

void EmSURFACE::SetGeometry(const AgPOINT& aSize, const AgPOINT& aOrigin, const AgPOINT& aAxis1,
                            const AgPOINT& aAxis2) {
  size = aSize;
  origin = aOrigin;
  axis1 = aAxis1;
  axis2 = aAxis2;
}

void EmSURFACE::Update() {
  frame.SetIdentity();
  // The third axis is the normal, so a point's z in surface coordinates is its offset from the
  // plane.
  frame.ToAxes(origin, axis1, axis2, axis1 % axis2);
  for (LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext()) static_cast<EmHOLE*>(l)->Update();
}

EmBOX EmSURFACE::GetBox() const {
  // Only x and y are widened, by each opening's centre; z keeps size's value, 0 for surfaces built
  // here.
  EmBOX box{AgPOINT(0, 0, 0), size};
  for (const LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext()) {
    const AgPOINT& c = static_cast<const EmHOLE*>(l)->centre;
    box.corner1.x = std::min(box.corner1.x, c.x);
    box.corner1.y = std::min(box.corner1.y, c.y);
    box.corner2.x = std::max(box.corner2.x, c.x);
    box.corner2.y = std::max(box.corner2.y, c.y);
  }
  return box;
}

void EmSURFACE::SplitAreas(EmTHERMAL& out, double h) const {
  double w = size.x, v = size.y;
  out = thermal;
  // For a wall 4 wide and 3 high split at h = 1: above = min(3, 2)·4 = 8 and below = min(3, 1)·4 =
  // 4. At h = 5, above is 0 and below 12; at h ≤ 0, all 12 is above.
  out.areaAbove = std::max(0.0, std::min(v, v - h)) * w;
  out.areaBelow = std::max(0.0, std::min(v, h)) * w;
  for (const LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext()) {
    EmTHERMAL o;
    static_cast<const EmHOLE*>(l)->SplitAreas(o, h);
    out.areaAbove -= o.areaAbove;
    out.areaBelow -= o.areaBelow;
  }
  // Openings larger than the surface would leave negative net areas; these are held at 0.
  if (out.areaAbove < 0) out.areaAbove = 0;
  if (out.areaBelow < 0) out.areaBelow = 0;
}

void EmSURFACE::TransmissionSums(double& a, double& b, double& c, double& d, double h) const {
  EmTHERMAL s;
  SplitAreas(s, h);
  // The surface terms use the net areas with the surface's U and tAdjacent; each opening then adds
  // its own U and tAdjacent.
  a = s.U * s.areaBelow * s.tAdjacent;
  b = s.U * s.areaAbove * s.tAdjacent;
  c = s.U * s.areaBelow;
  d = s.U * s.areaAbove;
  for (const LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext()) {
    EmTHERMAL o;
    static_cast<const EmHOLE*>(l)->SplitAreas(o, h);
    a += o.U * o.areaBelow * o.tAdjacent;
    b += o.U * o.areaAbove * o.tAdjacent;
    c += o.U * o.areaBelow;
    d += o.U * o.areaAbove;
  }
}

double EmSURFACE::Irradiance(const AgPOINT& p) const {
  AgPOINT q = frame.Transform(p);
  // The distance to the plane is |z|, so both sides of a surface get the same value; each opening
  // adds a term computed with the surface's radiant value negated.
  double e = EmRectIrradiance(q.x, q.y, std::fabs(q.z), size.x, size.y, thermal.radiant);
  for (const LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext())
    e += static_cast<const EmHOLE*>(l)->Irradiance(p, -thermal.radiant);
  return e;
}

void EmSURFACE::Read(CdeMEDIUM& s) {
  EmHOLE* hole = nullptr;
  CDE_ENTER();
  CDE_TRY {
    holes.DeleteAll();
    s.ReadBegin(); CDE_CHECK;
    // Size, origin and the two axes: all lengths.
    double v[11];
    for (double& x : v) {
      // Eleven reals in Write's order, each read against the length range.
      x = EmReadReal(s, kGeometryReal); CDE_CHECK;
    }
    s.ReadEnd(1); CDE_CHECK;
    size = AgPOINT(v[0], v[1], 0);
    origin = AgPOINT(v[2], v[3], v[4]);
    axis1 = AgPOINT(v[5], v[6], v[7]);
    axis2 = AgPOINT(v[8], v[9], v[10]);
    if (!UsableAxes(axis1, axis2)) CDE_RAISE(XCDE_INVOLVED);

    s.ReadBegin(); CDE_CHECK;
    while (!s.GetOver()) {
      // The pointer stays set until LinkTo hands the opening to the set, so CDE_TREAT deletes only
      // an unlinked one.
      hole = new EmHOLE;
      hole->Read(s); CDE_CHECK;
      hole->LinkTo(&holes);
      hole = nullptr;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { delete hole; }
  CDE_DONE;
}

void EmSURFACE::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  // Checked before anything is written, so the stream never gets a geometry record that Read
  // refuses.
  CDE_TRY {
    if (!UsableAxes(axis1, axis2)) CDE_RAISE(XCDE_INVOLVED);
    s.WriteBegin(0); CDE_CHECK;
    const double v[11] = {size.x,  size.y,  origin.x, origin.y, origin.z, axis1.x,
                          axis1.y, axis1.z, axis2.x,  axis2.y,  axis2.z};
    for (double x : v) {
      EmWriteReal(s, x, kGeometryReal); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
    s.WriteBegin(0); CDE_CHECK;
    for (const LINK* l = holes.GetFirst(); l != nullptr; l = l->GetNext()) {
      static_cast<const EmHOLE*>(l)->Write(s); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Floor, ceiling and walls are known only by list position; the asserts require that many
// surfaces.
EmSURFACE* EmSURFACESET::Floor() const {
  CDE_ASSERT(Count() >= 1);
  return static_cast<EmSURFACE*>(GetFirst());
}

EmSURFACE* EmSURFACESET::Ceiling() const {
  CDE_ASSERT(Count() >= 2);
  return static_cast<EmSURFACE*>(GetFirst()->GetNext());
}

EmSURFACE* EmSURFACESET::FirstWall() const {
  CDE_ASSERT(Count() >= 3);
  return static_cast<EmSURFACE*>(GetFirst()->GetNext()->GetNext());
}

void EmSURFACESET::CreateBox(const AgPOINT& sz, EmTHERMAL& floor, EmTHERMAL& ceiling,
                             EmTHERMAL& walls) {
  EmSURFACE* surface = nullptr;
  CDE_ENTER();
  CDE_TRY {
    DeleteAll();
    const double L = sz.x, W = sz.y, H = sz.z;
    struct Row {
      EmTHERMAL* rec;
      // Each wall's axis2 is vertical, so its y is height above the floor, which the height split
      // relies on; all four walls share one record.
      AgPOINT size, origin, axis1, axis2;
    };
    const Row rows[6] = {
        {&floor, {L, W, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {&ceiling, {L, W, 0}, {0, 0, H}, {1, 0, 0}, {0, 1, 0}},
        {&walls, {L, H, 0}, {L, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        {&walls, {W, H, 0}, {L, W, 0}, {0, -1, 0}, {0, 0, 1}},
        {&walls, {L, H, 0}, {0, W, 0}, {1, 0, 0}, {0, 0, 1}},
        {&walls, {W, H, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Row& r : rows) {
      surface = new EmSURFACE(*r.rec);
      surface->SetGeometry(r.size, r.origin, r.axis1, r.axis2);
      surface->LinkTo(this);
      surface = nullptr;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete surface; }
  CDE_DONE;
}

void EmSURFACESET::UpdateAll() {
  for (LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) static_cast<EmSURFACE*>(l)->Update();
}

void EmSURFACESET::SurfaceTemperatures(double t) {
  for (LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
    EmSURFACE* s = static_cast<EmSURFACE*>(l);
    EmTHERMAL& rec = s->thermal;
    // Walls share one record, which is recomputed once per wall with the same inputs.
    EmSurfaceExchange(rec, t, rec.tAdjacent);
    for (LINK* h = s->holes.GetFirst(); h != nullptr; h = h->GetNext()) {
      EmHOLE* hole = static_cast<EmHOLE*>(h);
      // An opening uses its own far-side temperature only with EM_HOLE_OWNTEMP; otherwise it uses
      // its surface's.
      double ta = (hole->flags & EM_HOLE_OWNTEMP) ? hole->thermal.tAdjacent : rec.tAdjacent;
      EmSurfaceExchange(hole->thermal, t, ta);
    }
  }
}

void EmSURFACESET::TransmissionSums(double& a, double& b, double& c, double& d, double h) const {
  const EmSURFACE* floor = Floor();
  // The floor's y runs across the plan, so it is not split at h: its full depth puts it wholly
  // below when h > 0, and 0 puts it wholly above. A 10 by 6 floor at h = 1.5 gives below 60, above
  // 0.
  floor->TransmissionSums(a, b, c, d, h > 0 ? floor->size.y : 0.0);
  double sa, sb, sc, sd;
  // Split at 0, the ceiling lies wholly above.
  Ceiling()->TransmissionSums(sa, sb, sc, sd, 0.0);
  a += sa;
  b += sb;
  c += sc;
  d += sd;
  for (const LINK* l = FirstWall(); l != nullptr; l = l->GetNext()) {
    static_cast<const EmSURFACE*>(l)->TransmissionSums(sa, sb, sc, sd, h);
    a += sa;
    b += sb;
    c += sc;
    d += sd;
  }
}

double EmSURFACESET::Irradiance(const AgPOINT& p) const {
  double e = 0;
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
    e += static_cast<const EmSURFACE*>(l)->Irradiance(p);
  return e;
}

void EmSURFACESET::Read(CdeMEDIUM& s, EmTHERMAL& floor, EmTHERMAL& ceiling, EmTHERMAL& walls) {
  EmSURFACE* surface = nullptr;
  CDE_ENTER();
  CDE_TRY {
    DeleteAll();
    s.ReadBegin(); CDE_CHECK;
    while (!s.GetOver()) {
      int n = Count();
      // Binding follows read order, so the stored order of surfaces fixes which record each refers
      // to.
      surface = new EmSURFACE(n == 0 ? floor : n == 1 ? ceiling : walls);
      surface->Read(s); CDE_CHECK;
      surface->LinkTo(this);
      surface = nullptr;
    }
    s.ReadEnd(1); CDE_CHECK;
    // Floor, ceiling and at least one wall: the computations rely on them.
    if (Count() < 3) CDE_RAISE(XCDE_INVOLVED);
  }
  CDE_POINT;
  CDE_TREAT { delete surface; }
  CDE_DONE;
}

void EmSURFACESET::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
      static_cast<const EmSURFACE*>(l)->Write(s); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
