// The hall model's document: round trip, older documents, damaged documents and
// saving through a temporary file.
#include "ker/emroom.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ker/emairheater.h"
#include "ker/ememitter.h"
#include "ker/emhole.h"
#include "ker/emmodel.h"
#include "ker/emsurface.h"
#include "ker/emzone.h"
#include "lib/exception.h"
#include "lib/file.h"
#include "lib/path.h"
#include "tests/support/hallfigures.h"
#include "tests/support/memmedium.h"
#include "tests/support/openwatch.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, which
// then simply differs from any expected content.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Walks n links from the head of the list and returns null once the list runs out, so Nth(list, 1)
// on a one-item list is null. The static_cast takes for granted that every link in the list is a
// T.
template <class T>
T* Nth(const LIST& list, int n) {
  LINK* l = list.GetFirst();
  while (l != nullptr && n-- > 0) l = l->GetNext();
  return static_cast<T*>(l);
}

// A program folder with one model, "Plaque" (nominal 9000 W), and a folder for
// documents.
class Document : public ::testing::Test {
 protected:
  // Runs once for all tests in the suite: it makes a fresh temporary folder with a "Modely"
  // subfolder, points the program path into the folder and writes one model there. The lookups by
  // name in RichRoom, DocumentWithEmitter and HallDocument depend on it.
  static void SetUpTestSuite() {
    char dir[] = "/tmp/emroom_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so dir holds the created folder's name afterwards. On
    // failure the ASSERT returns from this function, and every later test then fails on a missing
    // folder.
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    fs::create_directory(folder + "/Modely");
    CdeSetProgramPath((folder + "/Ardenta").c_str());
    EmMODELHEAD head;
    std::strcpy(head.name, "Plaque");
    std::strcpy(head.text, "Keramik 9 kW");
    head.size = AgPOINT(0.9, 0.4, 0.2);
    head.radiantFraction = 0.6;
    head.nominalPower = 9000;
    head.lowPower = 6000;
    EmGRID* grid = nullptr;
    // The constructor is passed the address of grid and is expected to set it to the model's own
    // grid; the calls that follow dereference it.
    EmMODEL model(head, &grid);
    grid->Alloc(1);
    // A grid with one layer step in each direction: every node of layer 0 holds 10 and every node
    // of layer 1 holds 20.
    for (int iz = 0; iz <= 1; ++iz) {
      grid->AllocLayer(iz, 1, 1);
      for (int iy = 0; iy <= 1; ++iy)
        for (int ix = -1; ix <= 1; ++ix) grid->Set(ix, iy, iz, 10.0 * (iz + 1));
    }
    // Writing the model here is what lets EmModelGet("Plaque") find a file.
    // MissingModelFailsWithItsFileName shows that model names resolve to folder/Modely/<name>.gim.
    EmModelWrite(&model);
    ASSERT_FALSE(CdeFailed());
  }
  // Removes the model and every per-test documents folder in one step.
  static void TearDownTestSuite() { fs::remove_all(folder); }

  // Each test gets its own documents folder, named after the test. FolderEntries can therefore
  // count exactly the files that test's saves have left behind.
  void SetUp() override {
    docs = folder + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directory(docs);
  }
  // Every test must leave no pending exception. Tests that expect one take it with TakePending
  // before they end.
  void TearDown() override { EXPECT_EQ(TakePending(), XNULL); }

  // The heading, the conclusion head and the final number passed here are what a read falls back
  // to when a document lacks those records. OlderDocumentEndingAfterTheEmitters checks all three.
  static EmROOM* NewRoom(double l = 0, double w = 0, double h = 0) {
    return new EmROOM(l, w, h, "Entwurf", "Schluss", 20240131);
  }

  // A hall with every kind of content and every parameter away from its default.
  static EmROOM* RichRoom() {
    // A 24 × 12 × 7 box, so the constructor already holds the six surfaces that the holes below
    // are attached to.
    EmROOM* room = NewRoom(24, 12, 7);
    EmINFO& i = room->Info();
    // Only the first, fourth and fifth values are set. ExpectParameters and
    // ItemsAndParametersInTheirOrder show these are U, alpha and tAdjacent.
    i.floor = {0.35, 0, 0, 7.5, 9, 0, 0};
    i.ceiling = {0.45, 0, 0, 10, -14, 0, 0};
    i.walls = {0.55, 0, 0, 7.7, -13, 0, 0};
    i.airChanges = 0.4;
    i.tExchange = -11;
    i.heatingDays = 215;
    i.daysPerWeek = 5;
    i.hoursPerDay = 9.5;
    i.tMeanOut = 3.5;
    i.tDesignOut = -16;
    i.tOperating = 17;
    i.tReduced = 11;
    i.tResultTarget = 18;
    i.fuel = 2;
    i.control = 0.93;
    i.price = 1.25;
    i.heatGain = 4500;
    i.workClass = 3;
    i.posture = 2;

    // LinkTo appends: after the round trip, index 0 is this emitter and index 1 is the bare one
    // below.
    auto* e = new EmEMITTER;
    e->SetModel(EmModelGet("Plaque"));
    e->position = AgPOINT(6, 4, 5.5);
    e->planAngle = 0.5;
    e->tilt = 0.25;
    e->power = 7000;
    e->LinkTo(&room->Emitters());
    // An emitter without a model must come back with a null model, not as a read failure.
    auto* bare = new EmEMITTER;  // no model
    bare->position = AgPOINT(1, 2, 3);
    bare->LinkTo(&room->Emitters());

    auto* a = new EmAIRHEATER;
    std::strcpy(a->typeName, "LH-40");
    a->power = 40000;
    a->tempRise = 25;
    a->airFlow = 4800;
    a->size = AgPOINT(1.2, 0.8, 0.9);
    a->position = AgPOINT(20, 10, 3);
    a->LinkTo(&room->AirHeaters());

    // Builds one opening with its own thermal record and hangs it on the surface's hole list. The
    // angle and the thermal values are the same for every hole; only the flags and description
    // differ.
    auto addHole = [](EmSURFACE* s, double w, double h, double cx, double cy, int flags,
                      const char* text) {
      auto* hole = new EmHOLE;
      hole->size = AgPOINT(w, h, 0);
      hole->centre = AgPOINT(cx, cy, 0);
      hole->angle = 0.1;
      hole->flags = flags;
      std::strcpy(hole->description, text);
      hole->thermal.U = 2.8;
      hole->thermal.alpha = 7.7;
      hole->thermal.tAdjacent = -5;
      hole->LinkTo(&s->Holes());
    };
    EmSURFACESET& set = room->Surfaces();
    addHole(set.Floor(), 2, 2, 5, 5, 0, "Grube");
    addHole(set.Ceiling(), 3, 1, 12, 6, 1, "Oberlicht");
    addHole(set.FirstWall(), 4, 4.5, 6, 2.25, 0, "Tor");
    // A second opening on the same wall, so the read-back can check that a surface keeps more than
    // one hole.
    addHole(set.FirstWall(), 1.5, 1, 16, 3, 1, "Fenster");

    auto* z = new EmZONE;
    z->size = AgPOINT(4, 3, 0);
    z->position = AgPOINT(10, 6, 0);
    z->angle = 0.3;
    z->LinkTo(&room->Zones());

    std::strcpy(room->Article().text, "Halle 3, Nordseite");
    room->Article().reserved = 7;
    // A long text whose first and last characters differ from the rest. Any loss at either end
    // shows up in the length and last-character checks after reading.
    std::memset(room->Conclusion().text, 'k', 16383);
    room->Conclusion().text[0] = 'A';
    room->Conclusion().text[16382] = 'Z';
    std::strcpy(room->Conclusion().author, "M. Planer");
    return room;
  }

