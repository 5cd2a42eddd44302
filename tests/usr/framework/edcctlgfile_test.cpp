/*
 * Exercises saving and loading of catalogue files through a small catalogue subclass whose items
 * each hold a name and a number. Each test gets a fresh temporary folder as the catalogue
 * directory. Catalogues are built in memory with the helpers and saved, and the file's bytes are
 * compared with bytes composed by the Header and Put helpers. Then a new catalogue is loaded from
 * the same path and its members are compared as text. The fixture answers message boxes from a
 * queue and counts reports through a hook. Tests inject failures, block paths with folders, links
 * or permissions, and check the pending exception, the boxes shown, the backup and error files,
 * and the directory listing.
 */
#include "usr/framework/edcctlgfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"
#include "tests/support/openwatch.h"
#include "usr/framework/edcres.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Set by every TestItem::Read call to the version it was given, so a test can see which version an
// item was read with; tests reset it to -1 before loading.
int lastReadVersion = -1;
// The least int32 value; an item holding it makes TestItem::Write raise XCDE_INVOLVED before
// writing anything.
constexpr int32_t kRefused = INT32_MIN;

// A record of a name and a number: begin, short string, int, end.
class TestItem : public TEdcCtlgItem {
 public:
  // The item's payload, copied whole by CreateItem and returned by GetData; the name field holds
  // raw text, which may contain runs of blanks.
  struct Data {
    char name[64] = "";
    int32_t value = 0;
  } data;

