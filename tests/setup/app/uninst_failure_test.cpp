// Remove when entries of the program folder cannot go: it says so, names the
// folder, and keeps itself, the menu entry and the uninstall entry, so that it
// can run again once they are gone.
#include <gtest/gtest.h>
#include <filesystem>
#include "setup/app/install.h"
#include "setup/app/uninst.h"
#include "tests/support/setupfixture.h"

namespace {

class UninstallFailure : public SetupFixture {
 protected:
  void Install() {
    UseResources(SetupResources);
    WritePackage();
    WizResult r;
    InstallRun(&r);
    ASSERT_EQ(Text(r), Str(1050));
    UseResources(RemoveResources);
  }
  std::string Run() {
    WizResult r;
    UninstallRun(&r);
    return Text(r);
  }
};

}  // namespace

TEST_F(UninstallFailure, EntriesThatStaySayTheRemovalIsIncompleteAndKeepWhatRunsItAgain) {
  std::string longName = std::string(200, 'l') + "/" + std::string(60, 'm');
  struct { const char* what; std::string left; } cases[] = {
    {"a dot folder", ".einstellungen/ansicht"},
    {"a name Windows-1252 cannot hold", "Modely/\xE2\x9C\x93.gim"},
    {"a path past the limit", "Katalogy/" + longName + "/f"},
  };
  for (const auto& c : cases) {
    Install();
    TempHome::Write(t.Program() + "/" + c.left, "left");
    std::string shortcut = TempHome::Read(Shortcut()), command = Value("UninstallString");
    EXPECT_EQ(Run(), Str(1552) + Str(1584, t.Program())) << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program() + "/Ardenta")) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program() + "/Katalogy/.StavPrv.arc")) << c.what;
    EXPECT_TRUE(TempHome::Exists(t.Program() + "/" + c.left)) << c.what;
    EXPECT_EQ(TempHome::Read(Shortcut()), shortcut) << c.what;
    EXPECT_EQ(Value("UninstallString"), command) << c.what;

    // Run again it says the same; once the entry is gone, it finishes.
    EXPECT_EQ(Run(), Str(1552) + Str(1584, t.Program())) << c.what;
    std::filesystem::remove_all(t.Program() + "/" + c.left.substr(0, c.left.find('/')));
    EXPECT_EQ(Run(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key())) << c.what;
  }
}

TEST_F(UninstallFailure, ProgramFolderThatIsALinkIsLeftAndNamed) {
  Install();
  std::string elsewhere = t.root + "/elsewhere";
  std::filesystem::rename(t.Program(), elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, t.Program());
  auto theirs = TempHome::Snapshot(elsewhere);
  EXPECT_EQ(Run(), Str(1552) + Str(1586, t.Program()));
  EXPECT_EQ(TempHome::Snapshot(elsewhere), theirs);
  EXPECT_TRUE(TempHome::Exists(Key()));
  EXPECT_TRUE(TempHome::Exists(Shortcut()));
}

TEST_F(UninstallFailure, FolderNamesAreTakenAsGiven) {
  // With a trailing blank in XDG_DATA_HOME the installation is in "data ";
  // the user's "data/Ardenta" beside it stays.
  setenv("XDG_DATA_HOME", (t.home + "/data ").c_str(), 1);
  TempHome::Write(t.home + "/data/Ardenta/brief.txt", "user's letter");
  Install();
  auto users = TempHome::Snapshot(t.home + "/data");
  EXPECT_EQ(Run(), Str(1550));
  EXPECT_FALSE(TempHome::Exists(t.home + "/data /Ardenta"));
  EXPECT_FALSE(TempHome::Exists(t.home + "/data /applications/Ardenta.desktop"));
  EXPECT_EQ(TempHome::Snapshot(t.home + "/data"), users);
}
