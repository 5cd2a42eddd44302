/*
 * Fills the update's evaluation record from the kernel and builds the irradiation map. ArdBuildMap
 * makes a grid of the hall's box, computes the irradiance of every cell, writes its statistics
 * into the same record, gives each cell a colour index and fills the explaining scale. The scale
 * reads designAirTemp, achievableAirTemp and height from the record, which ArdEvaluateRoom sets,
 * so evaluation has to come before the map is built.
 */
#include "usr/hall/ardmap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ker/emroom.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardpalette.h"
#include "usr/hall/ardtables.h"
#include "usr/hall/ardupdateparams.h"

// One pass gathers min, max, sum and the sum of squares. With n of 0, min stays DBL_MAX, max stays
// -DBL_MAX, and mean and spread are 0.
TArdMapStats ArdMapStatistics(const double* values, int64_t n) {
  TArdMapStats s;
  double min = DBL_MAX, max = -DBL_MAX, sum = 0, sumSq = 0;
  for (int64_t c = 0; c < n; ++c) {
    const double e = values[c];
    if (e > max) max = e;
    if (e < min) min = e;
    sum += e;
    sumSq += e * e;
  }
  s.min = min;
  s.max = max;
  s.mean = n > 0 ? sum / double(n) : 0.0;
  // Spread stays 0 when the mean is 0 or n is at most 1. This is the sample variance: values 1, 2,
  // 3 give (14 - 2*6)/2 = 1, so the spread is 1/2 = 0.5.
  if (s.mean != 0.0 && n > 1) {
    // Near a uniform field the difference may round below 0.
    const double variance = std::max(0.0, (sumSq - s.mean * sum) / double(n - 1));
    s.spread = std::sqrt(variance) / s.mean;
  }
  return s;
}

// With lo 0, hi 10 and n 12, factor is 1: e 0 gives colour 0, e 3.2 gives ceil 4, e 10 gives 10,
// and e 10.5 gives 11, which is n - 1.
int ArdMapColorIndex(double e, double lo, double factor, int n) {
  const double c = std::ceil((e - lo) * factor);
  if (!(c > 0)) return 0;  // also NaN
  if (c >= double(n - 1)) return n - 1;
  return int(c);
}

// The number goes through its "%le" text: 1234.5 prints as 1.234500e+03, which gives 1.2345 and
// exponent 3.
double SplitExponent(double value, int* exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%le", value);
  char* e = std::strchr(text, 'e');
  *exponent = e != nullptr ? int(std::strtol(e + 1, nullptr, 10)) : 0;
  if (e != nullptr) *e = '\0';
  return std::strtod(text, nullptr);
}

void ArdEvaluateRoom(EmROOM& room, const TArdUpdateParams& params, TRoomEvaluation& ev) {
  ev.Clear();
  // Frames and geometry are updated before any kernel figure is read.
  room.Emitters().UpdateAll();
  room.Surfaces().UpdateAll();
  ev.achievableAirTemp = room.AirTemperature();
  // An undefined design air temperature falls back to the achievable one.
  ev.designAirTemp = params.airTemperature.id == EDC_VVAL ? params.airTemperature.val : ev.achievableAirTemp;
  room.VolumeArea(ev.volume, ev.floorArea);
  room.HeatBalance(ev.emitterPower, ev.airHeaterPower, ev.heatLoss);
  room.AnnualEnergy(ev.annualFuel, ev.annualCost);
  ev.fuelPerHour = room.FuelPerHour();
  FuelUnit(ev.fuelUnit, room.Info().fuel, true, sizeof ev.fuelUnit);
  ev.height = params.height.val;
}

// The colour range belongs to the palette and must outlive the map.
COLORREF TArdIrradiationMap::CellColor(int64_t i, int64_t j) const {
  return range->Color(colors[size_t(grid.Index(i, j))]);
}

