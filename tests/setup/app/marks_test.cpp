// Setup's mark counts only in the very folder it was written in and for the
// very folder it names: a copy the user makes of a marked installation, or a
// later folder that got the number of one Setup deleted, is the user's.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include "tests/support/inchild.h"
#include "tests/support/ownmounts.h"
#include "tests/support/setupruns.h"

namespace {

// A folder as the mark names it: its number and birth time.
std::string Id(const std::string& path, long long bornEarlier = 0) {
  struct statx st;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_BTIME))
    return "[no birth time]";
  char id[64];
  std::snprintf(id, sizeof id, "%llu %lld.%09u\n", (unsigned long long)st.stx_ino, (long long)st.stx_btime.tv_sec - bornEarlier,
                (unsigned)st.stx_btime.tv_nsec);
  return id;
}

class Marks : public SetupRuns {
 protected:
  std::string Mark() const { return t.Program() + "/Setup.id"; }
  // A fresh installation, then a reinstall cut off after its swap: the
  // earlier installation aside, the mark in the new one.
  void CutOffAfterTheSwap() {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries(false);
    ASSERT_EQ(CutOffAt("menu entry", [&] { return Install(); }, 1050), 42);
  }
  // The user's backup of the whole program folder, as `cp -a` makes it.
  void Backup(const std::string& to) {
    std::string command = "cp -a '" + t.Program() + "' '" + to + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
};

}  // namespace

TEST_F(Marks, ABackupOfAnInstallationLeftMarkedIsTheUsers) {
  // A reinstall cut off after its swap leaves the mark in the installation
  // until the next run; a backup made then carries it, under either scratch
  // name that is free. The next Setup refuses for the name and Remove goes
  // on; the backup stays byte for byte.
  std::set<std::string> tried;
  int exit = 42;
  for (int n = 1; exit == 42; ++n) {
    for (bool setupNext : {true, false}) {
      std::filesystem::remove_all(t.Data());
      InstallWithUsersEntries(false);
      exit = CutOffAt(n, [&] { return Install(); }, 1050);
      ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n;
      if (exit != 42 || !TempHome::Exists(Mark())) continue;
      std::string backup = t.Program() + (TempHome::Exists(t.Program() + ".old") ? ".new" : ".old");
      tried.insert(backup);
      Backup(backup);
      ASSERT_TRUE(TempHome::Exists(backup + "/Setup.id")) << "step " << n;
      auto theirs = TempHome::Snapshot(backup);
      if (setupNext) {
        EXPECT_EQ(Install(), SetupSays(1086, backup)) << "step " << n;
        EXPECT_FALSE(TempHome::Exists(Mark())) << "step " << n;
      }
      EXPECT_EQ(Remove(), Str(1550)) << "step " << n << (setupNext ? " after Setup" : "");
      EXPECT_FALSE(TempHome::Exists(t.Program())) << "step " << n;
      EXPECT_EQ(TempHome::Snapshot(backup), theirs) << "step " << n << " " << backup;
      EXPECT_EQ(TempHome::Exists(t.Program() + ".new") + TempHome::Exists(t.Program() + ".old"), 1) << "step " << n;
    }
  }
  // Both names were tried: with Setup's earlier installation still aside, and
  // after it went.
  EXPECT_EQ(tried, (std::set<std::string>{t.Program() + ".new", t.Program() + ".old"}));
}

TEST_F(Marks, AFolderWithTheNumberOfOneSetupDeletedIsTheUsers) {
  // A reinstall cut off after its swap: the installation's mark names the
  // earlier installation aside. That one goes, and a backup of the user's
  // takes its name and, as can happen, its number; only the birth time
  // tells them apart.
  for (bool sameBirth : {false, true}) {
    ASSERT_NO_FATAL_FAILURE(CutOffAfterTheSwap());
    std::string old = t.Program() + ".old";
    std::string mark = TempHome::Read(Mark());
    ASSERT_EQ(mark, Id(t.Program()) + Id(old));
    std::filesystem::remove_all(old);
    TempHome::Write(old + "/brief.txt", "user's letter");
    // The mark as it would read had Setup's folder had this number.
    std::string id = Id(old, sameBirth ? 0 : 1);
    TempHome::Write(Mark(), Id(t.Program()) + id);
    auto theirs = TempHome::Snapshot(old);
    if (sameBirth) {
      // The very folder the mark names is Setup's, and goes.
      EXPECT_EQ(Remove(), Str(1550));
      EXPECT_FALSE(TempHome::Exists(old));
    } else {
      EXPECT_EQ(Install(), SetupSays(1086, old));
      EXPECT_FALSE(TempHome::Exists(Mark()));
      EXPECT_EQ(Remove(), Str(1550));
      EXPECT_EQ(TempHome::Snapshot(old), theirs);
    }
  }
}

