// The irradiation map of a hall of 60 m x 30 m with 40 emitters on the finest grid
// (505 columns), as the update computes it on one core and on all cores, against a
// tight single-threaded loop over the same grids: every emitter's transform taken
// once, the model's trilinear interpolation written out, no call per cell.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "ker/emproduce.h"
#include "ker/emrectangle.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "usr/hall/ardmapgrid.h"

namespace {

// The hall's 60 x 30 x 8 m go to the EmROOM constructor, and the first two also place the emitters
// and set the mean W/m2 that Report gives.
constexpr double kLength = 60, kWidth = 30, kHeight = 8;
constexpr double kCalculationHeight = 1.0;
// Each emitter sits at the centre of one cell of an 8 x 5 raster. Emitter (i, j) stands at ((i +
// 0.5) * 7.5, (j + 0.5) * 6, 6), so emitter (0, 0) is at (3.75, 3) and emitter (7, 4) is at
// (56.25, 27).
constexpr int kColumns = 8, kRows = 5;  // 40 emitters

// A ceramic emitter of 1.2 m x 0.4 m radiating 60 % of 20 kW from its underside.
struct PLAQUE {
  double a = 1.2, b = 0.4;
  // 0.6 * 20000 W spread over 1.2 * 0.4 = 0.48 m2 gives 25000 W/m2.
  double exitance = 0.6 * 20000 / (1.2 * 0.4);  // W/m2
};

// EmModelCompute samples this function to fill the model's grid, with &plaque as the context.
// Using |p.y| makes the samples symmetric in y.
double PlaqueIrradiance(const AgPOINT& p, void* context) {
  const PLAQUE& e = *static_cast<const PLAQUE*>(context);
  return EmRectIrradiance(p.x + e.a / 2, std::fabs(p.y) + e.b / 2, p.z, e.a, e.b, e.exitance);
}

std::string programDir;

// Registered with atexit once mkdtemp has made the folder, so the model files written there go
// when the process ends.
void RemoveProgramDir() { std::filesystem::remove_all(programDir); }

EmROOM* Hall() {
  // The static lambda builds the hall on the first call only, so both benchmarks and Report share
  // one room.
  static EmROOM* room = [] {
    char dir[] = "/tmp/irradiance_map_bench_XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    programDir = dir;
    std::atexit(RemoveProgramDir);
    mkdir((programDir + "/Modely").c_str(), 0755);
    CdeSetProgramPath((programDir + "/Ardenta").c_str());

    static PLAQUE plaque;
    EmMODELHEAD head;
    std::strcpy(head.name, "Plaque20");
    head.size = AgPOINT(plaque.a, plaque.b, 0.2);
    head.radiantFraction = 0.6;
    head.nominalPower = 20000;
    head.lowPower = 14000;
    {
      // The model sits in its own block, so it is written and destroyed before the emitters look
      // it up with EmModelGet.
      EmMODEL model(head, nullptr);
      EmModelCompute(&model, PlaqueIrradiance, &plaque, 2.0);
      EmModelWrite(&model);
    }
    auto* hall = new EmROOM(kLength, kWidth, kHeight, "Entwurf", "Schluss", 20240131);
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        auto* e = new EmEMITTER;
        e->SetModel(EmModelGet("Plaque20"));
        e->position = AgPOINT((i + 0.5) * kLength / kColumns, (j + 0.5) * kWidth / kRows, 6);
        // The turn alternates like a checkerboard and the tilt follows odd rows. Emitter (0, 0) is
        // neither turned nor tilted, (1, 0) is turned only, and (0, 1) is both turned and tilted.
        e->planAngle = (i + j) % 2 == 0 ? 0.0 : std::acos(-1.0) / 2;
        e->tilt = j % 2 == 0 ? 0.0 : 0.3;
        e->power = 16000;
        e->LinkTo(&hall->Emitters());
      }
    // Any failure while writing the model or setting up the emitters aborts, so no benchmark runs
    // on a broken hall.
    if (CdeFailed()) std::abort();
    hall->Emitters().UpdateAll();
    return hall;
  }();
  return room;
}

TArdMapGrid Grid() {
  TArdMapGrid g;
  // The grid comes from the room's box at the 1 m calculation height. If ArdMapGrid fails, the
  // process aborts.
  if (!ArdMapGrid(Hall()->GetBox(), false, kCalculationHeight, &g)) std::abort();
  return g;
}

