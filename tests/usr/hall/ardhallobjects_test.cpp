// Openings, zones and warm-air units end to end in the hall document's window:
// the hall made and its parameters entered through the program's own dialogs,
// answered by script; openings and zones drawn on the plan and the elevations
// with the mouse tools; their effect on the report's figures checked against
// figures worked out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ker/emairheater.h"
#include "ker/ememitter.h"
#include "ker/emhole.h"
#include "ker/emroom.h"
#include "ker/emsurface.h"
#include "ker/emzone.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "tests/support/hallctlgs.h"
#include "tests/support/logofiles.h"
#include "tests/support/programwindow.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawlocate.h"
#include "usr/framework/edctextblock.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardholesprite.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardwallblock.h"

namespace {

using TestDriver::ClickButton;
using TestDriver::ReadControl;
using TestDriver::SelectEntry;
using TestDriver::Type;

enum : unsigned {
  kNewDialog = 4500, kUpdateDialog = 4501, kPeriodDialog = 4502, kConstructionDialog = 4503,
  kHoleDialog = 3010, kLocateDialog = 21520,
  kPeriodCommand = 1505, kConstructionCommand = 1507, kWorkCondCommand = 1523,
  kSelector = 21011, kUpdateButton = 1525, kPointTool = 21511, kRectTool = 21515, kHoleLayer = 3001, kZoneLayer = 5001,
  kAirHeaterLayer = 2501, kEmitterLayer = 2001, kEmitterDialog = 2010, kAlignDialog = 21521,
};

// The outline of the selected object of the active layer.
constexpr COLORREF kSelectedColor = RGB(0, 255, 0);

// The writer of the catalogue files, reached from outside its fixture.
struct Catalogues : HallCtlgTest {
  using HallCtlgTest::WriteElements;
};

// An element picked from the building-element catalogue by the next dialog.
void PickElement(const char* group, const char* item) {
  TestDriver::QueueDialog([=](TDialog& ctlg) {
    EXPECT_EQ(ctlg.GetWindowText(), "Katalog der Bauelemente");
    EXPECT_TRUE(SelectEntry(ctlg, 100, group));
    EXPECT_TRUE(SelectEntry(ctlg, 101, item));
    ClickButton(ctlg, IDOK);
  });
}

// The program's main window as its start hook builds it, in a program folder of
// its own with the two logos and the building-element catalogue.
class HallObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    doc = StartProgramInNewFolder("/tmp/ardhallobj_XXXXXX", folder, app, frame);
    ASSERT_NE(doc, nullptr);
    // The start hook looks for the catalogues in the program folder.
    ASSERT_EQ(mkdir((folder + "/Katalogy").c_str(), 0755), 0);
    Catalogues::WriteElements({{"Wand", "Porenbeton", 0.5}, {"Fenster", "Holzfenster", 3.0},
                               {"Fenster", "Isolierglas", 2.8}});
    ASSERT_TRUE(std::filesystem::exists(folder + "/Katalogy/.StavPrv.arc"));
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    std::filesystem::remove_all(folder);
  }
  void SetUp() override {
    ASSERT_NE(doc, nullptr);
    logotest::ClearExceptions();  // the program's report hook stays
    TestDriver::AnswerMessageBoxes(
        [](const TestDriver::ShownMessageBox& box) { return (box.type & 0xF) == MB_OK ? IDOK : IDNO; });
    TestDriver::Reset();
    // A dialog nobody expects fails the test and is cancelled.
    TestDriver::AnswerDialogs([](TDialog& d) {
      ADD_FAILURE() << "unexpected dialog \"" << d.GetWindowText() << "\"";
      TestDriver::PressEscape(d);
    });
    // File New: a hall of 40 x 20 x 8 m.
    TestDriver::QueueDialog([](TDialog& d) {
      Type(d, 100, "40");
      Type(d, 101, "20");
      Type(d, 102, "8");
      ClickButton(d, IDOK);
    });
    Choose(CM_EDCNEW);
    ASSERT_NE(doc->room, nullptr);
    ExpectLastDialog(kNewDialog);
    const EmBOX box = doc->room->GetBox();
    EXPECT_EQ(box.corner2.x, 40);
    EXPECT_EQ(box.corner2.y, 20);
    EXPECT_EQ(box.corner2.z, 8);
  }
  void TearDown() override {
    doc->CloseBlock();
    Choose(CM_EDCCLOSE);
    EXPECT_TRUE(TestDriver::MessageBoxes().empty() || TestDriver::MessageBoxes().back().type != MB_OK)
        << TestDriver::MessageBoxes().back().text;
    TestDriver::StopDialogs();
    EXPECT_EQ(CdeXs.pending, XNULL);
    CdeXs = CdeXSTATE{};
  }

  // The tool bar's button as the window's state leaves it.
  static TestDriver::ToolButtonState Button(unsigned id) {
    auto& bar = *dynamic_cast<TControlBar*>(frame->GetDecorations(TDecoratedFrame::Top).at(0));
    TestDriver::RunIdle(3);  // the buttons' states follow the window at idle time
    for (const TestDriver::ToolButtonState& b : TestDriver::ToolButtons(bar))
      if (!b.separator && b.id == id) return b;
    ADD_FAILURE() << id << " is not on the tool bar";
    return {};
  }
  // Presses the tool bar's button as a user does.
  static void Press(unsigned id) {
    const TestDriver::ToolButtonState b = Button(id);
    ASSERT_TRUE(b.enabled) << id << " is disabled";
    auto& bar = *dynamic_cast<TControlBar*>(frame->GetDecorations(TDecoratedFrame::Top).at(0));
    TestDriver::Click(bar, TPoint((b.bounds.left + b.bounds.right) / 2, (b.bounds.top + b.bounds.bottom) / 2));
    TestDriver::ProcessMessages();
  }
  // Picks a menu command as a user does and lets the program finish its work.
  static void Choose(unsigned id) {
    ASSERT_TRUE(TestDriver::ChooseMenuItem(*frame, id)) << id << " is not there or disabled";
    TestDriver::ProcessMessages();
  }
  // The last dialog opened as resId (others may have opened from it) was
  // confirmed, and none is left open.
  static void ExpectLastDialog(unsigned resId) {
    const auto& shown = TestDriver::Dialogs();
    auto it = shown.rbegin();
    while (it != shown.rend() && it->resId != resId) ++it;
    ASSERT_NE(it, shown.rend()) << "no dialog " << resId;
    EXPECT_EQ(it->result, IDOK) << resId;
    for (const auto& d : shown) EXPECT_FALSE(d.leftOpen) << d.resId;
  }
  // Runs the command with the script answering the dialog it opens.
  static void CommandWithDialog(unsigned command, unsigned resId, TestDriver::DialogScript script) {
    TestDriver::QueueDialog(std::move(script));
    Choose(command);
    ExpectLastDialog(resId);
  }
  // Losses only through the walls, 30 K across them, no air exchange: the
  // envelope's 960 m2 of wall at 0.5 W/(m2 K) lose 14400 W. The wall's
  // coefficient is the catalogue's; the ground under the floor is at 0 deg C.
  static void EnterThermalParameters() {
    CommandWithDialog(kConstructionCommand, kConstructionDialog, [](TDialog& d) {
      Type(d, 100, "0");
      Type(d, 102, "0");
      PickElement("Wand", "Porenbeton");
      ASSERT_TRUE(ClickButton(d, 104));
      EXPECT_EQ(ReadControl(d, 103).text, "0.5");
      Type(d, 105, "-10");
      Type(d, 107, "0");
      Type(d, 111, "0");
      ClickButton(d, IDOK);
    });
    CommandWithDialog(kPeriodCommand, kPeriodDialog, [](TDialog& d) {
      Type(d, 105, "20");
      ClickButton(d, IDOK);
    });
    const EmINFO& in = doc->room->Info();
    EXPECT_EQ(in.walls.U, 0.5);
    EXPECT_EQ(in.walls.tAdjacent, -10);
    EXPECT_EQ(in.tOperating, 20);
  }
  // The update command, as the tool bar's button sends it, confirmed in the
  // update dialog at a calculation height of 1 m.
  static void UpdateCommand() {
    TestDriver::QueueDialog([](TDialog& d) {
      Type(d, 100, "1");
      ClickButton(d, IDOK);
    });
    Press(kUpdateButton);
    ExpectLastDialog(kUpdateDialog);
  }
  // The text of the report page that holds a block, joined.
  static std::string PageText(TEdcBlock* page) {
    std::string out;
    for (TEdcBlock* b = page != nullptr ? page->group : nullptr; b != nullptr && b->group == page->group; b = b->next)
      out += static_cast<TEdcTextBlock*>(b)->text + std::string("\n");
    return out;
  }
  static std::string Losses() {
    const std::string page = PageText(doc->evalBlk);
    const std::size_t at = page.find("Temperaturverluste~~~");
    return at == std::string::npos ? page : page.substr(at, page.find('\n', at) - at);
  }
  // The document's client point of a point of a block's axes.
  static TPoint ClientAt(TEdcBlock* block, const TEdcAxes& axes, const AgPOINT& p) {
    const TPoint q = axes.PointToPixel(p);
    return doc->ClientFromDoc(TPoint(block->area.X() + q.x, block->area.Y() + q.y));
  }
  // Drags with the active tool of the entered block between two points of its axes.
  static void Drag(TEdcBlock* block, const TEdcAxes& axes, AgPOINT from, AgPOINT to) {
    const AgPOINT mid((from.x + to.x) / 2, (from.y + to.y) / 2, 0);
    TestDriver::Mouse(*doc, WM_LBUTTONDOWN, MK_LBUTTON, ClientAt(block, axes, from));
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, ClientAt(block, axes, mid));
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, ClientAt(block, axes, to));
    TestDriver::Mouse(*doc, WM_LBUTTONUP, 0, ClientAt(block, axes, to));
    TestDriver::ProcessMessages();
  }
  static void Click(TEdcBlock* block, const TEdcAxes& axes, AgPOINT at) {
    TestDriver::Click(*doc, ClientAt(block, axes, at));
    TestDriver::ProcessMessages();
  }
  // How many pixels of colour c lie in the 5 x 5 square about a point of the axes.
  static int PixelsNear(TEdcBlock* block, const TEdcAxes& axes, AgPOINT p, COLORREF c) {
    const TPoint q = ClientAt(block, axes, p);
    int n = 0;
    for (COLORREF px : TestDriver::Pixels(*doc, TRect(q.x - 2, q.y - 2, q.x + 3, q.y + 3))) n += px == c;
    return n;
  }
  // Pages to the block and double-clicks it: the block opens for its tools.
  static void Enter(TEdcBlock* block) {
    ASSERT_TRUE(EnterBlock(*doc, block)) << "the block is in view";
    ASSERT_EQ(doc->GetOpenedBlock(), block);
  }
  // Back to the document with the tool bar's button.
  static void Leave() {
    Press(CM_EDCCLOSEBLOCK);
    ASSERT_EQ(doc->GetOpenedBlock(), nullptr);
  }
  static TArdWallBlock* WallA() { return static_cast<TArdWallBlock*>(doc->wallBlkA); }

  static inline std::string folder;
  static inline TEdcApplication* app = nullptr;
  static inline TDecoratedFrame* frame = nullptr;
  static inline TArdDoc* doc = nullptr;
};

