/*
 * Tests TEdcSpriteManager, which holds layers and tools for one TEdcBlock, activates one layer and
 * one tool bound to it, routes commands and enablers, and paints. The fakes Layer and Tool log
 * each hook into calls, so the order of calls is the main thing checked. Layer can also raise once
 * from Paint or SetTool. The fixture adds A (activable, shown, printed), B (activable only) and F
 * (shown only), binds T1 and T2 to A and T3 to B, and starts suspended. Failures reach CountReport
 * through SetTreatHook.
 */
#include "usr/framework/edcspritemgr.h"

#include "lib/exception.h"
#include "platform/cmdenabler.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/testdriver.h"
#include "lib/message.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcspritelayer.h"
#include "usr/framework/edcspritetool.h"
#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
// One log for every fake, so the order across layers and tools is visible; SetUp clears it.
Log calls;

struct Layer : TEdcSpriteLayer {
  std::string name;
  // XNULL means no failure; std::exchange disarms it as it raises, so each armed failure fires
  // once.
  CdeXKIND raiseOnPaint = XNULL, raiseOnSetTool = XNULL;
  Layer(const char* n, unsigned id, unsigned options) : TEdcSpriteLayer(id, options), name(n) {}
  void Reset() override { calls.push_back(name + ".reset"); }
  void SetTool(int id) override {
    calls.push_back(name + ".tool " + std::to_string(id));
    if (raiseOnSetTool != XNULL) CdeRaise(std::exchange(raiseOnSetTool, XNULL), __FILE__, __LINE__);
  }
  void Update(TDC*) override { calls.push_back(name + ".update"); }
  void Reload(int flag) override { calls.push_back(name + ".reload " + std::to_string(flag)); }
  bool ProcessCommand(unsigned id) override {
    calls.push_back(name + ".command " + std::to_string(id));
    // Claims only 21003, which shows the active layer is asked before the manager's own commands.
    return id == 21003;
  }
  void CommandEnable(TCommandEnabler& e) override {
    // Enables 21003 only and leaves other ids untouched.
    if (e.GetId() == 21003) e.Enable(true);
  }
  void Paint(TDC*) override {
    calls.push_back(name + ".paint");
    if (raiseOnPaint != XNULL) CdeRaise(std::exchange(raiseOnPaint, XNULL), __FILE__, __LINE__);
  }
  void Print(TDC*) override { calls.push_back(name + ".print"); }
};

struct Tool : TEdcSpriteTool {
  std::string name;
  Tool(const char* n, unsigned id) : TEdcSpriteTool(id, nullptr), name(n) {}
  ~Tool() = default;
  void Activate(bool on) override { calls.push_back(name + (on ? ".on" : ".off")); }
};

// Counts calls of the treat hook, that is, how many failures the manager reported.
int reports = 0;
void CountReport() { ++reports; }

struct Manager : ::testing::Test {
  TEdcBlock block;
  // block.tool shows which tool the manager has currently placed on the block.
  TEdcSpriteManager mgr{&block};
  Layer a{"A", 1001, EDC_LoACTIVABLE | EDC_LoSHOWN | EDC_LoPRINTED};
  Layer b{"B", 1002, EDC_LoACTIVABLE};
  Layer fixed{"F", 1003, EDC_LoSHOWN};
  Tool t1{"T1", 2001}, t2{"T2", 2002}, other{"T3", 2003};
  TMemoryDC dc;

  void SetUp() override {
    Doc().Reset();
    calls.clear();
    reports = 0;
    SetTreatHook(CountReport);
    for (Layer* l : {&a, &b, &fixed}) mgr.AddLayer(l);
    for (Tool* t : {&t1, &t2, &other}) mgr.AddTool(t);
    mgr.BindTool(&a, &t1);
    mgr.BindTool(&a, &t2);
    mgr.BindTool(&b, &other);
  }
  // Suspend(true) clears the block's tool and the active layer before the fixture's layers and
  // tools are destroyed.
  void TearDown() override { mgr.Suspend(true); }
};

TEST_F(Manager, ResumeActivatesTheFirstAddedLayerWithItsFirstBoundTool) {
  EXPECT_TRUE(mgr.IsSuspended());
  EXPECT_FALSE(mgr.ProcessCommand(1002)) << "a suspended manager takes no command";
  EXPECT_TRUE(calls.empty()) << "and asks no layer";
  mgr.Resume(true);
  // Resume(true) resets the layers in reverse order of adding, then activates A, the first added
  // layer that may be active, and turns on T1, its first bound tool; the level becomes EDC_PAINT.
  EXPECT_EQ(calls, (Log{"F.reset", "B.reset", "A.reset", "T1.on"}));
  EXPECT_EQ(mgr.GetActiveLayer(), &a);
  EXPECT_EQ(mgr.GetActiveTool(), &t1);
  EXPECT_EQ(block.tool, &t1);
  EXPECT_EQ(t1.GetLayer(), &a);
  EXPECT_TRUE(a.IsActive());
  EXPECT_EQ(Doc().Level(), EDC_PAINT);
}