void Report(benchmark::State& state, const TArdMapGrid& g, const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  if (!(sum > 0)) state.SkipWithError("the map is empty");
  // The counter is cells * 40. kIsIterationInvariantRate multiplies it by the iterations and
  // divides by the time, and kInvert turns that into seconds per emitter-cell.
  const double emitterCells = double(g.Cells()) * Hall()->Emitters().Count();
  state.counters["cells"] = double(g.Cells());
  state.counters["per_emitter_cell"] = benchmark::Counter(
      emitterCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["mean_W_m2"] = sum / double(g.Cells());
}

// The reference: one core, every cell of every emitter.
void BM_MapTightLoop(benchmark::State& state) {
  const EmROOM& room = *Hall();
  const TArdMapGrid g = Grid();
  std::vector<double> values(size_t(g.Cells()));
  for (auto _ : state) {
    // Each emitter adds into the values, so they must be zeroed at the start of every iteration.
    std::fill(values.begin(), values.end(), 0.0);
    for (const LINK* l = room.Emitters().GetFirst(); l != nullptr; l = l->GetNext()) {
      const EmEMITTER& em = *static_cast<const EmEMITTER*>(l);
      const EmLAYER* layers = em.model->grid.Layers();
      const double rz = em.model->grid.LastLayer();
      const AgMATRIX& m = em.frame;
      const double factor = em.factor;
      double* out = values.data();
      for (int64_t i = 0; i < g.columns; ++i) {
        const double x = g.xmin + double(i) * g.step;
        for (int64_t j = 0; j < g.rows; ++j, ++out) {
          // out advances once per row within each column. The values are therefore stored column
          // by column, and j = 0 holds the largest y, ymin + (rows - 1) * step.
          const double y = g.ymin + double(g.rows - 1 - j) * g.step;
          // The cell centre (x, y, height) is carried into the emitter's frame by the affine rows
          // of em.frame.
          const double px = m.m[0][0] * x + m.m[0][1] * y + m.m[0][2] * g.height + m.m[0][3];
          const double py = m.m[1][0] * x + m.m[1][1] * y + m.m[1][2] * g.height + m.m[1][3];
          const double pz = m.m[2][0] * x + m.m[2][1] * y + m.m[2][2] * g.height + m.m[2][3];
          // Points outside [0, rz) are skipped. A NaN pz also fails this test.
          if (!(pz >= 0.0 && pz < rz)) continue;
          const int iz = int(pz);
          const double ax = std::fabs(px), ay = std::fabs(py);
          const EmLAYER& a = layers[iz];
          const EmLAYER& b = layers[iz + 1];
          // A cell outside either layer's extent gets nothing from this emitter.
          if (!(ax < a.rx && ay < a.ry && ax < b.rx && ay < b.ry)) continue;
          // px keeps its sign, so floor is used for it: px = -1.3 gives ix = -2 and fx = 0.7. py
          // is folded to |py|, so iy never goes below zero.
          const int ix = int(std::floor(px)), iy = int(ay);
          const double fx = px - ix, fy = ay - iy, fz = pz - iz;
          // Bilinear interpolation in x and y on the lower and upper layer, then linear in z,
          // scaled by the emitter's factor.
          const double lower = (1 - fy) * ((1 - fx) * a.F[ix][iy] + fx * a.F[ix + 1][iy]) +
                               fy * ((1 - fx) * a.F[ix][iy + 1] + fx * a.F[ix + 1][iy + 1]);
          const double upper = (1 - fy) * ((1 - fx) * b.F[ix][iy] + fx * b.F[ix + 1][iy]) +
                               fy * ((1 - fx) * b.F[ix][iy + 1] + fx * b.F[ix + 1][iy + 1]);
          *out += ((1 - fz) * lower + fz * upper) * factor;
        }
      }
    }
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, g, values);
}
BENCHMARK(BM_MapTightLoop)->Unit(benchmark::kMillisecond);

// The update's map: threads 1 (one core) or 0 (all cores).
void BM_MapUpdate(benchmark::State& state) {
  const EmROOM& room = *Hall();
  const TArdMapGrid g = Grid();
  std::vector<double> values(size_t(g.Cells()));
  for (auto _ : state) {
    // state.range(0) is passed as the thread count, 1 or 0.
    ArdMapIrradiance(room, g, values.data(), int(state.range(0)));
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, g, values);
}
// Real time is used so that the run on all cores is timed by the wall clock rather than by the CPU
// time of the calling thread.
BENCHMARK(BM_MapUpdate)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
