/*
 * Tests the model store. Model files named after the model with the extension .gim live in the
 * Modely folder of the program path's directory; they are loaded, cached with a use count, listed
 * and written. EmModelGet loads a file or shares one already in EmModelCache, and EmModelAddRef
 * and EmModelRelease move the count, with a model leaving the cache when the count drops to zero.
 * EmModelReadHeader and the EmModelEnum scan (START, NEXT, STOP) read headers only. Every test
 * works in a fresh temporary folder and must release all its models, because TearDown checks that
 * the cache is empty.
 */
#include "ker/emmodel.h"

#include "tests/support/openwatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

namespace fs = std::filesystem;

namespace {

// The worked model file: text "Test", size (1, 0.5, 0.2), radiant fraction 0.5,
// both powers 1000 W, rz = 1 with two layers of rx = ry = 1 holding
// 1 + 2 ix + 3 iy + 5 iz.
std::vector<uint8_t> ModelBytes(const char* type = "IE/GIM", int32_t version = 1,
                                bool extraHeaderField = false) {
  // The header part (tag, a length byte, the type and a 4-byte version) takes 12 bytes. The header
  // record (text plus six reals: size x, y, z, radiant fraction and both powers) adds 66, ending
  // at byte 78. The grid record then takes 151 bytes, for 229 in all.
  std::vector<uint8_t> b;
  b.push_back(CdeTAG_HEADER);
  b.push_back(uint8_t(std::string(type).size()));
  b.insert(b.end(), type, type + std::string(type).size());
  PutI32(b, version);
  PutBegin(b);
  PutStr(b, "Test");
  PutReals(b, {1.0, 0.5, 0.2, 0.5, 1000.0, 1000.0});
  if (extraHeaderField) PutReal(b, 77.0);
  PutEnd(b);
  PutBegin(b);
  PutInt(b, 1);
  for (int iz = 0; iz <= 1; iz++) {
    PutBegin(b);
    PutInt(b, 1);
    PutInt(b, 1);
    for (int iy = 0; iy <= 1; iy++)
      for (int ix = -1; ix <= 1; ix++) PutReal(b, 1 + 2 * ix + 3 * iy + 5 * iz);
    PutEnd(b);
  }
  PutEnd(b);
  return b;
}

class ModelTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    CdeXs = CdeXSTATE{};
    char tmpl[] = "/tmp/emmodel_testXXXXXX";
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder.
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir = tmpl;
    fs::create_directory(dir / "Modely");
    // Only the directory of this path matters: models are looked for in its Modely folder.
    CdeSetProgramPath((dir / "Ardenta").c_str());
    // Ends any scan left open before this test.
    EmModelEnum(EM_ENUMSTOP);
  }
  void TearDown() override {
    CdeInjectFailure(XNULL, 0);
    EXPECT_EQ(XNULL, TakePending());
    // Every test must release each model it got.
    EXPECT_TRUE(EmModelCache.IsEmpty());
    // Empties the cache anyway, so one failing test does not spoil the next.
    EmModelCache.DeleteAll();
    EmModelEnum(EM_ENUMSTOP);
    fs::remove_all(dir);
  }

  fs::path File(const std::string& name) { return dir / "Modely" / name; }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Writes the bytes as the whole file, replacing any earlier content.
    std::ofstream(File(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::vector<uint8_t> Bytes(const std::string& name) {
    std::ifstream in(File(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ModelTest, ThePathIsTheModelFolderBelowTheProgramDirectory) {
  EXPECT_EQ((dir / "Modely").string(), std::string(EmModelPath(nullptr)));
  // The extension .gim is appended to the name.
  EXPECT_EQ((dir / "Modely" / "HK-8.gim").string(), std::string(EmModelPath("HK-8")));
}

TEST_F(ModelTest, WrittenModelFileMatchesTheByteLayout) {
  EmMODELHEAD h;
  StrCopy(h.name, "Test", sizeof h.name);
  StrCopy(h.text, "Test", sizeof h.text);
  h.size = AgPOINT(1, 0.5, 0.2);
  h.radiantFraction = 0.5;
  h.nominalPower = 1000;
  h.lowPower = 1000;
  EmGRID* g = nullptr;
  // The model hands out a pointer to its own grid for filling, and its use count starts at 0.
  EmMODEL m(h, &g);
  ASSERT_EQ(&m.grid, g);
  EXPECT_EQ(0, m.used);
  g->Alloc(1);
  for (int iz = 0; iz <= 1; iz++) {
    g->AllocLayer(iz, 1, 1);
    for (int iy = 0; iy <= 1; iy++)
      for (int ix = -1; ix <= 1; ix++) g->Set(ix, iy, iz, 1 + 2 * ix + 3 * iy + 5 * iz);
  }
  EmModelWrite(&m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  const std::vector<uint8_t> written = Bytes("Test.gim");
  // 78 bytes of header plus 151 bytes of grid.
  EXPECT_EQ(229u, written.size());
  EXPECT_EQ(ModelBytes(), written);
}

TEST_F(ModelTest, LoadedModelHasItsHeaderNameAndInterpolates) {
  Put("Test.gim", ModelBytes());
  EmMODEL* m = EmModelGet("Test");
  ASSERT_NE(nullptr, m);
  // The model's name comes from the file name, while text is the string stored in the header.
  EXPECT_STREQ("Test", m->Head().name);
  EXPECT_STREQ("Test", m->Head().text);
  EXPECT_EQ(AgPOINT(1, 0.5, 0.2), m->Head().size);
  EXPECT_EQ(0.5, m->Head().radiantFraction);
  EXPECT_EQ(1000.0, m->Head().nominalPower);
  EXPECT_EQ(1000.0, m->Head().lowPower);
  EXPECT_DOUBLE_EQ(6.0, m->Value(AgPOINT(0.5, -0.5, 0.5)));
  EXPECT_EQ(0.0, m->Value(AgPOINT(0, 0, 1)));  // the last layer is outside
  EmModelRelease(m);
}

TEST_F(ModelTest, ModelsAreSharedByExactNameAndFreedWithTheLastUse) {
  Put("Test.gim", ModelBytes());
  Put("Other.gim", ModelBytes());
  EmMODEL* a = EmModelGet("Test");
  EmMODEL* b = EmModelGet("Test");
  EmMODEL* o = EmModelGet("Other");
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, o);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, o);
  EXPECT_EQ(2, a->used);
  EXPECT_EQ(2, EmModelCache.Count());
  EXPECT_EQ(a, EmModelCache.GetFirst());  // loading order
  // EmModelAddRef returns its argument and raises the count. Null passes through, and Release
  // ignores null.
  EXPECT_EQ(a, EmModelAddRef(a));
  EXPECT_EQ(3, a->used);
  EXPECT_EQ(nullptr, EmModelAddRef(nullptr));
  EmModelRelease(nullptr);
  EmModelRelease(a);
  EmModelRelease(b);
  // a and b are the same model, so after two releases its count is back to 1 and it stays cached.
  EXPECT_EQ(2, EmModelCache.Count());
  EmModelRelease(a);
  // The last release removes it, leaving Other first.
  EXPECT_EQ(1, EmModelCache.Count());
  EXPECT_EQ(o, EmModelCache.GetFirst());
  EmModelRelease(o);
  EXPECT_TRUE(EmModelCache.IsEmpty());
}

TEST_F(ModelTest, NamesAreCaseSensitive) {
  Put("Test.gim", ModelBytes());
  EmMODEL* m = EmModelGet("test");
  EXPECT_EQ(nullptr, m);
  // Only Test.gim exists, so test finds no file.
  EXPECT_EQ(XFOPEN, TakePending());
  EXPECT_TRUE(EmModelCache.IsEmpty());
}

TEST_F(ModelTest, NamesAreCutTo31CharactersSoLongNamesLoadFurtherCopies) {
  const std::string name(40, 'L');
  Put(name + ".gim", ModelBytes());
  EmMODEL* a = EmModelGet(name.c_str());
  EmMODEL* b = EmModelGet(name.c_str());
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  // The stored name is cut to 31 characters, so the cached name never matches the 40-character
  // request. Each Get therefore loads another copy with its own count of 1.
  EXPECT_EQ(name.substr(0, 31), a->Head().name);
  EXPECT_NE(a, b);
  EXPECT_EQ(1, a->used);
  EXPECT_EQ(2, EmModelCache.Count());
  EXPECT_EQ(name.substr(0, 31), EmModelReadHeader(name.c_str())->name);
  EmModelRelease(a);
  EmModelRelease(b);
}

TEST_F(ModelTest, BlankNamesGiveNoModelAndNoException) {
  EXPECT_EQ(nullptr, EmModelGet(""));
  EXPECT_EQ(nullptr, EmModelGet("   "));
  // Empty or all-blank names are treated as no request and raise nothing.
  EXPECT_EQ(XNULL, CdeXs.pending);
}

TEST_F(ModelTest, MissingFileRaisesFileOpenAndIsTriedAgainLater) {
  EXPECT_EQ(nullptr, EmModelGet("Test"));
  EXPECT_EQ(XFOPEN, CdeXs.pending);
  // The exception's argument is the full path that was tried.
  EXPECT_EQ(File("Test.gim").string(), std::string(CdeXArg(XFOPEN)));
  TakePending();
  EXPECT_TRUE(EmModelCache.IsEmpty());
  // A failed load is not remembered, so the file is found once it exists.
  Put("Test.gim", ModelBytes());
  EmMODEL* m = EmModelGet("Test");
  ASSERT_NE(nullptr, m);
  EmModelRelease(m);
}

TEST_F(ModelTest, NamesThatLeaveTheModelFolderAreRefused) {
  fs::create_directory(dir / "Other");
  Put("../Other/Test.gim", ModelBytes());
  Put("Test.gim", ModelBytes());
  // Parent steps, absolute paths, the names . and .., backslashes and drive colons are all refused
  // with XFOPEN, even though ../Other/Test.gim exists. This holds for loading and for reading a
  // header.
  for (const char* name : {"../Other/Test", "/tmp/Test", "..", ".", "a\\b", "c:Test"}) {
    EXPECT_EQ(nullptr, EmModelGet(name)) << name;
    EXPECT_EQ(XFOPEN, TakePending()) << name;
    EmModelReadHeader(name);
    EXPECT_EQ(XFOPEN, TakePending()) << name;
  }
}

TEST_F(ModelTest, ForeignAndDamagedFilesAreRefusedWithTheirKind) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
  };
  // The version must be exactly 1, and the type exactly IE/GIM, case included.
  std::vector<Case> cases = {
      {"version 2", ModelBytes("IE/GIM", 2), XCDE_INVOLVED},
      {"version 0", ModelBytes("IE/GIM", 0), XCDE_INVOLVED},
      {"type in other case", ModelBytes("ie/gim"), XCDE_INVOLVED},
      {"other type", ModelBytes("IE/GIMX"), XCDE_INVOLVED},
      {"empty file", {}, XFREAD},
  };
  // A header record whose power is not a number.
  std::vector<uint8_t> nan = ModelBytes();
  // Skips the 12 header bytes, the 5-byte begin, the 6-byte text, four 9-byte reals and the tag of
  // the fifth real, landing on the first value byte of the nominal power.
  const size_t nominalAt = 12 + 5 + 6 + 4 * 9 + 1;  // the bytes of the nominal power
  ASSERT_EQ(0x40, nan[nominalAt + 7]);                 // 1000.0
  nan[nominalAt + 6] = 0xF8;
  nan[nominalAt + 7] = 0x7F;
  cases.push_back({"power not a number", nan, XCDE_INVOLVED});
  // rz beyond its bound.
  std::vector<uint8_t> big = ModelBytes();
  // 78 is the end of the header record. After the grid's 5-byte begin and the tag of rz comes rz's
  // first value byte, which holds 1.
  const size_t rzAt = 78 + 5 + 1;
  ASSERT_EQ(1, big[rzAt]);
  // Changing the fourth byte of rz makes it far larger than the bound.
  big[rzAt + 3] = 0x10;
  cases.push_back({"grid size beyond bound", big, XCDE_INVOLVED});
  // Cut at every length: always the read kind, never a model.
  const std::vector<uint8_t> whole = ModelBytes();
  // n runs 1, 8, 15 and so on up to 225, cutting at points spread through header and grid.
  for (size_t n = 1; n < whole.size() - 1; n += 7)
    cases.push_back({"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + n), XFREAD});

  for (const Case& c : cases) {
    Put("Bad.gim", c.bytes);
    EXPECT_EQ(nullptr, EmModelGet("Bad")) << c.what << " " << c.bytes.size();
    EXPECT_EQ(c.kind, TakePending()) << c.what << " " << c.bytes.size();
    // No failed load leaves anything in the cache.
    EXPECT_TRUE(EmModelCache.IsEmpty());
  }
}

TEST_F(ModelTest, FieldsAppendedToTheHeaderRecordAreSkipped) {
  Put("Test.gim", ModelBytes("IE/GIM", 1, true));
  EmMODEL* m = EmModelGet("Test");
  ASSERT_NE(nullptr, m);
  // The extra real after the low power is skipped, and the grid after it still reads.
  EXPECT_EQ(1000.0, m->Head().lowPower);
  EXPECT_DOUBLE_EQ(6.0, m->Value(AgPOINT(0.5, 0.5, 0.5)));
  EmModelRelease(m);
}

// Holds as root too: the kernel tells whether the file was opened for writing.
TEST_F(ModelTest, ModelFilesAreOpenedOnlyForReading) {
  Put("Test.gim", ModelBytes());
  // Only reading is permitted, and only to the owner.
  fs::permissions(File("Test.gim"), fs::perms::owner_read);
  OpenWatch watch(File("Test.gim"));
  ASSERT_TRUE(watch.Watching());
  EmMODEL* m = EmModelGet("Test");
  ASSERT_NE(nullptr, m);
  EmModelRelease(m);
  // At least one close after reading and not one after writing.
  EXPECT_GE(watch.ReadCloses(), 1);
  EXPECT_EQ(watch.WriteCloses(), 0);
}

TEST_F(ModelTest, AFailureAtAnyStepOfLoadingPassesOnAndCachesNothing) {
  Put("Test.gim", ModelBytes());
  int failures = 0;
  for (int n = 1;; n++) {
    ASSERT_LT(n, 1000);
    // Fails the n-th guarded step with XALLOC, moving n up until a load succeeds.
    CdeInjectFailure(XALLOC, n);
    EmMODEL* m = EmModelGet("Test");
    CdeInjectFailure(XNULL, 0);
    if (m) {
      EXPECT_EQ(XNULL, CdeXs.pending);
      EmModelRelease(m);
      break;
    }
    EXPECT_EQ(XALLOC, TakePending()) << n;
    EXPECT_TRUE(EmModelCache.IsEmpty());
    failures++;
  }
  EXPECT_GT(failures, 12);  // every value of the grid is read by a guarded step
}

TEST_F(ModelTest, NothingHappensWhileAnExceptionIsPending) {
  Put("Test.gim", ModelBytes());
  // With an exception already pending, neither Get nor the start of a scan does anything, and that
  // exception stays pending.
  CdeRaise(XGENERAL, __FILE__, __LINE__);
  EXPECT_EQ(nullptr, EmModelGet("Test"));
  EmModelEnum(EM_ENUMSTART);
  EXPECT_EQ(XGENERAL, TakePending());
  EXPECT_TRUE(EmModelCache.IsEmpty());
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));  // no scan was opened
}

TEST_F(ModelTest, ReadHeaderReadsOnlyTheHeader) {
  std::vector<uint8_t> b = ModelBytes();
  // The 80 bytes hold the 78 bytes of header part and header record, plus two bytes of the grid.
  b.resize(80);  // the grid is cut off
  Put("Test.gim", b);
  // Only the header is read, so the cut grid raises nothing.
  EmMODELHEAD* h = EmModelReadHeader("Test");
  ASSERT_EQ(XNULL, CdeXs.pending);
  ASSERT_NE(nullptr, h);
  EXPECT_STREQ("Test", h->name);
  EXPECT_STREQ("Test", h->text);
  EXPECT_EQ(0.5, h->radiantFraction);
  EXPECT_EQ(1000.0, h->nominalPower);
  EmModelReadHeader("Missing");
  EXPECT_EQ(XFOPEN, TakePending());
}

TEST_F(ModelTest, EnumListsModelFilesOfAnyExtensionCase) {
  Put("Alpha.gim", ModelBytes());
  Put("Beta.txt", ModelBytes());
  // These four bytes form no readable header.
  Put("Gamma.GIM", {0xA6, 0x02, 'n', 'o'});
  // A file named .gim alone has an empty name and is not listed.
  Put(".gim", ModelBytes());
  std::vector<std::string> names;
  // START opens the scan and returns no header itself; each NEXT then gives the next matching
  // file.
  EmMODELHEAD* h = EmModelEnum(EM_ENUMSTART);
  EXPECT_EQ(nullptr, h);
  while ((h = EmModelEnum(EM_ENUMNEXT)) != nullptr) {
    names.push_back(h->name);
    if (names.back() == "Alpha") {
      EXPECT_STREQ("Test", h->text);
      EXPECT_EQ(1000.0, h->nominalPower);
    } else {
      EXPECT_STREQ("", h->text);  // unreadable: the name only
      EXPECT_EQ(0.0, h->nominalPower);
    }
  }
  EXPECT_EQ(XNULL, CdeXs.pending);
  std::sort(names.begin(), names.end());
  // Beta.txt lacks the extension, while Gamma.GIM is listed under its name although unreadable.
  EXPECT_EQ((std::vector<std::string>{"Alpha", "Gamma"}), names);
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));  // the scan ended itself
}

