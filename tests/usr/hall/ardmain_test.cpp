// Ardenta end to end: the program's main window built by the real start hook in
// a program folder made from the staged one, and worked only through the test
// driver as a user works it (menus, tool bar, file and print dialogs, message
// boxes, the program's own dialogs); the staged program itself started with a document on its command line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "ker/emsurface.h"
#include "ker/emtext.h"
#include "lib/exception.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_print.h"
#include "tests/support/memmedium.h"
#include "tests/support/programwindow.h"
#include "platform/dialog.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcpicture.h"
#include "usr/framework/edctextblock.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardwallblock.h"
#include "ker/emhole.h"
#include "ker/emzone.h"
#include "usr/framework/edcdrawlayer.h"

namespace fs = std::filesystem;

namespace {

const std::string kStage = ARD_STAGE_DIR;
const COLORREF kNavy = RGB(0, 0, 128);

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// What a command prints on its standard output.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The text of a PDF's pages (from, to: 1-based, 0 = all), with every run of
// blanks (fixed blanks too) as one blank.
std::string PdfText(const std::string& pdf, int from = 0, int to = 0) {
  std::string cmd = "pdftotext -q -layout";
  if (from > 0) cmd += " -f " + std::to_string(from) + " -l " + std::to_string(to);
  std::string raw = Output(cmd + " '" + pdf + "' -");
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    bool blank = raw[i] == ' ' || raw[i] == '\t';
    if (raw.compare(i, 2, "\xC2\xA0") == 0) {
      blank = true;
      ++i;
    }
    if (blank) {
      if (out.empty() || out.back() != ' ') out += ' ';
    } else {
      out += raw[i];
    }
  }
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = Output("pdfinfo '" + pdf + "'");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// A program folder like the staged one, in /tmp: the logos and catalogues
// copied (a test may touch them), the models linked.
struct ProgramFolder {
  std::string dir;
  ProgramFolder() {
    char tmpl[] = "/tmp/ard_program_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    for (const char* f : {"Ardenta.lgo", "Korvel.lgo"}) fs::copy_file(kStage + "/" + f, dir + "/" + f);
    fs::copy(kStage + "/Katalogy", dir + "/Katalogy", fs::copy_options::recursive);
    fs::create_directory_symlink(kStage + "/Modely", dir + "/Modely");
  }
  ~ProgramFolder() { fs::remove_all(dir); }
};

// The commands of the menu bar with their states as the popups show them.
std::map<unsigned, bool> MenuStates(TFrameWindow& frame) {
  std::map<unsigned, bool> out;
  for (const auto& it : TestDriver::MenuItems(frame))
    if (it.id != 0) out[it.id] = it.enabled;
  return out;
}

std::set<unsigned> Enabled(const std::map<unsigned, bool>& states) {
  std::set<unsigned> out;
  for (const auto& [id, on] : states)
    if (on) out.insert(id);
  return out;
}

class Program : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    folder = new ProgramFolder;
    // The logo was last written in March 2021: the status bar gives the revision.
    std::tm when{};
    when.tm_year = 121;
    when.tm_mon = 2;
    when.tm_mday = 15;
    when.tm_hour = 12;
    const std::time_t t = std::mktime(&when);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    utimensat(AT_FDCWD, (folder->dir + "/Ardenta.lgo").c_str(), times, 0);
    TestDriver::AnswerMessageBoxes(nullptr);
    doc = StartProgramWindow(folder->dir, app, frame);
    ASSERT_NE(doc, nullptr);
    TestDriver::RunIdle(3);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    delete folder;
  }
  void SetUp() override {
    ASSERT_NE(doc, nullptr);
    if (doc->GetPath() != nullptr) {
      if (doc->IsModified()) TestDriver::QueueMessageBoxAnswer(IDNO);
      Choose(20007);
    }
    TestDriver::Reset();
    TestDriver::ResetDocumentDriver();
    TestDriver::StopDialogs();
    TestDriver::AnswerDialogs(nullptr);  // a dialog no script expects is cancelled
    char tmpl[] = "/tmp/ard_docs_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    work = tmpl;
  }
  void TearDown() override {
    EXPECT_EQ(CdeXs.pending, XNULL);
    if (CdeFailed()) CdeTake();
    fs::remove_all(work);
  }

  // Picks a menu command as a user does and lets the program finish its work.
  static void Choose(unsigned id) {
    ASSERT_TRUE(TestDriver::ChooseMenuItem(*frame, id)) << id << " is not there or disabled";
    TestDriver::ProcessMessages();
    TestDriver::RunIdle(3);
  }
  static std::string Caption() { return TestDriver::Caption(*frame); }
  static std::string Status() { return TestDriver::StatusText(*GetAppBottomBar()); }
  static TControlBar& ToolBar() {
    return *dynamic_cast<TControlBar*>(frame->GetDecorations(TDecoratedFrame::Top).at(0));
  }
  // Presses a tool-bar button as a user does and lets the program finish its work.
  static void Press(unsigned id) {
    for (const auto& b : TestDriver::ToolButtons(ToolBar()))
      if (!b.separator && b.id == id) {
        ASSERT_TRUE(b.enabled) << id << " is disabled";
        TestDriver::Click(ToolBar(), TPoint((b.bounds.left + b.bounds.right) / 2, (b.bounds.top + b.bounds.bottom) / 2));
        TestDriver::ProcessMessages();
        TestDriver::RunIdle(3);
        return;
      }
    FAIL() << id << " is not on the tool bar";
  }
  // The window's client point of a point of the floor plan.
  static TPoint OnPlan(double x, double y) {
    const TPoint q = doc->roomBlk->axes.PointToPixel(AgPOINT(x, y, 0));
    return doc->ClientFromDoc(TPoint(doc->roomBlk->area.X() + q.x, doc->roomBlk->area.Y() + q.y));
  }
  // With ARD_SHOT_DIR set, a picture of the main window for the eye (name.png).
  static void Picture(const char* name) {
    if (const char* dir = std::getenv("ARD_SHOT_DIR"); dir != nullptr && *dir != 0) {
      EXPECT_TRUE(TestDriver::SaveImage(*frame, (std::string(dir) + "/" + name + ".png").c_str()));
    }
  }
  static std::set<unsigned> EnabledButtons() {
    std::set<unsigned> on;
    for (const auto& b : TestDriver::ToolButtons(ToolBar()))
      if (!b.separator && b.enabled) on.insert(b.id);
    return on;
  }
  // The window shows the empty state: navy, with the logo in the middle.
  static bool ShowsTheLogo() {
    const TRect r = doc->GetClientRect();
    if (TestDriver::Pixel(*doc, 2, 2) != kNavy || TestDriver::Pixel(*doc, r.right - 3, r.bottom - 3) != kNavy)
      return false;
    int logo = 0;
    for (int x = r.left; x < r.right; x += 8) logo += TestDriver::Pixel(*doc, x, (r.top + r.bottom) / 2) != kNavy;
    return logo > 0;
  }

  // A hall 40 m x 20 m x 8 m (or of the length and width given) with a row of
  // emitters of a staged model along its long middle line, saved by the kernel
  // as a document file.
  std::string WriteHall(const char* name, int emitters = 3, double length = 40, double width = 20) {
    EmROOM room(length, width, 8, "Entwurf der Strahlungsheizung", "Schlu\xDF" "folgerung", 20210315);
    EmINFO& in = room.Info();
    in.floor.U = 0.5;
    in.floor.tAdjacent = 8;
    in.walls.U = 0.6;
    in.walls.tAdjacent = -12;
    in.ceiling.U = 0.4;
    in.ceiling.tAdjacent = -12;
    in.airChanges = 0.5;
    in.tExchange = -12;
    in.heatingDays = 220;
    in.daysPerWeek = 5;
    in.hoursPerDay = 10;
    in.tMeanOut = 4;
    in.tDesignOut = -12;
    in.tOperating = 15;
    in.tReduced = 10;
    in.tResultTarget = 17;
    in.control = 0.9;
    in.price = 0.6;
    for (int i = 0; i < emitters; ++i) {
      auto* e = new EmEMITTER;
      e->SetModel(EmModelGet("HK-8"));
      const double along = 8.0 + 12.0 * i;
      e->position = length >= width ? AgPOINT(along, width / 2, 6.0) : AgPOINT(length / 2, along, 6.0);
      e->power = 8000;
      e->LinkTo(&room.Emitters());
    }
    const std::string path = work + "/" + name;
    room.Save(path.c_str());
    EXPECT_FALSE(CdeFailed());
    return path;
  }
  void Open(const std::string& path) {
    TestDriver::QueueFileDialogAnswer(path);
    Choose(20005);
  }

  static inline ProgramFolder* folder = nullptr;
  static inline TEdcApplication* app = nullptr;
  static inline TDecoratedFrame* frame = nullptr;
  static inline TArdDoc* doc = nullptr;
  std::string work;
};

