/*
 * Exercises the layered interpolation grid. Nodes are filled through Alloc, AllocLayer and Set,
 * then read back through Interpolate, FindCell and Get, and the grid is written to and read from
 * an in-memory medium. Each layer iz spans ix from -rx to rx and iy from 0 to ry, and the field is
 * mirrored in y, which is why the test field uses the absolute value of y. Errors are not thrown
 * but left pending in the global CdeXs state, and each test takes them with TakePending. The
 * fixture resets that state and any injected failure around every test.
 */
#include "ker/emgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "lib/exception.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

namespace {

// Linear in x, |y| and z, so trilinear interpolation must reproduce it exactly inside the grid. At
// (0.5, -0.5, 0.5) it gives 1 + 1 + 1.5 + 2.5 = 6.
double Linear(double x, double y, double z) { return 1 + 2 * x + 3 * std::fabs(y) + 5 * z; }

// rz = 2, layers of rx = ry = 2, node values 1 + 2 ix + 3 iy + 5 iz.
void FillLinear(EmGRID& g, int rz = 2, int r = 2) {
  // Alloc fixes rz first, and the layers are then numbered 0 to rz inclusive, so rz = 2 gives
  // three layers.
  g.Alloc(rz);
  for (int iz = 0; iz <= rz; iz++) {
    g.AllocLayer(iz, r, r);
    for (int iy = 0; iy <= r; iy++)
      for (int ix = -r; ix <= r; ix++) g.Set(ix, iy, iz, Linear(ix, iy, iz));
  }
}

class GridTest : public ::testing::Test {
 protected:
  // Each test starts with no pending exception.
  void SetUp() override { CdeXs = CdeXSTATE{}; }
  // Turns off failure injection and checks that the test left nothing pending.
  void TearDown() override {
    CdeInjectFailure(XNULL, 0);
    EXPECT_EQ(TakePending(), XNULL);
  }
};

TEST_F(GridTest, InterpolationReproducesALinearFieldInsideAndIsZeroOutside) {
  EmGRID g;
  FillLinear(g);
  ASSERT_EQ(XNULL, CdeXs.pending);
  struct Case {
    double x, y, z;
    bool inside;
  };
  // The planes x = ±2, |y| = 2 and z = 2 count as outside, as does any z below 0, while -1.999
  // still lies inside. Huge coordinates are outside too.
  const Case cases[] = {
      {0, 0, 0, true},         {1, 1, 1, true},        {0.5, -0.5, 0.5, true},
      {-1.5, 0, 0, true},      {-1.5, 0.25, 0.75, true}, {1.999, -1.999, 1.999, true},
      {-1.999, 0, 0, true},    {0, 0, -0.001, false},  {0, 0, 2.0, false},
      {2.0, 0, 0, false},      {-2.0, 0, 0, false},    {0, 2.0, 0, false},
      {0, -2.0, 0, false},     {1e300, 0, 0, false},   {0, 0, -1e300, false},
  };
  for (const Case& c : cases) {
    const double expected = c.inside ? Linear(c.x, c.y, c.z) : 0.0;
    EXPECT_NEAR(expected, g.Interpolate(AgPOINT(c.x, c.y, c.z)), 1e-12)
        << c.x << " " << c.y << " " << c.z;
  }
  // Checks the worked value 6 as a double rather than within the loose tolerance above.
  EXPECT_DOUBLE_EQ(6.0, g.Interpolate(AgPOINT(0.5, -0.5, 0.5)));
}

TEST_F(GridTest, NotANumberIsOutside) {
  EmGRID g;
  FillLinear(g);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A NaN or infinite coordinate on any axis gives 0, as for a point outside.
  for (AgPOINT p : {AgPOINT(nan, 0, 0.5), AgPOINT(0, nan, 0.5), AgPOINT(0, 0, nan), AgPOINT(inf, 0, 1),
                    AgPOINT(0, -inf, 1), AgPOINT(0, 0, inf)})
    EXPECT_EQ(0.0, g.Interpolate(p));
}

TEST_F(GridTest, FindCellGivesTheLowerCornerWithSignedX) {
  EmGRID g;
  FillLinear(g);
  int32_t ix, iy, iz;
  // The cell's lower corner is taken by rounding x down, so -1.5 gives ix = -2, not -1.
  ASSERT_TRUE(g.FindCell(AgPOINT(-1.5, 0, 0), &ix, &iy, &iz));
  EXPECT_EQ(-2, ix);
  EXPECT_EQ(0, iy);
  EXPECT_EQ(0, iz);
  // y = -1.25 is mirrored to 1.25, giving iy = 1, and z = 1.5 gives iz = 1.
  ASSERT_TRUE(g.FindCell(AgPOINT(0.5, -1.25, 1.5), &ix, &iy, &iz));
  EXPECT_EQ(0, ix);
  EXPECT_EQ(1, iy);
  EXPECT_EQ(1, iz);
}

TEST_F(GridTest, ANarrowerLayerBelowClipsTheCell) {
  EmGRID g;
  g.Alloc(2);
  // Layer 0 reaches x and y up to 3, but layers 1 and 2 only up to 1.
  g.AllocLayer(0, 3, 3);
  g.AllocLayer(1, 1, 1);
  g.AllocLayer(2, 1, 1);
  for (int iz = 0; iz <= 2; iz++) {
    int32_t rx, ry;
    g.GetLayer(iz, &rx, &ry);
    for (int iy = 0; iy <= ry; iy++)
      for (int ix = -rx; ix <= rx; ix++) g.Set(ix, iy, iz, 1.0);
  }
  EXPECT_EQ(0.0, g.Interpolate(AgPOINT(2.5, 0, 0.5)));  // layer 0 alone would hold it
  // y = 1.5 needs node row 2, which layer 1 lacks (ry = 1), so the cell counts as outside.
  EXPECT_EQ(0.0, g.Interpolate(AgPOINT(0, 1.5, 0.5)));
  // A cell whose eight nodes all exist interpolates the constant 1.
  EXPECT_DOUBLE_EQ(1.0, g.Interpolate(AgPOINT(0.5, 0.5, 0.5)));
}

TEST_F(GridTest, WrittenAndReadBackGivesIdenticalNodes) {
  EmGRID g;
  FillLinear(g, 3, 2);
  // A value with no short decimal form checks that reals round-trip bit for bit.
  g.Set(-2, 1, 1, 1.0 / 3.0);
  MemMedium m;
  g.Write(m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  // begin, rz, 4 layers of (begin, rx, ry, 15 reals, end), end
  EXPECT_EQ(size_t(5 + 5 + 4 * (5 + 5 + 5 + 15 * 9 + 1) + 1), m.bytes.size());
  EmGRID h;
  h.Read(m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  // The whole record is consumed, and nothing beyond it.
  EXPECT_TRUE(m.AtEnd());
  ASSERT_EQ(3, h.LastLayer());
  for (int iz = 0; iz <= 3; iz++)
    for (int iy = 0; iy <= 2; iy++)
      for (int ix = -2; ix <= 2; ix++) EXPECT_EQ(g.Get(ix, iy, iz), h.Get(ix, iy, iz));
}

TEST_F(GridTest, ReadSkipsFieldsAppendedToTheRecords) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutInt(b, 1);
  for (int iz = 0; iz <= 1; iz++) {
    PutBegin(b);
    PutInt(b, 1);
    PutInt(b, 1);
    for (int i = 0; i < 6; i++) PutReal(b, iz * 10 + i);
    // Stands for a field that a later writer might add. Read must skip it up to the layer's end
    // marker.
    PutStr(b, "later");
    PutEnd(b);
  }
  // Likewise, a trailing int in the outer grid record must be skipped.
  PutInt(b, 99);
  PutEnd(b);
  PutInt(b, 7);  // the next item of the stream
  MemMedium m(b);
  EmGRID g;
  g.Read(m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  EXPECT_EQ(1, g.LastLayer());
  EXPECT_EQ(13.0, g.Get(-1, 1, 1));  // layer 1 holds 10 .. 15 row by row
  EXPECT_EQ(15.0, g.Get(1, 1, 1));
  // Read stops right after the grid's end marker, so the next item is still there.
  EXPECT_EQ(7, m.ReadInt());
}

// A grid record with the given sizes and values for every layer (at most three
// layers are written).
std::vector<uint8_t> GridBytes(int32_t rz, int32_t rx, int32_t ry, int values, double value = 1.0) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutInt(b, rz);
  // The clamp bounds how many layers are written. An rz of 0 or below writes one layer, and any rz
  // of 2 or more writes three.
  for (int iz = 0; iz <= std::clamp(rz, 0, 2); iz++) {
    PutBegin(b);
    PutInt(b, rx);
    PutInt(b, ry);
    for (int i = 0; i < values; i++) PutReal(b, value);
    PutEnd(b);
  }
  PutEnd(b);
  return b;
}

TEST_F(GridTest, DamagedRecordsAreRefusedBeforeAllocating) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
  };
  std::vector<uint8_t> wrongTag = GridBytes(1, 1, 1, 6);
  // Byte 5 follows the 5-byte begin marker, so this replaces the tag of rz.
  wrongTag[5] = CdeTAG_REAL;  // rz is no int
  std::vector<uint8_t> truncated = GridBytes(1, 1, 1, 6);
  // The record is 151 bytes, and dropping the last 20 cuts into the second layer's values, so
  // reading runs short.
  truncated.resize(truncated.size() - 20);
  // Bad sizes, values or tags give XCDE_INVOLVED, and running out of bytes gives XFREAD. The cases
  // with 0 values would run short if their sizes were accepted, so XCDE_INVOLVED there shows that
  // the sizes are refused before any value is read. In the layer case each size alone is at the
  // bound, yet the layer they make together is refused.
  const Case cases[] = {
      {"rz 0", GridBytes(0, 1, 1, 6), XCDE_INVOLVED},
      {"rz negative", GridBytes(-1, 1, 1, 6), XCDE_INVOLVED},
      {"rz beyond bound", GridBytes(EM_GRIDMAX + 1, 1, 1, 0), XCDE_INVOLVED},
      {"rz huge", GridBytes(INT32_MAX, 1, 1, 0), XCDE_INVOLVED},
      {"rx 0", GridBytes(1, 0, 1, 2), XCDE_INVOLVED},
      {"ry 0", GridBytes(1, 1, 0, 3), XCDE_INVOLVED},
      {"rx beyond bound", GridBytes(1, EM_GRIDMAX + 1, 1, 0), XCDE_INVOLVED},
      {"ry huge", GridBytes(1, 1, INT32_MAX, 0), XCDE_INVOLVED},
      {"layer beyond bound", GridBytes(1, EM_GRIDMAX, EM_GRIDMAX, 0), XCDE_INVOLVED},
      {"value not a number", GridBytes(1, 1, 1, 6, nan), XCDE_INVOLVED},
      {"value infinite", GridBytes(1, 1, 1, 6, HUGE_VAL), XCDE_INVOLVED},
      {"wrong tag", wrongTag, XCDE_INVOLVED},
      {"truncated", truncated, XFREAD},
      {"empty", {}, XFREAD},
  };
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmGRID g;
    g.Read(m);
    EXPECT_EQ(c.kind, TakePending()) << c.what;
  }
}

