// Ardenta in the folders of a German user: the program folder, the documents
// and the command line with umlauts ("Büro", "Angebote Größe 2"), worked through
// the file dialogs and menus; names are checked on disk byte for byte (UTF-8),
// and a name that Windows-1252 cannot hold, or a command-line path longer than
// a path holds, is refused with the file kind's message, never changed or cut.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_print.h"
#include "tests/support/diskfiles.h"
#include "tests/support/programwindow.h"
#include "usr/hall/arddoc.h"

namespace fs = std::filesystem;

namespace {

const std::string kStage = ARD_STAGE_DIR;
const std::string kNihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // two letters Windows-1252 has not
const char kOpenFails[] = "\" kann nicht ge\xF6" "ffnet werden!\nWahrscheinlich falscher Name.";
const char kCreateFails[] = "\" kann nicht gebildet werden!";

// A temporary folder; the program folder inside it is named with umlauts:
// "Programme für Größe" (the logos, catalogues and models copied from the stage).
struct Folders {
  std::string root, program, programAnsi;
  Folders() {
    char tmpl[] = "/tmp/ard_paths_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    root = tmpl;
    program = root + "/Programme f\xC3\xBCr Gr\xC3\xB6\xC3\x9F" "e";
    programAnsi = root + "/Programme f\xFCr Gr\xF6\xDF" "e";
    fs::create_directory(program);
    for (const char* f : {"Ardenta.lgo", "Korvel.lgo"}) fs::copy_file(kStage + "/" + f, program + "/" + f);
    for (const char* d : {"Katalogy", "Modely"}) fs::copy(kStage + "/" + d, program + "/" + d, fs::copy_options::recursive);
  }
  ~Folders() { fs::remove_all(root); }
};

class GermanFolders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    folders = new Folders;
    TestDriver::AnswerMessageBoxes(nullptr);
    doc = StartProgramWindow(folders->programAnsi, app, frame);  // the program's path is Windows-1252 inside
    ASSERT_NE(doc, nullptr);
    TestDriver::RunIdle(3);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
    delete folders;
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
    TestDriver::AnswerDialogs(nullptr);
    work = folders->root + "/B\xC3\xBCro";
    workAnsi = folders->root + "/B\xFCro";
    fs::create_directory(work);
  }
  void TearDown() override {
    EXPECT_EQ(CdeXs.pending, XNULL);
    if (CdeFailed()) CdeTake();
    fs::remove_all(work);
  }

  static void Choose(unsigned id) {
    ASSERT_TRUE(TestDriver::ChooseMenuItem(*frame, id)) << id << " is not there or disabled";
    TestDriver::ProcessMessages();
    TestDriver::RunIdle(3);
  }
  static std::string Caption() { return TestDriver::Caption(*frame); }
  // The one message box shown since the last reset.
  static std::string Message() {
    const auto& boxes = TestDriver::MessageBoxes();
    return boxes.size() == 1 ? boxes[0].text : "(" + std::to_string(boxes.size()) + " boxes)";
  }

  // A hall saved by the kernel under a Windows-1252 name.
  static void WriteHall(const std::string& ansiPath) {
    EmROOM room(30, 20, 7, "Entwurf", "Schlu\xDF" "folgerung", 20210315);
    room.Save(ansiPath.c_str());
    ASSERT_FALSE(CdeFailed());
  }

  static inline Folders* folders = nullptr;
  static inline TEdcApplication* app = nullptr;
  static inline TDecoratedFrame* frame = nullptr;
  static inline TArdDoc* doc = nullptr;
  std::string work, workAnsi;  // "Büro" as the disk and as the program name it
};