TEST_F(Program, StartsEmptyWithItsLogoTitleMenusAndToolBar) {
  EXPECT_EQ(Caption(), "Ardenta");
  EXPECT_EQ(frame->GetIconId(), 1030u);
  EXPECT_TRUE(ShowsTheLogo());
  Picture("empty");
  EXPECT_EQ(Status(), "Rev. 2021-03");
  const std::map<unsigned, bool> menu = MenuStates(*frame);
  EXPECT_EQ(menu.size(), 21u);
  EXPECT_EQ(Enabled(menu), (std::set<unsigned>{20001, 20003, 20005, 1511, 1517}));
  std::vector<unsigned> buttons;
  int separators = 0;
  for (const auto& b : TestDriver::ToolButtons(ToolBar())) {
    if (b.separator) ++separators;
    else buttons.push_back(b.id);
  }
  EXPECT_EQ(buttons, (std::vector<unsigned>{21011, 21511, 21515, 21001, 2001, 2501, 3001, 5001, 20035, 1525}));
  EXPECT_EQ(separators, 6);
  EXPECT_TRUE(EnabledButtons().empty());
  // The tool bar's update button is offered once a document is open.
  Open(WriteHall("halle.sc1"));
  EXPECT_EQ(EnabledButtons(), (std::set<unsigned>{1525}));
  EXPECT_EQ(Enabled(MenuStates(*frame)),
            (std::set<unsigned>{20001, 20003, 20005, 20007, 20009, 20011, 20013, 20019, 20023, 1503, 1505, 1507, 1509,
                                1511, 1517, 1523, 1527}));
}

TEST_F(Program, TheBuildingElementCatalogueOpensFromTheMenuWithoutAHall) {
  std::string caption;
  TestDriver::QueueDialog([&](TDialog& d) {
    caption = d.GetWindowText();
    TestDriver::ClickButton(d, IDCANCEL);
  });
  Choose(1511);
  EXPECT_EQ(caption, "Katalog der Bauelemente");
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(Program, OpensSavesByteForByteAndClosesADocument) {
  const std::string original = WriteHall("halle.sc1");
  Open(original);
  ASSERT_NE(doc->room, nullptr);
  EXPECT_EQ(Caption(), "Ardenta - halle");
  EXPECT_EQ(doc->room->Emitters().Count(), 3);
  EXPECT_FALSE(ShowsTheLogo());
  ASSERT_NE(doc->emitterBlk, nullptr) << "the report's pages are built";

  const std::string copy = work + "/kopie.sc1";
  TestDriver::QueueFileDialogAnswer(copy);
  Choose(20011);
  EXPECT_EQ(Caption(), "Ardenta - kopie");
  ASSERT_EQ(TestDriver::FileDialogs().size(), 2u);
  EXPECT_TRUE(TestDriver::FileDialogs()[1].save);
  EXPECT_EQ(TestDriver::FileDialogs()[1].filterLabel, "SC1 Szenenbeschr.");
  EXPECT_EQ(Bytes(copy), Bytes(original));
  fs::remove(copy);
  Choose(20009);
  EXPECT_EQ(Bytes(copy), Bytes(original));

  Choose(20007);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty()) << "an unchanged document closes without asking";
  EXPECT_EQ(doc->room, nullptr);
  EXPECT_EQ(Caption(), "Ardenta");
  EXPECT_TRUE(ShowsTheLogo());
  EXPECT_EQ(Enabled(MenuStates(*frame)), (std::set<unsigned>{20001, 20003, 20005, 1511, 1517}));
}

