// The package build: every entry of the file table is required.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "setup/app/filetable.h"
#include "setup/ker/package.h"
#include "setup/ker/pkgtable.h"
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

// The names of a package's table, each entry read against its checksum through
// to the package's end; empty when it is damaged.
std::vector<std::string> Entries(const std::string& package) {
  std::vector<std::string> names;
  int h = PkgOpen(package.c_str(), 0);
  PkgTable table;
  bool ok = h != 0 && PkgReadTable(h, &table) == PKG_EXTRACTED;
  for (std::size_t i = 0; ok && i < table.size(); ++i) {
    ok = PkgSkipEntry(h, &table[i].sum) == PKG_EXTRACTED;
    names.push_back(table[i].name);
  }
  unsigned char extra;
  ok = ok && PkgRead(h, &extra, 1) == 0;
  PkgClose(h);
  return ok ? names : std::vector<std::string>();
}

}  // namespace

TEST(PackageBuild, EveryEntryOfTheTableIsRequired) {
  TempHome t;
  std::string stage = t.root + "/stage", package = t.medium + "/Setup.pkg";
  for (int i = 0; i < InstallFileCount; ++i) TempHome::Write(stage + "/" + InstallFileTable[i], InstallFileTable[i]);
  EXPECT_EQ(Build(stage, package), 0);
  EXPECT_EQ(Entries(package), std::vector<std::string>(InstallFileTable, InstallFileTable + InstallFileCount));
  // A changed file changes its checksum: the old package's table no longer fits it.
  std::string first = TempHome::Read(package);
  TempHome::Write(stage + "/Ardenta", "another program");
  EXPECT_EQ(Build(stage, package), 0);
  EXPECT_NE(TempHome::Read(package), first);
  EXPECT_EQ(Entries(package).size(), std::size_t(InstallFileCount));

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
