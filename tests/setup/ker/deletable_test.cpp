// Whether a folder tree can be deleted whole, told before anything changes,
// and what DeleteDirTree then does with it.
#include "setup/ker/deletable.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "setup/ker/utils.h"
#include "tests/support/inchild.h"
#include "tests/support/nobody.h"
#include "tests/support/ownmounts.h"
#include "tests/support/temphome.h"

namespace {

// CheckTreeDeletable's answer, the folder it names, and whether DeleteDirTree
// then takes the tree away.
std::string CheckThenDelete(const std::string& dir) {
  // Preset to a marker so that an answer which never writes the entry would show up; every
  // expected line has either '' or a folder here.
  std::string entry = "<unset>";
  int result = CheckTreeDeletable(dir.c_str(), &entry);
  int deleted = DeleteDirTree(dir.c_str());
  // Reads as code, quoted entry, then "gone" only when DeleteDirTree reported success and the
  // folder is really absent, for example "1 '.../c/missing' gone".
  return std::to_string(result) + " '" + entry + "' " + (deleted && !TempHome::Exists(dir) ? "gone" : "stays");
}

}  // namespace

TEST(TreeDeletable, FirstObstacleNamedAndWhatDeleteDirTreeThenDoes) {
  TempHome t;
  const std::string c = t.root + "/c";
  std::string levels99, levels100;
  // levels99 holds 99 "d/" parts, so levels99 + "f" puts a file 99 folders down. levels100 adds a
  // 100th folder, which the code-4 answer names.
  for (int i = 0; i < 99; ++i) levels99 += "d/";
  levels100 = levels99 + "d";
  // "/long/" is 6 characters, so substr(c.size() + 6) below gives the name relative to c/long: two
  // folders of 120 characters each.
  const std::string longName = c + "/long/" + std::string(120, 'l') + "/" + std::string(120, 'm');
  struct Case {
    const char* what;
    std::string dir;
    std::vector<std::string> files;  // below dir
    std::vector<std::pair<std::string, unsigned>> modes;  // set deepest first
    std::vector<std::string> theirs;  // folders that stay root's
    std::string said;  // as nobody
  } cases[] = {
    {"a plain tree", c + "/plain", {"Ardenta", ".settings/view", "Eigene/Projekte/.liste"}, {}, {},
     "0 '' gone"},
    {"the user's write-protected folders, the root too", c + "/own", {"Katalogy/.StavPrv.arc", "Eigene/alt/x"},
     {{"Eigene/alt", 0555}, {"Eigene", 0555}, {"Katalogy", 0555}, {"", 0555}}, {}, "0 '' gone"},
    {"99 levels, as deep as the walks go", c + "/limit", {levels99 + "f"}, {}, {}, "0 '' gone"},
    {"100 levels", c + "/deep", {levels100 + "/f"}, {}, {}, "4 '" + c + "/deep/" + levels100 + "' stays"},
    {"a closed folder of the user's", c + "/closed", {"Katalogy/.StavPrv.arc"}, {{"Katalogy", 0000}}, {},
     "1 '" + c + "/closed/Katalogy' gone"},
    {"a folder listed but not searched", c + "/listed", {"Eigene/x"}, {{"Eigene", 0444}}, {},
     "1 '" + c + "/listed/Eigene' gone"},
    {"another's write-protected folder", c + "/theirs", {"Katalogy/Alt/x"}, {{"Katalogy/Alt", 0555}},
     {c + "/theirs/Katalogy/Alt"}, "2 '" + c + "/theirs/Katalogy/Alt' stays"},
    {"another's write-protected root", c + "/theirroot", {"x"}, {{"", 0555}}, {c + "/theirroot"},
     "2 '" + c + "/theirroot' stays"},
    {"another's folder open to all", c + "/open", {"Katalogy/x"}, {{"Katalogy", 0777}}, {c + "/open/Katalogy"},
     "0 '' gone"},
    {"a name in Windows-1252", c + "/ansi", {"f\xC3\xBCr/x"}, {{"f\xC3\xBCr", 0000}}, {},
     "1 '" + c + "/ansi/f\xFCr' gone"},
    {"a name Windows-1252 lacks", c + "/utf8", {"\xE2\x9C\x93/x"}, {{"\xE2\x9C\x93", 0000}}, {},
     "1 '" + c + "/utf8' gone"},
    {"a path past 259 characters", c + "/long", {longName.substr(c.size() + 6) + "/x"},
     {{longName.substr(c.size() + 6), 0000}}, {}, "1 '" + c + "/long' gone"},
    {"missing", c + "/missing", {}, {}, {}, "1 '" + c + "/missing' gone"},
  };
  std::vector<std::string> theirs;
  // Every tree is built and its modes are set in this process before the checks run as nobody. The
  // folders in theirs are collected for BecomeNobodyBut.
  for (const Case& k : cases) {
    for (const std::string& f : k.files) TempHome::Write(k.dir + "/" + f, "x");
    for (const auto& [path, mode] : k.modes) ASSERT_EQ(chmod((k.dir + "/" + path).c_str(), mode), 0) << path;
    theirs.insert(theirs.end(), k.theirs.begin(), k.theirs.end());
  }
  std::string link = c + "/link";
  // The link is checked before the cases, yet "a plain tree" still expects 0 and gone, so the
  // link's check and delete must not have reached c/plain.
  std::filesystem::create_directory_symlink(c + "/plain", link);
  // The child's output is compared whole with want, so a failed switch to nobody shows up as the
  // bracketed message instead of the case lines.
  std::string said = InChild([&] {
    if (!BecomeNobodyBut(t.root, theirs)) return std::string("[cannot become nobody]");
    std::string out = "a link in place of the folder: " + CheckThenDelete(link) + "\n";
    for (const Case& k : cases) out += std::string(k.what) + ": " + CheckThenDelete(k.dir) + "\n";
    return out;
  });
  // In these cases, 0 goes with a tree that can go, 1 with a closed or unsearchable folder, an
  // awkward name or path, a missing folder or a link, 2 with root's write-protected folder, and 4
  // with the 100th level. Only the 1 answers for the link and the 2 and 4 answers end with
  // "stays".
  std::string want = "a link in place of the folder: 1 '" + link + "' stays\n";
  for (const Case& k : cases) want += std::string(k.what) + ": " + k.said + "\n";
  EXPECT_EQ(said, want);
}

