// Remove, the installation it lies in and the uninstall entry: it removes only
// the installation it belongs to, or changes nothing and says so; the entry of
// an installation that stays is never deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include "platform/testdriver.h"
#include "platform/testdriver_layout.h"
#include "tests/support/inchild.h"
#include "tests/support/ownmounts.h"
#include "tests/support/setupruns.h"

namespace {

class UninstallEntry : public SetupRuns {
 protected:
  void Fresh() {
    for (const std::string& p : {t.home + "/.local", t.home + "/daten", t.home + "/.config/registry"})
      std::filesystem::remove_all(p);
  }
  void Session(const std::string& data) { setenv("XDG_DATA_HOME", data.c_str(), 1); }
  // A fresh home of the name (UTF-8) beside the first, below the same
  // temporary folder, with the session's variables pointing into it.
  void HomeNamed(const std::string& name) {
    t.home = t.root + "/" + name;
    std::filesystem::create_directories(t.home + "/.config");
    setenv("HOME", t.home.c_str(), 1);
    setenv("XDG_DATA_HOME", t.Data().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (t.home + "/.config").c_str(), 1);
  }
  // Remove as started from the folder dir.
  void StartedFrom(const std::string& dir) { SetModuleFileName((dir + "/Remove").c_str()); }
  // An installation of the session with data folder data, holding a catalogue of the user's.
  void InstallIn(const std::string& data) {
    Session(data);
    SetModuleFileName((t.medium + "/Setup").c_str());
    ASSERT_EQ(Install(), Str(1050)) << data;
    TempHome::Write(data + "/Ardenta/Katalogy/.StavPrv.arc", "user's walls in " + data);
  }
  static std::string OtherInstallation(const std::string& own, const std::string& session) {
    return RemoveSays(1588, Shown(own)) + Str(1589, Shown(session));
  }
  // A path of ours in UTF-8 as Remove shows it, in Windows-1252.
  static std::string Shown(std::string path) {
    for (std::size_t at; (at = path.find("\xC3\xBC")) != std::string::npos;) path.replace(at, 2, "\xFC");
    return path;
  }
};

// Cuts Setup off at its n-th step on the uninstall entry.
int entryStepsLeft = 0;
void CutAtEntryStep(int, const char* point) {
  if (std::strcmp(point, "uninstall entry") == 0 && --entryStepsLeft == 0) _exit(42);
}

}  // namespace

TEST_F(UninstallEntry, EntryNamingAnotherInstallationIsRefusedUntilRemoveRunsWhereSetupDid) {
  const std::string daten = t.home + "/daten";
  struct { const char* what; bool installedHere; std::function<void()> session; } cases[] = {
    {"nothing here, XDG_DATA_HOME set", false, [&] { Session(t.Data()); }},
    {"nothing here, XDG_DATA_HOME unset", false, [&] { unsetenv("XDG_DATA_HOME"); }},
    {"an installation here too", true, [&] { Session(t.Data()); }},
  };
  for (const auto& c : cases) {
    Fresh();
    WritePackage();
    if (c.installedHere) {
      Session(t.Data());
      ASSERT_EQ(Install(), Str(1050)) << c.what;
    }
    Session(daten);
    ASSERT_EQ(Install(), Str(1050)) << c.what;  // the entry now names the installation in daten
    TempHome::Write(daten + "/Ardenta/Katalogy/.StavPrv.arc", "user's walls");

    // Every folder, menu entry and the uninstall entry stay; the folders made
    // above the program folder for the lock go again.
    c.session();
    auto before = State();
    EXPECT_EQ(Remove(), RemoveSays(1587, daten + "/Ardenta")) << c.what;
    EXPECT_EQ(State(), before) << c.what;

    Session(daten);
    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(daten + "/Ardenta")) << c.what;
    EXPECT_FALSE(TempHome::Exists(daten + "/applications/Ardenta.desktop")) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key())) << c.what;

    // With the entry gone, the session's own folder is Remove's again.
    c.session();
    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << c.what;
  }
}