TEST_F(GermanFolders, OpenSaveAndSaveAsThroughTheFileDialogKeepTheNamesOnDisk) {
  const std::string angebote = work + "/Angebote Gr\xC3\xB6\xC3\x9F" "e 2";
  fs::create_directory(angebote);
  WriteHall(workAnsi + "/Angebote Gr\xF6\xDF" "e 2/Angebot f\xFCr M\xFCller.sc1");
  const std::string original = angebote + "/Angebot f\xC3\xBCr M\xC3\xBCller.sc1";
  ASSERT_EQ(DiskNames(angebote), std::set<std::string>{"Angebot f\xC3\xBCr M\xC3\xBCller.sc1"});
  const std::string bytes = Bytes(original);

  TestDriver::QueueFileDialogAnswer(original);  // as the user picks it
  Choose(20005);
  ASSERT_NE(doc->room, nullptr) << Message();
  EXPECT_EQ(Caption(), "Ardenta - Angebot f\xFCr M\xFCller");
  EXPECT_EQ(std::string(doc->GetPath()), workAnsi + "/Angebote Gr\xF6\xDF" "e 2/Angebot f\xFCr M\xFCller.sc1");

  Choose(20009);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty()) << Message();
  EXPECT_EQ(DiskNames(angebote), std::set<std::string>{"Angebot f\xC3\xBCr M\xC3\xBCller.sc1"});
  EXPECT_EQ(Bytes(original), bytes);

  // Save as a typed name without extension, into the other folder.
  TestDriver::QueueFileDialogAnswer(work + "/Kopie f\xC3\xBCr J\xC3\xBCrgen");
  Choose(20011);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty()) << Message();
  EXPECT_EQ(Caption(), "Ardenta - Kopie f\xFCr J\xFCrgen");
  EXPECT_EQ(DiskNames(work), (std::set<std::string>{"Angebote Gr\xC3\xB6\xC3\x9F" "e 2", "Kopie f\xC3\xBCr J\xC3\xBCrgen.sc1"}));
  EXPECT_EQ(Bytes(work + "/Kopie f\xC3\xBCr J\xC3\xBCrgen.sc1"), bytes);

  Choose(20007);
  TestDriver::QueueFileDialogAnswer(work + "/Kopie f\xC3\xBCr J\xC3\xBCrgen.sc1");
  Choose(20005);
  EXPECT_NE(doc->room, nullptr) << Message();
  EXPECT_EQ(DiskNames(folders->root), (std::set<std::string>{"B\xC3\xBCro", "Programme f\xC3\xBCr Gr\xC3\xB6\xC3\x9F" "e"}))
      << "nothing was made under a Windows-1252 name";
}

TEST_F(GermanFolders, ANameWindows1252CannotHoldIsRefusedWithTheFileKindAndNothingChanges) {
  fs::create_directory(work + "/" + kNihon);
  WriteHall(workAnsi + "/halle.sc1");
  fs::copy_file(work + "/halle.sc1", work + "/" + kNihon + "/halle.sc1");
  // A name changed to what Windows-1252 holds would find this folder.
  fs::create_directory(work + "/?" "?");
  fs::copy_file(work + "/halle.sc1", work + "/?" "?/halle.sc1");

  TestDriver::QueueFileDialogAnswer(work + "/" + kNihon + "/halle.sc1");
  Choose(20005);
  EXPECT_EQ(Message(), "Datei \"" + workAnsi + "/?" "?/halle.sc1" + kOpenFails);
  EXPECT_EQ(doc->room, nullptr);
  EXPECT_EQ(Caption(), "Ardenta");

  TestDriver::QueueFileDialogAnswer(work + "/halle.sc1");
  Choose(20005);
  ASSERT_NE(doc->room, nullptr);
  TestDriver::Reset();
  TestDriver::QueueFileDialogAnswer(work + "/" + kNihon + "/neu");
  Choose(20011);
  EXPECT_EQ(Message(), "Datei \"" + workAnsi + "/?" "?/neu.sc1" + kCreateFails +
                           "\nWahrscheinlich falscher Name oder wenig Platz auf der Platte.");
  EXPECT_EQ(Caption(), "Ardenta - halle") << "the document keeps its name";
  EXPECT_EQ(std::string(doc->GetPath()), workAnsi + "/halle.sc1");
  EXPECT_EQ(DiskNames(work + "/" + kNihon), std::set<std::string>{"halle.sc1"});
  EXPECT_EQ(DiskNames(work), (std::set<std::string>{"halle.sc1", kNihon, "?" "?"}));
  EXPECT_EQ(DiskNames(work + "/?" "?"), std::set<std::string>{"halle.sc1"});
}

