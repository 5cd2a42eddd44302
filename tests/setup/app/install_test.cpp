// The installation steps in a temporary home: a fresh install, a reinstall over
// the user's catalogues, and each failure with its text and what it leaves.
#include "setup/app/install.h"
#include "setup/app/uninst.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include "platform/testdriver.h"
#include "platform/windowicon.h"
#include "tests/support/setupfixture.h"

namespace {

class Install : public SetupFixture {
 protected:
  explicit Install(const std::string& homeName = "home") : SetupFixture(homeName) {}
  WizResult Run() {
    WizResult r;
    InstallRun(&r);
    return r;
  }
  // Every file of the program folder, relative.
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const std::string& f : TempHome::Tree(t.Program()))
      if (!std::filesystem::is_directory(t.Program() + "/" + f)) files.push_back(f);
    return files;
  }
  // The table's files and Setup's record.
  std::vector<std::string> TableFiles() {
    std::vector<std::string> names(InstallFileTable, InstallFileTable + InstallFileCount);
    names.push_back(SetupRecordName);
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST(InstallTable, NamesStayInsideTheProgramFolder) {
  for (int i = 0; i < InstallFileCount; ++i) EXPECT_TRUE(InstallNameIsSafe(InstallFileTable[i])) << InstallFileTable[i];
  EXPECT_EQ(InstallFileCount, 27);  // programs, logos, icon, catalogues and the 20 models
  for (const char* bad : {"", "/etc/passwd", "../x", "Modely/../../x", "a//b", "./x", "a/.", "Modely/.."})
    EXPECT_FALSE(InstallNameIsSafe(bad)) << bad;
  EXPECT_TRUE(InstallNameIsSafe("Katalogy/.StavPrv.arc"));
  EXPECT_TRUE(InstallNameIsSafe("..x"));
}

TEST_F(Install, FreshInstallFromACompressedPackage) {
  WritePackage(-1, true);
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1050));
  EXPECT_EQ(Files(), TableFiles());
  for (int i = 0; i < InstallFileCount; ++i) {
    std::string f = t.Program() + "/" + InstallFileTable[i];
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, i < 2 ? 0755u : 0644u) << f;
    EXPECT_EQ(st.st_mtim.tv_sec, 1500000000 + i) << f;
    EXPECT_EQ(TempHome::Read(f), Content(i)) << f;
  }
  EXPECT_EQ(TempHome::Read(Shortcut()), "[Desktop Entry]\nType=Application\nName=Ardenta\nExec=env ARDENTA_START_IN=documents " +
                                            t.Program() + "/Ardenta\nIcon=" + t.Program() +
                                            "/Ardenta.png\nTerminal=false\n");
  EXPECT_EQ(Value("DisplayName"), "REG_SZ\nArdenta");
  EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"");
  EXPECT_EQ(Value("DisplayIcon"), "REG_SZ\n" + t.Program() + "/Ardenta");
}

TEST_F(Install, ReinstallKeepsTheUsersCatalogues) {
  WritePackage();
  Run();
  TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
  TempHome::Write(t.Program() + "/Katalogy/.TvAgreg.arc", "user's heaters");
  TempHome::Write(t.Program() + "/Modely/HK-6.gim", "edited model");
  TempHome::Write(t.Program() + "/stray", "left from before");
  // Names that trimmed would be the user's catalogue, or the folder above.
  TempHome::Write(t.Program() + "/Katalogy/ .StavPrv.arc", "stray");
  TempHome::Write(t.Program() + "/ ../Katalogy/x.arc", "stray");
  TempHome::Write(t.Data() + "/Katalogy/x.arc", "another program's");
  auto beside = TempHome::Snapshot(t.Data(), t.Program());
  // A stale value of another type is replaced, as each value is deleted first.
  HKEY key = RegOpen(HKEY_CURRENT_USER, SetupUninstallKey, 1);
  ASSERT_NE(key, nullptr);
  std::uint32_t n = 1;
  RegDeleteValue(key, "DisplayName");
  ASSERT_EQ(RegSetValueEx(key, "DisplayName", REG_DWORD, &n, 4), ERROR_SUCCESS);
  RegClose(key);

  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1050));
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "user's walls");
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.TvAgreg.arc"), "user's heaters");
  EXPECT_EQ(TempHome::Read(t.Program() + "/Modely/HK-6.gim"), "entry Modely/HK-6.gim\n");
  EXPECT_FALSE(TempHome::Exists(t.Program() + "/$$$"));  // no scratch file
  EXPECT_FALSE(TempHome::Exists(t.Program() + "/stray"));
  EXPECT_FALSE(TempHome::Exists(t.Program() + "/Katalogy/ .StavPrv.arc"));
  EXPECT_FALSE(TempHome::Exists(t.Program() + "/ ../Katalogy/x.arc"));
  EXPECT_EQ(TempHome::Snapshot(t.Data(), t.Program()), beside);
  EXPECT_EQ(Value("DisplayName"), "REG_SZ\nArdenta");
}

