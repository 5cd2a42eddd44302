#include "usr/framework/edclogofile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/dc.h"
#include "tests/support/logofiles.h"

using namespace logotest;
using MetaWriter::Bytes;

namespace {

class LogoFile : public LogoDir {};

// The picture of bytes read from an exactly sized copy, so that the sanitizer
// sees a read past the end.
HENHMETAFILE FromExactCopy(const Bytes& b, const char* name) {
  auto copy = std::make_unique<unsigned char[]>(b.size() ? b.size() : 1);
  if (!b.empty()) std::memcpy(copy.get(), b.data(), b.size());
  return LogoFromBytes(copy.get(), b.size(), name);
}

TEST_F(LogoFile, LoadsUnderItsOwnNameIgnoringCaseAndPlays) {
  WriteLogo("Ardenta.lgo", TwoHalves());
  for (const char* name : {"Ardenta.lgo", "ARDENTA.LGO"}) {
    if (std::string(name) != "Ardenta.lgo") std::filesystem::rename(Path("Ardenta.lgo"), Path(name));
    HENHMETAFILE h = LoadLogoFile(name);
    ASSERT_NE(h, nullptr) << name;
    ENHMETAHEADER header;
    ASSERT_TRUE(GetEnhMetaFileHeader(h, header));
    EXPECT_EQ(header.rclFrame, TRect(0, 0, 2540, 1270));
    TBitmap bm(40, 20);
    TMemoryDC dc;
    dc.SelectObject(bm);
    PlayEnhMetaFile(dc, h, TRect(0, 0, 40, 20));
    EXPECT_EQ(bm.GetPixel(5, 10), kRed);
    EXPECT_EQ(bm.GetPixel(35, 10), kBlue);
    DeleteEnhMetaFile(h);
  }
}

TEST_F(LogoFile, HeaderHoldsTheTypeAndTheScrambledName) {
  WriteLogo("Korvel.lgo", TwoHalves());
  Bytes b = Load(Path("Korvel.lgo"));
  ASSERT_EQ(b.size(), 64 + TwoHalves().size());
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "LOGOFILE");
  EXPECT_EQ(std::memcmp(b.data() + 64, TwoHalves().data(), TwoHalves().size()), 0);
  unsigned char name[32];
  std::memcpy(name, b.data() + 32, 32);
  EXPECT_EQ(memmem(name, 32, "Korvel", 6), nullptr);  // not in the clear
  UnscrambleLogoName(name);
  EXPECT_STREQ(reinterpret_cast<const char*>(name), "Korvel.lgo");
  ScrambleLogoName(name);
  EXPECT_EQ(std::memcmp(name, b.data() + 32, 32), 0);
}

TEST_F(LogoFile, PlaceableMetafileTakesItsBoxInHundredthsOfAMillimetre) {
  MetaWriter::Wmf w(1);
  w.Record(0x020C, {720, 1440});                       // window extent 1440 x 720
  w.Record(0x02FC, {0, 0x00FF, 0x0000, 0}).Record(0x012D, {0});  // red brush... as 0x000000FF
  w.Record(0x0324, {3, 0, 0, 1440, 0, 0, 720});
  WriteLogo("Ardenta.lgo", w.Finish(true, 0, 0, 1440, 720, 1440));
  HENHMETAFILE h = LoadLogoFile("Ardenta.lgo");
  ASSERT_NE(h, nullptr);
  ENHMETAHEADER header;
  GetEnhMetaFileHeader(h, header);
  EXPECT_EQ(header.rclFrame, TRect(0, 0, 2540, 1270));
  DeleteEnhMetaFile(h);
}

