/*
 * Tests CdeFILE, the binary record file, against real files in a fresh folder made for each test.
 * Open takes a path, or nullptr for a temporary file, plus a mode string of letters; a failed open
 * raises XFOPEN or XFCREATE with the name as argument and leaves the file closed. Reads raise
 * XFREAD, and writes and closes raise XFWRITE. All failures go through the global CdeXs, so SetUp
 * clears it, and tests read the pending kind through Taken, which also clears it for the next
 * step. Several tests point TMPDIR at the test folder to see where temporary files go and whether
 * they are deleted.
 */
#include "lib/file.h"
#include "lib/exception.h"
#include "platform/testdriver.h"
#include "tests/support/openwatch.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class StreamFile : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
    // mkdtemp replaces the XXXXXX in place, so tmpl itself becomes the folder name.
    char tmpl[] = "/tmp/ard_file_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights are restored first because one test makes a file read-only; errors are
    // collected in ec rather than thrown.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  // Full path of a name inside this test's folder.
  std::string In(const std::string& name) const { return dir + "/" + name; }

  static void Put(const std::string& path, const std::string& content) {
    // The temporary stream writes and closes at the end of this statement, before the test opens
    // the file.
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns the pending kind and takes it, so each check on a failure also leaves CdeXs clear;
  // returns XNULL when nothing was pending.
  static CdeXKIND Taken() {
    const CdeXKIND k = CdeXs.pending;
    CdeTake();
    return k;
  }
  static void ExpectClosed(const CdeFILE& file) {
    EXPECT_EQ(file.f, nullptr);
    EXPECT_STREQ(file.name, "???");
    EXPECT_EQ(file.temporary, 0);
  }
};

// One record is written with "c" and read back with both "o" and "r". ReadHeader returns the
// version written, and Peek answers CdeTAG_EOF after the record's end.
TEST_F(StreamFile, WrittenRecordReadsBackThroughEveryReadingMode) {
  const std::string path = In("Halle 1.sc1");
  {
    CdeFILE file;
    file.Open(path.c_str(), "c");
    file.WriteHeader("ARDENTA", 2);
    file.WriteBegin(0);
    file.WriteReal(12.5);
    file.WriteStr("Halle", -1);
    file.WriteEnd();
    file.Close();
    ExpectClosed(file);
  }
  EXPECT_EQ(fs::file_size(path), 1 + 1 + 7 + 4 + 5 + 9 + 7 + 1u);
  for (const char* mode : {"o", "r"}) {
    CdeFILE file;
    file.Open(path.c_str(), mode);
    EXPECT_STREQ(file.name, path.c_str());
    char s[16];
    EXPECT_EQ(file.ReadHeader("ARDENTA", 2), 2);
    file.ReadBegin();
    EXPECT_EQ(file.ReadReal(), 12.5);
    file.ReadStr(s, sizeof s);
    EXPECT_STREQ(s, "Halle");
    file.ReadEnd(1);
    EXPECT_EQ(file.Peek(), CdeTAG_EOF);
    file.Close();
    EXPECT_EQ(CdeXs.pending, XNULL) << mode;
  }
}

// Each case writes "C" over a file holding "AB". "o" outranks "c" and opens at the start without
// truncating, so "C" replaces "A" to give "CB". "a" outranks "c" and appends, giving "ABC". "c"
// alone truncates to "C", and an unknown letter such as x is ignored.
TEST_F(StreamFile, ModeLettersFollowTheirPriority) {
  const std::string path = In("m.bin");
  const struct {
    const char* mode;
    const char* after;  // content after writing "C" at the position the mode opens at
  } cases[] = {{"oc", "CB"}, {"co", "CB"}, {"ca", "ABC"}, {"a", "ABC"}, {"c", "C"}, {"xc", "C"}};
  for (const auto& c : cases) {
    Put(path, "AB");
    CdeFILE file;
    file.Open(path.c_str(), c.mode);
    file.WriteBlock("C", 1);
    file.Close();
    EXPECT_EQ(CdeXs.pending, XNULL) << c.mode;
    EXPECT_EQ(Get(path), c.after) << c.mode;
  }
}

