// Setup when something fails part-way: a damaged package, a package that goes
// bad while it is read, folder names it must take as given, names too long, a
// folder that is no installation, a step after the swap. Each failure leaves
// everything beside and below the folders as it was and says what failed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include "platform/shellnotify.h"
#include "setup/app/install.h"
#include "tests/support/setupfixture.h"

namespace {

class InstallFailure : public SetupFixture {
 protected:
  void TearDown() override {
    SetInstallFileHook(nullptr);
    SetShellNotifyListener(nullptr);
    SetupFixture::TearDown();
  }
  std::string Run() {
    WizResult r;
    InstallRun(&r);
    std::string text = Text(r);
    WizResFree(WizResultText(&r));  // many runs: the handle table must not fill
    return text;
  }
  std::string Package() const { return t.medium + "/Setup.pkg"; }
  std::string Failed(unsigned detail, const std::string& arg) { return Str(1052) + Str(detail, arg); }
  // An earlier installation with the user's catalogue, a folder of their own
  // and an edited menu entry: what a failure must leave as it was.
  void InstallEarlier() {
    WritePackage();
    ASSERT_EQ(Run(), Str(1050));
    TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
    TempHome::Write(t.Program() + "/.settings/view", "user's view");
    TempHome::Write(Shortcut(), TempHome::Read(Shortcut()) + "Comment=user's own\n");
  }
  // Everything of the temporary folder except the medium.
  std::map<std::string, std::string> State() const { return TempHome::Snapshot(t.root, t.medium); }
};

std::function<void()> hookAction;
void RunHookAction(int) {
  if (hookAction) std::exchange(hookAction, nullptr)();
}
std::string mkdirWatched;
void RunOnMkdir(long event, const char* path) {
  if (event == SHCNE_MKDIR && path == mkdirWatched && hookAction) std::exchange(hookAction, nullptr)();
}

void FlipByte(const std::string& file, std::streamoff at, char mask) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(at);
  char c = char(f.get());
  f.seekp(at);
  f.put(char(c ^ mask));
}

}  // namespace

TEST_F(InstallFailure, EveryFlippedByteOfThePackageIsRefusedAndChangesNothing) {
  InstallEarlier();
  auto before = State();
  std::string good = TempHome::Read(Package());
  for (std::size_t at = 0; at < good.size(); ++at) {
    TempHome::Write(Package(), good);
    FlipByte(Package(), std::streamoff(at), char(1 << (at % 8)));
    ASSERT_EQ(Run(), Failed(1078, Package())) << "byte " << at;
    ASSERT_EQ(State(), before) << "byte " << at;
  }
}

TEST_F(InstallFailure, FlippedBytesOfACompressedPackageNeverInstallDamagedFiles) {
  InstallEarlier();
  auto before = State();
  WritePackage(-1, true);
  std::string good = TempHome::Read(Package());
  int refused = 0;
  for (std::size_t at = 0; at < good.size(); ++at) {
    TempHome::Write(Package(), good);
    FlipByte(Package(), std::streamoff(at), char(1 << (at % 8)));
    std::string text = Run();
    if (text == Str(1050)) {
      // Only a flip that leaves the expansion as it was can pass (the name's
      // last character in the header, an unused control bit, a copy from an
      // equal place): then every file is whole.
      for (int i = 0; i < InstallFileCount; ++i) {
        if (InstallFileTable[i][0] == 'K') continue;  // the user's catalogue
        ASSERT_EQ(TempHome::Read(t.Program() + "/" + InstallFileTable[i]), Content(i)) << at;
      }
      before = State();
      continue;
    }
    ++refused;
    ASSERT_EQ(text, Failed(1078, Package())) << "byte " << at;
    ASSERT_EQ(State(), before) << "byte " << at;
  }
  EXPECT_GT(refused, int(good.size()) * 9 / 10);
}

TEST_F(InstallFailure, PackageThatGoesBadWhileSetupRunsChangesNothing) {
  InstallEarlier();
  auto before = State();
  // Large last entries, so that reading them goes to the medium again after the first files.
  std::map<int, std::string> big = {{InstallFileCount - 2, std::string(300000, 'a')},
                                    {InstallFileCount - 1, std::string(300000, 'b')}};
  auto writeBig = [&] { WritePackage(-1, false, big); };
  auto other = [&] {  // another valid package in its place
    std::map<int, std::string> changed = big;
    changed[1] = "another program";
    WritePackage(-1, false, changed);
  };
  auto cut = [&] { std::filesystem::resize_file(Package(), std::filesystem::file_size(Package()) / 2); };
  auto flipLast = [&] { FlipByte(Package(), std::streamoff(std::filesystem::file_size(Package()) - 10), 4); };
  struct {
    const char* what;
    bool whileExtracting;  // else between the check and the extraction
    std::function<void()> damage;
    unsigned detail;
  } cases[] = {
    {"medium pulled before the files", false, [&] { std::filesystem::remove(Package()); }, 1075},
    {"replaced before the files", false, other, 1078},
    {"cut short before the files", false, cut, 1078},
    {"bytes added before the files", false, [&] { std::ofstream(Package(), std::ios::app) << "x"; }, 1078},
    {"cut short among the files", true, cut, 1078},
    {"a byte changed among the files", true, flipLast, 1078},
  };
  for (const auto& c : cases) {
    writeBig();
    hookAction = c.damage;
    if (c.whileExtracting) {
      SetInstallFileHook(RunHookAction);
    } else {
      mkdirWatched = t.Program() + ".new/Modely";
      SetShellNotifyListener(RunOnMkdir);
    }
    EXPECT_EQ(Run(), Failed(c.detail, Package())) << c.what;
    EXPECT_FALSE(hookAction) << c.what << ": the damage was never done";
    EXPECT_EQ(State(), before) << c.what;
    SetInstallFileHook(nullptr);
    SetShellNotifyListener(nullptr);
  }
  // Whole again, it installs and keeps the user's files.
  writeBig();
  EXPECT_EQ(Run(), Str(1050));
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "user's walls");
}

