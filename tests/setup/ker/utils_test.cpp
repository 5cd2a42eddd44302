// Paths, file and folder operations with their notifications, and the tree removal.
#include "setup/ker/utils.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "platform/modulepath.h"
#include "platform/shellnotify.h"
#include "setup/ker/runstep.h"
#include "tests/support/inchild.h"
#include "tests/support/nobody.h"
#include "tests/support/ownmounts.h"
#include "tests/support/temphome.h"

namespace {

std::vector<std::pair<long, std::string>> notes;
void Record(long event, const char* path) { notes.emplace_back(event, path); }

class Notified : public ::testing::Test {
 protected:
  void SetUp() override {
    notes.clear();
    SetShellNotifyListener(Record);
  }
  void TearDown() override { SetShellNotifyListener(nullptr); }
  TempHome t;
};

}  // namespace

// Each split must return 1. The name is what follows the last slash and the directory is what
// precedes it, with a lone leading slash kept, so "/b.txt" gives "/" and "b.txt". A trailing slash
// is dropped first, so "/a/" gives "/" and "a". Blanks are never trimmed, so "  /x/y  " gives "
// /x" and "y  ".
TEST(SetupPath, DirNameAndJoin) {
  struct { const char* in; const char* dir; const char* name; } cases[] = {
    {"/a/b.txt", "/a", "b.txt"}, {"/b.txt", "/", "b.txt"}, {"/a/", "/", "a"}, {"b.txt", "", "b.txt"},
    {"  /x/y  ", "  /x", "y  "}, {"/data /Ardenta", "/data ", "Ardenta"}, {"/", "/", ""},
  };
  for (const auto& c : cases) {
    char out[SETUP_MAXPATH];
    EXPECT_EQ(GetPathDir(out, c.in, SETUP_MAXPATH), 1) << c.in;
    EXPECT_STREQ(out, c.dir) << c.in;
    EXPECT_EQ(GetPathName(out, c.in, SETUP_MAXPATH), 1) << c.in;
    EXPECT_STREQ(out, c.name) << c.in;
  }
  // An absolute name replaces the directory, so "/Prog" + "/y" is "/y". An empty name yields the
  // directory without its trailing slash, and a trailing slash on the name is dropped, so "sub/"
  // gives "/Prog/sub".
  struct { const char* dir; const char* name; const char* out; } joins[] = {
    {"/Prog", "Katalogy/.x.arc", "/Prog/Katalogy/.x.arc"}, {"/", "x", "/x"}, {"/Prog", "/y", "/y"},
    {"/Prog", "", "/Prog"}, {"/Prog/", "", "/Prog"}, {"", "x", "x"}, {"/Prog", "sub/", "/Prog/sub"},
    {"/data ", "Ardenta", "/data /Ardenta"}, {"/Prog", " x ", "/Prog/ x "},  // names as given
  };
  for (const auto& j : joins) {
    char out[SETUP_MAXPATH];
    EXPECT_EQ(MakePath(out, j.dir, j.name, SETUP_MAXPATH), 1) << j.dir << " + " << j.name;
    EXPECT_STREQ(out, j.out);
  }
}

TEST(SetupPath, TooLongOrTooSmallFails) {
  char out[SETUP_MAXPATH];
  // 258 characters plus "/x" make 260, which with the terminator must not fit in SETUP_MAXPATH
  // bytes, so MakePath returns 0.
  std::string dir = "/" + std::string(257, 'd');  // 258 characters: no room for "/x"
  EXPECT_EQ(MakePath(out, dir.c_str(), "x", SETUP_MAXPATH), 0);
  EXPECT_EQ(GetPathDir(out, std::string(300, 'a').c_str(), SETUP_MAXPATH), 0);
  // "/Prog/x" needs 8 bytes. Given 4, MakePath reports failure but still leaves "/Pr" and a
  // terminator, so the buffer holds a valid C string either way.
  char small[4];
  EXPECT_EQ(MakePath(small, "/Prog", "x", sizeof small), 0);
  EXPECT_EQ(std::string(small).size(), 3u);  // cut, terminated
}

