// Emitters: placement frame, power factor, records, the set and its box.
#include "ker/ememitter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>

#include "ker/emmodel.h"
#include "lib/path.h"
#include "tests/support/memmedium.h"

namespace {

// Model "Lin": nominal power 12000 W, a grid holding 100 + 2x + 3|y| + 5z, which
// trilinear interpolation reproduces exactly for |x| < 8, |y| < 8, 0 <= z < 10.
// Model "Zero": the same grid with a nominal power of 0; "Tiny", with 1e-300, is
// refused by the writer as a damaged file would be by the reader.
double Lin(double x, double y, double z) { return 100 + 2 * x + 3 * std::fabs(y) + 5 * z; }

// Writes the model and returns the exception kind it left pending (taken).
const char* WriteModel(const char* name, double nominal) {
  EmMODELHEAD head;
  std::strcpy(head.name, name);
  std::strcpy(head.text, "linear test field");
  head.size = AgPOINT(1.2, 0.4, 0);
  head.radiantFraction = 0.6;
  head.nominalPower = nominal;
  head.lowPower = nominal;
  // The EmMODEL constructor hands back the model's grid through its second argument, so grid is
  // set by the time Alloc is called on it.
  EmGRID* grid = nullptr;
  EmMODEL model(head, &grid);
  grid->Alloc(10);
  for (int iz = 0; iz <= 10; ++iz) {
    // Each of the 11 layers, 0 to 10, holds x from -8 to 8 but y only from 0 to 8. Only
    // non-negative y is stored, which is why Lin uses |y| and why a hall point on either side of
    // an emitter reads the same value.
    grid->AllocLayer(iz, 8, 8);
    for (int iy = 0; iy <= 8; ++iy)
      for (int ix = -8; ix <= 8; ++ix) grid->Set(ix, iy, iz, Lin(ix, iy, iz));
  }
  EmModelWrite(&model);
  // The kind is read before CdeTake clears it, so a refused write, as for Tiny, leaves nothing
  // pending for TearDown's check.
  const char* kind = CdeXs.pending;
  CdeTake();
  return kind;
}

class EmitterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/emitter_testXXXXXX";
    dir = mkdtemp(tmpl);
    // Models are written to and looked up in dir/Modely, as the XFOPEN argument at the end of
    // DamagedRecordsAreRefused shows. The program path must therefore point into the temporary
    // folder before the first WriteModel.
    CdeSetProgramPath((dir + "/Ardenta").c_str());
    std::filesystem::create_directory(dir + "/Modely");
    ASSERT_EQ(WriteModel("Lin", 12000), XNULL);
    ASSERT_EQ(WriteModel("Zero", 0), XNULL);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  void TearDown() override {
    EXPECT_EQ(TakePending(), XNULL);
    // The sets in these tests are locals, gone before TearDown runs. A non-zero count therefore
    // means some EmModelGet was not matched by a release from its emitter.
    EXPECT_EQ(EmModelCache.Count(), 0) << "a model was not released";
  }

  static EmEMITTER* Make(EmEMITTERSET& set, const char* model, AgPOINT pos, double power,
                         double planAngle = 0, double tilt = 0) {
    auto* e = new EmEMITTER;
    if (model != nullptr) e->SetModel(EmModelGet(model));
    e->position = pos;
    e->power = power;
    e->planAngle = planAngle;
    e->tilt = tilt;
    e->LinkTo(&set);
    // Update comes last because it derives the frame and the factor from power and angles set
    // above. For example, half gets factor 6000/12000 = 0.5.
    e->Update();
    return e;
  }

  static std::string dir;
};
std::string EmitterTest::dir;

}  // namespace

