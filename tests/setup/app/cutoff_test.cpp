// Setup and Remove cut off at any step, meeting a second run, finding what an
// interrupted run left, and failing on what they cannot take over or delete:
// the user's entries stay whole and a new run finishes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "tests/support/setupruns.h"

namespace {

using setupruns::Wait;

// Fixture for the cut-off tests, adding only a way to place a user's backup under the scratch name
// ".old" that Setup and Remove use.
class Cutoff : public SetupRuns {
 protected:
  // A user's backup beside the program folder under the earlier installation's
  // scratch name: a copy of an installation, record and Remove included.
  void UsersBackupAsOld() {
    std::filesystem::copy(t.Program(), t.Program() + ".old", std::filesystem::copy_options::recursive);
    // The extra note makes the backup differ from the installation it copies, so any snapshot
    // taken later shows whether a run treated the backup as its own scratch folder.
    TempHome::Write(t.Program() + ".old/.notiz", "user's backup note");
  }
};

}  // namespace

TEST_F(Cutoff, SetupCutOffAtEachStepIsFinishedByTheNextRun) {
  InstallWithUsersEntries();
  auto users = UsersEntries();
  // The nine entries are what every later step compares against, so a smaller count would make the
  // per-step checks meaningless.
  ASSERT_EQ(users.size(), 9u);
  // Starting at 42 makes the loop run at least once. It goes on while CutOffAt returns 42 and ends
  // at the first step n for which it returns 0. Any other value fails the assertion.
  int exit = 42;
  for (int n = 1; exit == 42; ++n) {
    exit = CutOffAt(n, [&] { return Install(); }, 1050);
    ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n << ": " << exit;
    // Whatever step the first run stopped at, a whole second Setup must report success (1050) and
    // leave the same finished installation.
    std::string text = Install();
    ASSERT_EQ(text, Str(1050)) << "step " << n;
    EXPECT_EQ(UsersEntries(), users) << "step " << n;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << "step " << n;
    // An empty list means neither the cut-off run nor the finishing run left any scratch entry.
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << "step " << n;
    EXPECT_TRUE(TempHome::Exists(Shortcut())) << "step " << n;
    EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"") << "step " << n;
  }
}

TEST_F(Cutoff, FirstInstallCutOffAtEachStepIsFinishedByTheNextRun) {
  // Beside the program folder is nothing, or a user's backup under the
  // earlier installation's scratch name; the next run is Setup (then Remove)
  // or Remove.
  struct { const char* what; bool backup; bool setupNext; } cases[] = {
    {"nothing beside, then Setup", false, true},
    {"nothing beside, then Remove", false, false},
    {"a user's backup beside, then Setup", true, true},
    {"a user's backup beside, then Remove", true, false},
  };
  for (const auto& c : cases) {
    // Each case starts with no data folder and no registry store, so it does not inherit what the
    // case before it left.
    std::filesystem::remove_all(t.Data());
    std::filesystem::remove_all(t.home + "/.config/registry");
    std::map<std::string, std::string> backup;
    std::vector<std::string> beside;
    if (c.backup) {
      InstallWithUsersEntries(false);
      UsersBackupAsOld();
      // With the program folder and the uninstall key gone, only the backup is left, so the next
      // Setup is a first installation with ".old" already beside it.
      std::filesystem::remove_all(t.Program());
      std::filesystem::remove_all(Key());
      backup = TempHome::Snapshot(t.Program() + ".old");
      // Scratch() is expected to list the backup and nothing else, both after Setup and after
      // Remove.
      beside = {t.Program() + ".old"};
    } else {
      // Only the package is written, with no installation, so Setup starts from an empty account.
      WritePackage();
    }
    int exit = 42;
    for (int n = 1; exit == 42; ++n) {
      // In the backup cases no reset is needed: the Remove at the end of each step brings the
      // account back to only the backup, as checked there.
      if (!c.backup) {
        // An account with nothing yet, not even the folders above the program folder.
        std::filesystem::remove_all(t.Data());
        std::filesystem::remove_all(t.home + "/.config/registry");
      }
      exit = CutOffAt(n, [&] { return Install(); }, 1050);
      ASSERT_TRUE(exit == 42 || exit == 0) << c.what << ", step " << n << ": " << exit;
      if (c.setupNext) {
        // Cut off before the installation was in place, the next Setup
        // finishes; after, it would need the backup's name for a
        // reinstallation and leaves everything as it is.
        bool refused = c.backup && TempHome::Exists(t.Program());
        std::string text = Install();
        // A refused Setup must name the backup's path, and the checks after it show it changed
        // nothing.
        EXPECT_EQ(text, refused ? SetupSays(1086, t.Program() + ".old") : Str(1050)) << c.what << ", step " << n;
        EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << c.what << ", step " << n;
        EXPECT_FALSE(TempHome::Exists(t.Program() + "/Setup.id")) << c.what << ", step " << n;
        EXPECT_EQ(Scratch(), beside) << c.what << ", step " << n;
        if (c.backup) {
          EXPECT_EQ(TempHome::Snapshot(t.Program() + ".old"), backup) << c.what << ", step " << n;
        }
      }
      // Remove runs after every step, including after a refused Setup, and must always finish with
      // 1550.
      ASSERT_EQ(Remove(), Str(1550)) << c.what << ", step " << n;
      EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what << ", step " << n;
      EXPECT_FALSE(TempHome::Exists(Key())) << c.what << ", step " << n;
      EXPECT_EQ(Scratch(), beside) << c.what << ", step " << n;
      if (c.backup) {
        EXPECT_EQ(TempHome::Snapshot(t.Program() + ".old"), backup) << c.what << ", step " << n;
      }
    }
  }
}