TEST_F(GermanFolders, CataloguesAndModelsComeFromAProgramFolderWithUmlauts) {
  const std::string katalogy = folders->program + "/Katalogy";
  std::vector<std::string> groups;
  TestDriver::QueueDialog([&](TDialog& ctlg) {
    groups = TestDriver::ReadControl(ctlg, 100).entries;
    TestDriver::ClickButton(ctlg, 110);  // closes and saves
  });
  Choose(1511);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty()) << Message();
  EXPECT_FALSE(groups.empty()) << "the shipped catalogue is read";
  EXPECT_TRUE(fs::exists(katalogy + "/.StavPrv.bak")) << "saved in its own folder, the old file kept";
  EXPECT_EQ(Bytes(katalogy + "/.StavPrv.arc"), Bytes(kStage + "/Katalogy/.StavPrv.arc"));

  // The model scan lists every model file, and passes over a name Windows-1252
  // cannot hold (it could never name a model of a document).
  const std::string modely = folders->program + "/Modely";
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(modely))
    if (e.path().extension() == ".gim") files.insert(e.path().stem().string());
  ASSERT_GE(files.size(), 10u);
  fs::copy_file(modely + "/" + *files.begin() + ".gim", modely + "/" + kNihon + ".gim");
  std::set<std::string> listed;
  EmModelEnum(EM_ENUMSTART);
  for (EmMODELHEAD* h = EmModelEnum(EM_ENUMNEXT); h != nullptr; h = EmModelEnum(EM_ENUMNEXT)) {
    EXPECT_GT(h->nominalPower, 0) << h->name << " read from its file";
    listed.insert(h->name);
  }
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(listed, files);
  EmMODEL* model = EmModelGet(files.begin()->c_str());
  ASSERT_NE(model, nullptr);
  EmModelRelease(model);
  fs::remove(modely + "/" + kNihon + ".gim");
}

TEST_F(GermanFolders, TheCommandLineNamesADocumentInUtf8AndIsRefusedRatherThanCut) {
  WriteHall(workAnsi + "/Halle f\xFCr M\xFCller.sc1");
  TArdDoc::SetStartDocument((work + "/Halle f\xC3\xBCr M\xC3\xBCller.sc1").c_str());
  TestDriver::RunIdle(3);
  ASSERT_NE(doc->room, nullptr) << Message();
  EXPECT_EQ(Caption(), "Ardenta - Halle f\xFCr M\xFCller");
  Choose(20007);

  fs::create_directory(work + "/" + kNihon);
  fs::copy_file(work + "/Halle f\xC3\xBCr M\xC3\xBCller.sc1", work + "/" + kNihon + "/halle.sc1");
  TArdDoc::SetStartDocument((work + "/" + kNihon + "/halle.sc1").c_str());
  TestDriver::RunIdle(3);
  EXPECT_EQ(Message(), "Datei \"" + workAnsi + "/?" "?/halle.sc1" + kOpenFails);
  EXPECT_EQ(doc->room, nullptr);

  // A document whose path is exactly 255 characters long, named with more after
  // it: cut, the command line would open that one (and a save overwrite it).
  const std::string deepAnsi = workAnsi + "/" + std::string(100, 'a');
  const std::string exactAnsi = deepAnsi + "/" + std::string(255 - deepAnsi.size() - 5, 'b') + ".sc1";
  ASSERT_EQ(exactAnsi.size(), 255u);
  fs::create_directory(work + deepAnsi.substr(workAnsi.size()));
  fs::copy_file(work + "/Halle f\xC3\xBCr M\xC3\xBCller.sc1", work + exactAnsi.substr(workAnsi.size()));
  const std::string givenAnsi = exactAnsi + "/../../andere.sc1";
  TestDriver::Reset();
  TArdDoc::SetStartDocument((work + givenAnsi.substr(workAnsi.size())).c_str());
  TestDriver::RunIdle(3);
  EXPECT_EQ(doc->room, nullptr) << "the file its first 255 characters name is not opened";
  EXPECT_EQ(Message(), "Datei \"" + givenAnsi.substr(0, 126) + "..." + givenAnsi.substr(givenAnsi.size() - 126) + kOpenFails);
}