TEST_F(UninstallEntry, EntryCutOffBeforeItsCommandNamesNoOtherInstallation) {
  WritePackage();
  for (int k = 1;; ++k) {
    Fresh();
    int exit = InChild([k] { entryStepsLeft = k, SetSetupStepHook(CutAtEntryStep); }, [&] { return Install(); }, 1050);
    ASSERT_EQ(exit, 42) << "Setup never left the entry without its command";
    if (TempHome::Exists(Key()) && !TempHome::Exists(Key() + "/v.UninstallString")) break;
  }
  ASSERT_TRUE(TempHome::Exists(t.Program() + "/Setup.lst"));
  EXPECT_EQ(Remove(), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
  EXPECT_FALSE(TempHome::Exists(Key()));
}

TEST_F(UninstallEntry, ARemoveInABackupCopyTakesNothing) {
  // The user's copy of the installation: its Remove belongs to the copy, in
  // every session, and leaves the installation and the copy as they are; the
  // installation's own Remove takes it. Remove's folder is named by the
  // system (UTF-8), the program folder in Windows-1252: a home whose name
  // holds an umlaut tells a wrong conversion of either.
  for (const char* homeName : {"home", "j\xC3\xBCrgen"}) {
    HomeNamed(homeName);
    const std::string daten = t.home + "/daten", backup = t.home + "/Sicherung/Ardenta-2026";
    WritePackage();
    ASSERT_NO_FATAL_FAILURE(InstallIn(t.Data()));
    std::filesystem::create_directories(t.home + "/Sicherung");
    ASSERT_EQ(std::system(("cp -a '" + t.Program() + "' '" + backup + "'").c_str()), 0);
    TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "walls changed since the backup");
    for (const std::string& session : {t.Data(), daten}) {
      Session(session);
      StartedFrom(backup);
      auto before = State();
      EXPECT_EQ(Remove(), OtherInstallation(backup, session + "/Ardenta")) << session;
      EXPECT_EQ(State(), before) << session;
    }
    // The wizard's final page shows the whole text.
    TestDriver::QueueDialog([&](TDialog& d) {
      EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
      EXPECT_EQ(TestDriver::ReadControl(d, WIZ_ID_STATUS).text, OtherInstallation(backup, daten + "/Ardenta")) << homeName;
      for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << fault;
      EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
    });
    UninstallWizMain();
    // The copy goes by hand, as the text says; the installation by its own Remove.
    std::filesystem::remove_all(t.home + "/Sicherung");
    Session(t.Data());
    StartedFrom(t.Program());
    EXPECT_EQ(Remove(), Str(1550)) << homeName;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << homeName;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << homeName;
    EXPECT_FALSE(TempHome::Exists(Key())) << homeName;
  }
}

TEST_F(UninstallEntry, ACopyOnAnotherFileSystemWithTheInstallationsNumberTakesNothing) {
  // A snapshot of the installation on another file system gives its folder
  // the installation's folder number: the device tells them apart. A
  // read-only overlay of the installation does the same. The copy's Remove
  // is another installation's, and an uninstall entry naming it names
  // another folder for Remove beside Setup.
  WritePackage();
  ASSERT_NO_FATAL_FAILURE(InstallIn(t.Data()));
  const std::string copy = t.home + "/Sicherung/Ardenta-2026", empty = t.root + "/leer";
  std::filesystem::create_directories(copy);
  std::filesystem::create_directories(empty);
  struct { const char* what; std::string entryNames, startedFrom, text; } cases[] = {
    {"the copy's Remove", t.Program(), copy, OtherInstallation(copy, t.Program())},
    {"Remove beside Setup, the entry naming the copy's", copy, t.medium, RemoveSays(1587, copy)},
  };
  for (const auto& c : cases) {
    HKEY key = RegCreateSub(HKEY_CURRENT_USER, SetupUninstallKey);
    ASSERT_NE(key, nullptr) << c.what;
    RegSetString(key, "UninstallString", ("\"" + c.entryNames + "/Remove\"").c_str());
    RegClose(key);
    std::string said = ::InChild([&] {
      std::string failed = OwnMounts();
      if (failed.empty()) failed = MountOverlay(t.Program(), empty, copy);
      if (!failed.empty()) return failed;
      struct stat installed, copied;
      if (stat(t.Program().c_str(), &installed) != 0 || stat(copy.c_str(), &copied) != 0 ||
          installed.st_ino != copied.st_ino || installed.st_dev == copied.st_dev)
        return std::string("[the copy's folder has not the installation's number on another device]");
      StartedFrom(c.startedFrom);
      auto before = State();
      std::string text = Remove();
      return (text == c.text ? std::string("refused") : "said " + text) +
             (State() == before ? ", nothing changed" : ", something changed");
    });
    EXPECT_EQ(said, "refused, nothing changed") << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "user's walls in " + t.Data()) << c.what;
    EXPECT_TRUE(TempHome::Exists(t.Program() + "/Setup.lst")) << c.what;
    EXPECT_TRUE(TempHome::Exists(Shortcut())) << c.what;
    EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + c.entryNames + "/Remove\"") << c.what;
  }
}

