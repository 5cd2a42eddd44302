// Openings, zones and warm-air units end to end in the hall document's window:
// drawn on the plan and the elevations with the mouse, and their effect on the
// report's figures checked against figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ker/emairheater.h"
#include "ker/emroom.h"
#include "ker/emzone.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "tests/support/logofiles.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edctextblock.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardstartup.h"
#include "usr/hall/ardupdatedialog.h"
#include "usr/hall/ardwallblock.h"

namespace {
TArdHoleParams holeEntry;  // what the opening dialog "enters" on OK
int holeAnswer = IDCANCEL;
}  // namespace

int RunNewDialog(TArdNewParams* p) {
  p->length.Set(40);
  p->width.Set(20);
  p->height.Set(8);
  return IDOK;
}
int RunUpdateDialog(TArdUpdateParams*) { return IDOK; }
int RunEmitterDialog(TArdEmitterParams*, bool) { return IDCANCEL; }
int RunHoleDialog(TArdHoleParams* p, int) {
  if (holeAnswer == IDOK) {
    EmHOLESET* keep = p->targetSet;
    *p = holeEntry;
    p->targetSet = keep;
  }
  return holeAnswer;
}
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return IDCANCEL; }
void EditIntroduction(EmARTICLE*) {}
int RunPeriodDialog(TArdPeriodParams*) { return IDCANCEL; }
int RunInsulationDialog(TArdInsulationParams*, EmINFO*) { return IDCANCEL; }
int RunEnergyDialog(TArdEnergyParams*) { return IDCANCEL; }
int RunHygieneDialog(TArdHygieneParams*) { return IDCANCEL; }
void EditConclusion(EmCONCL*) {}
void SetupApplication(const char*) {}

namespace {

class HallObjects : public logotest::LogoDir {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    SetTreatHook(ShowExceptionMessage);
    doc = new TArdDoc;
    SetAppDocumentWin(doc);
    doc->SetSize(820, 640);
    doc->Create();
    doc->Show(SW_SHOW);
  }
  void SetUp() override {
    LogoDir::SetUp();
    WriteLogo("Korvel.lgo", logotest::TwoHalves());
    WriteLogo("Ardenta.lgo", logotest::TwoHalves());
    TestDriver::AnswerMessageBoxes(
        [](const TestDriver::ShownMessageBox& box) { return (box.type & 0xF) == MB_OK ? IDOK : IDNO; });
    TestDriver::Reset();
    holeAnswer = IDCANCEL;
    TestDriver::SendCommand(*doc, CM_EDCNEW);
    doc->Update(EDC_RECALC);
    TestDriver::ProcessMessages();
    ASSERT_NE(doc->room, nullptr);
    // Losses only through the walls, 30 K across them, no air exchange: the
    // envelope's 960 m2 of wall at 0.5 W/(m2 K) lose 14400 W.
    EmINFO& in = doc->room->Info();
    in.floor.U = in.ceiling.U = 0;
    in.walls.U = 0.5;
    in.walls.tAdjacent = -10;
    in.airChanges = 0;
    in.tOperating = 20;
  }
  void TearDown() override {
    doc->CloseBlock();
    TestDriver::SendCommand(*doc, CM_EDCCLOSE);
    TestDriver::ProcessMessages();
    EXPECT_TRUE(TestDriver::MessageBoxes().empty() || TestDriver::MessageBoxes().back().type != MB_OK)
        << TestDriver::MessageBoxes().back().text;
    LogoDir::TearDown();
  }

  // The update command, as the tool bar's button sends it.
  static void UpdateCommand() {
    TestDriver::SendCommand(*doc, CM_EDCUPDATE);
    doc->Update(EDC_PAINT);
    TestDriver::ProcessMessages();
  }
  // The text of the report page that holds a block, joined.
  static std::string PageText(TEdcBlock* page) {
    std::string out;
    for (TEdcBlock* b = page != nullptr ? page->group : nullptr; b != nullptr && b->group == page->group; b = b->next)
      out += static_cast<TEdcTextBlock*>(b)->text + std::string("\n");
    return out;
  }
  // Drags a rectangle with the active tool of the entered block between two
  // points of its axes.
  static void Drag(TEdcBlock* block, const TEdcAxes& axes, AgPOINT from, AgPOINT to) {
    auto client = [&](const AgPOINT& p) {
      const TPoint q = axes.PointToPixel(p);
      return doc->ClientFromDoc(TPoint(block->area.X() + q.x, block->area.Y() + q.y));
    };
    const AgPOINT mid((from.x + to.x) / 2, (from.y + to.y) / 2, 0);
    TestDriver::Mouse(*doc, WM_LBUTTONDOWN, MK_LBUTTON, client(from));
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, client(mid));
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, client(to));
    TestDriver::Mouse(*doc, WM_LBUTTONUP, 0, client(to));
    TestDriver::ProcessMessages();
  }
  static TArdWallBlock* WallA() { return static_cast<TArdWallBlock*>(doc->wallBlkA); }

  static inline TArdDoc* doc = nullptr;
};

