/*
 * Keeps a rectangle as centre, signed size and angle, and derives from them its four world
 * corners, their pixels and a clipped pixel outline. Update must run after a change so that
 * corners, pixels and outline agree, because ApplyDrag, Admits and TrackDrag read the stored
 * corners. A drag copies, turns or moves the centre, or drags one corner while the opposite one
 * stays, with GripSize turning the new diagonal back into a signed size. TrackDrag only builds the
 * XOR feedback ring; ApplyDrag changes the object itself.
 */
#include "usr/framework/edcdrawrect.h"

#include "lib/coordinates.h"
#include "lib/exception.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/framework/edcmath.h"

#include <cmath>
#include <new>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Corner i in the rectangle's own axes as fractions of (w, h).
constexpr double kCorner[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};

AgPOINT Polar(double length, double direction) {
  return AgPOINT(length * std::cos(direction), length * std::sin(direction), 0);
}

}  // namespace

TEdcDrawRect::TEdcDrawRect(std::uint32_t aType) : TEdcDrawSprite(aType) {}

// Opposite corners p0 (0, 0) and p1 (4, -2) give centre (2, -1) and size (4, -2); the sign of size
// records which corner p0 was, and the angle starts at 0.
TEdcDrawRect::TEdcDrawRect(const TEdcDrawCreation& creation) : TEdcDrawSprite(creation.type), kind(creation.kind) {
  const AgPOINT& p0 = creation.points[0];
  const AgPOINT& p1 = creation.points[1];
  centre = (p0 + p1) / 2;
  size = p1 - p0;
  size.z = 0;
}

TEdcDrawRect::TEdcDrawRect(const TEdcDrawRect& other)
    : TEdcDrawSprite(other), kind(other.kind), size(other.size), centre(other.centre), angle(other.angle) {}