// Holds as root too: the kernel tells whether the file was opened for writing.
TEST_F(StreamFile, ReadOnlyModeOpensAFileThatMayNotBeWritten) {
  const std::string path = In("model.gim");
  const std::string five("\xA3\x05\x00\x00\x00", 5);
  Put(path, five);
  fs::permissions(path, fs::perms::owner_read);
  // ReadCloses and WriteCloses let the test check how the file was opened, not only that it
  // opened.
  OpenWatch watch(path);
  ASSERT_TRUE(watch.Watching());
  CdeFILE file;
  file.Open(path.c_str(), "r");
  EXPECT_EQ(file.ReadInt(), 5);
  file.WriteBlock("x", 1);  // read-only: nothing can reach the file
  // A write on an "r" file raises XFWRITE, and the content stays as it was.
  EXPECT_EQ(Taken(), XFWRITE);
  file.Close();
  EXPECT_EQ(Get(path), five);
  EXPECT_GE(watch.ReadCloses(), 1);
  EXPECT_EQ(watch.WriteCloses(), 0);
  // The watch sees writing access: "o" opens for reading and writing.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  file.Open(path.c_str(), "o");
  file.Close();
  EXPECT_EQ(Taken(), XNULL);
  EXPECT_GE(watch.WriteCloses(), 1);
}