// The path is resolved by text alone: "." is dropped and ".." removes the previous component, and
// no folder has to exist. A relative path is placed under the current directory. If the current
// directory is "/", the expected prefix is "" so the result does not start with "//".
TEST(SetupPath, FullPathIsLexical) {
  char cwd[SETUP_MAXPATH];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  char out[SETUP_MAXPATH];
  EXPECT_EQ(GetFullPath(out, "a/./b/../c/", SETUP_MAXPATH), 1);
  EXPECT_EQ(std::string(out), std::string(cwd == std::string("/") ? "" : cwd) + "/a/c");
  // A ".." already at the root stays there, so "/x/../../y" collapses to "/y".
  EXPECT_EQ(GetFullPath(out, "/x/../../y", SETUP_MAXPATH), 1);
  EXPECT_STREQ(out, "/y");
}

// The directory is the set module name minus its last component. Passing nullptr afterwards clears
// the made-up program path so later tests do not inherit it.
TEST(SetupPath, ModuleDirIsTheProgramsFolder) {
  SetModuleFileName("/opt/medium/Setup");
  char out[SETUP_MAXPATH];
  EXPECT_EQ(GetModuleDir(out, SETUP_MAXPATH), 1);
  EXPECT_STREQ(out, "/opt/medium");
  SetModuleFileName(nullptr);
}

// Reaching a state that already holds counts as success and sends no notification: deleting a
// missing file, creating an existing folder, removing a missing folder. Failures return 0 and also
// send nothing. Only the three real changes land in notes, in order.
TEST_F(Notified, OnlyRealChangesAreNotified) {
  std::string f = t.root + "/f", d = t.root + "/d";
  EXPECT_EQ(DeleteFileNotify(f.c_str()), 1);                      // missing: done already
  // The parent f is missing too at this point, yet the delete still counts as already done.
  EXPECT_EQ(DeleteFileNotify((f + "/below").c_str()), 1);
  EXPECT_TRUE(notes.empty());
  TempHome::Write(f, "x");
  EXPECT_EQ(CreateDirNotify(f.c_str()), 0);                       // a file of that name
  EXPECT_EQ(DeleteFileNotify(f.c_str()), 1);
  EXPECT_EQ(CreateDirNotify(d.c_str()), 1);
  EXPECT_EQ(CreateDirNotify(d.c_str()), 1);                       // exists: fine, no news
  EXPECT_EQ(DeleteFileNotify(d.c_str()), 0);                      // a folder is no file
  TempHome::Write(d + "/x", "x");
  EXPECT_EQ(RemoveDirNotify(d.c_str()), 0);                       // not empty
  std::filesystem::remove(d + "/x");
  EXPECT_EQ(RemoveDirNotify(d.c_str()), 1);
  EXPECT_EQ(RemoveDirNotify(d.c_str()), 1);                       // gone already
  std::vector<std::pair<long, std::string>> want = {{SHCNE_DELETE, f}, {SHCNE_MKDIR, d}, {SHCNE_RMDIR, d}};
  EXPECT_EQ(notes, want);
}

// With '.', names starting with a dot are kept at every depth, and so is each folder that still
// holds one, such as Katalogy. The result is 0 because the root cannot go.
TEST_F(Notified, TreeKeepsDotFilesAndNeverFollowsLinks) {
  std::string p = t.root + "/Ardenta", outside = t.root + "/outside";
  for (const char* f : {"Ardenta", "Katalogy/.StavPrv.arc", "Modely/a.gim", "sub/deep/f", ".dotdir/f"})
    TempHome::Write(p + "/" + f, f);
  TempHome::Write(outside + "/precious", "keep me");
  TempHome::Write(outside + "/.dot", "keep me too");
  // Both links point at outside. The walk must remove them as entries and never descend into them,
  // so outside's files survive both passes.
  std::filesystem::create_directory_symlink(outside, p + "/link");
  std::filesystem::create_directory_symlink(outside, p + "/.dotlink");

  EXPECT_EQ(RemoveDirTree(p.c_str(), '.'), 0);  // the root keeps its dot files
  std::vector<std::string> left = {".dotdir", ".dotdir/f", ".dotlink", "Katalogy", "Katalogy/.StavPrv.arc"};
  EXPECT_EQ(TempHome::Tree(p), left);
  EXPECT_EQ(TempHome::Read(outside + "/precious"), "keep me");

  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 0);  // .dotdir is never entered
  left = {".dotdir", ".dotdir/f"};
  EXPECT_EQ(TempHome::Tree(p), left);
  EXPECT_EQ(TempHome::Tree(outside), (std::vector<std::string>{".dot", "precious"}));
  std::filesystem::remove_all(p + "/.dotdir");
  // With the dot folder gone nothing blocks the walk, so it removes the root itself and returns 1.
  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 1);
  EXPECT_FALSE(TempHome::Exists(p));
  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 1);  // a missing folder is removed already
}

