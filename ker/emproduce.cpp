#include "ker/emproduce.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "ker/emmodel.h"
#include "lib/exception.h"
#include "lib/message.h"

namespace {

// The cells common to layer iz and its two neighbours: |ix| < r, 0 <= iy < s.
void CommonCells(const EmGRID& g, int32_t iz, int32_t* r, int32_t* s) {
  *r = std::numeric_limits<int32_t>::max();
  *s = std::numeric_limits<int32_t>::max();
  for (int32_t k = iz - 1; k <= iz + 1; k++) {
    int32_t rx, ry;
    g.GetLayer(k, &rx, &ry);
    *r = std::min(*r, rx);
    *s = std::min(*s, ry);
  }
}

// Sum of the six neighbours of a cell, the row below iy = 0 mirrored to iy = 1;
// with nonNegative only those that are not negative.
double NeighbourSum(const EmGRID& g, int32_t ix, int32_t iy, int32_t iz, bool nonNegative) {
  const double v[6] = {
      g.Get(ix - 1, iy, iz), g.Get(ix + 1, iy, iz),
      g.Get(ix, iy == 0 ? 1 : iy - 1, iz), g.Get(ix, iy + 1, iz),
      g.Get(ix, iy, iz - 1), g.Get(ix, iy, iz + 1),
  };
  double sum = 0;
  for (double x : v)
    if (!nonNegative || x >= 0) sum += x;
  return sum;
}

}  // namespace

void EmModelCompute(EmMODEL* model, EmIRRADIANCEFN f, void* context, double stop) {
  CDE_ASSERT(model != NULL && f != NULL);
  CDE_ASSERT(stop > 0);
  EmGRID& grid = model->grid;
  CDE_ENTER();
  CDE_TRY {
    ShowStatus("Vypocet modelu (priprava)");
    // Depth: the first rz at which the axis value is under the threshold.
    int32_t rz = 1;
    for (;; rz++) {
      if (rz > EM_GRIDMAX) CDE_RAISE(XLIMIT);
      const double w = f(AgPOINT(0, 0, rz), context);
      CDE_CHECK;
      if (w < stop) break;
    }
    // Extent: rx and ry only grow, so they cover every depth.
    int32_t rx = 1, ry = 1;
    for (int32_t iz = 0; iz <= rz; iz++) {
      for (;; rx++) {
        if (rx > EM_GRIDMAX) CDE_RAISE(XLIMIT);
        const double a = f(AgPOINT(rx, 0, iz), context);
        CDE_CHECK;
        const double b = f(AgPOINT(-rx, 0, iz), context);
        CDE_CHECK;
        if (!(std::max(a, b) >= stop)) break;
      }
      for (;; ry++) {
        if (ry > EM_GRIDMAX) CDE_RAISE(XLIMIT);
        const double a = f(AgPOINT(0, ry, iz), context);
        CDE_CHECK;
        if (!(a >= stop)) break;
      }
    }
    if ((2 * int64_t(rx) + 1) * (int64_t(ry) + 1) > EM_LAYERMAX) CDE_RAISE(XLIMIT);
    grid.Alloc(rz);
    CDE_CHECK;
    for (int32_t iz = 0; iz <= rz; iz++) {
      grid.AllocLayer(iz, rx, ry);
      CDE_CHECK;
      for (int32_t iy = 0; iy <= ry; iy++) {
        for (int32_t ix = -rx; ix <= rx; ix++) {
          double w = f(AgPOINT(ix, iy, iz), context);
          CDE_CHECK;
          if (w < stop || std::abs(ix) == rx || iy == ry || iz == rz) w = 0;
          CDE_ASSERT(w >= 0);
          grid.Set(ix, iy, iz, w);
        }
      }
      ShowStatus("Vypocet modelu (%dx%dx%dm - %d%%)", 2 * rx, 2 * ry, rz, iz * 100 / rz);
    }
    ShowStatus(nullptr);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmModelSmooth(EmMODEL* model, double weight, int32_t count) {
  CDE_ASSERT(model != NULL);
  CDE_ASSERT(weight >= 0 && weight <= 1);
  CDE_ASSERT(count >= 0);
  EmGRID& g = model->grid;
  for (int32_t pass = 0; pass < count; pass++) {
    for (int32_t iz = 1; iz < g.LastLayer(); iz++) {
      int32_t r, s;
      CommonCells(g, iz, &r, &s);
      for (int32_t iy = 0; iy < s; iy++) {
        // ix = 0, -1, -2, ... and then 1, 2, ...
        for (int32_t k = 0; k < 2 * r - 1; k++) {
          const int32_t ix = k < r ? -k : k - r + 1;
          const double v = g.Get(ix, iy, iz);
          if (v > 0)
            g.Set(ix, iy, iz, (1 - weight) * v + weight * NeighbourSum(g, ix, iy, iz, false) / 6);
        }
      }
    }
  }
}

void EmModelFillHoles(EmMODEL* model, int32_t count) {
  CDE_ASSERT(model != NULL);
  CDE_ASSERT(count >= 0);
  EmGRID& g = model->grid;
  for (int32_t pass = 0; pass < count; pass++) {
    for (int32_t iz = 1; iz < g.LastLayer(); iz++) {
      int32_t r, s;
      CommonCells(g, iz, &r, &s);
      // Filled cells are marked negative, so that they feed nobody in this pass.
      for (int32_t iy = 0; iy < s; iy++)
        for (int32_t ix = 1 - r; ix <= r - 1; ix++)
          if (g.Get(ix, iy, iz) == 0) g.Set(ix, iy, iz, -NeighbourSum(g, ix, iy, iz, true) / 6);
      for (int32_t iy = 0; iy < s; iy++)
        for (int32_t ix = 1 - r; ix <= r - 1; ix++) g.Set(ix, iy, iz, std::fabs(g.Get(ix, iy, iz)));
    }
  }
}
