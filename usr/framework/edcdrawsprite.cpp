/*
 * Supplies the drawing sprites' shared behaviour: layer-backed colours, axes, tolerance and grip
 * size, the grip array, geometry refresh and the mouse drag. Update runs UpdateGeometry, GetFrame
 * at angle 0, then ComputePoints, and IsInRect, Admits, Commit and ComputeDrag read the resulting
 * frame points. A drag runs BeginDrag, any number of DragTo calls, then EndDrag, with CancelDrag
 * possible between; each computes a TEdcDrawDrag through ComputeDrag. The static drag_ is shared
 * by all sprites: the current sprite fixes mode, grip and rotation start on the first call and the
 * others reuse them.
 */
#include "usr/framework/edcdrawsprite.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/framework/edcmath.h"

#include <cmath>
#include <numbers>

TEdcDrawSprite::SharedDrag TEdcDrawSprite::drag_;

TEdcDrawSprite::TEdcDrawSprite(std::uint32_t aType) : type(aType) { CDE_ASSERT(aType != 0); }

// Only the type is copied; the base part is default constructed and the rest of this class starts
// from its defaults.
TEdcDrawSprite::TEdcDrawSprite(const TEdcDrawSprite& other) : TEdcSprite(), type(other.type) {}

TEdcDrawSprite::~TEdcDrawSprite() = default;

// ---- What the layer gives ------------------------------------------------------

TEdcDrawLayer* TEdcDrawSprite::GetDrawLayer() const { return static_cast<TEdcDrawLayer*>(layer); }

const COLORREF* TEdcDrawSprite::GetColors() const {
  TEdcDrawLayer* ly = GetDrawLayer();
  CDE_ASSERT(ly != NULL);
  return ly->colors;
}

TEdcAxes& TEdcDrawSprite::GetAxes() const {
  TEdcDrawLayer* ly = GetDrawLayer();
  CDE_ASSERT(ly != NULL && ly->axes != NULL);
  return *ly->axes;
}

double TEdcDrawSprite::GetPickTolerance() const {
  TEdcDrawLayer* ly = GetDrawLayer();
  CDE_ASSERT(ly != NULL);
  return ly->pickTolerance;
}

TSize TEdcDrawSprite::GetGripSize() const {
  TEdcDrawLayer* ly = GetDrawLayer();
  CDE_ASSERT(ly != NULL);
  return ly->gripSize;
}

COLORREF TEdcDrawSprite::StateColor() const {
  const COLORREF* colors = GetColors();
  // colors[0] serves inactive sprites, colors[1] active ones and colors[2] active selected ones.
  if (!(state & EDC_SsACTIVE)) return colors[0];
  return (state & EDC_SsSELECTED) ? colors[2] : colors[1];
}

// ---- Grips -------------------------------------------------------------------------