TEST_F(InstallFailure, ReinstallCarriesTheUsersDotEntriesAndLeavesNoScratchFile) {
  InstallEarlier();
  TempHome::Write(t.Program() + "/Modely/.cache/a", "user's cache");
  TempHome::Write(t.Program() + "/Eigene/.liste", "user's list");
  TempHome::Write(t.Program() + "/Eigene/Projekte/.liste", "user's deeper list");
  TempHome::Write(t.Program() + "/Eigene/Projekte/Alt/.liste/plan", "user's deepest plan");
  TempHome::Write(t.Program() + "/Eigene/plan.txt", "stray");
  TempHome::Write(t.Program() + "/$$$", "left by an earlier Setup");
  std::filesystem::create_symlink(t.root + "/elsewhere", t.Program() + "/Katalogy/.link");
  auto beside = TempHome::Snapshot(t.Data(), t.Program());
  EXPECT_EQ(Run(), Str(1050));
  std::vector<std::string> want;
  for (int i = 0; i < InstallFileCount; ++i) want.push_back(InstallFileTable[i]);
  for (const char* f : {".settings", ".settings/view", "Eigene", "Eigene/.liste", "Eigene/Projekte",
                        "Eigene/Projekte/.liste", "Eigene/Projekte/Alt", "Eigene/Projekte/Alt/.liste",
                        "Eigene/Projekte/Alt/.liste/plan", "Katalogy", "Katalogy/.link", "Modely", "Modely/.cache",
                        "Modely/.cache/a", "Setup.lst"})
    want.push_back(f);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(TempHome::Tree(t.Program()), want);
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "user's walls");
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.TvAgreg.arc"), Content(6));  // the package's, as none was there
  EXPECT_EQ(TempHome::Read(t.Program() + "/Modely/.cache/a"), "user's cache");
  EXPECT_EQ(TempHome::Read(t.Program() + "/Eigene/Projekte/.liste"), "user's deeper list");
  EXPECT_EQ(TempHome::Read(t.Program() + "/Eigene/Projekte/Alt/.liste/plan"), "user's deepest plan");
  EXPECT_EQ(std::filesystem::read_symlink(t.Program() + "/Katalogy/.link"), t.root + "/elsewhere");
  // Beside the program folder nothing changed, and no folder of the swap is left.
  beside.erase(Shortcut());
  auto after = TempHome::Snapshot(t.Data(), t.Program());
  after.erase(Shortcut());
  EXPECT_EQ(after, beside);
}

TEST_F(InstallFailure, FolderNamesAreTakenAsGiven) {
  // XDG_DATA_HOME with a trailing blank: the folder "data " is used, and the
  // user's folder "data" beside it is no installation and stays untouched.
  std::string data = t.home + "/data ";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  TempHome::Write(t.home + "/data/Ardenta/brief.txt", "user's letter");
  auto users = TempHome::Snapshot(t.home + "/data");
  WritePackage();
  EXPECT_EQ(Run(), Str(1050));
  EXPECT_EQ(TempHome::Snapshot(t.home + "/data"), users);
  EXPECT_EQ(TempHome::Read(data + "/Ardenta/Ardenta"), Content(1));
  std::string entry = TempHome::Read(data + "/applications/Ardenta.desktop");
  EXPECT_NE(entry.find("\nExec=env ARDENTA_START_IN=documents \"" + data + "/Ardenta/Ardenta\"\n"), std::string::npos) << entry;
  EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + data + "/Ardenta/Remove\"");

  // The user's folder named as the program folder: nothing of it is emptied.
  setenv("XDG_DATA_HOME", (t.home + "/data").c_str(), 1);
  auto before = State();
  EXPECT_EQ(Run(), Failed(1074, t.home + "/data/Ardenta"));
  EXPECT_EQ(State(), before);
}

