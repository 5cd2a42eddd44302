// The drawing layer's moves of the whole selection by one change request.
#include "usr/framework/edcdrawlayer.h"

#include "lib/exception.h"
#include "lib/matrix.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawlocate.h"
#include "usr/framework/edcdrawlocatedlg.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcvalidator.h"

// A refused drag leaves the sprite unchanged after the range message; the caller must not apply
// it.
bool TEdcDrawLayer::AdmitsDrag(const TEdcDrawSprite& spr, const TEdcDrawDrag& drag) {
  if (spr.Admits(drag, GetAppDocument()->PlanLimit())) return true;
  RefusePlacement();
  return false;
}

void TEdcDrawLayer::RefusePlacement() {
  const double limit = GetAppDocument()->PlanLimit();
  // The message is the one a number field bounded by plus and minus the limit would give.
  TEdcFloatValidator(-limit, limit, false).Error(GetAppDocument());
}

bool TEdcDrawLayer::ApplyDragToSelection(const TEdcDrawDrag& drag) {
  CDE_ENTER(false);
  CDE_TRY {
    TEdcDrawDrag d = drag;
    TEdcDrawSprite* foc = GetCurrentDraw();
    CDE_ASSERT(foc != NULL);
    // Every object is checked, each about its own centre, before the first one changes.
    const double limit = GetAppDocument()->PlanLimit();
    d.centre = foc->GetFrameRef().points[EDC_DRAWPTCENTRE];
    bool fits = foc->Admits(d, limit);
    if (fits && !(d.mode & EDC_DRAWDRAGHANDLE)) {
      TEdcSpriteIter<TEdcDrawSprite> it(this);
      // The loop stops at the first refusal.
      for (bool more = it.FirstSelected(); more && fits; more = it.Next()) {
        const TEdcDrawSprite* spr = it;
        if (spr == foc) continue;
        d.centre = spr->GetFrameRef().points[EDC_DRAWPTCENTRE];
        fits = spr->Admits(d, limit);
      }
    }
    if (!fits) {
      RefusePlacement();
      return false;
    }
    d.centre = foc->GetFrameRef().points[EDC_DRAWPTCENTRE];
    foc->ApplyDrag(d);
    CDE_CHECK;
    if (!(d.mode & EDC_DRAWDRAGHANDLE)) {
      // Counted, so that copies appended to the selection are not changed again.
      int count = GetSelectedCount() - 1;
      TEdcSpriteIter<TEdcDrawSprite> it(this);
      bool more = it.FirstSelected();
      // count holds the other selected sprites; with three selected, two more are changed. Copies
      // that join the selection on the way are never reached.
      while (more && count > 0) {
        TEdcDrawSprite* spr = it;
        // The iterator moves on before the drag, since a copying drag can deselect the sprite it
        // acts on, as TEdcDrawLine's does.
        more = it.Next();
        if (spr == foc) continue;
        d.centre = spr->GetFrameRef().points[EDC_DRAWPTCENTRE];
        spr->ApplyDrag(d);
        CDE_CHECK;
        --count;
      }
    }
    RedrawSelection(nullptr);
    GetAppDocument()->MarkObsolete(EDC_LAYOUT);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  // True only when no failure is pending.
  return !CdeFailed();
}

void TEdcDrawLayer::LocateFrame(TEdcDrawHandle*& handle, TEdcDrawFrame& frame, int& kind) {
  TEdcDrawSprite* cur = GetCurrentDraw();
  // Only a grip with EDC_HfSNAP is placed on its own; its frame is the single point of that grip.
  if (handle != nullptr && (handle->flags & EDC_HfSNAP)) {
    frame = TEdcDrawFrame();
    frame.origin = handle->point;
    frame.ComputePoints();
    kind = 1;
    return;
  }
  // Clearing the caller's handle makes Locate and LocateRequest place the whole object.
  handle = nullptr;
  cur->GetFrameCopy(frame);
  kind = GetSelectedCount() < 2 ? 2 : 3;
}

// The frame comes by value, so refilling it below leaves the caller's copy alone.
void TEdcDrawLayer::LocateRequest(TEdcDrawDrag& drag, TEdcDrawHandle* handle, int kind, TEdcDrawFrame frame,
                                  const TEdcDrawLocateParams& params) {
  const AgPOINT target(params.x.val, params.y.val, 0);
  drag.toolId = EDC_DRAWSELECTORID;
  if (kind == 1) {
    CDE_ASSERT(handle != NULL);
    drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGHANDLE;
    // The grip moves by the difference from its point to the entered position.
    drag.shift = target - frame.origin;
    drag.handle = handle;
    return;
  }
  drag.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGROTATE;
  // Synchronising applies only to several objects.
  if (kind == 3 && params.synchronise.val != 0) drag.mode |= EDC_DRAWDRAGABSOLUTE;
  if (params.copy.val != 0) drag.mode |= EDC_DRAWDRAGCOPY;
  const AgPOINT pc = frame.points[EDC_DRAWPTCENTRE];
  drag.centre = pc;
  const double a = DegToRad(params.angle.val);
  // Absolute mode turns every object to a. Otherwise each object turns by a minus the current
  // object's own angle; with an own angle of 30 degrees and 90 entered, all turn by 60.
  drag.angle = (drag.mode & EDC_DRAWDRAGABSOLUTE) ? a : a - frame.ownAngle;
  const double delta = a - frame.ownAngle;
  // The frame along the plan axes after the turn by delta about the centre.
  GetCurrentDraw()->GetFrame(frame, -delta);
  frame.ComputePoints();
  // The matrix turns a point of that frame about the centre by delta, giving where the reference
  // point lands after the turn. The shift then carries it onto the target.
  AgMATRIX m;
  m.Translate(-pc);
  m.RotateZ(delta);
  m.Translate(pc);
  const int point = LocateButtonPoint(params.ref.val);
  // With the centre as reference, the turn leaves it in place and the shift is simply the target
  // minus the centre.
  drag.shift = point < 0 ? AgE0 : target - m.Transform(frame.points[point]);
}

bool TEdcDrawLayer::Locate(TEdcDrawDrag& drag, TEdcDrawHandle* handle) {
  if (GetCurrentDraw() == nullptr) return false;
  TEdcDrawFrame frame;
  int kind = 0;
  LocateFrame(handle, frame, kind);
  TEdcDrawLocateParams& params = TEdcDrawLocateParams::Shared();
  TEdcDrawLocateDialog dialog(params, kind, &frame);
  // On cancel the request is left untouched.
  if (dialog.Execute() != IDOK) return false;
  LocateRequest(drag, handle, kind, frame, params);
  return true;
}
