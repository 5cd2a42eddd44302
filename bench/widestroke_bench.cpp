// Open lines with an 8-pixel pen across a 1 600 x 1 200 picture, 100 to 12 800
// points: random points (the line crosses itself all over), a zigzag whose
// teeth lie closer than the pen is wide (its strokes overlap everywhere, like a
// hatching), and short teeth along rows (only neighbouring strokes touch),
// drawn into a bitmap; the crossing line also printed to a PDF file. The time
// per point (items_per_second, and the complexity fit) should stay about the
// same across the range.
#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const int kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0);
constexpr int kWidth = 1600, kHeight = 1200, kPen = 8;

std::vector<TPoint> RandomPoints(int n) {
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  std::vector<TPoint> pts;
  for (int i = 0; i < n; ++i) pts.push_back(TPoint(x(gen), y(gen)));
  return pts;
}

// Rows of 700 points 2 pixels apart, up and down 400 pixels, each row running
// back the other way over the one before.
std::vector<TPoint> OverlappingPoints(int n) {
  std::vector<TPoint> pts;
  for (int i = 0; i < n; ++i) {
    const int row = i / 700, j = i % 700;
    pts.push_back(TPoint(100 + 2 * (row % 2 ? 699 - j : j), 400 + (j % 2) * 400));
  }
  return pts;
}

// Rows of 312 points 5 pixels apart and 12 high, each row running back the
// other way 22 pixels lower: 54 rows fill the picture.
std::vector<TPoint> TeethPoints(int n) {
  std::vector<TPoint> pts;
  for (int i = 0; i < n; ++i) {
    const int row = i / 312, j = i % 312;
    const int x = 10 + 5 * (row % 2 ? 311 - j : j);
    pts.push_back(TPoint(x, 6 + 22 * row + (j % 2) * 12));
  }
  return pts;
}

// 100, 200, 400, ... 12 800 points.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n = 100; n <= 12800; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void Draw(benchmark::State& state, const std::vector<TPoint>& pts) {
  TBitmap bitmap(kWidth, kHeight);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.FillRect(TRect(0, 0, kWidth, kHeight), TBrush(RGB(255, 255, 255)));
  dc.SelectObject(TPen(RGB(0, 0, 0), kPen, PS_SOLID));
  for (auto _ : state) {
    dc.Polyline(pts.data(), int(pts.size()));
    benchmark::DoNotOptimize(dc.GetPixel(pts[0].x, pts[0].y));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WideLineCrossing(benchmark::State& state) { Draw(state, RandomPoints(int(state.range(0)))); }
BENCHMARK(BM_WideLineCrossing)->Apply(Sizes);

void BM_WideLineOverlapping(benchmark::State& state) { Draw(state, OverlappingPoints(int(state.range(0)))); }
BENCHMARK(BM_WideLineOverlapping)->Apply(Sizes);

void BM_WideLineTeeth(benchmark::State& state) { Draw(state, TeethPoints(int(state.range(0)))); }
BENCHMARK(BM_WideLineTeeth)->Apply(Sizes);

// The same crossing line on a printer's page, scaled to fill most of an A4 page
// at 600 pixels per inch; each run is a whole job (dialog, page, PDF file).
struct LinePrintout : TPrintout {
  std::vector<TPoint> pts;
  LinePrintout() : TPrintout("Line") {}
  bool HasPage(int page) override { return page == 1; }
  void PrintPage(int, TRect&, unsigned) override {
    TDC& dc = *GetDC();
    dc.SelectObject(TPen(RGB(0, 0, 0), 48, PS_SOLID));
    dc.Polyline(pts.data(), int(pts.size()));
  }
};

void BM_WideLineCrossingPrinted(benchmark::State& state) {
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("widestroke_bench_" + std::to_string(getpid()) + ".pdf")).string();
  LinePrintout printout;
  for (const TPoint& p : RandomPoints(int(state.range(0)))) printout.pts.push_back(TPoint(200 + 3 * p.x, 200 + 3 * p.y));
  TestDriver::AnswerMessageBoxes(nullptr);
  TPrinter printer;
  for (auto _ : state) {
    TestDriver::ResetDocumentDriver();
    TestDriver::AnswerPrintDialog(pdf);
    if (!printer.Print(nullptr, printout, true)) {
      state.SkipWithError("the line did not print");
      break;
    }
  }
  std::filesystem::remove(pdf);
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideLineCrossingPrinted)->Apply(Sizes);

}  // namespace
