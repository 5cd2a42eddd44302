/*
 * Checks the hall document in several ways: creating a hall from the new-hall parameters, the
 * report's block order as the hall changes, saving and loading, refused loads, and which commands
 * are enabled. The dialog entry points are defined here with fixed answers, so recalculations and
 * updates run without windows; updateAnswer decides whether an update goes ahead. One document and
 * one model directory serve the whole suite. SetUp closes any opened block and the content and
 * clears the selection and the path, so each test starts empty.
 */
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/arddoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/cmdenabler.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "tests/support/bumpmodel.h"
#include "tests/support/modeldir.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdevice.h"
#include "usr/hall/ardarticleblock.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardupdatedialog.h"
#include "usr/framework/edcpicture.h"

// The dialogs answer as the test says.
int updateAnswer = IDCANCEL;
// Fixed answers: the new-hall dialog accepts, the update dialog follows updateAnswer, most others
// cancel, and the text editors change nothing.
int RunNewDialog(TArdNewParams*) { return IDOK; }
int RunUpdateDialog(TArdUpdateParams*) { return updateAnswer; }
int RunEmitterDialog(TArdEmitterParams*, bool) { return IDCANCEL; }
int RunHoleDialog(TArdHoleParams*, int) { return 2; }
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return 2; }
void EditIntroduction(EmARTICLE*) {}
int RunPeriodDialog(TArdPeriodParams*) { return IDCANCEL; }
int RunInsulationDialog(TArdInsulationParams*, EmINFO*) { return IDCANCEL; }
int RunEnergyDialog(TArdEnergyParams*) { return IDCANCEL; }
int RunHygieneDialog(TArdHygieneParams*) { return IDCANCEL; }
void EditConclusion(EmCONCL*) {}
void SetupApplication(const char*) {}

namespace {

// The whole file as a string, for comparing bytes.
std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class HallDoc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    dir = new ModelDir;
    // A model file that the save and load tests use by name.
    dir->Write("Ceramic20", 20000, 14000);
    doc = new TArdDoc;
    SetAppDocumentWin(doc);
  }
  static void TearDownTestSuite() { delete dir; }
  void SetUp() override {
    doc->CloseBlock();
    doc->SelectBlock(nullptr);
    doc->SetPath(nullptr);
    doc->CloseContent();
  }
  void TearDown() override {
    EXPECT_EQ(CdeXs.pending, XNULL);
    // Reset, so an error left by one test doesn't carry into the next.
    CdeXs = CdeXSTATE{};
  }

  static void NewHall(double l, double w, double h) {
    doc->newParams.length.Set(l);
    doc->newParams.width.Set(w);
    doc->newParams.height.Set(h);
    // NewContent takes the hall's sizes from newParams.
    ASSERT_TRUE(doc->NewContent(true));
  }
  // The report's blocks by the page or hall block each belongs to.
  static std::vector<std::string> Order() {
    // Maps each block field to a short name; null fields are skipped.
    const std::map<TEdcBlock*, std::string> fields = {
        {doc->headBlk, "intro"}, {doc->roomBlk, "plan"}, {doc->inputBlk, "input"}, {doc->emitterBlk, "emitters"},
        {doc->airHeaterBlk, "airheaters"}, {doc->floorHoleBlk, "floorholes"}, {doc->wallBlkA, "A"},
        {doc->holeBlkA, "holesA"}, {doc->wallBlkB, "B"}, {doc->holeBlkB, "holesB"}, {doc->wallBlkC, "C"},
        {doc->holeBlkC, "holesC"}, {doc->wallBlkD, "D"}, {doc->holeBlkD, "holesD"}, {doc->ceilBlk, "ceiling"},
        {doc->ceilHoleBlk, "ceilholes"}, {doc->evalBlk, "evaluation"}, {doc->hygieneBlk, "hygiene"},
        {doc->conclBlk, "conclusion"}, {doc->appendixBlk, "appendix"}};
    std::map<TEdcBlock*, std::string> names;
    for (const auto& [block, name] : fields)
      if (block != nullptr) names[block->group != nullptr ? block->group : block] = name;
    std::vector<std::string> out;
    for (TEdcBlock* b = doc->GetBlocks(); b != nullptr; b = b->next) {
      TEdcBlock* key = b->group != nullptr ? b->group : b;
      auto it = names.find(key);
      const std::string name = it != names.end() ? it->second : "?";
      // Runs of the same name collapse into one entry, so the result lists pages rather than
      // blocks; unknown blocks show as "?".
      if (out.empty() || out.back() != name) out.push_back(name);
    }
    return out;
  }
  static void Pass(bool partial) {
    // The document is recalculated with true as the second argument, then the plan block if there
    // is one, then the document again with false.
    doc->Recalculate(partial, true);
    if (doc->roomBlk != nullptr) doc->roomBlk->Recalculate(partial);
    doc->Recalculate(partial, false);
  }

  static inline ModelDir* dir = nullptr;
  static inline TArdDoc* doc = nullptr;
};

