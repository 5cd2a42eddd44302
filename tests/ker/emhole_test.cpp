// Openings: polygon area, rectangle irradiance, placement, split areas and records.
#include "ker/emhole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "ker/emrectangle.h"
#include "ker/emsurface.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

namespace {

// A wall 40 m long and 8 m high at y = 0, running from x = 40 towards x = 0 (wall A
// of a 40 x 20 x 8 hall), with its far side at -12 deg C.
struct WallFixture : ::testing::Test {
  // The wall's own record. Its tAdjacent of -12 is the far-side temperature that openings take by
  // default.
  EmTHERMAL walls;
  EmSURFACE wall{walls};

  void SetUp() override {
    walls.tAdjacent = -12;
    // Size 40 x 8, with its origin at hall (40, 0, 0), surface x running along hall -x and surface
    // y running up hall z. So surface (u, v) is hall (40 - u, 0, v).
    wall.SetGeometry({40, 8, 0}, {40, 0, 0}, {-1, 0, 0}, {0, 0, 1});
  }
  EmHOLE* AddHole(double w, double h, double cx, double cy, double angle = 0) {
    auto* hole = new EmHOLE;
    hole->size = AgPOINT(w, h, 0);
    hole->centre = AgPOINT(cx, cy, 0);
    hole->angle = angle;
    // Linking puts the opening into the wall's set, and Update then fills its corners and frame
    // from size, centre and angle.
    hole->LinkTo(&wall.Holes());
    wall.Update();
    return hole;
  }
};

// Compares all three coordinates within an absolute tolerance.
bool Near(const AgPOINT& a, const AgPOINT& b, double tol = 1e-12) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

}  // namespace

TEST(EmPolygonAreaTest, AreasByHand) {
  const AgPOINT rect[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  const AgPOINT rectCw[4] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
  const AgPOINT tri[3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 5}};  // z plays no part
  const AgPOINT penta[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}};
  EXPECT_DOUBLE_EQ(EmPolygonArea(rect, 4), 2.0);
  // The area is taken as an absolute value, so the clockwise order gives 2 as well.
  EXPECT_DOUBLE_EQ(EmPolygonArea(rectCw, 4), 2.0);
  EXPECT_DOUBLE_EQ(EmPolygonArea(tri, 3), 6.0);
  // The pentagon is the 2 x 1 rectangle plus a triangle of base 2 and height 1, so its area is 3.
  EXPECT_DOUBLE_EQ(EmPolygonArea(penta, 5), 3.0);
  // Fewer than three points enclose nothing.
  EXPECT_EQ(EmPolygonArea(rect, 2), 0.0);
  EXPECT_EQ(EmPolygonArea(rect, 0), 0.0);
}

TEST(EmRectIrradianceTest, SolidAngleValues) {
  struct Case {
    double x, y, h, a, b, E, expected, tol;
  } cases[] = {
      // Over the middle, h below 0.01 counts as 0.01.
      {0.5, 0.5, 0.001, 1, 1, 100, 98.1997, 1e-4},
      {0.5, 0.5, 0.01, 1, 1, 100, 98.1997, 1e-4},
      // Far away: about E * A / (2 pi h^2).
      {0.5, 0.5, 1000, 1, 1, 100, 100.0 / (2 * std::numbers::pi * 1e6), 1e-9},
      // At a corner, height 1: atan(1/sqrt 3) = pi/6, so E/12.
      {0, 0, 1, 1, 1, 100, 100.0 / 12, 1e-12},
      // Over the middle of a 2 x 2 rectangle: four such corners.
      {1, 1, 1, 2, 2, 100, 100.0 / 3, 1e-12},
      // The side of the point does not matter, nor the sign of E.
      {1, 1, 1, 2, 2, -60, -20.0, 1e-12},
      // Beyond an edge: the far corners' terms less the near ones'.
      {2, 0, 1, 1, 1, 100, 100 / (2 * std::numbers::pi) * (std::atan(2 / std::sqrt(6.0)) - std::numbers::pi / 6), 1e-12},
  };
  // The arguments are the point's x and y measured from the rectangle's corner, its height h, the
  // sides a and b, and the value E.
  for (const Case& c : cases)
    EXPECT_NEAR(EmRectIrradiance(c.x, c.y, c.h, c.a, c.b, c.E), c.expected, c.tol)
        << c.x << "," << c.y << "," << c.h;
}

