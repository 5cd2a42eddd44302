#include "usr/hall/ardmapgrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "lib/exception.h"

bool ArdMapGrid(const EmBOX& box, bool coarse, double height, TArdMapGrid* grid) {
  *grid = TArdMapGrid{};
  CDE_ENTER(false);
  CDE_TRY {
    const double k = coarse ? 3.0 : 1.0;
    const double t = 7.0 * 72.0 / k;
    const double dx = std::fabs(box.corner2.x - box.corner1.x);
    const double dy = std::fabs(box.corner2.y - box.corner1.y);
    if (!(std::isfinite(dx) && std::isfinite(dy) && dx > 0 && dy > 0)) return false;
    const double step = dx / t;
    const double rows = std::trunc(dy / step) + 1;
    const double columns = std::trunc(t) + 1;
    if (!(rows * columns <= double(ARD_MAPCELLMAX))) CDE_RAISE(XLIMIT);
    grid->columns = int64_t(columns);
    grid->rows = int64_t(rows);
    grid->step = step;
    grid->xmin = std::min(box.corner1.x, box.corner2.x);
    grid->ymin = std::min(box.corner1.y, box.corner2.y);
    grid->height = height;
    return true;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return false;
}

namespace {

// What a cell loop needs of one emitter, taken once: its model grid, power
// factor, frame and the frame's y and z terms of every row.
struct EMITTERPLAN {
  const EmLAYER* layers;
  int32_t rz;
  double reachX, reachY;  // the largest half extents of the model grid
  double factor;
  double m[3][4];
  std::vector<double> rowTerm;  // m[k][1] * y of row j, at [3 j + k]
};

// The rows of column x in which the model may give a value: the grid's reach
// solved along y, widened by two cells against rounding. Cells outside add 0.
void RowSpan(const EMITTERPLAN& e, const TArdMapGrid& g, double x, int64_t* j0, int64_t* j1) {
  double ylo = -HUGE_VAL, yhi = HUGE_VAL;
  const double lo[3] = {-e.reachX, -e.reachY, 0.0};
  const double hi[3] = {e.reachX, e.reachY, double(e.rz)};
  for (int k = 0; k < 3; ++k) {
    const double c = e.m[k][0] * x + e.m[k][2] * g.height + e.m[k][3];
    const double a = e.m[k][1];
    if (std::fabs(a) < 1e-9) {
      if (c <= lo[k] - g.step || c >= hi[k] + g.step) {
        *j0 = 0;
        *j1 = -1;
        return;
      }
      continue;
    }
    double y0 = (lo[k] - c) / a, y1 = (hi[k] - c) / a;
    if (y0 > y1) std::swap(y0, y1);
    ylo = std::max(ylo, y0);
    yhi = std::min(yhi, y1);
  }
  const double last = double(g.rows - 1);
  // y = ymin + (rows - 1 - j) step
  const double jlo = last - (yhi - g.ymin) / g.step - 2;
  const double jhi = last - (ylo - g.ymin) / g.step + 2;
  if (!(jlo <= last && jhi >= 0 && jlo <= jhi)) {
    *j0 = 0;
    *j1 = -1;
    return;
  }
  *j0 = jlo <= 0 ? 0 : int64_t(jlo);
  *j1 = jhi >= last ? g.rows - 1 : int64_t(jhi);
}

// Adds the emitter's irradiance to the cells of columns [i0, i1), with the very
// arithmetic of the model's interpolation at a transformed point.
void AddEmitter(const EMITTERPLAN& e, const TArdMapGrid& g, int64_t i0, int64_t i1, double* values) {
  const double cz[3] = {e.m[0][2] * g.height, e.m[1][2] * g.height, e.m[2][2] * g.height};
  const double rzLimit = double(e.rz);
  for (int64_t i = i0; i < i1; ++i) {
    const double x = g.xmin + double(i) * g.step;
    int64_t j0, j1;
    RowSpan(e, g, x, &j0, &j1);
    const double cx[3] = {e.m[0][0] * x, e.m[1][0] * x, e.m[2][0] * x};
    double* column = values + i * g.rows;
    const double* rt = e.rowTerm.data();
    for (int64_t j = j0; j <= j1; ++j) {
      const double px = ((cx[0] + rt[3 * j]) + cz[0]) + e.m[0][3];
      const double py = ((cx[1] + rt[3 * j + 1]) + cz[1]) + e.m[1][3];
      const double pz = ((cx[2] + rt[3 * j + 2]) + cz[2]) + e.m[2][3];
      if (!(pz >= 0.0 && pz < rzLimit)) continue;
      const int32_t iz = int32_t(pz);
      const double ax = std::fabs(px);
      const double ay = std::fabs(py);
      const EmLAYER& la = e.layers[iz];
      const EmLAYER& lb = e.layers[iz + 1];
      if (!(ax < double(la.rx) && ay < double(la.ry) && ax < double(lb.rx) && ay < double(lb.ry))) continue;
      const int32_t ix = int32_t(std::floor(px));
      const int32_t iy = int32_t(ay);
      const double fx = px - ix;
      const double fy = std::fabs(py) - iy;
      const double fz = pz - iz;
      double* const* lo = la.F;
      double* const* up = lb.F;
      const double lower = (1 - fy) * ((1 - fx) * lo[ix][iy] + fx * lo[ix + 1][iy]) +
                           fy * ((1 - fx) * lo[ix][iy + 1] + fx * lo[ix + 1][iy + 1]);
      const double upper = (1 - fy) * ((1 - fx) * up[ix][iy] + fx * up[ix + 1][iy]) +
                           fy * ((1 - fx) * up[ix][iy + 1] + fx * up[ix + 1][iy + 1]);
      column[j] += ((1 - fz) * lower + fz * upper) * e.factor;
    }
  }
}

}  // namespace

void ArdMapIrradiance(const EmROOM& room, const TArdMapGrid& g, double* values, int threads) {
  std::fill(values, values + g.Cells(), 0.0);
  // Emitters without a model or grid add nothing, as in the hall's Irradiance.
  std::vector<EMITTERPLAN> plans;
  for (const LINK* l = room.Emitters().GetFirst(); l != nullptr; l = l->GetNext()) {
    const EmEMITTER& em = *static_cast<const EmEMITTER*>(l);
    if (em.model == nullptr || em.model->grid.IsEmpty()) continue;
    EMITTERPLAN& e = plans.emplace_back();
    const EmGRID& mg = em.model->grid;
    e.layers = mg.Layers();
    e.rz = mg.LastLayer();
    e.reachX = e.reachY = 0;
    for (int32_t iz = 0; iz <= e.rz; ++iz) {
      e.reachX = std::max(e.reachX, double(e.layers[iz].rx));
      e.reachY = std::max(e.reachY, double(e.layers[iz].ry));
    }
    e.factor = em.factor;
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 4; ++c) e.m[k][c] = em.frame.m[k][c];
    e.rowTerm.resize(3 * size_t(g.rows));
    for (int64_t j = 0; j < g.rows; ++j) {
      const double y = g.ymin + double(g.rows - 1 - j) * g.step;
      for (int k = 0; k < 3; ++k) e.rowTerm[3 * j + k] = e.m[k][1] * y;
    }
  }
  if (plans.empty() || g.Cells() == 0) return;

  // Blocks of columns taken in turn by the threads; each block adds the emitters
  // in the hall's order, so every cell sums as the serial loop does.
  constexpr int64_t kBlock = 8;
  const int64_t blocks = (g.columns + kBlock - 1) / kBlock;
  std::atomic<int64_t> next{0};
  auto work = [&] {
    for (int64_t b; (b = next.fetch_add(1)) < blocks;) {
      const int64_t i0 = b * kBlock, i1 = std::min(g.columns, i0 + kBlock);
      for (const EMITTERPLAN& e : plans) AddEmitter(e, g, i0, i1, values);
    }
  };
  int n = threads > 0 ? threads : int(std::thread::hardware_concurrency());
  n = int(std::clamp<int64_t>(n, 1, blocks));
  std::vector<std::thread> pool;
  try {
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads: the ones started and this one share the blocks.
  }
  work();
  for (std::thread& t : pool) t.join();
}
