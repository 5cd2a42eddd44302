// The removal steps after a real installation, and their failures.
#include "setup/app/uninst.h"
#include <gtest/gtest.h>
#include <filesystem>
#include "setup/app/install.h"
#include "tests/support/setupfixture.h"
#include "tests/support/wizfake.h"

namespace {

class Uninstall : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WritePackage();
    WizResult r;
    InstallRun(&r);
    ASSERT_TRUE(WizResultOk(&r));
    UseResources(RemoveResources);
  }
  WizResult Run() {
    WizResult r;
    UninstallRun(&r);
    return r;
  }
};

}  // namespace

TEST_F(Uninstall, TakesEverythingAwayAndCanRunAgain) {
  TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");  // the catalogues go too
  for (int run = 0; run < 2; ++run) {
    WizResult r = Run();
    EXPECT_EQ(Text(r), Str(1550)) << run;
    EXPECT_FALSE(TempHome::Exists(t.Program()));
    EXPECT_FALSE(TempHome::Exists(Shortcut()));
    EXPECT_FALSE(TempHome::Exists(Key()));
  }
  EXPECT_TRUE(TempHome::Exists(t.home + "/Dokumente"));
}

TEST_F(Uninstall, DotFoldersStay) {
  TempHome::Write(t.Program() + "/.settings/f", "kept");
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1550));
  EXPECT_EQ(TempHome::Tree(t.Program()), (std::vector<std::string>{".settings", ".settings/f"}));
}

TEST_F(Uninstall, KeyWithASubkeyStays) {
  RegClose(RegCreateSub(HKEY_CURRENT_USER, (std::string(SetupUninstallKey) + "\\Other").c_str()));
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1552) + Str(1583));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
  EXPECT_FALSE(TempHome::Exists(Shortcut()));
  EXPECT_TRUE(TempHome::Exists(Key() + "/v.DisplayName"));
}

TEST_F(Uninstall, ShortcutThatCannotGoStopsTheSteps) {
  std::filesystem::remove(Shortcut());
  TempHome::Write(Shortcut() + "/inside", "x");
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1552) + Str(1581));
  EXPECT_TRUE(TempHome::Exists(Key()));
}

TEST_F(Uninstall, NoHome) {
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1552) + Str(1580));
}

TEST_F(Uninstall, CancelChangesNothingAndFinishRemoves) {
  UseWizFake({WIZ_ID_CANCEL});
  UninstallWizMain();
  EXPECT_TRUE(TempHome::Exists(t.Program() + "/Remove"));
  EXPECT_TRUE(TempHome::Exists(Key()));
  UseWizFake({WIZ_ID_NEXT, WIZ_ID_CANCEL});
  UninstallWizMain();
  EXPECT_EQ(wizFake.caption, "Deinstallation");
  EXPECT_EQ(wizFake.statusShown, (std::vector<std::string>{"", Str(1517), Str(1550)}));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
}
