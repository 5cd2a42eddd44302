/*
 * Runs a press, drag and release cycle. LButtonDown snaps the anchor. MouseMove erases and redraws
 * the XOR feedback after Constrain has derived first and second. LButtonUp erases the feedback and
 * calls Execute, which packs both points, the kind and the tool's parameters into a request that
 * the layer turns into a sprite. A right press during the drag cancels it; a right click on its
 * own posts the return command or fetches the parameters again. The rectangle variant changes only
 * the constraint and the feedback shape.
 */
#include "usr/framework/edcdrawlinecreator.h"

#include "lib/exception.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdrawlayer.h"

#include <cmath>

TEdcDrawLineCreator::TEdcDrawLineCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand,
                                         std::uint32_t kindFlags)
    : TEdcDrawTool(aId, cursorId), returnCommand(aReturnCommand), kind(kindFlags | 1) {}

void TEdcDrawLineCreator::Activate(bool on) {
  params = nullptr;
  TEdcDrawTool::Activate(on);
  // The parameters are cleared before the base Activate runs and fetched again only when
  // activating on a layer, so a deactivated tool holds none.
  if (on && layer != nullptr) params = GetDrawLayer()->GetCreationParams(id, true);
}

void TEdcDrawLineCreator::LButtonDown(TDC&, unsigned, const TPoint& p) {
  // A press while a right click is pending, or without a layer, is ignored.
  if (layer == nullptr || rightState != 0) return;
  leftState = 1;
  cancelled = false;
  shown = false;
  const TEdcAxes& axes = GetAxes();
  // The press point is snapped, and both ends start on it.
  anchor = axes.SnapPoint(axes.PixelToPoint(p));
  first = second = anchor;
}

void TEdcDrawLineCreator::MouseMove(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr || leftState != 1 || cancelled) return;
  // The old XOR band is drawn again to erase it before the new one is shown.
  if (shown) PaintFeedback(dc);
  const TEdcAxes& axes = GetAxes();
  second = axes.SnapPoint(axes.PixelToPoint(p));
  // Constrain rebuilds first from the anchor each time, so Ctrl's mirroring never builds up across
  // moves.
  Constrain(keys);
  shown = true;
  PaintFeedback(dc);
}

void TEdcDrawLineCreator::LButtonUp(TDC& dc, unsigned, const TPoint&) {
  if (layer != nullptr && leftState == 1 && !cancelled) {
    if (shown) PaintFeedback(dc);
    shown = false;
    const bool ok = Execute();
    // The return command is posted only after a successful creation with no failure pending.
    if (ok && returnCommand != 0 && !CdeFailed()) PostCommand(int(returnCommand));
  }
  // leftState is cleared even when the release is ignored.
  leftState = 0;
}

void TEdcDrawLineCreator::RButtonDown(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr) return;
  // A right press on its own starts a right click. During a left drag it cancels the drag and
  // finishes it through LButtonUp, which skips Execute because cancelled is now set.
  if (leftState == 0) {
    rightState = 1;
    cancelled = false;
  } else if (leftState == 1) {
    if (!cancelled) Cancel(dc, true);
    LButtonUp(dc, keys, p);
  }
}

void TEdcDrawLineCreator::RButtonUp(TDC&, unsigned, const TPoint&) {
  if (layer != nullptr && rightState == 1) {
    // Without a return command, a right click fetches the parameters again with activating false.
    if (returnCommand == 0)
      params = GetDrawLayer()->GetCreationParams(id, false);
    else
      PostCommand(int(returnCommand));
  }
  rightState = 0;
}

void TEdcDrawLineCreator::Cancel(TDC& dc, bool leaving) {
  // cancelled takes the value of leaving, so only a leaving cancel stops MouseMove and LButtonUp
  // from going on; either kind erases drawn feedback.
  cancelled = leaving;
  if (layer != nullptr && leftState == 1 && shown) PaintFeedback(dc);
}

bool TEdcDrawLineCreator::Execute() {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    if (first == second) return false;
    TEdcDrawCreation creation;
    creation.type = id;
    creation.kind = kind;
    creation.points.Insert(first);
    CDE_CHECK;
    creation.points.Insert(second);
    CDE_CHECK;
    creation.params = params;
    CreateAndSelect(creation);
    CDE_CHECK;
    result = true;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void TEdcDrawLineCreator::CreateAndSelect(TEdcDrawCreation& creation) {
  CDE_ASSERT(layer != NULL);
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawLayer* ly = GetDrawLayer();
    ly->SelectAll(false, nullptr);
    TEdcDrawSprite* spr = ly->CreateSprite(creation);
    CDE_CHECK;
    if (spr != nullptr) {
      ly->AddSprite(spr);
      ly->Select(spr, true, nullptr);
      ly->SetCurrent(spr, nullptr);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLineCreator::Constrain(unsigned keys) {
  first = anchor;
  // Shift keeps the larger offset: anchor (0,0) with cursor (3,5) becomes (0,5). Equal offsets
  // give a vertical line.
  if (keys & MK_SHIFT) {
    const AgPOINT d = second - first;
    if (std::fabs(d.x) <= std::fabs(d.y))
      second.x = first.x;
    else
      second.y = first.y;
  }
  // Ctrl mirrors first through the anchor, which becomes the midpoint; with second at (0,5), first
  // becomes (0,-5).
  if (keys & MK_CONTROL) first -= second - first;
}

void TEdcDrawLineCreator::PaintFeedback(TDC& dc) {
  const TEdcAxes& axes = GetAxes();
  XorLine(dc, axes.PointToPixel(first), axes.PointToPixel(second), 1, PS_SOLID);
}

TEdcDrawRectCreator::TEdcDrawRectCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand,
                                         std::uint32_t kindFlags)
    : TEdcDrawLineCreator(aId, cursorId, aReturnCommand, 0) {
  kind = kindFlags | 2;
}

void TEdcDrawRectCreator::Constrain(unsigned keys) {
  first = anchor;
  if (keys & MK_SHIFT) {
    AgPOINT d = second - first;
    // The smaller side takes the larger side's length with its own sign; for example, d (3,-5)
    // becomes (5,-5).
    if (std::fabs(d.x) <= std::fabs(d.y))
      d.x = d.x < 0 ? -std::fabs(d.y) : std::fabs(d.y);
    else
      d.y = d.y < 0 ? -std::fabs(d.x) : std::fabs(d.x);
    second = first + d;
  }
  if (keys & MK_CONTROL) first -= second - first;
}

void TEdcDrawRectCreator::PaintFeedback(TDC& dc) {
  const TEdcAxes& axes = GetAxes();
  const TPoint q1 = axes.PointToPixel(first), q2 = axes.PointToPixel(second);
  // Normalising makes any drag direction valid, and the right and bottom edges grow by one pixel.
  TRect r = TRect(q1.x, q1.y, q2.x, q2.y).Normalized();
  r.right += 1;
  r.bottom += 1;
  XorRect(dc, r, 1, PS_SOLID);
}