// A logo file that is refused: XFOPEN naming the full path, and no read past
// the end of its bytes.
TEST_F(LogoFile, DamagedLogoFilesAreRefusedWithTheirPath) {
  WriteLogo("Ardenta.lgo", TwoHalves());
  const Bytes sound = Load(Path("Ardenta.lgo"));
  auto with = [&](std::size_t at, const void* bytes, std::size_t n) {
    Bytes b = sound;
    std::memcpy(b.data() + at, bytes, n);
    return b;
  };
  auto cut = [&](std::size_t n) { return Bytes(sound.begin(), sound.begin() + std::ptrdiff_t(n)); };
  unsigned char noNul[32];
  std::memset(noNul, 'L', 32);
  unsigned char scrambledNoNul[32];
  std::memset(scrambledNoNul, 'a', 32);
  ScrambleLogoName(scrambledNoNul);
  unsigned char otherName[32] = "Korvel.lgo";
  ScrambleLogoName(otherName);
  const std::uint32_t zero = 0, huge = 0x7FFFFFF0;
  std::size_t firstRecord = 64 + 88;

  struct Case { const char* what; Bytes bytes; };
  std::vector<Case> cases = {
      {"empty file", Bytes()},
      {"one byte", cut(1)},
      {"header only", cut(64)},
      {"shorter than the picture tests", cut(107)},
      {"picture cut inside a record", cut(sound.size() - 10)},
      {"type in lower case", with(0, "logofile", 8)},
      {"type field without its end", with(0, noNul, 32)},
      {"name field without its end", with(32, scrambledNoNul, 32)},
      {"made for another file", with(32, otherName, 32)},
      {"zero-sized record", with(firstRecord + 4, &zero, 4)},
      {"record longer than the file", with(firstRecord + 4, &huge, 4)},
  };
  {
    // The placeable key in front of bytes that are no metafile.
    Bytes b = cut(108);
    const std::uint32_t key = 0x9AC6CDD7u;
    std::memcpy(b.data() + 64, &key, 4);
    b.resize(64 + 22 + 17);
    b.resize(std::max<std::size_t>(b.size(), 108));
    cases.push_back({"placeable key before a foreign body", b});
  }
  {
    MetaWriter::Wmf w(0);
    w.Record(0x0324, {3, 0, 0, 10, 0, 0, 10});
    Bytes b = w.Finish(true, 0, 0, 1440, 720, 0);  // no units per inch
    Bytes file(64 + b.size());
    std::copy(sound.begin(), sound.begin() + 64, file.begin());
    std::copy(b.begin(), b.end(), file.begin() + 64);
    cases.push_back({"placeable without units", file});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(FromExactCopy(c.bytes, "Ardenta.lgo"), nullptr) << c.what;
    Save(Path("Ardenta.lgo"), c.bytes);
    EXPECT_EQ(LoadLogoFile("Ardenta.lgo"), nullptr) << c.what;
    EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("Ardenta.lgo"))) << c.what;
  }
}

TEST_F(LogoFile, ACopyUnderAnotherNameOrAMissingFileIsRefused) {
  WriteLogo("Ardenta.lgo", TwoHalves());
  std::filesystem::copy_file(Path("Ardenta.lgo"), Path("Other.lgo"));
  EXPECT_EQ(LoadLogoFile("Other.lgo"), nullptr);
  EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("Other.lgo")));
  EXPECT_EQ(LoadLogoFile("Missing.lgo"), nullptr);
  EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("Missing.lgo")));
  std::filesystem::create_directory(Path("Folder.lgo"));
  EXPECT_EQ(LoadLogoFile("Folder.lgo"), nullptr);
  EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("Folder.lgo")));
}

TEST_F(LogoFile, WriterReportsWhatItCannotReadOrWrite) {
  WriteLogoFile(Path("Ardenta.lgo").c_str(), Path("none.emf").c_str());
  EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("none.emf")));
  EXPECT_FALSE(std::filesystem::exists(Path("Ardenta.lgo")));
  Save(Path("pic.emf"), TwoHalves());
  WriteLogoFile(Path("no/such/Ardenta.lgo").c_str(), Path("pic.emf").c_str());
  EXPECT_EQ(Take(), std::make_pair(std::string(XFCREATE), Path("no/such/Ardenta.lgo")));
  // A target it cannot open (here a folder, also for root) stays as it was.
  std::filesystem::create_directory(Path("Folder.lgo"));
  WriteLogoFile(Path("Folder.lgo").c_str(), Path("pic.emf").c_str());
  EXPECT_EQ(Take(), std::make_pair(std::string(XFCREATE), Path("Folder.lgo")));
  EXPECT_TRUE(std::filesystem::is_directory(Path("Folder.lgo")));
}

// The logo writer leaves every file of the folder but its targets: a target it
// cannot open stays, and no name beside the targets is used or removed.
TEST_F(LogoFile, LogoWriterLeavesWhatItCannotWrite) {
  std::filesystem::create_directory(Path("Ardenta.lgo"));
  std::filesystem::create_directory(Path("Ardenta.lgo.emf"));
  Save(Path("Korvel.lgo.emf"), Bytes{'k', 'e', 'e', 'p'});
  const std::string command = std::string(ARD_LOGOWRITER) + " '" + dir + "' 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Path("Ardenta.lgo")));
  EXPECT_TRUE(std::filesystem::is_directory(Path("Ardenta.lgo.emf")));
  EXPECT_EQ(std::filesystem::file_size(Path("Korvel.lgo.emf")), 4u);
  HENHMETAFILE h = LoadLogoFile("Korvel.lgo");
  EXPECT_NE(h, nullptr);
  DeleteEnhMetaFile(h);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 4u);  // the two folders, the kept file and the written logo
}