TEST_F(Install, DamagedPackageIsRefusedBeforeAnythingIsWritten) {
  struct { const char* what; int entries; std::string extra; } cases[] = {
    {"one entry short", InstallFileCount - 1, ""}, {"bytes after the last entry", InstallFileCount, "x"}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.home + "/.local");
    TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
    WritePackage(c.entries);
    std::ofstream(t.medium + "/Setup.pkg", std::ios::app) << c.extra;
    WizResult r = Run();
    EXPECT_EQ(Text(r), Str(1052) + Str(1078, t.medium + "/Setup.pkg")) << c.what;
    EXPECT_EQ(Files(), std::vector<std::string>{"Katalogy/.StavPrv.arc"}) << c.what;
    EXPECT_FALSE(TempHome::Exists(Shortcut()));
    EXPECT_FALSE(TempHome::Exists(Key()));
  }
}

TEST_F(Install, DamagedOrMissingPackageLeavesAnEarlierInstallationAsItWas) {
  WritePackage();
  ASSERT_EQ(Text(Run()), Str(1050));
  TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
  auto before = TempHome::Snapshot(t.home);
  std::string package = t.medium + "/Setup.pkg";
  auto cut = [&](int bytes) {
    std::filesystem::resize_file(package, std::filesystem::file_size(package) - std::uintmax_t(bytes));
  };
  struct { const char* what; std::function<void()> make; int detail; } cases[] = {
    {"no package", [&] { std::filesystem::remove(package); }, 1075},
    {"one entry short", [&] { WritePackage(InstallFileCount - 1); }, 1078},
    {"the last entry cut short", [&] { WritePackage(); cut(1); }, 1078},
    {"bytes after the last entry", [&] { WritePackage(); std::ofstream(package, std::ios::app) << "x"; }, 1078},
    {"an entry without its file", [&] {
       WritePackage();
       std::fstream pkg(package, std::ios::in | std::ios::out | std::ios::binary);
       pkg.seekp(EntriesStart() + 3);
       pkg.put(char(PKG_ATTR_ABSENT >> 24));  // the first entry's attributes
     }, 1078},
  };
  for (const auto& c : cases) {
    c.make();
    EXPECT_EQ(Text(Run()), Str(1052) + Str(c.detail, package)) << c.what;
    EXPECT_EQ(TempHome::Snapshot(t.home), before) << c.what;
  }
}

TEST_F(Install, MissingPackage) {
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1052) + Str(1075, t.medium + "/Setup.pkg"));
  EXPECT_TRUE(Files().empty());
}

TEST_F(Install, ProgramFolderThatCannotBeMade) {
  TempHome::Write(t.Program(), "a file where the folder goes");
  WritePackage();
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1052) + Str(1073, t.Program()));
  EXPECT_EQ(TempHome::Read(t.Program()), "a file where the folder goes");
}

TEST_F(Install, ShortcutFailureIsANoteOnly) {
  TempHome::Write(t.Apps(), "a file where the folder goes");
  WritePackage();
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1050) + Str(1061, t.Program() + "/Ardenta"));
  EXPECT_EQ(Value("DisplayName"), "REG_SZ\nArdenta");
  EXPECT_EQ(Files(), TableFiles());
}

TEST_F(Install, UninstallEntryFailureRollsBack) {
  TempHome::Write(Key(), "a file where the key goes");
  WritePackage();
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1052) + Str(1072));
  EXPECT_TRUE(Files().empty());  // the fresh catalogues go too
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
}

TEST_F(Install, NoHome) {
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1052) + Str(1071));
}