TEST_F(Program, ADamagedDocumentShowsItsMessageAndLeavesTheWindowAsItWas) {
  const std::string good = Bytes(WriteHall("halle.sc1"));
  MemMedium conclusion;
  EmCONCL("Schlu\xDF" "folgerung", 20210315).Write(conclusion);
  // Without the document record's end item and the conclusion after it.
  const std::string afterZones = good.substr(0, good.size() - conclusion.bytes.size() - 1);
  struct Case { const char* what; std::string bytes; const char* message; } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "kann nicht gelesen werden"},
      {"cut right after its last record", afterZones, "bertragung von Fehldaten"},
      {"a stray byte after the end", good + "x", "bertragung von Fehldaten"},
      {"not a document", std::string(300, '\x7f'), "bertragung von Fehldaten"},
  };
  const std::map<unsigned, bool> menu = MenuStates(*frame);
  for (const Case& c : cases) {
    TestDriver::Reset();
    const std::string path = work + "/kaputt.sc1";
    std::ofstream(path, std::ios::binary) << c.bytes;
    Open(path);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u) << c.what;
    const TestDriver::ShownMessageBox& box = TestDriver::MessageBoxes()[0];
    EXPECT_NE(box.text.find(c.message), std::string::npos) << c.what << ": " << box.text;
    EXPECT_EQ(box.caption, "Ardenta") << c.what;
    EXPECT_NE(box.type & MB_ICONSTOP, 0u) << c.what;
    EXPECT_EQ(doc->room, nullptr) << c.what;
    EXPECT_EQ(doc->GetPath(), nullptr) << c.what;
    EXPECT_EQ(Caption(), "Ardenta") << c.what;
    EXPECT_TRUE(ShowsTheLogo()) << c.what;
    EXPECT_EQ(MenuStates(*frame), menu) << c.what;
  }
  // A sound document opens afterwards as ever.
  Open(work + "/halle.sc1");
  EXPECT_EQ(Caption(), "Ardenta - halle");
}