TEST_F(EmitterTest, FrameCarriesHallPointsIntoModelSpace) {
  EmEMITTERSET set;
  const double pi = std::numbers::pi;
  // Straight below an emitter at height 6, the hall point is model point (0, 0, 6): model z counts
  // down from the emitter. So hall z 2.5 becomes 3.5, and hall z 7, above it, lies outside the
  // grid.
  EmEMITTER* plain = Make(set, "Lin", {10, 5, 6}, 12000);
  // A quarter turn carries the hall offset (0, 1) to model x 1 and the offset (-1, 0) to model y
  // 1.
  EmEMITTER* turned = Make(set, "Lin", {10, 5, 6}, 12000, pi / 2);
  EmEMITTER* tilted = Make(set, "Lin", {0, 0, 5}, 12000, 0, pi / 6);
  EmEMITTER* half = Make(set, "Lin", {10, 5, 6}, 6000);
  // Turned first, then tilted about its own (turned) x axis.
  EmEMITTER* both = Make(set, "Lin", {0, 0, 5}, 12000, pi / 2, pi / 6);
  struct Case {
    EmEMITTER* e;
    AgPOINT hall;
    double expected;
  } cases[] = {
      {plain, {10, 5, 0}, Lin(0, 0, 6)},
      {plain, {11, 5, 0}, Lin(1, 0, 6)},
      {plain, {10, 4, 0}, Lin(0, -1, 6)},  // mirrored: the same as (0, 1, 6)
      {plain, {10, 6, 0}, Lin(0, 1, 6)},
      {plain, {9.5, 5.25, 2.5}, Lin(-0.5, 0.25, 3.5)},
      {turned, {10, 6, 0}, Lin(1, 0, 6)},
      {turned, {9, 5, 0}, Lin(0, 1, 6)},
      {turned, {10, 4, 0}, Lin(-1, 0, 6)},
      // Tilted by 30 degrees about its x axis: the point 5 tan 30 deg across lies on
      // the emitter's own axis, 5 / cos 30 deg below it.
      {tilted, {0, 5 * std::tan(pi / 6), 0}, Lin(0, 0, 5 / std::cos(pi / 6))},
      {half, {10, 5, 0}, Lin(0, 0, 6) / 2},
      // Turned by 90 degrees its x axis runs along the hall's y and its y axis along
      // the hall's -x, so the tilt moves the axis point to -x.
      {both, {-5 * std::tan(pi / 6), 0, 0}, Lin(0, 0, 5 / std::cos(pi / 6))},
      {both, {-5 * std::tan(pi / 6), 1, 0}, Lin(1, 0, 5 / std::cos(pi / 6))},
      // Outside the grid: above the emitter, beyond its reach.
      {plain, {10, 5, 7}, 0},
      {plain, {30, 5, 0}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.e->Irradiance(c.hall), c.expected, 1e-9)
        << c.hall.x << " " << c.hall.y << " " << c.hall.z;
  EXPECT_EQ(half->factor, 0.5);
}

TEST_F(EmitterTest, NoModelOrNoNominalPowerGivesNothing) {
  EmEMITTERSET set;
  EmEMITTER* none = Make(set, nullptr, {10, 5, 6}, 5000);
  EmEMITTER* zero = Make(set, "Zero", {10, 5, 6}, 5000);
  // Without a model, or with a nominal power of 0, the factor stays 0 and Irradiance adds nothing.
  EXPECT_EQ(none->factor, 0.0);
  EXPECT_EQ(none->Irradiance(AgPOINT(10, 5, 0)), 0.0);
  EXPECT_EQ(zero->factor, 0.0);
  EXPECT_EQ(zero->Irradiance(AgPOINT(10, 5, 0)), 0.0);
  // A nominal power below 1 W is never written, so no such model file exists.
  EXPECT_NE(WriteModel("Tiny", 1e-300), XNULL);
  // No Tiny file was written, so the lookup fails with XFOPEN pending instead of returning a
  // model.
  EXPECT_EQ(EmModelGet("Tiny"), nullptr);
  EXPECT_STREQ(TakePending(), XFOPEN);
  // Such a model made in memory: a factor that would overflow counts as none.
  EmMODELHEAD head;
  head.nominalPower = 1e-300;
  auto* made = new EmMODEL(head, nullptr);
  made->used = 1;  // the emitter holds the one use and deletes the model
  auto* tiny = new EmEMITTER;
  tiny->SetModel(made);
  tiny->LinkTo(&set);
  // 1e10 / 1e-300 = 1e310 exceeds the double range, so Update leaves the factor at 0.
  tiny->power = 1e10;
  tiny->Update();
  EXPECT_EQ(tiny->factor, 0.0);
  EXPECT_EQ(tiny->Irradiance(AgPOINT(10, 5, 7)), 0.0);
  // 1e-290 / 1e-300 = 1e10 is finite, so this time the quotient is kept as the factor.
  tiny->power = 1e-290;
  tiny->Update();
  EXPECT_DOUBLE_EQ(tiny->factor, 1e10);
}

TEST_F(EmitterTest, CopiesShareTheModel) {
  EmEMITTERSET set;
  EmEMITTER* a = Make(set, "Lin", {1, 2, 3}, 7000, 0.5, 0.25);
  EmEMITTER* b = Make(set, "Lin", {4, 5, 6}, 8000);
  // Both emitters obtained the same cached model, so it counts two uses and the cache holds one
  // entry.
  ASSERT_EQ(a->model, b->model);
  EXPECT_EQ(a->model->used, 2);
  EXPECT_EQ(EmModelCache.Count(), 1);
  {
    // The copy is in no list but takes a use of the model. Only position, angles and power come
    // across.
    EmEMITTER copy(*a);
    EXPECT_EQ(copy.GetList(), nullptr);
    EXPECT_EQ(copy.model, a->model);
    EXPECT_EQ(a->model->used, 3);
    EXPECT_EQ(copy.position.z, 3);
    EXPECT_EQ(copy.planAngle, 0.5);
    EXPECT_EQ(copy.tilt, 0.25);
    EXPECT_EQ(copy.power, 7000);
    EXPECT_EQ(copy.factor, 0.0);  // frame and factor are not copied
    // Self-assignment must not release and retake the model, so the use count stays 3.
    copy.Assign(copy);
    EXPECT_EQ(a->model->used, 3);
  }
  EXPECT_EQ(a->model->used, 2);
  // NominalPower adds the models' nominal powers, 12000 + 12000, not the set powers 7000 + 8000.
  EXPECT_DOUBLE_EQ(set.NominalPower(), 24000);
  // Reset clears model, power and position, and gives back b's use of the model.
  b->Reset();
  EXPECT_EQ(b->model, nullptr);
  EXPECT_EQ(b->power, 0);
  EXPECT_EQ(b->position.x, 0);
  EXPECT_EQ(a->model->used, 1);
  // Deleting a releases the last use, so the cache is empty again.
  delete a;
  EXPECT_EQ(EmModelCache.Count(), 0);
}

TEST_F(EmitterTest, BoxesOfPositions) {
  EmEMITTERSET set;
  // An empty set gives the zero box.
  EmBOX empty = set.GetBox();
  EXPECT_EQ(empty.corner1.x, 0);
  EXPECT_EQ(empty.corner2.z, 0);
  Make(set, nullptr, {3, 4, 5}, 0);
  EmBOX one = set.GetBox();
  EXPECT_TRUE(one.corner1 == AgPOINT(3, 4, 5));
  EXPECT_TRUE(one.corner2 == AgPOINT(3, 4, 5));
  Make(set, nullptr, {-1, 9, 2}, 0);
  Make(set, nullptr, {7, 6, 8}, 0);
  EmBOX three = set.GetBox();
  // The corners are per-axis minima and maxima of the positions (3,4,5), (-1,9,2) and (7,6,8).
  EXPECT_TRUE(three.corner1 == AgPOINT(-1, 4, 2));
  EXPECT_TRUE(three.corner2 == AgPOINT(7, 9, 8));

  EmBOX a{{0, 0, 0}, {2, 2, 2}};
  EmBOX b{{5, 5, 5}, {1, 1, 1}};
  // EmBoxUnion stores the union in its first argument and returns it. b's reversed corners are
  // still taken as its extent.
  EmBOX& r = EmBoxUnion(a, b);
  EXPECT_EQ(&r, &a);
  EXPECT_TRUE(a.corner1 == AgPOINT(0, 0, 0));
  EXPECT_TRUE(a.corner2 == AgPOINT(5, 5, 5));
  EmBOX c{{3, -1, 4}, {-2, 6, 0}};
  EmBOX d{{0, 0, 1}, {1, 1, 2}};
  // Mixed corners are ordered per axis. For x, min(3, -2, 0, 1) = -2 and max = 3; for z, min(4, 0,
  // 1, 2) = 0 and max = 4.
  EmBoxUnion(c, d);
  EXPECT_TRUE(c.corner1 == AgPOINT(-2, -1, 0));
  EXPECT_TRUE(c.corner2 == AgPOINT(3, 6, 4));
}

// Records.

namespace {

// A record is begin, model name, the reals x, y, z, plan angle, tilt and power, then end. This
// matches the layout Write produces, as checked below.
std::vector<uint8_t> EmitterRecord(const char* name, std::initializer_list<double> reals) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutStr(b, name);
  PutReals(b, reals);
  PutEnd(b);
  return b;
}

}  // namespace