TEST_F(ModelTest, AModelFileWithTheExtensionInOtherCaseLoads) {
  Put("Upper.GIM", ModelBytes());
  EmMODEL* m = EmModelGet("Upper");
  ASSERT_NE(nullptr, m);
  EXPECT_STREQ("Upper", m->Head().name);
  EmModelRelease(m);
  // ReadHeader finds the file with the upper-case extension too.
  EXPECT_STREQ("Test", EmModelReadHeader("Upper")->text);
  EmModelEnum(EM_ENUMSTART);
  EmMODELHEAD* h = EmModelEnum(EM_ENUMNEXT);
  ASSERT_NE(nullptr, h);
  EXPECT_STREQ("Test", h->text);  // listed with its whole header
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));
  // The name itself keeps its case.
  EXPECT_EQ(nullptr, EmModelGet("UPPER"));
  EXPECT_EQ(XFOPEN, CdeXs.pending);
  // When nothing is found, the reported path ends in the lower-case extension.
  EXPECT_EQ(File("UPPER.gim").string(), std::string(CdeXArg(XFOPEN)));
  TakePending();
}

TEST_F(ModelTest, EnumWithoutAStartOrAFolderListsNothing) {
  Put("Alpha.gim", ModelBytes());
  // NEXT without START lists nothing, as does NEXT after STOP.
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));
  EmModelEnum(EM_ENUMSTART);
  EmModelEnum(EM_ENUMSTOP);
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));
  // A scan of a missing folder lists nothing and raises nothing.
  fs::remove_all(dir / "Modely");
  EmModelEnum(EM_ENUMSTART);
  EXPECT_EQ(nullptr, EmModelEnum(EM_ENUMNEXT));
  EXPECT_EQ(XNULL, CdeXs.pending);
}