TEST_F(Install, WizardShowsProgressThenTheResult) {
  WritePackage();
  auto [welcome, working, result, caption, icon] = WatchWizard(InstallWizMain);
  EXPECT_EQ(caption, "Installation");
  EXPECT_EQ(icon, 1150u);
  EXPECT_EQ(welcome[WIZ_ID_PICTURE_TEXT].text,
            "Wenn Sie die Installation fortsetzen wollen, beenden Sie zuerst alle Anwendungen und dann dr\xFC"
            "cken Sie Taste 'Fertigstellen'.");
  EXPECT_EQ(welcome[WIZ_ID_PICTURE].image, 1100u);
  EXPECT_TRUE(welcome[WIZ_ID_PICTURE].visible);
  // While the files go in: the running text, and nothing to press.
  EXPECT_EQ(working[WIZ_ID_STATUS].text, Str(1017));
  EXPECT_TRUE(working[WIZ_ID_STATUS].visible);
  EXPECT_FALSE(working[WIZ_ID_CANCEL].enabled);
  EXPECT_EQ(result[WIZ_ID_STATUS].text, Str(1050));
  EXPECT_TRUE(result[WIZ_ID_CANCEL].enabled);
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_FALSE(TestDriver::Dialogs()[0].leftOpen);
  EXPECT_EQ(Files(), TableFiles());
}

TEST_F(Install, CancelChangesNothing) {
  WritePackage();
  bool finalPageShown = true;
  TestDriver::QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
    finalPageShown = TestDriver::ReadControl(d, WIZ_ID_STATUS).visible;
  });
  InstallWizMain();
  EXPECT_FALSE(finalPageShown);
  EXPECT_FALSE(TempHome::Exists(t.Data()));
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_FALSE(TestDriver::Dialogs()[0].leftOpen);
}

TEST_F(Install, ConfigFolderReachedThroughALink) {
  // A common layout: ~/.config is a link to a folder elsewhere.
  std::filesystem::rename(t.home + "/.config", t.root + "/config");
  std::filesystem::create_directory_symlink(t.root + "/config", t.home + "/.config");
  WritePackage();
  EXPECT_EQ(Text(Run()), Str(1050));
  EXPECT_EQ(TempHome::Read(t.root + "/config/registry/HKEY_CURRENT_USER/k.Software/k.Microsoft/k.Windows/"
                           "k.CurrentVersion/k.Uninstall/k.Ardenta/v.DisplayName"),
            "REG_SZ\nArdenta");
  // Inside the store no link is followed: a linked key folder is refused.
  std::filesystem::remove_all(t.root + "/config/registry");
  std::filesystem::create_directories(t.root + "/elsewhere");
  std::filesystem::create_directories(t.root + "/config/registry/HKEY_CURRENT_USER");
  std::filesystem::create_directory_symlink(t.root + "/elsewhere", t.root + "/config/registry/HKEY_CURRENT_USER/k.Software");
  EXPECT_EQ(Text(Run()), Str(1052) + Str(1072));
  EXPECT_TRUE(TempHome::Tree(t.root + "/elsewhere").empty());
}

// Setup's wizard through to its final page: whether it showed `want` (what it
// showed goes to the error output when not).
bool ShowsResult(const std::string& want) {
  std::string shown = FinishWizard(InstallWizMain);
  if (shown != want) std::fprintf(stderr, "The final page showed \"%s\"\n", shown.c_str());
  return shown == want;
}

TEST_F(Install, TargetThatCannotBeWrittenWhole) {
  // Files are limited to 8 KiB: the logo of 64 KiB is cut, as on a full disk.
  WritePackage(-1, false, {{2, std::string(65536, 'L')}});
  ExpectInFreshProcess([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = {8192, 8192};
    setrlimit(RLIMIT_FSIZE, &small);
    bool shown = ShowsResult(Str(1052) + Str(1077, t.Program() + ".new/" + InstallFileTable[2]));
    bool rolledBack = Files().empty();  // no part of the logo stays
    if (!rolledBack) std::fprintf(stderr, "Files are left\n");
    return shown && rolledBack;
  });
}

