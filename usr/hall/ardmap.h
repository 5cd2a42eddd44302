// The update's evaluation of the hall and its irradiation map: the kernel's
// figures into the evaluation record, the irradiance statistics of the grid, the
// colour class of every cell and the colour scale that explains them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "usr/hall/ardcolorscale.h"
#include "usr/hall/ardmapgrid.h"

class EmROOM;
class TEdcColorRange;
class TArdRoomPalette;
class TRoomEvaluation;
struct TArdUpdateParams;

struct TArdMapStats {
  double min = 0, max = 0, mean = 0;
  double spread = 0;  // standard deviation / mean; 0 when the mean is 0
};

// The statistics of n values, summed in their order.
TArdMapStats ArdMapStatistics(const double* values, int64_t n);
// The colour of irradiance e on a scale of n colours from lo, factor being
// (n - 2) / (hi - lo): colour 0 up to lo, colour i up to lo + i / factor, colour
// n - 1 above hi.
int ArdMapColorIndex(double e, double lo, double factor, int n);
// The mantissa of value as "%le" shows it, and its decimal exponent.
double SplitExponent(double value, int* exponent);

// The kernel's figures of the hall into the record (after clearing it): frames
// and geometry brought up to date, air temperatures, volume and area, heat
// balance, fuel, the fuel unit and the calculation height.
void ArdEvaluateRoom(EmROOM& room, const TArdUpdateParams& params, TRoomEvaluation& ev);

class TArdIrradiationMap {
 public:
  TArdMapGrid grid;
  std::vector<uint8_t> colors;  // colour index of each cell, at grid.Index(i, j)
  const TEdcColorRange* range = nullptr;
  std::unique_ptr<TColorScale> scale;

  COLORREF CellColor(int64_t i, int64_t j) const;
};

// The map of the evaluated hall at the record's height (guarded). Fills the
// record's irradiance statistics; null without a map (a box without a grid, or
// no spread of the scale) or with an exception pending (XLIMIT, XALLOC).
std::unique_ptr<TArdIrradiationMap> ArdBuildMap(const EmROOM& room, const TArdUpdateParams& params,
                                                const TArdRoomPalette& palette, TRoomEvaluation& ev,
                                                int threads = 0);
