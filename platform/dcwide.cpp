#include "platform/dcwide.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace dcwide {

namespace {

// The joins of one piece: few enough that no row of a piece meets many of its
// edges, however closely the line runs back and forth.
constexpr std::size_t kJoins = 8;

// Where a subpath ends on its start (as the stroker compares them), the
// stroker closes it.
bool SamePoint(const QPointF& a, const QPointF& b) { return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y()); }

QPainterPath Stroke(const QPainterPath& centerline, qreal width, Qt::PenCapStyle cap) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(cap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(centerline);
}

QPainterPath Through(const QPointF* pts, std::size_t n) {
  QPainterPath path(pts[0]);
  for (std::size_t i = 1; i < n; ++i) path.lineTo(pts[i]);
  return path;
}

// The outline of the segment a-b with a round cap at a (atEnd: at b) and the
// other end cut straight across. The stroker lays a segment out as: moveTo the
// left side at a, lineTo its end at b, two cubics round b to the right side,
// lineTo its end at a, two cubics round a back to the start; the cap that is
// not wanted gives way to a line. A stroker that lays it out otherwise keeps
// both caps.
QPainterPath Capped(const QPointF& a, const QPointF& b, qreal width, bool atEnd) {
  const QPointF ends[] = {a, b};
  const QPainterPath both = Stroke(Through(ends, 2), width, Qt::RoundCap);
  using E = QPainterPath::ElementType;
  static constexpr E kCubic[] = {QPainterPath::CurveToElement, QPainterPath::CurveToDataElement, QPainterPath::CurveToDataElement};
  static constexpr E kLayout[] = {QPainterPath::MoveToElement, QPainterPath::LineToElement,
                                  kCubic[0], kCubic[1], kCubic[2], kCubic[0], kCubic[1], kCubic[2],
                                  QPainterPath::LineToElement,
                                  kCubic[0], kCubic[1], kCubic[2], kCubic[0], kCubic[1], kCubic[2]};
  if (both.elementCount() != 15) return both;
  for (int i = 0; i < 15; ++i)
    if (both.elementAt(i).type != kLayout[i]) return both;
  auto at = [&](int i) { return QPointF(both.elementAt(i)); };
  QPainterPath out(at(0));
  out.setFillRule(Qt::WindingFill);
  out.lineTo(at(1));
  if (atEnd) {
    out.cubicTo(at(2), at(3), at(4));
    out.cubicTo(at(5), at(6), at(7));
    out.lineTo(at(8));
  } else {
    out.lineTo(at(7));
    out.lineTo(at(8));
    out.cubicTo(at(9), at(10), at(11));
    out.cubicTo(at(12), at(13), at(14));
  }
  return out;
}

}  // namespace

QPainterPath Chords(const QPainterPath& path) {
  QPainterPath out;
  out.setFillRule(path.fillRule());
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      out.moveTo(e);
    } else if (e.isLineTo()) {
      out.lineTo(e);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPointF p0 = out.currentPosition(), p1 = e, p2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
      const qreal w = std::max({p0.x(), p1.x(), p2.x(), p3.x()}) - std::min({p0.x(), p1.x(), p2.x(), p3.x()});
      const qreal h = std::max({p0.y(), p1.y(), p2.y(), p3.y()}) - std::min({p0.y(), p1.y(), p2.y(), p3.y()});
      const int points = std::max(3, int(std::min<float>(64, std::max(w, h) * (2 * 3.14 / 6))));
      for (int k = 1; k < points - 1; ++k) {
        const qreal t = qreal(k) / (points - 1), u = 1 - t;
        out.lineTo(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
      }
      out.lineTo(p3);
      i += 2;
    }
  }
  return out;
}

QPainterPath Outline(const QPainterPath& centerline, qreal width) { return Chords(Stroke(centerline, width, Qt::RoundCap)); }

// The stroker's outline of a polyline is the union of: a rectangle along each
// segment, a round join at each inner vertex (its outer side; the inner side
// turns at the vertex) and a round cap at each end of an open line. Each of
// these depends only on its segments, so a piece stroked along a few segments
// with flat ends draws the joins of its inner vertices exactly as the whole
// line would: pieces that share a segment give every join, and the caps come
// from the first and the last segment alone.
void Pieces(const std::vector<QPointF>& line, qreal width, const std::function<void(const QPainterPath&)>& piece) {
  std::vector<QPointF> p;  // the points the stroker keeps: none the same as the one before
  p.reserve(line.size());
  for (const QPointF& q : line)
    if (p.empty() || q != p.back()) p.push_back(q);
  if (p.size() < 2) return;
  const std::size_t segments = p.size() - 1;
  if (segments <= kJoins + 1) {
    piece(Outline(Through(p.data(), p.size()), width));
    return;
  }
  const bool closed = SamePoint(p.front(), p.back());
  // Vertex v joins the segments from p[v - 1] and to p[v + 1]; around a closed
  // line vertex 0 comes after p[segments - 1].
  const std::size_t first = closed ? 0 : 1, last = segments - 1;
  std::vector<QPointF> through;
  for (std::size_t a = first; a <= last; a += kJoins) {
    const std::size_t b = std::min(last, a + kJoins - 1);
    through.assign(p.begin() + std::ptrdiff_t(a), p.begin() + std::ptrdiff_t(b + 2));
    QPointF start = a == 0 ? p[segments - 1] : p[a - 1];
    // A piece that ended on its start would be closed: it starts halfway along
    // its first segment instead, which the piece before covers.
    if (SamePoint(start, through.back())) start = (start + p[a]) / 2;
    through.insert(through.begin(), start);
    piece(Chords(Stroke(Through(through.data(), through.size()), width, Qt::FlatCap)));
  }
  if (!closed) {
    piece(Chords(Capped(p[0], p[1], width, false)));
    piece(Chords(Capped(p[segments - 1], p[segments], width, true)));
  }
}

}  // namespace dcwide
