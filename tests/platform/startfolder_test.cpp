// Where the program works once started: the documents folder (or the home
// folder) when the menu entry asks for it or when it was started in its own
// folder, which Setup replaces and Remove deletes; a document named on the
// command line is found from where it was started.
#include "platform/startfolder.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/modulepath.h"
#include "platform/shelllink.h"
#include "tests/support/inchild.h"
#include "tests/support/nobody.h"
#include "tests/support/ownmounts.h"
#include "tests/support/temphome.h"

namespace {

// How the folder started in is mounted, in the child's own mounts.
enum class Mount { kNone, kBind, kOverlay };

// Runs EnterStartFolder in a child started in `from` (the menu entry's
// variable set or not), as nobody when asked, `from` first mounted over the
// program folder as asked: where it went, the document as it takes it, and
// what a program it starts sees of the variable.
std::string Start(const TempHome& t, const std::string& from, bool menu, const char* document, bool nobody,
                  Mount mount) {
  return InChild([&] {
    if (mount != Mount::kNone) {
      std::string failed = OwnMounts();
      if (failed.empty() && mount == Mount::kBind) failed = MountBind(t.Program(), from);
      if (failed.empty() && mount == Mount::kOverlay) failed = MountOverlay(t.Program(), t.root + "/leer", from);
      struct stat program, there;
      if (failed.empty() && (stat(t.Program().c_str(), &program) != 0 || stat(from.c_str(), &there) != 0 ||
                             program.st_ino != there.st_ino || (program.st_dev == there.st_dev) != (mount == Mount::kBind)))
        failed = "[not the program folder's number, on its device only when bound]";
      if (!failed.empty()) return failed;
    }
    if (nobody && !BecomeNobodyBut(t.root, {t.home + "/Verschlossen"})) return std::string("[not nobody]");
    if (chdir(from.c_str()) != 0) return std::string("[no chdir]");
    if (menu) setenv(DesktopEntryStartVar, DesktopEntryStartDocuments, 1);
    std::string taken = EnterStartFolder(document);
    char cwd[4096];
    std::string said = std::string(getcwd(cwd, sizeof cwd) ? cwd : "?") + " | " + taken + " | ";
    if (FILE* child = popen("printf %s \"${ARDENTA_START_IN-unset}\"", "r")) {
      char buf[64] = {};
      said += fgets(buf, sizeof buf, child) ? buf : "";
      pclose(child);
    }
    return said;
  });
}

// A program started in `from`, as its menu entry starts it when asked (the
// start variable set), asked line by line which folders it takes for its own
// folder or one below it.
class RunningProgram {
 public:
  RunningProgram(const std::string& file, const std::string& from, bool menu) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      if (menu) setenv(DesktopEntryStartVar, DesktopEntryStartDocuments, 1);
      if (chdir(from.c_str()) == 0) execl(file.c_str(), file.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    // Nothing is replaced before the program has started as it does.
    char line[16] = {};
    if (from_ != nullptr && (fgets(line, sizeof line, from_) == nullptr || std::string(line) != "started\n")) {
      fclose(from_);
      from_ = nullptr;
    }
  }
  ~RunningProgram() {
    if (to_ != nullptr) fclose(to_);
    if (from_ != nullptr) fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // One answer a folder: "1" taken for the program folder, "0" not.
  std::string Ask(const std::vector<std::string>& dirs) {
    std::string said;
    for (const std::string& dir : dirs) {
      char line[8] = {};
      if (to_ == nullptr || from_ == nullptr || fprintf(to_, "%s\n", dir.c_str()) < 0 || fflush(to_) != 0 ||
          fgets(line, sizeof line, from_) == nullptr)
        return said + "[no answer]";
      said += std::string(line).substr(0, 1);
    }
    return said;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace

TEST(StartFolder, MenuEntryOrOwnFolderLeadsToTheDocuments) {
  TempHome t;
  const std::string program = t.Program(), docs = t.home + "/Dokumente", dirs = t.home + "/.config/user-dirs.dirs";
  std::filesystem::create_directories(program + "/Katalogy");
  std::filesystem::create_directories(t.Data() + "/Ardenta2");
  std::filesystem::create_directories(t.home + "/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B");
  std::filesystem::create_directories(t.home + "/Verschlossen");
  chmod((t.home + "/Verschlossen").c_str(), 0700);  // root's: nobody cannot enter it
  std::filesystem::create_directory_symlink(program, t.home + "/Verweis");
  for (const char* dir : {"/Gebunden", "/Kopie"}) std::filesystem::create_directories(t.home + dir);
  std::filesystem::create_directories(t.root + "/leer");
  SetModuleFileName((program + "/Ardenta").c_str());
  const std::string russian = "XDG_DOCUMENTS_DIR=\"$HOME/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B\"\n";
  struct {
    const char* what;
    std::string dirs, from;
    bool menu;
    const char* document;
    bool nobody;
    std::string said;
    Mount mount = Mount::kNone;
  } cases[] = {
    {"menu entry", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", t.root, true, nullptr, false, docs + " |  | unset"},
    {"menu entry, a name Windows-1252 cannot hold", russian, t.root, true, nullptr, false, t.home + " |  | unset"},
    {"menu entry, documents not to be entered", "XDG_DOCUMENTS_DIR=\"$HOME/Verschlossen\"\n", t.root, true, nullptr,
     true, t.home + " |  | unset"},
    {"own folder", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", program, false, "halle.sc1", false,
     docs + " | " + program + "/halle.sc1 | unset"},
    {"below it, a name Windows-1252 cannot hold", russian, program + "/Katalogy", false, "../h.sc1", false,
     t.home + " | " + program + "/Katalogy/../h.sc1 | unset"},
    {"through a link", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", t.home + "/Verweis", false, "/abs.sc1", false,
     docs + " | /abs.sc1 | unset"},
    {"under another mount path", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", t.home + "/Gebunden", false, "h.sc1", false,
     docs + " | " + t.home + "/Gebunden/h.sc1 | unset", Mount::kBind},
    {"a copy on another file system with its folder number", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
     t.home + "/Kopie", false, "h.sc1", false, t.home + "/Kopie | h.sc1 | unset", Mount::kOverlay},
    {"a folder beside it of a longer name", "", t.Data() + "/Ardenta2", false, "halle.sc1", false,
     t.Data() + "/Ardenta2 | halle.sc1 | unset"},
    {"elsewhere", "", t.root, false, nullptr, false, t.root + " |  | unset"},
  };
  for (const auto& c : cases) {
    TempHome::Write(dirs, c.dirs);
    EXPECT_EQ(Start(t, c.from, c.menu, c.document, c.nobody, c.mount), c.said) << c.what;
  }
  SetModuleFileName(nullptr);
}

TEST(StartFolder, TheProgramFolderReplacedWhileItRunsIsStillKnown) {
  // As an update does it: the folder renamed away, a new one put in its place,
  // the old one deleted after. From the menu entry the program never asks
  // where it started, and is asked nothing before the update.
  const struct {
    const char* what;
    bool menu, askedBefore;
  } orders[] = {
    {"started in its own folder, asked before", false, true},
    {"started from the menu entry, asked nothing before", true, false},
  };
  for (const auto& o : orders) {
    TempHome t;
    const std::string program = t.Program(), old = t.Data() + "/Ardenta.old", docs = t.home + "/Dokumente";
    std::filesystem::create_directories(program + "/Katalogy");
    std::filesystem::copy_file(ARD_FOLDER_PROBE, program + "/Ardenta");
    std::filesystem::permissions(program + "/Ardenta", std::filesystem::perms::owner_all);
    RunningProgram running(program + "/Ardenta", o.menu ? t.home : program, o.menu);
    if (o.askedBefore)
      EXPECT_EQ(running.Ask({program, program + "/Katalogy", docs, t.Data()}), "1100") << o.what << ", as started";

    ASSERT_EQ(rename(program.c_str(), old.c_str()), 0) << o.what;
    std::filesystem::create_directories(program + "/Katalogy/Eigene");
    EXPECT_EQ(running.Ask({program, program + "/Katalogy/Eigene", old, old + "/Katalogy", docs}), "11110")
        << o.what << ", replaced, the folder started from still there";

    std::filesystem::remove_all(old);
    std::filesystem::create_directories(t.home + "/Neu");
    EXPECT_EQ(running.Ask({program, program + "/Katalogy/Eigene", t.home + "/Neu", docs}), "1100")
        << o.what << ", the folder started from deleted";
  }
}
