// Reinstalling over what the user protected or mounted: folders of the user's
// that are write-protected are no obstacle, again and again; what Setup could
// not delete afterwards (another user's protected folder, another file system)
// is refused before anything changes, and no delete crosses into another file
// system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include "tests/support/inchild.h"
#include "tests/support/ownmounts.h"
#include "tests/support/setupruns.h"

namespace {

class Protected : public SetupRuns {
 protected:
  mode_t Mode(const std::string& path) const {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
};

}  // namespace

TEST_F(Protected, WriteProtectedFoldersOfTheUsersAreReinstalledOverAgainAndRemoved) {
  for (const char* folder : {"/.settings", "/Katalogy", ""}) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries();
    std::string path = t.Program() + folder;
    ASSERT_EQ(chmod((t.Program() + "/.settings").c_str(), 0555), 0);
    ASSERT_EQ(chmod(path.c_str(), 0555), 0);
    auto users = UsersEntries();
    std::string said = ::InChild([&] {
      if (!BecomeNobody(t.root)) return std::string("[cannot become nobody]");
      std::string out;
      for (int run = 0; run < 3; ++run) {
        out += Install() == Str(1050) ? "installed" : "not installed";
        out += UsersEntries() == users ? ", entries kept" : ", entries changed";
        out += Mode(t.Program() + "/.settings") == 0555 ? ", protected; " : ", mode changed; ";
        if (!Scratch().empty()) out += "scratch left; ";
      }
      out += Remove() == RemoveSays(1584, t.Program()) ? "removed but the dot folders" : "not removed";
      if (!Scratch().empty()) out += "; scratch left";
      return out;
    });
    std::string kept = "installed, entries kept, protected; ";
    EXPECT_EQ(said, kept + kept + kept + "removed but the dot folders") << folder;
    EXPECT_EQ(TempHome::Read(t.Program() + "/.settings/view"), "user's view") << folder;
  }
}

TEST_F(Protected, AnotherUsersProtectedFolderIsRefusedUpFront) {
  // Anywhere in the installation, in the user's dot folders too.
  for (const char* in : {"/Eigene/Projekte", "/.settings/sperre", "/Modely/.cache/deep/sperre"}) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries();
    std::string theirs = t.Program() + in;
    TempHome::Write(theirs + "/liste", "their list");
    ASSERT_EQ(chmod(theirs.c_str(), 0555), 0);
    std::string said = ::InChild([&] {
      if (!BecomeNobodyBut(t.root, {theirs})) return std::string("[cannot become nobody]");
      auto before = State();
      std::string text = Install();
      return (text == SetupSays(1083, theirs) ? std::string("refused") : "said " + text) +
             (State() == before ? ", nothing changed" : ", something changed");
    });
    EXPECT_EQ(said, "refused, nothing changed") << theirs;
  }
}

TEST_F(Protected, AnotherFileSystemIsNeverEntered) {
  // A file system mounted on the catalogue folder or on the program folder
  // itself: Setup refuses up front; Remove leaves the catalogue folder's
  // mount and what is on it.
  for (bool onProgram : {false, true}) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries(false);
    std::string mountPoint = onProgram ? t.Program() : t.Program() + "/Katalogy";
    std::string said = ::InChild([&] {
      std::string failed = OwnMounts();
      if (failed.empty()) failed = MountTmpfs(mountPoint);
      if (!failed.empty()) return failed;
      if (onProgram) TempHome::Write(t.Program() + "/Setup.lst", "Ardenta\n");
      TempHome::Write(mountPoint + "/.StavPrv.arc", "user's walls on another disk");
      auto before = State();
      std::string setup = Install();
      std::string out = setup == SetupSays(1084, mountPoint) ? "refused" : "Setup said " + setup;
      out += State() == before ? ", nothing changed" : ", something changed";
      if (onProgram) return out;
      std::string remove = Remove();
      out += remove == RemoveSays(1584, t.Program()) ? "; not removed whole" : "; Remove said " + remove;
      out += TempHome::Read(mountPoint + "/.StavPrv.arc") == "user's walls on another disk" ? ", the walls kept"
                                                                                           : ", the walls lost";
      return out;
    });
    EXPECT_EQ(said, onProgram ? "refused, nothing changed" : "refused, nothing changed; not removed whole, the walls kept")
        << mountPoint;
  }
}