TEST_F(EmitterTest, SetWrittenAndReadBackUnchanged) {
  MemMedium m;
  {
    EmEMITTERSET set;
    Make(set, "Lin", {10.5, 5.25, 6}, 9000, 1.25, -0.5);
    // An emitter without a model is written with an empty name.
    Make(set, nullptr, {1, 2, 3}, 4000, 0.1, 0.2);
    Make(set, "Lin", {-4, 0, 7.75}, 12000);
    set.Write(m);
    ASSERT_EQ(CdeXs.pending, XNULL);
  }
  std::vector<uint8_t> expected;
  PutBegin(expected);
  for (auto rec : {EmitterRecord("Lin", {10.5, 5.25, 6, 1.25, -0.5, 9000}),
                   EmitterRecord("", {1, 2, 3, 0.1, 0.2, 4000}),
                   EmitterRecord("Lin", {-4, 0, 7.75, 0, 0, 12000})})
    expected.insert(expected.end(), rec.begin(), rec.end());
  PutEnd(expected);
  EXPECT_EQ(m.bytes, expected);

  EmEMITTERSET back;
  back.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_TRUE(m.AtEnd());
  ASSERT_EQ(back.Count(), 3);
  auto* e1 = static_cast<EmEMITTER*>(back.GetFirst());
  auto* e2 = static_cast<EmEMITTER*>(e1->GetNext());
  auto* e3 = static_cast<EmEMITTER*>(e2->GetNext());
  EXPECT_STREQ(e1->model->Head().name, "Lin");
  // The two Lin records resolve to one cached model with two uses.
  EXPECT_EQ(e1->model, e3->model);
  EXPECT_EQ(e1->model->used, 2);
  EXPECT_EQ(e2->model, nullptr);
  EXPECT_TRUE(e1->position == AgPOINT(10.5, 5.25, 6));
  EXPECT_EQ(e1->planAngle, 1.25);
  EXPECT_EQ(e1->tilt, -0.5);
  EXPECT_EQ(e1->power, 9000);
  EXPECT_EQ(e2->power, 4000);
  EXPECT_TRUE(e3->position == AgPOINT(-4, 0, 7.75));

  MemMedium again;
  // Writing the set that was read back must give the same bytes again.
  back.Write(again);
  EXPECT_EQ(again.bytes, expected);
}

