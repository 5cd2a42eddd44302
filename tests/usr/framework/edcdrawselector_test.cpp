// The drawing tools on a real plan block: the document window hands the mouse
// to the block's active tool, which the block's sprite manager chose.
#include "usr/framework/edcdrawselector.h"

#include "usr/framework/edcaxes.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawlinecreator.h"
#include "usr/framework/edcdrawrect.h"
#include "usr/framework/edcspritemgr.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

int kParams = 0;

struct PlanLayer : TEdcDrawLayer {
  explicit PlanLayer(TEdcAxes* axes) : TEdcDrawLayer(2001, axes, EDC_LoACTIVABLE) {}
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& c) override {
    return CanCreate(c) ? new TEdcDrawRect(c) : nullptr;
  }
  void* GetCreationParams(std::uint32_t, bool) override { return &kParams; }
};

// A plan of 10 x 6 m at 20 pixels per metre, world (0, 0) at block pixel (10, 130).
struct PlanBlock : TEdcBlock {
  TEdcAxes axes;
  PlanLayer layer{&axes};
  TEdcSpriteManager mgr{this};
  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 21690, 21691};
  TEdcDrawRectCreator rects{21515, 21695, 0, 0};

  PlanBlock() {
    size.Set(3, 1.5, EDC_UNIT_INCH);
    layout = EDC_BaSELECTABLE;
    axes.xPixelPerUnit = axes.yPixelPerUnit = 20;
    axes.origin = TPoint(10, 130);
    axes.xMax = 10;
    axes.yMax = 6;
    mgr.AddLayer(&layer);
    mgr.AddTool(&selector);
    mgr.AddTool(&rects);
    mgr.BindTool(&layer, &selector);
    mgr.BindTool(&layer, &rects);
  }
  ~PlanBlock() override {
    mgr.Suspend(true);
    layer.DeleteAll(false);
  }
  void Open() override { mgr.Resume(true); }
  void Close() override { mgr.Suspend(false); }
  void Measure(TDC& dc, TEdcDimension&, double) override { mgr.Update(dc); }
  void Paint(TDC& dc, const TRect& r) override { mgr.Paint(dc, r); }
  bool ProcessCommand(int id) override { return mgr.ProcessCommand(id); }
  void EnableCommand(TCommandEnabler& e) override { mgr.CommandEnable(e); }
};

struct PlanOnTheDocument : ::testing::Test {
  TestDoc& d = Fresh();
  PlanBlock* plan = new PlanBlock;
  void SetUp() override {
    d.InsertBlocks(plan);
    d.Update(0);
    d.EnterBlock(plan);
    d.Update(0);
  }
  void TearDown() override {
    TWindow::ReleaseCapture();
    d.CloseBlock();
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  }
  // A plan point in the document window's client pixels.
  TPoint At(double x, double y) const {
    const TPoint b = plan->axes.PointToPixel(AgPOINT(x, y, 0));
    const TRect r = d.ClientFromDoc(plan->area);
    return TPoint(r.left + b.x, r.top + b.y);
  }
  void Drag(const TPoint& from, const TPoint& to, unsigned keys = 0) {
    TestDriver::AdvanceClock(1000);
    TestDriver::Mouse(d, WM_LBUTTONDOWN, keys, from);
    TestDriver::Mouse(d, WM_MOUSEMOVE, keys | MK_LBUTTON, TPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    TestDriver::Mouse(d, WM_MOUSEMOVE, keys | MK_LBUTTON, to);
    TestDriver::Mouse(d, WM_LBUTTONUP, keys, to);
  }
};

TEST_F(PlanOnTheDocument, MouseReachesTheToolsThroughTheSpriteManager) {
  ASSERT_EQ(d.GetOpenedBlock(), plan);
  EXPECT_EQ(plan->mgr.GetActiveLayer(), &plan->layer);
  EXPECT_EQ(plan->mgr.GetActiveTool(), &plan->selector);

  // The rectangle tool by its command; a drag makes a rectangle.
  TestDriver::SendCommand(d, 21515);
  EXPECT_EQ(plan->mgr.GetActiveTool(), &plan->rects);
  Drag(At(1, 1), At(3, 2));
  ASSERT_EQ(plan->layer.GetCount(), 1);
  auto* r = static_cast<TEdcDrawRect*>(plan->layer.GetFirst());
  EXPECT_NEAR(r->GetCentre().x, 2, 1e-12);
  EXPECT_NEAR(r->GetSize().y, 1, 1e-12);
  EXPECT_EQ(r->GetHandleCount(), 0);  // no grips but with the selector

  // Back to the selector: grips come with it, and a drag moves the rectangle.
  TestDriver::SendCommand(d, EDC_DRAWSELECTORID);
  TestDriver::ProcessMessages();  // the manager passes the tool on before it paints
  EXPECT_EQ(r->GetHandleCount(), 4);
  Drag(At(2, 1.5), At(5, 3.5));
  EXPECT_NEAR(r->GetCentre().x, 5, 1e-12);
  EXPECT_NEAR(r->GetCentre().y, 3.5, 1e-12);
  EXPECT_EQ(r->GetHandle(0)->centre, plan->axes.PointToPixel(r->GetCorner(0)));
  // Painted green (selected, active layer) where it now is.
  TestDriver::ProcessMessages();
  EXPECT_EQ(TestDriver::Pixel(d, At(5, 3).x, At(5, 3).y), RGB(0, 255, 0));

  // A click on empty space deselects; the band selects it again.
  TestDriver::AdvanceClock(1000);
  TestDriver::Click(d, At(8, 5));
  EXPECT_EQ(plan->layer.GetSelectedCount(), 0);
  Drag(At(3, 5.5), At(7, 1));
  EXPECT_EQ(plan->layer.GetSelectedCount(), 1);
  // The selection commands reach the layer: delete the selection.
  TestDriver::SendCommand(d, 21001);
  EXPECT_EQ(plan->layer.GetCount(), 0);
}

TEST_F(PlanOnTheDocument, ADragBeyondWhatTheDocumentHoldsIsRefusedAndChangesNothing) {
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox&) { return IDOK; });
  TestDriver::SendCommand(d, 21515);
  Drag(At(1, 1), At(3, 2));
  ASSERT_EQ(plan->layer.GetCount(), 1);
  auto* r = static_cast<TEdcDrawRect*>(plan->layer.GetFirst());
  TestDriver::SendCommand(d, EDC_DRAWSELECTORID);
  TestDriver::ProcessMessages();
  d.planLimit = 4;
  TestDriver::Reset();
  // The centre would go to x = 6: the move, and a corner pulled as far, are refused.
  for (const auto& [from, to] : {std::pair{At(2, 1.5), At(6, 1.5)}, std::pair{At(3, 2), At(9, 2)}}) {
    const std::size_t shown = TestDriver::MessageBoxes().size();
    Drag(from, to);
    EXPECT_NEAR(r->GetCentre().x, 2, 1e-12);
    EXPECT_NEAR(r->GetSize().x, 2, 1e-12);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), shown + 1);
    EXPECT_EQ(TestDriver::MessageBoxes().back().text, "Man erwartet eine Dezimalzahl von -4 bis 4.");
  }
  // Within it, the move is made.
  Drag(At(2, 1.5), At(3, 1.5));
  EXPECT_NEAR(r->GetCentre().x, 3, 1e-12);
}

}  // namespace