TEST_F(Manager, CommandsSwitchToolsAndLayersOnlyWhereTheyAreBound) {
  mgr.Resume(true);
  calls.clear();
  // T3 is bound only to B: the command is claimed but T1 stays.
  EXPECT_TRUE(mgr.ProcessCommand(2003)) << "a tool not bound to the active layer: handled";
  EXPECT_EQ(mgr.GetActiveTool(), &t1) << "but refused";
  EXPECT_TRUE(mgr.ProcessCommand(2002));
  EXPECT_EQ(mgr.GetActiveTool(), &t2);
  // Switching to T2 detaches T1 from the layer.
  EXPECT_EQ(t1.GetLayer(), nullptr);
  EXPECT_TRUE(mgr.ProcessCommand(21003)) << "the active layer answers first";
  // Activating B brings its first bound tool T3 and deactivates A.
  EXPECT_TRUE(mgr.ProcessCommand(1002));
  EXPECT_EQ(mgr.GetActiveLayer(), &b);
  EXPECT_EQ(mgr.GetActiveTool(), &other);
  EXPECT_FALSE(a.IsActive());
  // F cannot be active: no layer is active and the block has no tool.
  EXPECT_TRUE(mgr.ProcessCommand(1003)) << "a layer that cannot be active only deactivates";
  EXPECT_EQ(mgr.GetActiveLayer(), nullptr);
  EXPECT_EQ(block.tool, nullptr);
  EXPECT_FALSE(mgr.ProcessCommand(4711));
}

TEST_F(Manager, EnableStatesFollowBindingAndActivation) {
  mgr.Resume(true);
  struct Case { unsigned id; bool enabled; bool checked; };
  // Tools are enabled when bound to the active A and checked when active; layers are enabled when
  // activable and checked when active; 21003 comes from A's own enabler.
  const Case cases[] = {{2001, true, true},  {2002, true, false}, {2003, false, false},
                        {1001, true, true},  {1002, true, false}, {1003, false, false},
                        {21003, true, false}};
  for (const Case& c : cases) {
    TCommandEnabler e(c.id);
    mgr.CommandEnable(e);
    EXPECT_EQ(e.IsEnabled(), c.enabled) << c.id;
    EXPECT_EQ(e.GetCheck() == TCommandEnabler::Checked, c.checked) << c.id;
  }
  mgr.ActivateLayer(nullptr);
  TCommandEnabler tool(2001);
  mgr.CommandEnable(tool);
  EXPECT_FALSE(tool.IsEnabled()) << "no active layer: no tool";
  // A suspended manager leaves enablers unhandled.
  mgr.Suspend(false);
  TCommandEnabler untouched(1001);
  mgr.CommandEnable(untouched);
  EXPECT_FALSE(untouched.GetHandled());
}

TEST_F(Manager, PaintingShowsOtherLayersFirstAndTellsTheToolOnce) {
  mgr.Resume(true);
  calls.clear();
  mgr.Paint(dc, TRect());
  // Other shown layers paint first (F only, as B is not shown), then the active A, told its tool
  // id once before its first paint.
  EXPECT_EQ(calls, (Log{"F.paint", "A.tool 2001", "A.paint"})) << "B is not shown while inactive";
  calls.clear();
  mgr.Paint(dc, TRect());
  EXPECT_EQ(calls, (Log{"F.paint", "A.paint"}));
  calls.clear();
  // Print goes only to printed layers, so only A.
  mgr.Print(dc, TRect());
  EXPECT_EQ(calls, Log{"A.print"});
}

