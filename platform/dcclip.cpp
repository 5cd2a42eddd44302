#include "platform/dcclip.h"

#include <algorithm>
#include <cstdlib>

namespace dcclip {

namespace {

long Hold(long v) { return std::clamp(v, -kLimit, kLimit); }

// ceil(p / q) for q > 0.
long CeilDiv(long p, long q) { return p / q + ((p % q != 0 && p > 0) ? 1 : 0); }

// One edge of the box: inside is where Side gives 0 or more.
struct Edge {
  int axis;      // 0 x, 1 y
  double bound;
  double sign;   // +1: coordinate >= bound is inside; -1: <= bound
  double Side(const QPointF& p) const { return sign * ((axis == 0 ? p.x() : p.y()) - bound); }
  QPointF Cut(const QPointF& a, const QPointF& b) const {
    const double t = Side(a) / (Side(a) - Side(b));
    QPointF c = a + (b - a) * t;
    // On the edge exactly, whatever the rounding.
    if (axis == 0) c.setX(bound);
    else c.setY(bound);
    return c;
  }
};

std::vector<Edge> EdgesOf(const QRectF& box) {
  return {{0, box.left(), 1}, {0, box.right(), -1}, {1, box.top(), 1}, {1, box.bottom(), -1}};
}

}  // namespace

QPoint Offset(long x, long y, long dx, long dy) { return QPoint(int(Hold(x + dx)), int(Hold(y + dy))); }

QRectF Grown(const QRect& box, int margin) {
  return QRectF(QPointF(box.left() - margin, box.top() - margin), QPointF(box.right() + 1 + margin, box.bottom() + 1 + margin));
}

std::vector<QPointF> Polygon(const std::vector<QPoint>& pts, const QRectF& box) {
  std::vector<QPointF> out(pts.begin(), pts.end());
  for (const Edge& e : EdgesOf(box)) {
    if (out.empty()) break;
    std::vector<QPointF> in;
    in.swap(out);
    for (std::size_t i = 0; i < in.size(); ++i) {
      const QPointF& a = in[i];
      const QPointF& b = in[(i + 1) % in.size()];
      const bool aIn = e.Side(a) >= 0, bIn = e.Side(b) >= 0;
      if (aIn) out.push_back(a);
      if (aIn != bIn) out.push_back(e.Cut(a, b));
    }
  }
  return out;
}

std::vector<std::vector<QPointF>> Polyline(const std::vector<QPoint>& pts, bool closed, const QRectF& box) {
  std::vector<std::vector<QPointF>> runs;
  const std::size_t n = pts.size();
  const std::size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
  bool open = false;  // whether the last run ends where the next segment starts
  for (std::size_t i = 0; i < segments; ++i) {
    const QPointF a = pts[i], b = pts[(i + 1) % n];
    // Liang-Barsky: the part of a..b with parameter t0..t1 lies inside.
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    bool visible = true;
    for (const Edge& e : EdgesOf(box)) {
      const double p = e.sign * d[e.axis], q = e.Side(a);
      if (p == 0) {
        if (q < 0) visible = false;
        continue;
      }
      const double t = -q / p;
      if (p > 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    if (!visible || t0 > t1) {
      open = false;
      continue;
    }
    const QPointF from = t0 == 0 ? a : a + (b - a) * t0;
    const QPointF to = t1 == 1 ? b : a + (b - a) * t1;
    if (!open || t0 > 0) runs.push_back({from});
    runs.back().push_back(to);
    open = t1 == 1;
  }
  return runs;
}

void WalkRange(const QPoint& a, const QPoint& b, const QRect& box, long& first, long& last) {
  const long dx = std::labs(long(b.x()) - a.x()), dy = std::labs(long(b.y()) - a.y());
  const long steps = std::max(dx, dy);
  first = 0;
  last = steps - 1;
  // Along the major axis every step moves one pixel.
  const bool xMajor = dx >= dy;
  const long from = xMajor ? a.x() : a.y(), to = xMajor ? b.x() : b.y();
  const long lo = xMajor ? box.left() : box.top(), hi = xMajor ? box.right() : box.bottom();
  if (to >= from) {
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