TEST_F(HallDoc, ANewHallHasItsSizesHeadingsDateAndOneCentimetreMargins) {
  NewHall(40, 20, 8);
  ASSERT_NE(doc->room, nullptr);
  const EmBOX box = doc->room->GetBox();
  // The box's extents equal the length, width and height given.
  EXPECT_EQ(box.corner2.x - box.corner1.x, 40);
  EXPECT_EQ(box.corner2.y - box.corner1.y, 20);
  EXPECT_EQ(box.corner2.z - box.corner1.z, 8);
  EXPECT_STREQ(doc->room->Article().heading, "Entwurf der Strahlungsheizung");
  EXPECT_STREQ(doc->room->Conclusion().head, "Schlu\xDF" "folgerung");
  EXPECT_EQ(doc->room->Conclusion().date, TodayAsInt());
  EXPECT_TRUE(doc->IsObsolete(EDC_RECALC));
  // A 1 cm margin is 1/2.54 inch, and a 19 cm print width plus two 1 cm margins makes 21 cm.
  EXPECT_NEAR(doc->GetPageMargins().Left(), 1.0 / 2.54, 1e-9);
  EXPECT_NEAR(doc->GetPageMargins().Bottom(), 1.0 / 2.54, 1e-9);
  EXPECT_NEAR(doc->GetPrintArea().Width(), 19.0 / 2.54, 1e-9);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "plan", "A", "B", "C", "D", "ceiling"}));
}

TEST_F(HallDoc, ModifyingStampsTheConclusionDate) {
  NewHall(40, 20, 8);
  doc->room->Conclusion().date = 19990101;
  doc->SetModified();
  // SetModified overwrites the conclusion's date with today's.
  EXPECT_EQ(doc->room->Conclusion().date, TodayAsInt());
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(HallDoc, ReportOrderFollowsTheHall) {
  NewHall(40, 20, 8);
  Pass(true);
  // A partial pass adds the input page and the conclusion.
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "A", "B", "C", "D", "ceiling", "conclusion"}));
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(doc->room->Emitters(), model, AgPOINT(10, 10, 6), 0, 0, 16000);
  EmModelRelease(model);
  // With an emitter and workClass 3, the emitters, hygiene and appendix pages appear.
  doc->room->Info().workClass = 3;
  Pass(true);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "emitters", "A", "B", "C", "D", "ceiling",
                                                "hygiene", "conclusion", "appendix"}));
  // Two updates leave one evaluation page, before the working conditions.
  Pass(false);
  Pass(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "emitters", "A", "B", "C", "D", "ceiling",
                                                "evaluation", "hygiene", "conclusion", "appendix"}));
  doc->room->Info().workClass = 0;
  Pass(true);
  // Work class 0 drops hygiene and the appendix, while the evaluation page stays.
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "emitters", "A", "B", "C", "D", "ceiling",
                                                "evaluation", "conclusion"}));
}