// A root that is a symbolic link is neither entered nor removed, and the call returns 0.
TEST_F(Notified, TreeRootThatIsALinkIsLeftAlone) {
  std::string outside = t.root + "/outside", p = t.root + "/Ardenta";
  TempHome::Write(outside + "/precious", "keep me");
  std::filesystem::create_directory_symlink(outside, p);
  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 0);
  EXPECT_EQ(TempHome::Read(outside + "/precious"), "keep me");
}

// The walk descends only so far. p/d/f near the top is deleted, but the file under 101 nested
// folders stays, so the call returns 0.
TEST_F(Notified, TreeStopsAtItsDepthLimit) {
  std::string p = t.root + "/deep", d = p;
  for (int i = 0; i < 101; ++i) d += "/d";
  // Keeping the deep path within SETUP_MAXPATH shows that depth, not path length, is what stops
  // the walk.
  ASSERT_LT(d.size(), size_t(SETUP_MAXPATH));
  TempHome::Write(d + "/f", "x");
  TempHome::Write(p + "/d/f", "x");
  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 0);
  EXPECT_FALSE(TempHome::Exists(p + "/d/f"));
  EXPECT_TRUE(TempHome::Exists(d + "/f"));  // below level 99
}

namespace {

// A data folder with other programs' files beside the program folder, which
// holds names that trimming would turn into "..", ".StavPrv.arc" or a
// link target, and links out of it.
struct OddTree {
  // data's files say "theirs: " and program's files say "ours: ", so a snapshot shows which side
  // lost anything. The relative link " .. " resolves from program, so it points at data, as
  // Modely/up does. Modely/f points at data's file f.
  explicit OddTree(const std::string& root) : data(root + "/data"), program(data + "/Ardenta") {
    for (const char* f : {"keyrings/login.keyring", "Trash/files/brief.odt", "applications/other.desktop", "f",
                          "Katalogy/.StavPrv.arc", ".StavPrv.arc"})
      TempHome::Write(data + "/" + f, std::string("theirs: ") + f);
    for (const char* f : {" ../f", "\t../f", " ../Katalogy/x", "..\t/f", "Katalogy/ .StavPrv.arc", "Katalogy/.StavPrv.arc",
                          " .StavPrv.arc", "Katalogy/keyrings ", "Modely/a.gim"})
      TempHome::Write(program + "/" + f, std::string("ours: ") + f);
    std::filesystem::create_directory_symlink("..", program + "/ .. ");
    std::filesystem::create_directory_symlink(data, program + "/Modely/up");
    std::filesystem::create_symlink(data + "/f", program + "/Modely/f");
  }
  std::string data, program;
};

// Swaps the folder "sub" of the tree for a link to `outside` when the walk has
// deleted its first file in there.
std::string swapSub, swapOutside;
// Runs as the listener in place of Record. The prefix test with a trailing slash matches only
// entries inside swapSub, not swapSub itself. Clearing swapSub makes the swap happen once and
// tells the test it took place.
void SwapOnDelete(long event, const char* path) {
  if (event != SHCNE_DELETE || swapSub.empty() || std::string(path).compare(0, swapSub.size() + 1, swapSub + "/") != 0) return;
  std::filesystem::rename(swapSub, swapSub + ".real");
  std::filesystem::create_directory_symlink(swapOutside, swapSub);
  swapSub.clear();
}

}  // namespace

// Names are deleted exactly as listed, with blanks and tabs, so no "theirs" file may change. Left
// behind is "..\t", which starts with a dot and so is never entered. With '.',
// Katalogy/.StavPrv.arc and its folder stay as well.
TEST_F(Notified, TreeTakesNamesAsTheFolderGivesThemAndStaysInside) {
  for (char keep : {'\0', '.'}) {
    OddTree tree(t.root + (keep ? "/keep" : "/all"));
    auto before = TempHome::Snapshot(tree.data, tree.program);
    RemoveDirTree(tree.program.c_str(), keep);
    EXPECT_EQ(TempHome::Snapshot(tree.data, tree.program), before) << "keep '" << keep << "'";
    std::vector<std::string> left = {"..\t", "..\t/f"};  // a dot folder
    if (keep) left = {"..\t", "..\t/f", "Katalogy", "Katalogy/.StavPrv.arc"};
    EXPECT_EQ(TempHome::Tree(tree.program), left) << "keep '" << keep << "'";
  }
}