TEST_F(HallObjects, OpeningsDrawnByRectangleAndByPointAddTheirHandWorkedLossToTheReport) {
  EnterThermalParameters();
  UpdateCommand();
  EXPECT_EQ(Losses(), "Temperaturverluste~~~14400 W");

  // A window dragged in wall A, its coefficient from the catalogue.
  Enter(WallA());
  const TEdcAxes& axesA = WallA()->axes;
  EXPECT_EQ(PixelsNear(WallA(), axesA, AgPOINT(10, 3.5, 0), kSelectedColor), 0);
  TestDriver::QueueDialog([](TDialog& d) {
    EXPECT_FALSE(ReadControl(d, 104).enabled) << "the rectangle gives the size";
    PickElement("Fenster", "Isolierglas");
    ASSERT_TRUE(ClickButton(d, 102));
    EXPECT_EQ(ReadControl(d, 100).text, "Fenster, Isolierglas");
    EXPECT_EQ(ReadControl(d, 101).text, "2.8");
    ClickButton(d, IDOK);
  });
  Press(kRectTool);
  ExpectLastDialog(kHoleDialog);
  Drag(WallA(), axesA, AgPOINT(10, 2, 0), AgPOINT(14, 5, 0));
  ASSERT_EQ(WallA()->surf->Holes().Count(), 1);
  auto* window = static_cast<EmHOLE*>(WallA()->surf->Holes().GetFirst());
  EXPECT_STREQ(window->description, "Fenster, Isolierglas");
  EXPECT_EQ(window->thermal.U, 2.8);
  EXPECT_NEAR(window->centre.x, 12, 0.1);
  EXPECT_NEAR(window->centre.y, 3.5, 0.1);
  EXPECT_NEAR(window->size.x, 4, 0.1);
  EXPECT_NEAR(window->size.y, 3, 0.1);
  // Its sprite, numbered 1, shows it on the elevation.
  ASSERT_EQ(WallA()->holeLayer.GetCount(), 1);
  auto* sprite = static_cast<TArdHoleSprite*>(WallA()->holeLayer.GetFirst());
  EXPECT_EQ(sprite->GetHole(), window);
  EXPECT_STREQ(sprite->label, "1");
  EXPECT_GT(PixelsNear(WallA(), axesA, AgPOINT(10, 3.5, 0), kSelectedColor), 0);

  // The drawn size is as exact as a pixel: the opening's dialog makes it 4 x 3 m.
  Press(kSelector);
  TestDriver::QueueDialog([](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "Fenster, Isolierglas");
    Type(d, 104, "4");
    Type(d, 106, "3");
    ClickButton(d, IDOK);
  });
  TestDriver::DoubleClick(*doc, ClientAt(WallA(), axesA, window->centre));
  TestDriver::ProcessMessages();
  ExpectLastDialog(kHoleDialog);
  EXPECT_DOUBLE_EQ(window->size.x * window->size.y, 12);
  Leave();
  // 12 m2 * (2.8 - 0.5) * 30 K = 828 W more.
  UpdateCommand();
  EXPECT_EQ(Losses(), "Temperaturverluste~~~15228 W");
  EXPECT_NE(PageText(doc->holeBlkA).find("2.800"), std::string::npos) << PageText(doc->holeBlkA);

  // A floor hatch of 2 x 2 m at 1.5 W/(m2 K) placed by a click on the plan: the
  // floor's coefficient is 0 and the ground 0 deg C, so 4 m2 * 1.5 * 20 K = 120 W more.
  TArdRoomBlock* plan = doc->roomBlk;
  Enter(plan);
  Press(kHoleLayer);
  // The dialog cancelled, the tool has nothing to make: a click says so.
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::PressEscape(d); });
  Press(kPointTool);
  ASSERT_FALSE(TestDriver::Dialogs().empty());
  EXPECT_EQ(TestDriver::Dialogs().back().resId, unsigned(kHoleDialog));
  EXPECT_EQ(TestDriver::Dialogs().back().result, IDCANCEL);
  Click(plan, plan->axes, AgPOINT(30, 10, 0));
  EmHOLESET& floorHoles = doc->room->Surfaces().Floor()->Holes();
  EXPECT_EQ(floorHoles.Count(), 0);
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text.rfind("Objekt kann nicht hergestellt werden.", 0), 0u);
  // A right click asks again.
  TestDriver::QueueDialog([](TDialog& d) {
    EXPECT_TRUE(ReadControl(d, 104).enabled) << "the point tool needs the size";
    Type(d, 100, "Bodenklappe");
    Type(d, 101, "1.5");
    Type(d, 104, "2");
    Type(d, 106, "2");
    ClickButton(d, IDOK);
  });
  const TPoint hatchAt = ClientAt(plan, plan->axes, AgPOINT(30, 10, 0));
  TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, hatchAt);
  TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, hatchAt);
  TestDriver::ProcessMessages();
  ExpectLastDialog(kHoleDialog);
  Click(plan, plan->axes, AgPOINT(30, 10, 0));
  ASSERT_EQ(floorHoles.Count(), 1);
  const auto* hatch = static_cast<const EmHOLE*>(floorHoles.GetFirst());
  EXPECT_STREQ(hatch->description, "Bodenklappe");
  EXPECT_EQ(hatch->size.x, 2);
  EXPECT_EQ(hatch->size.y, 2);
  EXPECT_NEAR(hatch->centre.x, 30, 0.2) << "centred on the click";
  EXPECT_NEAR(hatch->centre.y, 10, 0.2);
  Leave();
  UpdateCommand();
  EXPECT_EQ(Losses(), "Temperaturverluste~~~15348 W");
  EXPECT_NE(PageText(doc->floorHoleBlk).find("Bodenklappe"), std::string::npos) << PageText(doc->floorHoleBlk);

  // The window placed exactly further along the wall and turned upright: it
  // loses the same.
  Enter(WallA());
  Press(kSelector);
  Click(WallA(), axesA, window->centre);
  TestDriver::QueuePopupMenuChoice(EDC_CM_DRAWLOCATE);
  TestDriver::QueueDialog([](TDialog& d) {
    EXPECT_TRUE(ClickButton(d, 108));  // the centre
    Type(d, 100, "30");
    Type(d, 101, "4");
    Type(d, 115, "90");
    ClickButton(d, IDOK);
  });
  const TPoint at = ClientAt(WallA(), axesA, window->centre);
  TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, at);
  TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, at);
  TestDriver::ProcessMessages();
  ExpectLastDialog(kLocateDialog);
  EXPECT_NEAR(window->centre.x, 30, 1e-9);
  EXPECT_NEAR(window->centre.y, 4, 1e-9);
  EXPECT_NEAR(window->angle, M_PI / 2, 1e-12);
  EXPECT_DOUBLE_EQ(window->size.x * window->size.y, 12);
  Leave();
  UpdateCommand();
  EXPECT_EQ(Losses(), "Temperaturverluste~~~15348 W");

  // Its own far side at +10 deg C: 12 m2 * 2.8 * 10 K instead of 30 K, 672 W less.
  Enter(WallA());
  Press(kSelector);
  TestDriver::QueueDialog([](TDialog& d) {
    ASSERT_TRUE(ClickButton(d, 107));
    Type(d, 108, "10");
    ClickButton(d, IDOK);
  });
  TestDriver::DoubleClick(*doc, ClientAt(WallA(), axesA, window->centre));
  TestDriver::ProcessMessages();
  ExpectLastDialog(kHoleDialog);
  EXPECT_EQ(window->flags & EM_HOLE_OWNTEMP, EM_HOLE_OWNTEMP);
  Leave();
  UpdateCommand();
  EXPECT_EQ(Losses(), "Temperaturverluste~~~14676 W");
}