TEST_F(InstallFailure, OnlyAnInstallationOrAnEmptyFolderIsReplaced) {
  WritePackage();
  // What Setup wrote tells an installation: its record, or for one made
  // before the record, Remove with the uninstall entry's command.
  // The uninstall entry's command, when there is one.
  const std::string here = "\"" + t.Program() + "/Remove\"", elsewhere = "\"" + t.home + "/anders/Ardenta/Remove\"";
  // The data folder by another name: a link on the way.
  std::filesystem::create_directory_symlink(t.Data(), t.home + "/verknuepft");
  const std::string throughLink = "\"" + t.home + "/verknuepft/Ardenta/Remove\"";
  struct { const char* what; std::vector<std::string> files; std::string command; bool replaced; } cases[] = {
    {"an empty folder", {}, "", true},
    {"what a removal that stopped keeps", {"Remove", "Setup.lst", ".settings/f"}, "", true},
    {"an installation made before the record", {"Remove", "Ardenta", "Katalogy/.StavPrv.arc"}, here, true},
    {"one made before the record, named through a link", {"Remove", "Ardenta", "Katalogy/.StavPrv.arc"}, throughLink, true},
    {"the user's files", {"brief.txt", "Katalogy/.StavPrv.arc"}, "", false},
    {"the user's file named as the program", {"Ardenta", "brief.txt", "Bilder/a.png"}, "", false},
    {"the user's files named as both programs", {"Ardenta", "Remove", "brief.txt"}, "", false},
    {"both programs, the entry naming another folder", {"Ardenta", "Remove", "brief.txt"}, elsewhere, false},
    {"a folder named as the record", {"Setup.lst/x"}, "", false},
    {"a folder named Remove", {"Remove/x"}, here, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.home + "/.config/registry");
    if (!c.command.empty()) {
      HKEY key = RegCreateSub(HKEY_CURRENT_USER, SetupUninstallKey);
      ASSERT_NE(key, nullptr);
      RegSetString(key, "UninstallString", c.command.c_str());
      RegClose(key);
    }
    std::filesystem::remove_all(t.Program());
    std::filesystem::create_directories(t.Program());
    for (const std::string& f : c.files) TempHome::Write(t.Program() + "/" + f, f);
    auto before = State();
    std::string text = Run();
    if (c.replaced) {
      EXPECT_EQ(text, Str(1050)) << c.what;
      EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << c.what;
      for (const std::string& f : c.files) {  // the user's catalogues stay
        if (f.rfind("Katalogy/", 0) != 0) continue;
        EXPECT_EQ(TempHome::Read(t.Program() + "/" + f), f) << c.what;
      }
    } else {
      EXPECT_EQ(text, Failed(1074, t.Program())) << c.what;
      EXPECT_EQ(State(), before) << c.what;
    }
  }
}

TEST_F(InstallFailure, EveryMessageNamesItsFileWhenTheNamesGrowTooLong) {
  WritePackage();
  // The data folder's length decides which name first passes the limit of 259.
  std::string home = t.home;
  ASSERT_LT(home.size(), 60u);
  auto data = [&](std::size_t length) { return home + "/" + std::string(length - home.size() - 1, 'd'); };
  struct { std::size_t length; std::string text; } cases[] = {
    {252, Failed(1073, data(252) + "/Ardenta")},
    {248, Failed(1073, data(248) + "/Ardenta.new")},
    {239, Failed(1076, data(239) + "/Ardenta.new/Setup.id")},  // Setup's mark, before the subfolders
    {238, Failed(1076, data(238) + "/Ardenta.new/Ardenta.lgo")},
  };
  auto before = State();
  for (const auto& c : cases) {
    setenv("XDG_DATA_HOME", data(c.length).c_str(), 1);
    EXPECT_EQ(Run(), c.text) << c.length;
    EXPECT_EQ(State(), before) << c.length;  // the folders made on the way go again
  }
}

TEST_F(InstallFailure, FailureAfterTheSwapPutsTheEarlierInstallationBack) {
  InstallEarlier();
  // A link in the store's place of the entry: the store refuses it.
  std::filesystem::remove_all(Key());
  std::filesystem::create_directory_symlink(t.root, Key());
  auto before = State();
  EXPECT_EQ(Run(), Str(1052) + Str(1072));
  EXPECT_EQ(State(), before);  // the earlier folder, the user's menu entry, the store
}

TEST_F(InstallFailure, FailureOnAFreshAccountLeavesNoFolderMenuOrKey) {
  std::filesystem::remove_all(t.home + "/.config");
  std::filesystem::create_directories(t.home + "/.config");
  TempHome::Write(t.home + "/.config/registry", "a file where the store goes");
  auto before = State();
  WritePackage();
  EXPECT_EQ(Run(), Str(1052) + Str(1072));
  EXPECT_EQ(State(), before);  // ~/.local/share and its applications folder go again
}

TEST_F(InstallFailure, AnEarlierInstallationTooDeepToDeleteIsRefusedUpFront) {
  InstallEarlier();
  // Deeper than any walk goes: the folder where the walks stop is named, and nothing changes.
  std::string deep = t.Program() + "/tief";
  for (int i = 0; i < 100; ++i) deep += "/d";
  TempHome::Write(deep + "/f", "x");
  auto before = State();
  EXPECT_EQ(Run(), Failed(1085, deep.substr(0, deep.size() - 2)));
  EXPECT_EQ(State(), before);
}
