// The package reader: extraction codes, attributes and times, compressed
// packages, handle rules, and what a failure leaves behind.
#include "setup/ker/package.h"
#include "setup/ker/pkgtable.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/support/temphome.h"
#include "tools/pkgbuild/szdd.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both times are seconds and nanoseconds since 1970. 123456700 ns is a whole number of 100-ns
// ticks, so the sub-second part survives the conversion to file time exactly.
const std::uint64_t kAccess = PkgFileTime(1600000000, 123456700);  // 2020-09-13
const std::uint64_t kWrite = PkgFileTime(1500000000, 0);           // 2017-07-14

// Appends one entry as the fixed-size header from PkgEncodeHeader followed directly by the raw
// content. The creation time repeats the write time, and entries follow one another with nothing
// in between.
void AddEntry(Bytes& pkg, const std::string& content, std::uint32_t attributes = 0) {
  PkgEntryHeader h;
  h.attributes = attributes;
  h.creationTime = kWrite;
  h.lastAccessTime = kAccess;
  h.lastWriteTime = kWrite;
  h.size = std::uint32_t(content.size());
  unsigned char raw[PKG_HEADER_SIZE];
  PkgEncodeHeader(h, raw);
  pkg.insert(pkg.end(), raw, raw + PKG_HEADER_SIZE);
  pkg.insert(pkg.end(), content.begin(), content.end());
}

class Package : public ::testing::Test {
 protected:
  // Every package is written to the same path under t.medium, so a later Save overwrites the
  // earlier one.
  std::string Save(const Bytes& pkg) {
    std::string path = t.medium + "/Setup.pkg";
    TempHome::Write(path, std::string(pkg.begin(), pkg.end()));
    return path;
  }
  // Extracts every entry to out/<n>; the codes in order, stopping at the first failure.
  std::vector<int> ExtractAll(const Bytes& pkg, int entries) {
    std::filesystem::create_directories(t.root + "/out");
    // Mode 0 opens for reading; HandleRules uses mode 1 to create a file that then refuses reads.
    int h = PkgOpen(Save(pkg).c_str(), 0);
    EXPECT_NE(h, 0);
    std::vector<int> codes;
    for (int i = 0; i < entries; ++i) {
      codes.push_back(PkgExtractFile(h, Out(i).c_str()));
      // Only PKG_EXTRACTED lets the loop go on, so the last code is the first failure, if any, and
      // later entries are never tried.
      if (codes.back() != PKG_EXTRACTED) break;
    }
    // Closing is expected to return 1 even after a failed extraction, so a failure does not free
    // the handle by itself.
    EXPECT_EQ(PkgClose(h), 1);
    return codes;
  }
  std::string Out(int i) const { return t.root + "/out/" + std::to_string(i); }
  TempHome t;
};

std::string Repetitive(std::size_t n) {
  std::string s;
  // Counters modulo 37, with a five-blank line end on every fifth piece, give long repeats at
  // varied distances. For example, i = 0 yields "Strahler 0     \n". resize trims the result to
  // exactly n bytes.
  for (std::size_t i = 0; s.size() < n; ++i) s += "Strahler " + std::to_string(i % 37) + (i % 5 ? " " : "     \n");
  s.resize(n);
  return s;
}

}  // namespace

TEST_F(Package, DamagedPackagesGiveCode4AndLeaveNoFile) {
  Bytes whole;
  AddEntry(whole, "content of the entry");
  struct { const char* what; std::size_t keep; } cases[] = {
    {"empty", 0}, {"short header", 20}, {"content cut short", PKG_HEADER_SIZE + 5}};
  for (const auto& c : cases) {
    // Keeps part of the one-entry package: no bytes, part of the header, or the header plus 5 of
    // the 20 content bytes.
    Bytes cut(whole.begin(), whole.begin() + long(c.keep));
    EXPECT_EQ(ExtractAll(cut, 1), std::vector<int>{PKG_NOT_READ}) << c.what;
    EXPECT_FALSE(TempHome::Exists(Out(0))) << c.what;
  }
  for (std::uint32_t bad : {0x80000000u, 0xFFFFFFFFu}) {  // a size of 2^31 or more
    Bytes pkg = whole;
    // Bytes 28 and 31 are treated as the low and high ends of the size. The two bytes between keep
    // the original zeros, so the sizes read 0x80000000 and 0xFF0000FF, both with the top bit set.
    pkg[28] = std::uint8_t(bad);
    pkg[31] = std::uint8_t(bad >> 24);
    EXPECT_EQ(ExtractAll(pkg, 1), std::vector<int>{PKG_NOT_READ});
    EXPECT_FALSE(TempHome::Exists(Out(0)));
  }
}

