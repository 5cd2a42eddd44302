/*
 * Cuts drawing geometry to a box and holds device coordinates in range. Polygon and Polyline turn
 * integer points into metaclip figures, clip them with ClipPolygon or ClipPolyline, and hand back
 * floating-point points. WalkRange and WalkAt let a pixel line start at any step: WalkRange finds
 * which steps fall inside the box, and WalkAt gives the pixel and error term at that step without
 * walking the steps before it.
 */
#include "platform/dcclip.h"
#include "platform/metaclip.h"

#include <algorithm>
#include <cstdlib>

namespace dcclip {

namespace {

// Clamping both operands keeps any sum or difference of two held values within an int.
long Hold(long v) { return std::clamp(v, -kLimit, kLimit); }

// ceil(p / q) for q > 0.
long CeilDiv(long p, long q) { return p / q + ((p % q != 0 && p > 0) ? 1 : 0); }

TMetaBox BoxOf(const QRectF& box) { return {box.left(), box.top(), box.right(), box.bottom()}; }

TMetaFigure FigureOf(const std::vector<QPoint>& pts) {
  TMetaFigure f;
  f.reserve(pts.size() + 1);
  for (const QPoint& p : pts) f.push_back({double(p.x()), double(p.y())});
  return f;
}

std::vector<QPointF> PointsOf(const TMetaFigure& f) {
  std::vector<QPointF> out;
  out.reserve(f.size());
  for (const TMetaXY& p : f) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

QPoint Offset(long x, long y, long dx, long dy) { return QPoint(int(Hold(x + dx)), int(Hold(y + dy))); }

QRectF Grown(const QRect& box, int margin) {
  // QRect's right() and bottom() are inclusive, hence the +1: a 100-pixel-wide box at 0 with
  // margin 2 becomes -2..102.
  return QRectF(QPointF(box.left() - margin, box.top() - margin), QPointF(box.right() + 1 + margin, box.bottom() + 1 + margin));
}

std::vector<QPointF> Polygon(const std::vector<QPoint>& pts, const QRectF& box) {
  return PointsOf(ClipPolygon(FigureOf(pts), BoxOf(box)));
}

std::vector<std::vector<QPointF>> Polyline(const std::vector<QPoint>& pts, bool closed, const QRectF& box) {
  TMetaFigure line = FigureOf(pts);
  // Repeating the first point lets the clipped outline include the closing edge.
  if (closed && !line.empty()) line.push_back(line.front());
  std::vector<std::vector<QPointF>> runs;
  for (const TMetaFigure& run : ClipPolyline(line, BoxOf(box))) runs.push_back(PointsOf(run));
  return runs;
}

void WalkRange(const QPoint& a, const QPoint& b, const QRect& box, long& first, long& last) {
  const long dx = std::labs(long(b.x()) - a.x()), dy = std::labs(long(b.y()) - a.y());
  const long steps = std::max(dx, dy);
  first = 0;
  // With a equal to b, steps is 0 and last is -1, so nothing is drawn.
  last = steps - 1;
  // Along the major axis every step moves one pixel.
  const bool xMajor = dx >= dy;
  const long from = xMajor ? a.x() : a.y(), to = xMajor ? b.x() : b.y();
  const long lo = xMajor ? box.left() : box.top(), hi = xMajor ? box.right() : box.bottom();
  if (to >= from) {
    // The range is bounded along the major axis alone. For a (0,0), b (10,3) and box x 2..5, first
    // is 2 and last is 5.
    first = std::max(first, lo - from);
    last = std::min(last, hi - from);
  } else {
    first = std::max(first, from - hi);
    last = std::min(last, from - lo);
  }
}

void WalkAt(const QPoint& a, const QPoint& b, long i, long& x, long& y, long& err) {
  const long dx = std::labs(long(b.x()) - a.x()), dy = std::labs(long(b.y()) - a.y());
  const long sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  if (dx == 0 && dy == 0) {
    x = a.x(), y = a.y(), err = 0;
    return;
  }
  // The minor axis has moved m times after i steps: the least m with the error
  // term kept where the walk keeps it (see LinePixels).
  if (dx >= dy) {
    // For a (0,0), b (10,3) and i 4: CeilDiv(14, 20) gives m 1, so the pixel is (4,1) and err is
    // 10-3-12+10 = 5.
    const long m = std::max(0L, CeilDiv(2 * i * dy - dx, 2 * dx));
    x = a.x() + i * sx;
    y = a.y() + m * sy;
    err = dx - dy - i * dy + m * dx;
  } else {
    const long m = std::max(0L, CeilDiv(2 * i * dx - dy, 2 * dy));
    x = a.x() + m * sx;
    y = a.y() + i * sy;
    err = dx - dy + i * dx - m * dy;
  }
}

}  // namespace dcclip