// Once sub has become a link, the deletes still to come must not reach outside's files a, b and c.
TEST_F(Notified, TreeFolderSwappedForALinkDuringTheWalk) {
  std::string p = t.root + "/Ardenta", outside = t.root + "/outside";
  for (const char* f : {"a", "b", "c"}) {
    TempHome::Write(p + "/sub/" + f, "ours");
    TempHome::Write(outside + "/" + f, "theirs");
  }
  auto before = TempHome::Snapshot(outside);
  swapSub = p + "/sub";
  swapOutside = outside;
  SetShellNotifyListener(SwapOnDelete);
  RemoveDirTree(p.c_str(), '\0');
  SetShellNotifyListener(nullptr);
  // If the listener never fired, nothing was swapped and the snapshot comparison would prove
  // nothing.
  ASSERT_TRUE(swapSub.empty()) << "the walk deleted nothing in sub";
  EXPECT_EQ(TempHome::Snapshot(outside), before);
}

TEST_F(Notified, WholeTreeGoesWithWhatTheTrimmedWalkLeaves) {
  // Dot folders, a name Windows-1252 cannot hold, a path past the limit: the
  // plain walk leaves them, the whole one deletes them, links never followed.
  std::string p = t.root + "/Ardenta.old", outside = t.root + "/outside";
  // Two 120-character names put longDir/f past the limit the trimmed walk can name, while
  // DeleteDirTree must still delete it.
  std::string longDir = p + "/" + std::string(120, 'l') + "/" + std::string(120, 'm');
  for (std::string f : {p + "/.dotdir/f", p + "/Modely/\xE2\x9C\x93.gim", longDir + "/f", p + "/Remove"})
    TempHome::Write(f, "x");
  TempHome::Write(outside + "/precious", "keep me");
  std::filesystem::create_directory_symlink(outside, p + "/.link");
  EXPECT_EQ(RemoveDirTree(p.c_str(), '\0'), 0);
  EXPECT_TRUE(TempHome::Exists(p + "/.dotdir/f"));
  EXPECT_TRUE(TempHome::Exists(p + "/Modely/\xE2\x9C\x93.gim"));
  EXPECT_TRUE(TempHome::Exists(longDir + "/f"));
  // Clearing notes keeps RemoveDirTree's notifications out of the checks on DeleteDirTree's.
  notes.clear();
  EXPECT_EQ(DeleteDirTree(p.c_str()), 1);
  EXPECT_FALSE(TempHome::Exists(p));
  EXPECT_EQ(TempHome::Read(outside + "/precious"), "keep me");
  // The shell hears of what can be named, and only of that.
  for (const auto& n : notes) EXPECT_LT(n.second.size(), std::size_t(SETUP_MAXPATH)) << n.second;
  EXPECT_NE(std::find(notes.begin(), notes.end(), std::make_pair(long(SHCNE_DELETE), p + "/.dotdir/f")), notes.end());
}

// RemoveDirTreeExcept spares the named file only at the root, so Modely/Remove is deleted while
// Remove stays. CountDirEntries counts the root's entries except the named one: 4 at first
// ("Remove", "Ardenta", "Modely", ".settings"), 1 after the walk, 0 once .settings is gone. It
// returns -1 for a regular file or a link.
TEST_F(Notified, TreeKeepsTheNamedFileOfItsRootAndCountsWhatIsLeft) {
  std::string p = t.root + "/Ardenta";
  for (const char* f : {"Remove", "Ardenta", "Modely/Remove", ".settings/f"}) TempHome::Write(p + "/" + f, f);
  EXPECT_EQ(CountDirEntries(p.c_str(), nullptr), 4);
  EXPECT_EQ(RemoveDirTreeExcept(p.c_str(), '\0', "Remove"), 0);
  EXPECT_EQ(TempHome::Tree(p), (std::vector<std::string>{".settings", ".settings/f", "Remove"}));
  EXPECT_EQ(CountDirEntries(p.c_str(), "Remove"), 1);
  std::filesystem::remove_all(p + "/.settings");
  EXPECT_EQ(CountDirEntries(p.c_str(), "Remove"), 0);
  EXPECT_EQ(CountDirEntries((p + "/Remove").c_str(), nullptr), -1);  // no folder
  std::filesystem::create_directory_symlink(p, t.root + "/link");
  EXPECT_EQ(CountDirEntries((t.root + "/link").c_str(), nullptr), -1);  // never through a link
}