// The fuzzer's finding: a logo whose frame spans the whole integer range. It is
// refused, and nothing in reading or playing it overflows (the sanitizer build
// runs this too).
TEST_F(LogoFile, AFrameOverTheWholeIntegerRangeIsRefused) {
  std::ifstream in(ARD_SOURCE_DIR "/fuzz/corpus/fuzz_logo/logo-frame-overflow.bin", std::ios::binary);
  ASSERT_TRUE(in);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 700u);
  TBitmap bitmap(48, 32);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  for (const char* name : {"Ardenta.lgo", "Korvel.lgo"}) {
    HENHMETAFILE h = FromExactCopy(bytes, name);
    EXPECT_EQ(h, nullptr) << name;
    if (h) PlayEnhMetaFile(dc, h, TRect(2, 2, 46, 30));
    DeleteEnhMetaFile(h);
  }
  // Its picture alone, as an enhanced metafile.
  HENHMETAFILE h = SetEnhMetaFileBits(bytes.size() - EDC_LOGO_HEADER, bytes.data() + EDC_LOGO_HEADER);
  EXPECT_EQ(h, nullptr);
  DeleteEnhMetaFile(h);
}

// The fuzzer's finding: a logo whose pen, far wider than its frame, draws
// curves that cross themselves. It plays as the fuzzer plays it, and draws
// what it always drew: the pen's colour over the whole frame (the second,
// mirrored frame reaches one row higher).
TEST_F(LogoFile, APenWiderThanTheFrameOverCrossingCurvesPlaysAsBefore) {
  std::ifstream in(ARD_SOURCE_DIR "/fuzz/corpus/fuzz_logo/logo-wide-line-slow.bin", std::ios::binary);
  ASSERT_TRUE(in);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 1628u);
  HENHMETAFILE h = FromExactCopy(bytes, "Ardenta.lgo");
  ASSERT_NE(h, nullptr);
  TBitmap bitmap(48, 32);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.FillRect(TRect(0, 0, 48, 32), TBrush(RGB(255, 255, 255)));
  EXPECT_TRUE(PlayEnhMetaFile(dc, h, TRect(2, 2, 46, 30)));
  EXPECT_TRUE(PlayEnhMetaFile(dc, h, TRect(40, 30, 4, 1)));
  DeleteEnhMetaFile(h);
  const COLORREF pen = RGB(0xF0, 0x8C, 0x1E);
  for (int y = 0; y < 32; ++y) {
    std::string row, expected(48, '.');
    for (int x = 0; x < 48; ++x) {
      const COLORREF c = bitmap.GetPixel(x, y);
      row.push_back(c == pen ? '#' : c == RGB(255, 255, 255) ? '.' : '?');
    }
    if (y == 1) expected.replace(4, 36, 36, '#');
    if (y >= 2 && y < 30) expected.replace(2, 44, 44, '#');
    EXPECT_EQ(row, expected) << "row " << y;
  }
}

// The two logo files the build puts into the program folder.
TEST_F(LogoFile, ShippedLogosLoadAndDraw) {
  CdeSetProgramPath(ARD_STAGE_DIR "/Ardenta");
  for (const char* name : {"Ardenta.lgo", "Korvel.lgo"}) {
    HENHMETAFILE h = LoadLogoFile(name);
    ASSERT_NE(h, nullptr) << name;
    ENHMETAHEADER header;
    GetEnhMetaFileHeader(h, header);
    EXPECT_GT(header.rclFrame.Width(), header.rclFrame.Height()) << name;
    TBitmap bm(160, 80);
    TMemoryDC dc;
    dc.SelectObject(bm);
    dc.FillRect(TRect(0, 0, 160, 80), TBrush(kWhite));
    PlayEnhMetaFile(dc, h, TRect(0, 0, 160, 80));
    int ink = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) ink += bm.GetPixel(x, y) != kWhite;
    EXPECT_GT(ink, 160 * 80 / 10) << name;
    DeleteEnhMetaFile(h);
  }
}

}  // namespace
