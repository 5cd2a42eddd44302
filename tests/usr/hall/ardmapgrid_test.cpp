/*
 * Checks how ArdMapGrid lays a grid of cells over a hall's floor box and how ArdMapIrradiance
 * fills it. The plain tests read the grid's counts, step and cell positions, and the boxes it must
 * refuse. The MapValues fixture builds a hall with varied emitters and compares every mapped value
 * with EmROOM::Irradiance at the same cell, bit for bit, for several thread counts.
 */
#include "usr/hall/ardmapgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "tests/support/bumpmodel.h"

namespace {

EmBOX Box(double x0, double y0, double x1, double y1) { return EmBOX{AgPOINT(x0, y0, 0), AgPOINT(x1, y1, 8)}; }

TEST(MapGrid, WorkedGridsFineAndCoarse) {
  // Each expected count is one more than the intervals along that side. For 21 x 10 fine, 21 /
  // (1/24) = 504 gives 505 columns and 10 * 24 = 240 gives 241 rows. For 40 x 25 fine, the step is
  // 40 / 504, so 25 / step = 315 intervals and 316 rows.
  struct Case { double dx, dy; bool coarse; int64_t columns, rows; double step; } cases[] = {
      {21, 10, false, 505, 241, 1.0 / 24}, {21, 10, true, 169, 81, 0.125},
      {40, 25, false, 505, 316, 40.0 / 504}, {40, 25, true, 169, 106, 40.0 / 168},
  };
  for (const Case& c : cases) {
    TArdMapGrid g;
    ASSERT_TRUE(ArdMapGrid(Box(0, 0, c.dx, c.dy), c.coarse, 1.5, &g));
    EXPECT_EQ(g.columns, c.columns) << c.dx << "x" << c.dy << " " << c.coarse;
    EXPECT_EQ(g.rows, c.rows) << c.dx << "x" << c.dy << " " << c.coarse;
    EXPECT_DOUBLE_EQ(g.step, c.step);
  }
}

// The box is given with its corners swapped. The expectations fix row 0 at the largest y, the last
// column at the largest x, and every cell's z at the height argument.
TEST(MapGrid, TopRowIsTheLargestYOfAReversedBox) {
  TArdMapGrid g;
  ASSERT_TRUE(ArdMapGrid(Box(21, 10, 0, 0), true, 2.0, &g));
  EXPECT_EQ(g.Cell(0, g.rows - 1).y, 0.0);
  EXPECT_EQ(g.Cell(0, 0).y, 10.0);
  EXPECT_EQ(g.Cell(g.columns - 1, 0).x, 21.0);
  EXPECT_EQ(g.Cell(3, 4).z, 2.0);
}

// Zero width, zero depth, an infinite or NaN side and an infinite span must each return false with
// no pending exception and an empty grid.
TEST(MapGrid, DegenerateBoxesGiveNoGridAndNoException) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const EmBOX boxes[] = {Box(0, 0, 0, 10), Box(0, 0, 10, 0), Box(0, 0, inf, 10), Box(0, 0, 10, nan),
                         Box(-inf, 0, inf, 10)};
  for (const EmBOX& b : boxes) {
    TArdMapGrid g;
    EXPECT_FALSE(ArdMapGrid(b, false, 0, &g));
    EXPECT_FALSE(CdeFailed());
    EXPECT_EQ(g.Cells(), 0);
  }
}

TEST(MapGrid, ANarrowLongHallIsRefusedAsTooBig) {
  TArdMapGrid g;
  EXPECT_FALSE(ArdMapGrid(Box(0, 0, 1, 10000), false, 0, &g));
  // The refusal is reported as a pending XLIMIT, which CdeTake takes before the next call.
  EXPECT_EQ(CdeXs.pending, XLIMIT);
  CdeTake();
  // The largest hall the new-hall dialog could give within the bound still maps.
  EXPECT_TRUE(ArdMapGrid(Box(0, 0, 1, 15), false, 0, &g));
  EXPECT_LE(g.Cells(), ARD_MAPCELLMAX);
}

// Every cell, on any number of threads, is bit for bit what the hall's own serial
// sum over the emitters gives at that point.
class MapValues : public ::testing::Test {
 protected:
  void SetUp() override {
    room = new EmROOM(21, 10, 8, "E", "S", 20240131);
    EmMODEL* bump = NewBumpModel("Bump", 20000);
    EmMODEL* small = NewBumpModel("Small", 8000, 3, 5);
    LIST& set = room->Emitters();
    AddBumpEmitter(set, bump, AgPOINT(3, 2.5, 6), 0, 0, 16000);
    AddBumpEmitter(set, bump, AgPOINT(10.3, 5.1, 5.5), 0.7, 0.35, 20000);
    AddBumpEmitter(set, small, AgPOINT(20.5, 9.8, 4), 3.0, -0.5, 6000);  // at a corner, partly outside
    AddBumpEmitter(set, bump, AgPOINT(-4, 5, 6), 1.5708, 0, 20000);     // beyond the wall
    AddBumpEmitter(set, bump, AgPOINT(12, 3, 6), 0, 0, 20000)->SetModel(nullptr);
    AddBumpEmitter(set, small, AgPOINT(15, 5, 0.5), 0.2, 1.2, 8000);     // low, steeply tilted
    EmModelRelease(bump);
    EmModelRelease(small);
  }
  void TearDown() override { delete room; }

  void ExpectSerialBits(const TArdMapGrid& g, int threads) {
    // Prefilled with -1.0, so a cell the map never writes shows up as differing.
    std::vector<double> values(size_t(g.Cells()), -1.0);
    ArdMapIrradiance(*room, g, values.data(), threads);
    int64_t differing = 0, nonzero = 0;
    for (int64_t i = 0; i < g.columns; ++i)
      for (int64_t j = 0; j < g.rows; ++j) {
        const double serial = room->Irradiance(g.Cell(i, j));
        const double v = values[size_t(g.Index(i, j))];
        // memcmp compares bit patterns, so 0.0 against -0.0 counts as a difference where == would
        // not.
        if (std::memcmp(&serial, &v, sizeof v) != 0) ++differing;
        if (v != 0) ++nonzero;
      }
    EXPECT_EQ(differing, 0) << "threads " << threads;
    // Over a tenth of the cells must be lit, so an all-zero map cannot pass.
    EXPECT_GT(nonzero, g.Cells() / 10);
  }

  EmROOM* room = nullptr;
};

TEST_F(MapValues, FineGridOnOneAndOnManyThreads) {
  TArdMapGrid g;
  ASSERT_TRUE(ArdMapGrid(room->GetBox(), false, 1.0, &g));
  ExpectSerialBits(g, 1);
  ExpectSerialBits(g, 7);
  ExpectSerialBits(g, 0);
}

TEST_F(MapValues, CoarseGridAtAnotherHeight) {
  TArdMapGrid g;
  ASSERT_TRUE(ArdMapGrid(room->GetBox(), true, 2.7, &g));
  ExpectSerialBits(g, 3);
}

TEST_F(MapValues, AHallWithoutEmittersIsZeroEverywhere) {
  room->Emitters().DeleteAll();
  TArdMapGrid g;
  ASSERT_TRUE(ArdMapGrid(room->GetBox(), true, 0, &g));
  // Prefilled with 5.0, so each zero must be written by the map.
  std::vector<double> values(size_t(g.Cells()), 5.0);
  ArdMapIrradiance(*room, g, values.data());
  for (double v : values) ASSERT_EQ(v, 0.0);
}

}  // namespace
