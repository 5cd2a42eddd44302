// The area a wide pen (round caps and joins) covers, as outlines that Qt's
// aliased rasteriser fills by the winding rule: Qt's stroker, its arcs as
// chords.
#pragma once
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <vector>

namespace dcwide {

// The path with each curve replaced by chords: about one to a pixel of the
// larger side of the box of its control points (times pi / 3), 2 to 63 of
// them, evenly spaced in the curve's parameter. So a wide pen's round caps and
// joins keep the corners they have always been drawn with.
QPainterPath Chords(const QPainterPath& path);

// The outline of the whole path, round caps and joins (winding fill).
QPainterPath Outline(const QPainterPath& centerline, qreal width);

// The outline of the polyline through the points, cut into pieces of a few
// segments each (winding fill): their union covers what Outline covers, so a
// long line costs what its points and the pixels of each piece cost however
// its strokes overlap. A line whose last point is its first is closed, as the
// stroker closes it; a line of one point gives nothing.
void Pieces(const std::vector<QPointF>& line, qreal width, const std::function<void(const QPainterPath&)>& piece);

}  // namespace dcwide
