// The cell grid of the irradiation map over the hall's box, and the irradiance of
// every cell computed on all cores. Each cell's value is bit for bit the hall's
// Irradiance at the cell, as a serial loop over the cells would compute it.
#pragma once
#include <cstdint>

#include "ker/embox.h"
#include "lib/point.h"

class EmROOM;

// Above this many cells a hall is refused (XLIMIT) instead of running for hours.
inline constexpr int64_t ARD_MAPCELLMAX = 4000000;

struct TArdMapGrid {
  int64_t columns = 0;
  int64_t rows = 0;
  double step = 0;  // the same along x and y [m]
  double xmin = 0;
  double ymin = 0;
  double height = 0;  // above the floor [m]

  int64_t Cells() const { return columns * rows; }
  // Cell (i, j): column i from the left, row j from the top (largest y).
  AgPOINT Cell(int64_t i, int64_t j) const {
    return AgPOINT(xmin + double(i) * step, ymin + double(rows - 1 - j) * step, height);
  }
  // Values are kept column by column, in the order of the cells' loops.
  int64_t Index(int64_t i, int64_t j) const { return i * rows + j; }
};

// The grid over box: 505 columns, or 169 with the coarse grid. False without a
// grid: extents that are not finite and positive, or more than ARD_MAPCELLMAX cells
// (then with XLIMIT pending).
bool ArdMapGrid(const EmBOX& box, bool coarse, double height, TArdMapGrid* grid);

// values[grid.Index(i, j)] := room.Irradiance(grid.Cell(i, j)) for every cell, on
// threads threads (0: one per core). The emitters' frames must be current.
void ArdMapIrradiance(const EmROOM& room, const TArdMapGrid& grid, double* values, int threads = 0);
