// The package build: every entry of the file table is required.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include "setup/app/filetable.h"
#include "setup/ker/package.h"
#include "tests/support/temphome.h"

namespace {

int Build(const std::string& stage, const std::string& package) {
  pid_t child = fork();
  if (child == 0) {
    execl(ARD_PKGBUILD, ARD_PKGBUILD, stage.c_str(), package.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entries a package holds, read through to its end; -1 when it is damaged.
int Entries(const std::string& package) {
  int h = PkgOpen(package.c_str(), 0);
  if (h == 0) return -1;
  int n = 0;
  while (PkgSkipEntry(h) == PKG_EXTRACTED) ++n;
  unsigned char extra;
  bool end = PkgRead(h, &extra, 1) == 0;
  PkgClose(h);
  return end ? n : -1;
}

}  // namespace

TEST(PackageBuild, EveryEntryOfTheTableIsRequired) {
  TempHome t;
  std::string stage = t.root + "/stage", package = t.medium + "/Setup.pkg";
  for (int i = 0; i < InstallFileCount; ++i) TempHome::Write(stage + "/" + InstallFileTable[i], InstallFileTable[i]);
  EXPECT_EQ(Build(stage, package), 0);
  EXPECT_EQ(Entries(package), InstallFileCount);

  for (int i : {0, InstallFileCount - 1}) {
    std::string missing = stage + "/" + InstallFileTable[i];
    std::string content = TempHome::Read(missing);
    std::filesystem::remove(package);
    std::filesystem::remove(missing);
    EXPECT_NE(Build(stage, package), 0) << InstallFileTable[i];
    EXPECT_FALSE(TempHome::Exists(package)) << InstallFileTable[i];
    TempHome::Write(missing, content);
  }
}