TEST_F(HallDoc, OpeningListsFollowTheirSurfaces) {
  NewHall(40, 20, 8);
  EmSURFACESET& s = doc->room->Surfaces();
  // b is the wall after the first and d the one two further on: walls B and D.
  EmSURFACE* b = static_cast<EmSURFACE*>(s.FirstWall()->GetNext());
  EmSURFACE* d = static_cast<EmSURFACE*>(b->GetNext()->GetNext());
  for (EmSURFACE* surface : {s.Floor(), b, s.Ceiling(), d}) {
    auto* hole = new EmHOLE;
    // A 2 by 2 opening on the floor, wall B, the ceiling and wall D, each getting an opening list
    // page.
    hole->size = AgPOINT(2, 2, 0);
    hole->centre = AgPOINT(4, 3, 0);
    hole->LinkTo(&surface->Holes());
  }
  doc->room->Info().workClass = 3;
  Pass(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "floorholes", "A", "B", "holesB", "C", "D",
                                                "holesD", "ceiling", "ceilholes", "evaluation", "hygiene",
                                                "conclusion", "appendix"}));
  // The last opening of wall B gone: its list goes, the wall stays.
  delete b->Holes().GetFirst();
  Pass(true);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "input", "plan", "floorholes", "A", "B", "C", "D", "holesD",
                                                "ceiling", "ceilholes", "evaluation", "hygiene", "conclusion",
                                                "appendix"}));
}

TEST_F(HallDoc, AnUpdateBuildsTheMapAndTheEvaluationPageShowsItsFigures) {
  NewHall(21, 10, 8);
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(doc->room->Emitters(), model, AgPOINT(10, 5, 6), 0, 0, 16000);
  EmModelRelease(model);
  updateAnswer = IDOK;
  // With updateAnswer at IDOK the update goes ahead and builds the map; it is set back at once.
  Pass(false);
  updateAnswer = IDCANCEL;
  ASSERT_NE(doc->roomBlk->picture, nullptr);
  ASSERT_NE(doc->roomBlk->colorScale, nullptr);
  EXPECT_EQ(doc->roomBlk->picture->bitmap.Width(), 169);
  EXPECT_EQ(doc->roomBlk->picture->bitmap.Height(), 81);
  EXPECT_EQ(doc->evaluation.emitterPower, 16000);
  ASSERT_NE(doc->evalBlk, nullptr);
  // The third block of the evaluation group is the text that states the installed power.
  const auto* installed = static_cast<TEdcTextBlock*>(doc->evalBlk->group->next->next);
  EXPECT_NE(std::string(installed->text).find("Infrastrahler~~~~~~~~~~16000 W"), std::string::npos) << installed->text;
  // Cancelling the next update keeps the map.
  TEdcPicture* before = doc->roomBlk->picture.get();
  Pass(false);
  // With updateAnswer back at IDCANCEL, the plan block keeps the same picture object.
  EXPECT_EQ(doc->roomBlk->picture.get(), before);
}

TEST_F(HallDoc, SavedDocumentsOpenAndSaveAgainByteForByte) {
  NewHall(40, 20, 8);
  auto* e = new EmEMITTER;
  e->SetModel(EmModelGet("Ceramic20"));
  e->position = AgPOINT(12.5, 7.25, 6);
  e->power = 20000;
  e->LinkTo(&doc->room->Emitters());
  const std::string first = dir->path + "/halle.sc1", second = dir->path + "/halle2.sc1";
  // Save, close, load and save again: the two files must match byte for byte.
  doc->SaveContent(first.c_str());
  doc->CloseContent();
  // Closing removes the room and every block.
  EXPECT_EQ(doc->room, nullptr);
  EXPECT_EQ(doc->GetBlocks(), nullptr);
  ASSERT_TRUE(doc->LoadContent(first.c_str()));
  EXPECT_EQ(doc->room->Emitters().Count(), 1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"intro", "plan", "A", "B", "C", "D", "ceiling"}));
  doc->SaveContent(second.c_str());
  EXPECT_EQ(Bytes(first), Bytes(second));
  EXPECT_GT(Bytes(first).size(), 100u);
}

