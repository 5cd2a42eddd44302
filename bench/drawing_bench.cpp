// Editing a plan of 500 objects: a rubber-band selection and one step of a drag
// of the whole selection, each against a bare repaint of the same plan in the
// same run. The tools are driven as the document window drives them: block
// pixels and a context on the window's backing image.
#include "platform/dc.h"
#include "platform/window.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawrect.h"
#include "usr/framework/edcdrawselector.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

void SetupApplication(const char*) {}

namespace {

const int kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0);

class Plan : public TEdcDocument {
 public:
  Plan() : layer(2001, &axes, EDC_LoACTIVABLE) {
    axes.xPixelPerUnit = axes.yPixelPerUnit = 20;
    axes.origin = TPoint(10, 610);
    axes.xMax = 50;
    axes.yMax = 30;
    SetBkgndColor(RGB(255, 255, 255));
    SetAppDocumentWin(this);
    Create();
    SetSize(1020, 620);
    layer.SetActive(true);
    // 25 x 20 rectangles of 1 x 0.6 m, 2 m apart.
    for (int i = 0; i < 25; i++) {
      for (int j = 0; j < 20; j++) {
        TEdcDrawCreation c;
        c.type = 1;
        c.kind = 2;
        c.points.Insert(AgPOINT(1 + 2 * i, 1 + 1.5 * j, 0));
        c.points.Insert(AgPOINT(2 + 2 * i, 1.6 + 1.5 * j, 0));
        layer.AddSprite(new TEdcDrawRect(c));
      }
    }
    selector.SetLayer(&layer);
    TClientDC dc(*this);
    layer.Update(&dc);
    layer.SetTool(EDC_DRAWSELECTORID);
  }
  void Paint(TDC& dc, bool, TRect&) override { layer.Paint(&dc); }

  TEdcAxes axes;
  TEdcDrawLayer layer;
  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 0, 0};
};

Plan& ThePlan() {
  static Plan* plan = new Plan;
  return *plan;
}

void BM_BareRepaint(benchmark::State& state) {
  Plan& plan = ThePlan();
  for (auto _ : state) {
    plan.Invalidate();
    plan.UpdateWindow();
  }
}

// Press on empty space, draw the band over the whole plan, release: every object
// is selected and redrawn; then the selection is dropped again.
void BM_RubberBand(benchmark::State& state) {
  Plan& plan = ThePlan();
  for (auto _ : state) {
    TClientDC dc(plan);
    plan.selector.LButtonDown(dc, 0, TPoint(5, 615));
    plan.selector.MouseMove(dc, MK_LBUTTON, TPoint(400, 300));
    plan.selector.MouseMove(dc, MK_LBUTTON, TPoint(1015, 5));
    plan.selector.LButtonUp(dc, 0, TPoint(1015, 5));
    state.PauseTiming();
    plan.layer.SelectAll(false, nullptr);
    state.ResumeTiming();
  }
  state.counters["selected"] = 500;
}

// All 500 objects selected and being dragged: one pointer move removes and
// redraws every outline in XOR.
void BM_DragStep(benchmark::State& state) {
  Plan& plan = ThePlan();
  plan.layer.SelectAll(true, nullptr);
  TEdcSprite* first = plan.layer.GetFirst();
  plan.layer.SetCurrent(first, nullptr);
  const TPoint grab = plan.axes.PointToPixel(AgPOINT(1.5, 1.3, 0));
  TClientDC dc(plan);
  plan.selector.LButtonDown(dc, 0, grab);
  plan.selector.MouseMove(dc, MK_LBUTTON, TPoint(grab.x + 1, grab.y));
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 40;
    plan.selector.MouseMove(dc, MK_LBUTTON, TPoint(grab.x + 2 + step, grab.y - step));
  }
  plan.selector.Cancel(dc, true);
  plan.selector.LButtonUp(dc, 0, grab);
  plan.layer.SelectAll(false, nullptr);
}

BENCHMARK(BM_BareRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
