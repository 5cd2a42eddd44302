#include "ker/emproduce.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ker/emmodel.h"
#include "lib/exception.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

namespace {

class ProduceTest : public ::testing::Test {
 protected:
  EmMODEL model{EmMODELHEAD(), nullptr};
  EmGRID& g = model.grid;

  void SetUp() override { CdeXs = CdeXSTATE{}; }
  void TearDown() override { EXPECT_EQ(XNULL, TakePending()); }

  // rz = 2 with layers of rx = ry = 2, every node v.
  void Block(double v) {
    g.Alloc(2);
    for (int iz = 0; iz <= 2; iz++) {
      g.AllocLayer(iz, 2, 2);
      for (int iy = 0; iy <= 2; iy++)
        for (int ix = -2; ix <= 2; ix++) g.Set(ix, iy, iz, v);
    }
  }
};

double Nothing(const AgPOINT&, void*) { return 0.1; }
double Ball(const AgPOINT& p, void*) { return AgLength(p) < 3 ? 1.0 : 0.0; }
double Everywhere(const AgPOINT&, void*) { return 1.0; }
double Wide(const AgPOINT& p, void*) { return p.z < 2 && std::fabs(p.x) < 1500 ? 1.0 : 0.0; }

// Counts its calls in the context and raises on the tenth.
double Failing(const AgPOINT&, void* context) {
  int& calls = *static_cast<int*>(context);
  double result = 0.0;
  CDE_ENTER(result);
  CDE_TRY {
    if (++calls == 10) CDE_RAISE(XGENERAL);
    result = 1.0;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

TEST_F(ProduceTest, AFieldBelowTheThresholdGivesTheSmallestGridOfZeros) {
  EmModelCompute(&model, Nothing, nullptr, 0.5);
  ASSERT_EQ(1, g.LastLayer());
  for (int iz = 0; iz <= 1; iz++) {
    int32_t rx, ry;
    g.GetLayer(iz, &rx, &ry);
    EXPECT_EQ(1, rx);
    EXPECT_EQ(1, ry);
    for (int iy = 0; iy <= 1; iy++)
      for (int ix = -1; ix <= 1; ix++) EXPECT_EQ(0.0, g.Get(ix, iy, iz));
  }
}

TEST_F(ProduceTest, ABallOfRadiusThreeFillsTheGridInsideAZeroShell) {
  EmModelCompute(&model, Ball, nullptr, 0.5);
  ASSERT_EQ(3, g.LastLayer());
  for (int iz = 0; iz <= 3; iz++) {
    int32_t rx, ry;
    g.GetLayer(iz, &rx, &ry);
    ASSERT_EQ(3, rx);
    ASSERT_EQ(3, ry);
    for (int iy = 0; iy <= 3; iy++)
      for (int ix = -3; ix <= 3; ix++) {
        const bool shell = iz == 3 || iy == 3 || std::abs(ix) == 3;
        const bool inside = ix * ix + iy * iy + iz * iz < 9;
        EXPECT_EQ(!shell && inside ? 1.0 : 0.0, g.Get(ix, iy, iz)) << ix << " " << iy << " " << iz;
      }
  }
  EXPECT_DOUBLE_EQ(1.0, model.Value(AgPOINT(-0.5, 0.5, 0.5)));
}

TEST_F(ProduceTest, AFieldThatNeverEndsIsRefusedAtTheGridBounds) {
  EmModelCompute(&model, Everywhere, nullptr, 0.5);
  EXPECT_EQ(XLIMIT, TakePending());
  EmMODEL wide(EmMODELHEAD(), nullptr);
  EmModelCompute(&wide, Wide, nullptr, 0.5);
  EXPECT_EQ(XLIMIT, TakePending());
}

TEST_F(ProduceTest, AnExceptionOfTheFunctionEndsTheComputation) {
  int calls = 0;
  EmModelCompute(&model, Failing, &calls, 0.5);
  EXPECT_EQ(XGENERAL, TakePending());
  EXPECT_EQ(10, calls);
}

TEST_F(ProduceTest, SmoothingWithWeightOrCountZeroChangesNothing) {
  Block(1.0);
  g.Set(0, 1, 1, 7.0);
  EmModelSmooth(&model, 0.0, 3);
  EmModelSmooth(&model, 1.0, 0);
  EXPECT_EQ(7.0, g.Get(0, 1, 1));
  EXPECT_EQ(1.0, g.Get(0, 0, 1));
}

TEST_F(ProduceTest, SmoothingWalksInPlaceAndMirrorsTheFirstRow) {
  // Layer 0 holds 2, layer 2 holds 4, layer 1 holds 1 and a 7 at (0, 1).
  Block(1.0);
  for (int iy = 0; iy <= 2; iy++)
    for (int ix = -2; ix <= 2; ix++) {
      g.Set(ix, iy, 0, 2.0);
      g.Set(ix, iy, 2, 4.0);
    }
  g.Set(0, 1, 1, 7.0);
  EmModelSmooth(&model, 1.0, 1);
  // (0, 0) first: its row below is mirrored to row 1, so the 7 counts twice.
  const double c = (1 + 1 + 7 + 7 + 2 + 4) / 6.0;
  EXPECT_DOUBLE_EQ(c, g.Get(0, 0, 1));
  // (-1, 0) and (1, 0) then see the changed centre.
  const double side = (1 + c + 1 + 1 + 2 + 4) / 6.0;
  EXPECT_DOUBLE_EQ(side, g.Get(-1, 0, 1));
  EXPECT_DOUBLE_EQ(side, g.Get(1, 0, 1));
  // Row 1 starts again at ix = 0: the 7 becomes the mean of its neighbours.
  const double mid = (1 + 1 + c + 1 + 2 + 4) / 6.0;
  EXPECT_DOUBLE_EQ(mid, g.Get(0, 1, 1));
  // (-1, 1) then sees both changed neighbours.
  EXPECT_DOUBLE_EQ((1 + mid + side + 1 + 2 + 4) / 6.0, g.Get(-1, 1, 1));
  // Cells outside |ix| < 2, iy < 2 and the outer layers stay.
  EXPECT_EQ(1.0, g.Get(2, 0, 1));
  EXPECT_EQ(1.0, g.Get(0, 2, 1));
  EXPECT_EQ(2.0, g.Get(0, 0, 0));
}

TEST_F(ProduceTest, SmoothingBlendsByWeightAndLeavesZerosAlone) {
  Block(1.0);
  g.Set(0, 0, 2, 13.0);
  g.Set(1, 0, 1, 0.0);
  EmModelSmooth(&model, 0.5, 1);
  EXPECT_DOUBLE_EQ(0.5 * 1 + 0.5 * (0 + 1 + 1 + 1 + 1 + 13) / 6.0, g.Get(0, 0, 1));
  EXPECT_EQ(0.0, g.Get(1, 0, 1));
}

TEST_F(ProduceTest, FillingAHoleTakesTheMeanOfItsNeighbours) {
  Block(6.0);
  g.Set(0, 1, 1, 0.0);
  EmModelFillHoles(&model, 1);
  EXPECT_DOUBLE_EQ(6.0, g.Get(0, 1, 1));
}

TEST_F(ProduceTest, CellsFilledInAPassDoNotFeedEachOther) {
  Block(6.0);
  g.Set(0, 1, 1, 0.0);
  g.Set(1, 1, 1, 0.0);
  EmModelFillHoles(&model, 1);
  // Each sees five sixes: the other is 0 before it is filled and negative after.
  EXPECT_DOUBLE_EQ(5.0, g.Get(0, 1, 1));
  EXPECT_DOUBLE_EQ(5.0, g.Get(1, 1, 1));
  EmModelFillHoles(&model, 0);
  EXPECT_DOUBLE_EQ(5.0, g.Get(1, 1, 1));
}

TEST_F(ProduceTest, AHoleInTheFirstRowSeesItsMirroredNeighbourTwice) {
  Block(6.0);
  g.Set(0, 0, 1, 0.0);
  g.Set(0, 1, 1, 12.0);
  EmModelFillHoles(&model, 1);
  EXPECT_DOUBLE_EQ((6 + 6 + 12 + 12 + 6 + 6) / 6.0, g.Get(0, 0, 1));
}

TEST_F(ProduceTest, GridsWiderThanAFileMayHoldAreSmoothedAndFilledToTheirEdge) {
  // Layers built in memory are not bound by the limits of a model file.
  const int32_t r = EM_GRIDMAX + 2;
  g.Alloc(2);
  for (int iz = 0; iz <= 2; iz++) {
    g.AllocLayer(iz, r, 2);
    for (int iy = 0; iy <= 2; iy++)
      for (int ix = -r; ix <= r; ix++) g.Set(ix, iy, iz, 6.0);
  }
  g.Set(r - 1, 0, 1, 0.0);
  g.Set(-(r - 1), 1, 1, 7.0);
  EmModelFillHoles(&model, 1);
  EXPECT_DOUBLE_EQ(6.0, g.Get(r - 1, 0, 1));
  EmModelSmooth(&model, 1.0, 1);
  // The 7 at the edge sees its neighbours as smoothed before it: the one inside
  // its row and the one in row 0 below it (which saw the 7 twice, mirrored).
  const double inner = (5 * 6 + 7) / 6.0, below = (4 * 6 + 2 * 7) / 6.0;
  EXPECT_DOUBLE_EQ((inner + below + 4 * 6) / 6.0, g.Get(-(r - 1), 1, 1));
}

TEST_F(ProduceTest, AComputedModelWritesAndReadsBack) {
  EmModelCompute(&model, Ball, nullptr, 0.5);
  EmModelSmooth(&model, 0.3, 2);
  MemMedium m;
  model.WriteBody(m);
  EmMODEL back(EmMODELHEAD(), nullptr);
  back.ReadBody(m);
  ASSERT_EQ(XNULL, CdeXs.pending);
  for (double x = -2.5; x <= 2.5; x += 0.5)
    EXPECT_EQ(model.Value(AgPOINT(x, 0.7, 1.2)), back.Value(AgPOINT(x, 0.7, 1.2)));
}

TEST_F(ProduceTest, ArgumentsOutOfRangeAreProgrammingErrors) {
  TestDriver::Stop();
  Block(1.0);
  EXPECT_DEATH(EmModelCompute(&model, Ball, nullptr, 0.0), "stop > 0");
  EXPECT_DEATH(EmModelSmooth(&model, 1.5, 1), "weight >= 0 && weight <= 1");
  EXPECT_DEATH(EmModelSmooth(&model, 0.5, -1), "count >= 0");
  EXPECT_DEATH(EmModelFillHoles(&model, -1), "count >= 0");
}

}  // namespace