// "Speichern unter" into a folder that does not exist says so and keeps the
// hall's earlier name, caption and changes: closing with "Ja" then saves under
// the earlier name, or asks for one for a new hall.
TEST_F(Program, AFailedSaveAsKeepsTheDocumentsNameAndState) {
  const std::string impossible = work + "/fehlt/kopie.sc1";
  auto saveAsFails = [&](const std::string& caption, const char* path) {
    const bool modified = doc->IsModified();
    TestDriver::Reset();
    TestDriver::QueueFileDialogAnswer(impossible);
    Choose(20011);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(TestDriver::MessageBoxes()[0].text.find(impossible), std::string::npos)
        << TestDriver::MessageBoxes()[0].text;
    EXPECT_EQ(Caption(), caption);
    EXPECT_STREQ(doc->GetPath(), path);
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_FALSE(fs::exists(work + "/fehlt"));
  };
  // An opened hall.
  const std::string opened = WriteHall("halle.sc1");
  const std::string before = Bytes(opened);
  Open(opened);
  saveAsFails("Ardenta - halle", opened.c_str());
  EXPECT_EQ(Bytes(opened), before);

  // A new hall: closing with "Ja" asks for its name.
  Choose(20007);
  TestDriver::QueueDialog([](TDialog& d) {
    for (auto [id, text] : {std::pair{100, "40"}, {101, "20"}, {102, "8"}}) TestDriver::Type(d, id, text);
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(20003);
  ASSERT_NE(doc->room, nullptr);
  TestDriver::QueueDialog([](TDialog& d) {
    TestDriver::Type(d, 100, "200");  // the heating days
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(1505);
  ASSERT_TRUE(doc->IsModified());
  saveAsFails("Ardenta - neu", "");
  const std::string named = work + "/neu.sc1";
  TestDriver::QueueMessageBoxAnswer(IDYES);
  TestDriver::QueueFileDialogAnswer(named);
  const std::size_t asked = TestDriver::FileDialogs().size();
  Choose(20007);
  EXPECT_EQ(TestDriver::FileDialogs().size(), asked + 1) << "asked for a name";
  EXPECT_EQ(doc->room, nullptr);
  EXPECT_TRUE(fs::exists(named));
}

TEST_F(Program, PrintsTheWholeReportToAPdf) {
  Open(WriteHall("halle.sc1"));
  const std::string pdf = work + "/bericht.pdf";
  TestDriver::AnswerPrintDialog(pdf);
  Choose(20013);
  ASSERT_EQ(TestDriver::PrintJobs().size(), 1u);
  const TestDriver::PrintJob& job = TestDriver::PrintJobs()[0];
  EXPECT_EQ(job.result, TPrinter::Printed);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
  // Every page of the screen's layout, in order, and nothing else.
  ASSERT_GE(job.maxPage, 2);
  EXPECT_EQ(job.pages, [&] {
    std::vector<int> all;
    for (int i = 1; i <= job.maxPage; ++i) all.push_back(i);
    return all;
  }());
  EXPECT_EQ(PdfPages(pdf), job.maxPage);
  // The introduction and the input data lead; the conclusion ends the report.
  const std::string first = PdfText(pdf, 1, 1), last = PdfText(pdf, job.maxPage, job.maxPage), all = PdfText(pdf);
  EXPECT_EQ(first.find("Entwurf der Strahlungsheizung"), 0u) << first;
  EXPECT_NE(first.find("Grundriss 40 \xC3\x97 20 m"), std::string::npos) << first;
  EXPECT_NE(first.find("H\xC3\xB6he 8 m"), std::string::npos) << first;
  EXPECT_EQ(first.find("-0 "), std::string::npos) << "a zero prints as 0: " << first;
  EXPECT_NE(all.find("Fu\xC3\x9f" "boden"), std::string::npos) << all;
  EXPECT_NE(all.find("Liste der Infrarotstrahler"), std::string::npos) << all;
  for (const char* row : {"1 HK-8 8000 8.00 10.00 6.00", "2 HK-8 8000 20.00 10.00 6.00", "3 HK-8 8000 32.00 10.00 6.00"})
    EXPECT_NE(all.find(row), std::string::npos) << row << " in " << all;
  EXPECT_NE(last.find("Schlu\xC3\x9f" "folgerung"), std::string::npos) << last;
}

// "%lg" of v rounded to a multiple of 10^k, as the report prints its figures.
std::string Figure(double v, int k) {
  const double p = std::pow(10.0, -k);
  double r = (k < 0 ? std::trunc(v * p + (v > 0 ? 0.5 : -0.5)) / p : std::trunc(v / std::pow(10.0, k) + (v > 0 ? 0.5 : -0.5)) * std::pow(10.0, k));
  if (r == 0) r = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%lg", r);
  return text;
}

// The main road: a new hall through its dialog, its climate and construction
// through theirs, a row of emitters drawn with the creation tool and one of them
// edited, the update with its dialog, the map and its scale on the screen, the
// report printed with the kernel's figures, and the hall saved and reopened.
TEST_F(Program, ANewHallIsLaidOutUpdatedPrintedSavedAndReopened) {
  TestDriver::QueueDialog([](TDialog& d) {
    for (auto [id, text] : {std::pair{100, "40"}, {101, "20"}, {102, "8"}}) TestDriver::Type(d, id, text);
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(20003);
  ASSERT_NE(doc->room, nullptr);
  const EmBOX box = doc->room->GetBox();
  EXPECT_EQ(box.corner2.x - box.corner1.x, 40);
  EXPECT_EQ(box.corner2.y - box.corner1.y, 20);
  EXPECT_EQ(box.corner2.z - box.corner1.z, 8);

  // The heating period and the construction, as a designer types them.
  TestDriver::QueueDialog([](TDialog& d) {
    for (auto [id, text] : {std::pair{100, "220"}, {101, "4"}, {102, "-12"}, {103, "5"}, {104, "10"}, {105, "15"},
                            {106, "17"}, {107, "10"}})
      TestDriver::Type(d, id, text);
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(1505);
  TestDriver::QueueDialog([](TDialog& d) {
    for (auto [id, text] : {std::pair{100, "0.5"}, {102, "8"}, {103, "0.6"}, {107, "0.4"}, {111, "0.5"}})
      TestDriver::Type(d, id, text);
    for (int outside : {106, 110, 113}) TestDriver::ClickButton(d, outside);  // the design outdoor temperature
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(1507);
  const EmINFO& in = doc->room->Info();
  EXPECT_EQ(in.heatingDays, 220);
  EXPECT_EQ(in.tOperating, 15);
  EXPECT_EQ(in.walls.U, 0.6);
  EXPECT_EQ(in.walls.tAdjacent, -12);
  EXPECT_EQ(in.tExchange, -12);

  // A double click on the plan enters it, with the emitters and the selector.
  TestDriver::Resize(*frame, 1000, 2400);
  TestDriver::ProcessMessages();
  const TRect planArea = doc->ClientFromDoc(doc->roomBlk->area);
  TestDriver::DoubleClick(*doc, TPoint((planArea.left + planArea.right) / 2, (planArea.top + planArea.bottom) / 2));
  TestDriver::ProcessMessages();
  TestDriver::RunIdle(3);
  ASSERT_EQ(doc->GetOpenedBlock(), doc->roomBlk);

  // The creation tool asks what it makes: HK-8 at its nominal power, hung at 6 m.
  std::vector<std::string> models;
  TestDriver::QueueDialog([&](TDialog& d) {
    models = TestDriver::ReadControl(d, 100).entries;
    EXPECT_TRUE(TestDriver::SelectEntry(d, 100, "HK-8"));
    TestDriver::Type(d, 103, "6");
    TestDriver::ClickButton(d, IDOK);
  });
  Press(21511);
  EXPECT_EQ(models.size(), 21u) << "no model and the twenty of the model folder";
  // A drag along the hall's middle makes a row; the alignment dialog asks how many.
  TestDriver::QueueDialog([](TDialog& d) {
    TestDriver::Type(d, 101, "3");
    TestDriver::ClickButton(d, IDOK);
  });
  TestDriver::Mouse(*doc, WM_LBUTTONDOWN, MK_LBUTTON, OnPlan(8, 10));
  TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, OnPlan(20, 10));
  TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, OnPlan(32, 10));
  TestDriver::Mouse(*doc, WM_LBUTTONUP, 0, OnPlan(32, 10));
  TestDriver::ProcessMessages();
  ASSERT_EQ(doc->room->Emitters().Count(), 3);
  std::vector<EmEMITTER*> row;
  for (LINK* l = doc->room->Emitters().GetFirst(); l != nullptr; l = l->GetNext()) row.push_back(static_cast<EmEMITTER*>(l));
  const double pixel = 40.0 / (OnPlan(40, 10).x - OnPlan(0, 10).x);
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_NEAR(row[i]->position.x, 8 + 12.0 * i, 2 * pixel) << i;
    EXPECT_NEAR(row[i]->position.y, 10, 2 * pixel) << i;
    EXPECT_EQ(row[i]->position.z, 6) << i;
    ASSERT_NE(row[i]->model, nullptr) << i;
    EXPECT_STREQ(row[i]->model->head.name, "HK-8") << i;
    EXPECT_EQ(row[i]->power, row[i]->model->head.nominalPower) << i;
  }

  // The middle one, opened with the selector, is hung a metre higher: a click
  // beside the row ends its selection first.
  Press(21011);
  TestDriver::Click(*doc, OnPlan(20, 3));
  std::string height;
  TestDriver::QueueDialog([&](TDialog& d) {
    height = TestDriver::ReadControl(d, 103).text;
    TestDriver::Type(d, 103, "7");
    TestDriver::ClickButton(d, IDOK);
  });
  TestDriver::DoubleClick(*doc, OnPlan(row[1]->position.x, row[1]->position.y));
  TestDriver::ProcessMessages();
  EXPECT_EQ(height, "6");
  EXPECT_EQ(row[1]->position.z, 7);
  EXPECT_EQ(row[0]->position.z, 6);
  EXPECT_EQ(row[2]->position.z, 6);
  Press(20035);
  EXPECT_EQ(doc->GetOpenedBlock(), nullptr);

  // The tool bar's update: the map 1 m above the floor, on the fine grid.
  bool updated = false;
  TestDriver::QueueDialog([&](TDialog& d) {
    updated = true;
    TestDriver::Type(d, 100, "1");
    TestDriver::ClickButton(d, 104);
    TestDriver::ClickButton(d, IDOK);
  });
  Press(1525);
  TestDriver::ProcessMessages();
  EXPECT_TRUE(updated);
  // Each step ran the program's own dialog, and each was confirmed.
  std::vector<unsigned> dialogs;
  for (const TestDriver::ShownDialog& d : TestDriver::Dialogs()) {
    dialogs.push_back(d.resId);
    EXPECT_EQ(d.result, IDOK) << d.resId;
  }
  EXPECT_EQ(dialogs, (std::vector<unsigned>{4500, 4502, 4503, 2010, 21521, 2010, 4501}));
  Picture("hall-with-map");
  TArdRoomBlock* plan = doc->roomBlk;
  ASSERT_NE(plan, nullptr);
  ASSERT_NE(plan->picture, nullptr) << "the update made the map";
  ASSERT_NE(plan->colorScale, nullptr);
  ASSERT_NE(doc->evalBlk, nullptr);

  // The plan as the window shows it.
  const TRect block = doc->ClientFromDoc(plan->area);
  const TRect client = doc->GetClientRect();
  ASSERT_TRUE(block.left >= 0 && block.top >= 0 && block.right <= client.right && block.bottom <= client.bottom)
      << "the plan is in view";
  auto at = [&](const TPoint& inBlock) { return TestDriver::Pixel(*doc, block.left + inBlock.x, block.top + inBlock.y); };

  // The scale's boxes show the fine scale's twelve colours in order.
  const TEdcColorRange& range = doc->roomPalette.scale12;
  auto colour = [&](int i) { return range.Color(i) & 0xFFFFFFu; };  // without the palette flag
  ASSERT_EQ(plan->colorScale->count, 13);
  for (int i = 0; i < 12; ++i) {
    const TColorScaleStep& step = plan->colorScale->steps[i + 1];
    const TPoint centre(plan->colorScale->origin.x + step.boxPos.x + step.boxSize.cx / 2,
                        plan->colorScale->origin.y + step.boxPos.y + step.boxSize.cy / 2);
    EXPECT_EQ(at(centre), colour(i)) << "box " << i;
  }
  // Every point of the floor shows a colour of the scale; the hottest one shown
  // lies only around the emitters, and a corner far from them shows the coolest.
  const TPoint lo = plan->axes.PointToPixel(AgPOINT(0, 0, 0)), hi = plan->axes.PointToPixel(AgPOINT(40, 20, 0));
  const TRect floor(block.left + std::min(lo.x, hi.x) + 2, block.top + std::min(lo.y, hi.y) + 2,
                    block.left + std::max(lo.x, hi.x) - 1, block.top + std::max(lo.y, hi.y) - 1);
  const std::vector<COLORREF> shown = TestDriver::Pixels(*doc, floor);
  auto classOf = [&](COLORREF c) {
    for (int i = 0; i < 12; ++i)
      if (c == colour(i)) return i;
    return -1;
  };
  std::vector<std::pair<TPoint, int>> cells;
  int top = -1, bottom = 12;
  for (int y = floor.top; y < floor.bottom; ++y)
    for (int x = floor.left; x < floor.right; ++x) {
      const int k = classOf(shown[std::size_t((y - floor.top) * (floor.right - floor.left) + (x - floor.left))]);
      if (k < 0) continue;  // grid lines, emitter symbols
      cells.push_back({TPoint(x - block.left, y - block.top), k});
      top = std::max(top, k);
      bottom = std::min(bottom, k);
    }
  ASSERT_GT(cells.size(), std::size_t(floor.right - floor.left) * (floor.bottom - floor.top) / 2) << "the map fills the floor";
  EXPECT_GE(top - bottom, 6) << "the map spans the scale";
  int hottest = 0, misplaced = 0;
  for (const auto& [p, k] : cells) {
    if (k != top) continue;
    ++hottest;
    const AgPOINT w = plan->axes.PixelToPoint(p);
    double nearest = 1e9;
    for (const EmEMITTER* e : row) nearest = std::min(nearest, std::hypot(w.x - e->position.x, w.y - e->position.y));
    misplaced += nearest > 1.5;
  }
  EXPECT_GT(hottest, 0);
  EXPECT_EQ(misplaced, 0) << "of " << hottest;
  EXPECT_LE(classOf(at(plan->axes.PointToPixel(AgPOINT(0.5, 0.5, 0)))), bottom + 1) << "a corner far from the emitters";

  // Saved by the program, the hall read by the kernel gives the figures the
  // printed evaluation holds.
  const std::string path = work + "/neu.sc1";
  TestDriver::QueueFileDialogAnswer(path);
  Choose(20011);
  EXPECT_EQ(Caption(), "Ardenta - neu");
  EXPECT_FALSE(doc->IsModified());
  EmROOM kernel(0, 0, 0, "", "", 0);
  kernel.Load(path.c_str());
  ASSERT_FALSE(CdeFailed());
  kernel.Emitters().UpdateAll();
  kernel.Surfaces().UpdateAll();
  double volume, area, emitters, airHeaters, demand, fuel, cost;
  kernel.VolumeArea(volume, area);
  kernel.HeatBalance(emitters, airHeaters, demand);
  kernel.AnnualEnergy(fuel, cost);
  const std::string pdf = work + "/bericht.pdf";
  TestDriver::AnswerPrintDialog(pdf);
  Choose(20013);
  ASSERT_EQ(TestDriver::PrintJobs().size(), 1u);
  EXPECT_EQ(PdfPages(pdf), TestDriver::PrintJobs()[0].maxPage);
  const std::string all = PdfText(pdf);
  for (const char* row : {"1 HK-8 ", "2 HK-8 ", "3 HK-8 "}) EXPECT_NE(all.find(row), std::string::npos) << row;
  for (const std::string& line : {
           "Temperaturverluste " + Figure(demand, 0) + " W", "Fu\xC3\x9f" "bodenfl\xC3\xA4" "che " + Figure(area, -12) + " m2",
           "Hallenvolumen " + Figure(volume, -12) + " m3", "Infrastrahler " + Figure(emitters, -12) + " W",
           "Insgesamt " + Figure(emitters + airHeaters, -12) + " W", "Maximal " + Figure(kernel.FuelPerHour(), -2) + " m3/h",
           "Abgesch\xC3\xA4tzt " + Figure(fuel, 0) + " m3/Jahr", "Max. erreichbar " + Figure(kernel.AirTemperature(), -1) + " oC",
           std::string("H\xC3\xB6he (\xC3\xBC" "ber Fu\xC3\x9f" "boden) 1 m")})
    EXPECT_NE(all.find(line), std::string::npos) << line << " in " << all;
  EXPECT_GT(demand, 10000) << "a hall that loses heat";
  EXPECT_EQ(kernel.Emitters().Count(), 3);
  TestDriver::Resize(*frame, 1000, 1300);
  doc->ScrollTo(TPoint(0, doc->evalBlk->area.Y()));
  doc->Update(0);
  TestDriver::ProcessMessages();
  Picture("report-page");

  // Closed, reopened and saved again, byte for byte.
  Choose(20007);
  EXPECT_EQ(doc->room, nullptr);
  Open(path);
  ASSERT_NE(doc->room, nullptr);
  EXPECT_EQ(doc->room->Emitters().Count(), 3);
  const std::string again = work + "/wieder.sc1";
  TestDriver::QueueFileDialogAnswer(again);
  Choose(20011);
  EXPECT_EQ(Bytes(again), Bytes(path));
}

TEST_F(Program, AParameterDialogStoresItsValuesOnlyOnOk) {
  Open(WriteHall("halle.sc1"));
  const int32_t date = doc->room->Conclusion().date;
  // The heating-period dialog shows the hall's days; 200 typed and cancelled.
  std::string shown;
  auto enter = [&](int button) {
    TestDriver::QueueDialog([&shown, button](TDialog& d) {
      shown = TestDriver::ReadControl(d, 100).text;
      TestDriver::Type(d, 100, "200");
      TestDriver::ClickButton(d, button);
    });
  };
  enter(IDCANCEL);
  Choose(1505);
  EXPECT_EQ(shown, "220");
  EXPECT_EQ(doc->room->Info().heatingDays, 220);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->room->Conclusion().date, date);
  enter(IDOK);
  Choose(1505);
  ASSERT_EQ(TestDriver::Dialogs().size(), 2u);
  EXPECT_EQ(TestDriver::Dialogs()[1].resId, 4502u);
  EXPECT_EQ(doc->room->Info().heatingDays, 200);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->room->Conclusion().date, TodayAsInt());
  std::string text;
  for (const TEdcBlock* b = doc->inputBlk->group->next; b != nullptr && b->group == doc->inputBlk->group; b = b->next)
    text += static_cast<const TEdcTextBlock*>(b)->text;
  EXPECT_NE(text.find("Heizperiode in Tagen~~~200"), std::string::npos) << "the report is rebuilt: " << text;
}

TEST_F(Program, AFailedUpdateIsReportedAndTheReportShowsAgainAsItWas) {
  // A hall twenty times wider than long: its map has room only on the coarse grid.
  Open(WriteHall("schmal.sc1", 3, 2, 40));
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDOK); });
  Choose(20023);
  ASSERT_NE(doc->roomBlk->picture, nullptr);
  const TEdcPicture* map = doc->roomBlk->picture.get();
  ASSERT_NE(map, nullptr);
  const double heatLoss = doc->evaluation.heatLoss;
  auto reportText = [] {
    std::string out;
    for (TEdcBlock* b = doc->GetBlocks(); b != nullptr; b = b->next)
      if (auto* t = dynamic_cast<TEdcTextBlock*>(b)) out += t->text + std::string("\n");
    return out;
  };
  const std::string report = reportText();
  ASSERT_NE(report.find("Infrastrahler"), std::string::npos) << report;
  const TRect client = doc->GetClientRect();
  const std::vector<COLORREF> shown = TestDriver::Pixels(*doc, client);
  EXPECT_EQ(Status(), "");

  // Each failed update is reported once and leaves the report as it was, the
  // status line clear.
  auto failedAsBefore = [&] {
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(Status(), "") << "no evaluation is running";
    EXPECT_EQ(doc->evaluation.heatLoss, heatLoss);
    EXPECT_EQ(reportText(), report);
    doc->Invalidate(true);  // all of it painted again, as when the window is uncovered
    EXPECT_TRUE(TestDriver::Pixels(*doc, client) == shown) << "the window shows the report as before";
  };
  // A failure injected at ever later guarded steps after OK, from the map's
  // first ones through the report's, until the update goes through.
  int failed = 0;
  for (int step = 1;; step += (step + 1) / 2) {
    SCOPED_TRACE(step);
    TestDriver::Reset();
    TestDriver::QueueDialog([step](TDialog& d) {
      if (TestDriver::ReadControl(d, 104).check != BST_CHECKED) TestDriver::ClickButton(d, 104);
      TestDriver::ClickButton(d, IDOK);
      CdeInjectFailure(XALLOC, step);
    });
    Choose(20023);
    CdeInjectFailure(XALLOC, 0);
    if (TestDriver::MessageBoxes().empty()) break;
    failedAsBefore();
    ++failed;
  }
  EXPECT_GT(failed, 8);

  // The fine grid is too big for this hall.
  map = doc->roomBlk->picture.get();
  TestDriver::Reset();
  TestDriver::QueueDialog([](TDialog& d) {
    TestDriver::ClickButton(d, 104);
    TestDriver::ClickButton(d, IDOK);
  });
  Choose(20023);
  ASSERT_NO_FATAL_FAILURE(failedAsBefore());
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Interne Programmtabellen \xFC" "berf\xFC" "llt!");
  EXPECT_EQ(doc->roomBlk->picture.get(), map) << "the map built before stays";

  // Nothing reopens by itself: a parameter dialog's OK runs no update.
  const std::size_t before = TestDriver::Dialogs().size();
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDOK); });
  Choose(1505);
  TestDriver::RunIdle(3);
  std::vector<unsigned> dialogs;
  for (std::size_t k = before; k < TestDriver::Dialogs().size(); ++k) dialogs.push_back(TestDriver::Dialogs()[k].resId);
  EXPECT_EQ(dialogs, (std::vector<unsigned>{4502}));
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u) << "the failure is not reported again";
}