TEST_F(GridTest, ReadingReplacesTheOldGrid) {
  EmGRID g;
  FillLinear(g, 2, 2);
  // A one-layer grid read into a filled one replaces it entirely: LastLayer drops from 2 to 1, and
  // every point takes the new value 4.
  MemMedium m(GridBytes(1, 1, 1, 6, 4.0));
  g.Read(m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  EXPECT_EQ(1, g.LastLayer());
  EXPECT_DOUBLE_EQ(4.0, g.Interpolate(AgPOINT(0.3, 0.3, 0.3)));
}

TEST_F(GridTest, AFailureAtAnyStepOfReadingPassesOnWithoutLeaks) {
  // rz = 2 gives three layers of 5 x 2 = 15 nodes, 45 values in all.
  const std::vector<uint8_t> bytes = GridBytes(2, 2, 1, 15, 2.0);
  int failures = 0;
  for (int n = 1;; n++) {
    ASSERT_LT(n, 1000);
    MemMedium m(bytes);
    EmGRID g;
    // The n-th guarded step fails with XALLOC. The loop raises n until a read gets through, so
    // each step of Read fails once.
    CdeInjectFailure(XALLOC, n);
    g.Read(m);
    CdeInjectFailure(XNULL, 0);
    // A read that leaves nothing pending must have produced the full grid.
    if (CdeXs.pending == XNULL) {
      EXPECT_DOUBLE_EQ(2.0, g.Interpolate(AgPOINT(0.5, 0.5, 1.5)));
      break;
    }
    EXPECT_EQ(XALLOC, TakePending());
    failures++;
  }
  EXPECT_GT(failures, 3 * 15);  // every value read is a guarded step
}

TEST_F(GridTest, FreeEmptiesAndAnEmptyGridFreesAgain) {
  EmGRID g;
  FillLinear(g);
  // Emptying layer 1 removes a face from both cells in z, the one from 0 to 1 and the one from 1
  // to 2.
  g.FreeLayer(1);
  int32_t ix, iy, iz;
  EXPECT_FALSE(g.FindCell(AgPOINT(0, 0, 0.5), &ix, &iy, &iz));  // layer 1 is empty
  EXPECT_FALSE(g.FindCell(AgPOINT(0, 0, 1.5), &ix, &iy, &iz));
  g.Free();
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_EQ(0, g.LastLayer());
  // A second Free on an empty grid is allowed.
  g.Free();
  EXPECT_TRUE(g.IsEmpty());
}

TEST_F(GridTest, AccessOutsideTheLayerIsAProgrammingError) {
  TestDriver::Stop();
  EmGRID g;
  FillLinear(g);
  // Index checks are assertions that stop the process, matched by the text of the failed
  // condition.
  EXPECT_DEATH(g.Get(3, 0, 0), "abs\\(ix\\) <= l->rx");
  EXPECT_DEATH(g.Set(0, 3, 0, 1.0), "iy >= 0 && iy <= l->ry");
  EXPECT_DEATH(g.Get(0, 0, 3), "iz >= 0 && iz <= rz");
  EXPECT_DEATH(g.Alloc(0), "arz > 0");
}

}  // namespace