TEST_F(WallFixture, CornersAndFrameOfAnOpening) {
  // A 2 x 1 opening centred at surface (5, 2) spans x from 4 to 6 and y from 1.5 to 2.5.
  EmHOLE* hole = AddHole(2, 1, 5, 2);
  const AgPOINT corners[4] = {{4, 1.5, 0}, {6, 1.5, 0}, {6, 2.5, 0}, {4, 2.5, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(hole->corners[i], corners[i])) << i;

  // Surface point (4, 1.5) is hall (36, 0, 1.5): the opening's origin. The hall's
  // inside (y > 0) is the opening's positive z.
  struct Case {
    AgPOINT hall, opening;
  } cases[] = {
      {{36, 0, 1.5}, {0, 0, 0}},
      {{34, 0, 2.5}, {2, 1, 0}},
      {{35, 1, 2}, {1, 0.5, 1}},
      {{35, -3, 2}, {1, 0.5, -3}},
  };
  // Transform takes hall coordinates into the opening's frame. The origin is at corner 0, x and y
  // run along the surface, and z runs along the hall's y.
  for (const Case& c : cases) {
    AgPOINT q = hole->frame.Transform(c.hall);
    EXPECT_TRUE(Near(q, c.opening)) << q.x << " " << q.y << " " << q.z;
  }
}

TEST_F(WallFixture, TurnedOpeningCornersAndFrame) {
  // The unturned corner (-1, -0.5) relative to the centre turns to (0.5, -1), so corner 0 lands at
  // (5.5, 1).
  EmHOLE* hole = AddHole(2, 1, 5, 2, std::numbers::pi / 2);
  // Turned a quarter counter-clockwise about its centre: 1 wide and 2 high.
  const AgPOINT corners[4] = {{5.5, 1, 0}, {5.5, 3, 0}, {4.5, 3, 0}, {4.5, 1, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(hole->corners[i], corners[i])) << i;
  // Corner 1 (surface (5.5, 3)) is the end of the opening's own x axis.
  AgPOINT q = hole->frame.Transform(AgPOINT(40 - 5.5, 0, 3));
  EXPECT_TRUE(Near(q, AgPOINT(2, 0, 0))) << q.x << " " << q.y << " " << q.z;
}

TEST_F(WallFixture, SplitAreasAtHeights) {
  EmHOLE* flat = AddHole(2, 1, 5, 2);
  // A 2 x 2 square turned 45 degrees about (10, 2): its area is 4, with corners sqrt 2 above and
  // below the centre.
  EmHOLE* diamond = AddHole(2, 2, 10, 2, std::numbers::pi / 4);
  const double top = 2 + std::sqrt(2.0);
  // At h = 1.75, 0.75 m of the flat opening's 1 m height lies above, over a 2 m width, giving 1.5
  // above and 0.5 below. For the diamond at 2 + sqrt 2 / 2, the tip above is a triangle of height
  // sqrt 2 / 2 and base sqrt 2, with area 0.5.
  struct Case {
    EmHOLE* hole;
    double h, above, below;
  } cases[] = {
      {flat, 2.0, 1.0, 1.0},   {flat, 3.0, 0.0, 2.0}, {flat, 1.0, 2.0, 0.0},
      {flat, 1.75, 1.5, 0.5},
      // A corner exactly at the height counts above only when a neighbour is above.
      {flat, 1.5, 2.0, 0.0},   {flat, 2.5, 0.0, 2.0},
      {diamond, 2.0, 2.0, 2.0}, {diamond, top, 0.0, 4.0},
      {diamond, 2.0 + std::sqrt(2.0) / 2, 0.5, 3.5},
  };
  for (const Case& c : cases) {
    EmTHERMAL out;
    // Writes into out the parts of the opening's area above and below height h, measured in
    // surface coordinates.
    c.hole->SplitAreas(out, c.h);
    EXPECT_NEAR(out.areaAbove, c.above, 1e-9) << c.h;
    EXPECT_NEAR(out.areaBelow, c.below, 1e-9) << c.h;
  }
}

TEST_F(WallFixture, SplitRecordTakesTheFarSideByFlag) {
  EmHOLE* hole = AddHole(2, 1, 5, 2);
  hole->thermal.U = 3;
  hole->thermal.alpha = 7;
  hole->thermal.tAdjacent = 5;
  // out takes U and alpha from the opening's own record.
  EmTHERMAL out;
  hole->flags = 0;
  hole->SplitAreas(out, 2);
  // With no flag, the far side comes from the wall's record (-12), not from the opening's 5.
  EXPECT_EQ(out.tAdjacent, -12);
  EXPECT_EQ(out.U, 3);
  EXPECT_EQ(out.alpha, 7);
  // EM_HOLE_OWNTEMP makes the opening's own tAdjacent win.
  hole->flags = EM_HOLE_OWNTEMP;
  hole->SplitAreas(out, 2);
  EXPECT_EQ(out.tAdjacent, 5);
}

TEST_F(WallFixture, IrradianceOfTheOpeningsOwnRadiantValue) {
  // A 2 x 2 opening with radiant value 60. The point lies 1 m out over its middle, which is the
  // four-corner case giving E/3.
  EmHOLE* hole = AddHole(2, 2, 5, 2);
  hole->thermal.radiant = 60;
  // 1 m in front of the middle of the opening (surface (5, 2) = hall (35, y, 2)).
  EXPECT_NEAR(hole->Irradiance(AgPOINT(35, 1, 2), 40), 100.0 / 3, 1e-12);
  EXPECT_NEAR(hole->Irradiance(AgPOINT(35, -1, 2), 0), 20.0, 1e-12);
}

TEST(EmHoleTest, NewAndCopiedOpenings) {
  // A new opening has no flags, an empty description, alpha 8 and U 0.
  EmHOLE a;
  EXPECT_EQ(a.flags, 0);
  EXPECT_STREQ(a.description, "");
  EXPECT_EQ(a.thermal.alpha, 8.0);
  EXPECT_EQ(a.thermal.U, 0.0);

  EmTHERMAL rec;
  EmSURFACE surface(rec);
  surface.SetGeometry({10, 5, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  auto* hole = new EmHOLE;
  hole->LinkTo(&surface.Holes());
  hole->flags = 1;
  std::strcpy(hole->description, "Tor");
  hole->size = AgPOINT(3, 4, 0);
  hole->centre = AgPOINT(2, 3, 0);
  hole->angle = 0.5;
  hole->thermal.U = 2.5;
  hole->thermal.radiant = 7;
  // Update computes corners and frame from the fields set above.
  surface.Update();

  // The copy takes the stored fields but not the list link, the corners or the frame, which stay
  // as in a new opening.
  EmHOLE copy(*hole);
  EXPECT_EQ(copy.GetList(), nullptr);
  EXPECT_EQ(copy.flags, 1);
  EXPECT_STREQ(copy.description, "Tor");
  EXPECT_EQ(copy.size.x, 3);
  EXPECT_EQ(copy.centre.y, 3);
  EXPECT_EQ(copy.angle, 0.5);
  EXPECT_EQ(copy.thermal.U, 2.5);
  EXPECT_EQ(copy.thermal.radiant, 7);
  EXPECT_EQ(copy.corners[2].x, 0.0);  // corners and frame of a new opening
  EXPECT_EQ(copy.frame.m[0][3], 0.0);
}

TEST(EmHoleDeath, OpeningOutsideASurface) {
  TestDriver::Stop();
  EmHOLE hole;
  // Update needs the opening to sit in a set that belongs to a surface; without one, the assertion
  // stops the process.
  EXPECT_DEATH(hole.Update(), "Assertion failed: holeSet != NULL && holeSet->surface != NULL");
  EmHOLESET loose;
  auto* inLoose = new EmHOLE;
  inLoose->LinkTo(&loose);
  EmTHERMAL out;
  // A set of its own with no surface fails the same check in SplitAreas.
  EXPECT_DEATH(inLoose->SplitAreas(out, 1), "holeSet != NULL && holeSet->surface != NULL");
}

// Records.

namespace {

// Compares only the fields that a record carries. Corners, frame and radiant value are not part of
// it.
void ExpectSameHole(const EmHOLE& a, const EmHOLE& b) {
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_STREQ(a.description, b.description);
  EXPECT_EQ(a.size.x, b.size.x);
  EXPECT_EQ(a.size.y, b.size.y);
  EXPECT_EQ(a.centre.x, b.centre.x);
  EXPECT_EQ(a.centre.y, b.centre.y);
  EXPECT_EQ(a.angle, b.angle);
  EXPECT_EQ(a.thermal.U, b.thermal.U);
  EXPECT_EQ(a.thermal.alpha, b.thermal.alpha);
  EXPECT_EQ(a.thermal.tAdjacent, b.thermal.tAdjacent);
}

// An opening record without the optional group.
std::vector<uint8_t> OldHoleRecord() {
  std::vector<uint8_t> b;
  PutBegin(b);
  // Width, height, centre x and y, angle, U, alpha and far-side temperature, in the order Write
  // uses. The flags and description that would follow are absent.
  PutReals(b, {2, 1, 5, 2, 0.25, 3.5, 7.5, -10});
  PutEnd(b);
  return b;
}

}  // namespace

TEST(EmHoleRecord, WrittenAndReadBackUnchanged) {
  EmHOLE hole;
  hole.flags = 1;
  std::string text(255, 'x');
  // A byte above 127 checks that the description is kept as raw bytes.
  text[0] = '\xC4';  // a Windows-1252 letter
  // 255 characters plus the terminator, all of which the round trip must keep.
  std::strcpy(hole.description, text.c_str());
  hole.size = AgPOINT(2.25, 1.5, 0);
  hole.centre = AgPOINT(7, 3.125, 0);
  hole.angle = -0.75;
  hole.thermal.U = 1.1;
  hole.thermal.alpha = 6.5;
  hole.thermal.tAdjacent = -15;

  MemMedium m;
  hole.Write(m);
  ASSERT_EQ(CdeXs.pending, XNULL);
  // Reading has to start again at the first byte written.
  m.Rewind();
  EmHOLE back;
  back.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_TRUE(m.AtEnd());
  ExpectSameHole(back, hole);
}

TEST(EmHoleRecord, WriterWritesTheWholeRecord) {
  EmHOLE hole;
  hole.size = AgPOINT(2, 1, 0);
  std::strcpy(hole.description, "Fenster");
  MemMedium m;
  hole.Write(m);
  std::vector<uint8_t> expected;
  PutBegin(expected);
  // A new opening writes alpha 8 and zero elsewhere among the eight reals, then its flags and
  // description.
  PutReals(expected, {2, 1, 0, 0, 0, 0, 8, 0});
  PutInt(expected, 0);
  PutStr(expected, "Fenster");
  PutEnd(expected);
  EXPECT_EQ(m.bytes, expected);
}

TEST(EmHoleRecord, OlderRecordReadsWithOwnTemperatureAndDash) {
  MemMedium m(OldHoleRecord());
  EmHOLE hole;
  hole.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_TRUE(m.AtEnd());
  // Without the flags and description group, the flags come out as 1 and the description as a
  // dash.
  EXPECT_EQ(hole.flags, 1);
  EXPECT_STREQ(hole.description, "-");
  EXPECT_EQ(hole.size.x, 2);
  EXPECT_EQ(hole.angle, 0.25);
  EXPECT_EQ(hole.thermal.alpha, 7.5);
  EXPECT_EQ(hole.thermal.tAdjacent, -10);
}

TEST(EmHoleRecord, UnknownTrailingFieldsAreSkipped) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutReals(b, {2, 1, 5, 2, 0, 3, 8, -5});
  PutInt(b, 0);
  PutStr(b, "Tor");
  PutReal(b, 99);  // fields of a later writer
  PutBegin(b);
  PutStr(b, "nested");
  PutEnd(b);
  PutEnd(b);
  PutInt(b, 1234);  // what follows the record stays unread
  MemMedium m(b);
  EmHOLE hole;
  hole.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_STREQ(hole.description, "Tor");
  EXPECT_EQ(hole.flags, 0);
  // Skipping ends at the record's own end marker, with nested begin and end pairs passed over
  // whole, so 1234 is still unread.
  EXPECT_EQ(m.ReadInt(), 1234);
}

TEST(EmHoleRecord, DamagedRecordsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto record = [](std::initializer_list<double> reals, bool group) {
    std::vector<uint8_t> b;
    PutBegin(b);
    PutReals(b, reals);
    if (group) {
      PutInt(b, 1);
      PutStr(b, "x");
    }
    PutEnd(b);
    return b;
  };
  std::vector<uint8_t> noBegin = OldHoleRecord();
  // The first byte must be the begin tag, so an int tag there is refused.
  noBegin[0] = CdeTAG_INT;
  std::vector<uint8_t> stringForReal;
  PutBegin(stringForReal);
  PutReals(stringForReal, {2, 1});
  // A string stands where the third real belongs.
  PutStr(stringForReal, "5");
  PutEnd(stringForReal);
  std::vector<uint8_t> flagsOnly;
  PutBegin(flagsOnly);
  PutReals(flagsOnly, {2, 1, 5, 2, 0, 3, 8, -5});
  // Flags and description form one group, so an int without the string after it is refused.
  PutInt(flagsOnly, 1);
  PutEnd(flagsOnly);
  std::vector<uint8_t> noTagByte = OldHoleRecord();
  // Byte 5 is the tag of the first real, after the 5-byte begin marker.
  noTagByte[5] = 0x17;
  std::vector<uint8_t> cut = OldHoleRecord();
  // The third real occupies bytes 23 to 31, so 30 bytes end inside it and reading runs short.
  cut.resize(30);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
  } cases[] = {
      {"no begin", noBegin, XCDE_INVOLVED},
      {"string for a real", stringForReal, XCDE_INVOLVED},
      {"flags without description", flagsOnly, XCDE_INVOLVED},
      {"byte that is no tag", noTagByte, XCDE_INVOLVED},
      {"NaN width", record({nan, 1, 5, 2, 0, 3, 8, -5}, true), XCDE_INVOLVED},
      {"infinite U", record({2, 1, 5, 2, 0, inf, 8, -5}, true), XCDE_INVOLVED},
      {"infinite far side", record({2, 1, 5, 2, 0, 3, 8, -inf}, false), XCDE_INVOLVED},
      {"too few reals", record({2, 1, 5, 2, 0, 3, 8}, false), XCDE_INVOLVED},
      {"cut inside a real", cut, XFREAD},
      {"empty", {}, XFREAD},
  };
  // Bad values, tags or groups give XCDE_INVOLVED, and a record that runs out gives XFREAD. The
  // infinite far-side case shows that the reals are checked even without the group.
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmHOLE hole;
    hole.Read(m);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
  }
}
