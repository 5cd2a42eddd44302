// Geometry cut to the part of a device that drawing may touch, before it is
// drawn: a shape far larger than the device costs no more than one that fits,
// and no device coordinate overflows. Inside the box the result covers the
// same pixels as the whole shape would.
#pragma once
#include <QPoint>
#include <QRect>

#include <vector>

namespace dcclip {

// Device coordinates are held within -kLimit..kLimit, so that sums and
// differences of two of them stay within an int.
inline constexpr long kLimit = 1L << 30;

// x + dx and y + dy, each held within the limit.
QPoint Offset(long x, long y, long dx, long dy);

// The box grown by margin on every side.
QRectF Grown(const QRect& box, int margin);

// The polygon (closed) cut to the box; empty when nothing of it lies inside.
std::vector<QPointF> Polygon(const std::vector<QPoint>& pts, const QRectF& box);

// The pieces of the polyline (closed: back to the first point) inside the box.
std::vector<std::vector<QPointF>> Polyline(const std::vector<QPoint>& pts, bool closed, const QRectF& box);

// The first and last step (0-based) at which the pixel walk from a to b, as
// LinePixels takes it, lies inside the box; first > last when none does. The
// walk takes max(|dx|, |dy|) steps, one pixel each.
void WalkRange(const QPoint& a, const QPoint& b, const QRect& box, long& first, long& last);

// Where the walk from a to b stands before step i: the pixel and the error term.
void WalkAt(const QPoint& a, const QPoint& b, long i, long& x, long& y, long& err);

}  // namespace dcclip
