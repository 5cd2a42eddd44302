// The removal steps after a real installation, and their failures.
#include "setup/app/uninst.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include "setup/app/install.h"
#include "platform/testdriver.h"
#include "platform/windowicon.h"
#include "tests/support/setupfixture.h"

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

TEST_F(Uninstall, MenuOrUninstallEntryThatCannotGoKeepsRemoveAndItsEntry) {
  // The program folder is emptied first; then a menu entry or uninstall entry
  // that cannot go stops the removal with Remove, its record and the uninstall
  // entry naming it in place. Once the cause is gone, a second run finishes.
  std::string other = std::string(SetupUninstallKey) + "\\Other";
  struct { const char* what; std::function<void()> make, undo; unsigned detail; } cases[] = {
    {"a folder in the menu entry's place",
     [&] {
       std::filesystem::remove(Shortcut());
       TempHome::Write(Shortcut() + "/inside", "x");
     },
     [&] { std::filesystem::remove_all(Shortcut()); }, 1581},
    {"a subkey below the uninstall entry", [&] { RegClose(RegCreateSub(HKEY_CURRENT_USER, other.c_str())); },
     [&] { RegDeleteKey(HKEY_CURRENT_USER, other.c_str()); }, 1583},
  };
  for (const auto& c : cases) {
    UseResources(SetupResources);
    WizResult installed;
    InstallRun(&installed);
    ASSERT_EQ(Text(installed), Str(1050)) << c.what;
    UseResources(RemoveResources);
    c.make();
    std::string command = Value("UninstallString");
    EXPECT_EQ(Text(Run()), Str(1552) + Str(c.detail)) << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << c.what;
    EXPECT_EQ(TempHome::Tree(t.Program()), (std::vector<std::string>{"Remove", "Setup.lst"})) << c.what;
    EXPECT_EQ(Value("UninstallString"), command) << c.what;
    c.undo();
    EXPECT_EQ(Text(Run()), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key())) << c.what;
  }
}

TEST_F(Uninstall, NoHome) {
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1552) + Str(1580));
}

TEST_F(Uninstall, CancelChangesNothingAndFinishRemoves) {
  EXPECT_TRUE(CancelWizard(UninstallWizMain));
  EXPECT_TRUE(TempHome::Exists(t.Program() + "/Remove"));
  EXPECT_TRUE(TempHome::Exists(Key()));

  auto [welcome, working, result, caption, icon] = WatchWizard(UninstallWizMain);
  EXPECT_EQ(caption, "Deinstallation");
  EXPECT_EQ(icon, 1650u);
  EXPECT_EQ(welcome[WIZ_ID_PICTURE].image, 1600u);
  EXPECT_NE(welcome[WIZ_ID_PICTURE_TEXT].text.find("'Fertigstellen'"), std::string::npos)
      << welcome[WIZ_ID_PICTURE_TEXT].text;
  // While the files go: the running text, and nothing to press.
  EXPECT_EQ(working[WIZ_ID_STATUS].text, Str(1517));
  EXPECT_FALSE(working[WIZ_ID_CANCEL].enabled);
  EXPECT_EQ(result[WIZ_ID_STATUS].text, Str(1550));
  EXPECT_FALSE(TestDriver::Dialogs().back().leftOpen);
  EXPECT_FALSE(TempHome::Exists(t.Program()));
}

TEST_F(Uninstall, AccountWithNoUninstallEntryAtAll) {
  // Nothing of the suite was ever registered: no key below HKEY_CURRENT_USER,
  // and no store at all.
  for (const std::string& gone : {t.Registry() + "/k.Software", t.home + "/.config/registry"}) {
    std::filesystem::remove_all(gone);
    TempHome::Write(t.Program() + "/Ardenta", "x");
    TempHome::Write(t.Program() + "/Setup.lst", "Ardenta\n");
    TempHome::Write(Shortcut(), "[Desktop Entry]\n");
    WizResult r = Run();
    EXPECT_EQ(Text(r), Str(1550)) << gone;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << gone;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << gone;
  }
}

TEST_F(Uninstall, KeysItEmptiedGoWithTheEntry) {
  // Another program's entry keeps the keys above ours.
  std::string other = std::string(SetupUninstallParent) + "\\Other";
  RegClose(RegCreateSub(HKEY_CURRENT_USER, other.c_str()));
  EXPECT_EQ(Text(Run()), Str(1550));
  EXPECT_FALSE(TempHome::Exists(Key()));
  EXPECT_TRUE(TempHome::Exists(t.Registry() + "/k.Software/k.Microsoft/k.Windows/k.CurrentVersion/k.Uninstall/k.Other"));

  // A value keeps its key; above it nothing is emptied.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, other.c_str()), ERROR_SUCCESS);
  HKEY windows = RegOpen(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows", 1);
  ASSERT_NE(windows, nullptr);
  EXPECT_EQ(RegSetString(windows, "Setting", "theirs"), 1);
  RegClose(windows);
  RegClose(RegCreateSub(HKEY_CURRENT_USER, SetupUninstallKey));
  EXPECT_EQ(Text(Run()), Str(1550));
  EXPECT_EQ(TempHome::Tree(t.Registry()),
            (std::vector<std::string>{"k.Software", "k.Software/k.Microsoft", "k.Software/k.Microsoft/k.Windows",
                                      "k.Software/k.Microsoft/k.Windows/v.Setting"}));

  // Alone, the entry takes every key above it that it leaves empty.
  std::filesystem::remove_all(t.Registry() + "/k.Software");
  RegClose(RegCreateSub(HKEY_CURRENT_USER, SetupUninstallKey));
  EXPECT_EQ(Text(Run()), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.home + "/.config/registry"));
  // Keys that were empty before, with no entry of ours, are not ours to take.
  RegClose(RegCreateSub(HKEY_CURRENT_USER, SetupUninstallParent));
  EXPECT_EQ(Text(Run()), Str(1550));
  EXPECT_TRUE(TempHome::Exists(t.Registry() + "/k.Software/k.Microsoft/k.Windows/k.CurrentVersion/k.Uninstall"));
}

TEST_F(Uninstall, OddNamesAndLinksInTheProgramFolderLeadNowhere) {
  // Other programs' files beside the program folder.
  for (const char* f : {"keyrings/login.keyring", "Trash/files/brief.odt", "applications/other.desktop", "f"})
    TempHome::Write(t.Data() + "/" + f, f);
  for (const char* f : {" ../f", "\t../f", "Katalogy/ .StavPrv.arc", "Modely/ ../../f"}) TempHome::Write(t.Program() + "/" + f, f);
  std::filesystem::create_directory_symlink("..", t.Program() + "/ .. ");
  std::filesystem::create_directory_symlink(t.Data(), t.Program() + "/Modely/up");
  auto before = TempHome::Snapshot(t.Data(), t.Program());
  before.erase(Shortcut());

  EXPECT_EQ(Text(Run()), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.Program()));
  EXPECT_EQ(TempHome::Snapshot(t.Data(), t.Program()), before);
}
