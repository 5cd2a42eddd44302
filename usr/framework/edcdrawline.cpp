/*
 * Implements a segment stored as centre, length and angle. UpdateGeometry derives the two world
 * ends from these, Update turns the ends into pixels, and SetTool builds grips on them. ApplyDrag
 * changes the stored centre, angle and length, working on a clone when copying. The ends follow
 * those changes only once UpdateGeometry runs again. TrackDrag changes nothing stored; it only
 * computes XOR feedback pixels from the current ends. Hit testing turns the point into the
 * segment's own frame.
 */
#include "usr/framework/edcdrawline.h"

#include "lib/exception.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/framework/edcmath.h"

#include <cmath>
#include <new>

TEdcDrawLine::TEdcDrawLine(std::uint32_t aType) : TEdcDrawSprite(aType) {}

TEdcDrawLine::TEdcDrawLine(const TEdcDrawCreation& creation) : TEdcDrawSprite(creation.type), kind(creation.kind) {
  const AgPOINT& p0 = creation.points[0];
  const AgPOINT& p1 = creation.points[1];
  const AgPOINT d = p1 - p0;
  // The centre is the midpoint and the direction runs from point 0 to point 1; for example, (0,0)
  // and (4,0) give centre (2,0) and length 4.
  centre = (p0 + p1) / 2;
  length = AgLength(d);
  angle = EdcDirection(d);
}

TEdcDrawLine::TEdcDrawLine(const TEdcDrawLine& other)
    : TEdcDrawSprite(other), kind(other.kind), length(other.length), centre(other.centre), angle(other.angle) {}

TEdcDrawSprite* TEdcDrawLine::Clone() {
  TEdcDrawSprite* copy = nullptr;
  CDE_ENTER(copy);
  CDE_TRY {
    copy = new (std::nothrow) TEdcDrawLine(*this);
    if (copy == nullptr) CDE_RAISE(XALLOC);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return copy;
}

void TEdcDrawLine::Changed() {}

void TEdcDrawLine::UpdateGeometry() {
  for (int i = 0; i < 2; i++)
    ends[i] = EdcTurnAbout(centre + AgPOINT(i == 0 ? -length / 2 : length / 2, 0, 0), centre, angle);
}

void TEdcDrawLine::GetFrame(TEdcDrawFrame& aFrame, double a) { EdcPointsFrame(ends, 2, centre, a, angle, aFrame); }

void TEdcDrawLine::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawSprite::Update(dc);
    CDE_CHECK;
    const TEdcAxes& axes = GetAxes();
    for (int i = 0; i < 2; i++) pixels[i] = axes.PointToPixel(ends[i]);
    if (pixels[1] == pixels[0]) pixels[1].x += 1;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLine::SetTool(int aToolId) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawSprite::SetTool(aToolId);
    EdcShapeGrips(*this, aToolId, firstGrip, 2, pixels, ends);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcDrawLine::HitTest(const TPoint& point) {
  // The base sprite's test comes first; the segment itself is tested only when that test fails.
  if (TEdcDrawSprite::HitTest(point)) return true;
  const double t = GetPickTolerance();
  const AgPOINT q = GetAxes().PixelToPoint(point);
  const double reach = length / 2 + t;
  // A quick reject: a point farther from the centre than half the length plus the tolerance cannot
  // lie in the band.
  if (AgLength(q - centre) > reach) return false;
  // Turning the point back by the angle lays the segment on the local x axis, so the band becomes
  // the box |x| <= reach, |y| <= t. For example, with length 4 and t 0.1, local (2.05, 0.05) hits
  // and (0, 0.2) misses.
  const AgPOINT l = EdcTurnAbout(q, centre, -angle) - centre;
  return -reach <= l.x && l.x <= reach && -t <= l.y && l.y <= t;
}

TEdcDrawSprite* TEdcDrawLine::ApplyDrag(TEdcDrawDrag& drag) {
  TEdcDrawLine* target = this;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    if (drag.mode & EDC_DRAWDRAGCOPY) {
      // When copying, the clone joins the layer and takes over the selection from this line, and
      // every later step changes the clone.
      TEdcSpriteLayer* ly = layer;
      CDE_ASSERT(ly != NULL);
      target = static_cast<TEdcDrawLine*>(Clone());
      CDE_CHECK;
      ly->AddSprite(target);
      ly->Select(this, false, nullptr);
      ly->Select(target, true, nullptr);
    }
    if (drag.mode & EDC_DRAWDRAGROTATE) {
      // In absolute mode the line turns to drag.angle; otherwise it turns by drag.angle. For
      // example, a line at 0.5 rad with an absolute 1.5 rad turns by 1.0.
      const double r = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? drag.angle - target->angle : drag.angle;
      // The centre is turned about the drag centre, so the line orbits that point as well as
      // turning.
      target->centre = EdcTurnAbout(target->centre, drag.centre, r);
      target->angle = NormalizeAngle(target->angle + r, false);
    }
    if (drag.mode & EDC_DRAWDRAGMOVE) {
      if (!(drag.mode & EDC_DRAWDRAGHANDLE)) {
        target->centre += drag.shift;
      } else {
        // A grip drag never copies; it moves one end while the other stays fixed.
        CDE_ASSERT(~drag.mode & EDC_DRAWDRAGCOPY);
        // Index parity picks the end: even grips move end 0 and odd grips move end 1.
        const int i = drag.handle->index & 1;
        const AgPOINT p = ends[i] + drag.shift;
        const AgPOINT& fixed = ends[1 - i];
        AgPOINT d = p - fixed;
        length = AgLength(d);
        centre = fixed + d / 2;
        // For end 0 the difference is reversed, so the angle still points from end 0 to end 1. For
        // example, with end 1 fixed at (4,0) and end 0 moved to (0,2), d is (-4,2), and its
        // reverse (4,-2) runs from end 0 to end 1.
        if (i == 0) d = -d;
        angle = EdcDirection(d);
      }
    }
    target->Changed();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return target;
}

void TEdcDrawLine::TrackDrag(TEdcDrawDrag& drag) {
  const TEdcAxes& axes = GetAxes();
  AgPOINT moved[2] = {ends[0], ends[1]};
  // Here rotation takes the place of the move, whereas ApplyDrag applies both.
  if (drag.mode & EDC_DRAWDRAGROTATE) {
    const double r = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? drag.angle - angle : drag.angle;
    for (AgPOINT& p : moved) p = EdcTurnAbout(p, drag.centre, r);
  } else if (drag.mode & EDC_DRAWDRAGMOVE) {
    if (!(drag.mode & EDC_DRAWDRAGHANDLE))
      for (AgPOINT& p : moved) p += drag.shift;
    else
      moved[drag.handle->index & 1] += drag.shift;
  }
  // The same one-pixel widening as in Update keeps the feedback outline from collapsing.
  for (int i = 0; i < 2; i++) feedback[i] = axes.PointToPixel(moved[i]);
  if (feedback[1] == feedback[0]) feedback[1].x += 1;
}

void TEdcDrawLine::Paint(TDC* dc) { EdcPaintOutline(dc, pixels, 2, StateColor()); }

void TEdcDrawLine::PaintFeedback(TDC* dc) { EdcXorOutline(dc, feedback, 2); }
