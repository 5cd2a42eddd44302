/*
 * A drawing tool: the user drags a segment in pixels, which is shown inverted while dragging. On
 * release both ends are converted to plan points, and the alignment dialog and Align are run.
 * leftState, rightState, shown and cancelled tie the button handlers together: a right press
 * during a drag cancels it, and a right click on its own posts returnCommand.
 */
#include "usr/framework/edcdrawaligner.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcmath.h"

#include <cmath>
#include <cstdlib>

TEdcDrawAligner::TEdcDrawAligner(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand)
    : TEdcDrawTool(aId, cursorId), returnCommand(aReturnCommand) {}

void TEdcDrawAligner::LButtonDown(TDC&, unsigned, const TPoint& p) {
  // A left press is ignored while the right button is down.
  if (layer == nullptr || rightState != 0) return;
  leftState = 1;
  cancelled = false;
  shown = false;
  start = end = p;
}

void TEdcDrawAligner::MouseMove(TDC& dc, unsigned keys, const TPoint& point) {
  if (layer == nullptr || leftState != 1 || cancelled) return;
  TPoint p = point;
  // Shift keeps the larger of the two offsets, so the segment is horizontal or vertical.
  if (keys & MK_SHIFT) {
    // Equal extents give a horizontal segment.
    if (std::abs(p.x - start.x) < std::abs(p.y - start.y))
      p.x = start.x;
    else
      p.y = start.y;
  }
  if (p == end) return;
  // Erases the old segment before the new one is drawn.
  if (shown) PaintFeedback(dc);
  end = p;
  shown = true;
  PaintFeedback(dc);
}

void TEdcDrawAligner::LButtonUp(TDC& dc, unsigned, const TPoint&) {
  if (layer != nullptr && leftState == 1 && !cancelled) {
    if (shown) PaintFeedback(dc);
    shown = false;
    const bool ok = Execute();
    // returnCommand is posted only when Execute reports the tool done and CdeFailed is false.
    if (ok && returnCommand != 0 && !CdeFailed()) PostCommand(int(returnCommand));
  }
  leftState = 0;
}

void TEdcDrawAligner::RButtonDown(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr) return;
  if (leftState == 0) {
    rightState = 1;
    cancelled = false;
  } else if (leftState == 1) {
    // The other button drops the segment; its release then does nothing.
    if (!cancelled) Cancel(dc, true);
    LButtonUp(dc, keys, p);
  }
}

void TEdcDrawAligner::RButtonUp(TDC&, unsigned, const TPoint&) {
  if (layer != nullptr && rightState == 1 && returnCommand != 0) PostCommand(int(returnCommand));
  rightState = 0;
}

void TEdcDrawAligner::Cancel(TDC& dc, bool leaving) {
  cancelled = leaving;
  if (layer != nullptr && leftState == 1 && shown) PaintFeedback(dc);
}

// With nothing current there is nothing to align, which counts as done. Equal end points return
// false without a dialog, and a dismissed dialog still returns true.
bool TEdcDrawAligner::Execute() {
  bool ok = true;
  CDE_ENTER(ok);
  CDE_TRY {
    TEdcDrawLayer* ly = GetDrawLayer();
    if (ly->GetCurrent() == nullptr) return true;
    const TEdcAxes& axes = GetAxes();
    const AgPOINT a = axes.PixelToPoint(start), b = axes.PixelToPoint(end);
    ok = !(a == b);
    if (!ok) return false;
    TEdcDrawAlignSpec spec;
    if (ly->RunAlignDialog(spec, a, b, nullptr)) {
      ly->Align(spec);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return ok;
}

void TEdcDrawAligner::PaintFeedback(TDC& dc) {
  const TPen pen = dc.SelectObject(TPen(RGB(0, 0, 0), 1, PS_SOLID));
  const TBrush brush = dc.SelectObject(TBrush(RGB(0, 0, 0)));
  const int rop = dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(start);
  dc.LineTo(end);
  const double s = InchToPixelY(dc, 5.0 / 72, 1.0);
  double dx = end.x - start.x, dy = end.y - start.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len > 0) {
    // An equilateral triangle of height s whose tip points at the start from s/4
    // away, on the side of the segment turned a quarter.
    const double d = s / std::sqrt(3.0) / len;
    // s is 5/72 inch in pixels, (nx, ny) is the normal of length s, and (dx, dy) becomes half a
    // side, s/sqrt 3. For a segment going right with s of 8, the tip is 2 pixels below start and
    // the base is 10 below, about 4.6 to either side.
    const double nx = -dy * s / len, ny = dx * s / len;
    dx *= d;
    dy *= d;
    const double x0 = start.x + nx / 4, y0 = start.y + ny / 4;
    const TPoint tri[3] = {TPoint(RoundToInt(x0), RoundToInt(y0)),
                           TPoint(RoundToInt(x0 + nx - dx), RoundToInt(y0 + ny - dy)),
                           TPoint(RoundToInt(x0 + nx + dx), RoundToInt(y0 + ny + dy))};
    // No pen, so the triangle is filled but not outlined.
    dc.SelectStockObject(NULL_PEN);
    dc.Polygon(tri, 3);
  }
  dc.SelectObject(pen);
  dc.SelectObject(brush);
  dc.SetROP2(rop);
}