TEST_F(Marks, AfterTheSwapNothingAtTheNewFoldersNameIsSetups) {
  // The installation holds the run's mark: the swap happened. A folder of the
  // user's at the new folder's name stays through the next run, Setup or
  // Remove, even with a mark that names it, and even empty.
  std::string fresh = t.Program() + ".new";
  struct { const char* what; std::function<void()> make; } cases[] = {
    {"a letter and a mark naming it",
     [&] {
       TempHome::Write(fresh + "/brief.txt", "user's letter");
       TempHome::Write(fresh + "/Setup.id", Id(fresh) + Id(t.Program()));
     }},
    {"nothing", [&] { std::filesystem::create_directory(fresh); }},
  };
  for (const auto& c : cases) {
    for (bool setupNext : {true, false}) {
      ASSERT_NO_FATAL_FAILURE(CutOffAfterTheSwap());
      c.make();
      auto theirs = TempHome::Snapshot(fresh);
      EXPECT_EQ(setupNext ? Install() : Remove(), setupNext ? SetupSays(1086, fresh) : Str(1550)) << c.what;
      EXPECT_TRUE(std::filesystem::is_directory(fresh)) << c.what << ", " << setupNext;
      EXPECT_EQ(TempHome::Snapshot(fresh), theirs) << c.what << ", " << setupNext;
      EXPECT_FALSE(TempHome::Exists(t.Program() + ".old")) << c.what << ", " << setupNext;
      std::filesystem::remove_all(fresh);
    }
  }
}

TEST_F(Marks, AUsersNewFolderWithAMarkThatDoesNotCountStays) {
  // A mark counts only when it begins with the identity of the very folder
  // it lies in, on the file system around it, and is no longer than a mark.
  // The user's folder at the new folder's name holds a letter and a mark
  // that fails one of these; Setup refuses for the name, changing nothing,
  // and Remove goes on without it. Each row runs in a child with mounts of
  // its own.
  std::string fresh = t.Program() + ".new";
  struct { const char* what; bool ownFileSystem; std::function<std::string()> mark; } cases[] = {
    {"its number with another birth time", false, [&] { return Id(fresh, 1) + Id(t.Program()); }},
    // One byte past the longest mark (128 bytes).
    {"its own line and padding past a mark's length", false,
     [&] {
       std::string mark = Id(fresh) + Id(t.Program());
       return mark + std::string(129 - mark.size(), ' ');
     }},
    {"a file system of its own whose root the mark names", true, [&] { return Id(fresh) + Id(t.Program()); }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries(false);
    std::string said = ::InChild([&] {
      std::string failed = OwnMounts();
      if (failed.empty() && !std::filesystem::create_directory(fresh)) failed = "[no folder " + fresh + "]";
      if (failed.empty() && c.ownFileSystem) failed = MountTmpfs(fresh);
      if (!failed.empty()) return failed;
      TempHome::Write(fresh + "/brief.txt", "user's letter");
      TempHome::Write(fresh + "/Setup.id", c.mark());
      auto theirs = TempHome::Snapshot(fresh);
      auto before = State();
      std::string setup = Install();
      std::string out = setup == SetupSays(1086, fresh) ? "refused" : "Setup said " + setup;
      out += State() == before ? ", nothing changed" : ", something changed";
      std::string remove = Remove();
      out += remove == Str(1550) ? "; removed" : "; Remove said " + remove;
      out += TempHome::Exists(t.Program()) ? ", the installation left" : "";
      out += TempHome::Snapshot(fresh) == theirs ? ", theirs kept" : ", theirs changed";
      return out;
    });
    EXPECT_EQ(said, "refused, nothing changed; removed, theirs kept") << c.what;
  }
}

TEST_F(Marks, AMarkLeftInAnInstallationThatCannotGoStopsTheRunNamed) {
  // Left there, it would keep the next run's new folder from counting as
  // Setup's; Setup says so instead of going on.
  ASSERT_NO_FATAL_FAILURE(CutOffAfterTheSwap());
  ExpectInFreshProcess([&] {
    if (chmod(t.Program().c_str(), 0555) != 0 || !BecomeNobodyBut(t.root, {t.Program()})) return false;
    std::string text = Install();
    if (text != SetupSays(1082, Mark())) std::fprintf(stderr, "Setup said \"%s\"\n", text.c_str());
    return text == SetupSays(1082, Mark()) && TempHome::Exists(Mark()) && !TempHome::Exists(t.Program() + ".new");
  });
}
