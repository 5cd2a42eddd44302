// Setup and Remove end to end: the package the build just made is installed
// into a temporary home through Setup's wizard, answered by the test driver,
// checked file by file against the staged program folder, with its menu entry
// and uninstall entry; the installed Ardenta starts and shows its window, from
// the menu entry too; then Remove's wizard takes everything away again.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "platform/controlstyles.h"
#include "platform/dialog.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "platform/windowicon.h"
#include "setup/app/install.h"
#include "setup/app/uninst.h"
#include "setup/ker/wizdialog.h"
#include "tests/support/inchild.h"
#include "tests/support/nobody.h"
#include "tests/support/setupfixture.h"

namespace {

const std::string kStage = ARD_STAGE_DIR;
const std::string kMedium = std::filesystem::path(ARD_STAGE_DIR).parent_path().string();

std::string Status(TDialog& d) { return TestDriver::ReadControl(d, WIZ_ID_STATUS).text; }

class EndToEnd : public SetupFixture {
 protected:
  explicit EndToEnd(const std::string& homeName = "home") : SetupFixture(homeName) {}
  void SetUp() override {
    SetupFixture::SetUp();
    SetModuleFileName((kMedium + "/Setup").c_str());
    WizSetWindowFactory(MakeWizDialog);
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    SetupFixture::TearDown();
  }
};

// Runs an installed program offscreen (with a screenshot file: until it has
// shown its main window); its exit code.
int RunInstalled(const std::string& program, const std::string& shot = "") {
  pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!shot.empty()) setenv("ARD_SCREENSHOT", shot.c_str(), 1);
    alarm(20);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts a menu entry as the desktop's launcher does (gio launch, itself
// started in the folder launcherDir, as nobody when asked), the program saving
// the picture of its window as `shot` and ending: a relative name lands in the
// folder it started in. gio's exit code, once the program has ended too; -1
// when either hung.
int LaunchMenuEntry(const std::string& entry, const std::string& launcherDir, const std::string& shot, bool nobody) {
  pid_t child = fork();
  if (child == 0) {
    // The program, left by gio, is this process's to wait for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    alarm(60);
    if (nobody && !DropToNobody()) _exit(124);
    if (chdir(launcherDir.c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ARD_SCREENSHOT", shot.c_str(), 1);
    pid_t gio = fork();
    if (gio == 0) {
      execlp("gio", "gio", "launch", entry.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0, code = 125;
    if (waitpid(gio, &status, 0) == gio && WIFEXITED(status)) code = WEXITSTATUS(status);
    while (wait(nullptr) > 0) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(EndToEnd, InstallTheBuiltPackageThenRemoveIt) {
  ASSERT_TRUE(TempHome::Exists(kMedium + "/Setup.pkg")) << "the build writes " << kMedium << "/Setup.pkg";

  std::string welcome, result;
  unsigned icon = 0;
  TestDriver::QueueDialog([&](TDialog& d) {
    icon = GetWindowIconId(&d);
    welcome = TestDriver::ReadControl(d, WIZ_ID_PICTURE_TEXT).text;
    EXPECT_FALSE(TestDriver::ReadControl(d, WIZ_ID_BACK).visible);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << "welcome page: " << fault;
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
    result = Status(d);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << "final page: " << fault;
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
  });
  InstallWizMain();
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].caption, "Installation");
  EXPECT_EQ(icon, 1150u);
  EXPECT_NE(welcome.find("Taste 'Fertigstellen'"), std::string::npos) << welcome;
  ASSERT_EQ(result, Str(1050));

  // Every entry of the table staged and installed byte for byte with its
  // execute bits; nothing else but Setup's record.
  std::vector<std::string> installed, expected = {"Katalogy", "Modely", SetupRecordName};
  for (int i = 0; i < InstallFileCount; ++i) {
    std::string staged = kStage + "/" + InstallFileTable[i], copy = t.Program() + "/" + InstallFileTable[i];
    ASSERT_TRUE(TempHome::Exists(staged)) << staged << " is not staged";
    expected.push_back(InstallFileTable[i]);
    ASSERT_TRUE(TempHome::Exists(copy)) << copy;
    EXPECT_TRUE(TempHome::Read(copy) == TempHome::Read(staged)) << copy << " differs from " << staged;
    struct stat a, b;
    stat(staged.c_str(), &a);
    stat(copy.c_str(), &b);
    EXPECT_EQ(b.st_mode & 0111, a.st_mode & 0111) << copy;
    EXPECT_EQ(b.st_mtim.tv_sec, a.st_mtim.tv_sec) << copy;
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TempHome::Tree(t.Program()), expected);
  EXPECT_TRUE(TempHome::Exists(t.Program() + "/Remove"));  // Remove always comes with the suite

  EXPECT_EQ(TempHome::Read(Shortcut()), "[Desktop Entry]\nType=Application\nName=Ardenta\nExec=env ARDENTA_START_IN=documents " +
                                            t.Program() + "/Ardenta\nIcon=" + t.Program() +
                                            "/Ardenta.png\nTerminal=false\n");
  EXPECT_EQ(Value("DisplayName"), "REG_SZ\nArdenta");
  EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"");
  EXPECT_EQ(Value("DisplayIcon"), "REG_SZ\n" + t.Program() + "/Ardenta");

  {
    ASSERT_TRUE(TempHome::Exists(t.Program() + "/Ardenta")) << "the package carries no Ardenta";
    std::string shot = t.root + "/ardenta.png";
    EXPECT_EQ(RunInstalled(t.Program() + "/Ardenta", shot), 0) << "the installed Ardenta did not start";
    EXPECT_TRUE(TempHome::Exists(shot)) << "the installed Ardenta showed no window";
  }
  // The installed Remove starts; offscreen no one answers its wizard, so it changes nothing.
  EXPECT_EQ(RunInstalled(t.Program() + "/Remove"), 0);
  EXPECT_TRUE(TempHome::Exists(t.Program() + "/Remove"));
  EXPECT_TRUE(TempHome::Exists(Shortcut()));

  UseResources(RemoveResources);
  TestDriver::QueueDialog([&](TDialog& d) {
    icon = GetWindowIconId(&d);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << "Remove's first page: " << fault;
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
    result = Status(d);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << "Remove's final page: " << fault;
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
  });
  UninstallWizMain();
  EXPECT_EQ(result, Str(1550));
  EXPECT_EQ(icon, 1650u);
  // Nothing of the suite is left in the home: no file or folder named after it.
  for (const std::string& p : TempHome::Tree(t.home)) EXPECT_EQ(p.find("Ardenta"), std::string::npos) << p;
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
  EXPECT_FALSE(TempHome::Exists(t.home + "/.config/registry"));  // its keys went, and the store with them
}

TEST_F(EndToEnd, KeysOfTheWizardDialog) {
  // Keys as a keyboard gives them, to the focus; Return presses the default
  // button on every page: finish on the welcome page, then close.
  WritePackage();
  struct { const char* what; void (*key)(TDialog&); bool installs; } cases[] = {
    {"Escape cancels", [](TDialog& d) { TestDriver::Key(d, VK_ESCAPE); }, false},
    {"the close box cancels", TestDriver::PressCloseBox, false},
    {"Return finishes", [](TDialog& d) { TestDriver::Key(d, VK_RETURN); }, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    bool stillOpen = false;
    TestDriver::QueueDialog([&](TDialog& d) {
      EXPECT_EQ(TestDriver::ReadControl(d, WIZ_ID_NEXT).style & BS_TYPEMASK, std::uint32_t(BS_DEFPUSHBUTTON));
      c.key(d);
      stillOpen = WizHasWindow();
      if (stillOpen) {
        EXPECT_EQ(Status(d), Str(1050)) << c.what;
        EXPECT_EQ(TestDriver::ReadControl(d, WIZ_ID_CANCEL).style & BS_TYPEMASK, std::uint32_t(BS_DEFPUSHBUTTON));
        TestDriver::Key(d, VK_RETURN);
        EXPECT_FALSE(WizHasWindow()) << c.what;
      }
    });
    SetModuleFileName((t.medium + "/Setup").c_str());
    InstallWizMain();
    EXPECT_EQ(stillOpen, c.installs) << c.what;
    EXPECT_EQ(TempHome::Exists(t.Program() + "/Remove"), c.installs) << c.what;
    ASSERT_FALSE(TestDriver::Dialogs().empty()) << c.what;
    EXPECT_FALSE(TestDriver::Dialogs().back().leftOpen) << c.what;
  }
}

namespace {

class EndToEndUmlauts : public EndToEnd {
 protected:
  EndToEndUmlauts() : EndToEnd("j\xC3\xBCrgen") {}
};

}  // namespace

TEST_F(EndToEndUmlauts, TheWizardShowsTheHomesName) {
  // Installed into the home, then a failure that names its folder on the final page.
  std::string shown[2];
  for (std::string& text : shown) {
    WritePackage();
    TestDriver::QueueDialog([&](TDialog& d) {
      EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
      text = Status(d);
      EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
    });
    SetModuleFileName((t.medium + "/Setup").c_str());
    InstallWizMain();
    std::filesystem::remove_all(t.Data());
    TempHome::Write(t.Program(), "a file where the folder goes");
  }
  EXPECT_EQ(shown[0], Str(1050));
  std::string program = t.Program();
  program.replace(program.find("j\xC3\xBCrgen"), 7, "j\xFCrgen");
  EXPECT_EQ(shown[1], Str(1052) + Str(1073, program));
}

TEST_F(EndToEnd, TheMenuEntryStartsInTheDocumentsFolderOfTheDay) {
  // Installed while the documents folder is Dokumente, which the user may
  // rename or delete later. Started from the menu entry as the desktop's
  // launcher starts it, Ardenta works in the documents folder as it is then,
  // else in the home folder, never in its own folder; a project saved there by
  // name stays through a reinstall and Remove.
  const std::string dokumente = t.home + "/Dokumente", documents = t.home + "/Documents";
  const std::string russian = t.home + "/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
  const std::string dirs = t.home + "/.config/user-dirs.dirs", launcher = t.root + "/launcher";
  auto rename = [&] { std::filesystem::rename(dokumente, documents); };
  auto configure = [&](const std::string& folder) {
    TempHome::Write(dirs, "XDG_DOCUMENTS_DIR=\"$HOME" + folder.substr(t.home.size()) + "\"\n");
  };
  struct {
    const char* what;
    std::function<void()> before, change;  // before Setup, and after it
    std::string folder;
    bool nobody = false;  // the launcher and Ardenta run as nobody
  } cases[] = {
    {"as it was", [] {}, [] {}, dokumente},
    {"renamed, user-dirs.dirs following", [] {}, [&] { rename(); configure(documents); }, documents},
    {"renamed, user-dirs.dirs not following", [] {}, rename, t.home},
    {"deleted with user-dirs.dirs", [] {}, [&] { std::filesystem::remove_all(dokumente), std::filesystem::remove(dirs); },
     t.home},
    {"a name Windows-1252 cannot hold", [&] { std::filesystem::create_directories(russian), configure(russian); }, [] {},
     t.home},
    {"a program folder holding \"=\"", [&] { setenv("XDG_DATA_HOME", (t.home + "/Daten=2026").c_str(), 1); }, [] {},
     dokumente},
    {"a program folder holding \"=\" and \"%\"", [&] { setenv("XDG_DATA_HOME", (t.home + "/Daten=100% & Co").c_str(), 1); },
     [] {}, dokumente},
    {"not to be entered", [] {}, [&] { chmod(dokumente.c_str(), 0700); }, t.home, true},  // last: the files become nobody's
  };
  std::filesystem::create_directories(launcher);
  for (const auto& c : cases) {
    setenv("XDG_DATA_HOME", t.Data().c_str(), 1);
    for (const std::string& p : {t.Data(), t.home + "/Daten=2026", t.home + "/Daten=100% & Co", dokumente, documents, russian})
      std::filesystem::remove_all(p);
    std::filesystem::create_directories(dokumente);
    configure(dokumente);
    c.before();
    const std::string data = std::getenv("XDG_DATA_HOME"), program = data + "/Ardenta";
    UseResources(SetupResources);
    WizResult r;
    InstallRun(&r);
    ASSERT_EQ(Text(r), Str(1050)) << c.what;
    c.change();

    // Nobody gets every file but the documents folder, which stays root's.
    if (c.nobody) {
      ASSERT_EQ(InChild([&] { return BecomeNobodyBut(t.root, {dokumente}) ? "" : "no"; }), "");
    }
    ASSERT_EQ(LaunchMenuEntry(data + "/applications/Ardenta.desktop", launcher, "gestartet.png", c.nobody), 0)
        << c.what << "\n" << TempHome::Read(data + "/applications/Ardenta.desktop");
    EXPECT_TRUE(TempHome::Exists(c.folder + "/gestartet.png")) << c.what;
    for (const std::string& elsewhere : {launcher, program, t.home, documents, dokumente}) {
      if (elsewhere == c.folder) continue;
      EXPECT_FALSE(TempHome::Exists(elsewhere + "/gestartet.png")) << c.what << ": " << elsewhere;
    }

    const std::string project = c.folder + "/Halle Nord.sc1";
    TempHome::Write(project, "the designer's hall");
    InstallRun(&r);
    ASSERT_EQ(Text(r), Str(1050)) << c.what;
    UseResources(RemoveResources);
    UninstallRun(&r);
    ASSERT_EQ(Text(r), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(program)) << c.what;
    EXPECT_EQ(TempHome::Read(project), "the designer's hall") << c.what;
    std::filesystem::remove(project);
    std::filesystem::remove(c.folder + "/gestartet.png");
  }
}
