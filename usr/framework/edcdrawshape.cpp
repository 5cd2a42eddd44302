/*
 * Holds the plane geometry and painting helpers the shapes share. Turns work in x and y and keep
 * z. EdcPixelRing maps world points to pixel offsets and clips them against a square of
 * EDC_PIXELLIMIT about the axes' origin before rounding. EdcPointsFrame measures points in axes
 * turned about a centre, and EdcShapeGrips rebuilds a shape's grips at the end of the sprite's
 * grip array.
 */
#include "usr/framework/edcdrawshape.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdrawsprite.h"
#include "usr/framework/edcmath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

double EdcDirection(const AgPOINT& d) {
  if (AgLength(d) == 0) return 0.0;
  const double a = AgAngle(d, AgE1);
  // The sign of d's component along AgE2 decides the sign, so (0, -1) gives the negative of its
  // angle to AgE1.
  return d * AgE2 < 0 ? -a : a;
}

AgPOINT EdcTurnAbout(const AgPOINT& p, const AgPOINT& c, double a) {
  const double dx = p.x - c.x, dy = p.y - c.y;
  const double cs = std::cos(a), sn = std::sin(a);
  return AgPOINT(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, p.z);
}

bool EdcWithinLimit(const AgPOINT& p, double limit) {
  // Written so that a NaN fails.
  return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit;
}

int EdcPixelRing(const TEdcAxes& axes, const AgPOINT* pts, int n, TPoint* ring) {
  // Sutherland-Hodgman against the four sides of the square, in unrounded pixels.
  std::vector<std::pair<double, double>> poly(static_cast<std::size_t>(n));
  // Unrounded offsets from the axes' origin; the origin is added only after clipping and rounding.
  for (int i = 0; i < n; i++) axes.PointToPixelOffset(pts[i], poly[std::size_t(i)].first, poly[std::size_t(i)].second);
  for (int side = 0; side < 4 && !poly.empty(); side++) {
    const bool onX = side < 2;
    const double bound = (side % 2 == 0) ? -EDC_PIXELLIMIT : EDC_PIXELLIMIT;
    auto inside = [&](const std::pair<double, double>& p) {
      const double v = onX ? p.first : p.second;
      return side % 2 == 0 ? v >= bound : v <= bound;
    };
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < poly.size(); i++) {
      const auto& a = poly[i];
      const auto& b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) {
        const double va = onX ? a.first : a.second, vb = onX ? b.first : b.second;
        // inside(a) differs from inside(b), so va and vb lie on opposite sides of bound and vb -
        // va is never zero.
        const double t = (bound - va) / (vb - va);
        std::pair<double, double> c(a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t);
        (onX ? c.first : c.second) = bound;
        out.push_back(c);
      }
    }
    poly.swap(out);
  }
  if (poly.empty()) return 0;
  const TPoint o = axes.GetOrigin();
  int count = 0;
  for (const auto& p : poly) ring[count++] = TPoint(RoundToInt(p.first) + o.x, RoundToInt(p.second) + o.y);
  ring[count] = ring[0];
  return count + 1;
}

void EdcPointsFrame(const AgPOINT* pts, int n, const AgPOINT& centre, double a, double ownAngle,
                    TEdcDrawFrame& frame) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < n; i++) {
    // Points are measured from centre in axes turned by a; with n 0 all extents stay 0 and the
    // origin is centre.
    const AgPOINT q = EdcTurnAbout(pts[i], centre, -a) - centre;
    if (i == 0 || q.x < minX) minX = q.x;
    if (i == 0 || q.x > maxX) maxX = q.x;
    if (i == 0 || q.y < minY) minY = q.y;
    if (i == 0 || q.y > maxY) maxY = q.y;
  }
  // The minimum corner is turned back: with a 0, points (1, 1) and (3, 2) give origin (1, 1) and
  // size (2, 1).
  frame.origin = EdcTurnAbout(centre + AgPOINT(minX, minY, 0), centre, a);
  frame.size = AgPOINT(maxX - minX, maxY - minY, 0);
  frame.frameAngle = a;
  frame.ownAngle = ownAngle;
}

void EdcPaintOutline(TDC* dc, const TPoint* pts, int n, COLORREF color) {
  if (dc == nullptr) return;
  TPen old = dc->SelectObject(TPen(color, 1, PS_SOLID));
  dc->Polyline(pts, n);
  dc->SelectObject(old);
}

void EdcXorOutline(TDC* dc, const TPoint* pts, int n) {
  if (dc == nullptr) return;
  TPen old = dc->SelectObject(TPen(RGB(255, 255, 255), 1, PS_SOLID));
  const int rop = dc->SetROP2(R2_XORPEN);
  dc->Polyline(pts, n);
  dc->SetROP2(rop);
  dc->SelectObject(old);
}

void EdcShapeGrips(TEdcDrawSprite& spr, int toolId, int& first, int n, const TPoint* pix, const AgPOINT* world) {
  CDE_ENTER();
  CDE_TRY {
    if (first >= 0) spr.RemoveHandles(spr.GetHandle(first));
    CDE_CHECK;
    first = -1;
    if (toolId != int(EDC_DRAWSELECTORID)) return;
    const int at = spr.GetHandleCount();
    TEdcDrawHandle* grip = spr.AddHandles(n);
    CDE_CHECK;
    for (int i = 0; i < n; i++, grip++) {
      // Each grip snaps when moved, is painted, and carries its point index, which the rectangle
      // masks with & 3 to pick its corner.
      grip->flags = EDC_HfSNAP | EDC_HfVISIBLE;
      grip->size = spr.GetGripSize();
      grip->centre = pix[i];
      grip->point = world[i];
      grip->index = i;
    }
    first = at;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
