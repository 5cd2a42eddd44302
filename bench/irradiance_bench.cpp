// The irradiation map of a hall of 60 m x 30 m with 40 emitters at 0.25 m cells: the
// irradiance at the centre of every cell, summed over the emitters, as the plan's
// update computes it. Reported per emitter-cell.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "ker/emproduce.h"
#include "ker/emrectangle.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "lib/path.h"

namespace {

constexpr double kLength = 60, kWidth = 30, kHeight = 8;
constexpr double kCell = 0.25;
constexpr double kCalculationHeight = 1.0;
constexpr int kColumns = 8, kRows = 5;  // 40 emitters

// A ceramic emitter of 1.2 m x 0.4 m radiating 60 % of 20 kW from its underside.
struct PLAQUE {
  double a = 1.2, b = 0.4;
  double exitance = 0.6 * 20000 / (1.2 * 0.4);  // W/m2
};

double PlaqueIrradiance(const AgPOINT& p, void* context) {
  const PLAQUE& e = *static_cast<const PLAQUE*>(context);
  return EmRectIrradiance(p.x + e.a / 2, std::fabs(p.y) + e.b / 2, p.z, e.a, e.b, e.exitance);
}

std::string programDir;

void RemoveProgramDir() { std::filesystem::remove_all(programDir); }

// The hall, once: a program folder with the model, and 40 emitters under the roof,
// alternately turned and tilted.
EmROOM* Hall() {
  static EmROOM* room = [] {
    char dir[] = "/tmp/irradiance_bench_XXXXXX";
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
        e->planAngle = (i + j) % 2 == 0 ? 0.0 : std::acos(-1.0) / 2;
        e->tilt = j % 2 == 0 ? 0.0 : 0.3;
        e->power = 16000;
        e->LinkTo(&hall->Emitters());
      }
    if (CdeFailed()) std::abort();
    hall->Emitters().UpdateAll();
    return hall;
  }();
  return room;
}

void BM_IrradianceMap(benchmark::State& state) {
  const EmROOM& room = *Hall();
  const int nx = int(kLength / kCell), ny = int(kWidth / kCell);
  double sum = 0;
  for (auto _ : state) {
    sum = 0;
    for (int iy = 0; iy < ny; ++iy)
      for (int ix = 0; ix < nx; ++ix)
        sum += room.Irradiance(AgPOINT((ix + 0.5) * kCell, (iy + 0.5) * kCell, kCalculationHeight));
    benchmark::DoNotOptimize(sum);
  }
  if (!(sum > 0)) state.SkipWithError("the map is empty");
  const double emitterCells = double(nx) * ny * room.Emitters().Count();
  state.counters["emitter_cells"] = emitterCells;
  state.counters["per_emitter_cell"] = benchmark::Counter(
      emitterCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["mean_W_m2"] = sum / (double(nx) * ny);
}
BENCHMARK(BM_IrradianceMap)->Unit(benchmark::kMillisecond);

}  // namespace