TEST_F(Manager, FailingPaintIsReportedAndSuspendsWithoutForgetting) {
  mgr.Resume(true);
  a.raiseOnSetTool = XGENERAL;
  // The failure while telling A its tool is reported once and cleared; the manager suspends, keeps
  // A and clears the block's tool.
  mgr.Paint(dc, TRect());
  EXPECT_FALSE(CdeFailed());
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(mgr.IsSuspended());
  EXPECT_EQ(mgr.GetActiveLayer(), &a) << "kept for the next resume";
  EXPECT_EQ(block.tool, nullptr);

  // Resume(false) brings back the remembered layer and its tool.
  mgr.Resume(false);
  EXPECT_EQ(block.tool, &t1);
  // A failure in F's own paint is also reported and cleared.
  fixed.raiseOnPaint = XGENERAL;
  mgr.Paint(dc, TRect());
  EXPECT_FALSE(CdeFailed()) << "a layer's own paint failure never leaves an exception pending";
  EXPECT_EQ(reports, 2);
}

// The failure's message box is up while the window repaints: the repaint finds
// the manager suspended, draws, and a layer failing again is not reported again.
TEST_F(Manager, APaintWhileTheFailureIsReportedFindsTheManagerSuspended) {
  // Clears the driver's record of shown boxes, so the count below is this test's alone.
  TestDriver::Reset();
  mgr.Resume(true);
  a.raiseOnSetTool = XGENERAL;
  // The report shows a message box; the answer callback runs while it is up, inside the failing
  // Paint, and repaints from there.
  SetTreatHook([] { ShowMessage("!Fehler"); });
  std::vector<Log> during;
  std::vector<bool> suspended;
  TestDriver::AnswerMessageBoxes([&](const TestDriver::ShownMessageBox&) {
    suspended.push_back(mgr.IsSuspended());
    calls.clear();
    fixed.raiseOnPaint = XGENERAL;
    mgr.Paint(dc, TRect());
    during.push_back(calls);
    return IDOK;
  });
  mgr.Paint(dc, TRect());
  TestDriver::AnswerMessageBoxes(nullptr);
  EXPECT_FALSE(CdeFailed());
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u) << "reported once";
  EXPECT_EQ(suspended, std::vector<bool>{true});
  // In the nested paint F paints and fails again without a second report, and A is neither told a
  // tool nor painted.
  EXPECT_EQ(during, std::vector<Log>{Log{"F.paint"}}) << "the active layer is not told a tool it no longer has";
  EXPECT_EQ(mgr.GetActiveLayer(), &a);
  mgr.Resume(false);
  calls.clear();
  mgr.Paint(dc, TRect());
  // Once resumed, A is told its tool again before painting.
  EXPECT_EQ(calls, (Log{"F.paint", "A.tool 2001", "A.paint"})) << "told again once resumed";
}

TEST_F(Manager, UpdateDropsALayerThatCanNoLongerBeActive) {
  mgr.Resume(true);
  // A loses ACTIVABLE; Update then turns T1 off and drops A before updating each layer in reverse
  // order of adding.
  a.SetOptions(EDC_LoSHOWN);
  Doc().Reset();
  calls.clear();
  mgr.Update(dc);
  EXPECT_EQ(mgr.GetActiveLayer(), nullptr);
  EXPECT_EQ(mgr.GetActiveTool(), nullptr);
  EXPECT_EQ(calls, (Log{"T1.off", "F.update", "B.update", "A.update"}));
  calls.clear();
  mgr.Reload(true);
  // The flag true reaches each layer as 1, in the same order.
  EXPECT_EQ(calls, (Log{"F.reload 1", "B.reload 1", "A.reload 1"}));
}

TEST_F(Manager, SuspendWithForgetClosesTheBlocksTools) {
  mgr.Resume(true);
  mgr.ProcessCommand(2002);
  // Forgetting drops T2 as well, so the next Resume(true) starts again from A's first tool.
  mgr.Suspend(true);
  EXPECT_EQ(block.tool, nullptr);
  EXPECT_EQ(mgr.GetActiveLayer(), nullptr);
  EXPECT_FALSE(a.IsActive());
  mgr.Resume(true);
  EXPECT_EQ(mgr.GetActiveTool(), &t1) << "a fresh start, not the tool of before";
}

TEST(ManagerDeath, BindingTooManyLayersEndsTheProgram) {
  // A fresh process: after a message box of another test, the end would be
  // shown in a box rather than on the error stream.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Doc();
  TEdcBlock block;
  TEdcSpriteManager mgr(&block);
  Tool t("T", 1);
  Layer l("L", 1, EDC_LoACTIVABLE);
  // Binding the same tool to the same layer counts each time; EDC_TOOL_USINGMAX bindings pass and
  // one more asserts.
  for (int i = 0; i < EDC_TOOL_USINGMAX; ++i) mgr.BindTool(&l, &t);
  EXPECT_DEATH(mgr.BindTool(&l, &t), "useCount < EDC_TOOL_USINGMAX");
}

}  // namespace
