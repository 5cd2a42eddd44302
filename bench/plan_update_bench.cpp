// The update of the floor plan of a hall of 60 m x 30 m with 40 emitters (the
// evaluation, the map on the default grid, the block laid out again) followed by
// its repaint, against a bare repaint of the same plan into the same window-sized
// picture.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "ker/emproduce.h"
#include "ker/emrectangle.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "platform/dc.h"
#include "platform/resource.h"
#include "tools/logowriter/metawriter.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edclogofile.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardpalette.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardupdatedialog.h"

// The update dialog is confirmed as it stands; no other dialog opens here.
int RunUpdateDialog(TArdUpdateParams*) { return 1; }
int RunEmitterDialog(TArdEmitterParams*, bool) { return 2; }
int RunHoleDialog(TArdHoleParams*, int) { return 2; }
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return 2; }
void SetupApplication(const char*) {}

namespace {

constexpr double kLength = 60, kWidth = 30, kHeight = 8;
constexpr int kColumns = 8, kRows = 5;

struct PLAQUE {
  double a = 1.2, b = 0.4;
  double exitance = 0.6 * 20000 / (1.2 * 0.4);
};

double PlaqueIrradiance(const AgPOINT& p, void* context) {
  const PLAQUE& e = *static_cast<const PLAQUE*>(context);
  return EmRectIrradiance(p.x + e.a / 2, std::fabs(p.y) + e.b / 2, p.z, e.a, e.b, e.exitance);
}

std::string programDir;
void RemoveProgramDir() { std::filesystem::remove_all(programDir); }

// Everything the block needs lives together on the heap for the whole process, so the addresses
// handed to the block stay valid.
struct Plan {
  TArdRoomPalette palette;
  // The block is given this pointer, which points at the palette member above.
  TArdRoomPalette* paletteRef = &palette;
  // Holds the composite palette that BuildCompositePalette derives from palette, keeping it alive
  // as long as the plan.
  std::unique_ptr<TPalette> compal;
  TRoomEvaluation evaluation;
  EmROOM* room = nullptr;
  std::unique_ptr<TArdRoomBlock> block;
  TBitmap bitmap{1000, 800};  // a maximised document window
  TMemoryDC dc;
};

Plan& TheLaidOutPlan() {
  // Built on the first call only: both benchmarks work on the same laid-out plan and the same
  // bitmap.
  static Plan* plan = [] {
    UseResources(ArdentaResources);
    char dir[] = "/tmp/plan_update_bench_XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    programDir = dir;
    std::atexit(RemoveProgramDir);
    mkdir((programDir + "/Modely").c_str(), 0755);
    CdeSetProgramPath((programDir + "/Ardenta").c_str());
    // A document window is registered before the block exists and is never freed.
    SetAppDocumentWin(new TEdcDocument);

    // A logo of one filled polygon over its full 2540 x 1270 extent is written to logo.emf and
    // then turned into Korvel.lgo by WriteLogoFile.
    MetaWriter::Emf logo(2540, 1270);
    logo.Brush(1, 0, 0x0000FFu).Select(1).Poly(MetaWriter::Emf::POLYGON, {{0, 0}, {2540, 0}, {2540, 1270}, {0, 1270}});
    const MetaWriter::Bytes bytes = logo.Finish(2);
    const std::string pic = programDir + "/logo.emf";
    std::ofstream(pic, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    WriteLogoFile((programDir + "/Korvel.lgo").c_str(), pic.c_str());

    static PLAQUE plaque;
    EmMODELHEAD head;
    // snprintf is bounded by the size of the name field.
    std::snprintf(head.name, sizeof head.name, "Plaque20");
    head.size = AgPOINT(plaque.a, plaque.b, 0.2);
    head.radiantFraction = 0.6;
    head.nominalPower = 20000;
    head.lowPower = 14000;
    {
      EmMODEL model(head, nullptr);
      EmModelCompute(&model, PlaqueIrradiance, &plaque, 2.0);
      EmModelWrite(&model);
    }
    auto* p = new Plan;
    p->compal = BuildCompositePalette(&p->palette);
    p->room = new EmROOM(kLength, kWidth, kHeight, "Entwurf", "Schluss", 20240131);
    for (int i = 0; i < kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        auto* e = new EmEMITTER;
        e->SetModel(EmModelGet("Plaque20"));
        e->position = AgPOINT((i + 0.5) * kLength / kColumns, (j + 0.5) * kWidth / kRows, 6);
        e->planAngle = (i + j) % 2 == 0 ? 0.0 : std::acos(-1.0) / 2;
        // Unlike the turn, no tilt is set, so every emitter keeps its default tilt.
        e->power = 16000;
        e->LinkTo(&p->room->Emitters());
      }
    p->block = std::make_unique<TArdRoomBlock>(p->room, &p->evaluation, p->paletteRef, "Fussboden");
    // The bitmap is selected first, so Measure lays the block out against the window-sized
    // picture.
    p->dc.SelectObject(p->bitmap);
    p->block->Recalculate(false);
    // A 9.8 x 7.9 inch area at scale 1.0. Each iteration of BM_PlanUpdateAndRepaint repeats
    // exactly this pair of calls.
    TEdcDimension size(9.8, 7.9, EDC_UNIT_INCH);
    p->block->Measure(p->dc, size, 1.0);
    // Setup aborts unless the map's picture exists, so the repaint benchmark always paints a map.
    if (CdeFailed() || p->block->picture == nullptr) std::abort();
    return p;
  }();
  return *plan;
}

void Repaint(Plan& p) {
  // Filling with white first makes every repaint start from a blank bitmap.
  p.dc.FillRect(TRect{0, 0, 1000, 800}, TBrush(RGB(255, 255, 255)));
  p.block->Paint(p.dc, TRect{0, 0, 1000, 800});
}

void BM_PlanRepaint(benchmark::State& state) {
  Plan& p = TheLaidOutPlan();
  for (auto _ : state) Repaint(p);
}
BENCHMARK(BM_PlanRepaint)->Unit(benchmark::kMillisecond);

void BM_PlanUpdateAndRepaint(benchmark::State& state) {
  Plan& p = TheLaidOutPlan();
  for (auto _ : state) {
    // The update step of each iteration repeats the setup's Recalculate then Measure, in that
    // order, before the repaint.
    p.block->Recalculate(false);
    TEdcDimension size(9.8, 7.9, EDC_UNIT_INCH);
    p.block->Measure(p.dc, size, 1.0);
    Repaint(p);
  }
  // Only the state after the last iteration is checked.
  if (p.block->picture == nullptr) state.SkipWithError("no map");
}
BENCHMARK(BM_PlanUpdateAndRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