TEST_F(UninstallEntry, EachInstallationsRemoveTakesOnlyItsOwnInEitherOrder) {
  // A made without XDG_DATA_HOME, B later with it at daten: the uninstall
  // entry names B. Started in the other's session, each Remove is refused
  // with nothing changed; in its own, each removes its installation, in
  // either order, and the entry goes with B's.
  const std::string daten = t.home + "/daten";
  const std::string a = t.Program(), b = daten + "/Ardenta";
  for (bool aFirst : {true, false}) {
    Fresh();
    WritePackage();
    ASSERT_NO_FATAL_FAILURE(InstallIn(t.Data()));
    ASSERT_NO_FATAL_FAILURE(InstallIn(daten));
    for (const auto& [own, session] : {std::pair{a, daten}, std::pair{b, t.Data()}}) {
      Session(session);
      StartedFrom(own);
      auto before = State();
      EXPECT_EQ(Remove(), OtherInstallation(own, session + "/Ardenta")) << own;
      EXPECT_EQ(State(), before) << own;
    }
    auto bWhole = TempHome::Snapshot(daten);
    auto aWhole = TempHome::Snapshot(t.Data());
    const std::string first = aFirst ? a : b, second = aFirst ? b : a;
    const std::string firstData = aFirst ? t.Data() : daten, secondData = aFirst ? daten : t.Data();
    Session(firstData);
    StartedFrom(first);
    EXPECT_EQ(Remove(), Str(1550)) << first;
    EXPECT_FALSE(TempHome::Exists(first)) << first;
    EXPECT_FALSE(TempHome::Exists(firstData + "/applications/Ardenta.desktop")) << first;
    EXPECT_EQ(TempHome::Snapshot(secondData), aFirst ? bWhole : aWhole) << first;
    // The entry stays while it names the installation that stays.
    EXPECT_EQ(TempHome::Exists(Key()), aFirst) << first;
    if (aFirst) {
      EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + b + "/Remove\"");
    }
    Session(secondData);
    StartedFrom(second);
    EXPECT_EQ(Remove(), Str(1550)) << second;
    EXPECT_FALSE(TempHome::Exists(second)) << second;
    EXPECT_FALSE(TempHome::Exists(secondData + "/applications/Ardenta.desktop")) << second;
    EXPECT_FALSE(TempHome::Exists(Key())) << second;
  }
}

TEST_F(UninstallEntry, TheProgramFolderReachedThroughALinkIsRemovesOwn) {
  // The data folder named through a link when Setup ran, when Remove runs, or
  // both: the program folder is the one the link leads to all the same, and
  // the uninstall entry naming its Remove by either name goes with it, for
  // its own Remove and for Remove beside Setup and the package alike. The
  // entry holds the name in Windows-1252, the system in UTF-8.
  const std::string daten = t.home + "/daten", link = t.home + "/d", umlaut = t.home + "/verkn\xC3\xBCpft";
  struct { const char* what; std::string setup, remove, startedFrom; } cases[] = {
    {"both through the link, its own Remove", link, link, daten + "/Ardenta"},
    {"Remove through the link, its own Remove", daten, link, daten + "/Ardenta"},
    {"Remove through the link, Remove beside Setup", daten, link, t.medium},
    {"Setup through the link, its own Remove", link, daten, daten + "/Ardenta"},
    {"Setup through the link, Remove beside Setup", link, daten, t.medium},
    {"Setup through a link named with an umlaut, its own Remove", umlaut, daten, daten + "/Ardenta"},
    {"Remove through a link named with an umlaut, its own Remove", daten, umlaut, daten + "/Ardenta"},
  };
  std::filesystem::create_directory_symlink("daten", link);
  std::filesystem::create_directory_symlink("daten", umlaut);
  for (const auto& c : cases) {
    Fresh();
    std::filesystem::create_directories(daten);
    WritePackage();
    ASSERT_NO_FATAL_FAILURE(InstallIn(c.setup)) << c.what;
    Session(c.remove);
    StartedFrom(c.startedFrom);
    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(daten + "/Ardenta")) << c.what;
    EXPECT_FALSE(TempHome::Exists(daten + "/applications/Ardenta.desktop")) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key())) << c.what;
    // Nothing is left that names the installation: the next Setup and Remove
    // beside it work.
    SetModuleFileName((t.medium + "/Setup").c_str());
    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_EQ(Install(), Str(1050)) << c.what;
    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(daten + "/Ardenta")) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key())) << c.what;
  }
}
