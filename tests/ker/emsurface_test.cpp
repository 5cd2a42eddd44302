// Envelope surfaces: the hall box, frames, split areas, transmission sums, surface
// temperatures, irradiance and the surface set record.
#include "ker/emsurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

namespace {

// Compares each coordinate separately against the same tolerance; the default 1e-12 absorbs
// rounding from frame transforms without hiding real errors.
bool Near(const AgPOINT& a, const AgPOINT& b, double tol = 1e-12) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// Walks n links from the first surface, so n must be below Count(): the list is not checked for
// its end.
EmSURFACE* Nth(EmSURFACESET& set, int n) {
  LINK* l = set.GetFirst();
  while (n-- > 0) l = l->GetNext();
  return static_cast<EmSURFACE*>(l);
}

// Builds an opening in the surface's own coordinates (width and height in size, middle in centre)
// and links it into the surface's opening list. Its pointer is returned so a test can change flags
// or radiant values afterwards.
EmHOLE* AddHole(EmSURFACE* s, double w, double h, double cx, double cy, double U = 0,
                int flags = 0, double tAdj = 0) {
  auto* hole = new EmHOLE;
  hole->size = AgPOINT(w, h, 0);
  hole->centre = AgPOINT(cx, cy, 0);
  hole->thermal.U = U;
  hole->flags = flags;
  hole->thermal.tAdjacent = tAdj;
  hole->LinkTo(&s->Holes());
  return hole;
}

// One record is shared by every wall, so setting walls.U or walls.tAdjacent changes all four walls
// at once.
struct BoxFixture : ::testing::Test {
  EmTHERMAL floor, ceiling, walls;
  EmSURFACESET set;
  void Build(double L, double W, double H) {
    set.CreateBox(AgPOINT(L, W, H), floor, ceiling, walls);
    // ASSERT_EQ returns from Build on failure, so UpdateAll never runs on a box that raised an
    // exception.
    ASSERT_EQ(CdeXs.pending, XNULL);
    set.UpdateAll();
  }
};

}  // namespace