  static inline std::string folder;
  std::string docs;
};

// A round trip through a file. Byte equality of a second save shows that Read restores every field
// that Write emits.
TEST_F(Document, WrittenAndReadBackUnchanged) {
  EmROOM* room = RichRoom();
  const std::string first = docs + "/hall.sc1", second = docs + "/again.sc1";
  room->Save(first.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  // The file holds exactly the document stream.
  MemMedium stream;
  room->Write(stream);
  // Save writes nothing beyond the Write stream, so tests may build documents with MemMedium and
  // compare them against files.
  EXPECT_EQ(FileBytes(first), stream.bytes);
  delete room;

  EmROOM* read = NewRoom();
  read->Load(first.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  // Everything written is read: a second write gives the same bytes.
  read->Save(second.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  // The comparison covers every byte, so even a field that the checks below skip must survive the
  // read.
  EXPECT_EQ(FileBytes(second), FileBytes(first));

  const EmINFO& i = read->Info();
  EXPECT_EQ(i.fuel, 2);
  EXPECT_EQ(i.workClass, 3);
  EXPECT_EQ(i.posture, 2);
  EXPECT_EQ(i.tDesignOut, -16);
  EXPECT_EQ(i.walls.alpha, 7.7);
  EXPECT_EQ(read->GetBox().corner2.z, 7);
  ASSERT_EQ(read->Emitters().Count(), 2);
  // The emitter record carries only the model name; the reader loads "Plaque" again from the model
  // folder.
  EXPECT_STREQ(Nth<EmEMITTER>(read->Emitters(), 0)->model->Head().name, "Plaque");
  EXPECT_EQ(Nth<EmEMITTER>(read->Emitters(), 1)->model, nullptr);
  EXPECT_EQ(Nth<EmAIRHEATER>(read->AirHeaters(), 0)->airFlow, 4800);
  ASSERT_EQ(read->Surfaces().Count(), 6);
  EXPECT_EQ(read->Surfaces().FirstWall()->Holes().Count(), 2);
  EXPECT_STREQ(Nth<EmHOLE>(read->Surfaces().Ceiling()->Holes(), 0)->description, "Oberlicht");
  // The surfaces are bound to the parameter record's three records.
  EXPECT_EQ(&read->Surfaces().Floor()->thermal, &read->Info().floor);
  EXPECT_EQ(&Nth<EmSURFACE>(read->Surfaces(), 5)->thermal, &read->Info().walls);
  EXPECT_EQ(read->Zones().Count(), 1);
  EXPECT_STREQ(read->Article().text, "Halle 3, Nordseite");
  EXPECT_EQ(std::strlen(read->Conclusion().text), 16383u);
  EXPECT_EQ(read->Conclusion().text[16382], 'Z');
  EXPECT_STREQ(read->Conclusion().author, "M. Planer");
  EXPECT_EQ(read->Conclusion().date, 20240131);
  delete read;
}

// The start of every hand-built document: begin, the box record and the emitter set.
std::vector<uint8_t> DocumentStart(double l, double w, double h) {
  // Leaves the document record open after the empty emitter record; each caller appends whatever
  // it needs and closes the document with PutEnd.
  std::vector<uint8_t> b;
  PutBegin(b);
  // The second begin opens the box record. Its six reals are the corners (0,0,0) and (l,w,h),
  // which GetBox().corner2 reads back.
  PutBegin(b);
  PutReals(b, {0, 0, 0, l, w, h});
  PutEnd(b);
  PutBegin(b);
  PutEnd(b);
  return b;
}

// Nine reals forming three U, alpha, tAdjacent triples, in the order floor, ceiling, walls. Alone
// inside a record they make a parameters record that stops after the thermal values.
void PutThermals(std::vector<uint8_t>& b) {
  PutReals(b, {0.3, 8, 5, 0.4, 8, -15, 0.6, 8, -15});
}

// One surface: its geometry record and an empty openings record.
void PutSurface(std::vector<uint8_t>& b, AgPOINT size, AgPOINT origin, AgPOINT a1, AgPOINT a2) {
  // Eleven reals: size x and y, then origin, first axis and second axis as three coordinates each.
  PutBegin(b);
  PutReals(b, {size.x, size.y, origin.x, origin.y, origin.z, a1.x, a1.y, a1.z, a2.x, a2.y, a2.z});
  PutEnd(b);
  // Every surface record is followed by its openings record, empty here.
  PutBegin(b);
  PutEnd(b);
}

// Returns the room even when the read fails, so callers can inspect or delete it. Taking the
// pending exception into kind keeps TearDown's check clean.
EmROOM* ReadDocument(const std::vector<uint8_t>& bytes, CdeXKIND* kind) {
  MemMedium m(bytes);
  EmROOM* room = new EmROOM(0, 0, 0, "Entwurf", "Schluss", 20240131);
  room->Read(m);
  *kind = TakePending();
  return room;
}

// A document that ends straight after the emitter record reads without error. Every later field
// takes its default value, and the six surfaces are built from the box.
TEST_F(Document, OlderDocumentEndingAfterTheEmitters) {
  std::vector<uint8_t> b = DocumentStart(12, 8, 5);
  // Closes the document record that DocumentStart left open.
  PutEnd(b);
  CdeXKIND kind;
  EmROOM* room = ReadDocument(b, &kind);
  ASSERT_EQ(kind, XNULL);
  const EmINFO& i = room->Info();
  EXPECT_EQ(i.fuel, 1);
  EXPECT_EQ(i.posture, 1);
  EXPECT_EQ(i.workClass, 0);
  EXPECT_EQ(i.floor.alpha, 8.0);
  EXPECT_EQ(i.walls.U, 0.0);
  // With no parameters record, fuel stays 1, and the heating value is the one belonging to that
  // fuel.
  EXPECT_EQ(room->HeatingValue(), 33.4);
  // Six surfaces built from the box.
  ASSERT_EQ(room->Surfaces().Count(), 6);
  EXPECT_EQ(room->Surfaces().Floor()->size.x, 12);
  EXPECT_EQ(room->Surfaces().Floor()->size.y, 8);
  // A wall built from a 12 × 8 × 5 box is 5 high, and the ceiling sits at the box's top, z = 5.
  EXPECT_EQ(room->Surfaces().FirstWall()->size.y, 5);
  EXPECT_EQ(room->Surfaces().Ceiling()->origin.z, 5);
  EXPECT_TRUE(room->AirHeaters().IsEmpty());
  EXPECT_TRUE(room->Zones().IsEmpty());
  EXPECT_EQ(room->Article().kind, 1);
  EXPECT_STREQ(room->Article().heading, "Entwurf");
  EXPECT_STREQ(room->Conclusion().head, "Schluss");
  EXPECT_EQ(room->Conclusion().date, 20240131);
  delete room;
}

// A parameters record that stops after group 2. The values set on the room beforehand show that
// the read leaves the absent groups untouched instead of resetting them.
TEST_F(Document, ParametersWithTheFirstTwoGroupsOnly) {
  std::vector<uint8_t> b = DocumentStart(12, 8, 5);
  PutBegin(b);
  PutThermals(b);
  PutReals(b, {0.7, -9});  // group 1
  PutInt(b, 230);          // group 2
  PutInt(b, 6);
  // Seven reals: hours per day, mean outside temperature, operating, reduced, an unused slot,
  // control and price. A NaN in the fifth slot is not refused, because the reader does not keep
  // that value.
  PutReals(b, {11, 2.5, 19, 13, std::numeric_limits<double>::quiet_NaN(), 0.95, 0.9});
  PutEnd(b);
  // The first end closes the parameters record, the second the document.
  PutEnd(b);

  MemMedium m(b);
  EmROOM* room = NewRoom();
  EmINFO& i = room->Info();
  i.heatGain = 1500;
  i.tResultTarget = 17;
  i.tDesignOut = -14;
  i.workClass = 4;
  i.posture = 2;
  room->Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_EQ(i.walls.U, 0.6);
  EXPECT_EQ(i.ceiling.tAdjacent, -15);
  EXPECT_EQ(i.airChanges, 0.7);
  EXPECT_EQ(i.tExchange, -9);
  EXPECT_EQ(i.heatingDays, 230);
  EXPECT_EQ(i.daysPerWeek, 6);
  EXPECT_EQ(i.hoursPerDay, 11);
  EXPECT_EQ(i.tMeanOut, 2.5);
  EXPECT_EQ(i.tOperating, 19);
  EXPECT_EQ(i.tReduced, 13);
  EXPECT_EQ(i.control, 0.95);
  EXPECT_EQ(i.price, 0.9);
  // The later groups keep what the hall held.
  EXPECT_EQ(i.heatGain, 1500);
  EXPECT_EQ(i.tResultTarget, 17);
  EXPECT_EQ(i.tDesignOut, -14);
  EXPECT_EQ(i.workClass, 4);
  EXPECT_EQ(i.posture, 2);
  EXPECT_EQ(i.fuel, 1);
  // Whatever stood in the dropped slot, the heating value follows the fuel.
  EXPECT_EQ(room->HeatingValue(), 33.4);
  delete room;
}

// The parameters record as the document tables it, every field a distinct value.
std::vector<uint8_t> ParametersRecord() {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutReals(b, {0.31, 7.1, 9.1, 0.41, 7.2, -14.1, 0.51, 7.3, -13.1});
  PutReals(b, {0.45, -11.5});  // group 1: air changes, exchanged air
  PutInt(b, 214);              // group 2: heating days, days per week
  PutInt(b, 5);
  // The fifth value is the slot the reader drops. The writer emitted 33.4 there for the fuel-2
  // hall below, so this record matches its output byte for byte.
  PutReals(b, {9.5, 3.25, 17.5, 11.5, 33.4, 0.93, 1.27});
  PutReals(b, {4500, 18.5});   // group 3: heat gain, resultant target
  PutInt(b, 2);                // group 4: fuel, design outside temperature
  PutReal(b, -16.5);
  PutInt(b, 3);                // group 5: work class, posture
  PutInt(b, 2);
  PutEnd(b);
  return b;
}

void ExpectParameters(const EmINFO& i) {
  EXPECT_EQ(i.floor.U, 0.31);
  EXPECT_EQ(i.floor.alpha, 7.1);
  EXPECT_EQ(i.floor.tAdjacent, 9.1);
  EXPECT_EQ(i.ceiling.U, 0.41);
  EXPECT_EQ(i.ceiling.alpha, 7.2);
  EXPECT_EQ(i.ceiling.tAdjacent, -14.1);
  EXPECT_EQ(i.walls.U, 0.51);
  EXPECT_EQ(i.walls.alpha, 7.3);
  EXPECT_EQ(i.walls.tAdjacent, -13.1);
  EXPECT_EQ(i.airChanges, 0.45);
  EXPECT_EQ(i.tExchange, -11.5);
  EXPECT_EQ(i.heatingDays, 214);
  EXPECT_EQ(i.daysPerWeek, 5);
  EXPECT_EQ(i.hoursPerDay, 9.5);
  EXPECT_EQ(i.tMeanOut, 3.25);
  EXPECT_EQ(i.tOperating, 17.5);
  EXPECT_EQ(i.tReduced, 11.5);
  EXPECT_EQ(i.control, 0.93);
  EXPECT_EQ(i.price, 1.27);
  EXPECT_EQ(i.heatGain, 4500);
  EXPECT_EQ(i.tResultTarget, 18.5);
  EXPECT_EQ(i.fuel, 2);
  EXPECT_EQ(i.tDesignOut, -16.5);
  EXPECT_EQ(i.workClass, 3);
  EXPECT_EQ(i.posture, 2);
}

// Checks the written byte order at both ends of the stream. The surfaces in between are not
// compared here.
TEST_F(Document, ItemsAndParametersInTheirOrder) {
  EmROOM* room = NewRoom(12, 8, 5);
  EmINFO& i = room->Info();
  i.floor = {0.31, 0, 0, 7.1, 9.1, 0, 0};
  i.ceiling = {0.41, 0, 0, 7.2, -14.1, 0, 0};
  i.walls = {0.51, 0, 0, 7.3, -13.1, 0, 0};
  i.airChanges = 0.45;
  i.tExchange = -11.5;
  i.heatingDays = 214;
  i.daysPerWeek = 5;
  i.hoursPerDay = 9.5;
  i.tMeanOut = 3.25;
  i.tOperating = 17.5;
  i.tReduced = 11.5;
  i.control = 0.93;
  i.price = 1.27;
  i.heatGain = 4500;
  i.tResultTarget = 18.5;
  i.fuel = 2;
  i.tDesignOut = -16.5;
  i.workClass = 3;
  i.posture = 2;
  std::strcpy(room->Article().text, "Halle");
  std::strcpy(room->Conclusion().text, "Gut");
  std::strcpy(room->Conclusion().author, "M. Planer");
  MemMedium m;
  room->Write(m);
  ASSERT_EQ(TakePending(), XNULL);
  delete room;

  // Begin, box, emitters, parameters; then the surfaces.
  std::vector<uint8_t> head = DocumentStart(12, 8, 5);
  const std::vector<uint8_t> parameters = ParametersRecord();
  head.insert(head.end(), parameters.begin(), parameters.end());
  ASSERT_GT(m.bytes.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(m.bytes.begin(), m.bytes.begin() + head.size()), head);
  // After the surfaces: warm-air units, introduction, zones, end; the conclusion.
  std::vector<uint8_t> tail;
  // Empty warm-air unit record.
  PutBegin(tail);
  PutEnd(tail);
  // Introduction record: two integers, then the heading given to the constructor and the article
  // text.
  PutBegin(tail);
  PutInt(tail, 1);
  PutInt(tail, 0);
  PutStr(tail, "Entwurf");
  PutStr(tail, "Halle");
  PutEnd(tail);
  // An empty zones record, then the end that closes the whole document.
  PutBegin(tail);
  PutEnd(tail);
  PutEnd(tail);
  // The conclusion record follows after the document's own end. A stream cut just before it
  // therefore reads as an older document.
  PutBegin(tail);
  PutStr(tail, "Schluss");
  // A TEXT item is its tag, a four-byte length and the characters with no terminator, unlike
  // PutStr's one-byte length.
  tail.push_back(CdeTAG_TEXT);
  PutI32(tail, 3);
  for (char c : std::string("Gut")) tail.push_back(static_cast<uint8_t>(c));
  PutStr(tail, "M. Planer");
  PutInt(tail, 20240131);
  PutEnd(tail);
  ASSERT_GT(m.bytes.size(), head.size() + tail.size());
  EXPECT_EQ(std::vector<uint8_t>(m.bytes.end() - tail.size(), m.bytes.end()), tail);

  // A hand-built document with that parameters record reads every field in its place.
  std::vector<uint8_t> b = DocumentStart(12, 8, 5);
  b.insert(b.end(), parameters.begin(), parameters.end());
  PutEnd(b);
  CdeXKIND kind;
  EmROOM* read = ReadDocument(b, &kind);
  ASSERT_EQ(kind, XNULL);
  ExpectParameters(read->Info());
  delete read;
}

// Walls built from a box are capped at 1000 m of height, while the box itself keeps its 2e6.
TEST_F(Document, TallBoxWithoutSurfacesGetsWallsOf1000m) {
  std::vector<uint8_t> b = DocumentStart(12, 8, 2e6);
  PutEnd(b);
  CdeXKIND kind;
  EmROOM* room = ReadDocument(b, &kind);
  ASSERT_EQ(kind, XNULL);
  EXPECT_EQ(room->Surfaces().FirstWall()->size.y, 1000.0);
  EXPECT_EQ(room->GetBox().corner2.z, 2e6);
  delete room;
}

// A surface list of just floor, ceiling and one wall is accepted, and the wall is still bound to
// the walls parameters.
TEST_F(Document, ThreeSurfacesAreEnough) {
  std::vector<uint8_t> b = DocumentStart(12, 8, 5);
  PutBegin(b);
  PutThermals(b);
  PutEnd(b);
  PutBegin(b);
  PutSurface(b, {12, 8, 0}, {0, 0, 0}, AgE1, AgE2);
  PutSurface(b, {12, 8, 0}, {0, 0, 5}, AgE1, AgE2);
  PutSurface(b, {12, 5, 0}, {12, 0, 0}, {-1, 0, 0}, AgE3);
  PutEnd(b);
  PutEnd(b);
  CdeXKIND kind;
  EmROOM* room = ReadDocument(b, &kind);
  EXPECT_EQ(kind, XNULL);
  EXPECT_EQ(room->Surfaces().Count(), 3);
  EXPECT_EQ(&room->Surfaces().FirstWall()->thermal, &room->Info().walls);
  delete room;
}

// A document with the given surfaces (each: size, origin, axis1, axis2).
std::vector<uint8_t> DocumentWithSurfaces(const std::vector<std::array<AgPOINT, 4>>& surfaces) {
  std::vector<uint8_t> b = DocumentStart(12, 8, 5);
  PutBegin(b);
  PutThermals(b);
  PutEnd(b);
  PutBegin(b);
  for (const auto& s : surfaces) PutSurface(b, s[0], s[1], s[2], s[3]);
  PutEnd(b);
  PutEnd(b);
  return b;
}

// A document with one emitter of that model name.
std::vector<uint8_t> DocumentWithEmitter(const char* model) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutBegin(b);
  PutReals(b, {0, 0, 0, 12, 8, 5});
  PutEnd(b);
  PutBegin(b);
  PutBegin(b);
  PutStr(b, model);
  PutReals(b, {6, 4, 4, 0, 0, 9000});
  PutEnd(b);
  PutEnd(b);
  PutEnd(b);
  return b;
}

// Each of these documents must be refused as damaged (XCDE_INVOLVED), not as a file-access
// failure.
TEST_F(Document, DamagedDocumentsAreRefused) {
  const AgPOINT floorSize(12, 8, 0), wallSize(12, 5, 0);
  const std::array<AgPOINT, 4> floor{floorSize, AgE0, AgE1, AgE2};
  const std::array<AgPOINT, 4> ceiling{floorSize, AgPOINT(0, 0, 5), AgE1, AgE2};
  const std::array<AgPOINT, 4> wall{wallSize, AgPOINT(12, 0, 0), AgPOINT(-1, 0, 0), AgE3};

  std::vector<uint8_t> headerFirst;
  // A header item (tag, length byte, six characters, four-byte integer) placed in front of an
  // otherwise valid document start.
  headerFirst.push_back(CdeTAG_HEADER);
  headerFirst.push_back(6);
  for (char c : std::string("IE/GIM")) headerFirst.push_back(c);
  PutI32(headerFirst, 1);
  const std::vector<uint8_t> rest = DocumentStart(12, 8, 5);
  headerFirst.insert(headerFirst.end(), rest.begin(), rest.end());

  std::vector<uint8_t> notATag = DocumentStart(12, 8, 5);
  // A byte in the place where the next item's tag is expected.
  notATag.push_back(0x13);
  std::vector<uint8_t> infiniteBox;
  PutBegin(infiniteBox);
  PutBegin(infiniteBox);
  PutReals(infiniteBox, {0, 0, 0, 12, std::numeric_limits<double>::infinity(), 5});

  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a header item first (a model file)", headerFirst},
      {"no surfaces", DocumentWithSurfaces({})},
      {"two surfaces", DocumentWithSurfaces({floor, ceiling})},
      {"parallel axes", DocumentWithSurfaces({floor, ceiling, {wallSize, AgE0, AgE1, AgPOINT(-1, 0, 0)}})},
      {"a null axis", DocumentWithSurfaces({floor, {floorSize, AgE0, AgE0, AgE2}, wall})},
      {"model ../x.gim", DocumentWithEmitter("../x.gim")},
      {"model ../x", DocumentWithEmitter("../x")},
      {"model sub/x", DocumentWithEmitter("sub/x")},
      {"model ..", DocumentWithEmitter("..")},
      {"model a\\b", DocumentWithEmitter("a\\b")},
      {"model c:x", DocumentWithEmitter("c:x")},
      {"a byte that is no tag", notATag},
      {"an infinite box", infiniteBox},
  };
  for (const CASE& c : cases) {
    CdeXKIND kind;
    // The room is deleted even on failure, so a failed read has to leave it in a state that can be
    // destroyed.
    delete ReadDocument(c.bytes, &kind);
    EXPECT_EQ(kind, XCDE_INVOLVED) << c.what;
  }
  // The same surfaces with a third one that is a wall: accepted.
  CdeXKIND kind;
  // The same floor and ceiling plus a wall with two independent axes pass. This shows that the
  // refusals above come from the axes and the count of surfaces.
  delete ReadDocument(DocumentWithSurfaces({floor, ceiling, wall}), &kind);
  EXPECT_EQ(kind, XNULL);
}

// Where each end item of a well-formed stream ends.
std::vector<size_t> RecordEnds(const std::vector<uint8_t>& b) {
  std::vector<size_t> ends;
  // Little-endian four-byte length; the top byte is widened to uint32_t so that shifting it by 24
  // cannot overflow an int.
  auto i32 = [&](size_t at) { return size_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  for (size_t at = 0; at < b.size();) {
    const uint8_t tag = b[at++];
    switch (tag) {
      case CdeTAG_BEGIN: case CdeTAG_INT: at += 4; break;
      case CdeTAG_REAL: at += 8; break;
      case CdeTAG_STR: at += 1 + b[at]; break;
      case CdeTAG_HEADER: at += 1 + b[at] + 4; break;
      case CdeTAG_TEXT: at += 4 + i32(at); break;
      case CdeTAG_END: ends.push_back(at); break;
      // An unknown tag fails the test and returns the ends found so far, since the rest cannot be
      // walked.
      default: ADD_FAILURE() << "no tag at " << at - 1; return ends;
    }
  }
  return ends;
}

TEST_F(Document, TruncatedDocumentsAreRefused) {
  EmROOM* room = RichRoom();
  MemMedium whole, conclusion;
  room->Write(whole);
  room->Conclusion().Write(conclusion);
  delete room;
  const std::vector<uint8_t>& full = whole.bytes;
  // Ending with the document record is the older layout without a conclusion.
  const size_t documentEnd = full.size() - conclusion.bytes.size();
  struct CUT {
    size_t at;
    const char* where;
  };
  std::vector<CUT> cuts;
  for (size_t at : RecordEnds(full)) cuts.push_back({at, "right after a record"});
  for (size_t at = 0; at < full.size(); ++at) cuts.push_back({at, "anywhere"});
  // Beyond one cut per byte, the record-end cuts must number more than 20; the rich hall yields
  // that many ends.
  EXPECT_GT(cuts.size() - full.size(), 20u);  // every kind of record of the rich hall
  for (const CUT& c : cuts) {
    // The two cut points that leave a complete document (the whole stream and the older layout)
    // are skipped.
    if (c.at == full.size() || c.at == documentEnd) continue;
    CdeXKIND kind;
    delete ReadDocument(std::vector<uint8_t>(full.begin(), full.begin() + c.at), &kind);
    EXPECT_TRUE(kind == XFREAD || kind == XCDE_INVOLVED) << c.where << " " << c.at << " " << kind;
  }
  // A record left open where the medium ends is the damaged-file case; an item the
  // reader needs is missing is a read failure.
  const std::vector<uint8_t> openDocument(full.begin(), full.begin() + documentEnd - 1);
  // At 65 the stream ends right after the box record (the worked example above). The emitter
  // record the reader needs is missing, which counts as a read failure rather than damage.
  const std::vector<uint8_t> noEmitters(full.begin(), full.begin() + 65);
  CdeXKIND kind;
  delete ReadDocument(openDocument, &kind);
  EXPECT_EQ(kind, XCDE_INVOLVED);
  delete ReadDocument(noEmitters, &kind);
  EXPECT_EQ(kind, XFREAD);

  // Cut at the document's end, the hall keeps all its items. The conclusion falls back to the
  // constructor's head and an empty text.
  EmROOM* older = ReadDocument(std::vector<uint8_t>(full.begin(), full.begin() + documentEnd), &kind);
  EXPECT_EQ(kind, XNULL);
  EXPECT_EQ(older->Emitters().Count(), 2);
  EXPECT_EQ(older->Zones().Count(), 1);
  EXPECT_STREQ(older->Conclusion().head, "Schluss");
  EXPECT_EQ(older->Conclusion().text[0], '\0');
  delete older;
}

// An unknown model fails with the full path of the file looked for. The emitter that needed it is
// not added.
TEST_F(Document, MissingModelFailsWithItsFileName) {
  CdeXKIND kind;
  EmROOM* room = ReadDocument(DocumentWithEmitter("Absent"), &kind);
  EXPECT_EQ(kind, XFOPEN);
  EXPECT_STREQ(CdeXArg(XFOPEN), (folder + "/Modely/Absent.gim").c_str());
  EXPECT_TRUE(room->Emitters().IsEmpty());
  delete room;
}

TEST_F(Document, MissingDocumentFailsToOpen) {
  EmROOM* room = NewRoom();
  const std::string name = docs + "/none.sc1";
  room->Load(name.c_str());
  EXPECT_EQ(TakePending(), XFOPEN);
  EXPECT_STREQ(CdeXArg(XFOPEN), name.c_str());
  delete room;
}

std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  // directory_iterator gives no fixed order, so callers compare single-name lists or only counts.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  return names;
}

// A failure is injected at each guarded step in turn until a save runs through. The previous
// file's bytes and the folder's contents must be untouched after every failure.
TEST_F(Document, FailedSaveKeepsThePreviousFile) {
  const std::string name = docs + "/hall.sc1";
  EmROOM* room = RichRoom();
  room->Save(name.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  const std::vector<uint8_t> before = FileBytes(name);
  std::strcpy(room->Conclusion().author, "Jemand anders");

  // Fail every guarded step of the save in turn, until the save runs through.
  int failures = 0;
  for (int n = 1; n < 10000; ++n) {
    // Arms a write failure at step n; it is disarmed again right after the save, before any check.
    CdeInjectFailure(XFWRITE, n);
    room->Save(name.c_str());
    CdeInjectFailure(XFWRITE, 0);
    // A save with no pending failure means n has gone past the last guarded step.
    if (CdeXs.pending == XNULL) break;
    ++failures;
    // The failure names the document, never any other file the save may use along the way.
    EXPECT_STREQ(CdeXArg(XFWRITE), name.c_str()) << n;
    EXPECT_EQ(TakePending(), XFWRITE) << n;
    ASSERT_EQ(FileBytes(name), before) << n;
    // The folder must still hold only the document, so nothing the failed save created is left
    // behind.
    ASSERT_EQ(FolderEntries(docs), std::vector<std::string>{"hall.sc1"}) << n;
  }
  // The loop ran more than 100 failing steps before the save succeeded, and that save replaced the
  // file with the changed author.
  EXPECT_GT(failures, 100);
  EXPECT_NE(FileBytes(name), before);
  EXPECT_EQ(FolderEntries(docs), std::vector<std::string>{"hall.sc1"});
  delete room;
}

TEST_F(Document, SaveIntoAMissingFolder) {
  EmROOM* room = NewRoom(10, 10, 5);
  const std::string name = docs + "/missing/hall.sc1";
  room->Save(name.c_str());
  // Saving into a folder that does not exist fails as a create failure carrying the document's
  // name.
  EXPECT_EQ(TakePending(), XFCREATE);
  EXPECT_STREQ(CdeXArg(XFCREATE), name.c_str());
  delete room;
}

TEST_F(Document, SaveKeepsThePermissionsAndLoadOnlyReads) {
  const std::string name = docs + "/hall.sc1";
  EmROOM* room = NewRoom(10, 10, 5);
  room->Save(name.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  // After a second save the file keeps the permissions set here, not the ones a newly created file
  // would get.
  fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  room->Save(name.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_EQ(fs::status(name).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A document that may only be read opens, and is opened only for reading (the
  // kernel tells, which holds as root too).
  fs::permissions(name, fs::perms::owner_read);
  // OpenWatch counts how often the file is closed after being opened for reading and for writing.
  // Load must cause at least one read close and no write close.
  OpenWatch watch(name);
  ASSERT_TRUE(watch.Watching());
  EmROOM* read = NewRoom();
  read->Load(name.c_str());
  EXPECT_EQ(TakePending(), XNULL);
  EXPECT_EQ(read->GetBox().corner2.x, 10);
  EXPECT_GE(watch.ReadCloses(), 1);
  EXPECT_EQ(watch.WriteCloses(), 0);
  delete read;
  delete room;
}

// ---- bytes after the end, saving wherever a document opens, figures that stay finite ----

void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Truncates and rewrites the file with exactly these bytes.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Only the document followed by nothing is accepted; any byte after the conclusion, or an early
// end-of-file tag, is refused as damage.
TEST_F(Document, BytesAfterTheDocumentsEndAreDamage) {
  EmROOM* room = RichRoom();
  MemMedium whole, conclusion;
  room->Write(whole);
  room->Conclusion().Write(conclusion);
  delete room;
  const std::vector<uint8_t>& doc = whole.bytes;
  // An end tag byte before the conclusion made the reader stop and drop it.
  std::vector<uint8_t> strayEnd(doc);
  // Inserts the EOF tag directly in front of the conclusion record.
  strayEnd.insert(strayEnd.end() - conclusion.bytes.size(), CdeTAG_EOF);
  std::vector<uint8_t> endTagAfter(doc), otherByteAfter(doc), twice(doc);
  endTagAfter.push_back(CdeTAG_EOF);
  otherByteAfter.push_back(0x13);
  twice.insert(twice.end(), doc.begin(), doc.end());
  struct CASE {
    const char* what;
    const std::vector<uint8_t>& bytes;
    CdeXKIND kind;
  } cases[] = {
      {"the document alone", doc, XNULL},
      {"an end tag byte before the conclusion", strayEnd, XCDE_INVOLVED},
      {"an end tag byte after the end", endTagAfter, XCDE_INVOLVED},
      {"another byte after the end", otherByteAfter, XCDE_INVOLVED},
      {"the document twice", twice, XCDE_INVOLVED},
  };
  const std::string name = docs + "/hall.sc1";
  for (const CASE& c : cases) {
    PutFile(name, c.bytes);
    EmROOM* read = NewRoom();
    read->Load(name.c_str());
    EXPECT_EQ(TakePending(), c.kind) << c.what;
    if (c.kind == XNULL) {
      EXPECT_EQ(read->Conclusion().text[16382], 'Z');
    }
    delete read;
  }
}

TEST_F(Document, EveryNameThatOpensSaves) {
  // Names of exactly 255 characters: a long file name, and a long folder with a
  // one-character file name.
  const std::string longName = docs + "/" + std::string(255 - docs.size() - 1 - 4, 'n') + ".sc1";
  const std::string folder = docs + "/" + std::string(251 - docs.size() - 1, 'f');
  fs::create_directory(folder);
  const std::string shortName = folder + "/a.b";
  ASSERT_EQ(longName.size(), 255u);
  ASSERT_EQ(shortName.size(), 255u);
  EmROOM* room = NewRoom(12, 8, 5);
  for (const std::string& name : {longName, shortName}) {
    room->Save(name.c_str());
    ASSERT_EQ(TakePending(), XNULL) << name;
    EmROOM* read = NewRoom();
    read->Load(name.c_str());
    EXPECT_EQ(TakePending(), XNULL);
    EXPECT_EQ(read->GetBox().corner2.x, 12);
    delete read;
    // Saving over the existing file must succeed at the same name length.
    room->Save(name.c_str());  // over the existing file
    EXPECT_EQ(TakePending(), XNULL) << name;
  }
  // Nothing is left beside the documents.
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a.b"});
  // The documents folder holds only the long-named document and the long folder.
  EXPECT_EQ(FolderEntries(docs).size(), 2u);
  // One character more is refused, as when opening.
  const std::string tooLong = folder + "/ab.c";
  room->Save(tooLong.c_str());
  EXPECT_EQ(TakePending(), XFCREATE);
  // The error argument keeps just the first 255 characters of the 256-character name, and no file
  // is created.
  EXPECT_EQ(CdeXArg(XFCREATE), tooLong.substr(0, 255));  // argument texts keep 255
  EXPECT_FALSE(fs::exists(tooLong));
  delete room;
}

// A save through a link writes to the link's final target, creates it when the link dangles, and
// leaves the link in place.
TEST_F(Document, SavingThroughASymbolicLinkSavesItsTarget) {
  const std::string real = docs + "/real", other = docs + "/other";
  fs::create_directory(real);
  fs::create_directory(other);
  EmROOM* first = NewRoom(10, 10, 5);
  first->Save((real + "/hall.sc1").c_str());
  ASSERT_EQ(TakePending(), XNULL);
  delete first;
  fs::create_symlink(real + "/hall.sc1", other + "/absolute.sc1");
  fs::create_symlink("../real/hall.sc1", other + "/relative.sc1");
  fs::create_symlink("relative.sc1", other + "/chained.sc1");
  fs::create_symlink("../real/new.sc1", other + "/dangling.sc1");
  fs::create_symlink("loop.sc1", other + "/loop.sc1");

  struct CASE {
    const char* link;
    const char* target;
  } cases[] = {
      {"absolute.sc1", "hall.sc1"},
      {"relative.sc1", "hall.sc1"},
      {"chained.sc1", "hall.sc1"},
      {"dangling.sc1", "new.sc1"},
  };
  // Each save uses a different length (20, 21, 22, 23). Reading the target back then shows that
  // this save, and not an earlier one, landed there.
  double length = 20;
  for (const CASE& c : cases) {
    EmROOM* room = NewRoom(length, 10, 5);
    const std::string link = other + "/" + c.link;
    room->Save(link.c_str());
    ASSERT_EQ(TakePending(), XNULL) << c.link;
    delete room;
    EXPECT_TRUE(fs::is_symlink(link)) << c.link;
    EmROOM* read = NewRoom();
    read->Load((real + "/" + c.target).c_str());
    EXPECT_EQ(TakePending(), XNULL) << c.link;
    EXPECT_EQ(read->GetBox().corner2.x, length) << c.link;
    delete read;
    length += 1;
  }
  // A link that never ends is refused and stays.
  EmROOM* room = NewRoom(10, 10, 5);
  // A link pointing to itself never resolves: the save fails to create and the link remains.
  room->Save((other + "/loop.sc1").c_str());
  EXPECT_EQ(TakePending(), XFCREATE);
  EXPECT_TRUE(fs::is_symlink(other + "/loop.sc1"));
  delete room;
  // real holds hall.sc1 and the new.sc1 created through the dangling link; other still holds
  // exactly its five links.
  EXPECT_EQ(FolderEntries(real).size(), 2u);
  EXPECT_EQ(FolderEntries(other).size(), 5u);
}

// A document of a box, one "Plaque" emitter, the parameters and the box's surfaces,
// every number as given.
struct HALLNUMBERS {
  double size = 20, power = 9000, z = 5;
  double U = 0.5, alpha = 8, tAdjacent = -10;
  double airChanges = 0.5, tExchange = -10;
  double hours = 10, tMeanOut = 4, tOperating = 18, tReduced = 12, control = 1, price = 1;
  double heatGain = 1000;
};

// A cubic box with one "Plaque" emitter at the centre in x and y, and the same thermal triple for
// floor, ceiling and walls. Groups 1 to 4 follow, with fixed heating days, days per week, slot
// value, target, fuel 1 and design temperature. Without a surface record, the surfaces come from
// the box.
std::vector<uint8_t> HallDocument(const HALLNUMBERS& n) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutBegin(b);
  PutReals(b, {0, 0, 0, n.size, n.size, n.size});
  PutEnd(b);
  PutBegin(b);
  PutBegin(b);
  PutStr(b, "Plaque");
  PutReals(b, {n.size / 2, n.size / 2, n.z, 0, 0, n.power});
  PutEnd(b);
  PutEnd(b);
  PutBegin(b);
  for (int i = 0; i < 3; ++i) PutReals(b, {n.U, n.alpha, n.tAdjacent});
  PutReals(b, {n.airChanges, n.tExchange});
  PutInt(b, 200);
  PutInt(b, 5);
  PutReals(b, {n.hours, n.tMeanOut, n.tOperating, n.tReduced, 33.4, n.control, n.price});
  PutReals(b, {n.heatGain, 18});
  PutInt(b, 1);
  PutReal(b, -12);
  PutEnd(b);
  PutEnd(b);
  return b;
}

TEST_F(Document, EveryFigureOfADocumentThatReadsIsFinite) {
  // 1e-320 is a subnormal double, smaller than the least normal positive value.
  const double tiny = 1e-320;
  struct CASE {
    const char* what;
    HALLNUMBERS numbers;
    CdeXKIND kind;
  } cases[] = {
      {"a plain hall", {}, XNULL},
      // At the ends of what a document may hold.
      {"everything at its upper bound",
       {.size = 1e7, .power = 1e10, .z = 1e7, .U = 1e4, .alpha = 1e4, .tAdjacent = 1e4,
        .airChanges = 1e4, .tExchange = 1e4, .hours = 1e6, .tMeanOut = -273.15,
        .tOperating = 1e4, .tReduced = 1e4, .control = 1e6, .price = 1e6, .heatGain = 1e10},
       XNULL},
      {"nothing loses heat", {.U = 0, .airChanges = 0}, XNULL},
      {"conductances of almost nothing", {.power = 1e10, .U = tiny, .airChanges = tiny}, XNULL},
      {"a temperature span of almost nothing",
       {.tAdjacent = 0, .tExchange = 0, .tMeanOut = -273.15, .tOperating = tiny}, XNULL},
      {"coefficients of almost nothing", {.U = tiny, .alpha = tiny}, XNULL},
      // Beyond them: damage.
      {"an emitter of 1e308 W", {.power = 1e308}, XCDE_INVOLVED},
      {"a negative power", {.power = -1}, XCDE_INVOLVED},
      {"a box of 1e300 m", {.size = 1e300}, XCDE_INVOLVED},
      {"a hanging height beyond the bound", {.z = 2e7}, XCDE_INVOLVED},
      {"a negative coefficient", {.U = -0.5}, XCDE_INVOLVED},
      {"a coefficient of 1e5", {.alpha = 1e5}, XCDE_INVOLVED},
      {"below absolute zero", {.tAdjacent = -300}, XCDE_INVOLVED},
      {"a heat gain of 1e300 W", {.heatGain = 1e300}, XCDE_INVOLVED},
      {"a price of 1e300", {.price = 1e300}, XCDE_INVOLVED},
  };
  // Accepted documents, including those at the bounds or with nearly zero conductances, must give
  // only finite figures. Values beyond the bounds must be refused while reading.
  for (const CASE& c : cases) {
    CdeXKIND kind;
    EmROOM* room = ReadDocument(HallDocument(c.numbers), &kind);
    EXPECT_EQ(kind, c.kind) << c.what;
    if (kind == XNULL) {
      const std::vector<double> figures = HallFigures(*room);
      for (size_t i = 0; i < figures.size(); ++i)
        EXPECT_TRUE(std::isfinite(figures[i])) << c.what << ": figure " << i;
    }
    delete room;
  }
}

}  // namespace

// Every figure the reader refuses is refused by the save before any file is
// touched; the bounds themselves save and read back.
TEST_F(Document, SaveRefusesWhatTheReaderWouldRefuse) {
  using MUTATION = void (*)(EmROOM&, double);
  // Each case sets one field to a value just beyond what the reader accepts, then to the bound
  // itself.
  struct CASE {
    const char* field;
    MUTATION set;
    double bound, beyond;
  } cases[] = {
      {"operating temperature", [](EmROOM& r, double v) { r.Info().tOperating = v; }, 1e4, 20000},
      {"ground temperature", [](EmROOM& r, double v) { r.Info().floor.tAdjacent = v; }, -273.15, -274},
      {"wall U", [](EmROOM& r, double v) { r.Info().walls.U = v; }, 0, -0.1},
      {"air changes", [](EmROOM& r, double v) { r.Info().airChanges = v; }, 1e4, 1e4 + 1},
      {"heat gain", [](EmROOM& r, double v) { r.Info().heatGain = v; }, 1e10,
       std::numeric_limits<double>::quiet_NaN()},
      {"price", [](EmROOM& r, double v) { r.Info().price = v; }, -1e6, -2e6},
      {"emitter power", [](EmROOM& r, double v) { Nth<EmEMITTER>(r.Emitters(), 0)->power = v; }, 0, -1},
      {"emitter position",
       [](EmROOM& r, double v) { Nth<EmEMITTER>(r.Emitters(), 1)->position.x = v; }, -1e7,
       -std::numeric_limits<double>::infinity()},
      {"warm-air power", [](EmROOM& r, double v) { Nth<EmAIRHEATER>(r.AirHeaters(), 0)->power = v; },
       1e10, 1.5e10},
      {"warm-air flow", [](EmROOM& r, double v) { Nth<EmAIRHEATER>(r.AirHeaters(), 0)->airFlow = v; },
       -1e300, std::numeric_limits<double>::infinity()},
      {"opening U",
       [](EmROOM& r, double v) { Nth<EmHOLE>(r.Surfaces().FirstWall()->Holes(), 0)->thermal.U = v; },
       1e4, 1e5},
      {"opening temperature",
       [](EmROOM& r, double v) { Nth<EmHOLE>(r.Surfaces().Ceiling()->Holes(), 0)->thermal.tAdjacent = v; },
       1e4, 20000},
      {"zone size", [](EmROOM& r, double v) { Nth<EmZONE>(r.Zones(), 0)->size.y = v; }, 1e7, 1e8},
  };
  const std::string name = docs + "/hall.sc1";
  for (const CASE& c : cases) {
    EmROOM* room = RichRoom();
    room->Save(name.c_str());
    ASSERT_EQ(TakePending(), XNULL) << c.field;
    const std::vector<uint8_t> before = FileBytes(name);

    // With the beyond value, Save fails as damage before touching the disk: the file's bytes and
    // the folder's entries stay as they were.
    c.set(*room, c.beyond);
    room->Save(name.c_str());
    EXPECT_EQ(TakePending(), XCDE_INVOLVED) << c.field;
    EXPECT_EQ(FileBytes(name), before) << c.field;
    EXPECT_EQ(FolderEntries(docs), std::vector<std::string>{"hall.sc1"}) << c.field;
    // The stream writer refuses it too, without writing the figure.
    MemMedium stream;
    // Write to a stream applies the same checks, so a document containing the bad figure is never
    // produced.
    room->Write(stream);
    EXPECT_EQ(TakePending(), XCDE_INVOLVED) << c.field;

    // The bound itself must save and then load without error.
    c.set(*room, c.bound);
    room->Save(name.c_str());
    ASSERT_EQ(TakePending(), XNULL) << c.field;
    EmROOM* read = NewRoom();
    read->Load(name.c_str());
    EXPECT_EQ(TakePending(), XNULL) << c.field;
    delete read;
    delete room;
  }
}

TEST_F(Document, SaveRefusesAHallTooLongAndUnusableSurfaceAxes) {
  const std::string name = docs + "/hall.sc1";
  // A length of 2e7 is above the 1e7 bound, so the save is refused before any file is created.
  EmROOM* huge = NewRoom(2e7, 10, 5);
  huge->Save(name.c_str());
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_TRUE(FolderEntries(docs).empty());
  delete huge;

  EmROOM* room = NewRoom(10, 10, 5);
  room->Save(name.c_str());
  ASSERT_EQ(TakePending(), XNULL);
  const std::vector<uint8_t> before = FileBytes(name);
  // Parallel axes: the reader could build no frame for the wall.
  room->Surfaces().FirstWall()->SetGeometry(AgPOINT(10, 5, 0), AgPOINT(0, 0, 0), AgPOINT(1, 0, 0),
                                            AgPOINT(2, 0, 0));
  room->Save(name.c_str());
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  EXPECT_EQ(FileBytes(name), before);
  delete room;
}