TEdcDrawHandle* TEdcDrawSprite::AddHandles(int n) {
  TEdcDrawHandle* first = nullptr;
  CDE_ASSERT(n > 0);
  CDE_ENTER(first);
  CDE_TRY {
    const int at = grips.Count();
    TEdcDrawHandle* added = grips.Append(n);
    CDE_CHECK;
    if (added == nullptr) CDE_RAISE(XALLOC);
    for (int i = at; i < at + n; i++) grips[i] = TEdcDrawHandle();
    first = &grips[at];
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return first;
}

// Drops the grip first points at and every grip after it.
void TEdcDrawSprite::RemoveHandles(TEdcDrawHandle* first) {
  CDE_ENTER();
  CDE_TRY {
    if (first != nullptr) grips.Truncate(first);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Where boxes overlap, the first grip in array order wins.
TEdcDrawHandle* TEdcDrawSprite::FindHandle(const TPoint& point) {
  for (int i = 0; i < grips.Count(); i++) {
    if (grips[i].Contains(point)) return &grips[i];
  }
  return nullptr;
}

// ---- Sprite operations ---------------------------------------------------------------

void TEdcDrawSprite::SetTool(int aToolId) { toolId = aToolId; }

void TEdcDrawSprite::Update(TDC*) {
  CDE_ENTER();
  CDE_TRY {
    UpdateGeometry();
    CDE_CHECK;
    GetFrame(frame, 0.0);
    CDE_CHECK;
    frame.ComputePoints();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcDrawSprite::IsInRect(const TRect& rect) {
  const TEdcAxes& axes = GetAxes();
  // Both diagonal ends of the frame, as pixels, must lie in rect.
  const TPoint a = axes.PointToPixel(frame.points[EDC_DRAWPTBOTTOMLEFT]);
  const TPoint b = axes.PointToPixel(frame.points[EDC_DRAWPTTOPRIGHT]);
  return rect.Contains(a) && rect.Contains(b);
}

// Only the current sprite is hit through its grips; shapes add their own body test.
bool TEdcDrawSprite::HitTest(const TPoint& point) { return IsCurrent() && FindHandle(point) != nullptr; }

void TEdcDrawSprite::PaintHandles(TDC* dc) {
  if (dc == nullptr) return;
  for (int i = 0; i < grips.Count(); i++) {
    if (grips[i].flags & EDC_HfVISIBLE) dc->InvertRect(grips[i].Box());
  }
}

void TEdcDrawSprite::UpdateGeometry() {}
void TEdcDrawSprite::GetFrame(TEdcDrawFrame&, double) {}
TEdcDrawSprite* TEdcDrawSprite::ApplyDrag(TEdcDrawDrag&) { return this; }

bool TEdcDrawSprite::Admits(const TEdcDrawDrag& drag, double limit) const {
  AgPOINT c = frame.points[EDC_DRAWPTCENTRE];
  if (drag.mode & EDC_DRAWDRAGROTATE) {
    // The base checks only where the frame centre ends up, or for a grip move the grip's new world
    // point.
    const double r = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? drag.angle - frame.ownAngle : drag.angle;
    c = EdcTurnAbout(c, drag.centre, r);
  }
  if (drag.mode & EDC_DRAWDRAGMOVE) {
    if (!(drag.mode & EDC_DRAWDRAGHANDLE)) c += drag.shift;
    else if (drag.handle == nullptr || !EdcWithinLimit(drag.handle->point + drag.shift, limit)) return false;
  }
  return EdcWithinLimit(c, limit);
}
void TEdcDrawSprite::TrackDrag(TEdcDrawDrag&) {}
void TEdcDrawSprite::PaintFeedback(TDC*) {}

// Skipped while the layout is already obsolete; otherwise marks the paint obsolete, and the layout
// too when the frame's left, right, bottom or top midpoint leaves the axes' ranges.
void TEdcDrawSprite::Commit(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDocument* doc = GetAppDocument();
    if (doc->IsObsolete(EDC_LAYOUT)) return;
    Update(dc);
    CDE_CHECK;
    if (state & EDC_SsACTIVE) {
      // Grips hold pixel and world copies of the points, so an active sprite rebuilds them after
      // Update.
      SetTool(toolId);
      CDE_CHECK;
    }
    doc->MarkObsolete(EDC_PAINT);
    double xMin, xMax, yMin, yMax;
    GetAxes().GetXRange(xMin, xMax);
    GetAxes().GetYRange(yMin, yMax);
    if (frame.points[EDC_DRAWPTLEFT].x < xMin || frame.points[EDC_DRAWPTRIGHT].x > xMax ||
        frame.points[EDC_DRAWPTBOTTOM].y < yMin || frame.points[EDC_DRAWPTTOP].y > yMax)
      doc->MarkObsolete(EDC_LAYOUT);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- The drag --------------------------------------------------------------------------

bool TEdcDrawSprite::ComputeDrag(TEdcDrawDrag& drag, std::int32_t word, const TPoint& start, const TPoint& offset,
                                 bool first) {
  const TEdcAxes& axes = GetAxes();
  const TPoint pointer(start.x + offset.x, start.y + offset.y);
  // Only the current sprite sets the shared mode, on the first call of a drag; other sprites reuse
  // what it left in drag_.
  if (IsCurrent() && first) {
    drag_.mode = 0;
    drag_.grip = nullptr;
    if (word & EDC_DRAGWORD_MOVE) {
      drag_.mode = EDC_DRAWDRAGMOVE;
      drag_.grip = FindHandle(start);
      if (drag_.grip != nullptr) drag_.mode |= EDC_DRAWDRAGHANDLE;
    }
    if (word & EDC_DRAGWORD_ROTATE) {
      // Rotation replaces any move mode, so a word with both bits rotates.
      drag_.mode = EDC_DRAWDRAGROTATE;
      drag_.centrePixel = axes.PointToPixel(frame.points[EDC_DRAWPTCENTRE]);
      drag_.startAngle = axes.PixelToAngle(
          TPoint(pointer.x - drag_.centrePixel.x, pointer.y - drag_.centrePixel.y));
    }
  }
  // A grip move belongs to the current sprite alone; other selected sprites decline it.
  if ((drag_.mode & EDC_DRAWDRAGHANDLE) && !IsCurrent()) return false;

  if (drag_.mode & EDC_DRAWDRAGMOVE) {
    drag.toolId = std::uint32_t(toolId);
    drag.mode = drag_.mode;
    if (drag_.mode & EDC_DRAWDRAGHANDLE)
      drag.handle = drag_.grip;
    else if (word & EDC_DRAGWORD_CTRL)
      drag.mode |= EDC_DRAWDRAGCOPY;
    drag.shift = axes.PixelToVector(offset);
    if (word & EDC_DRAGWORD_SHIFT) {
      // Shift keeps only the larger component; a tie keeps y, so (3, 3) becomes (0, 3).
      if (std::fabs(drag.shift.x) <= std::fabs(drag.shift.y))
        drag.shift.x = 0;
      else
        drag.shift.y = 0;
    }
    if (!(drag_.mode & EDC_DRAWDRAGHANDLE)) {
      // The corner that needs the smallest correction lands on the grid.
      AgPOINT best;
      double bestLength = 0;
      // Frame points 0 to 3 are the corners; the smallest snap correction is added, so one corner
      // lands on the grid.
      for (int i = 0; i < 4; i++) {
        const AgPOINT p = frame.points[i] + drag.shift;
        const AgPOINT c = axes.SnapPoint(p) - p;
        const double length = AgLength(c);
        if (i == 0 || length < bestLength) {
          best = c;
          bestLength = length;
        }
      }
      drag.shift += best;
    } else if (drag_.grip->flags & EDC_HfSNAP) {
      const AgPOINT p = drag_.grip->point + drag.shift;
      drag.shift += axes.SnapPoint(p) - p;
    }
  }

  if (drag_.mode & EDC_DRAWDRAGROTATE) {
    drag.toolId = std::uint32_t(toolId);
    drag.mode = EDC_DRAWDRAGROTATE;
    if (word & EDC_DRAGWORD_CTRL) drag.mode |= EDC_DRAWDRAGABSOLUTE;
    drag.centre = frame.points[EDC_DRAWPTCENTRE];
    double a = axes.PixelToAngle(TPoint(pointer.x - drag_.centrePixel.x, pointer.y - drag_.centrePixel.y));
    if (!(drag.mode & EDC_DRAWDRAGABSOLUTE)) a -= drag_.startAngle;
    // Shift rounds to quarter turns: 1.0 rad gives 1.0 * 2 / pi = 0.64, rounded to 1, hence pi/2.
    if (word & EDC_DRAGWORD_SHIFT) a = RoundToInt(a * 2 / std::numbers::pi) * std::numbers::pi / 2;
    drag.angle = axes.SnapAngle(a);
  }
  // Zero means neither move nor rotate was asked, and BeginDrag then does not start.
  return drag_.mode != 0;
}

void TEdcDrawSprite::BeginDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) {
  cancelled = false;
  TEdcDrawDrag drag;
  dragging = ComputeDrag(drag, *mode, *start, *offset, true);
  if (!dragging) return;
  drag_.active = true;
  const bool copies = (drag.mode & EDC_DRAWDRAGCOPY) != 0;
  // The current sprite sets the shared copy flag; the others can only add to it.
  drag_.copies = IsCurrent() ? copies : (drag_.copies || copies);
  TrackDrag(drag);
  PaintFeedback(dc);
}

void TEdcDrawSprite::DragTo(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) {
  if (!dragging) return;
  // XOR painting the old feedback again erases it before the new one is drawn.
  PaintFeedback(dc);
  TEdcDrawDrag drag;
  ComputeDrag(drag, *mode, *start, *offset, false);
  const bool copies = (drag.mode & EDC_DRAWDRAGCOPY) != 0;
  drag_.copies = IsCurrent() ? copies : (drag_.copies || copies);
  TrackDrag(drag);
  PaintFeedback(dc);
}

void TEdcDrawSprite::EndDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) {
  CDE_ENTER();
  CDE_TRY {
    if (dragging && !cancelled) {
      dragging = false;
      PaintFeedback(dc);
      TEdcDrawDrag drag;
      ComputeDrag(drag, *mode, *start, *offset, false);
      TEdcDrawLayer* ly = GetDrawLayer();
      CDE_ASSERT(ly != NULL);
      // A refused drag ends with nothing changed; dragging is already false, so the feedback stays
      // erased.
      if (!ly->AdmitsDrag(*this, drag)) {
        drag_.active = false;
        drag_.copies = false;
        return;
      }
      TEdcDrawSprite* draw = ApplyDrag(drag);
      CDE_CHECK;
      CDE_ASSERT(draw != NULL);
      // Commit goes to the returned sprite, which is the copy when the drag copies.
      draw->Commit(dc);
      CDE_CHECK;
    }
    dragging = false;
    drag_.active = false;
    drag_.copies = false;
  }
  CDE_POINT;
  // On an exception the shared flags are cleared as well, so no drag stays marked active.
  CDE_TREAT {
    drag_.active = false;
    drag_.copies = false;
  }
  CDE_DONE;
}

void TEdcDrawSprite::CancelDrag(TDC* dc, bool on) {
  if (!dragging) return;
  PaintFeedback(dc);
  // The feedback is erased here, and EndDrag then applies nothing.
  cancelled = on;
}