TEST(TreeDeletable, RootMayAlways) {
  TempHome t;
  std::string p = t.root + "/Ardenta.old";
  for (const char* f : {"Katalogy/.StavPrv.arc", "Eigene/x"}) TempHome::Write(p + "/" + f, "x");
  // Taking every right from both folders and from the root itself does not hinder root: the answer
  // is still 0 with an empty entry, and the tree goes.
  for (const char* d : {"/Katalogy", "/Eigene", ""}) chmod((p + d).c_str(), 0000);
  ASSERT_EQ(geteuid(), 0u) << "these tests run as root";
  EXPECT_EQ(CheckThenDelete(p), "0 '' gone");
}

TEST(TreeDeletable, AnotherFileSystemIsInTheWay) {
  TempHome t;
  std::string p = t.root + "/Ardenta.old", mounted = p + "/Eigene/Laufwerk";
  std::filesystem::create_directories(mounted);
  TempHome::Write(p + "/Katalogy/.StavPrv.arc", "x");
  std::string said = InChild([&] {
    // An empty string from OwnMounts or MountTmpfs means success. Any other text becomes the
    // child's output, so the final comparison fails and shows that message.
    std::string failed = OwnMounts();
    if (failed.empty()) failed = MountTmpfs(mounted);
    if (!failed.empty()) return failed;
    std::string entry;
    // A tmpfs at Eigene/Laufwerk gives code 3 naming that mount point. Afterwards a tmpfs over p
    // itself gives code 3 naming p.
    std::string out = std::to_string(CheckTreeDeletable(p.c_str(), &entry)) + " '" + entry + "'\n";
    failed = MountTmpfs(p);
    if (!failed.empty()) return out + failed;
    out += std::to_string(CheckTreeDeletable(p.c_str(), &entry)) + " '" + entry + "'\n";
    return out;
  });
  EXPECT_EQ(said, "3 '" + mounted + "'\n3 '" + p + "'\n");
}
