/*
 * Computes the frame's nine world reference points from its size, angle and origin, and the pixel
 * box of a grip from its centre and size.
 */
#include "usr/framework/edcdrawrec.h"

#include "lib/matrix.h"

namespace {

// Local point of each reference point as fractions of (w, h).
constexpr double kLocal[EDC_DRAWPTCOUNT][2] = {
    {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5, 1}, {0.5, 0}, {0, 0.5}, {1, 0.5}, {0.5, 0.5},
};

}  // namespace

void TEdcDrawFrame::ComputePoints() {
  AgMATRIX m;
  m.RotateZ(frameAngle);
  m.Translate(origin);
  for (int i = 0; i < EDC_DRAWPTCOUNT; i++) {
    // Each local point is a fraction of (w, h) from kLocal: with w 4 and h 2, EDC_DRAWPTTOPRIGHT
    // is local (4, 2) before m places it in the world.
    points[i] = m.Transform(AgPOINT(size.x * kLocal[i][0], size.y * kLocal[i][1], 0));
  }
}

TRect TEdcDrawHandle::Box() const {
  // Integer halves: size.cx of 5 gives hx 2, so the box spans centre.x - 2 to centre.x + 2, one
  // pixel less than the size.
  const int hx = size.cx / 2;
  const int hy = size.cy / 2;
  return TRect(centre.x - hx, centre.y - hy, centre.x + hx, centre.y + hy);
}