// Every action that changes the hall marks it modified, so that closing asks
// whether to save: the dialogs of the objects and of the hall, the mouse tools,
// placement, alignment and deletion, each on a freshly opened hall with three
// emitters, a window in wall A and a zone on the plan.
TEST_F(Program, EveryChangeMarksTheHallModifiedAndClosingAsks) {
  const std::string path = [&] {
    const std::string hall = WriteHall("halle.sc1");
    EmROOM room(0, 0, 0, "", "", 0);
    room.Load(hall.c_str());
    auto* window = new EmHOLE;
    std::snprintf(window->description, sizeof window->description, "%s", "Fenster");
    window->size = AgPOINT(4, 3, 0);
    window->centre = AgPOINT(12, 3.5, 0);
    window->thermal.U = 2.8;
    window->LinkTo(&room.Surfaces().FirstWall()->Holes());
    auto* zone = new EmZONE;
    zone->position = AgPOINT(30, 4, 0);
    zone->size = AgPOINT(6, 4, 0);
    zone->LinkTo(&room.Zones());
    room.Save(hall.c_str());
    return hall;
  }();
  ASSERT_FALSE(CdeFailed());
  TestDriver::Resize(*frame, 1000, 2400);
  TestDriver::ProcessMessages();

  // The window's client point of a point of a block's axes.
  auto on = [](TEdcBlock* block, const TEdcAxes& axes, double x, double y) {
    const TPoint q = axes.PointToPixel(AgPOINT(x, y, 0));
    return doc->ClientFromDoc(TPoint(block->area.X() + q.x, block->area.Y() + q.y));
  };
  auto enter = [](TEdcBlock* block) {
    ASSERT_TRUE(EnterBlock(*doc, block)) << "the block is in view";
    TestDriver::RunIdle(3);
    ASSERT_EQ(doc->GetOpenedBlock(), block);
  };
  auto plan = [&](double x, double y) { return on(doc->roomBlk, doc->roomBlk->axes, x, y); };
  auto click = [](const TPoint& p, unsigned keys = 0) {
    TestDriver::AdvanceClock(1000);
    TestDriver::Click(*doc, p, keys);
    TestDriver::ProcessMessages();
  };
  auto drag = [](const TPoint& from, const TPoint& to, unsigned keys = 0) {
    TestDriver::AdvanceClock(1000);
    TestDriver::Mouse(*doc, WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON | keys, TPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON | keys, to);
    TestDriver::Mouse(*doc, WM_LBUTTONUP, keys, to);
    TestDriver::ProcessMessages();
  };
  auto rightClick = [](const TPoint& at, unsigned choice) {
    TestDriver::QueuePopupMenuChoice(choice);
    TestDriver::AdvanceClock(1000);
    TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, at);
    TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, at);
    TestDriver::ProcessMessages();
  };
  auto dialogOk = [](unsigned command) {
    TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDOK); });
    Choose(command);
  };

  struct Case {
    const char* name;
    std::function<void()> action;
  } cases[] = {
      {"the emitter dialog", [&] {
         enter(doc->roomBlk);
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 103, "7");
           TestDriver::ClickButton(d, IDOK);
         });
         TestDriver::DoubleClick(*doc, plan(20, 10));
         TestDriver::ProcessMessages();
         EXPECT_EQ(static_cast<EmEMITTER*>(doc->room->Emitters().GetFirst()->GetNext())->position.z, 7);
       }},
      {"the opening dialog", [&] {
         enter(doc->wallBlkA);
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 101, "2.5");
           TestDriver::ClickButton(d, IDOK);
         });
         TestDriver::DoubleClick(*doc, on(doc->wallBlkA, static_cast<TArdWallBlock*>(doc->wallBlkA)->axes, 12, 3.5));
         TestDriver::ProcessMessages();
         EXPECT_EQ(static_cast<EmHOLE*>(doc->room->Surfaces().FirstWall()->Holes().GetFirst())->thermal.U, 2.5);
       }},
      {"the introduction", [&] {
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 100, "Neue \xDC" "berschrift");
           TestDriver::ClickButton(d, IDOK);
         });
         Choose(1503);
       }},
      {"the conclusion", [&] {
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 100, "Neuer Schluss");
           TestDriver::ClickButton(d, IDOK);
         });
         Choose(1527);
       }},
      {"the heating period", [&] { dialogOk(1505); }},
      {"the construction", [&] { dialogOk(1507); }},
      {"the heat sources", [&] { dialogOk(1509); }},
      {"the working conditions", [&] { dialogOk(1523); }},
      {"the creation tool", [&] {
         enter(doc->roomBlk);
         TestDriver::QueueDialog([](TDialog& d) {
           EXPECT_TRUE(TestDriver::SelectEntry(d, 100, "HK-8"));
           TestDriver::Type(d, 103, "6");
           TestDriver::ClickButton(d, IDOK);
         });
         Press(21511);
         click(plan(20, 16));
         EXPECT_EQ(doc->room->Emitters().Count(), 4);
       }},
      {"a drag", [&] {
         enter(doc->roomBlk);
         drag(plan(20, 10), plan(22, 12));
         EXPECT_NE(static_cast<EmEMITTER*>(doc->room->Emitters().GetFirst()->GetNext())->position.x, 20);
       }},
      {"a turn", [&] {
         enter(doc->roomBlk);
         click(plan(20, 10));
         const TPoint at = plan(20, 10);
         TestDriver::AdvanceClock(1000);
         TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, TPoint(at.x + 3, at.y));
         TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_RBUTTON, TPoint(at.x + 4, at.y));
         TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_RBUTTON, TPoint(at.x, at.y - 30));
         TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, TPoint(at.x, at.y - 30));
         TestDriver::ProcessMessages();
         EXPECT_NE(static_cast<EmEMITTER*>(doc->room->Emitters().GetFirst()->GetNext())->planAngle, 0);
       }},
      {"a copy by drag", [&] {
         enter(doc->roomBlk);
         click(plan(20, 10));
         drag(plan(20, 10), plan(20, 15), MK_CONTROL);
         EXPECT_EQ(doc->room->Emitters().Count(), 4);
       }},
      {"a grip drag", [&] {
         enter(doc->roomBlk);
         Press(5001);
         Press(21011);
         click(plan(27, 4));
         drag(plan(33, 6), plan(35, 8));
         EXPECT_NE(static_cast<EmZONE*>(doc->room->Zones().GetFirst())->size.x, 6);
       }},
      {"a zone's placement", [&] {
         enter(doc->roomBlk);
         Press(5001);
         Press(21011);
         click(plan(27, 4));
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 100, "20");
           TestDriver::ClickButton(d, IDOK);
         });
         rightClick(plan(27, 4), EDC_CM_DRAWLOCATE);
         ASSERT_FALSE(TestDriver::Dialogs().empty());
         EXPECT_EQ(TestDriver::Dialogs().back().resId, 21520u);
         EXPECT_NE(static_cast<EmZONE*>(doc->room->Zones().GetFirst())->position.x, 30);
       }},
      {"placement", [&] {
         enter(doc->roomBlk);
         click(plan(20, 10));
         TestDriver::QueueDialog([](TDialog& d) {
           TestDriver::Type(d, 100, "21");
           TestDriver::ClickButton(d, IDOK);
         });
         rightClick(plan(20, 10), EDC_CM_DRAWLOCATE);
         ASSERT_FALSE(TestDriver::Dialogs().empty());
         EXPECT_EQ(TestDriver::Dialogs().back().resId, 21520u);
       }},
      {"alignment", [&] {
         enter(doc->roomBlk);
         click(plan(8, 10));
         click(plan(20, 10), MK_SHIFT);
         rightClick(plan(20, 10), EDC_CM_DRAWALIGN);
         TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDOK); });
         drag(plan(8, 4), plan(30, 4));
         ASSERT_FALSE(TestDriver::Dialogs().empty());
         EXPECT_EQ(TestDriver::Dialogs().back().resId, 21521u);
       }},
      {"deletion", [&] {
         enter(doc->roomBlk);
         click(plan(8, 10));
         click(plan(20, 10), MK_SHIFT);
         TestDriver::RunIdle(3);
         Press(21001);
         EXPECT_EQ(doc->room->Emitters().Count(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDriver::Reset();
    Open(path);
    ASSERT_NE(doc->room, nullptr);
    ASSERT_FALSE(doc->IsModified());
    c.action();
    for (const TestDriver::ShownDialog& d : TestDriver::Dialogs()) EXPECT_EQ(d.result, IDOK) << d.resId;
    EXPECT_TRUE(doc->IsModified());
    if (doc->GetOpenedBlock() != nullptr) Press(20035);
    const std::size_t boxes = TestDriver::MessageBoxes().size();
    TestDriver::QueueMessageBoxAnswer(IDNO);
    Choose(20007);
    EXPECT_EQ(TestDriver::MessageBoxes().size(), boxes + 1) << "closing asks";
    EXPECT_EQ(doc->room, nullptr);
  }
}

// The creation tool's dialog shows what was chosen while the tool stays active
// (a right click asks again), and starts afresh when the tool is chosen anew.
TEST_F(Program, TheEmitterCreationDialogStartsAfreshAtEachActivationOfTheTool) {
  Open(WriteHall("halle.sc1", 0));
  TestDriver::Resize(*frame, 1000, 2400);
  TestDriver::ProcessMessages();
  const TRect planArea = doc->ClientFromDoc(doc->roomBlk->area);
  TestDriver::DoubleClick(*doc, TPoint(planArea.left + 40, planArea.top + 40));
  TestDriver::ProcessMessages();
  TestDriver::RunIdle(3);
  ASSERT_EQ(doc->GetOpenedBlock(), doc->roomBlk);
  struct Shown { std::string model, power, height; };
  std::vector<Shown> shown;
  auto answer = [&](const char* model, const char* height) {
    TestDriver::QueueDialog([&shown, model, height](TDialog& d) {
      shown.push_back({TestDriver::ReadControl(d, 100).text, TestDriver::ReadControl(d, 101).text,
                       TestDriver::ReadControl(d, 103).text});
      if (model != nullptr) {
        EXPECT_TRUE(TestDriver::SelectEntry(d, 100, model));
      }
      if (height != nullptr) TestDriver::Type(d, 103, height);
      TestDriver::ClickButton(d, IDOK);
    });
  };
  answer("HK-8", "6");
  Press(21511);
  // A right click on the plan asks again, with the choice kept.
  answer(nullptr, nullptr);
  const TPoint at = OnPlan(20, 16);
  TestDriver::Mouse(*doc, WM_RBUTTONDOWN, MK_RBUTTON, at);
  TestDriver::Mouse(*doc, WM_RBUTTONUP, 0, at);
  TestDriver::ProcessMessages();
  // The selector, then the creation tool again: a fresh dialog.
  Press(21011);
  answer(nullptr, nullptr);
  Press(21511);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].model, "HK-8");
  EXPECT_EQ(shown[1].height, "6");
  for (int i : {0, 2}) {
    EXPECT_EQ(shown[i].model, "(nichts)") << i;
    EXPECT_EQ(shown[i].power, "") << i;
    EXPECT_EQ(shown[i].height, "") << i;
  }
  Press(20035);
}