TEST_F(Package, EntriesKeepContentModeAndTimes) {
  Bytes pkg;
  AddEntry(pkg, "plain file\n");
  AddEntry(pkg, "read-only", PKG_ATTR_READONLY | PKG_ATTR_HIDDEN);
  AddEntry(pkg, "#!/bin/sh\n", PKG_ATTR_EXECUTABLE);
  AddEntry(pkg, "", 0);
  AddEntry(pkg, "read-only program", PKG_ATTR_READONLY | PKG_ATTR_EXECUTABLE);
  TempHome::Write(Out(0), "an older, longer file of that name");
  // A longer file with another mode already at out/0 must be replaced: content, mode and times all
  // come from the entry.
  chmod(Out(0).c_str(), 0600);
  EXPECT_EQ(ExtractAll(pkg, 5), std::vector<int>(5, PKG_EXTRACTED));

  struct { int i; mode_t mode; const char* content; } want[] = {
    {0, 0644, "plain file\n"}, {1, 0444, "read-only"}, {2, 0755, "#!/bin/sh\n"}, {3, 0644, ""}, {4, 0555, "read-only program"}};
  for (const auto& w : want) {
    struct stat st;
    ASSERT_EQ(stat(Out(w.i).c_str(), &st), 0) << w.i;  // before reading, which may touch the access time
    EXPECT_EQ(st.st_mode & 07777, w.mode) << w.i;
    EXPECT_EQ(PkgFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec), kWrite) << w.i;
    EXPECT_EQ(PkgFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec), kAccess) << w.i;
    EXPECT_EQ(TempHome::Read(Out(w.i)), w.content) << w.i;
  }
}

TEST_F(Package, EntryWithoutItsFileIsDamage) {
  for (const char* content : {"", "xyz"}) {
    Bytes pkg;
    // An entry marked PKG_ATTR_ABSENT is refused whether or not content follows it.
    AddEntry(pkg, content, PKG_ATTR_ABSENT);
    EXPECT_EQ(ExtractAll(pkg, 1), std::vector<int>{PKG_NOT_READ}) << content;
    EXPECT_FALSE(TempHome::Exists(Out(0)));
  }
}

TEST_F(Package, CompressedPackageExtractsTheSameFiles) {
  // Long repeats, matches reaching across the window's wrap-around, leading
  // blanks (matches into the initial window) and bytes that do not repeat.
  std::string big = "      " + Repetitive(70000);
  std::string noise;
  // A linear congruential step keeps the upper bits of each state, giving bytes without long
  // repeats, so the compressor has to store them as literals.
  for (unsigned i = 0, x = 12345; i < 9000; ++i) noise += char((x = x * 1103515245 + 12345) >> 16);
  std::vector<std::string> contents = {big, noise, "", std::string(5000, 'z'), "tail"};
  Bytes pkg;
  for (const auto& c : contents) AddEntry(pkg, c);
  Bytes packed = SzddCompress(pkg, 'g');
  // Less than half the size shows that matches were found, so the extraction below really runs
  // through decompression.
  ASSERT_LT(packed.size(), pkg.size() / 2);
  ASSERT_EQ(std::string(packed.begin(), packed.begin() + 4), "SZDD");
  EXPECT_EQ(ExtractAll(packed, int(contents.size())), std::vector<int>(contents.size(), PKG_EXTRACTED));
  for (std::size_t i = 0; i < contents.size(); ++i) EXPECT_EQ(TempHome::Read(Out(int(i))), contents[i]) << i;

  // The same stream cut short ends inside an entry: code 4 for it, no file.
  Bytes cut(packed.begin(), packed.begin() + long(packed.size() * 3 / 4));
  // Files from the full run are removed, so the absence check below refers only to this run.
  std::filesystem::remove_all(t.root + "/out");
  std::vector<int> codes = ExtractAll(cut, int(contents.size()));
  EXPECT_EQ(codes.back(), PKG_NOT_READ);
  // codes.size() - 1 is the index of the entry that failed, and its file must not exist.
  EXPECT_FALSE(TempHome::Exists(Out(int(codes.size()) - 1)));
}

