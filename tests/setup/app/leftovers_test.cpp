// What is left beside and in an installation: a user's folder at the new
// folder's name with something else under the mark's name stays; Setup's new
// folder, its delete cut off at any step, stays recognisable and goes with the
// next run; a dot entry linking to a folder of the user's moves along as a
// link.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "tests/support/setupruns.h"

namespace {

class Leftovers : public SetupRuns {
 protected:
  std::string Fresh() const { return t.Program() + ".new"; }
  std::string Mark() const { return Fresh() + "/Setup.id"; }
  std::string Record() const { return Fresh() + "/Setup.lst"; }

  // Setup's new folder beside the installation, complete and marked: a
  // reinstallation cut off at its swap.
  void LeaveFresh() {
    ASSERT_EQ(CutOffAt("swap", [&] { return Install(); }, 1050), 42);
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Mark())));
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Record())));
  }

  // The user's entries in dot folders: what Remove leaves of them.
  std::map<std::string, std::string> InDotFolders(const std::map<std::string, std::string>& users) const {
    std::map<std::string, std::string> out;
    for (const auto& [path, what] : users)
      if (what == "folder" || path.find('/', path.find("/.", t.Program().size()) + 1) != std::string::npos)
        out[path] = what;
    return out;
  }
};

}  // namespace

TEST_F(Leftovers, AUsersNewFolderWithSomethingElseAsTheMarkStays) {
  struct { const char* what; std::function<void()> make; } cases[] = {
    {"a backup holding a folder Setup.id",
     [&] {
       std::filesystem::copy(t.Program(), Fresh(), std::filesystem::copy_options::recursive);
       TempHome::Write(Fresh() + "/.notiz", "user's note");
       TempHome::Write(Mark() + "/notiz", "user's note on the mark");
     }},
    // Setup's own folder, but the mark is now the user's link to a file of
    // theirs holding the very bytes Setup wrote.
    {"a new folder whose Setup.id links to a file holding a mark",
     [&] {
       LeaveFresh();
       TempHome::Write(t.root + "/theirs/Setup.id", TempHome::Read(Mark()));
       std::filesystem::remove(Mark());
       std::filesystem::create_symlink(t.root + "/theirs/Setup.id", Mark());
     }},
  };
  for (const auto& c : cases) {
    for (const std::string& p : {t.Data(), t.root + "/theirs", t.home + "/.config/registry"})
      std::filesystem::remove_all(p);
    InstallWithUsersEntries(false);
    c.make();
    auto Theirs = [&] {
      auto now = TempHome::Snapshot(t.root + "/theirs");
      for (const auto& [path, what] : TempHome::Snapshot(Fresh())) now[path] = what;
      return now;
    };
    const auto theirs = Theirs();
    ASSERT_GT(TempHome::Snapshot(Fresh()).size(), 3u) << c.what;

    auto before = State();
    EXPECT_EQ(Install(), SetupSays(1086, Fresh())) << c.what;
    EXPECT_EQ(State(), before) << c.what;

    EXPECT_EQ(Remove(), Str(1550)) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
    EXPECT_EQ(Theirs(), theirs) << c.what;
  }
}

TEST_F(Leftovers, ANewFoldersDeleteCutOffAtEachStepIsFinishedWithMarkAndRecordLast) {
  InstallWithUsersEntries();
  const auto users = UsersEntries();
  struct { const char* what; std::function<std::string()> run; unsigned ok; } rounds[] = {
    {"Setup", [&] { return Install(); }, 1050},
    // Remove goes as far as the user's dot folders let it.
    {"Remove", [&] {
       std::string text = Remove();
       return text == RemoveSays(1584, t.Program()) ? Str(1550) : text;
     }, 1550},
  };
  for (const auto& round : rounds) {
    int exit = 42;
    std::size_t partly = 0, entries = 0;
    bool markAlone = false;
    for (int n = 1; exit == 42; ++n) {
      LeaveFresh();
      const auto whole = TempHome::Tree(Fresh());
      entries = whole.size();
      const std::string mark = TempHome::Read(Mark()), record = TempHome::Read(Record());
      exit = CutOffAt(n, round.run, round.ok);
      ASSERT_TRUE(exit == 42 || exit == 0) << round.what << " step " << n << ": " << exit;
      // Cut off while the new folder goes: both files stay while anything else
      // is left, the mark to the very last. A Setup cut off later may have
      // begun a new folder of its own, with a mark naming that folder.
      const bool freshLeft = TempHome::Exists(Fresh());
      const auto left = TempHome::Tree(Fresh());
      const bool another = TempHome::Exists(Mark()) && TempHome::Read(Mark()) != mark;
      auto notMarkOrRecord = [](const std::string& p) { return p != "Setup.id" && p != "Setup.lst"; };
      if (!another) {
        if (std::any_of(left.begin(), left.end(), notMarkOrRecord)) {
          EXPECT_EQ(TempHome::Read(Record()), record) << round.what << " step " << n;
        }
        if (!left.empty()) {
          EXPECT_EQ(TempHome::Read(Mark()), mark) << round.what << " step " << n;
        }
        if (freshLeft && left != whole) ++partly;
        if (left == std::vector<std::string>{"Setup.id"}) markAlone = true;
      }

      ASSERT_EQ(Install(), Str(1050)) << round.what << " step " << n;
      EXPECT_EQ(Scratch(), std::vector<std::string>{}) << round.what << " step " << n;
      EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << round.what << " step " << n;
      // Remove cut off after the new folder went took the user's files with
      // the installation's, but never what is in their dot folders.
      if (round.ok == 1050 || freshLeft) {
        EXPECT_EQ(UsersEntries(), users) << round.what << " step " << n;
      } else {
        EXPECT_EQ(InDotFolders(UsersEntries()), InDotFolders(users)) << round.what << " step " << n;
      }
    }
    // A cut fell before the delete of each entry, down to the mark alone.
    EXPECT_GE(partly, entries) << round.what;
    EXPECT_TRUE(markAlone) << round.what;
  }
}

TEST_F(Leftovers, ADotEntryLinkingToAUsersFolderMovesAlongAsALink) {
  const std::string projekte = t.root + "/projekte";
  struct { std::string link, target; } cases[] = {
    {t.Program() + "/.projekte", projekte},
    {t.Program() + "/Eigene/.projekte", "../../../../../projekte"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    std::filesystem::remove_all(projekte);
    InstallWithUsersEntries(false);
    TempHome::Write(projekte + "/halle.sc1", "user's hall");
    TempHome::Write(projekte + "/.alt/halle.sc1", "user's older hall");
    TempHome::Write(projekte + "/Katalogy/.StavPrv.arc", "user's other walls");
    std::filesystem::create_directories(std::filesystem::path(c.link).parent_path());
    std::filesystem::create_directory_symlink(c.target, c.link);
    ASSERT_TRUE(std::filesystem::equivalent(c.link, projekte)) << c.link;
    const auto theirs = TempHome::Snapshot(projekte);

    EXPECT_EQ(Install(), Str(1050)) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.link;
    EXPECT_EQ(std::filesystem::read_symlink(c.link).string(), c.target) << c.link;
    EXPECT_EQ(TempHome::Snapshot(projekte), theirs) << c.link;
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.link;

    // The link is no folder: it goes with the installation, its target stays.
    EXPECT_EQ(Remove(), Str(1550)) << c.link;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << c.link;
    EXPECT_EQ(TempHome::Snapshot(projekte), theirs) << c.link;
  }
}