TEST_F(Program, HelpTopicsStartTheViewerOfTheProgramFolderOrSayWhyNot) {
  const std::string viewer = folder->dir + "/Winhlp32.exe", args = work + "/viewer.args";
  struct Case { const char* what; const char* script; mode_t mode; const char* message; } cases[] = {
      {"no viewer", nullptr, 0, "Cannot start Winhlp32 viewer (2)"},
      {"a viewer that may not run", "#!/bin/sh\n", 0644, "Cannot start Winhlp32 viewer (5)"},
      {"a viewer", "#!/bin/sh\necho \"$#:$1\" > ARGS.tmp && mv ARGS.tmp ARGS\n", 0755, nullptr},
  };
  for (const Case& c : cases) {
    TestDriver::Reset();
    fs::remove(viewer);
    if (c.script != nullptr) {
      std::string text = c.script;
      for (std::size_t at; (at = text.find("ARGS")) != std::string::npos;) text.replace(at, 4, args);
      std::ofstream(viewer) << text;
      chmod(viewer.c_str(), c.mode);
    }
    Choose(1517);
    if (c.message != nullptr) {
      ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u) << c.what;
      const TestDriver::ShownMessageBox& box = TestDriver::MessageBoxes()[0];
      EXPECT_EQ(box.text, c.message) << c.what;
      EXPECT_EQ(box.caption, "Unexpected situation") << c.what;
      EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONEXCLAMATION)) << c.what;
      EXPECT_TRUE(box.owned) << c.what;
    } else {
      EXPECT_TRUE(TestDriver::MessageBoxes().empty()) << c.what;
      for (int i = 0; i < 100 && !fs::exists(args); ++i) usleep(50000);
      EXPECT_EQ(Bytes(args), "1:" + folder->dir + "/Ardenta.hlp\n") << "the help file is the viewer's one argument";
    }
  }
  fs::remove(viewer);
}