TEST_F(EmitterTest, OlderRecordsAndTrailingFields) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool hasModel;
    double power;
  } cases[] = {
      {"no power: the model's nominal power", EmitterRecord("Lin", {1, 2, 3, 0, 0}), true, 12000},
      {"no power, no model: 0", EmitterRecord("", {1, 2, 3, 0, 0}), false, 0},
      {"blank name: no model", EmitterRecord("   ", {1, 2, 3, 0, 0, 500}), false, 500},
      {"later fields skipped", EmitterRecord("Lin", {1, 2, 3, 0, 0, 700, 1, 2, 3}), true, 700},
  };
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    // The trailing int shows that Read consumes exactly one record and stops at its end.
    PutInt(m.bytes, 42);  // the next item stays unread
    EmEMITTER e;
    e.Read(m);
    ASSERT_EQ(TakePending(), XNULL) << c.what;
    EXPECT_EQ(e.model != nullptr, c.hasModel) << c.what;
    EXPECT_EQ(e.power, c.power) << c.what;
    EXPECT_TRUE(e.position == AgPOINT(1, 2, 3)) << c.what;
    EXPECT_EQ(m.ReadInt(), 42) << c.what;
  }
}

TEST_F(EmitterTest, ModelNamesMustBePlainFileNames) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"Lin", true},      {"", true},         {"a.b", true},       {"...", true},
      {"..a", true},      {"../Lin", false},  {"a/b", false},      {"/etc/passwd", false},
      {"a\\b", false},    {"c:Lin", false},   {".", false},        {"..", false},
      {" .. ", false},    {"Modely/Lin", false},
  };
  // Separators, a drive colon, and "." or ".." (also with spaces around them) are refused, while
  // "..." and "..a" pass. A refused name in a record raises XCDE_INVOLVED and leaves the emitter
  // without a model.
  for (const Case& c : cases) {
    EXPECT_EQ(EmIsModelFileName(c.name), c.plain) << c.name;
    if (c.plain) continue;
    MemMedium m(EmitterRecord(c.name, {1, 2, 3, 0, 0, 100}));
    EmEMITTER e;
    e.Read(m);
    EXPECT_EQ(TakePending(), XCDE_INVOLVED) << c.name;
    EXPECT_EQ(e.model, nullptr);
  }
}