namespace {

// The title, the note and the n + 1 steps of the map's scale.
void FillScale(TColorScale& scale, const EmROOM& room, const TRoomEvaluation& ev, const TEdcColorRange& range,
               double lo, double hi, double factor) {
  const int n = range.Size();
  char text[256], more[256];
  std::snprintf(text, sizeof text, LoadResString(4233), ev.designAirTemp);
  if (ev.designAirTemp > ev.achievableAirTemp) StrAppend(text, LoadResString(4235), sizeof text);
  scale.SetTitle(text);

  const EmINFO& info = room.Info();
  more[0] = '\0';
  // A work class other than 0 checks the target temperature against that class's permitted range,
  // and the note gets resource 4236 when the target lies outside it.
  if (info.workClass != 0) {
    double a, b;
    PermittedOperativeTempRange(&a, &b, info.workClass);
    if (info.tResultTarget < a || info.tResultTarget > b) std::snprintf(more, sizeof more, LoadResString(4236), a, b);
  }
  std::snprintf(text, sizeof text, LoadResString(4234), info.tResultTarget, more);
  scale.SetNote(text);

  int e;
  // All steps share the exponent of hi. Each value prints as its mantissa times 10 to the power
  // (its exponent - e), so with hi 2500 (e 3) a step of 500 prints as 0.50.
  SplitExponent(hi, &e);
  char text2[256];
  std::snprintf(text, sizeof text, LoadResString(4230), e);
  StrCopy(text2, LoadResString(4231), sizeof text2);
  scale.AddStep(nullptr, text, text2);

  // Resultant temperatures are shown only when the air heaters' power is 0; otherwise each step
  // shows "-".
  const bool withTemps = ev.airHeaterPower == 0;
  const double tAir = ev.AirTempAt(ev.height);
  // Steps i = 0 to n - 2 lie at lo + i/factor and take colours 0 to n - 2. The last step takes
  // colour n - 1 under label 4232; with lo 0, hi 10 and n 12 the steps are 0 to 10.
  for (int i = 0; i <= n - 2; ++i) {
    const double v = lo + i / factor;
    int ev10;
    const double m = SplitExponent(v, &ev10);
    std::snprintf(text, sizeof text, "%3.2lf", m * std::pow(10.0, ev10 - e));
    if (withTemps) std::snprintf(text2, sizeof text2, "%3.1lf", EmROOM::ResultantTemperature(v, tAir));
    else StrCopy(text2, "-", sizeof text2);
    const COLORREF c = range.Color(i);
    scale.AddStep(&c, text, text2);
  }
  StrCopy(text, LoadResString(4232), sizeof text);
  const COLORREF c = range.Color(n - 1);
  scale.AddStep(&c, text, withTemps ? text : "-");
}

}  // namespace

std::unique_ptr<TArdIrradiationMap> ArdBuildMap(const EmROOM& room, const TArdUpdateParams& params,
                                                const TArdRoomPalette& palette, TRoomEvaluation& ev, int threads) {
  std::unique_ptr<TArdIrradiationMap> map;
  CDE_ENTER(nullptr);
  // The record's statistics are written before the hi > lo check, so they are set even when no map
  // results. A defined minIntensity or maxIntensity replaces the data's bound; when all cells are
  // equal and neither is set, hi equals lo and the result is null. range.Size() of at least 3
  // keeps n - 2 positive.
  CDE_TRY {
    TArdMapGrid grid;
    const bool hasGrid = ArdMapGrid(room.GetBox(), params.conceptGrid.val != 0, params.height.val, &grid);
    CDE_CHECK;
    if (!hasGrid) return nullptr;
    const TEdcColorRange& range = params.fineScale.val != 0 ? palette.scale12 : palette.scale3;
    CDE_ASSERT(range.Size() >= 3);

    std::vector<double> values(size_t(grid.Cells()));
    ArdMapIrradiance(room, grid, values.data(), threads);
    const TArdMapStats stats = ArdMapStatistics(values.data(), grid.Cells());
    ev.meanIrradiance = stats.mean;
    ev.irradianceSpread = stats.spread;
    ev.minIrradiance = stats.min;
    ev.maxIrradiance = stats.max;

    const double lo = params.minIntensity.id == EDC_VVAL ? params.minIntensity.val : stats.min;
    const double hi = params.maxIntensity.id == EDC_VVAL ? params.maxIntensity.val : stats.max;
    if (!(hi > lo)) return nullptr;
    const int n = range.Size();
    const double factor = (n - 2) / (hi - lo);

    map = std::make_unique<TArdIrradiationMap>();
    map->grid = grid;
    map->range = &range;
    map->colors.resize(values.size());
    for (size_t c = 0; c < values.size(); ++c) map->colors[c] = uint8_t(ArdMapColorIndex(values[c], lo, factor, n));
    map->scale = std::make_unique<TColorScale>();
    FillScale(*map->scale, room, ev, range, lo, hi, factor);
  }
  CDE_POINT;
  // An exception discards a half-built map, so the caller gets null.
  CDE_TREAT { map.reset(); }
  CDE_DONE;
  return map;
}