  // Gives the raw data name, cut to the buffer size; BuildItemName turns this into the stored
  // display name.
  void BuildName(char* buffer, int size) override { StrCopy(buffer, data.name, size); }
  // Reads one record in the order Write produces: begin, name, number, end; the version is
  // recorded before any read so it is set even when the record fails.
  void Read(CdeMEDIUM& medium, int version) override {
    CDE_ENTER();
    CDE_TRY {
      lastReadVersion = version;
      medium.ReadBegin(); CDE_CHECK;
      medium.ReadStr(data.name, sizeof data.name); CDE_CHECK;
      data.value = medium.ReadInt(); CDE_CHECK;
      medium.ReadEnd(1); CDE_CHECK;
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }
  // The least value stands for data the reader would refuse.
  void Write(CdeMEDIUM& medium) override {
    CDE_ENTER();
    CDE_TRY {
      if (data.value == kRefused) CDE_RAISE(XCDE_INVOLVED);
      medium.WriteBegin(0); CDE_CHECK;
      medium.WriteStr(data.name); CDE_CHECK;
      medium.WriteInt(data.value); CDE_CHECK;
      medium.WriteEnd(); CDE_CHECK;
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }
  // Returns the payload struct, not a copy.
  void* GetData() override { return &data; }
};

// Catalogue under test; by default it is named ".Test", so with the fixture's directory and
// extension its file is .Test.arc.
class TestCatalog : public TEdcCtlgFile {
 public:
  TestCatalog(TEdcCtlgKind kind, const char* type, int saveVer = 1, int loadVer = 1,
              const char* name = ".Test")
      : TEdcCtlgFile(kind, name, type, saveVer, loadVer) {}

  // Marks the catalogue as loaded without reading a file; Save writes nothing for a catalogue that
  // is not loaded.
  void StartNew() { loaded = true; }
  // Expose the path and the composed type tag that the base class keeps, so the format tests can
  // check them.
  const char* Path() const { return path; }
  const char* TypeTag() const { return typeTag; }

  // Returns a blank item, or a copy of `from` with its name rebuilt; `from` must be a TestItem
  // since it is cast without a check.
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override {
    auto* item = new TestItem;
    if (from != nullptr) {
      item->data = static_cast<TestItem*>(from)->data;
      item->BuildItemName();
    }
    return item;
  }
};

// Creates an item, builds its name from the data before linking it at the end of the list, and
// returns it so a test can keep using it.
TestItem* AddItem(LIST& list, const char* name, int32_t value) {
  auto* item = new TestItem;
  StrCopy(item->data.name, name, sizeof item->data.name);
  item->data.value = value;
  item->BuildItemName();
  item->LinkTo(&list);
  return item;
}

// The name is copied into the group's own buffer, limited to EDC_CTLG_NAME.
TEdcCtlgGroup* AddGroup(LIST& list, const char* name) {
  auto* group = new TEdcCtlgGroup;
  StrCopy(group->GetName(), name, EDC_CTLG_NAME);
  group->LinkTo(&list);
  return group;
}

// "name=value" of every item, in list order.
std::string Items(LIST& list) {
  std::string s;
  TEdcCtlgItemIter it;
  it.SetList(&list);
  for (bool more = it.First(); more; more = it.Next()) {
    if (!s.empty()) s += ' ';
    s += it->GetName();
    s += '=' + std::to_string(static_cast<TestItem*>(it.Current())->data.value);
  }
  return s;
}

// "group{items}" of every group, in list order.
std::string Groups(LIST& list) {
  // Group names are followed directly by their items in braces with no separator, so an empty
  // group shows as "Leer{}".
  std::string s;
  TEdcCtlgGroupIter it;
  it.SetList(&list);
  for (bool more = it.First(); more; more = it.Next())
    s += std::string(it->GetName()) + "{" + Items(*it) + "}";
  return s;
}

// Composes the header a catalogue writes: the header tag, the type's length in one byte, the
// type's characters, then the version as a 32-bit value.
Bytes Header(const char* type, int32_t version) {
  const std::size_t n = std::strlen(type);
  Bytes b(2 + n);
  b[0] = CdeTAG_HEADER;
  b[1] = static_cast<uint8_t>(n);
  std::copy(type, type + n, b.begin() + 2);
  PutI32(b, version);
  return b;
}

// One item record as TestItem::Write produces it: begin, name, number, end.
void PutItem(Bytes& b, const char* name, int32_t value) {
  PutBegin(b);
  PutStr(b, name);
  PutInt(b, value);
  PutEnd(b);
}

// Reads the whole file; a file that cannot be opened reads as an empty vector.
Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's contents entirely.
void WriteBytes(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Number of reports since the last reset, counted through the hook SetUp installs; the tests use
// it to tell a reported failure from one shown in a box.
int reports = 0;
void CountReport() { ++reports; }

class CtlgFile : public ::testing::Test {
 protected:
  fs::path root;  // a fresh folder; the catalogue directory lies below it
  fs::path dir;
  // The catalogue file, its backup, and the file an unreadable catalogue is moved to.
  fs::path file, bak, err;
  std::vector<int> answers;  // answers to the boxes, in order; then the driver's default

  // Clears the exception state and the report count, makes a unique folder with mkdtemp, and
  // points the catalogue directory at its Katalogy subfolder with extension "arc", which gives the
  // three paths below.
  void SetUp() override {
    UseResources(ArdentaResources);
    CdeXs = CdeXSTATE{};
    reports = 0;
    SetTreatHook(CountReport);
    char tmpl[] = "/tmp/ctlgtestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    dir = root / "Katalogy";
    fs::create_directory(dir);
    SetCatalogDir(dir.c_str(), "arc");
    file = dir / ".Test.arc";
    bak = dir / ".Test.bak";
    err = dir / ".Test.err";
    TestDriver::AnswerMessageBoxes([this](const TestDriver::ShownMessageBox& box) -> int {
      const size_t n = TestDriver::MessageBoxes().size();  // this box is recorded already
      // The n-th box gets answers[n-1]; once the queue runs out, yes/no boxes get No and every
      // other box gets Cancel.
      if (n >= 1 && n <= answers.size()) return answers[n - 1];
      return (box.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    });
    TestDriver::Reset();
  }
  void TearDown() override {
    // Clears any injected failure and the hook so nothing carries into the next test; owner
    // permissions are added back to root so remove_all can still remove it after a test narrows
    // them.
    CdeInjectFailure(XNULL, 0);
    SetTreatHook(nullptr);
    CdeXs = CdeXSTATE{};
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  // A saved simple catalogue "A=1 B=2" of type TEST/ARC.
  Bytes SaveSimple(std::initializer_list<std::pair<const char*, int>> items) {
    // If the file already exists, this save moves its previous state to the backup like any other
    // save.
    TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
    cat.StartNew();
    for (auto& [name, value] : items) AddItem(cat, name, value);
    cat.Save();
    return ReadBytes(file);
  }

  const std::vector<TestDriver::ShownMessageBox>& Boxes() { return TestDriver::MessageBoxes(); }
  std::string BoxText(size_t i) { return i < Boxes().size() ? Boxes()[i].text : std::string("<none>"); }
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    // Sorted, so comparisons do not depend on the order the directory is read in.
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---- format

TEST_F(CtlgFile, PathAndTypeTagAreComposed) {
  TestCatalog simple(EDC_CTLG_SIMPLE, "AIRHEATER/ARC", 1, 1, ".TvAgreg");
  EXPECT_EQ(std::string(simple.Path()), (dir / ".TvAgreg.arc").string());
  EXPECT_STREQ(simple.TypeTag(), "SCAT/AIRHEATER/ARC");
  TestCatalog divided(EDC_CTLG_DIVIDED, "TEMPHOLE/ARC", 1, 1, ".StavPrv");
  EXPECT_STREQ(divided.TypeTag(), "DCAT/TEMPHOLE/ARC");
  TestCatalog longType(EDC_CTLG_SIMPLE, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  // The 31 includes the "SCAT/" prefix: 5 characters plus 26 letters.
  EXPECT_STREQ(longType.TypeTag(), "SCAT/ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // cut at 31
  EXPECT_FALSE(simple.IsLoaded());
  EXPECT_TRUE(simple.IsEmpty());
}

TEST_F(CtlgFile, EmptyCatalogueIsTheHeaderAlone) {
  // The divided case uses version 7 to show that the header carries the save version.
  struct Case { TEdcCtlgKind kind; const char* type; int ver; const char* tag; } cases[] = {
      {EDC_CTLG_SIMPLE, "AIRHEATER/ARC", 1, "SCAT/AIRHEATER/ARC"},
      {EDC_CTLG_DIVIDED, "TEMPHOLE/ARC", 7, "DCAT/TEMPHOLE/ARC"},
  };
  for (const Case& c : cases) {
    fs::remove(file);
    {
      TestCatalog cat(c.kind, c.type, c.ver, c.ver);
      cat.StartNew();
      cat.Save();
    }
    const Bytes bytes = ReadBytes(file);
    EXPECT_EQ(bytes, Header(c.tag, c.ver)) << c.tag;
    if (c.kind == EDC_CTLG_SIMPLE) {
      // The same header spelled out literally, so a change to the Header helper or to the tag
      // constant cannot go unnoticed.
      const Bytes want{0xA6, 0x12, 'S', 'C', 'A', 'T', '/', 'A', 'I', 'R', 'H', 'E',
                       'A',  'T',  'E', 'R', '/', 'A', 'R', 'C', 1,   0,   0,   0};
      EXPECT_EQ(bytes, want);
    }
    // Loading a header-only file counts as a successful load: no pending exception, loaded and
    // empty.
    TestCatalog back(c.kind, c.type, c.ver, c.ver);
    back.Load();
    EXPECT_EQ(CdeXs.pending, XNULL);
    EXPECT_TRUE(back.IsLoaded());
    EXPECT_TRUE(back.IsEmpty());
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CtlgFile, SimpleCatalogueRoundTrip) {
  // Names with leading, trailing and doubled blanks: the records keep them as given, while the
  // loaded display names are squeezed, e.g. "  Aero 7 " becomes "Aero 7".
  const Bytes bytes = SaveSimple({{"Gebl\xE4se  GX 40", 40}, {"  Aero 7 ", -7}, {"Aero 1", 1}});
  Bytes want = Header("SCAT/TEST/ARC", 1);
  PutItem(want, "Gebl\xE4se  GX 40", 40);  // records hold the data, not the display name
  PutItem(want, "  Aero 7 ", -7);
  PutItem(want, "Aero 1", 1);
  EXPECT_EQ(bytes, want);

  lastReadVersion = -1;
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_TRUE(cat.IsLoaded());
  EXPECT_EQ(Items(cat), "Gebl\xE4se GX 40=40 Aero 7=-7 Aero 1=1");  // stored order, names built
  EXPECT_EQ(lastReadVersion, 1);
}

TEST_F(CtlgFile, DividedCatalogueRoundTrip) {
  {
    TestCatalog cat(EDC_CTLG_DIVIDED, "TEST/ARC");
    cat.StartNew();
    // The literal is split so that the 'e' is not taken as a further hex digit of the \xDF escape.
    TEdcCtlgGroup* walls = AddGroup(cat, "Au\xDF" "enw\xE4nde");
    AddItem(*walls, "Beton 20 cm", 25);
    AddItem(*walls, "Ziegel", 14);
    AddGroup(cat, "Leer");
    // A group name of exactly 31 characters, which is kept whole.
    AddItem(*AddGroup(cat, "1234567890123456789012345678901"), "Tor", 58);
    cat.Save();
  }
  Bytes want = Header("DCAT/TEST/ARC", 1);
  // Each group is a record of its own: begin, name, its item records, end; the empty group "Leer"
  // is begin, name and end only.
  PutBegin(want);
  PutStr(want, "Au\xDF" "enw\xE4nde");
  PutItem(want, "Beton 20 cm", 25);
  PutItem(want, "Ziegel", 14);
  PutEnd(want);
  PutBegin(want);
  PutStr(want, "Leer");
  PutEnd(want);
  PutBegin(want);
  PutStr(want, "1234567890123456789012345678901");
  PutItem(want, "Tor", 58);
  PutEnd(want);
  EXPECT_EQ(ReadBytes(file), want);

  TestCatalog cat(EDC_CTLG_DIVIDED, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_TRUE(cat.IsLoaded());
  EXPECT_EQ(Groups(cat),
            "Au\xDF" "enw\xE4nde{Beton 20 cm=25 Ziegel=14}Leer{}1234567890123456789012345678901{Tor=58}");
}

TEST_F(CtlgFile, HandMadeDividedFilesLoad) {
  struct Case { const char* what; Bytes bytes; const char* groups; } cases[2];
  // A group name longer than the field is cut to 31 characters; the id is ignored.
  cases[0].what = "long name";
  cases[0].bytes = Header("DCAT/TEST/ARC", 1);
  // The begin tag and its id are written by hand so that the id can be 77.
  cases[0].bytes.push_back(CdeTAG_BEGIN);
  PutI32(cases[0].bytes, 77);
  PutStr(cases[0].bytes, "abcdefghijklmnopqrstuvwxyz0123456789");
  PutEnd(cases[0].bytes);
  cases[0].groups = "abcdefghijklmnopqrstuvwxyz01234{}";
  // Unknown trailing fields of a group record are skipped.
  cases[1].what = "extra field";
  cases[1].bytes = Header("DCAT/TEST/ARC", 1);
  PutBegin(cases[1].bytes);
  PutStr(cases[1].bytes, "G");
  PutItem(cases[1].bytes, "A", 1);
  PutEnd(cases[1].bytes);
  cases[1].groups = "G{A=1}";
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    TestCatalog cat(EDC_CTLG_DIVIDED, "TEST/ARC");
    cat.Load();
    EXPECT_EQ(TakePending(), XNULL) << c.what;
    EXPECT_TRUE(cat.IsLoaded()) << c.what;
    EXPECT_EQ(Groups(cat), c.groups) << c.what;
  }
}

// ---- versions and unreadable files

TEST_F(CtlgFile, LoadVersionSelectsTheFilesToRead) {
  {
    TestCatalog v2(EDC_CTLG_SIMPLE, "TEST/ARC", 2, 2);
    v2.StartNew();
    AddItem(v2, "X", 5);
    v2.Save();
  }
  const Bytes v2bytes = ReadBytes(file);
  {
    // A load version of -1 accepts the version-2 file, and each item is then read with version 2.
    TestCatalog any(EDC_CTLG_SIMPLE, "TEST/ARC", 1, -1);
    lastReadVersion = -1;
    any.Load();
    EXPECT_EQ(TakePending(), XNULL);
    EXPECT_TRUE(any.IsLoaded());
    EXPECT_EQ(Items(any), "X=5");
    EXPECT_EQ(lastReadVersion, 2);  // the item reads with the file's version
  }
  // A catalogue that loads only version 1 refuses the file: XCDE_INVOLVED is pending and the file
  // is moved to the error name unchanged.
  TestCatalog v1(EDC_CTLG_SIMPLE, "TEST/ARC", 1, 1);
  v1.Load();
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  EXPECT_FALSE(v1.IsLoaded());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadBytes(err), v2bytes);
}

TEST_F(CtlgFile, UnreadableFileIsSetAsideAndItsExceptionPasses) {
  Bytes good = Header("SCAT/TEST/ARC", 1);
  PutItem(good, "A", 1);
  // Truncated or empty input is expected to raise XFREAD; a wrong type or a broken structure is
  // expected to raise XCDE_INVOLVED.
  struct Case { const char* what; TEdcCtlgKind kind; Bytes bytes; CdeXKIND raised; } cases[] = {
      {"simple file read as divided", EDC_CTLG_DIVIDED, good, XCDE_INVOLVED},
      {"zero length", EDC_CTLG_SIMPLE, {}, XFREAD},
      {"other type", EDC_CTLG_SIMPLE, Header("SCAT/OTHER/ARC", 1), XCDE_INVOLVED},
      {"version 2", EDC_CTLG_SIMPLE, Header("SCAT/TEST/ARC", 2), XCDE_INVOLVED},
      {"cut in a record", EDC_CTLG_SIMPLE, Bytes(good.begin(), good.end() - 3), XFREAD},
      {"item without record", EDC_CTLG_SIMPLE, [&] { Bytes b = good; PutStr(b, "B"); return b; }(),
       XCDE_INVOLVED},
      {"blank item name", EDC_CTLG_SIMPLE, [&] { Bytes b = good; PutItem(b, "  ", 2); return b; }(),
       XCDE_INVOLVED},
      {"stray end after the items", EDC_CTLG_SIMPLE, [&] { Bytes b = good; PutEnd(b); PutItem(b, "B", 2); return b; }(),
       XCDE_INVOLVED},
      {"second header", EDC_CTLG_SIMPLE, [&] { Bytes b = good; Bytes h = Header("SCAT/TEST/ARC", 1); b.insert(b.end(), h.begin(), h.end()); return b; }(),
       XCDE_INVOLVED},
      {"a byte 0xA0 after the items", EDC_CTLG_SIMPLE, [&] { Bytes b = good; b.push_back(0xA0); return b; }(),
       XCDE_INVOLVED},
      {"group without name", EDC_CTLG_DIVIDED, [] { Bytes b = Header("DCAT/TEST/ARC", 1); PutBegin(b); PutInt(b, 1); PutEnd(b); return b; }(),
       XCDE_INVOLVED},
      // Items after the cut would be lost, and the next save would drop them.
      {"group cut after an item", EDC_CTLG_DIVIDED, [] { Bytes b = Header("DCAT/TEST/ARC", 1); PutBegin(b); PutStr(b, "G"); PutItem(b, "A", 1); return b; }(),
       XCDE_INVOLVED},
      {"group cut in an item", EDC_CTLG_DIVIDED, [] { Bytes b = Header("DCAT/TEST/ARC", 1); PutBegin(b); PutStr(b, "G"); PutItem(b, "A", 1); PutBegin(b); PutStr(b, "B"); return b; }(),
       XFREAD},
  };
  // For every case the load must leave the catalogue not loaded and empty, move the whole file to
  // the error name unchanged, and leave the exception pending.
  for (const Case& c : cases) {
    WriteBytes(err, {1, 2, 3});  // an older error file gives way
    WriteBytes(file, c.bytes);
    TestCatalog cat(c.kind, "TEST/ARC");
    cat.Load();
    EXPECT_EQ(TakePending(), c.raised) << c.what;
    EXPECT_FALSE(cat.IsLoaded()) << c.what;
    EXPECT_TRUE(cat.IsEmpty()) << c.what;
    EXPECT_FALSE(fs::exists(file)) << c.what;
    EXPECT_EQ(ReadBytes(err), c.bytes) << c.what;
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(reports, 0);  // the caller reports, not the load
}

TEST_F(CtlgFile, FileThatCannotBeOpenedKeepsItsName) {
  fs::create_directory(file);  // a folder in the file's place opens as no file
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(TakePending(), XFOPEN);
  // The pending XFOPEN carries the catalogue path as its argument.
  EXPECT_EQ(std::string(CdeXArg(XFOPEN)), file.string());
  EXPECT_FALSE(cat.IsLoaded());
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_FALSE(fs::exists(err));
}

TEST_F(CtlgFile, LoadReplacesTheMembers) {
  SaveSimple({{"A", 1}});
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  // A stale member added before loading must be gone after a successful load.
  AddItem(cat, "Stale", 9);
  cat.Load();
  EXPECT_EQ(Items(cat), "A=1");
}

// The kernel tells whether the file was opened for writing, which holds as root too.
TEST_F(CtlgFile, FileIsOnlyRead) {
  const Bytes bytes = SaveSimple({{"A", 1}});
  // The file is made read-only, the watch counts how it is closed, and the bytes must stay
  // unchanged.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
  OpenWatch watch(file);
  ASSERT_TRUE(watch.Watching());
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(TakePending(), XNULL);
  EXPECT_EQ(Items(cat), "A=1");
  EXPECT_GE(watch.ReadCloses(), 1);
  EXPECT_EQ(watch.WriteCloses(), 0);
  EXPECT_EQ(ReadBytes(file), bytes);
}

// ---- missing file and the backup

TEST_F(CtlgFile, MissingFileWithoutBackupAsksNothing) {
  // Without a file or a backup the load changes nothing: no exception, no box, not loaded, and the
  // members stay.
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  AddItem(cat, "Kept", 3);
  cat.Load();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_FALSE(cat.IsLoaded());
  EXPECT_EQ(Items(cat), "Kept=3");  // the list is not touched
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CtlgFile, MissingFileOffersTheBackup) {
  const Bytes bytes = SaveSimple({{"A", 1}, {"B", 2}});
  fs::rename(file, bak);
  {
    // The first box is answered No: the catalogue stays unloaded and the backup stays where it is.
    answers = {IDNO};
    TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
    cat.Load();
    EXPECT_EQ(CdeXs.pending, XNULL);
    EXPECT_FALSE(cat.IsLoaded());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Katalog nicht gefunden.\nReservekopie anwenden?");
    EXPECT_EQ(Boxes()[0].type, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_FALSE(Boxes()[0].owned);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(bak), bytes);
  }
  TestDriver::Reset();
  // Answered Yes, the backup becomes the catalogue file: the file holds its bytes and no backup is
  // left.
  answers = {IDYES};
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(cat.IsLoaded());
  EXPECT_EQ(Items(cat), "A=1 B=2");
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_FALSE(fs::exists(bak));
}

TEST_F(CtlgFile, AfterAnUnreadableFileTheNextLoadOffersTheBackup) {
  const Bytes first = SaveSimple({{"A", 1}});
  {
    TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
    cat.Load();
    // Loading and saving again moves the first state into the backup.
    cat.Save();  // the first state goes to the backup
  }
  WriteBytes(file, {0xA6, 0x01});  // damaged
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  // The damaged file raises XFREAD and is moved to the error name, so the second load finds no
  // file and offers the backup.
  cat.Load();
  EXPECT_EQ(TakePending(), XFREAD);
  answers = {IDYES};
  cat.Load();
  EXPECT_EQ(TakePending(), XNULL);
  EXPECT_EQ(BoxText(0), "Katalog nicht gefunden.\nReservekopie anwenden?");
  EXPECT_TRUE(cat.IsLoaded());
  EXPECT_EQ(Items(cat), "A=1");
  EXPECT_EQ(ReadBytes(err), (Bytes{0xA6, 0x01}));
}

// ---- save

TEST_F(CtlgFile, NotLoadedCatalogueIsNeverWritten) {
  // Never loaded, so the save writes nothing at all; the directory stays empty.
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  AddItem(cat, "A", 1);
  cat.Save();
  EXPECT_TRUE(Listing().empty());
}

TEST_F(CtlgFile, SecondSaveLeavesTheFirstStateInTheBackup) {
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.StartNew();
  AddItem(cat, "A", 1);
  cat.Save();
  const Bytes first = ReadBytes(file);
  // The first save has no earlier file, so it makes no backup.
  EXPECT_FALSE(fs::exists(bak));
  AddItem(cat, "B", 2);
  cat.Save();
  const Bytes second = ReadBytes(file);
  EXPECT_EQ(ReadBytes(bak), first);
  EXPECT_NE(second, first);
  // Deleting an item takes it out of the catalogue; the third save must move the second state into
  // the backup.
  delete cat.GetFirst();
  cat.Save();
  EXPECT_EQ(ReadBytes(bak), second);
  EXPECT_EQ(Listing(), (std::vector<std::string>{".Test.arc", ".Test.bak"}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(reports, 0);
}

TEST_F(CtlgFile, MissingDirectoryIsMadeLikeItsParent) {
  fs::remove_all(dir);
  // Root becomes rwxr-x---; the directory the save creates must get the same permissions.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  SaveSimple({{"A", 1}});
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(fs::status(dir).permissions(), fs::status(root).permissions());
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(Items(cat), "A=1");
}

TEST_F(CtlgFile, DirectoryThatCannotBeMadeWritesNothing) {
  fs::remove_all(dir);
  // Only one missing level is made, so a path missing two levels is expected to fail, and the save
  // must not create the intermediate folder.
  SetCatalogDir((root / "no" / "Katalogy").c_str(), "arc");  // two levels are missing
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.StartNew();
  AddItem(cat, "A", 1);
  cat.Save();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(reports, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text,
            "Katalogverzeichnis kann nicht gebildet werden.\n\nKatalog ist nicht gespeichert und "
            "seine Daten\ngehen unwiedererbringlich verloren.");
  EXPECT_EQ(Boxes()[0].type, unsigned(MB_OK | MB_ICONSTOP));
  EXPECT_FALSE(fs::exists(root / "no"));
}

constexpr const char kNoSave[] =
    "Katalog kann nicht gespeichert werden.\n\nWahrscheinlich wenig Platz auf der Platte,\n"
    "versuchen Sie, Platz freizumachen.";

// Every guarded step of a save, failing once: Cancel leaves no catalogue file and the
// previous state in the backup; Retry writes the new state.
TEST_F(CtlgFile, WriteFailureAtEveryStepCancelOrRetry) {
  int steps = 0;
  // For each failure point n, the XFWRITE failure is injected at the n-th guarded entry, with one
  // run answering Cancel and one answering Retry.
  for (int n = 2; n < 100; ++n) {  // the first entry is the save itself
    for (int retry = 0; retry < 2; ++retry) {
      fs::remove(file);
      fs::remove(bak);
      // Each run starts with a file holding "A=1" and no backup, so the first save of the run
      // moves that state into the backup.
      const Bytes first = SaveSimple({{"A", 1}});
      TestDriver::Reset();
      // Only one answer is queued; a second retry box would get the default Cancel.
      answers = {retry ? IDRETRY : IDCANCEL};
      TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
      cat.Load();
      AddItem(cat, "B", 2);
      reports = 0;
      CdeInjectFailure(XFWRITE, n);
      cat.Save();
      CdeInjectFailure(XNULL, 0);
      EXPECT_EQ(CdeXs.pending, XNULL) << n;
      if (reports == 1) {  // a step of the check before the write: reported, nothing touched
        EXPECT_TRUE(Boxes().empty()) << n;
        EXPECT_EQ(ReadBytes(file), first) << n;
        EXPECT_FALSE(fs::exists(bak)) << n;
        continue;
      }
      EXPECT_EQ(reports, 0) << n;
      // With no box the injection point lay past the last step; more than five boxed steps must
      // have been seen by then.
      if (Boxes().empty()) {  // past the last step: the save went through
        EXPECT_EQ(Items(cat), "A=1 B=2");
        EXPECT_GT(steps, 5);
        return;
      }
      ++steps;
      ASSERT_EQ(Boxes().size(), 1u) << n;
      EXPECT_EQ(Boxes()[0].text, kNoSave) << n;
      EXPECT_EQ(Boxes()[0].type, unsigned(MB_RETRYCANCEL | MB_ICONSTOP)) << n;
      EXPECT_EQ(ReadBytes(bak), first) << n;
      // With Retry the repeated write succeeds, since the failure was injected once, so the file
      // holds the new state.
      if (retry) {
        TestCatalog back(EDC_CTLG_SIMPLE, "TEST/ARC");
        back.Load();
        EXPECT_EQ(Items(back), "A=1 B=2") << n;
      } else {
        EXPECT_FALSE(fs::exists(file)) << n;
        EXPECT_EQ(Listing(), (std::vector<std::string>{".Test.bak"})) << n;
      }
    }
  }
  ADD_FAILURE() << "the save never went through";
}

TEST_F(CtlgFile, RetryAsksAgainWhileTheWriteFails) {
  // Folders in the places of the file and of the backup: neither moves nor is replaced.
  fs::create_directories(file / "x");
  fs::create_directories(bak / "y");
  answers = {IDRETRY, IDRETRY, IDCANCEL};
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.StartNew();
  cat.Save();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(Boxes().size(), 3u);
  for (size_t i = 0; i < Boxes().size(); ++i) EXPECT_EQ(BoxText(i), kNoSave);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(Listing(), (std::vector<std::string>{".Test.arc", ".Test.bak"}));  // no temporary left
  EXPECT_TRUE(fs::exists(file / "x"));
}

// When the old file cannot become the backup, a failed write must not lose it.
TEST_F(CtlgFile, OldFileSurvivesWhenItCannotBecomeTheBackup) {
  const Bytes first = SaveSimple({{"A", 1}});
  // With a non-empty folder at the backup's name, the old file cannot be moved aside, so the save
  // must write elsewhere first and replace the file.
  fs::create_directory(bak);  // a non-empty folder cannot be deleted or replaced
  WriteBytes(bak / "keep", {1});
  int steps = 0;
  for (int n = 2; n < 100; ++n) {
    TestDriver::Reset();
    answers = {IDCANCEL};
    TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
    cat.Load();
    AddItem(cat, "B", 2);
    reports = 0;
    CdeInjectFailure(XFWRITE, n);
    cat.Save();
    CdeInjectFailure(XNULL, 0);
    EXPECT_EQ(CdeXs.pending, XNULL) << n;
    if (reports == 1) {  // a step of the check before the write
      EXPECT_EQ(ReadBytes(file), first) << n;
      continue;
    }
    // The first run without a box saved successfully, which the load after the loop checks.
    if (Boxes().empty()) break;
    ++steps;
    EXPECT_EQ(BoxText(0), kNoSave) << n;
    EXPECT_EQ(ReadBytes(file), first) << n;
    EXPECT_EQ(Listing(), (std::vector<std::string>{".Test.arc", ".Test.bak"})) << n;  // no temporary left
  }
  EXPECT_GT(steps, 3);
  // Without a failure the new state replaces the file whole.
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.Load();
  EXPECT_EQ(Items(cat), "A=1 B=2");
  EXPECT_EQ(Listing(), (std::vector<std::string>{".Test.arc", ".Test.bak"}));
}

// A catalogue path of exactly 255 characters saves, again over itself, and when the
// old file cannot become the backup: no side or temporary name may pass the limit.
TEST_F(CtlgFile, PathAtTheNameLimitSaves) {
  // With root "/tmp/ctlgtestXXXXXX" (19 characters), two 100-character folders give 221; the final
  // folder takes 255 - 10 - 221 - 1 = 23 characters, so the directory is 245 long and "/.Test.arc"
  // makes 255.
  fs::path deep = root;
  while (deep.string().size() < 255 - 10 - 100) deep /= std::string(100, 'd');
  deep /= std::string(255 - 10 - deep.string().size() - 1, 'k');
  fs::create_directories(deep);
  SetCatalogDir(deep.c_str(), "arc");
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  ASSERT_EQ(std::string(cat.Path()).size(), 255u);
  const fs::path full = cat.Path(), backup = deep / ".Test.bak";
  cat.StartNew();
  AddItem(cat, "A", 1);
  cat.Save();
  const Bytes first = ReadBytes(full);
  AddItem(cat, "B", 2);
  cat.Save();
  EXPECT_EQ(ReadBytes(backup), first);
  fs::remove(backup);
  fs::create_directory(backup);  // the old file stays in place and is replaced whole
  WriteBytes(backup / "keep", {1});
  AddItem(cat, "C", 3);
  cat.Save();
  EXPECT_TRUE(Boxes().empty()) << BoxText(0);
  EXPECT_EQ(reports, 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(deep)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".Test.arc", ".Test.bak"}));
  TestCatalog back(EDC_CTLG_SIMPLE, "TEST/ARC");
  back.Load();
  EXPECT_EQ(TakePending(), XNULL);
  EXPECT_EQ(Items(back), "A=1 B=2 C=3");
}

// A catalogue file that is a symbolic link stays one: the file it names is written,
// its previous state becomes the backup, and the backup comes back through the link.
TEST_F(CtlgFile, SavingThroughASymbolicLinkWritesItsTarget) {
  const fs::path real = root / "real";
  fs::create_directory(real);
  struct CASE {
    const char* what;
    fs::path link;  // what the catalogue file links to
    fs::path target;
  } cases[] = {
      {"absolute", real / "cat.arc", real / "cat.arc"},
      {"relative", "../real/cat.arc", real / "cat.arc"},
      {"dangling", real / "new.arc", real / "new.arc"},
  };
  for (const CASE& c : cases) {
    fs::remove(file);
    fs::remove(bak);
    fs::remove(c.target);
    // The old state is made through a normal save at the catalogue path and copied to the target;
    // the dangling case has no target, so it expects no backup.
    if (std::string(c.what) != "dangling") WriteBytes(c.target, SaveSimple({{"Old", 0}}));
    fs::remove(file);
    fs::remove(bak);
    // The link is created at the catalogue path; the relative link resolves from the Katalogy
    // folder to root/real/cat.arc.
    fs::create_symlink(c.link, file);
    const Bytes old = fs::exists(c.target) ? ReadBytes(c.target) : Bytes();

    TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
    cat.StartNew();
    AddItem(cat, "New", 1);
    cat.Save();
    EXPECT_TRUE(Boxes().empty()) << c.what;
    EXPECT_TRUE(fs::is_symlink(file)) << c.what;
    // The link text must be kept as written, so a relative link stays relative.
    EXPECT_EQ(fs::read_symlink(file), c.link) << c.what;
    TestCatalog read(EDC_CTLG_SIMPLE, "TEST/ARC");
    read.Load();
    EXPECT_EQ(TakePending(), XNULL) << c.what;
    EXPECT_EQ(Items(read), "New=1") << c.what;
    EXPECT_EQ(fs::exists(bak), !old.empty()) << c.what;
    if (!old.empty()) {
      EXPECT_EQ(ReadBytes(bak), old) << c.what;
    }
  }

  // The named file lost: the backup offer puts it back behind the link.
  TestDriver::Reset();
  answers = {IDYES};
  TestCatalog again(EDC_CTLG_SIMPLE, "TEST/ARC");
  again.StartNew();
  AddItem(again, "Newer", 2);
  again.Save();  // the backup now holds "New=1"
  // After the loop the link is dangling-case's, pointing at new.arc, and removing the target makes
  // the next load find no file and offer the backup.
  fs::remove(real / "new.arc");
  TestCatalog restored(EDC_CTLG_SIMPLE, "TEST/ARC");
  restored.Load();
  EXPECT_EQ(TakePending(), XNULL);
  EXPECT_EQ(Items(restored), "New=1");
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_TRUE(fs::exists(real / "new.arc"));

  // An unreadable file behind the link is set aside; the link stays.
  WriteBytes(real / "new.arc", {1, 2, 3});
  TestCatalog damaged(EDC_CTLG_SIMPLE, "TEST/ARC");
  damaged.Load();
  // Bytes that are not a catalogue header raise XCDE_INVOLVED, not XFREAD.
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  EXPECT_EQ(ReadBytes(err), (Bytes{1, 2, 3}));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_FALSE(fs::exists(real / "new.arc"));
}

TEST_F(CtlgFile, MemberItsWriterRefusesIsReportedAndNothingIsWritten) {
  for (TEdcCtlgKind kind : {EDC_CTLG_SIMPLE, EDC_CTLG_DIVIDED}) {
    fs::remove(file);
    TestCatalog cat(kind, "TEST/ARC");
    cat.StartNew();
    LIST* items = &cat;
    if (kind == EDC_CTLG_DIVIDED) items = AddGroup(cat, "G");
    AddItem(*items, "A", 1);
    cat.Save();
    const Bytes before = ReadBytes(file);
    ASSERT_FALSE(before.empty());
    // Adding a refused item makes the item's writer raise during the second save; the failure must
    // be reported once through the hook with no box, the file left as it was, and no backup or
    // temporary file created.
    AddItem(*items, "Bad", kRefused);
    reports = 0;
    cat.Save();
    EXPECT_EQ(CdeXs.pending, XNULL);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(CdeXs.treated, XCDE_INVOLVED);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{".Test.arc"});
  }
}

TEST_F(CtlgFile, FailureOutsideTheWriteIsReported) {
  TestCatalog cat(EDC_CTLG_SIMPLE, "TEST/ARC");
  cat.StartNew();
  // Failing the save's first entry with XALLOC must be reported, leave nothing pending and write
  // nothing.
  CdeInjectFailure(XALLOC, 1);  // the save's own entry
  cat.Save();
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(CdeXs.treated, XALLOC);
  EXPECT_TRUE(Listing().empty());
}

TEST_F(CtlgFile, BlankDirectoryOrExtensionEndsTheProgram) {
  TestDriver::Stop();
  // Each precondition ends the program with its assertion text: a blank directory, an empty
  // extension, and a negative save version.
  EXPECT_DEATH(SetCatalogDir("  ", "arc"), "Assertion failed: dir != NULL && !StrIsBlank\\(dir\\)");
  EXPECT_DEATH(SetCatalogDir("/tmp", ""), "Assertion failed: ext != NULL && !StrIsBlank\\(ext\\)");
  EXPECT_DEATH(TestCatalog(EDC_CTLG_SIMPLE, "T", -1), "Assertion failed: type != NULL && saveVer >= 0");
}

}  // namespace