TEST_F(Program, ADocumentNamedAtTheStartOpensOnceTheWindowIsUp) {
  const std::string path = WriteHall("start.sc1");
  TArdDoc::SetStartDocument(path.c_str());
  EXPECT_EQ(doc->room, nullptr) << "nothing opens before the program is idle";
  TestDriver::RunIdle(3);
  TestDriver::ProcessMessages();
  ASSERT_NE(doc->room, nullptr);
  EXPECT_EQ(Caption(), "Ardenta - start");
  EXPECT_EQ(doc->room->Emitters().Count(), 3);
  EXPECT_FALSE(doc->IsModified());
}

// The staged program itself, offscreen: a document named on its command line that
// cannot be opened gives its message (offscreen, on the error stream), and the
// program goes on to show its window and ends well.
TEST(StagedProgram, StartsWithADocumentOnItsCommandLine) {
  const std::string program = kStage + "/Ardenta";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << "the build stages " << program;
  char tmpl[] = "/tmp/ard_staged_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl, doc = dir + "/fehlt.sc1", err = dir + "/stderr", shot = dir + "/shot.png";
  pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ARD_SCREENSHOT", shot.c_str(), 1);
    setenv("ARD_SCREENSHOT_DELAY", "300", 1);
    if (!freopen(err.c_str(), "w", stderr)) _exit(126);
    alarm(30);
    execl(program.c_str(), program.c_str(), doc.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(shot)) << "the program showed its window";
  const std::string text = Bytes(err);
  EXPECT_NE(text.find("Ardenta: Datei \"" + doc + "\" kann nicht ge\xF6" "ffnet werden"), std::string::npos) << text;
  fs::remove_all(dir);
}

// The staged program in a folder of its own without its logo: it says which
// file it could not open and ends with exit code 1.
TEST(StagedProgram, EndsWithCodeOneAndItsMessageWithoutItsLogo) {
  char tmpl[] = "/tmp/ard_nologo_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl, program = dir + "/Ardenta", err = dir + "/stderr";
  fs::copy_file(kStage + "/Ardenta", program);
  fs::copy_file(kStage + "/Korvel.lgo", dir + "/Korvel.lgo");
  fs::create_directory_symlink(kStage + "/Modely", dir + "/Modely");
  pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!freopen(err.c_str(), "w", stderr)) _exit(126);
    alarm(30);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string text = Bytes(err);
  EXPECT_NE(text.find("Ardenta: Datei \"" + dir + "/Ardenta.lgo\" kann nicht ge\xF6" "ffnet werden"), std::string::npos)
      << text;
  fs::remove_all(dir);
}

}  // namespace