// The cases cover a missing file with "o" or "r", a missing folder with "c" or "a", a folder
// opened as a file, and a name over the length limit. The argument is the name cut to 255
// characters, and no file is left behind.
TEST_F(StreamFile, OpenFailuresRaiseTheirKindWithTheNameAndLeaveTheFileClosed) {
  const std::string missing = In("fehlt.sc1");
  const std::string noDir = In("kein/ordner.sc1");
  const std::string longName = In(std::string(300, 'n'));
  const struct {
    std::string name;
    const char* mode;
    CdeXKIND kind;
  } cases[] = {
      {missing, "o", XFOPEN},   {missing, "r", XFOPEN},    {noDir, "c", XFCREATE},
      {noDir, "a", XFCREATE},   {dir, "r", XFOPEN},        {dir, "o", XFOPEN},
      {dir, "c", XFCREATE},     {longName, "c", XFCREATE}, {longName, "o", XFOPEN},
  };
  for (const auto& c : cases) {
    CdeFILE file;
    file.Open(c.name.c_str(), c.mode);
    EXPECT_EQ(Taken(), c.kind) << c.name << " " << c.mode;
    EXPECT_EQ(std::string(CdeXArg(c.kind)), c.name.substr(0, 255)) << c.mode;
    ExpectClosed(file);
  }
  EXPECT_FALSE(fs::exists(longName.substr(0, 255)));
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(StreamFile, PathMarkedTooLongIsRefused) {
  // CdePATH records that the added name made it too long; Open refuses such a path with XFCREATE
  // and the path text as argument, and creates nothing.
  CdePATH path(dir.c_str());
  path.AddName(std::string(260, 'k').c_str());
  ASSERT_TRUE(path.IsTooLong());
  CdeFILE file;
  file.Open(path, "c");
  EXPECT_EQ(Taken(), XFCREATE);
  EXPECT_STREQ(CdeXArg(XFCREATE), path);
  ExpectClosed(file);
  EXPECT_FALSE(fs::exists(static_cast<const char*>(path)));
}

TEST_F(StreamFile, OpeningAgainClosesTheFirstFile) {
  const std::string a = In("a.bin"), b = In("b.bin");
  CdeFILE file;
  // Opening again first closes the open file, which flushes "A" to disk. Reopening with file.name
  // as argument still keeps that name, so Open has to use the given text before it resets name.
  file.Open(a.c_str(), "c");
  file.WriteBlock("A", 1);
  file.Open(b.c_str(), "c");
  EXPECT_STREQ(file.name, b.c_str());
  EXPECT_EQ(Get(a), "A");  // flushed by its close
  file.Open(file.name, "o");  // the file's own name
  EXPECT_STREQ(file.name, b.c_str());
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(StreamFile, NameIsOpenedAsGivenAndKeptNormalised) {
  // The file on disk gets the name exactly as given, spaces included, while file.name holds it
  // without the leading and trailing spaces.
  const std::string given = In(" b.bin ");
  CdeFILE file;
  file.Open(given.c_str(), "c");
  EXPECT_STREQ(file.name, In("b.bin").c_str());
  file.Close();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_TRUE(fs::exists(given));
  EXPECT_FALSE(fs::exists(In("b.bin")));
}

// Peek returns the next byte as an unsigned value without moving; past the last byte it keeps
// returning CdeTAG_EOF. A zero-length ReadBlock does not raise even at the end.
TEST_F(StreamFile, PeekLooksWithoutConsuming) {
  const std::string path = In("p.bin");
  Put(path, "\xA1Z");
  CdeFILE file;
  file.Open(path.c_str(), "r");
  EXPECT_EQ(file.Peek(), 0xA1);
  EXPECT_EQ(file.Peek(), 0xA1);
  char c[2] = {};
  file.ReadBlock(c, 1);
  EXPECT_EQ(uint8_t(c[0]), 0xA1);
  file.ReadBlock(c, 1);
  EXPECT_EQ(file.Peek(), CdeTAG_EOF);
  EXPECT_EQ(file.Peek(), CdeTAG_EOF);
  file.ReadBlock(c, 0);  // nothing asked, nothing fails
  EXPECT_EQ(CdeXs.pending, XNULL);
}

// An int takes 5 bytes (see Tell after WriteInt in the temporary-file test), so three bytes are
// too few: ReadInt returns 0 and raises XFREAD with the file name. A block read asking for more
// than remains raises XFREAD too.
TEST_F(StreamFile, ReadingPastTheEndRaisesReadFailureWithTheName) {
  const std::string path = In("kurz.sc1");
  Put(path, "\xA3\x01\x02");
  CdeFILE file;
  file.Open(path.c_str(), "r");
  EXPECT_EQ(file.ReadInt(), 0);
  EXPECT_EQ(Taken(), XFREAD);
  EXPECT_EQ(std::string(CdeXArg(XFREAD)), path);

  file.Seek(1);
  char b[4];
  file.ReadBlock(b, 4);
  EXPECT_EQ(Taken(), XFREAD);
}

// /dev/full opens but rejects every write. Three bytes stay in the buffer, so the failure appears
// only at Close. A 1 MiB write exceeds the buffer and fails at once, and the destructor then
// closes without raising again.
TEST_F(StreamFile, WriteAndCloseFailuresRaiseWriteFailure) {
  {
    CdeFILE file;
    file.Open("/dev/full", "c");
    file.WriteBlock("abc", 3);  // buffered: the failure shows when closing
    EXPECT_EQ(CdeXs.pending, XNULL);
    file.Close();
    EXPECT_EQ(Taken(), XFWRITE);
    EXPECT_STREQ(CdeXArg(XFWRITE), "/dev/full");
    ExpectClosed(file);
  }
  {
    CdeFILE file;
    file.Open("/dev/full", "c");
    const std::string big(1 << 20, 'x');
    file.WriteBlock(big.data(), int32_t(big.size()));
    EXPECT_EQ(Taken(), XFWRITE);
  }  // the destructor closes without raising
  EXPECT_EQ(CdeXs.pending, XNULL);
}

// Open with nullptr creates a file in TMPDIR, flagged temporary and named with its full path.
// Close deletes it, and the destructor deletes a temporary file that is still open. Tell shows
// that one WriteInt takes 5 bytes.
TEST_F(StreamFile, TemporaryFileIsGoneAfterCloseOrDestruction) {
  setenv("TMPDIR", dir.c_str(), 1);
  std::string name;
  {
    CdeFILE file;
    file.Open(nullptr, "");
    EXPECT_EQ(file.temporary, 1);
    name = static_cast<const char*>(file.name);
    EXPECT_EQ(name.rfind(dir + "/", 0), 0u);
    EXPECT_TRUE(fs::exists(name));
    file.WriteInt(31);
    file.Seek(0);
    EXPECT_EQ(file.ReadInt(), 31);
    EXPECT_EQ(file.Tell(), 5);
    file.Close();
    EXPECT_FALSE(fs::exists(name));
    ExpectClosed(file);
    file.Close();  // closing a closed file does nothing
    EXPECT_EQ(CdeXs.pending, XNULL);

    file.Open(nullptr, "c");
    name = static_cast<const char*>(file.name);
    EXPECT_TRUE(fs::exists(name));
  }
  EXPECT_FALSE(fs::exists(name));
  unsetenv("TMPDIR");
}

// Nobody, root included, can delete a folder that is not empty: the temporary
// file is replaced by one.
TEST_F(StreamFile, TemporaryFileThatCannotBeDeletedRaisesWriteFailure) {
  setenv("TMPDIR", dir.c_str(), 1);
  CdeFILE file;
  file.Open(nullptr, "c");
  const std::string name = static_cast<const char*>(file.name);
  // Moving the file away and placing a non-empty folder under its name makes the delete in Close
  // fail, which raises XFWRITE with the temporary name.
  fs::rename(name, In("moved"));
  fs::create_directory(name);
  Put(name + "/inside", "x");
  file.Close();
  EXPECT_EQ(Taken(), XFWRITE);
  EXPECT_STREQ(CdeXArg(XFWRITE), name.c_str());
  ExpectClosed(file);
  unsetenv("TMPDIR");
}

// When TMPDIR names a folder that does not exist, creating the file fails with XFCREATE. The
// argument is the name that was attempted, which begins with that folder and the ard prefix.
TEST_F(StreamFile, TemporaryFolderThatCannotBeUsedRaisesCreateFailure) {
  setenv("TMPDIR", In("missing").c_str(), 1);
  CdeFILE file;
  file.Open(nullptr, "c");
  EXPECT_EQ(Taken(), XFCREATE);
  EXPECT_EQ(std::string(CdeXArg(XFCREATE)).rfind(In("missing/ard"), 0), 0u);
  ExpectClosed(file);
  unsetenv("TMPDIR");
}

// Names are Windows-1252; the disk names them in UTF-8 ("Büro", "Größe").
TEST_F(StreamFile, NamesWithUmlautsOpenTheFileTheDiskNamesInUtf8) {
  fs::create_directories(In("B\xC3\xBCro/Angebote Gr\xC3\xB6\xC3\x9F" "e 2"));
  const std::string ansi = In("B\xFCro/Angebote Gr\xF6\xDF" "e 2/M\xFCller.bin");
  const std::string disk = In("B\xC3\xBCro/Angebote Gr\xC3\xB6\xC3\x9F" "e 2/M\xC3\xBCller.bin");
  {
    CdeFILE file;
    // Open converts the whole path, folders included, to UTF-8 for the disk, while file.name keeps
    // the encoding it was given.
    file.Open(ansi.c_str(), "c");
    ASSERT_EQ(CdeXs.pending, XNULL);
    EXPECT_EQ(std::string(file.name), ansi) << "the name stays Windows-1252 inside";
    file.WriteInt(12);
    file.Close();
  }
  EXPECT_EQ(Get(disk).size(), 5u);
  // Each reading or appending mode finds the same file through the converted name, and the folder
  // listing below checks that none of them created a second file.
  for (const char* mode : {"r", "o", "a"}) {
    CdeFILE file;
    file.Open(ansi.c_str(), mode);
    EXPECT_EQ(CdeXs.pending, XNULL) << mode;
    if (mode[0] != 'a') {
      EXPECT_EQ(file.ReadInt(), 12) << mode;
    }
  }
  EXPECT_EQ(fs::directory_iterator(In("B\xC3\xBCro/Angebote Gr\xC3\xB6\xC3\x9F" "e 2"))->path().filename(),
            "M\xC3\xBCller.bin") << "nothing else was made";

  // A temporary folder with umlauts, from the environment in UTF-8.
  setenv("TMPDIR", In("B\xC3\xBCro").c_str(), 1);
  CdeFILE temp;
  temp.Open(nullptr, "c");
  ASSERT_EQ(CdeXs.pending, XNULL);
  const std::string name = static_cast<const char*>(temp.name);
  // The temporary name comes back in Windows-1252 although TMPDIR was UTF-8, so the disk path is
  // rebuilt from the UTF-8 folder and the name's last part.
  EXPECT_EQ(name.rfind(In("B\xFCro/ard"), 0), 0u) << name;
  const std::string onDisk = In("B\xC3\xBCro/") + name.substr(name.rfind('/') + 1);
  EXPECT_TRUE(fs::exists(onDisk));
  temp.Close();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_FALSE(fs::exists(onDisk)) << "deleted under its own name";
  unsetenv("TMPDIR");
}

TEST_F(StreamFile, PendingExceptionLeavesOpenAndCloseUndone) {
  const std::string path = In("x.bin");
  CdeFILE file;
  // While a kind is pending, Close returns without closing (f stays set) and Open opens nothing;
  // once the kind is taken, Close works normally.
  file.Open(path.c_str(), "c");
  CdeRaise(XGENERAL, "x.cpp", 1);
  file.Close();
  EXPECT_NE(file.f, nullptr);
  CdeTake();
  file.Close();
  CdeRaise(XGENERAL, "x.cpp", 1);
  file.Open(path.c_str(), "o");
  ExpectClosed(file);
  CdeTake();
}

TEST_F(StreamFile, InjectedFailureInsideOpenLeavesTheFileClosed) {
  const std::string path = In("inj.bin");
  Put(path, "x");
  CdeFILE file;
  // Even though the injected failure arrives after Open has already closed the file, the file ends
  // in the same closed state as after a real opening failure.
  CdeInjectFailure(XFOPEN, 3);  // Open, Close, then the opening itself
  file.Open(path.c_str(), "o");
  EXPECT_EQ(Taken(), XFOPEN);
  ExpectClosed(file);
}

// The file holds one byte whose value equals CdeTAG_EOF. Peek cannot tell that byte from the end,
// but AtEnd checks the real position and says false until the byte is read.
TEST_F(StreamFile, AtEndTellsTheEndFromAByteOfTheEndTagsValue) {
  const std::string path = In("e.bin");
  Put(path, "\xA0");
  CdeFILE file;
  file.Open(path.c_str(), "r");
  EXPECT_EQ(file.Peek(), CdeTAG_EOF);  // the byte, answered as the end
  EXPECT_FALSE(file.AtEnd());
  char c = 0;
  file.ReadBlock(&c, 1);  // AtEnd consumed nothing
  EXPECT_EQ(uint8_t(c), 0xA0);
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(StreamFile, ADescriptorIsTakenOverAndClosedWithTheFile) {
  const std::string path = In("d.bin");
  CdeFILE file;
  // OpenDescriptor adopts an open descriptor under a display name, and Close closes the descriptor
  // too; fcntl with F_GETFD failing shows the descriptor is gone.
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  file.OpenDescriptor(fd, "/shown/name");
  ASSERT_EQ(CdeXs.pending, XNULL);
  EXPECT_STREQ(file.name, "/shown/name");
  EXPECT_EQ(file.temporary, 0);
  file.WriteBlock("ab", 2);
  file.Close();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(Get(path), "ab");
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // closed with the file, which stays

  // A failure, also one pending at the call, closes the descriptor.
  for (int injected : {0, 1}) {
    // A new descriptor is opened for each case because every failed OpenDescriptor closes the one
    // it was given; the content stays "ab" throughout.
    fd = open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    if (injected) {
      CdeInjectFailure(XFCREATE, 1);
    } else {
      CdeRaise(XFREAD, __FILE__, __LINE__);
    }
    file.OpenDescriptor(fd, "/shown/name");
    EXPECT_NE(Taken(), XNULL);
    ExpectClosed(file);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1) << injected;
  }
  EXPECT_EQ(Get(path), "ab");
}

TEST_F(StreamFile, OpenWithoutModeLetterEndsTheProgram) {
  TestDriver::Stop();
  const std::string path = In("m.bin");
  CdeFILE file;
  // An unknown mode string is fatal with the CdeFILE text; Peek on a file that was never opened
  // fails its assertion.
  EXPECT_DEATH(file.Open(path.c_str(), "xyz"), "CdeFILE: Should be specified open mode");
  EXPECT_DEATH(file.Peek(), "Assertion failed: f != NULL");
}

}  // namespace
