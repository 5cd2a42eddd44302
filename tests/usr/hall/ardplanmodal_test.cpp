// The windows that the mouse opens on the floor plan take the mouse: the
// emitter creation tool's right click opens its parameters, a click without
// parameters says that nothing can be made, and each closes by a click on its
// button. The program's main window as its start hook builds it; the mouse
// through the test driver's window-system input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ker/ememitter.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_msgbox.h"
#include "tests/support/logofiles.h"
#include "tests/support/programwindow.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardroomblock.h"

namespace {

enum : unsigned { kNewDialog = 4500, kEmitterDialog = 2010, kStockCreator = 21511, kEmitterLayer = 2001 };

class PlanModal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    doc = StartProgramInNewFolder("/tmp/ardplanmodal_XXXXXX", folder, app, frame);
    ASSERT_NE(doc, nullptr);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    std::filesystem::remove_all(folder);
  }
  void SetUp() override {
    ASSERT_NE(doc, nullptr);
    logotest::ClearExceptions();
    TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox&) { return IDNO; });
    TestDriver::Reset();
    TestDriver::AnswerDialogs([](TDialog& d) {
      ADD_FAILURE() << "unexpected dialog \"" << d.GetWindowText() << "\"";
      TestDriver::PressEscape(d);
    });
    TestDriver::QueueDialog([](TDialog& d) {
      TestDriver::Type(d, 100, "40");
      TestDriver::Type(d, 101, "20");
      TestDriver::Type(d, 102, "8");
      TestDriver::ClickButton(d, IDOK);
    });
    ASSERT_TRUE(TestDriver::ChooseMenuItem(*frame, CM_EDCNEW));
    TestDriver::ProcessMessages();
    ASSERT_NE(doc->room, nullptr);
    ASSERT_TRUE(EnterBlock(*doc, doc->roomBlk));
    Press(kEmitterLayer);
    // The creation tool asks for its parameters at once; cancelled, it has none.
    TestDriver::QueueDialog([](TDialog& d) { EXPECT_TRUE(TestDriver::ClickButton(d, IDCANCEL)); });
    Press(kStockCreator);
    ASSERT_FALSE(TestDriver::Dialogs().empty());
    ASSERT_EQ(TestDriver::Dialogs().back().resId, kEmitterDialog);
  }
  void TearDown() override {
    doc->CloseBlock();
    ASSERT_TRUE(TestDriver::ChooseMenuItem(*frame, CM_EDCCLOSE));
    TestDriver::ProcessMessages();
    TestDriver::StopDialogs();
    EXPECT_EQ(CdeXs.pending, XNULL);
    CdeXs = CdeXSTATE{};
  }

  // Presses the tool bar's button as a user does.
  static void Press(unsigned id) {
    auto& bar = *dynamic_cast<TControlBar*>(frame->GetDecorations(TDecoratedFrame::Top).at(0));
    TestDriver::RunIdle(3);
    for (const TestDriver::ToolButtonState& b : TestDriver::ToolButtons(bar))
      if (!b.separator && b.id == id) {
        ASSERT_TRUE(b.enabled) << id;
        TestDriver::Click(bar, TPoint((b.bounds.left + b.bounds.right) / 2, (b.bounds.top + b.bounds.bottom) / 2));
        TestDriver::ProcessMessages();
        return;
      }
    FAIL() << id << " is not on the tool bar";
  }
  // A point of the floor plan, in the window's client pixels.
  static TPoint OnPlan(double x, double y) {
    const TPoint q = doc->roomBlk->axes.PointToPixel(AgPOINT(x, y, 0));
    return doc->ClientFromDoc(TPoint(doc->roomBlk->area.X() + q.x, doc->roomBlk->area.Y() + q.y));
  }
  // After the window closed, the plan holds no capture and the next press
  // takes it afresh (its release says again that nothing can be made).
  static void ExpectPlanFree() {
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
    TestDriver::AdvanceClock(1000);
    TestDriver::Mouse(*doc, WM_LBUTTONDOWN, 0, OnPlan(30, 5));
    EXPECT_EQ(TWindow::GetCapture(), doc);
    TestDriver::Mouse(*doc, WM_LBUTTONUP, 0, OnPlan(30, 5));
    TestDriver::ProcessMessages();
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
  }

  static inline std::string folder;
  static inline TEdcApplication* app = nullptr;
  static inline TDecoratedFrame* frame = nullptr;
  static inline TArdDoc* doc = nullptr;
};

TEST_F(PlanModal, ARightClickOpensTheEmitterParametersWhichAClickOnAbbrechenCloses) {
  bool clicked = false;
  TestDriver::QueueDialog([&](TDialog& d) { clicked = TestDriver::ClickButton(d, IDCANCEL); });
  TestDriver::AdvanceClock(1000);
  TestDriver::Mouse(*doc, WM_RBUTTONDOWN, 0, OnPlan(10, 10));
  TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, OnPlan(10, 10));
  TestDriver::ProcessMessages();
  EXPECT_TRUE(clicked);
  const TestDriver::ShownDialog& shown = TestDriver::Dialogs().back();
  EXPECT_EQ(shown.resId, kEmitterDialog);
  EXPECT_EQ(shown.caption, "Einstellung des Infrarotstrahlers");
  EXPECT_EQ(shown.result, IDCANCEL);
  EXPECT_FALSE(shown.leftOpen) << "the click on Abbrechen closed it";
  EXPECT_EQ(doc->room->Emitters().Count(), 0);
  ExpectPlanFree();
}

TEST_F(PlanModal, AClickWithoutParametersSaysSoAndAClickOnOkClosesTheMessage) {
  bool clicked = false;
  TestDriver::ShowNextMessageBox([&] { clicked = TestDriver::ClickMessageBoxButton(IDOK); });
  TestDriver::Click(*doc, OnPlan(10, 10));
  TestDriver::ProcessMessages();
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(TestDriver::MessageBoxLeftOpen()) << "the click on OK closed it";
  EXPECT_EQ(doc->room->Emitters().Count(), 0);
  ExpectPlanFree();
}

}  // namespace
