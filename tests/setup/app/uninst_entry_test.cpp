// Remove, the installation it lies in and the uninstall entry: it removes only
// the installation it belongs to, or changes nothing and says so; the entry of
// an installation that stays is never deleted.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include "platform/testdriver.h"
#include "platform/testdriver_layout.h"
#include "tests/support/setupruns.h"

namespace {

class UninstallEntry : public SetupRuns {
 protected:
  void Fresh() {
    for (const std::string& p : {t.home + "/.local", t.home + "/daten", t.home + "/.config/registry"})
      std::filesystem::remove_all(p);
  }
  void Session(const std::string& data) { setenv("XDG_DATA_HOME", data.c_str(), 1); }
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
    return RemoveSays(1588, own) + Str(1589, session);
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
  // every session, and leaves the installation and the copy as they are.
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
    EXPECT_EQ(TestDriver::ReadControl(d, WIZ_ID_STATUS).text, OtherInstallation(backup, daten + "/Ardenta"));
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << fault;
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
  });
  UninstallWizMain();
  // The copy goes by hand, as the text says; the installation by its own Remove.
  std::filesystem::remove_all(t.home + "/Sicherung");
  Session(t.Data());
  StartedFrom(t.Program());
  EXPECT_EQ(Remove(), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
  EXPECT_FALSE(TempHome::Exists(Key()));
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
    if (aFirst) EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + b + "/Remove\"");
    Session(secondData);
    StartedFrom(second);
    EXPECT_EQ(Remove(), Str(1550)) << second;
    EXPECT_FALSE(TempHome::Exists(second)) << second;
    EXPECT_FALSE(TempHome::Exists(secondData + "/applications/Ardenta.desktop")) << second;
    EXPECT_FALSE(TempHome::Exists(Key())) << second;
  }
}

TEST_F(UninstallEntry, TheProgramFolderReachedThroughALinkIsRemovesOwn) {
  // The session's data folder reached through a link: the program lies in
  // the folder the link leads to, which is the program folder all the same.
  const std::string daten = t.home + "/daten", link = t.home + "/verweis";
  std::filesystem::create_directories(daten);
  std::filesystem::create_directory_symlink(daten, link);
  WritePackage();
  ASSERT_NO_FATAL_FAILURE(InstallIn(link));
  StartedFrom(daten + "/Ardenta");
  EXPECT_EQ(Remove(), Str(1550));
  EXPECT_FALSE(TempHome::Exists(daten + "/Ardenta"));
  EXPECT_FALSE(TempHome::Exists(Key()));
}