TEST_F(ModelTest, UseCountsBelowOneAreProgrammingErrors) {
  TestDriver::Stop();
  EmMODELHEAD h;
  // Built directly, a model has a use count of 0, and the grid pointer may be null.
  EmMODEL* m = new EmMODEL(h, nullptr);
  // Release and AddRef both assert a count above 0.
  EXPECT_DEATH(EmModelRelease(m), "model->used > 0");
  EXPECT_DEATH(EmModelAddRef(m), "model->used > 0");
  delete m;
}

TEST_F(ModelTest, WritingToAMissingFolderRaisesFileCreate) {
  // Without the model folder, the file cannot be created.
  fs::remove_all(dir / "Modely");
  EmMODELHEAD h;
  StrCopy(h.name, "Test", sizeof h.name);
  EmGRID* g;
  EmMODEL m(h, &g);
  g->Alloc(1);
  g->AllocLayer(0, 1, 1);
  g->AllocLayer(1, 1, 1);
  EmModelWrite(&m);
  EXPECT_EQ(XFCREATE, TakePending());
}

}  // namespace

namespace {

// What the model reader refuses, the writer refuses too: a header figure or a grid
// value outside its range never reaches a model file.
TEST_F(ModelTest, WriterRefusesWhatTheReaderWould) {
  struct CASE {
    const char* what;
    void (*spoil)(EmMODELHEAD&, EmGRID&);
  } cases[] = {
      {"radiant fraction above 1", [](EmMODELHEAD& h, EmGRID&) { h.radiantFraction = 1.5; }},
      {"negative power", [](EmMODELHEAD& h, EmGRID&) { h.lowPower = -1; }},
      {"nominal power below a watt", [](EmMODELHEAD& h, EmGRID&) { h.nominalPower = 0.5; }},
      {"size no emitter has", [](EmMODELHEAD& h, EmGRID&) { h.size.y = 2e7; }},
      {"grid value not a number",
       [](EmMODELHEAD&, EmGRID& g) { g.Set(1, 1, 1, std::numeric_limits<double>::quiet_NaN()); }},
      {"grid value beyond its range", [](EmMODELHEAD&, EmGRID& g) { g.Set(-1, 0, 0, 2e7); }},
  };
  for (const CASE& c : cases) {
    EmMODELHEAD h;
    StrCopy(h.name, "Spoilt", sizeof h.name);
    h.size = AgPOINT(1, 0.5, 0.2);
    h.radiantFraction = 0.5;
    h.nominalPower = h.lowPower = 1000;
    EmGRID* g = nullptr;
    EmMODEL m(h, &g);
    g->Alloc(1);
    for (int iz = 0; iz <= 1; iz++) {
      g->AllocLayer(iz, 1, 1);
      for (int iy = 0; iy <= 1; iy++)
        for (int ix = -1; ix <= 1; ix++) g->Set(ix, iy, iz, 1);
    }
    // The first write of the sound model must succeed, so the later refusal comes from the spoilt
    // field alone.
    EmModelWrite(&m);
    ASSERT_EQ(XNULL, TakePending()) << c.what;
    // Changes one header figure or one grid node in the model itself.
    c.spoil(m.head, m.grid);
    MemMedium stream;
    // WriteBody into memory must refuse the spoilt model with XCDE_INVOLVED.
    m.WriteBody(stream);
    EXPECT_EQ(XCDE_INVOLVED, TakePending()) << c.what;
  }
}

}  // namespace