namespace {

// The paths below dir, one line.
std::string Listed(const std::string& dir) {
  std::string out;
  for (const std::string& path : TempHome::Tree(dir)) out += (out.empty() ? "" : " ") + path;
  return out;
}

// lstat reads the link or folder itself rather than its target. Only the permission bits are
// returned, and 0 when lstat fails.
unsigned Mode(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

}  // namespace

TEST_F(Notified, TreeWalksStayOnTheirFileSystem) {
  // A file system mounted inside the tree: never entered, it stays with its
  // file, and so does every folder above it.
  std::string p = t.root + "/Ardenta.old", mounted = p + "/Eigene/Laufwerk";
  std::filesystem::create_directories(mounted);
  // An empty string from OwnMounts or MountTmpfs means success. Otherwise that text is returned as
  // said and the walks are skipped.
  std::string said = InChild([&] {
    std::string failed = OwnMounts();
    if (failed.empty()) failed = MountTmpfs(mounted);
    if (!failed.empty()) return failed;
    std::pair<const char*, std::function<int()>> walks[] = {
      {"RemoveDirTree", [&] { return RemoveDirTree(p.c_str(), '\0'); }},
      {"RemoveDirTreeExcept", [&] { return RemoveDirTreeExcept(p.c_str(), '\0', "Remove"); }},
      {"DeleteDirTree", [&] { return DeleteDirTree(p.c_str(), "Remove"); }},
    };
    std::string out;
    for (auto& [walk, run] : walks) {
      // The files are written again before each walk because the previous walk deleted them. Each
      // walk returns 0 because nothing on the mounted file system can go, and no folder holding
      // the mount point goes either.
      TempHome::Write(mounted + "/theirs/file", "theirs");
      for (const char* f : {"Modely/a.gim", "Eigene/liste", "Remove"}) TempHome::Write(p + "/" + f, "ours");
      int result = run();
      out += std::string(walk) + " " + std::to_string(result) + ": " + Listed(p) + "\n";
    }
    return out;
  });
  EXPECT_EQ(said,
            "RemoveDirTree 0: Eigene Eigene/Laufwerk Eigene/Laufwerk/theirs Eigene/Laufwerk/theirs/file\n"
            "RemoveDirTreeExcept 0: Eigene Eigene/Laufwerk Eigene/Laufwerk/theirs Eigene/Laufwerk/theirs/file Remove\n"
            "DeleteDirTree 0: Eigene Eigene/Laufwerk Eigene/Laufwerk/theirs Eigene/Laufwerk/theirs/file Remove\n");
}

// Run unprivileged, DeleteDirTree must open write-protected and closed folders far enough to
// delete scratch entirely. RemoveDirTree must leave every mode under program as it was, and a root
// that is a link is refused with 0.
TEST_F(Notified, WholeTreeOpensTheUsersFoldersAndOnlyIt) {
  // The user's write-protected and closed folders at several depths, the root
  // write-protected too; a link out to a write-protected folder of theirs.
  std::string outside = t.root + "/outside";
  TempHome::Write(outside + "/precious", "keep me");
  const std::map<std::string, unsigned> modes = {
    {"", 0555}, {"Katalogy", 0555}, {".settings", 0000}, {"Eigene", 0555},
    {"Eigene/Projekte", 0000}, {"Eigene/Projekte/alt", 0555}, {"Eigene/Projekte/alt/leer", 0000},
  };
  auto build = [&](const std::string& p) {
    for (const char* f : {"Ardenta", "Katalogy/.StavPrv.arc", ".settings/view", "Eigene/Projekte/.liste",
                          "Eigene/Projekte/alt/x"})
      TempHome::Write(p + "/" + f, "user's");
    std::filesystem::create_directories(p + "/Eigene/Projekte/alt/leer");
    std::filesystem::create_directory_symlink(outside, p + "/Eigene/link");
    // Reverse key order sets each subfolder's mode before its parent's. For example,
    // Eigene/Projekte/alt/leer is set before Eigene/Projekte becomes 0000 and unsearchable, and
    // the root, keyed "", is set last.
    for (auto it = modes.rbegin(); it != modes.rend(); ++it) chmod((p + "/" + it->first).c_str(), it->second);
  };
  std::string scratch = t.root + "/Ardenta.old", program = t.root + "/Ardenta", rootLink = t.root + "/Ardenta.new";
  build(scratch);
  build(program);
  // outside must keep mode 0555. A walk that opened folders behind a link would change it here.
  chmod(outside.c_str(), 0555);
  std::filesystem::create_directory_symlink(outside, rootLink);
  std::string said = InChild([&] {
    if (!BecomeNobody(t.root)) return std::string("[cannot become nobody]");
    int deleted = DeleteDirTree(scratch.c_str()), removed = RemoveDirTree(program.c_str(), '\0');
    return std::to_string(deleted) + " " + std::to_string(removed) + " " + std::to_string(DeleteDirTree(rootLink.c_str()));
  });
  EXPECT_EQ(said, "1 0 0");  // gone; the program folder stays; a link is no folder
  EXPECT_FALSE(TempHome::Exists(scratch));
  for (const auto& [path, mode] : modes) EXPECT_EQ(Mode(program + "/" + path), mode) << "RemoveDirTree changed " << path;
  EXPECT_EQ(Mode(outside), 0555u);
  EXPECT_EQ(TempHome::Read(outside + "/precious"), "keep me");
  EXPECT_TRUE(TempHome::Exists(rootLink));
}

namespace {

// Set only in the forked child, so the parent's value stays 0.
int stopAt = 0;
// Installed with SetSetupStepHook. Exit code 42 marks a run cut off at step n, so the parent can
// tell it from a complete run, which exits 0.
void StopAtStep(int n, const char*) {
  if (n == stopAt) _exit(42);
}

}  // namespace

TEST_F(Notified, WholeTreeKeepsItsMarksUntilNothingElseIsLeft) {
  // Cut off at every step, the folder is gone, still marked, or empty; the
  // second mark goes first; the next delete finishes it.
  std::string p = t.root + "/Ardenta.old", remove = p + "/Remove", record = p + "/Setup.rec";
  int exit = 42;
  // Each round cuts DeleteDirTree one step later, until a run completes without reaching stopAt
  // and exits 0. After each cut, a full DeleteDirTree must finish the job.
  for (int n = 1; exit == 42; ++n) {
    // The previous round's final DeleteDirTree removed the tree, so it is rebuilt from scratch.
    std::filesystem::remove_all(p);
    for (const char* f : {"Remove", "Setup.rec", "Ardenta", "Modely/Remove", "Modely/a.gim", ".settings/view"})
      TempHome::Write(p + "/" + f, f);
    pid_t pid = fork();
    if (pid == 0) {
      stopAt = n;
      SetSetupStepHook(StopAtStep);
      _exit(DeleteDirTree(p.c_str(), "Remove", "Setup.rec") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal yields -1, which the assertion rejects.
    exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ASSERT_TRUE(exit == 42 || exit == 0) << "step " << n << ": " << exit;
    std::vector<std::string> left = TempHome::Tree(p);
    left.erase(std::remove_if(left.begin(), left.end(), [](const std::string& e) { return e == "Remove" || e == "Setup.rec"; }),
               left.end());
    // While anything besides the two marks remains, both marks must exist. With only marks left,
    // Setup.rec may not outlive Remove.
    if (!left.empty()) {
      EXPECT_TRUE(TempHome::Exists(remove) && TempHome::Exists(record)) << "step " << n << ": " << Listed(p);
    } else if (TempHome::Exists(p)) {
      EXPECT_TRUE(TempHome::Exists(remove) || !TempHome::Exists(record)) << "step " << n << ": " << Listed(p);
    }
    EXPECT_EQ(DeleteDirTree(p.c_str(), "Remove", "Setup.rec"), 1) << "step " << n;
    EXPECT_FALSE(TempHome::Exists(p)) << "step " << n;
  }
  // Whatever stays keeps both marks.
  std::string deep = p;
  // deep/f lies 100 folders down, out of the walk's reach, so the call returns 0 and both marks
  // stay while Ardenta at the root is still deleted.
  for (int i = 0; i < 100; ++i) deep += "/d";
  for (const std::string& f : {remove, record, deep + "/f", p + "/Ardenta"}) TempHome::Write(f, "x");
  EXPECT_EQ(DeleteDirTree(p.c_str(), "Remove", "Setup.rec"), 0);
  EXPECT_TRUE(TempHome::Exists(remove) && TempHome::Exists(record));
  EXPECT_FALSE(TempHome::Exists(p + "/Ardenta"));
}