TEST_F(Cutoff, RemoveCutOffAtEachStepIsFinishedByTheNextRemoveOrSetup) {
  // The next run is Remove, with a user's things of the scratch names beside,
  // or Setup.
  for (bool thenSetup : {false, true}) {
    int exit = 42;
    for (int n = 1; exit == 42; ++n) {
      std::filesystem::remove_all(t.Data());
      InstallWithUsersEntries(false);
      // When Remove runs next, user entries sit under both scratch names, ".old" and ".new", and
      // Remove must leave them as they were.
      if (!thenSetup) {
        UsersBackupAsOld();
        TempHome::Write(t.Program() + ".new", "user's file");
      }
      auto beside = TempHome::Snapshot(t.Data(), t.Program());
      // The menu entry lies in the data folder's applications folder and goes with Remove, so it
      // is left out of both snapshots.
      beside.erase(Shortcut());
      exit = CutOffAt(n, [&] { return Remove(); }, 1550);
      ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n << ": " << exit;
      // While the uninstall entry is there, the Remove it names is there.
      if (TempHome::Exists(Key())) {
        EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << "step " << n;
      }
      if (thenSetup) {
        ASSERT_EQ(Install(), Str(1050)) << "step " << n;
        EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << "step " << n;
        EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"") << "step " << n;
        EXPECT_EQ(Scratch(), std::vector<std::string>{}) << "step " << n;
      }
      // In both variants a final Remove must succeed and leave everything beside the program
      // folder as it was before the cut-off.
      ASSERT_EQ(Remove(), Str(1550)) << "step " << n;
      EXPECT_FALSE(TempHome::Exists(t.Program())) << "step " << n;
      EXPECT_FALSE(TempHome::Exists(Shortcut())) << "step " << n;
      EXPECT_FALSE(TempHome::Exists(Key())) << "step " << n;
      auto after = TempHome::Snapshot(t.Data(), t.Program());
      after.erase(Shortcut());
      EXPECT_EQ(after, beside) << "step " << n;
    }
  }
}