TEST_F(HallObjects, AZoneDrawnOnThePlanStandsInItAndTheWorkingConditionsAreChecked) {
  CommandWithDialog(kWorkCondCommand, 4505, [](TDialog& d) {
    EXPECT_TRUE(SelectEntry(d, 100, "IIb"));
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(doc->room->Info().workClass, 3);
  Enter(doc->roomBlk);
  Press(kZoneLayer);
  Press(kRectTool);
  const TEdcAxes& axes = doc->roomBlk->axes;
  EXPECT_EQ(PixelsNear(doc->roomBlk, axes, AgPOINT(4, 7, 0), kSelectedColor), 0);
  Drag(doc->roomBlk, axes, AgPOINT(4, 4, 0), AgPOINT(12, 10, 0));
  EXPECT_GT(PixelsNear(doc->roomBlk, axes, AgPOINT(4, 7, 0), kSelectedColor), 0) << "its outline is shown";
  ASSERT_EQ(doc->room->Zones().Count(), 1);
  const auto* zone = static_cast<const EmZONE*>(doc->room->Zones().GetFirst());
  EXPECT_NEAR(zone->position.x, 8, 0.2);
  EXPECT_NEAR(zone->position.y, 7, 0.2);
  EXPECT_NEAR(std::fabs(zone->size.x), 8, 0.2);
  EXPECT_NEAR(std::fabs(zone->size.y), 6, 0.2);
  Leave();
  ASSERT_NE(doc->hygieneBlk, nullptr);
  EXPECT_NE(PageText(doc->hygieneBlk).find("Arbeitsklasse~~~IIb"), std::string::npos) << PageText(doc->hygieneBlk);
  ASSERT_NE(doc->appendixBlk, nullptr);
}

// Warm-air units cannot be placed in the window (their layer is never active):
// one put into the hall directly still counts in the report.
TEST_F(HallObjects, AWarmAirUnitsPowerEntersTheInstalledPowerAndTheNotePage) {
  CommandWithDialog(kWorkCondCommand, 4505, [](TDialog& d) {
    EXPECT_TRUE(SelectEntry(d, 100, "IIa"));
    ClickButton(d, IDOK);
  });
  auto* unit = new EmAIRHEATER;
  std::snprintf(unit->typeName, sizeof unit->typeName, "%s", "LH 30");
  unit->power = 30000;
  unit->size = AgPOINT(1.2, 0.8, 0.9);
  unit->position = AgPOINT(20, 10, 4);
  unit->LinkTo(&doc->room->AirHeaters());
  Enter(doc->roomBlk);
  EXPECT_FALSE(Button(kAirHeaterLayer).enabled) << "their layer cannot be chosen";
  EXPECT_TRUE(Button(kZoneLayer).enabled);
  Leave();
  // Leaving the plan rebuilt the pages that follow the hall, but only a full
  // update brings the note page.
  ASSERT_NE(doc->hygieneBlk, nullptr);
  EXPECT_NE(PageText(doc->airHeaterBlk).find("LH~30"), std::string::npos) << PageText(doc->airHeaterBlk);
  EXPECT_EQ(doc->hygNoteBlk, nullptr);
  UpdateCommand();
  const std::string installed = PageText(doc->evalBlk);
  EXPECT_NE(installed.find("Warmluftagregate~~~~~~~30000 W"), std::string::npos) << installed;
  EXPECT_NE(installed.find("Insgesamt~~~~~~~~~~~~~~30000 W"), std::string::npos) << installed;
  EXPECT_NE(PageText(doc->airHeaterBlk).find("LH~30"), std::string::npos) << PageText(doc->airHeaterBlk);
  EXPECT_NE(doc->hygNoteBlk, nullptr);
  // Every title of the report keeps with what follows it, so none stands alone
  // at a page's foot.
  int titles = 0;
  for (TEdcBlock* b = doc->GetBlocks(); b != nullptr; b = b->next) {
    auto* t = dynamic_cast<TEdcTextBlock*>(b);
    if (t == nullptr || (t->style != &doc->titleStyle && t->style != &doc->headingStyle)) continue;
    ++titles;
    EXPECT_TRUE(b->layout & EDC_BaKEEPNEXT) << t->text;
    EXPECT_NE(b->next, nullptr) << t->text;
  }
  EXPECT_GE(titles, 5) << "the warm-air units, evaluation, working conditions, note, appendix and conclusion";
}

// Every figure a dialog, a tool or a computed placement gives a hall stays
// within what its document holds, or is refused with the range message before
// anything changes; after each the hall is saved.
TEST_F(HallObjects, EveryFigureEnteredKeepsTheHallSaveable) {
  const std::string kRange = "Man erwartet eine Dezimalzahl von -1e+07 bis 1e+07.";
  const std::string path = folder + "/grenzen.sc1";
  doc->SetPath(path.c_str());
  TArdRoomBlock* plan = doc->roomBlk;
  const TEdcAxes& axes = plan->axes;
  // The messages shown since the row began.
  std::size_t shownBefore = 0;
  auto messages = [&] {
    std::string out;
    const auto& boxes = TestDriver::MessageBoxes();
    for (std::size_t i = shownBefore; i < boxes.size(); ++i) out += boxes[i].text + "\n";
    return out;
  };
  // The placement dialog for the selected object at a point, answered by script.
  auto locate = [&](const AgPOINT& at, TestDriver::DialogScript script) {
    Click(plan, axes, at);
    TestDriver::QueuePopupMenuChoice(EDC_CM_DRAWLOCATE);
    TestDriver::QueueDialog(std::move(script));
    const TPoint p = ClientAt(plan, axes, at);
    TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, p);
    TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, p);
    TestDriver::ProcessMessages();
    ASSERT_FALSE(TestDriver::Dialogs().empty());
    EXPECT_EQ(TestDriver::Dialogs().back().resId, unsigned(kLocateDialog));
  };
  // A figure the dialog refuses keeps it open with the range message.
  auto refusedByField = [&](TDialog& d, int id, const char* text) {
    const std::size_t before = TestDriver::MessageBoxes().size();
    Type(d, id, text);
    ClickButton(d, IDOK);
    EXPECT_NE(d.GetHandle(), nullptr) << text;
    ASSERT_EQ(TestDriver::MessageBoxes().size(), before + 1) << text;
    EXPECT_EQ(TestDriver::MessageBoxes().back().text.rfind("Man erwartet eine Dezimalzahl von ", 0), 0u)
        << TestDriver::MessageBoxes().back().text;
  };

  Enter(plan);
  Press(kZoneLayer);
  Press(kRectTool);
  Drag(plan, axes, AgPOINT(4, 4, 0), AgPOINT(12, 10, 0));
  ASSERT_EQ(doc->room->Zones().Count(), 1);
  auto* zone = static_cast<EmZONE*>(doc->room->Zones().GetFirst());
  Press(kSelector);
  // A zone is picked at its outline: the middle of its left side.
  auto zoneEdge = [&] { return AgPOINT(zone->position.x - std::fabs(zone->size.x) / 2, zone->position.y, 0); };

  struct Row {
    const char* what;
    std::function<void()> act;
    const char* message;  // the start of what the row shows, or null for nothing
  };
  const Row rows[] = {
      {"placement dialog: X beyond the hall document",
       [&] {
         const double x = zone->position.x;
         locate(zoneEdge(), [&](TDialog& d) {
           EXPECT_TRUE(ClickButton(d, EDC_LOCATE_CENTRE));
           Type(d, 101, "5");
           ASSERT_NO_FATAL_FAILURE(refusedByField(d, 100, "2e7"));
           EXPECT_EQ(TestDriver::MessageBoxes().back().text, kRange);
           TestDriver::PressEscape(d);
         });
         EXPECT_EQ(zone->position.x, x);
       },
       "Man erwartet"},
      {"placement dialog: a corner at the limit puts the centre beyond it",
       [&] {
         const EmZONE before = *zone;
         locate(zoneEdge(), [&](TDialog& d) {
           EXPECT_TRUE(ClickButton(d, EDC_LOCATE_TOPLEFT));
           Type(d, 100, "1e7");
           Type(d, 101, "5");
           ClickButton(d, IDOK);
         });
         EXPECT_EQ(zone->position.x, before.position.x) << "nothing changed";
         EXPECT_EQ(zone->position.y, before.position.y);
         EXPECT_EQ(zone->size.x, before.size.x);
       },
       "Man erwartet eine Dezimalzahl von -1e+07 bis 1e+07."},
      {"mouse: the zone dragged along the plan",
       [&] {
         const double x = zone->position.x;
         Drag(plan, axes, zoneEdge(), zoneEdge() + AgPOINT(10, 0, 0));
         EXPECT_NEAR(zone->position.x, x + 10, 0.5);
       },
       nullptr},
      {"alignment dialog: a distance and a segment beyond the hall document",
       [&] {
         const EmZONE before = *zone;
         TestDriver::QueuePopupMenuChoice(EDC_CM_DRAWALIGN);
         const TPoint p = ClientAt(plan, axes, zoneEdge());
         Click(plan, axes, zoneEdge());
         TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, p);
         TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, p);
         TestDriver::ProcessMessages();
         TestDriver::QueueDialog([&](TDialog& d) {
           ClickButton(d, 112);  // spread along the segment
           ClickButton(d, 118);  // by the distance given
           refusedByField(d, 120, "1e308");
           refusedByField(d, 102, "-1e200");
           Type(d, 102, "0");
           refusedByField(d, 104, "1e200");
           Type(d, 104, "30");
           Type(d, 120, "3");
           TestDriver::PressEscape(d);
         });
         Drag(plan, axes, AgPOINT(2, 15, 0), AgPOINT(30, 15, 0));
         ASSERT_FALSE(TestDriver::Dialogs().empty());
         EXPECT_EQ(TestDriver::Dialogs().back().resId, unsigned(kAlignDialog));
         EXPECT_EQ(zone->position.x, before.position.x) << "nothing changed";
         Press(kSelector);
       },
       "Man erwartet"},
      {"emitter without a model: a power beyond the hall document",
       [&] {
         Press(kEmitterLayer);
         TestDriver::QueueDialog([&](TDialog& d) {
           EXPECT_EQ(ReadControl(d, 100).text, "(nichts)");
           Type(d, 103, "6");
           refusedByField(d, 101, "1e11");
           Type(d, 101, "1e10");
           ClickButton(d, IDOK);
         });
         Press(kPointTool);
         ExpectLastDialog(kEmitterDialog);
         Click(plan, axes, AgPOINT(30, 10, 0));
         ASSERT_EQ(doc->room->Emitters().Count(), 1);
         auto* e = static_cast<EmEMITTER*>(doc->room->Emitters().GetFirst());
         EXPECT_EQ(e->power, 1e10);
         Press(kSelector);
         locate(AgPOINT(e->position.x, e->position.y, 0), [&](TDialog& d) {
           refusedByField(d, 101, "-2e7");
           Type(d, 100, "-1e7");
           Type(d, 101, "1e7");
           ClickButton(d, IDOK);
         });
         EXPECT_EQ(e->position.x, -1e7);
         EXPECT_EQ(e->position.y, 1e7);
       },
       "Man erwartet"},
      {"update dialog: limits of the scale beyond any irradiance",
       [&] {
         Leave();
         TestDriver::QueueDialog([&](TDialog& d) {
           Type(d, 100, "1");
           refusedByField(d, 101, "-1e308");
           refusedByField(d, 102, "1e308");
           Type(d, 101, "-1e7");
           Type(d, 102, "1e7");
           ClickButton(d, IDOK);
         });
         Press(kUpdateButton);
         ExpectLastDialog(kUpdateDialog);
         const std::string report = PageText(doc->evalBlk);
         EXPECT_EQ(report.find("inf"), std::string::npos) << report;
         EXPECT_EQ(report.find("nan"), std::string::npos) << report;
         Enter(plan);
       },
       "Man erwartet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    shownBefore = TestDriver::MessageBoxes().size();
    row.act();
    const std::string shown = messages();
    if (row.message == nullptr) EXPECT_EQ(shown, "");
    else EXPECT_EQ(shown.rfind(row.message, 0), 0u) << shown;
    // The hall is saved, and reads back.
    shownBefore = TestDriver::MessageBoxes().size();
    Choose(CM_EDCSAVE);
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(doc->IsModified());
  }
  Leave();
}

}  // namespace