#if defined(ARD_MODELGEN) && defined(ARD_CTLGSEED) && defined(ARD_LOGOWRITER)
// The build's tools write a program folder named with umlauts (a checkout in
// "/home/jürgen") under the names the disk gives it.
TEST(BuildToolsPaths, WriteIntoAProgramFolderWithUmlauts) {
  Folders f;
  const std::string dir = f.root + "/J\xC3\xBCrgen", source = ARD_SOURCE_DIR;
  fs::create_directory(dir);
  const std::string commands[] = {
      std::string(ARD_LOGOWRITER) + " '" + dir + "'",
      std::string(ARD_CTLGSEED) + " " + source + "/data/elements.tsv " + source + "/data/airheaters.tsv '" + dir + "' > /dev/null",
      std::string(ARD_MODELGEN) + " " + source + "/data/emitters.tsv '" + dir + "' HK-6",
  };
  for (const std::string& c : commands) EXPECT_EQ(std::system(c.c_str()), 0) << c;
  EXPECT_EQ(DiskNames(dir), (std::set<std::string>{"Ardenta.lgo", "Korvel.lgo", "Katalogy", "Modely"}));
  EXPECT_EQ(Bytes(dir + "/Katalogy/.StavPrv.arc"), Bytes(kStage + "/Katalogy/.StavPrv.arc"));
  EXPECT_EQ(Bytes(dir + "/Modely/HK-6.gim"), Bytes(kStage + "/Modely/HK-6.gim"));
  EXPECT_EQ(DiskNames(f.root), (std::set<std::string>{"J\xC3\xBCrgen", "Programme f\xC3\xBCr Gr\xC3\xB6\xC3\x9F" "e"}));
}
#endif

// The staged program itself, from a program folder named with umlauts and a
// document so named on its command line, it finds its files and opens the
// document; from a folder whose name Windows-1252 cannot hold, or with such a
// document, it refuses them with their message (offscreen, on the error stream).
TEST(StagedProgramPaths, FindsItsFilesInFoldersWithUmlautsAndRefusesNamesWindows1252CannotHold) {
  Folders f;
  const std::string odd = f.root + "/" + kNihon;
  fs::create_directory(odd);
  for (const std::string& dir : {odd, f.program}) {
    fs::copy_file(kStage + "/Ardenta", dir + "/Ardenta");
    fs::permissions(dir + "/Ardenta", fs::perms::owner_all);
  }
  EmROOM room(30, 20, 7, "Entwurf", "Schlu\xDF" "folgerung", 20210315);
  room.Save((f.programAnsi + "/Halle f\xFCr M\xFCller.sc1").c_str());
  ASSERT_FALSE(CdeFailed());
  struct Case { std::string program, document, message; int status; } cases[] = {
      {f.program + "/Ardenta", f.program + "/Halle f\xC3\xBCr M\xC3\xBCller.sc1", "", 0},
      {odd + "/Ardenta", "", "Ardenta: Datei \"" + f.root + "/?" "?/Ardenta" + kOpenFails, 1},
      {kStage + "/Ardenta", odd + "/halle.sc1", "Ardenta: Datei \"" + f.root + "/?" "?/halle.sc1" + kOpenFails, 0},
  };
  for (const Case& c : cases) {
    const std::string err = f.root + "/stderr";
    pid_t child = fork();
    if (child == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("ARD_SCREENSHOT", (f.root + "/shot.png").c_str(), 1);
      setenv("ARD_SCREENSHOT_DELAY", "300", 1);
      if (!freopen(err.c_str(), "w", stderr)) _exit(126);
      alarm(30);
      if (c.document.empty()) execl(c.program.c_str(), c.program.c_str(), static_cast<char*>(nullptr));
      else execl(c.program.c_str(), c.program.c_str(), c.document.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.program << ": signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.program;
    const std::string text = Bytes(err);
    if (c.message.empty()) {
      EXPECT_EQ(text.find("Datei"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
  }
}

}  // namespace
