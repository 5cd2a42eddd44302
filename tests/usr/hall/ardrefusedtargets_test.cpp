// Saving and printing over what the user may not replace, through the program's
// menus and dialogs: a file of mode 0444 (also through a link), a writable file
// in a folder the user may not write, a name longer than the system takes once
// in UTF-8. Each is refused with the message of a file that cannot be made,
// naming it, and nothing changes: the file, its mode, the folder (no temporary
// file), the document's name, caption and modified flag. Root may write any
// file, so every case runs in a child that works as the unprivileged user 65534.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_print.h"
#include "tests/support/diskfiles.h"
#include "tests/support/nobody.h"
#include "tests/support/programwindow.h"
#include "usr/hall/arddoc.h"

namespace fs = std::filesystem;

namespace {

// 140 letters "ü": 144 characters with the extension, 284 bytes in UTF-8.
std::string LongName(const char* ext, bool utf8) {
  std::string name;
  for (int i = 0; i < 140; ++i) name += utf8 ? "\xC3\xBC" : "\xFC";
  return name + ext;
}

const char kCreateFails[] =
    "\" kann nicht gebildet werden!\nWahrscheinlich falscher Name oder wenig Platz auf der Platte.";

// What the child saw around the command.
struct Seen {
  std::string messages, captionBefore, captionAfter, pathBefore, pathAfter;
  bool modifiedBefore = false, modifiedAfter = false;
};

// A file or folder of the user's (owned by 65534 when the test runs as root).
void GiveToUser(const std::string& path) {
  if (geteuid() == 0 && lchown(path.c_str(), kNobody, kNobody) != 0) std::abort();
}

class RefusedTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ard_refused_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::permissions(root, fs::perms(0755));
  }
  void TearDown() override {
    OpenReadOnlyFolder();
    fs::remove_all(root);
  }

  // The user's home, a folder of the user's holding a hall, and a folder the
  // user may not write, all made anew.
  void Fresh() {
    OpenReadOnlyFolder();
    for (const char* d : {"/home", "/w", "/ro"}) {
      fs::remove_all(root + d);
      fs::create_directory(root + d);
      GiveToUser(root + d);
    }
    fs::permissions(root + "/home", fs::perms(0700));  // also the runtime folder, which must be private
    WriteHall("w/halle.sc1", 0644);
  }
  // The folder the user may not write (nor root, when the test does not run as root).
  void CloseReadOnlyFolder() { fs::permissions(root + "/ro", fs::perms(0555)); }
  void OpenReadOnlyFolder() {
    std::error_code none;
    fs::permissions(root + "/ro", fs::perms(0755), none);
  }

  std::string At(const std::string& rel) const { return root + "/" + rel; }
  // A hall document of the user's, with the mode given.
  void WriteHall(const std::string& rel, int mode) {
    EmROOM room(30, 20, 7, "Entwurf", "Schluss", 20210315);
    room.Save(At(rel).c_str());
    ASSERT_FALSE(CdeFailed());
    GiveToUser(At(rel));
    fs::permissions(At(rel), fs::perms(mode));
  }
  void WriteFile(const std::string& rel, const std::string& bytes, int mode) {
    { std::ofstream(At(rel), std::ios::binary) << bytes; }
    GiveToUser(At(rel));
    fs::permissions(At(rel), fs::perms(mode));
  }

  // Runs the program as the user 65534 (as this user when not root): opens the
  // document, changes it, runs the command and tells what it saw.
  bool RunAsUser(const std::string& doc, const std::function<void(TDecoratedFrame&)>& command, Seen& seen) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(out[0]);
      if (!DropToNobody()) _exit(2);
      const std::string home = At("home");
      for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(var, home.c_str(), 1);
      UseResources(ArdentaResources);
      std::string folder;
      TEdcApplication* app = nullptr;
      TDecoratedFrame* frame = nullptr;
      TArdDoc* d = StartProgramInNewFolder(home + "/prog_XXXXXX", folder, app, frame);
      if (d == nullptr) _exit(3);
      TestDriver::AnswerMessageBoxes(nullptr);
      auto choose = [&](unsigned id) {
        if (!TestDriver::ChooseMenuItem(*frame, id)) _exit(4);
        TestDriver::ProcessMessages();
        TestDriver::RunIdle(3);
      };
      TestDriver::QueueFileDialogAnswer(doc);
      choose(20005);
      if (d->room == nullptr) _exit(5);
      TestDriver::QueueDialog([](TDialog& dlg) {
        TestDriver::Type(dlg, 100, "200");  // the heating days
        TestDriver::ClickButton(dlg, IDOK);
      });
      choose(1505);
      TestDriver::Reset();
      const std::string sep = "\x1e";
      std::string report = TestDriver::Caption(*frame) + sep + d->GetPath() + sep + (d->IsModified() ? "1" : "0");
      command(*frame);
      TestDriver::ProcessMessages();
      TestDriver::RunIdle(3);
      std::string messages;
      for (const auto& box : TestDriver::MessageBoxes()) messages += box.text + "|";
      report += sep + TestDriver::Caption(*frame) + sep + d->GetPath() + sep + (d->IsModified() ? "1" : "0") + sep +
                messages;
      const bool sent = write(out[1], report.data(), report.size()) == ssize_t(report.size());
      _exit(sent ? 0 : 6);
    }
    close(out[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) report.append(buf, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "the child ended with " << status;
      return false;
    }
    std::vector<std::string> f;
    for (std::size_t at = 0;;) {
      const std::size_t end = report.find('\x1e', at);
      f.push_back(report.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (f.size() != 7) return false;
    seen = Seen{f[6], f[0], f[3], f[1], f[4], f[2] == "1", f[5] == "1"};
    return true;
  }

  std::string root;
};

struct Disk {
  std::set<std::string> w, ro;
  std::string target;
  fs::perms mode = fs::perms::none;
};

TEST_F(RefusedTargets, SavesAndPrintsOverWhatTheUserMayNotReplaceAreRefusedAndChangeNothing) {
  auto choose = [](unsigned id) {
    return [id](TDecoratedFrame& frame) {
      if (!TestDriver::ChooseMenuItem(frame, id)) _exit(4);
    };
  };
  auto saveAs = [&](std::string name) {
    return [name, choose](TDecoratedFrame& frame) {
      TestDriver::QueueFileDialogAnswer(name);
      choose(20011)(frame);
    };
  };
  auto print = [&](std::string pdf) {
    return [pdf, choose](TDecoratedFrame& frame) {
      TestDriver::AnswerPrintDialog(pdf);
      choose(20013)(frame);
    };
  };
  const std::string longDoc = "w/" + LongName(".sc1", true), longPdf = "w/" + LongName(".pdf", true);
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string open;    // the document opened
    std::function<void(TDecoratedFrame&)> command;
    std::string named;   // the name the message gives (Windows-1252), below the root
    std::string target;  // the file that must stay as it was ("" none)
  } cases[] = {
      {"a document of mode 0444 saved", [&] { WriteHall("w/alt.sc1", 0444); }, "w/alt.sc1", choose(20009),
       "w/alt.sc1", "w/alt.sc1"},
      {"a document of mode 0444 saved as its own name", [&] { WriteHall("w/alt.sc1", 0444); }, "w/alt.sc1",
       saveAs(At("w/alt.sc1")), "w/alt.sc1", "w/alt.sc1"},
      {"a document of mode 0444 saved through a link",
       [&] {
         WriteHall("w/alt.sc1", 0444);
         fs::create_symlink("alt.sc1", At("w/link.sc1"));
       },
       "w/link.sc1", choose(20009), "w/link.sc1", "w/alt.sc1"},
      {"a PDF of mode 0444 printed over", [&] { WriteFile("w/bericht.pdf", "%PDF old", 0444); }, "w/halle.sc1",
       print(At("w/bericht.pdf")), "w/bericht.pdf", "w/bericht.pdf"},
      {"a PDF of mode 0444 printed over through a link",
       [&] {
         WriteFile("w/bericht.pdf", "%PDF old", 0444);
         fs::create_symlink("bericht.pdf", At("w/link.pdf"));
       },
       "w/halle.sc1", print(At("w/link.pdf")), "w/link.pdf", "w/bericht.pdf"},
      {"a writable PDF in a folder the user may not write",
       [&] { WriteFile("ro/bericht.pdf", "%PDF old", 0644); }, "w/halle.sc1", print(At("ro/bericht.pdf")),
       "ro/bericht.pdf", "ro/bericht.pdf"},
      {"a writable document in a folder the user may not write", [&] { WriteHall("ro/alt.sc1", 0644); },
       "ro/alt.sc1", choose(20009), "ro/alt.sc1", "ro/alt.sc1"},
      {"a document name too long in UTF-8", [] {}, "w/halle.sc1", saveAs(At(longDoc)),
       "w/" + LongName(".sc1", false), ""},
      {"a PDF name too long in UTF-8", [] {}, "w/halle.sc1", print(At(longPdf)), "w/" + LongName(".pdf", false), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.prepare();
    CloseReadOnlyFolder();
    Disk before;
    before.w = DiskNames(At("w"));
    before.ro = DiskNames(At("ro"));
    if (!c.target.empty()) {
      before.target = Bytes(At(c.target));
      before.mode = fs::status(At(c.target)).permissions();
    }
    Seen seen;
    ASSERT_TRUE(RunAsUser(At(c.open), c.command, seen));
    EXPECT_EQ(seen.messages, "Datei \"" + At(c.named) + kCreateFails + "|");
    EXPECT_EQ(seen.captionAfter, seen.captionBefore);
    EXPECT_EQ(seen.pathAfter, seen.pathBefore);
    EXPECT_TRUE(seen.modifiedBefore);
    EXPECT_TRUE(seen.modifiedAfter);
    EXPECT_EQ(DiskNames(At("w")), before.w) << "no temporary file left, no new file";
    EXPECT_EQ(DiskNames(At("ro")), before.ro);
    if (!c.target.empty()) {
      EXPECT_EQ(Bytes(At(c.target)), before.target);
      EXPECT_EQ(fs::status(At(c.target)).permissions(), before.mode);
    }
    for (const char* link : {"w/link.sc1", "w/link.pdf"})
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(At(link)))) << "a link stays a link";
  }
}

}  // namespace
