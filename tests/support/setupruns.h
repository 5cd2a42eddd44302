// Whole runs of Setup and Remove on a temporary home, each with its result
// text, and the means to cut a run off at a counted step or hold it at a named
// point (setup/ker/runstep) in a child process.
#pragma once
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "setup/app/install.h"
#include "setup/app/uninst.h"
#include "setup/ker/runstep.h"
#include "tests/support/setupfixture.h"

namespace setupruns {

// Cuts the run off at step stopAt, or at the first step of stopPoint.
inline int stopAt = 0;
inline const char* stopPoint = nullptr;
inline void StopAtStep(int n, const char* point) {
  if (n == stopAt || (stopPoint != nullptr && std::strcmp(point, stopPoint) == 0)) _exit(42);
}

// Holds the run at the first step of holdPoint: tells the test through one
// pipe and waits for its word on the other.
inline const char* holdPoint = nullptr;
inline int toTest = -1, fromTest = -1;
inline void HoldAtPoint(int, const char* point) {
  if (holdPoint == nullptr || std::strcmp(point, holdPoint) != 0) return;
  holdPoint = nullptr;
  char c = 'h';
  if (write(toTest, &c, 1) != 1 || read(fromTest, &c, 1) != 1) _exit(43);
}

// The process's exit code, or -1 when it did not exit.
inline int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace setupruns

class SetupRuns : public SetupFixture {
 protected:
  void TearDown() override {
    SetSetupStepHook(nullptr);
    SetupFixture::TearDown();
  }
  // Each run's result text.
  std::string Install() { return RunWith(SetupResources, InstallRun); }
  std::string Remove() { return RunWith(RemoveResources, UninstallRun); }
  std::string RunWith(const ResModule& resources, void (*run)(WizResult*)) {
    UseResources(resources);
    WizResult r;
    run(&r);
    std::string text = Text(r);
    WizResFree(WizResultText(&r));
    return text;
  }
  // Texts of either program's string table, by their ids.
  static std::string Str(unsigned id) {
    UseResources(id < 1500 ? SetupResources : RemoveResources);
    return FindResourceString(id);
  }
  static std::string Str(unsigned id, const std::string& arg) {
    std::string s = Str(id);
    return s.replace(s.find("%s"), 2, arg);
  }
  static std::string SetupSays(unsigned detail, const std::string& arg) { return Str(1052) + Str(detail, arg); }
  static std::string RemoveSays(unsigned detail, const std::string& arg) { return Str(1552) + Str(detail, arg); }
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
  // Runs `run` in a child process with the step hook set up by `hook`; its
  // exit code: 0 when the run said text `ok`, 42 when it was cut off.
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
    return setupruns::Wait(pid);
  }
  int CutOffAt(int n, const std::function<std::string()>& run, unsigned ok) {
    return InChild([n] { setupruns::stopAt = n, SetSetupStepHook(setupruns::StopAtStep); }, run, ok);
  }
  int CutOffAt(const char* point, const std::function<std::string()>& run, unsigned ok) {
    return InChild([point] { setupruns::stopPoint = point, SetSetupStepHook(setupruns::StopAtStep); }, run, ok);
  }
  std::map<std::string, std::string> State() const { return TempHome::Snapshot(t.root, t.medium); }
};
