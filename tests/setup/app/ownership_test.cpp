// Setup and Remove act only on what Setup made: a user's things that bear the
// names of the program folder or of Setup's scratch folders stay byte for
// byte, whether an installation is there or not.
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include "tests/support/setupruns.h"

namespace {

class Ownership : public SetupRuns {
 protected:
  // A user's thing at path: a folder of files (a copy of the installation
  // when there is one, as a hand-made backup), a link to a folder of theirs,
  // or a file.
  struct Thing {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  std::vector<Thing> Things() {
    return {
      {"a folder of files",
       [&](const std::string& path) {
         if (TempHome::Exists(t.Program())) std::filesystem::copy(t.Program(), path, std::filesystem::copy_options::recursive);
         TempHome::Write(path + "/.notiz", "user's note");
         TempHome::Write(path + "/Katalogy/.StavPrv.arc", "user's walls");
       }},
      {"a link to a folder of theirs",
       [&](const std::string& path) {
         TempHome::Write(t.root + "/theirs/brief.txt", "user's letter");
         std::filesystem::create_directories(t.Data());
         std::filesystem::create_directory_symlink(t.root + "/theirs", path);
       }},
      {"a file", [&](const std::string& path) { TempHome::Write(path, "user's file"); }},
    };
  }
  // The thing at path, byte for byte, with what its link leads to.
  std::map<std::string, std::string> Theirs(const std::string& path) const {
    auto out = TempHome::Snapshot(t.root + "/theirs");
    for (const auto& [p, what] : TempHome::Snapshot(t.Data(), t.Program()))
      if (p == path || p.compare(0, path.size() + 1, path + "/") == 0) out[p] = what;
    return out;
  }
};

}  // namespace

TEST_F(Ownership, AUsersThingsNamedAsScratchFoldersStay) {
  for (bool installed : {false, true}) {
    for (const char* suffix : {".new", ".old"}) {
      for (const Thing& thing : Things()) {
        std::string what = std::string(thing.what) + " as " + suffix + (installed ? " beside an installation" : "");
        std::filesystem::remove_all(t.Data());
        std::filesystem::remove_all(t.root + "/theirs");
        std::filesystem::remove_all(t.home + "/.config/registry");
        WritePackage();
        if (installed) {
          ASSERT_EQ(Install(), Str(1050)) << what;
        }
        std::string path = t.Program() + suffix;
        thing.make(path);
        auto theirs = Theirs(path);

        // Setup needs the name of a new folder, and that of the earlier
        // installation's when there is one: it refuses up front.
        bool needed = std::string(suffix) == ".new" || installed;
        auto before = State();
        std::string text = Install();
        if (needed) {
          EXPECT_EQ(text, SetupSays(1086, path)) << what;
          EXPECT_EQ(State(), before) << what;
        } else {
          EXPECT_EQ(text, Str(1050)) << what;
          EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << what;
        }
        EXPECT_EQ(Theirs(path), theirs) << what;

        // Remove goes on without it.
        EXPECT_EQ(Remove(), Str(1550)) << what;
        EXPECT_FALSE(TempHome::Exists(t.Program())) << what;
        EXPECT_EQ(Theirs(path), theirs) << what;
      }
    }
  }
}

TEST_F(Ownership, RemoveTakesOnlyAnInstallation) {
  // Remove may be started from a copy of the medium: at the program folder's
  // place it finds a user's folder, which it refuses with everything kept.
  const std::string here = "\"" + t.Program() + "/Remove\"";
  struct { const char* what; std::vector<std::string> files; std::string command; } cases[] = {
    {"the user's files", {"brief.txt", ".einstellungen/a", "Katalogy/.StavPrv.arc"}, here},
    {"the user's files named as both programs", {"Ardenta", "Remove", "brief.txt"}, ""},
    {"a folder named as the record", {"Setup.lst/x", "Remove"}, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    WritePackage();
    ASSERT_EQ(Install(), Str(1050)) << c.what;  // a menu entry and an uninstall entry
    std::filesystem::remove_all(t.Program());
    if (c.command.empty()) std::filesystem::remove_all(Key() + "/v.UninstallString");
    for (const std::string& f : c.files) TempHome::Write(t.Program() + "/" + f, f);
    auto before = State();
    EXPECT_EQ(Remove(), RemoveSays(1586, t.Program())) << c.what;
    EXPECT_EQ(State(), before) << c.what;
  }
  // A link named as the record is no record, for either program.
  std::filesystem::remove_all(t.Program());
  TempHome::Write(t.root + "/elsewhere/Setup.lst", "Ardenta\n");
  TempHome::Write(t.Program() + "/brief.txt", "user's letter");
  std::filesystem::create_symlink(t.root + "/elsewhere/Setup.lst", t.Program() + "/Setup.lst");
  auto before = State();
  EXPECT_EQ(Install(), SetupSays(1074, t.Program()));
  EXPECT_EQ(Remove(), RemoveSays(1586, t.Program()));
  EXPECT_EQ(State(), before);
}
