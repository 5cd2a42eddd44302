// Setup and Remove cut off at any step, meeting a second run, finding what an
// interrupted run left, and failing on what they cannot take over or delete:
// the user's entries stay whole and a new run finishes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include "setup/app/install.h"
#include "setup/app/uninst.h"
#include "setup/ker/runstep.h"
#include "tests/support/setupfixture.h"

namespace {

int stopAt = 0;
void StopAtStep(int n, const char*) {
  if (n == stopAt) _exit(42);
}

// Holds the run at the first step of holdPoint: tells the test through one
// pipe and waits for its word on the other.
const char* holdPoint = nullptr;
int toTest = -1, fromTest = -1;
void HoldAtPoint(int, const char* point) {
  if (holdPoint == nullptr || std::strcmp(point, holdPoint) != 0) return;
  holdPoint = nullptr;
  char c = 'h';
  if (write(toTest, &c, 1) != 1 || read(fromTest, &c, 1) != 1) _exit(43);
}

// The process's exit code, or -1 when it did not exit.
int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class Cutoff : public SetupFixture {
 protected:
  void TearDown() override {
    SetSetupStepHook(nullptr);
    SetupFixture::TearDown();
  }
  // Each run's result text; the string table is the program's afterwards, for Str.
  std::string Install() {
    UseResources(SetupResources);
    WizResult r;
    InstallRun(&r);
    std::string text = Text(r);
    WizResFree(WizResultText(&r));
    return text;
  }
  std::string Remove() {
    UseResources(RemoveResources);
    WizResult r;
    UninstallRun(&r);
    std::string text = Text(r);
    WizResFree(WizResultText(&r));
    return text;
  }
  // An installation holding the user's catalogue and dot entries at several depths.
  void InstallWithUsersEntries(bool dotFolders = true) {
    WritePackage();
    std::string text = Install();
    ASSERT_EQ(text, Str(1050));
    TempHome::Write(t.Program() + "/Katalogy/.StavPrv.arc", "user's walls");
    if (!dotFolders) return;
    TempHome::Write(t.Program() + "/.settings/view", "user's view");
    TempHome::Write(t.Program() + "/Eigene/Projekte/.liste", "user's list");
    TempHome::Write(t.Program() + "/Modely/.cache/deep/a", std::string(20000, 'c'));
    std::filesystem::create_symlink("../Katalogy/.StavPrv.arc", t.Program() + "/Eigene/.link");
  }
  // Every entry of the program folder on a path with a component starting with ".".
  std::map<std::string, std::string> UsersEntries() const {
    std::map<std::string, std::string> out;
    for (const auto& [path, what] : TempHome::Snapshot(t.Program()))
      if (path.find("/.", t.Program().size()) != std::string::npos) out[path] = what;
    return out;
  }
  // What an interrupted run may leave beside the program folder and the menu entry.
  std::vector<std::string> Scratch() const {
    std::vector<std::string> left;
    for (const std::string& p : {t.Program() + ".new", t.Program() + ".old", Shortcut() + ".part"})
      if (TempHome::Exists(p)) left.push_back(p);
    return left;
  }
  // Runs `run` in a child process with the step hook set up by `hook`; its exit code.
  int InChild(const std::function<void()>& hook, const std::function<std::string()>& run, unsigned ok) {
    pid_t pid = fork();
    if (pid == 0) {
      hook();
      try {
        std::string text = run();
        _exit(text == Str(ok) ? 0 : 1);
      } catch (...) {
        _exit(2);
      }
    }
    return Wait(pid);
  }
  std::map<std::string, std::string> State() const { return TempHome::Snapshot(t.root, t.medium); }
};

}  // namespace

TEST_F(Cutoff, SetupCutOffAtEachStepIsFinishedByTheNextRun) {
  InstallWithUsersEntries();
  auto users = UsersEntries();
  ASSERT_EQ(users.size(), 9u);
  int exit = 42;
  for (int n = 1; exit == 42; ++n) {
    exit = InChild([n] { stopAt = n, SetSetupStepHook(StopAtStep); }, [&] { return Install(); }, 1050);
    ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n << ": " << exit;
    std::string text = Install();
    ASSERT_EQ(text, Str(1050)) << "step " << n;
    EXPECT_EQ(UsersEntries(), users) << "step " << n;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << "step " << n;
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << "step " << n;
    EXPECT_TRUE(TempHome::Exists(Shortcut())) << "step " << n;
    EXPECT_EQ(Value("UninstallString"), "REG_SZ\n\"" + t.Program() + "/Remove\"") << "step " << n;
  }
}

TEST_F(Cutoff, RemoveCutOffAtEachStepIsFinishedByTheNextRun) {
  int exit = 42;
  for (int n = 1; exit == 42; ++n) {
    InstallWithUsersEntries(false);
    exit = InChild([n] { stopAt = n, SetSetupStepHook(StopAtStep); }, [&] { return Remove(); }, 1550);
    ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n << ": " << exit;
    // While the uninstall entry is there, the Remove it names is there.
    if (TempHome::Exists(Key())) {
      EXPECT_EQ(TempHome::Read(t.Program() + "/Remove"), Content(0)) << "step " << n;
    }
    std::string text = Remove();
    ASSERT_EQ(text, Str(1550)) << "step " << n;
    EXPECT_FALSE(TempHome::Exists(t.Program())) << "step " << n;
    EXPECT_FALSE(TempHome::Exists(Shortcut())) << "step " << n;
    EXPECT_FALSE(TempHome::Exists(Key())) << "step " << n;
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << "step " << n;
  }
}

