// Remove and the uninstall entry: it removes the installation the entry names,
// or changes nothing and says so; the entry of an installation that stays is
// never deleted.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include "tests/support/setupruns.h"

namespace {

class UninstallEntry : public SetupRuns {
 protected:
  void Fresh() {
    for (const std::string& p : {t.home + "/.local", t.home + "/daten", t.home + "/.config/registry"})
      std::filesystem::remove_all(p);
  }
  void Session(const std::string& data) { setenv("XDG_DATA_HOME", data.c_str(), 1); }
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
    EXPECT_EQ(Remove(), RemoveSays(1587, t.Program())) << c.what;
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