TEST_F(EmitterTest, DamagedRecordsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<uint8_t> intForName;
  PutBegin(intForName);
  PutInt(intForName, 3);
  PutReals(intForName, {1, 2, 3, 0, 0});
  PutEnd(intForName);
  std::vector<uint8_t> cut = EmitterRecord("Lin", {1, 2, 3, 0, 0, 100});
  // The shortened record ends before its last real is complete, so reading fails with XFREAD.
  cut.resize(cut.size() - 5);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
  } cases[] = {
      {"int for the name", intForName, XCDE_INVOLVED},
      {"NaN position", EmitterRecord("Lin", {1, nan, 3, 0, 0, 100}), XCDE_INVOLVED},
      {"infinite power", EmitterRecord("", {1, 2, 3, 0, 0, inf}), XCDE_INVOLVED},
      {"NaN tilt", EmitterRecord("", {1, 2, 3, 0, nan}), XCDE_INVOLVED},
      {"four numbers", EmitterRecord("Lin", {1, 2, 3, 0}), XCDE_INVOLVED},
      {"missing model", EmitterRecord("Missing", {1, 2, 3, 0, 0}), XFOPEN},
      {"cut inside the power", cut, XFREAD},
  };
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmEMITTER e;
    e.Read(m);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
  }
  // The missing model is named in full.
  MemMedium m(EmitterRecord("Missing", {1, 2, 3, 0, 0}));
  EmEMITTER e;
  e.Read(m);
  ASSERT_EQ(TakePending(), XFOPEN);
  EXPECT_EQ(std::string(CdeXArg(XFOPEN)), dir + "/Modely/Missing.gim");
}

TEST_F(EmitterTest, AFailingEmitterIsNotAdded) {
  std::vector<uint8_t> b;
  PutBegin(b);
  for (auto rec : {EmitterRecord("Lin", {1, 1, 5, 0, 0, 100}),
                   EmitterRecord("", {2, 2, 5, 0, 0, 200}),
                   EmitterRecord("Missing", {3, 3, 5, 0, 0, 300}),
                   EmitterRecord("Lin", {4, 4, 5, 0, 0, 400})})
    b.insert(b.end(), rec.begin(), rec.end());
  PutEnd(b);
  MemMedium m(b);
  EmEMITTERSET set;
  Make(set, "Lin", {9, 9, 9}, 1);  // replaced by what is read
  // Read replaces what the set held. It stops at the failing third record, so the fourth is not
  // added either, and the single Lin use left belongs to the first record.
  set.Read(m);
  EXPECT_STREQ(TakePending(), XFOPEN);
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(static_cast<EmEMITTER*>(set.GetFirst())->power, 100);
  EXPECT_EQ(static_cast<EmEMITTER*>(set.GetLast())->power, 200);
  EXPECT_EQ(EmModelCache.Count(), 1);
  EXPECT_EQ(static_cast<EmEMITTER*>(set.GetFirst())->model->used, 1);
}

TEST_F(EmitterTest, PendingExceptionLeavesTheSetAlone) {
  EmEMITTERSET set;
  Make(set, nullptr, {1, 1, 1}, 1);
  MemMedium m(EmitterRecord("", {1, 2, 3, 0, 0}));
  // With an exception already pending, Read does nothing: the set keeps its emitter and the medium
  // stays at position 0.
  CdeRaise(XFREAD, __FILE__, __LINE__);
  set.Read(m);
  EXPECT_EQ(TakePending(), XFREAD);
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(m.pos, 0u);
}
