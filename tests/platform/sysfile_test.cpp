// File names at the system edge: Windows-1252 inside, UTF-8 on the disk, in the
// environment and in what is started; a name Windows-1252 cannot hold is refused.
#include "platform/ansicodec.h"
#include "platform/shell.h"
#include "platform/sysfile.h"
#include "tests/support/diskfiles.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// "Büro", "Angebote Größe 2" and "Müller" as the system and as the program name them.
const std::string kBueroSys = "B\xC3\xBCro", kBuero = "B\xFCro";
// The literal is split after the last hex escape because a hex escape takes every hex digit that
// follows, and e is one, so without the split it would be read into the escape.
const std::string kGroesseSys = "Angebote Gr\xC3\xB6\xC3\x9F" "e 2", kGroesse = "Angebote Gr\xF6\xDF" "e 2";
const std::string kNihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // two letters Windows-1252 has not

// Makes a fresh folder from the mkdtemp pattern, aborting the run if none can be made, and removes
// the whole tree when it goes out of scope.
struct TempDir {
  std::string dir;
  TempDir() {
    char tmpl[] = "/tmp/ard_sysfile_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
  }
  ~TempDir() { fs::remove_all(dir); }
};

TEST(AnsiCodec, EveryWindows1252ByteTravelsToUtf8AndBack) {
  std::string all;
  // Starts at 1 because the codec takes C strings and a zero byte would end the text, so each
  // other byte value goes through once and must come back the same.
  for (int c = 1; c < 256; ++c) all.push_back(char(c));
  std::string back;
  ASSERT_TRUE(Utf8ToAnsi(AnsiToUtf8(all.c_str()).c_str(), back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(AnsiToUtf8(kBuero.c_str()), kBueroSys);
  EXPECT_EQ(AnsiToUtf8(kGroesse.c_str()), kGroesseSys);
  EXPECT_EQ(AnsiToUtf8("\x80\x9F\x81"), "\xE2\x82\xAC\xC5\xB8\xC2\x81");  // euro, Y diaeresis, undefined byte
}

// Each case must be refused with the output left as it was, while the shown form puts one question
// mark per unreadable unit, so the overlong pair gives two and the surrogate's three bytes give
// three; the expected path is two literals so the question marks and slash are not read as a
// trigraph.
TEST(AnsiCodec, TextsWindows1252CannotHoldAreRefusedAndShownWithQuestionMarks) {
  struct Case { const char* what; std::string utf8; const char* shown; } cases[] = {
      {"CJK letters", "/home/" + kNihon + "/a", "/home/?" "?/a"},
      {"a letter beyond the basic plane", "x\xF0\x9F\x98\x80y", "x?y"},
      {"a cut sequence", "B\xC3", "B?"},
      {"a lone continuation byte", "a\xBC" "b", "a?b"},
      {"an overlong slash", "a\xC0\xAF" "b", "a??b"},
      {"a surrogate", "a\xED\xA0\x80", "a???"},
      {"Latin-1 bytes as a name", "B\xFCro", "B?ro"},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    EXPECT_FALSE(Utf8ToAnsi(c.utf8.c_str(), out)) << c.what;
    EXPECT_EQ(out, "untouched") << c.what;
    EXPECT_EQ(Utf8ToAnsiShown(c.utf8.c_str()), c.shown) << c.what;
  }
}

// Sys calls take names in Windows-1252, while DiskNames lists what the folder really holds, so
// each check compares the UTF-8 form the system stores.
TEST(SysFile, FileCallsNameTheFolderOnDiskInUtf8) {
  TempDir t;
  const std::string buero = t.dir + "/" + kBuero, groesse = buero + "/" + kGroesse;
  ASSERT_EQ(SysMkdir(buero.c_str(), 0755), 0);
  ASSERT_EQ(SysMkdir(groesse.c_str(), 0755), 0);
  EXPECT_EQ(DiskNames(t.dir), std::set<std::string>{kBueroSys});
  EXPECT_EQ(DiskNames(t.dir + "/" + kBueroSys), std::set<std::string>{kGroesseSys});

  const std::string file = groesse + "/M\xFCller.sc1";
  std::FILE* f = SysFopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("hall", f);
  std::fclose(f);
  const std::string onDisk = t.dir + "/" + kBueroSys + "/" + kGroesseSys + "/M\xC3\xBCller.sc1";
  EXPECT_EQ(Bytes(onDisk), "hall");
  struct stat st;
  EXPECT_EQ(SysStat(file.c_str(), &st), 0);
  EXPECT_EQ(SysLstat(file.c_str(), &st), 0);
  EXPECT_EQ(SysAccess(file.c_str(), F_OK), 0);
  const int fd = SysOpen(file.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);

  // Split for the same hex-escape reason as above; the leading byte is the euro sign, which
  // becomes a three-byte sequence on disk.
  const std::string renamed = groesse + "/\x80 St\xFC" "ck.sc1";
  ASSERT_EQ(SysRename(file.c_str(), renamed.c_str()), 0);
  EXPECT_EQ(DiskNames(t.dir + "/" + kBueroSys + "/" + kGroesseSys), std::set<std::string>{"\xE2\x82\xAC St\xC3\xBC" "ck.sc1"});

  // SysMkstemp fills in the X's in place, and the name it hands back keeps the Windows-1252 folder
  // part, so it goes straight back into SysAccess and SysUnlink.
  std::string temp = groesse + "/.ardXXXXXX";
  const int made = SysMkstemp(temp);
  ASSERT_GE(made, 0);
  close(made);
  EXPECT_EQ(temp.compare(0, groesse.size(), groesse), 0) << "the name made is Windows-1252 like its folder";
  EXPECT_EQ(SysAccess(temp.c_str(), F_OK), 0);
  EXPECT_EQ(SysUnlink(temp.c_str()), 0);
  EXPECT_EQ(SysUnlink(renamed.c_str()), 0);
  // std::filesystem works on raw names, so the folder is removed by its UTF-8 name.
  fs::remove(t.dir + "/" + kBueroSys + "/" + kGroesseSys);
  EXPECT_EQ(DiskNames(t.dir + "/" + kBueroSys), std::set<std::string>{});
}

TEST(SysFile, NamesTheSystemGivesBackComeAsWindows1252OrAreRefused) {
  TempDir t;
  fs::create_directory(t.dir + "/" + kBueroSys);
  fs::create_directory(t.dir + "/" + kNihon);
  std::ofstream(t.dir + "/plain.gim") << "x";
  fs::create_symlink(kBueroSys + "/Halle \xC3\xA4.sc1", t.dir + "/link");
  fs::create_symlink(kNihon + "/Halle.sc1", t.dir + "/odd");

  // SysDir hands out converted names and counts, instead of listing, each name it cannot convert;
  // links are listed by their own names whatever they point to.
  SysDir d(t.dir.c_str());
  ASSERT_TRUE(d.IsOpen());
  std::set<std::string> listed;
  while (const char* e = d.Next()) listed.insert(e);
  EXPECT_EQ(listed, (std::set<std::string>{kBuero, "plain.gim", "link", "odd"}));
  EXPECT_EQ(d.Refused(), 1) << "the folder of CJK letters is passed over, never listed changed";

  std::string target;
  const std::string expected = kBuero + "/Halle \xE4.sc1";
  EXPECT_EQ(SysReadlink((t.dir + "/link").c_str(), target), int(expected.size()));
  EXPECT_EQ(target, expected);
  // Cleared first so the EILSEQ seen after comes from this call.
  errno = 0;
  EXPECT_EQ(SysReadlink((t.dir + "/odd").c_str(), target), -1);
  EXPECT_EQ(errno, EILSEQ);

  // SysGetenv answers false both for a value it cannot convert and for a variable not set; the
  // variable is removed after so later tests do not see it.
  setenv("ARD_SYSFILE_TEST", ("/home/" + kBueroSys).c_str(), 1);
  std::string value;
  EXPECT_TRUE(SysGetenv("ARD_SYSFILE_TEST", value));
  EXPECT_EQ(value, "/home/" + kBuero);
  setenv("ARD_SYSFILE_TEST", ("/home/" + kNihon).c_str(), 1);
  EXPECT_FALSE(SysGetenv("ARD_SYSFILE_TEST", value));
  unsetenv("ARD_SYSFILE_TEST");
  EXPECT_FALSE(SysGetenv("ARD_SYSFILE_TEST", value));
}

// A program and the desktop's document handler, started for real with names in
// a folder with umlauts: each writes the arguments it received.
TEST(Shell, ProgramsAndTheDocumentHandlerReceiveTheirArgumentsInUtf8) {
  TempDir t;
  const std::string folder = t.dir + "/" + kBueroSys, args = t.dir + "/args";
  fs::create_directory(folder);
  // The script writes to a temporary name and then moves it, so the args file appears only once
  // complete and received never reads half of it.
  const std::string script = "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$1\" > " + args + ".tmp && mv " + args + ".tmp " + args + "\n";
  std::ofstream(folder + "/Hilfe") << script;
  fs::permissions(folder + "/Hilfe", fs::perms::owner_all);
  const std::string document = t.dir + "/" + kBuero + "/Bericht f\xFCr M\xFCller.pdf";
  auto received = [&] {
    // Waits at most 100 times 50 ms, five seconds, then removes the file so the next wait cannot
    // find the old one.
    for (int i = 0; i < 100 && !fs::exists(args); ++i) usleep(50000);
    std::string text = Bytes(args);
    fs::remove(args);
    return text;
  };

  EXPECT_EQ(ShellExecuteProgram((t.dir + "/" + kBuero + "/Hilfe").c_str(), document.c_str()), SE_STARTED);
  EXPECT_EQ(received(), folder + "/Hilfe|" + t.dir + "/" + kBueroSys + "/Bericht f\xC3\xBCr M\xC3\xBCller.pdf");

  // xdg-open is looked up on PATH: ours answers first.
  fs::copy_file(folder + "/Hilfe", t.dir + "/xdg-open");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  // Our folder goes first on PATH, and PATH is set back before the assertion so a failure does not
  // leave it changed.
  setenv("PATH", (t.dir + ":" + path).c_str(), 1);
  const bool started = ShellOpenDocument(document.c_str());
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(started);
  const std::string text = received();
  // Only the part after the bar is checked, since $0 is the fake handler's own path.
  EXPECT_EQ(text.substr(text.find('|') + 1), t.dir + "/" + kBueroSys + "/Bericht f\xC3\xBCr M\xC3\xBCller.pdf");
}

}  // namespace
