// Inside the layer only: figures clipped to a box before they are drawn, so that
// a figure's cost follows what can show, not the size of its numbers (the
// metafile player's figures, and the device context's own through dcclip).
#pragma once
#include <vector>

struct TMetaXY {
  double x = 0, y = 0;
};
using TMetaFigure = std::vector<TMetaXY>;

struct TMetaBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The part of a polygon inside the box (its winding inside the box kept); the
// new edges run along the box. Points that are not finite are left out.
TMetaFigure ClipPolygon(const TMetaFigure& polygon, const TMetaBox& box);
// The parts of a polyline inside the box, each a polyline of at least two points.
std::vector<TMetaFigure> ClipPolyline(const TMetaFigure& line, const TMetaBox& box);