TEST_F(HallDoc, ALoadThatFailsLeavesNoHall) {
  NewHall(40, 20, 8);
  auto* e = new EmEMITTER;
  e->SetModel(EmModelGet("Ceramic20"));
  e->LinkTo(&doc->room->Emitters());
  dir->Write("Doomed", 10000, 10000);
  e->SetModel(EmModelGet("Doomed"));
  const std::string path = dir->path + "/verloren.sc1";
  doc->SaveContent(path.c_str());
  doc->CloseContent();
  // Removing the model file that the saved emitter refers to makes the load fail when it opens
  // that file.
  std::remove((dir->path + "/Modely/Doomed.gim").c_str());
  EXPECT_FALSE(doc->LoadContent(path.c_str()));
  // The pending error is the file-open failure, and its argument names the missing model.
  EXPECT_EQ(CdeXs.pending, XFOPEN);
  EXPECT_NE(std::string(CdeXArg(XFOPEN)).find("Modely/Doomed"), std::string::npos);
  // Taken here so TearDown finds no pending error.
  CdeTake();
  EXPECT_EQ(doc->room, nullptr);
  EXPECT_EQ(doc->GetBlocks(), nullptr);
  // After the failed load the margins are back at 1 cm.
  EXPECT_NEAR(doc->GetPageMargins().Top(), 1.0 / 2.54, 1e-9);
}

TEST_F(HallDoc, AHallWithoutExtentIsRefusedAsDamaged) {
  // A room of length 0, saved straight through EmROOM rather than the document.
  EmROOM flat(0, 20, 8, "E", "S", 20240101);
  const std::string path = dir->path + "/flach.sc1";
  flat.Save(path.c_str());
  ASSERT_FALSE(CdeFailed());
  EXPECT_FALSE(doc->LoadContent(path.c_str()));
  EXPECT_EQ(CdeXs.pending, XCDE_INVOLVED);
  CdeTake();
  EXPECT_EQ(doc->room, nullptr);
}

TEST_F(HallDoc, SurfacesTheElevationsCannotDrawAreRefusedAsDamaged) {
  struct Case {
    const char* what;
    std::function<void(EmSURFACESET&)> damage;
  } cases[] = {
      {"three walls", [](EmSURFACESET& s) { delete s.FirstWall()->GetNext(); }},
      {"a wall without length", [](EmSURFACESET& s) { s.FirstWall()->size.x = 0; }},
      {"a ceiling without width", [](EmSURFACESET& s) { s.Ceiling()->size.y = 0; }},
      {"a floor without length", [](EmSURFACESET& s) { s.Floor()->size.x = 0; }},
      {"a floor without width", [](EmSURFACESET& s) { s.Floor()->size.y = 0; }},
  };
  // Each case damages a fresh room's surfaces and saves it. The load must then fail with
  // XCDE_INVOLVED and leave no room and no blocks.
  for (const Case& c : cases) {
    EmROOM hall(40, 20, 8, "E", "S", 20240101);
    c.damage(hall.Surfaces());
    const std::string path = dir->path + "/beschaedigt.sc1";
    hall.Save(path.c_str());
    ASSERT_FALSE(CdeFailed()) << c.what;
    EXPECT_FALSE(doc->LoadContent(path.c_str())) << c.what;
    EXPECT_EQ(CdeXs.pending, XCDE_INVOLVED) << c.what;
    CdeTake();
    EXPECT_EQ(doc->room, nullptr) << c.what;
    EXPECT_EQ(doc->GetBlocks(), nullptr) << c.what;
  }
}