TEST_F(Cutoff, ASecondRunWhileOneIsGoingChangesNothing) {
  struct {
    const char* what;
    bool firstSetup;
    const char* holdAt;
    bool secondSetup;
  } cases[] = {
    {"Setup during Setup's swap", true, "swap", true},
    {"Remove during Setup's swap", true, "swap", false},
    {"Setup during Remove", false, "delete file", true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries(c.firstSetup);
    auto users = UsersEntries();
    int up[2], down[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(down), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(up[0]);
      close(down[1]);
      toTest = up[1], fromTest = down[0], holdPoint = c.holdAt;
      SetSetupStepHook(HoldAtPoint);
      std::string text = c.firstSetup ? Install() : Remove();
      _exit(text == Str(c.firstSetup ? 1050 : 1550) ? 0 : 1);
    }
    close(up[1]);
    close(down[0]);
    char word = 0;
    ASSERT_EQ(read(up[0], &word, 1), 1) << c.what;  // the first run holds
    auto before = State();
    std::string text = c.secondSetup ? Install() : Remove();
    EXPECT_EQ(text, c.secondSetup ? Str(1052) + Str(1080) : Str(1552) + Str(1585)) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    EXPECT_EQ(write(down[1], &word, 1), 1);
    close(up[0]);
    close(down[1]);
    EXPECT_EQ(Wait(pid), 0) << c.what << ": the first run did not finish as it should";
    if (c.firstSetup) {
      EXPECT_EQ(UsersEntries(), users) << c.what;
      EXPECT_EQ(TempHome::Read(t.Program() + "/Ardenta"), Content(1)) << c.what;
    } else {
      EXPECT_FALSE(TempHome::Exists(t.Program())) << c.what;
    }
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(Cutoff, WhatAnInterruptedRunLeftDoesNotBlockTheNext) {
  InstallWithUsersEntries();
  auto users = UsersEntries();
  struct { const char* what; std::function<void()> leave; } cases[] = {
    {"a new folder beside the installation",
     [&] { TempHome::Write(t.Program() + ".new/Katalogy/.StavPrv.arc", "half a copy"); }},
    {"the earlier folder beside the installation",
     [&] { TempHome::Write(t.Program() + ".old/Katalogy/.StavPrv.arc", "an earlier copy"); }},
    {"a temporary menu entry", [&] { TempHome::Write(Shortcut() + ".part", "[Desktop"); }},
    {"the installation aside and an incomplete new one",
     [&] {
       std::filesystem::rename(t.Program(), t.Program() + ".old");
       TempHome::Write(t.Program() + ".new/Ardenta", "half");
     }},
  };
  for (const auto& c : cases) {
    c.leave();
    std::string text = Install();
    EXPECT_EQ(text, Str(1050)) << c.what;
    EXPECT_EQ(UsersEntries(), users) << c.what;
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
    c.leave();
    text = Remove();
    EXPECT_EQ(text, Str(1552) + Str(1584, t.Program())) << c.what;  // the dot folders stay
    EXPECT_EQ(Scratch(), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/Katalogy/.StavPrv.arc"), "") << c.what;
    EXPECT_EQ(TempHome::Read(t.Program() + "/.settings/view"), "user's view") << c.what;
    std::filesystem::remove_all(t.Data());
    InstallWithUsersEntries();
    users = UsersEntries();
  }
}

TEST_F(Cutoff, AnEntryThatCannotBeTakenOverIsNamed) {
  InstallWithUsersEntries();
  std::string folder = t.Program() + "/Eigene/Projekte";
  ExpectInFreshProcess([&] {
    if (!BecomeNobody(t.root) || chmod(folder.c_str(), 0) != 0) return false;
    auto before = State();
    std::string text = Install();
    bool named = text == Str(1052) + Str(1081, folder);
    if (!named) std::fprintf(stderr, "Setup said \"%s\"\n", text.c_str());
    bool unchanged = State() == before;
    if (!unchanged) std::fprintf(stderr, "Something changed\n");
    return named && unchanged;
  });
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
    TempHome::Write(t.Program() + "/Modely/Eigene/plan.gim", "user's model");
    ExpectInFreshProcess([&] {
      if (!BecomeNobody(t.root) || chmod(c.folder.c_str(), c.mode) != 0) return false;
      std::string command = Value("UninstallString");
      std::string text = Remove();
      std::string detail = c.detail == 1584 ? Str(1584, t.Program()) : Str(c.detail);
      bool kept = text == Str(1552) + detail && TempHome::Read(t.Program() + "/Remove") == Content(0) &&
                  Value("UninstallString") == command && TempHome::Exists(Shortcut()) == c.menuEntryKept;
      if (!kept)
        std::fprintf(stderr, "%s: Remove said \"%s\", Remove %d, command %s, menu entry %d\n", c.what, text.c_str(),
                     TempHome::Exists(t.Program() + "/Remove"), Value("UninstallString").c_str(),
                     TempHome::Exists(Shortcut()));
      if (chmod(c.folder.c_str(), 0755) != 0) return false;
      text = Remove();
      bool finished = text == Str(1550) && !TempHome::Exists(t.Program()) && !TempHome::Exists(Key()) &&
                      !TempHome::Exists(Shortcut());
      if (!finished) std::fprintf(stderr, "%s: the second Remove said \"%s\"\n", c.what, text.c_str());
      return kept && finished;
    });
  }
}
