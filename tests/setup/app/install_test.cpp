// The installation steps in a temporary home: a fresh install, a reinstall over
// the user's catalogues, and each failure with its text and what it leaves.
#include "setup/app/install.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include "tests/support/setupfixture.h"
#include "tests/support/wizfake.h"

namespace {

class Install : public SetupFixture {
 protected:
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
  std::vector<std::string> TableFiles() {
    std::vector<std::string> names(InstallFileTable, InstallFileTable + InstallFileCount);
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST(InstallTable, NamesStayInsideTheProgramFolder) {
  for (int i = 0; i < InstallFileCount; ++i) EXPECT_TRUE(InstallNameIsSafe(InstallFileTable[i])) << InstallFileTable[i];
  EXPECT_EQ(InstallFileCount, 26);  // programs, logos, catalogues and the 20 models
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
  EXPECT_EQ(TempHome::Read(Shortcut()), "[Desktop Entry]\nType=Application\nName=Ardenta\nExec=" + t.Program() +
                                            "/Ardenta\nPath=" + t.home + "/Dokumente\nTerminal=false\n");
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
  EXPECT_EQ(TempHome::Read(t.Program() + "/$$$"), "entry Katalogy/.TvAgreg.arc\n");  // the last redirected entry
  EXPECT_FALSE(TempHome::Exists(t.Program() + "/stray"));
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

TEST_F(Install, TargetThatCannotBeMadeRollsBackWhatThisRunCreated) {
  // The scratch file's place is a folder that the emptying step keeps.
  TempHome::Write(t.Program() + "/$$$/.keep", "");
  TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
  WritePackage();
  WizResult r = Run();
  EXPECT_EQ(Text(r), Str(1052) + Str(1076, t.Program() + "/$$$"));
  EXPECT_EQ(Files(), (std::vector<std::string>{"$$$/.keep", "Katalogy/.StavPrv.arc"}));
  EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "user's walls");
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
  UseWizFake({WIZ_ID_NEXT, WIZ_ID_CANCEL});
  InstallWizMain();
  EXPECT_EQ(wizFake.caption, "Installation");
  EXPECT_EQ(wizFake.beforePress[0][WIZ_ID_PICTURE_TEXT].text,
            "Wenn Sie die Installation fortsetzen wollen, beenden Sie zuerst alle Anwendungen und dann dr\xFC"
            "cken Sie Taste 'Fertigstellen'.");
  EXPECT_EQ(wizFake.beforePress[0][WIZ_ID_PICTURE].bitmap, 1100u);
  EXPECT_EQ(wizFake.statusShown, (std::vector<std::string>{"", Str(1017), Str(1050)}));
  EXPECT_TRUE(wizFake.destroyed);
  EXPECT_EQ(Files(), TableFiles());
}

TEST_F(Install, CancelChangesNothing) {
  WritePackage();
  UseWizFake({WIZ_ID_CANCEL});
  InstallWizMain();
  EXPECT_TRUE(wizFake.statusShown.empty());
  EXPECT_FALSE(TempHome::Exists(t.Data()));
}