// Every command of the menu bar and the tool bar, and the framework's commands
// without an item, as the window's enabling routes them (opened or selected block
// first, then the document) in the states the rules tell apart.
TEST_F(HallDoc, CommandsAreEnabledAsTheDocumentAndItsOpenedBlockSay) {
  // States in the order the test reaches them. Each case's string holds one '0' or '1' per state,
  // indexed by State: {20029, "000100"} is enabled only with the plan selected.
  enum State { kNone, kHallNoPath, kOpen, kSelected, kPlan, kWall, kStates };
  auto enabled = [](unsigned id) {
    TCommandEnabler e(id);
    doc->EvCommandEnable(e);
    return e.IsEnabled();
  };
  struct Case { unsigned id; const char* state; } cases[] = {
      // no hall, hall without path, new document, plan selected, plan entered, wall A entered
      {20001, "111111"}, {20003, "111111"}, {20005, "111111"}, {20007, "001111"}, {20009, "001111"},
      {20011, "001111"}, {20013, "001111"}, {20019, "001111"}, {20021, "001111"}, {20023, "001111"},
      {20029, "000100"}, {20031, "000100"}, {20033, "000100"}, {20035, "000011"},
      {1503, "011111"}, {1505, "011111"}, {1507, "011111"}, {1509, "011111"}, {1523, "011111"}, {1527, "011111"},
      {1511, "111111"}, {1513, "000000"}, {1517, "111111"}, {1519, "000000"}, {1521, "000000"},
      {1525, "001111"}, {1529, "000000"},
      // the entered block's sprite manager: the plan starts on the emitters with the selector
      {21003, "000010"}, {21001, "000000"}, {21011, "000011"}, {21511, "000011"}, {21515, "000001"},
      {2001, "000010"}, {2501, "000000"}, {3001, "000011"}, {5001, "000010"},
      // ids nobody answers
      {20015, "000000"}, {20025, "000000"}, {1515, "000000"},
  };
  auto check = [&](State state) {
    for (const Case& c : cases) EXPECT_EQ(enabled(c.id), c.state[state] == '1') << c.id << " in state " << state;
  };
  check(kNone);
  NewHall(40, 20, 8);
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(doc->room->Emitters(), model, AgPOINT(10, 10, 6), 0, 0, 16000);
  EmModelRelease(model);
  check(kHallNoPath);
  // Setting a path, even an empty one, turns on the commands marked "001111".
  doc->SetPath("");
  check(kOpen);
  ASSERT_TRUE(doc->SelectBlock(doc->roomBlk));
  check(kSelected);
  // The plan block is recalculated before it is entered.
  doc->roomBlk->Recalculate(true);
  ASSERT_TRUE(doc->EnterBlock(doc->roomBlk));
  check(kPlan);
  // The active layer and tool are checked; all selected, 21001 takes over from 21003.
  TCommandEnabler layer(2001), tool(21011);
  doc->EvCommandEnable(layer);
  doc->EvCommandEnable(tool);
  EXPECT_EQ(layer.GetCheck(), TCommandEnabler::Checked);
  EXPECT_EQ(tool.GetCheck(), TCommandEnabler::Checked);
  // After 21003 is processed it is off and 21001 is on.
  EXPECT_TRUE(doc->GetOpenedBlock()->ProcessCommand(21003));
  EXPECT_FALSE(enabled(21003));
  EXPECT_TRUE(enabled(21001));
  ASSERT_TRUE(doc->EnterBlock(doc->wallBlkA));
  check(kWall);
  // Back in the document, the selection is kept.
  doc->CloseBlock();
  check(kSelected);
  // The maker's document is offered while it exists.
  std::ofstream(dir->path + "/Korvel.pdf") << "%PDF-1.4";
  EXPECT_TRUE(enabled(1529));
  std::remove((dir->path + "/Korvel.pdf").c_str());
  EXPECT_FALSE(enabled(1529));
  // The path is cleared again before the next test.
  doc->SetPath(nullptr);
}

TEST_F(HallDoc, FileTypeText) {
  // The same name whether the argument is true or false.
  EXPECT_STREQ(doc->FileTypeName(false), "SC1 Szenenbeschr.");
  EXPECT_STREQ(doc->FileTypeName(true), "SC1 Szenenbeschr.");
}

}  // namespace