// Under the address sanitizer, an allocation that fails gives null here, as
// the plain allocator does, and allocations keep no call stacks: the stacks
// that Qt's many allocations leave fill the sanitizer's store, which then
// cannot grow while memory is short. Freed blocks are not held back in its
// quarantine, which would otherwise need fresh mappings under the limit.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:malloc_context_size=0:quarantine_size_mb=0";
}

// Limits the data of the process to what it uses and `spare` bytes more.
bool LimitData(rlim_t spare) {
  long kib = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr)
      if (std::sscanf(line, "VmData: %ld kB", &kib) == 1) break;
    std::fclose(f);
  }
  rlimit limit = {rlim_t(kib) * 1024 + spare, RLIM_INFINITY};
  return kib > 0 && setrlimit(RLIMIT_DATA, &limit) == 0;
}

// The process short of memory from the first folder the work makes until
// the rollback deletes the first thing: it holds every free block of 16 KiB or
// more, then may grow by 40 KiB. The result texts fit, the 64 KiB buffer of the
// first extraction does not; the rollback and the dialog's repaint run with
// memory again.
std::vector<void*> held;
void ShortOfMemoryUntilRollback(long event, const char*) {
  static bool short_ = false, done = false;
  if (event == SHCNE_MKDIR && !short_ && !done) {
    short_ = true;
    held.reserve(100000);
    if (!LimitData(16384)) std::_Exit(3);
    for (std::size_t size : {65536, 16384})
      for (void* p; (p = std::malloc(size)) != nullptr;) held.push_back(p);
    if (!LimitData(40960)) std::_Exit(3);
  } else if (event != SHCNE_MKDIR && short_) {
    short_ = false;
    done = true;
    rlimit none = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_DATA, &none);
    for (void* p : held) std::free(p);
    held.clear();
  }
}

TEST_F(Install, NoMemoryForTheCopyBuffer) {
  // A first run, cancelled, has loaded what the wizard needs once.
  WritePackage();
  ASSERT_TRUE(CancelWizard(InstallWizMain));
  ExpectInFreshProcess([&] {
    SetShellNotifyListener(ShortOfMemoryUntilRollback);
    bool shown = ShowsResult(Str(1052) + Str(1079));
    bool rolledBack = Files().empty();
    if (!rolledBack) std::fprintf(stderr, "Files are left\n");
    return shown && rolledBack;
  });
}

namespace {

// A German user's home: the name is UTF-8 on disk, Windows-1252 in Setup's texts.
class InstallUmlauts : public Install {
 protected:
  InstallUmlauts() : Install("j\xC3\xBCrgen") {}
  std::string Ansi(const std::string& utf8Path) const {
    std::string s = utf8Path;
    return s.replace(s.find("j\xC3\xBCrgen"), 7, "j\xFCrgen");
  }
};

}  // namespace

TEST_F(InstallUmlauts, InstallsAndShowsTheHomesName) {
  WritePackage();
  EXPECT_EQ(FinishWizard(InstallWizMain), Str(1050));
  EXPECT_EQ(Files(), TableFiles());  // below the home's UTF-8 name
  EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1));
  EXPECT_NE(TempHome::Read(Shortcut()).find("\nExec=env ARDENTA_START_IN=documents " + t.Program() + "/Ardenta\n"), std::string::npos);
  EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"");

  // A failure names the folder in Setup's own characters.
  std::filesystem::remove_all(t.Data());
  TempHome::Write(t.Program(), "a file where the folder goes");
  EXPECT_EQ(FinishWizard(InstallWizMain), Str(1052) + Str(1073, Ansi(t.Program())));

  // Remove finds it all again.
  std::filesystem::remove(t.Program());
  WritePackage();
  ASSERT_EQ(Text(Run()), Str(1050));
  UseResources(RemoveResources);
  EXPECT_EQ(FinishWizard(UninstallWizMain), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
  EXPECT_FALSE(TempHome::Exists(Key()));
}

TEST_F(InstallUmlauts, FolderThatWindows1252CannotNameIsRefused) {
  setenv("XDG_DATA_HOME", (t.home + "/\xE2\x82\xAC\xE2\x9C\x93").c_str(), 1);  // "€✓": no byte for the check mark
  WritePackage();
  EXPECT_EQ(Text(Run()), Str(1052) + Str(1071));
  EXPECT_FALSE(TempHome::Exists(t.home + "/\xE2\x82\xAC\xE2\x9C\x93"));
}