TEST_F(HallObjects, AWindowDrawnInWallAAddsItsHandWorkedLossToTheReport) {
  UpdateCommand();
  EXPECT_NE(PageText(doc->evalBlk).find("Temperaturverluste~~~14400 W"), std::string::npos) << PageText(doc->evalBlk);

  // A window of 4 x 3 m at 2.8 W/(m2 K) in wall A: 12 m2 * (2.8 - 0.5) * 30 K = 828 W more.
  holeEntry.Reset();
  holeEntry.description.Set(EDC_VVAL, "Fenster, Isolierglas");
  holeEntry.coefficient.Set(2.8);
  holeAnswer = IDOK;
  ASSERT_TRUE(doc->EnterBlock(WallA()));
  doc->Update(EDC_LAYOUT);
  TestDriver::SendCommand(*doc, 21515);
  Drag(WallA(), WallA()->axes, AgPOINT(10, 2, 0), AgPOINT(14, 5, 0));
  ASSERT_EQ(WallA()->surf->Holes().Count(), 1);
  auto* window = static_cast<EmHOLE*>(WallA()->surf->Holes().GetFirst());
  EXPECT_NEAR(window->centre.x, 12, 0.1);
  EXPECT_NEAR(window->size.x, 4, 0.1);
  // The drawn size is as exact as a pixel: the dialog makes it 4 x 3 m.
  holeEntry.width.Set(4);
  holeEntry.height.Set(3);
  TestDriver::SendCommand(*doc, 21011);
  const TPoint at = WallA()->axes.PointToPixel(window->centre);
  TestDriver::DoubleClick(*doc, doc->ClientFromDoc(TPoint(WallA()->area.X() + at.x, WallA()->area.Y() + at.y)));
  TestDriver::ProcessMessages();
  EXPECT_DOUBLE_EQ(window->size.x * window->size.y, 12);
  doc->CloseBlock();
  UpdateCommand();
  EXPECT_NE(PageText(doc->evalBlk).find("Temperaturverluste~~~15228 W"), std::string::npos) << PageText(doc->evalBlk);
  EXPECT_NE(PageText(doc->holeBlkA).find("2.800"), std::string::npos) << PageText(doc->holeBlkA);

  // Moved along the wall and turned, it loses the same.
  ASSERT_TRUE(doc->EnterBlock(WallA()));
  doc->Update(EDC_LAYOUT);
  window->centre = AgPOINT(30, 4, 0);
  window->angle = M_PI / 2;
  doc->CloseBlock();
  UpdateCommand();
  EXPECT_NE(PageText(doc->evalBlk).find("Temperaturverluste~~~15228 W"), std::string::npos);
  // Its own far side at +10 deg C: 12 m2 * 2.8 * 10 K instead of 30 K, 672 W less.
  window->flags |= 1;
  window->thermal.tAdjacent = 10;
  UpdateCommand();
  EXPECT_NE(PageText(doc->evalBlk).find("Temperaturverluste~~~14556 W"), std::string::npos) << PageText(doc->evalBlk);
}

TEST_F(HallObjects, AZoneDrawnOnThePlanStandsInItAndTheWorkingConditionsAreChecked) {
  doc->room->Info().workClass = 3;
  ASSERT_TRUE(doc->EnterBlock(doc->roomBlk));
  doc->Update(EDC_LAYOUT);
  TestDriver::SendCommand(*doc, 5001);
  TestDriver::SendCommand(*doc, 21515);
  Drag(doc->roomBlk, doc->roomBlk->axes, AgPOINT(4, 4, 0), AgPOINT(12, 10, 0));
  ASSERT_EQ(doc->room->Zones().Count(), 1);
  const auto* zone = static_cast<const EmZONE*>(doc->room->Zones().GetFirst());
  EXPECT_NEAR(zone->position.x, 8, 0.2);
  EXPECT_NEAR(std::fabs(zone->size.x), 8, 0.2);
  doc->CloseBlock();
  doc->Update(EDC_LAYOUT);
  ASSERT_NE(doc->hygieneBlk, nullptr);
  EXPECT_NE(PageText(doc->hygieneBlk).find("Arbeitsklasse~~~IIb"), std::string::npos) << PageText(doc->hygieneBlk);
  ASSERT_NE(doc->appendixBlk, nullptr);
}

TEST_F(HallObjects, AWarmAirUnitsPowerEntersTheInstalledPowerAndTheNotePage) {
  doc->room->Info().workClass = 2;
  auto* unit = new EmAIRHEATER;
  std::snprintf(unit->typeName, sizeof unit->typeName, "%s", "LH 30");
  unit->power = 30000;
  unit->size = AgPOINT(1.2, 0.8, 0.9);
  unit->position = AgPOINT(20, 10, 4);
  unit->LinkTo(&doc->room->AirHeaters());
  UpdateCommand();
  const std::string installed = PageText(doc->evalBlk);
  EXPECT_NE(installed.find("Warmluftagregate~~~~~~~30000 W"), std::string::npos) << installed;
  EXPECT_NE(installed.find("Insgesamt~~~~~~~~~~~~~~30000 W"), std::string::npos) << installed;
  EXPECT_NE(PageText(doc->airHeaterBlk).find("LH~30"), std::string::npos) << PageText(doc->airHeaterBlk);
  EXPECT_NE(doc->hygNoteBlk, nullptr);
}

}  // namespace