TEdcDrawSprite* TEdcDrawRect::Clone() {
  TEdcDrawSprite* copy = nullptr;
  CDE_ENTER(copy);
  CDE_TRY {
    copy = new (std::nothrow) TEdcDrawRect(*this);
    if (copy == nullptr) CDE_RAISE(XALLOC);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return copy;
}

void TEdcDrawRect::Changed() {}

void TEdcDrawRect::UpdateGeometry() {
  for (int i = 0; i < 4; i++)
    corners[i] = EdcTurnAbout(centre + AgPOINT(kCorner[i][0] * size.x, kCorner[i][1] * size.y, 0), centre, angle);
}

void TEdcDrawRect::GetFrame(TEdcDrawFrame& aFrame, double a) { EdcPointsFrame(corners, 4, centre, a, angle, aFrame); }

void TEdcDrawRect::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawSprite::Update(dc);
    CDE_CHECK;
    const TEdcAxes& axes = GetAxes();
    for (int i = 0; i < 4; i++) pixels[i] = axes.PointToPixel(corners[i]);
    outlineCount = EdcPixelRing(axes, corners, 4, outline);
    if (outlineCount == 5 && outline[2] == outline[4]) outline[4].x += 1;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawRect::SetTool(int aToolId) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawSprite::SetTool(aToolId);
    EdcShapeGrips(*this, aToolId, firstGrip, 4, pixels, corners);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcDrawRect::HitTest(const TPoint& point) {
  if (TEdcDrawSprite::HitTest(point)) return true;
  const double t = GetPickTolerance();
  const AgPOINT q = GetAxes().PixelToPoint(point);
  // Quick reject: a point farther from the centre than half the diagonal plus the tolerance cannot
  // be inside.
  if (AgLength(q - centre) > AgLength(size / 2) + t) return false;
  const double hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
  const AgPOINT l = EdcTurnAbout(q, centre, -angle) - centre;
  const bool inside = -(hw + t) <= l.x && l.x <= hw + t && -(hh + t) <= l.y && l.y <= hh + t;
  if (!inside || !(kind & EDC_DRAWRECT_OUTLINE)) return inside;
  // With the outline kind a hit must also lie outside the box shrunk by t: with hw 2 and t 0.1, x
  // hits only for |l.x| from 1.9 to 2.1 (likewise on y).
  return !(-(hw - t) < l.x && l.x < hw - t && -(hh - t) < l.y && l.y < hh - t);
}

AgPOINT TEdcDrawRect::GripSize(int i, const AgPOINT& p) const {
  const AgPOINT d = p - corners[(i + 2) & 3];
  const AgCYLPOINT polar = AgToPolar(d);
  double beta = 0;
  // beta expresses d in the rectangle's own axes, mirrored per corner so the result reads as the
  // signed size: with angle 0, corner 0 at (-1, -1) and corner 2 dragged to (3, 2), d is (4, 3)
  // and so is the size.
  switch (i) {
    case 0: beta = polar.phi - kPi - angle; break;
    case 1: beta = angle - polar.phi; break;
    case 2: beta = polar.phi - angle; break;
    default: beta = kPi - polar.phi + angle; break;
  }
  return AgFromPolar(polar.r, beta, 0);
}

TEdcDrawSprite* TEdcDrawRect::ApplyDrag(TEdcDrawDrag& drag) {
  TEdcDrawRect* target = this;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    if (drag.mode & EDC_DRAWDRAGCOPY) {
      TEdcSpriteLayer* ly = layer;
      CDE_ASSERT(ly != NULL);
      target = static_cast<TEdcDrawRect*>(Clone());
      CDE_CHECK;
      ly->AddSprite(target);
      ly->Select(this, false, nullptr);
      ly->Select(target, true, nullptr);
    }
    if (drag.mode & EDC_DRAWDRAGROTATE) {
      // Absolute mode turns by the difference: own angle 0.5 and drag angle 1.2 give r 0.7, ending
      // at 1.2.
      const double r = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? drag.angle - target->angle : drag.angle;
      target->centre = EdcTurnAbout(target->centre, drag.centre, r);
      target->angle = NormalizeAngle(target->angle + r, false);
    }
    if (drag.mode & EDC_DRAWDRAGMOVE) {
      if (!(drag.mode & EDC_DRAWDRAGHANDLE)) {
        target->centre += drag.shift;
      } else {
        CDE_ASSERT(~drag.mode & EDC_DRAWDRAGCOPY);
        // Works on this object because a grip move never copies; the new centre is the midpoint
        // between the fixed corner and the dragged one.
        const int i = drag.handle->index & 3;
        const AgPOINT p = corners[i] + drag.shift;
        const AgPOINT fixed = corners[(i + 2) & 3];
        size = GripSize(i, p);
        centre = fixed + (p - fixed) / 2;
      }
    }
    target->Changed();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return target;
}

bool TEdcDrawRect::Admits(const TEdcDrawDrag& drag, double limit) const {
  if (!EdcWithinLimit(size, limit)) return false;
  if (!(drag.mode & EDC_DRAWDRAGMOVE) || !(drag.mode & EDC_DRAWDRAGHANDLE) || drag.handle == nullptr)
    return TEdcDrawSprite::Admits(drag, limit);
  // As ApplyDrag moves the grip's corner with the opposite one fixed.
  const int i = drag.handle->index & 3;
  const AgPOINT p = corners[i] + drag.shift;
  const AgPOINT fixed = corners[(i + 2) & 3];
  return EdcWithinLimit(GripSize(i, p), limit) && EdcWithinLimit(fixed + (p - fixed) / 2, limit);
}

void TEdcDrawRect::TrackDrag(TEdcDrawDrag& drag) {
  const TEdcAxes& axes = GetAxes();
  AgPOINT moved[4] = {corners[0], corners[1], corners[2], corners[3]};
  if (drag.mode & EDC_DRAWDRAGROTATE) {
    const double r = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? drag.angle - angle : drag.angle;
    for (AgPOINT& p : moved) p = EdcTurnAbout(p, drag.centre, r);
  } else if (drag.mode & EDC_DRAWDRAGMOVE) {
    if (!(drag.mode & EDC_DRAWDRAGHANDLE)) {
      for (AgPOINT& p : moved) p += drag.shift;
    } else {
      const int i = drag.handle->index & 3, j = (i + 2) & 3;
      const AgPOINT p = corners[i] + drag.shift;
      const AgPOINT s = GripSize(i, p);
      const double a = angle;
      // e1 and e2: the sides from the fixed corner toward its neighbours.
      AgPOINT e1, e2;
      switch (i) {
        case 0: e1 = Polar(s.x, a + kPi); e2 = Polar(s.y, a - kPi / 2); break;
        case 1: e1 = Polar(s.y, a - kPi / 2); e2 = Polar(s.x, a); break;
        case 2: e1 = Polar(s.x, a); e2 = Polar(s.y, a + kPi / 2); break;
        default: e1 = Polar(s.y, a + kPi / 2); e2 = Polar(s.x, a + kPi); break;
      }
      // The two neighbours are the fixed corner plus one side of the new size each, so the
      // feedback stays a turned rectangle at the object's angle wherever the dragged point goes.
      moved[i] = p;
      moved[(i + 1) & 3] = corners[j] + e2;
      moved[(i + 3) & 3] = corners[j] + e1;
    }
  }
  for (int i = 0; i < 4; i++) feedback[i] = axes.PointToPixel(moved[i]);
  feedback[4] = feedback[0];
  if (feedback[2] == feedback[4]) feedback[4].x += 1;
}

void TEdcDrawRect::Paint(TDC* dc) {
  if (outlineCount > 1) EdcPaintOutline(dc, outline, outlineCount, StateColor());
}

void TEdcDrawRect::PaintFeedback(TDC* dc) { EdcXorOutline(dc, feedback, 5); }