TEST_F(Package, HandleRules) {
  Bytes pkg;
  AddEntry(pkg, "x");
  std::string path = Save(pkg);
  std::vector<int> handles;
  // The PKG_HANDLES slots give handles 1 to 8 in order. Since 0 means no handle, a ninth open
  // returns 0.
  for (int i = 0; i < PKG_HANDLES; ++i) handles.push_back(PkgOpen(path.c_str(), 0));
  EXPECT_EQ(handles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(PkgOpen(path.c_str(), 0), 0);  // a ninth
  for (int h : handles) EXPECT_EQ(PkgClose(h), 1);
  // Handle 3 was just closed, so closing it again returns 0. Closing 0 returns 1, while 9 lies
  // past the eight slots.
  EXPECT_EQ(PkgClose(3), 0);  // free slot
  EXPECT_EQ(PkgClose(0), 1);
  EXPECT_EQ(PkgClose(9), 0);

  // A handle opened for writing refuses PkgRead with -1, as do handles 0 and 9; its file exists
  // afterwards.
  int w = PkgOpen((t.root + "/written.pkg").c_str(), 1);
  ASSERT_NE(w, 0);
  char buf[4];
  EXPECT_EQ(PkgRead(w, buf, 4), -1);
  EXPECT_EQ(PkgRead(0, buf, 4), -1);
  EXPECT_EQ(PkgRead(9, buf, 4), -1);
  EXPECT_EQ(PkgClose(w), 1);
  EXPECT_TRUE(TempHome::Exists(t.root + "/written.pkg"));
  EXPECT_EQ(PkgOpen((t.root + "/missing.pkg").c_str(), 0), 0);
  // A path of 301 characters cannot be opened and gives 0, as a missing file does.
  EXPECT_EQ(PkgOpen(("/" + std::string(300, 'x')).c_str(), 0), 0);
}

TEST_F(Package, TargetsThatCannotBeCreatedAreLeftAsTheyWere) {
  Bytes pkg;
  AddEntry(pkg, "new content");
  // out/0 is a folder with contents, and out/1 will be a link to a user's file. Extraction must
  // neither replace the folder nor write through the link.
  std::filesystem::create_directories(Out(0) + "/inside");  // a folder in the way
  std::filesystem::create_directories(t.root + "/out");
  std::string victim = t.root + "/victim";
  TempHome::Write(victim, "the user's file");
  std::filesystem::create_symlink(victim, Out(1));           // a link in the way
  std::string path = Save(pkg);
  for (int i : {0, 1}) {
    int h = PkgOpen(path.c_str(), 0);
    EXPECT_EQ(PkgExtractFile(h, Out(i).c_str()), PKG_NOT_CREATED) << i;
    PkgClose(h);
  }
  EXPECT_TRUE(TempHome::Exists(Out(0) + "/inside"));
  EXPECT_EQ(TempHome::Read(victim), "the user's file");
  EXPECT_TRUE(TempHome::Exists(Out(1)));
}

TEST_F(Package, WriteFailureGivesCode3AndRemovesThePartialFile) {
  Bytes pkg;
  AddEntry(pkg, std::string(200000, 'q'));
  std::string path = Save(pkg);
  std::filesystem::create_directories(t.root + "/out");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ turns a write past RLIMIT_FSIZE into a failing write instead of killing the
    // child, so the extraction itself sees the failure.
    signal(SIGXFSZ, SIG_IGN);
    // 100000 bytes is half of the 200000-byte entry, so writing fails midway. The exit status
    // carries the extraction code, with 99 standing for a failed open.
    rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int h = PkgOpen(path.c_str(), 0);
    _exit(h == 0 ? 99 : PkgExtractFile(h, Out(0).c_str()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), PKG_NOT_WRITTEN);
  EXPECT_FALSE(TempHome::Exists(Out(0)));
}

TEST(PackageChecksum, IsCrc32AndContinues) {
  EXPECT_EQ(PkgChecksum("123456789", 9), 0xCBF43926u);  // the check value of CRC-32
  // The third argument continues a running CRC, so checking "12345" and then "6789" matches
  // checking all nine bytes at once.
  EXPECT_EQ(PkgChecksum("6789", 4, PkgChecksum("12345", 5)), 0xCBF43926u);
  // No bytes, with the default start, give 0.
  EXPECT_EQ(PkgChecksum(nullptr, 0), 0u);
}

TEST_F(Package, EntryWhoseChecksumDiffersIsDamageAndLeavesNoFile) {
  Bytes entry;
  AddEntry(entry, "content of the entry");
  // The sum covers the whole entry, header and content, as it lies in the package; wrong differs
  // only in the lowest bit.
  std::uint32_t sum = PkgChecksum(entry.data(), entry.size()), wrong = sum ^ 1;
  std::string path = Save(entry);
  std::filesystem::create_directories(t.root + "/out");
  for (const std::uint32_t* expected : {&sum, &wrong}) {
    int h = PkgOpen(path.c_str(), 0);
    int code = PkgExtractFile(h, Out(0).c_str(), expected);
    PkgClose(h);
    h = PkgOpen(path.c_str(), 0);
    // PkgSkipEntry with the same expected sum must give the same code that extraction gave.
    EXPECT_EQ(PkgSkipEntry(h, expected), code);
    PkgClose(h);
    EXPECT_EQ(code, expected == &sum ? PKG_EXTRACTED : PKG_NOT_READ);
    EXPECT_EQ(TempHome::Exists(Out(0)), expected == &sum);
    // Removed so that the next pass starts without out/0.
    std::filesystem::remove(Out(0));
  }
}

TEST_F(Package, TableRecordsNamesAndChecksumsAndRefusesAnyDamage) {
  Bytes a, b;
  AddEntry(a, "first");
  AddEntry(b, std::string(3000, 's'), PKG_ATTR_EXECUTABLE);
  // The entry bytes follow the table unchanged, which is why tableSize below is the package size
  // minus both entries.
  Bytes pkg = PkgAssemble({"Remove", "Modely/HK-6.gim"}, {a, b});
  PkgTable table;
  auto read = [&](const Bytes& bytes) {
    int h = PkgOpen(Save(bytes).c_str(), 0);
    int code = PkgReadTable(h, &table);
    // Each entry is skipped with its recorded sum, so damaged content shows up as a checksum
    // mismatch.
    for (std::size_t i = 0; code == PKG_EXTRACTED && i < table.size(); ++i) code = PkgSkipEntry(h, &table[i].sum);
    PkgClose(h);
    return code;
  };
  ASSERT_EQ(read(pkg), PKG_EXTRACTED);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1].name, "Modely/HK-6.gim");
  EXPECT_EQ(table[0].sum, PkgChecksum(a.data(), a.size()));
  EXPECT_EQ(read(SzddCompress(pkg, 'g')), PKG_EXTRACTED);

  std::size_t tableSize = pkg.size() - a.size() - b.size();
  // Offsets follow the table layout used here: magic at 0, count at 4, first checksum at 8, first
  // name length at 12 and name bytes at 15. tableSize + 28 lands in the first entry's header, and
  // the last byte is content of the second entry.
  struct { const char* what; std::size_t at; } flips[] = {
    {"magic", 0}, {"count", 4}, {"a checksum", 8}, {"a name's length", 12}, {"a name", 15},
    {"the table's checksum", tableSize - 1}, {"a header", tableSize + 28}, {"content", pkg.size() - 1}};
  for (const auto& f : flips) {
    Bytes bad = pkg;
    bad[f.at] ^= 0x10;
    EXPECT_EQ(read(bad), PKG_NOT_READ) << f.what;
  }
  // A package cut to 0 bytes, 7 bytes or one byte short of the table must fail and leave table
  // empty, even though the previous read filled it.
  for (std::size_t keep : {std::size_t(0), std::size_t(7), tableSize - 1}) {
    EXPECT_EQ(read(Bytes(pkg.begin(), pkg.begin() + long(keep))), PKG_NOT_READ) << keep;
    EXPECT_TRUE(table.empty()) << keep;
  }
  // Only the magic and a count are present, with no table after them.
  Bytes huge = {'A', 'P', 'K', 'G', 0xFF, 0xFF, 0xFF, 0x7F};  // more entries than any package holds
  EXPECT_EQ(read(huge), PKG_NOT_READ);
}

TEST(PackageTime, FileTimesConvertBothWays) {
  // File time counts 100-ns ticks from 1601, so 1970 is 11644473600 s × 10000000 =
  // 116444736000000000.
  EXPECT_EQ(PkgFileTime(0, 0), 116444736000000000ull);
  std::int64_t s;
  long ns;
  // 999999900 ns is the largest multiple of 100 below one second, so the round trip keeps every
  // digit.
  PkgUnixTime(PkgFileTime(1700000000, 999999900), &s, &ns);
  EXPECT_EQ(s, 1700000000);
  EXPECT_EQ(ns, 999999900);
  PkgUnixTime(0, &s, &ns);  // 1601: before 1970, no overflow
  EXPECT_EQ(s, -11644473600);
  // The largest tick count still converts to a positive number of seconds rather than wrapping to
  // a negative one.
  PkgUnixTime(~0ull, &s, &ns);
  EXPECT_GT(s, 0);
}