TEST_F(Cutoff, ASecondRunWhileOneIsGoingChangesNothing) {
  struct {
    const char* what;
    bool firstSetup;
    const char* holdAt;
    bool secondSetup;
    bool installed;  // else the account has no data folder and no uninstall entry yet
  } cases[] = {
    {"Setup during Setup's swap", true, "swap", true, true},
    {"Remove during Setup's swap", true, "swap", false, true},
    {"Setup during Remove", false, "delete file", true, true},
    {"Remove during a first Setup", true, "put in place", false, false},
    {"Setup during Remove on an account with nothing", false, "delete file", true, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    std::filesystem::remove_all(t.home + "/.config/registry");
    if (c.installed) InstallWithUsersEntries(c.firstSetup);
    else WritePackage();
    auto users = UsersEntries();
    // The up pipe carries a byte from the first run to the test; the down pipe carries a byte back
    // to release it.
    int up[2], down[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(down), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(up[0]);
      close(down[1]);
      // The child keeps only its ends of the pipes and hands them to the hook, together with the
      // name of the step to hold at.
      setupruns::toTest = up[1], setupruns::fromTest = down[0], setupruns::holdPoint = c.holdAt;
      SetSetupStepHook(setupruns::HoldAtPoint);
      std::string text = c.firstSetup ? Install() : Remove();
      // _exit ends the forked child without running the test framework's teardown. The exit code
      // is 0 only when the first run reports its own success text.
      _exit(text == Str(c.firstSetup ? 1050 : 1550) ? 0 : 1);
    }
    close(up[1]);
    close(down[0]);
    char word = 0;
    // This read blocks until the first run has reached its hold point, so the second run below
    // really overlaps it.
    ASSERT_EQ(read(up[0], &word, 1), 1) << c.what;  // the first run holds
    auto before = State();
    std::string text = c.secondSetup ? Install() : Remove();
    // The second run must refuse, with 1052 and 1080 for Setup or 1552 and 1585 for Remove, and
    // leave State() unchanged.
    EXPECT_EQ(text, c.secondSetup ? Str(1052) + Str(1080) : Str(1552) + Str(1585)) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    // Writing the byte releases the held run, and closing the test's ends lets Wait collect the
    // child's exit code.
    EXPECT_EQ(write(down[1], &word, 1), 1);
    close(up[0]);
    close(down[1]);
    EXPECT_EQ(Wait(pid), 0) << c.what << ": the first run did not finish as it should";
    if (c.firstSetup) {
      if (c.installed) {
        EXPECT_EQ(UsersEntries(), users) << c.what;
      }
      EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << c.what;
      EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"") << c.what;
    } else {
      EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
      // The folders Remove made for its lock went again.
      EXPECT_EQ(TempHome::Exists(t.Data()), c.installed) << c.what;
    }
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(Cutoff, WhatAnInterruptedRunLeftDoesNotBlockTheNext) {
  InstallWithUsersEntries();
  auto users = UsersEntries();
  // A cut-off at a named point must return 42, the same value the step loops treat as stopped
  // there.
  auto cutOff = [&](const char* point) { ASSERT_EQ(CutOffAt(point, [&] { return Install(); }, 1050), 42) << point; };
  struct { const char* what; std::function<void()> leave; } cases[] = {
    {"an empty new folder, cut off before its mark", [&] { std::filesystem::create_directory(t.Program() + ".new"); }},
    {"a temporary menu entry", [&] { TempHome::Write(Shortcut() + ".part", "[Desktop"); }},
    {"a temporary value of the uninstall entry", [&] { TempHome::Write(Key() + "/.v.Ab12Cd", "REG_SZ\nhalf"); }},
    {"the swap cut off between its renames", [&] { cutOff("put in place"); }},
    {"the earlier installation left aside", [&] { cutOff("menu entry"); }},
  };
  for (const auto& c : cases) {
    c.leave();
    std::string text = Install();
    EXPECT_EQ(text, Str(1050)) << c.what;
    EXPECT_EQ(UsersEntries(), users) << c.what;
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
    EXPECT_FALSE(TempHome::Exists(t.Program() + "/Setup.id")) << c.what;
    EXPECT_FALSE(TempHome::Exists(Key() + "/.v.Ab12Cd")) << c.what;
    // The same leftover is made again, so Remove also meets it.
    c.leave();
    text = Remove();
    EXPECT_EQ(text, Str(1552) + Str(1584, t.Program())) << c.what;  // the dot folders stay
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/.settings/view"), "user's view") << c.what;
    // Remove left the user's dot folders in place, so the next case starts from a fresh
    // installation with the user's entries.
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries();
    users = UsersEntries();
  }
}

TEST_F(Cutoff, AScratchFolderThatCannotBeDeletedIsNamedAndStopsBothRuns) {
  // Setup cut off with the earlier installation aside; a folder in it that
  // is root's and write-protected keeps it there for nobody.
  InstallWithUsersEntries(false);
  // Cut off at the menu entry step, the earlier installation stays aside as ".old", as in the case
  // "the earlier installation left aside" above.
  ASSERT_EQ(CutOffAt("menu entry", [&] { return Install(); }, 1050), 42);
  std::string old = t.Program() + ".old", locked = old + "/Modely/Eigene";
  TempHome::Write(locked + "/plan.gim", "x");
  ExpectInFreshProcess([&] {
    // The runs happen in a fresh process that gives up its user. Made read-only first, the locked
    // folder keeps plan.gim from being deleted.
    if (chmod(locked.c_str(), 0555) != 0 || !BecomeNobodyBut(t.root, {locked})) return false;
    auto users = UsersEntries();
    std::string setup = Install(), remove = Remove();
    // Both runs must name ".old" itself: Setup with 1082 and Remove with 1584.
    bool named = setup == SetupSays(1082, old) && remove == RemoveSays(1584, old);
    if (!named) std::fprintf(stderr, "Setup said \"%s\", Remove \"%s\"\n", setup.c_str(), remove.c_str());
    // Nothing of the installation may go: the user's entries, Remove, the uninstall key, the menu
    // entry and the locked file all stay.
    bool kept = UsersEntries() == users && TempHome::Read(t.Program() + "/Remove") == Content(0) &&
                TempHome::Exists(Key()) && TempHome::Exists(Shortcut()) && TempHome::Exists(locked + "/plan.gim");
    if (!kept) std::fprintf(stderr, "Something of the installation went\n");
    return named && kept;
  });
}

TEST_F(Cutoff, AnEntryThatCannotBeTakenOverIsNamed) {
  // Anything in a dot folder that is neither file, folder nor link, and a
  // folder that cannot be read anywhere, may hold the user's entries.
  struct { const char* what; std::string entry; std::function<bool()> make; } cases[] = {
    {"a folder it cannot read", t.Program() + "/Eigene/Projekte",
     [&] { return chmod((t.Program() + "/Eigene/Projekte").c_str(), 0) == 0; }},
    {"a folder it cannot read in a dot folder", t.Program() + "/.settings/alt",
     [&] { return mkdir((t.Program() + "/.settings/alt").c_str(), 0) == 0; }},
    {"a pipe in a dot folder", t.Program() + "/.settings/fifo",
     [&] { return mkfifo((t.Program() + "/.settings/fifo").c_str(), 0644) == 0; }},
    {"a socket deep in a dot folder", t.Program() + "/Modely/.cache/deep/sock",
     [&] {
       sockaddr_un addr{};
       addr.sun_family = AF_UNIX;
       std::string path = t.Program() + "/Modely/.cache/deep/sock";
       // Since addr is zeroed and at most size minus one bytes are copied, sun_path always ends in
       // a zero byte.
       std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
       int fd = socket(AF_UNIX, SOCK_STREAM, 0);
       // bind is tried only when the whole path fits in sun_path, so a path that was cut short
       // makes the case fail rather than bind elsewhere.
       bool ok = fd >= 0 && path.size() < sizeof addr.sun_path &&
                 bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
       // Closing the descriptor leaves the bound socket file on disk, which is the entry Setup has
       // to meet.
       if (fd >= 0) close(fd);
       return ok;
     }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries();
    ExpectInFreshProcess([&] {
      // The entry is made after the switch to nobody, inside the fresh process, so the test's own
      // process is not changed.
      if (!BecomeNobody(t.root) || !c.make()) return false;
      auto before = State();
      std::string text = Install();
      // Setup must fail with 1081, naming the exact entry, and change nothing at all.
      bool named = text == Str(1052) + Str(1081, c.entry);
      if (!named) std::fprintf(stderr, "%s: Setup said \"%s\"\n", c.what, text.c_str());
      bool unchanged = State() == before;
      if (!unchanged) std::fprintf(stderr, "%s: something changed\n", c.what);
      return named && unchanged;
    });
  }
}

TEST_F(Cutoff, RemoveStoppedByAFolderItCannotChangeKeepsItselfAndFinishesLater) {
  // Remove's texts: the detail, naming the program folder when it is 1584.
  struct { const char* what; std::string folder; mode_t mode; unsigned detail; bool menuEntryKept; } cases[] = {
    {"a read-only applications folder", t.Apps(), 0555, 1581, true},
    {"a read-only key of the uninstall entries",
     t.Registry() + "/k.Software/k.Microsoft/k.Windows/k.CurrentVersion/k.Uninstall", 0555, 1583, false},
    {"a folder of the user's it cannot read", t.Program() + "/Modely/Eigene", 0, 1584, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries(false);
    // A user's file below the folder made unreadable in the third case, so Remove cannot delete it
    // while the folder is locked.
    TempHome::Write(t.Program() + "/Modely/Eigene/plan.gim", "user's model");
    ExpectInFreshProcess([&] {
      if (!BecomeNobody(t.root) || chmod(c.folder.c_str(), c.mode) != 0) return false;
      std::string command = Value("UninstallString");
      std::string text = Remove();
      // Only detail 1584 takes an argument, the program folder, as the comment above the table
      // says.
      std::string detail = c.detail == 1584 ? Str(1584, t.Program()) : Str(c.detail);
      // For the read-only uninstall key, the menu entry is already gone when Remove stops; in the
      // other cases it stays. Remove and its command are kept in every case.
      bool kept = text == Str(1552) + detail && TempHome::Read(t.Program() + "/Remove") == Content(0) &&
                  Value("UninstallString") == command && TempHome::Exists(Shortcut()) == c.menuEntryKept;
      if (!kept)
        std::fprintf(stderr, "%s: Remove said \"%s\", Remove %d, command %s, menu entry %d\n", c.what, text.c_str(),
                     TempHome::Exists(t.Program() + "/Remove"), Value("UninstallString").c_str(),
                     TempHome::Exists(Shortcut()));
      // With the mode given back, a second Remove must finish the removal completely.
      if (chmod(c.folder.c_str(), 0755) != 0) return false;
      text = Remove();
      bool finished = text == Str(1550) && !TempHome::Exists(t.Program()) && !TempHome::Exists(Key()) &&
                      !TempHome::Exists(Shortcut());
      if (!finished) std::fprintf(stderr, "%s: the second Remove said \"%s\"\n", c.what, text.c_str());
      return kept && finished;
    });
  }
}