// The walls run around the box. Wall A starts at (40,0,0) and runs along -x, with axis2 up, so
// axis1 x axis2 = (-1,0,0) x (0,0,1) = (0,1,0), which points into the hall.
TEST_F(BoxFixture, CreateBoxBuildsTheSixSurfaces) {
  Build(40, 20, 8);
  ASSERT_EQ(set.Count(), 6);
  struct Row {
    EmTHERMAL* rec;
    AgPOINT size, origin, axis1, axis2, normal;
  } rows[6] = {
      {&floor, {40, 20, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {&ceiling, {40, 20, 0}, {0, 0, 8}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {&walls, {40, 8, 0}, {40, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {&walls, {20, 8, 0}, {40, 20, 0}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
      {&walls, {40, 8, 0}, {0, 20, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {&walls, {20, 8, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (int i = 0; i < 6; ++i) {
    EmSURFACE* s = Nth(set, i);
    EXPECT_EQ(&s->thermal, rows[i].rec) << i;
    EXPECT_TRUE(s->size == rows[i].size) << i;
    EXPECT_TRUE(s->origin == rows[i].origin) << i;
    EXPECT_TRUE(s->axis1 == rows[i].axis1) << i;
    EXPECT_TRUE(s->axis2 == rows[i].axis2) << i;
    // The normal points into the hall (up for floor and ceiling): the hall's
    // middle lies at positive surface z, except above the ceiling.
    EXPECT_TRUE(s->axis1 % s->axis2 == rows[i].normal) << i;
    // The surface hands out its own member list, and that list points back at the surface.
    EXPECT_EQ(&s->Holes(), &s->holes);
    EXPECT_EQ(s->holes.surface, s);
  }
  // The roles are positional: index 0 is the floor, 1 the ceiling, and 2 the first wall.
  EXPECT_EQ(set.Floor(), Nth(set, 0));
  EXPECT_EQ(set.Ceiling(), Nth(set, 1));
  EXPECT_EQ(set.FirstWall(), Nth(set, 2));

  // Building again replaces the surfaces.
  set.CreateBox(AgPOINT(10, 10, 5), floor, ceiling, walls);
  // A count of 6 rather than 12 shows that the old surfaces are dropped, not appended to.
  EXPECT_EQ(set.Count(), 6);
  EXPECT_TRUE(set.FirstWall()->size == AgPOINT(10, 5, 0));
}

// Worked example for wall A: its origin is (40,0,0) and its axes are (-1,0,0) and (0,0,1). The
// hall point (10,0,3) therefore becomes (40-10, 3, 0) = (30,3,0), and one step into the hall (y=1)
// raises the local z to 1.
TEST_F(BoxFixture, FramesCarryHallPointsIntoSurfaceCoordinates) {
  Build(40, 20, 8);
  struct Case {
    int surface;
    AgPOINT hall, local;
  } cases[] = {
      {0, {10, 5, 3}, {10, 5, 3}},  {1, {10, 5, 3}, {10, 5, -5}},
      {2, {10, 0, 3}, {30, 3, 0}},  {2, {10, 1, 3}, {30, 3, 1}},
      {3, {40, 15, 2}, {5, 2, 0}},  {3, {39, 15, 2}, {5, 2, 1}},
      {4, {10, 19, 2}, {10, 2, 1}}, {5, {3, 4, 5}, {4, 5, 3}},
  };
  for (const Case& c : cases) {
    AgPOINT q = Nth(set, c.surface)->frame.Transform(c.hall);
    EXPECT_TRUE(Near(q, c.local)) << c.surface << ": " << q.x << " " << q.y << " " << q.z;
  }
}

// Wall A is 40 x 8 = 320 m2. A split at height 3 gives 40 x 5 = 200 above and 40 x 3 = 120 below.
// Heights outside 0..8 clamp, and height 0 counts as all above while 8 counts as all below.
TEST_F(BoxFixture, SplitAreasOfAWall) {
  Build(40, 20, 8);
  EmSURFACE* wallA = set.FirstWall();
  struct Case {
    double h, above, below;
  } plain[] = {{3, 200, 120}, {10, 0, 320}, {-1, 320, 0}, {0, 320, 0}, {8, 0, 320}};
  for (const Case& c : plain) {
    EmTHERMAL out;
    wallA->SplitAreas(out, c.h);
    EXPECT_DOUBLE_EQ(out.areaAbove, c.above) << c.h;
    EXPECT_DOUBLE_EQ(out.areaBelow, c.below) << c.h;
  }
  // An opening 2 x 1 centred at height 2 takes 1.0 from each side at 2.
  AddHole(wallA, 2, 1, 5, 2);
  // One larger than the wall cannot make an area negative.
  EmSURFACE* wallB = Nth(set, 3);
  // Wall B (index 3) is 20 x 8 = 160 m2, but this opening is 30 x 10 = 300 m2 and spans heights -1
  // to 9. Taking it away would give 120-210 above and 40-90 below, and both sides stop at 0.
  AddHole(wallB, 30, 10, 10, 4);
  set.UpdateAll();
  EmTHERMAL out;
  wallA->SplitAreas(out, 2);
  // At height 2 wall A has 240 above and 80 below. The opening spans 1.5 to 2.5, so it removes 1
  // from each side.
  EXPECT_DOUBLE_EQ(out.areaAbove, 239);
  EXPECT_DOUBLE_EQ(out.areaBelow, 79);
  wallB->SplitAreas(out, 2);
  EXPECT_EQ(out.areaAbove, 0);
  EXPECT_EQ(out.areaBelow, 0);
}

// The four outputs, as the cases show, are the sums of U·A·tAdjacent below and above the height,
// then the sums of U·A below and above it.
TEST_F(BoxFixture, TransmissionSumsOfTheEnvelope) {
  Build(10, 10, 5);
  floor.U = 0.5;
  floor.tAdjacent = 5;
  ceiling.U = 0.3;
  ceiling.tAdjacent = -10;
  walls.U = 0.4;
  walls.tAdjacent = -12;
  // Worked by hand: floor 100 m2, ceiling 100 m2, four walls 10 x 5.
  struct Case {
    double h, a, b, c, d;
  } cases[] = {
      // At 4 the floor is below, the ceiling above, each wall 40 m2 below, 10 above.
      {4, 0.5 * 100 * 5 + 0.4 * 160 * -12, 0.3 * 100 * -10 + 0.4 * 40 * -12, 50 + 64, 30 + 16},
      // At 0 everything counts above.
      {0, 0, 0.5 * 100 * 5 + 0.3 * 100 * -10 + 0.4 * 200 * -12, 0, 50 + 30 + 80},
      {-2, 0, 250 - 300 - 960, 0, 160},
      // Above the walls' top: the walls are wholly below.
      {6, 250 + 0.4 * 200 * -12, -300, 50 + 80, 30},
  };
  for (const Case& c : cases) {
    double a, b, cc, d;
    set.TransmissionSums(a, b, cc, d, c.h);
    EXPECT_NEAR(a, c.a, 1e-9) << c.h;
    EXPECT_NEAR(b, c.b, 1e-9) << c.h;
    EXPECT_NEAR(cc, c.c, 1e-9) << c.h;
    EXPECT_NEAR(d, c.d, 1e-9) << c.h;
  }

  // An opening 2 x 1 at height 2 on wall A with U 3: its own far side, or the wall's.
  EmHOLE* hole = AddHole(set.FirstWall(), 2, 1, 5, 2, 3, EM_HOLE_OWNTEMP, -10);
  set.UpdateAll();
  double a, b, c, d;
  set.TransmissionSums(a, b, c, d, 4);
  EXPECT_NEAR(c, 114 - 0.4 * 2 + 3 * 2, 1e-9);
  EXPECT_NEAR(a, -518 + 0.4 * 2 * 12 + 3 * 2 * -10, 1e-9);
  // d is unchanged because none of the opening reaches above height 4.
  EXPECT_NEAR(d, 46, 1e-9);
  // Without EM_HOLE_OWNTEMP the opening takes the wall's far side (-12) instead of its own -10.
  hole->flags = 0;
  set.TransmissionSums(a, b, c, d, 4);
  EXPECT_NEAR(a, -518 + 0.4 * 2 * 12 + 3 * 2 * -12, 1e-9);
}

// The expected values fit a surface that lies a fraction of the air-to-far-side difference below
// the air. For the floor that is 2 of 32 K at U 0.5, and for the openings 4 of 8 K at U 4, so the
// fraction is U/8 in both.
TEST_F(BoxFixture, SurfaceTemperatures) {
  Build(10, 10, 5);
  floor.U = 0.5;
  floor.tAdjacent = -12;
  ceiling.U = 9;  // above alpha: the surface takes the far side's temperature
  ceiling.tAdjacent = 3;
  walls.U = 0.4;
  walls.alpha = 0;  // no surface coefficient: all of the difference at the surface
  walls.tAdjacent = -5;
  EmHOLE* own = AddHole(set.FirstWall(), 2, 1, 5, 2, 4, EM_HOLE_OWNTEMP, 12);
  EmHOLE* shared = AddHole(Nth(set, 3), 2, 1, 5, 2, 4, 0, 12);
  set.SurfaceTemperatures(20);
  EXPECT_DOUBLE_EQ(floor.tSurface, 18.0);
  // The radiant value is negative because the surface is colder than the 20 degree air.
  EXPECT_NEAR(floor.radiant, -11.30887, 1e-4);  // 5.669e-8 (291.15^4 - 293.15^4)
  EXPECT_DOUBLE_EQ(ceiling.tSurface, 3);
  EXPECT_DOUBLE_EQ(walls.tSurface, -5);
  EXPECT_DOUBLE_EQ(own->thermal.tSurface, 16);  // 20 - 0.5 (20 - 12)
  EXPECT_DOUBLE_EQ(shared->thermal.tSurface, 7.5);  // 20 - 0.5 (20 + 5)
  EXPECT_NEAR(own->thermal.radiant, -22.38707, 1e-4);  // 5.669e-8 (289.15^4 - 293.15^4)

  // With U and alpha both 0, the fraction has neither a top nor a bottom. The surface must then
  // stay at the air temperature, and its radiant value must come out as a finite 0.
  walls.U = 0;  // and no coefficient either: the surface is at the air temperature
  set.SurfaceTemperatures(20);
  EXPECT_DOUBLE_EQ(walls.tSurface, 20);
  EXPECT_EQ(walls.radiant, 0);
  // This rules out a NaN that would still compare unequal to 0 elsewhere.
  EXPECT_TRUE(std::isfinite(walls.radiant));
}

// A 2 x 2 hall, so the point (1,1,1) lies 1 m from both the floor and the ceiling, over their
// middles.
TEST_F(BoxFixture, IrradianceOfSurfacesAndOpenings) {
  Build(2, 2, 2);
  floor.radiant = 100;
  // 1 m above the middle of the 2 x 2 floor: a third of its radiant value.
  EXPECT_NEAR(set.Floor()->Irradiance(AgPOINT(1, 1, 1)), 100.0 / 3, 1e-12);
  // An opening covering the whole floor with its own radiant value takes its place.
  EmHOLE* hole = AddHole(set.Floor(), 2, 2, 1, 1);
  hole->thermal.radiant = 40;
  set.UpdateAll();
  // The opening covers all of the floor, so only its radiant value of 40 counts: 40/3.
  EXPECT_NEAR(set.Floor()->Irradiance(AgPOINT(1, 1, 1)), 40.0 / 3, 1e-12);
  // The set sums every surface; the ceiling at 1 m sees the same from above.
  ceiling.radiant = 30;
  // The ceiling's 30 at the same geometry adds 30/3 = 10 to the floor's 40/3.
  EXPECT_NEAR(set.Irradiance(AgPOINT(1, 1, 1)), 40.0 / 3 + 10, 1e-12);
}

// The box starts as the surface's own rectangle, from (0,0) to its size. Only the openings'
// centres extend it, not their extent: the 4 x 4 opening centred at x 45 would reach 47, yet the
// box stops at 45.
TEST_F(BoxFixture, BoxOfASurfaceHoldsTheOpeningsCentres) {
  Build(40, 20, 8);
  EmBOX plain = set.FirstWall()->GetBox();
  EXPECT_TRUE(plain.corner1 == AgPOINT(0, 0, 0));
  EXPECT_TRUE(plain.corner2 == AgPOINT(40, 8, 0));
  AddHole(set.FirstWall(), 4, 4, 45, -1);
  AddHole(set.FirstWall(), 4, 4, 10, 4);
  EmBOX wide = set.FirstWall()->GetBox();
  EXPECT_TRUE(wide.corner1 == AgPOINT(0, -1, 0));
  EXPECT_TRUE(wide.corner2 == AgPOINT(45, 8, 0));
}

// Each role asserts a minimum count, so linking one more surface moves the failure to the next
// role.
TEST(EmSurfaceDeath, RolesNeedEnoughSurfaces) {
  TestDriver::Stop();
  EmSURFACESET set;
  EXPECT_DEATH(set.Floor(), "Assertion failed: Count\\(\\) >= 1");
  EmTHERMAL rec;
  (new EmSURFACE(rec))->LinkTo(&set);
  EXPECT_DEATH(set.Ceiling(), "Assertion failed: Count\\(\\) >= 2");
  (new EmSURFACE(rec))->LinkTo(&set);
  EXPECT_DEATH(set.FirstWall(), "Assertion failed: Count\\(\\) >= 3");
}

// Records.

namespace {

// A surface record is a block of geometry reals followed by a block of openings. Each opening is
// its own block of eight reals, an int and a string, and the third real of opening i is 2+i.
void PutSurface(std::vector<uint8_t>& b, std::initializer_list<double> geometry, int holes = 0) {
  PutBegin(b);
  PutReals(b, geometry);
  PutEnd(b);
  PutBegin(b);
  for (int i = 0; i < holes; ++i) {
    PutBegin(b);
    PutReals(b, {1, 1, 2.0 + i, 1, 0, 2, 8, -5});
    PutInt(b, 0);
    PutStr(b, "Tür");
    PutEnd(b);
  }
  PutEnd(b);
}

// The eleven numbers are the width and height, then the origin, the first axis and the second
// axis, with three numbers each.
const std::initializer_list<double> kFloor = {10, 10, 0, 0, 0, 1, 0, 0, 0, 1, 0};
const std::initializer_list<double> kCeiling = {10, 10, 0, 0, 5, 1, 0, 0, 0, 1, 0};
const std::initializer_list<double> kWall = {10, 5, 10, 0, 0, -1, 0, 0, 0, 0, 1};

// The record holds the floor with no openings, the ceiling with one, and wall i with i openings.
std::vector<uint8_t> SetRecord(int walls) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutSurface(b, kFloor);
  PutSurface(b, kCeiling, 1);
  for (int i = 0; i < walls; ++i) PutSurface(b, kWall, i);
  PutEnd(b);
  return b;
}

}  // namespace

// The openings are different on purpose: one has its own temperature and an angle, one is plain,
// and one sits on the ceiling.
TEST_F(BoxFixture, SetWrittenAndReadBackUnchanged) {
  Build(40, 20, 8);
  EmHOLE* h = AddHole(set.FirstWall(), 2, 1, 5, 2, 3, EM_HOLE_OWNTEMP, -10);
  h->angle = 0.3;
  AddHole(set.FirstWall(), 4, 3, 20, 1.5);
  AddHole(set.Ceiling(), 1, 1, 3, 3);
  MemMedium m;
  set.Write(m);
  ASSERT_EQ(CdeXs.pending, XNULL);

  EmTHERMAL f2, c2, w2;
  EmSURFACESET back;
  back.Read(m, f2, c2, w2);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_TRUE(m.AtEnd());
  ASSERT_EQ(back.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EmSURFACE* a = Nth(set, i);
    EmSURFACE* b = Nth(back, i);
    EXPECT_TRUE(a->size == b->size && a->origin == b->origin && a->axis1 == b->axis1 &&
                a->axis2 == b->axis2)
        << i;
    // Read binds the records by position: the first surface to the floor record, the second to the
    // ceiling, and every later one to the walls.
    EXPECT_EQ(&b->thermal, i == 0 ? &f2 : i == 1 ? &c2 : &w2);
    EXPECT_EQ(a->holes.Count(), b->holes.Count()) << i;
    EXPECT_EQ(b->holes.surface, b);
  }
  auto* bh = static_cast<EmHOLE*>(back.FirstWall()->holes.GetFirst());
  EXPECT_EQ(bh->angle, 0.3);
  EXPECT_EQ(bh->flags, EM_HOLE_OWNTEMP);
  EXPECT_EQ(bh->thermal.tAdjacent, -10);

  MemMedium again;
  back.Write(again);
  // Writing the read-back set must give the very same bytes, so Read keeps every field that Write
  // produces.
  EXPECT_EQ(again.bytes, m.bytes);
}

TEST(EmSurfaceRecord, GeometryRecordLayout) {
  EmTHERMAL rec;
  EmSURFACE s(rec);
  s.SetGeometry({40, 8, 0}, {40, 0, 0}, {-1, 0, 0}, {0, 0, 1});
  MemMedium m;
  s.Write(m);
  std::vector<uint8_t> expected;
  PutSurface(expected, {40, 8, 40, 0, 0, -1, 0, 0, 0, 0, 1});
  EXPECT_EQ(m.bytes, expected);
}

// Index 6 is the fifth wall (i = 4). It has four openings, and the last one's centre x is 2 + 3 =
// 5.
TEST(EmSurfaceRecord, SevenSurfacesBindTheRestToTheWalls) {
  MemMedium m(SetRecord(5));
  EmTHERMAL f, c, w;
  EmSURFACESET set;
  set.Read(m, f, c, w);
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_EQ(set.Count(), 7);
  EXPECT_EQ(&Nth(set, 0)->thermal, &f);
  EXPECT_EQ(&Nth(set, 1)->thermal, &c);
  for (int i = 2; i < 7; ++i) EXPECT_EQ(&Nth(set, i)->thermal, &w) << i;
  EXPECT_EQ(Nth(set, 1)->holes.Count(), 1);
  EXPECT_EQ(Nth(set, 6)->holes.Count(), 4);
  EXPECT_STREQ(static_cast<EmHOLE*>(Nth(set, 6)->holes.GetLast())->description, "Tür");
  EXPECT_EQ(static_cast<EmHOLE*>(Nth(set, 6)->holes.GetLast())->centre.x, 5);
}

// The extra numbers after the eleven are passed over, and the next surfaces are still read in
// full.
TEST(EmSurfaceRecord, TrailingFieldsAreSkipped) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutSurface(b, {10, 10, 0, 0, 0, 1, 0, 0, 0, 1, 0, 77, 78});  // two later fields
  PutSurface(b, kCeiling);
  PutSurface(b, kWall);
  PutEnd(b);
  MemMedium m(b);
  EmTHERMAL f, c, w;
  EmSURFACESET set;
  set.Read(m, f, c, w);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_EQ(set.Count(), 3);
  EXPECT_TRUE(m.AtEnd());
}

// kept counts the surfaces left after the failure. A surface that fails is dropped whole, so a bad
// second surface leaves only the floor, and a bad opening on the third leaves floor and ceiling.
TEST(EmSurfaceRecord, DamagedSetsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto withSecond = [](std::initializer_list<double> geometry) {
    std::vector<uint8_t> b;
    PutBegin(b);
    PutSurface(b, kFloor);
    PutSurface(b, geometry);
    PutSurface(b, kWall);
    PutEnd(b);
    return b;
  };
  // A surface block holds its geometry, but no openings block follows it.
  std::vector<uint8_t> noOpenings;
  PutBegin(noOpenings);
  PutBegin(noOpenings);
  PutReals(noOpenings, kFloor);
  PutEnd(noOpenings);
  PutEnd(noOpenings);
  std::vector<uint8_t> cut = SetRecord(4);
  // Halving the bytes cuts the record short, which must be reported as a read failure.
  cut.resize(cut.size() / 2);
  // Floor and ceiling, then a wall whose second opening has a width that is no number.
  std::vector<uint8_t> badOpening;
  PutBegin(badOpening);
  PutSurface(badOpening, kFloor);
  PutSurface(badOpening, kCeiling);
  PutBegin(badOpening);
  PutReals(badOpening, kWall);
  PutEnd(badOpening);
  PutBegin(badOpening);
  // The second opening's width is NaN, and these opening blocks hold only the eight reals.
  for (double width : {1.0, nan}) {
    PutBegin(badOpening);
    PutReals(badOpening, {width, 1, 2, 1, 0, 2, 8, -5});
    PutEnd(badOpening);
  }
  PutEnd(badOpening);
  PutSurface(badOpening, kWall);
  PutEnd(badOpening);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
    int kept;  // surfaces in the set afterwards
  } cases[] = {
      {"null first axis", withSecond({10, 10, 0, 0, 5, 0, 0, 0, 0, 1, 0}), XCDE_INVOLVED, 1},
      {"null second axis", withSecond({10, 10, 0, 0, 5, 1, 0, 0, 0, 0, 0}), XCDE_INVOLVED, 1},
      {"parallel axes", withSecond({10, 10, 0, 0, 5, 1, 0, 0, -2, 0, 0}), XCDE_INVOLVED, 1},
      {"nearly parallel axes", withSecond({10, 10, 0, 0, 5, 1, 0, 0, 1, 1e-12, 0}), XCDE_INVOLVED, 1},
      {"tiny axes", withSecond({10, 10, 0, 0, 5, 1e-200, 0, 0, 0, 1e-200, 0}), XCDE_INVOLVED, 1},
      {"NaN origin", withSecond({10, 10, nan, 0, 5, 1, 0, 0, 0, 1, 0}), XCDE_INVOLVED, 1},
      {"ten numbers", withSecond({10, 10, 0, 0, 5, 1, 0, 0, 0, 1}), XCDE_INVOLVED, 1},
      {"no openings record", noOpenings, XCDE_INVOLVED, 0},
      {"two surfaces", SetRecord(0), XCDE_INVOLVED, 2},
      {"damaged opening", badOpening, XCDE_INVOLVED, 2},
      {"no surface", [] {
         std::vector<uint8_t> b;
         PutBegin(b);
         PutEnd(b);
         return b;
       }(), XCDE_INVOLVED, 0},
      {"cut in the middle", cut, XFREAD, -1},
  };
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmTHERMAL f, ce, w;
    EmSURFACESET set;
    set.Read(m, f, ce, w);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
    // A negative kept value skips the count check for the cut record.
    if (c.kept >= 0) {
      EXPECT_EQ(set.Count(), c.kept) << c.what;
    }
  }
}

// The test fails the n-th allocation, raising n until a read completes. This walks every
// allocation point of the read.
TEST(EmSurfaceRecord, AFailureAtAnyStepKeepsWhatWasReadBefore) {
  const std::vector<uint8_t> bytes = SetRecord(4);
  int failures = 0;
  for (int n = 1;; n++) {
    // This bounds the loop in case reads never succeed.
    ASSERT_LT(n, 1000);
    MemMedium m(bytes);
    EmTHERMAL f, c, w;
    EmSURFACESET set;
    CdeInjectFailure(XALLOC, n);
    set.Read(m, f, c, w);
    // The injection is cleared before the checks so that they allocate normally.
    CdeInjectFailure(XNULL, 0);
    if (CdeXs.pending == XNULL) {
      EXPECT_EQ(set.Count(), 6);
      break;
    }
    EXPECT_EQ(TakePending(), XALLOC) << n;
    // Only whole surfaces stay, each with its openings complete: wall i has i.
    int i = 0;
    for (LINK* l = set.GetFirst(); l != nullptr; l = l->GetNext(), ++i) {
      // These are the expected opening counts: none on the floor, one on the ceiling, and i-2 on
      // the surface at index i.
      int holes = i == 1 ? 1 : i >= 2 ? i - 2 : 0;
      EXPECT_EQ(static_cast<EmSURFACE*>(l)->holes.Count(), holes) << n << " " << i;
    }
    EXPECT_LE(set.Count(), 6) << n;
    failures++;
  }
  // More than 20 distinct failure points must have been reached.
  EXPECT_GT(failures, 20);
}
