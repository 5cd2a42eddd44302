// What the line and the rectangle share: plane turns, the frame of a point set
// along a direction, outlines painted solid or in XOR, and grips at their points.
#pragma once
#include "lib/point.h"
#include "platform/wintypes.h"
#include "usr/framework/edcdrawrec.h"

class TDC;
class TEdcAxes;
class TEdcDrawSprite;

// The direction of d in (-pi, pi]; 0 for the null vector.
double EdcDirection(const AgPOINT& d);
// p turned by a about c in the plane.
AgPOINT EdcTurnAbout(const AgPOINT& p, const AgPOINT& c, double a);
// Whether x and y are finite and lie within -limit..limit.
bool EdcWithinLimit(const AgPOINT& p, double limit);
// The closed outline of the polygon pts[0..n) in pixels, cut to EDC_PIXELLIMIT
// about the axes' origin, so that a turned shape reaching beyond it keeps its
// edges; ring gets at most n + 5 points, the last the first again. The count,
// 0 when nothing is left.
int EdcPixelRing(const TEdcAxes& axes, const AgPOINT* pts, int n, TPoint* ring);
// The bounding rectangle of the points in axes turned by a about centre.
void EdcPointsFrame(const AgPOINT* pts, int n, const AgPOINT& centre, double a, double ownAngle,
                    TEdcDrawFrame& frame);
// A polyline through the points: a solid one-pixel pen of the colour, or a
// white one in XOR (drawing it twice restores the pixels).
void EdcPaintOutline(TDC* dc, const TPoint* pts, int n, COLORREF color);
void EdcXorOutline(TDC* dc, const TPoint* pts, int n);
// Replaces the grips the shape appended (from index first) by n grips at the
// points when the selection tool is active; first becomes -1 without grips.
void EdcShapeGrips(TEdcDrawSprite& spr, int toolId, int& first, int n, const TPoint* pix, const AgPOINT* world);
