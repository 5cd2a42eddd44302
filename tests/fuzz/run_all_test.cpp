// The fuzz runner: a target passes only when it ends well and no sanitizer reported.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FuzzRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ardfuzzXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    build = tmpl;
    fs::create_directories(build / "fuzz");
  }
  void TearDown() override { fs::remove_all(build); }

  // A stand-in target: a script that writes the given line to its error stream and
  // ends with the given code.
  void Target(const std::string& stderrLine, int code, const std::string& name = "fuzz_probe") {
    const fs::path target = build / "fuzz" / name;
    std::ofstream(target) << "#!/bin/sh\n"
                          << "echo \"options: $UBSAN_OPTIONS\" >&2\n"
                          << "echo '" << stderrLine << "' >&2\n"
                          << "exit " << code << "\n";
    fs::permissions(target, fs::perms::owner_all);
  }
  // Runs the runner over the build folder, after the given variable settings;
  // its exit status.
  int Run(const std::string& env = "") {
    const std::string cmd = env + "bash '" + ARD_SOURCE_DIR + "/fuzz/run_all.sh' '" + build.string() +
                            "' 1 >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() {
    std::ifstream in(build / "fuzz_probe.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path build;
};

TEST_F(FuzzRunner, AnySanitizerReportFailsTheRunEvenWithExitCodeZero) {
  const struct {
    const char* line;
    int code;
    int want;
  } cases[] = {
      {"Done 1000 runs in 1 second(s)", 0, 0},
      {"a.cpp:3:7: runtime error: signed integer overflow: 2147483647 + 1", 0, 1},
      {"==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1", 0, 1},
      {"SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:7", 0, 1},
      {"==1==ERROR: LeakSanitizer: detected memory leaks", 0, 1},
      {"Done 1000 runs in 1 second(s)", 77, 1},
  };
  for (const auto& c : cases) {
    Target(c.line, c.code);
    EXPECT_EQ(Run(), c.want) << c.line << " / exit " << c.code;
  }
}

TEST_F(FuzzRunner, UndefinedBehaviourHaltsTheTarget) {
  Target("Done", 0);
  ASSERT_EQ(Run(), 0);
  EXPECT_NE(Log().find("halt_on_error=1"), std::string::npos) << Log();
}

TEST_F(FuzzRunner, EveryTargetRunsAndOneFailingFailsTheRun) {
  // The targets run side by side; the run waits for all and judges each. A
  // target that cannot start (no temporary folder for its corpus) fails the
  // run, whatever an earlier run left beside it.
  const char* clean = "Done 1000 runs in 1 second(s)";
  const char* report = "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1";
  const struct {
    const char* first;
    const char* last;
    bool cannotStart;
    int want;
  } cases[] = {{clean, clean, false, 0}, {clean, report, false, 1}, {report, clean, false, 1}, {clean, clean, true, 1}};
  for (const auto& c : cases) {
    Target(c.first, 0, "fuzz_a");
    Target(c.last, 0, "fuzz_z");
    for (const char* name : {"fuzz_a", "fuzz_z"}) {
      fs::remove(build / (std::string(name) + ".log"));
      if (c.cannotStart) {
        std::ofstream(build / (std::string(name) + ".status")) << "0\n";
        std::ofstream(build / (std::string(name) + ".log")) << clean << "\n";
      }
    }
    EXPECT_EQ(Run(c.cannotStart ? "TMPDIR=/nonexistent/tmp " : ""), c.want)
        << c.first << " / " << c.last << (c.cannotStart ? " / cannot start" : "");
    for (const char* name : {"fuzz_a", "fuzz_z"}) {
      EXPECT_EQ(fs::exists(build / (std::string(name) + ".log")), !c.cannotStart) << name;
    }
  }
}

TEST_F(FuzzRunner, NoTargetIsAFailure) {
  EXPECT_EQ(Run(), 1);
}

}  // namespace
