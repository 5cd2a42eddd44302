// Clipping of the player's figures: Sutherland-Hodgman for polygons against the
// box's four sides, Liang-Barsky for each segment of a polyline.
#include "platform/metaclip.h"

#include <algorithm>
#include <cmath>

namespace {

// Far points are held to this size, so that differences of two stay finite and
// a point cut from a long segment keeps well under a pixel's error.
constexpr double kFar = 1e12;

bool Finite(const TMetaXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
TMetaXY Near(const TMetaXY& p) { return {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)}; }

// One side of the box: keeps the points with sign * coordinate <= sign * edge.
TMetaFigure ClipSide(const TMetaFigure& in, bool vertical, double edge, double sign) {
  TMetaFigure out;
  if (in.empty()) return out;
  auto inside = [&](const TMetaXY& p) { return sign * ((vertical ? p.x : p.y) - edge) <= 0; };
  auto cross = [&](const TMetaXY& a, const TMetaXY& b) {
    if (vertical) {
      double t = (edge - a.x) / (b.x - a.x);
      return TMetaXY{edge, a.y + t * (b.y - a.y)};
    }
    double t = (edge - a.y) / (b.y - a.y);
    return TMetaXY{a.x + t * (b.x - a.x), edge};
  };
  TMetaXY prev = in.back();
  bool prevIn = inside(prev);
  for (const TMetaXY& p : in) {
    bool pIn = inside(p);
    if (pIn != prevIn) out.push_back(cross(prev, p));
    if (pIn) out.push_back(p);
    prev = p;
    prevIn = pIn;
  }
  return out;
}

}  // namespace

TMetaFigure ClipPolygon(const TMetaFigure& polygon, const TMetaBox& box) {
  TMetaFigure f;
  f.reserve(polygon.size());
  for (const TMetaXY& p : polygon)
    if (Finite(p)) f.push_back(Near(p));
  bool inside = std::all_of(f.begin(), f.end(), [&](const TMetaXY& p) {
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
  });
  if (inside) return f;
  f = ClipSide(f, true, box.left, -1);
  f = ClipSide(f, true, box.right, 1);
  f = ClipSide(f, false, box.top, -1);
  return ClipSide(f, false, box.bottom, 1);
}

std::vector<TMetaFigure> ClipPolyline(const TMetaFigure& line, const TMetaBox& box) {
  std::vector<TMetaFigure> runs;
  bool joined = false;  // the last run ends where the next segment starts
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (!Finite(line[i]) || !Finite(line[i + 1])) {
      joined = false;
      continue;
    }
    const TMetaXY a = Near(line[i]), b = Near(line[i + 1]);
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    int side0 = -1, side1 = -1;  // the sides that cut the segment's ends
    // Each side as p t <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    bool visible = true;
    for (int k = 0; k < 4 && visible; ++k) {
      if (p[k] == 0) {
        visible = q[k] >= 0;
      } else {
        double t = q[k] / p[k];
        if (p[k] < 0 && t > t0) { t0 = t; side0 = k; }
        if (p[k] > 0 && t < t1) { t1 = t; side1 = k; }
        visible = t0 <= t1;
      }
    }
    if (!visible) {
      joined = false;
      continue;
    }
    // A cut end lies exactly on its side.
    auto cut = [&](double t, int side) {
      TMetaXY c{a.x + t * dx, a.y + t * dy};
      const double edges[4] = {box.left, box.right, box.top, box.bottom};
      (side < 2 ? c.x : c.y) = edges[side];
      return c;
    };
    const TMetaXY from = side0 >= 0 ? cut(t0, side0) : a;
    const TMetaXY to = side1 >= 0 ? cut(t1, side1) : b;
    if (!joined || side0 >= 0) runs.push_back({from});
    runs.back().push_back(to);
    joined = side1 < 0;
  }
  return runs;
}
