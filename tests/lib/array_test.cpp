/*
 * Checks ARRAY<T>, a block of Size() slots of which the first Count() are in use. The tests cover
 * how Insert, Append and Resize grow the block, how Remove, Truncate and Clear reset freed slots
 * to default values, and how copies and assignments duplicate the whole block. They also check how
 * the array behaves like a pointer in comparisons. Allocation failures, injected through
 * CdeInjectFailure or thrown by an element's constructor, must leave the array untouched with
 * XALLOC pending in CdeXs. Death tests fix the assertion messages that misuse produces.
 */
#include "lib/array.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "lib/point.h"
#include "platform/testdriver.h"

namespace {

class Arrays : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Clears the pending exception and any injected failure, both before and after each test and
  // between cases, since a pending exception makes later inserts do nothing.
  static void Reset() {
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
  }
};

// Copies only the used elements, so slots past Count() never enter a comparison.
std::vector<int> Used(const ARRAY<int>& a) { return std::vector<int>(a.Data(), a.Data() + a.Count()); }

TEST_F(Arrays, InsertGrowsByTheSizeClampedToTenThroughAThousand) {
  ARRAY<int> a;
  EXPECT_EQ(a.Size(), 0);
  EXPECT_EQ(a.Data(), nullptr);
  std::vector<int> sizes;  // the size after each growth
  for (int i = 0; i < 3281; ++i) {
    int before = a.Size();
    EXPECT_EQ(a.Insert(i), i);
    if (a.Size() != before) sizes.push_back(a.Size());
  }
  // The step is the current size clamped to 10..1000: from 0 the step is 10, sizes then double up
  // to 1280, and 1280 grows by 1000 to 2280; the 3281st insert, at a size of 3280, grows the block
  // to 4280.
  EXPECT_EQ(sizes, (std::vector<int>{10, 20, 40, 80, 160, 320, 640, 1280, 2280, 3280, 4280}));
  EXPECT_EQ(a.Count(), 3281);
  EXPECT_EQ(a[3280], 3280);
  EXPECT_EQ(a[4279], 0);  // bound is the size: a default slot
}

TEST_F(Arrays, InsertPlacesTheElementAndMovesTheRestUp) {
  ARRAY<int> a;
  EXPECT_EQ(a.Insert(1), 0);
  // An index of -1 appends just like Insert without an index; the return is the index the element
  // took.
  EXPECT_EQ(a.Insert(3, -1), 1);
  EXPECT_EQ(a.Insert(0, 0), 0);
  EXPECT_EQ(a.Insert(2, 2), 2);
  EXPECT_EQ(Used(a), (std::vector<int>{0, 1, 2, 3}));
  for (int i = 4; i < 10; ++i) a.Insert(i);
  EXPECT_EQ(a.Size(), 10);
  EXPECT_EQ(a.Insert(-1, 5), 5);  // growth and a move at once
  EXPECT_EQ(a.Size(), 20);
  EXPECT_EQ(Used(a), (std::vector<int>{0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9}));
}

TEST_F(Arrays, InsertOfAnOwnElementSurvivesGrowthAndMoves) {
  ARRAY<AgPOINT> a;
  for (int i = 0; i < 10; ++i) a.Insert(AgPOINT(i, 0, 0));
  a.Insert(a[9], 0);  // the block that holds it is freed while growing
  // The value still arrives as 9, which holds only if Insert takes the element before the old
  // block is released.
  EXPECT_EQ(a[0], AgPOINT(9, 0, 0));
  a.Insert(a[0], 1);  // the move overwrites the source slot
  EXPECT_EQ(a[1], AgPOINT(9, 0, 0));
  // After the first insert the array reads 9,0,1,...; inserting 9 at index 1 pushes the old slot
  // 1, the 0, up to slot 2.
  EXPECT_EQ(a[2], AgPOINT(0, 0, 0));
  EXPECT_EQ(a.Count(), 12);
}

TEST_F(Arrays, RemoveAndTruncateLeaveDefaultValuesBehind) {
  ARRAY<AgPOINT> a;
  for (int i = 1; i <= 3; ++i) a.Insert(AgPOINT(i, i, i));
  a.Remove(0);
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a[0], AgPOINT(2, 2, 2));
  EXPECT_EQ(a[1], AgPOINT(3, 3, 3));
  // Remove shifts the rest down and resets the vacated last slot to AgE0.
  EXPECT_EQ(a[2], AgE0);

  ARRAY<int> b;
  for (int i = 1; i <= 5; ++i) b.Insert(i);
  b.Remove(4);
  EXPECT_EQ(Used(b), (std::vector<int>{1, 2, 3, 4}));
  // Truncate drops every element from the given pointer up to Count(), here all but the first, and
  // zeroes their slots.
  b.Truncate(b + 1);
  EXPECT_EQ(Used(b), (std::vector<int>{1}));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(b[i], 0);
  b.Truncate(b + 1);  // at the end: nothing to drop
  EXPECT_EQ(b.Count(), 1);
  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b.Size(), 10);  // the block stays

  ARRAY<int> empty;
  empty.Clear();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(Arrays, AppendGrowsByTheLargerOfStepAndShortfall) {
  // The constructor argument reserves ten slots without counting any of them as used.
  ARRAY<int> a(10);
  EXPECT_EQ(a.Size(), 10);
  EXPECT_EQ(a.Count(), 0);
  for (int i = 0; i < 8; ++i) a.Insert(i);
  // Eight used slots plus 25 need 33; the shortfall of 23 beats the step of 10, so the block grows
  // to exactly 33 and the returned pointer is the first new slot.
  int* slots = a.Append(25);
  EXPECT_EQ(a.Size(), 33);
  EXPECT_EQ(a.Count(), 33);
  EXPECT_EQ(slots, a.Data() + 8);
  slots[24] = 77;
  EXPECT_EQ(a[32], 77);
  EXPECT_EQ(a[7], 7);

  ARRAY<int> b(10);
  b.Append(10);
  EXPECT_EQ(b.Size(), 10);
  // Full at ten, one more slot is short by only 1, so the step of 10 wins and the size becomes 20.
  b.Append(1);
  EXPECT_EQ(b.Size(), 20);
  EXPECT_EQ(b.Count(), 11);
  EXPECT_EQ(b.Append(0), b.Data() + 11);

  ARRAY<int> c;
  // An empty array grows by the step of 10, larger than the shortfall of 3, and the first new slot
  // is the start of the block.
  int* first = c.Append(3);
  EXPECT_EQ(first, c.Data());
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Size(), 10);
}

TEST_F(Arrays, CopiesTakeTheWholeBlock) {
  ARRAY<int> a;
  for (int i = 1; i <= 4; ++i) a.Insert(i);
  a[7] = 70;  // a slot beyond the count
  // The copy gets its own block of the same size, holding the slot past the count as well.
  ARRAY<int> copy(a);
  EXPECT_EQ(copy.Size(), a.Size());
  EXPECT_EQ(Used(copy), Used(a));
  EXPECT_EQ(copy[7], 70);
  EXPECT_NE(copy.Data(), a.Data());

  ARRAY<int> big;
  for (int i = 0; i < 25; ++i) big.Insert(-i);
  // Assignment gives big the source's size of 10, although it held 25 elements in a block of 40.
  big = a;
  EXPECT_EQ(big.Size(), 10);
  EXPECT_EQ(Used(big), Used(a));
  EXPECT_EQ(big[7], 70);
  big = big;
  EXPECT_EQ(Used(big), Used(a));

  ARRAY<int> none;
  // Assigning an empty array frees the block, leaving no data at all.
  big = none;
  EXPECT_EQ(big.Size(), 0);
  EXPECT_EQ(big.Data(), nullptr);
  EXPECT_EQ(big.Count(), 0);
}

TEST_F(Arrays, ResizeCutsTheCountAndKeepsTheElements) {
  ARRAY<int> a;
  for (int i = 0; i < 15; ++i) a.Insert(i);
  // Resize returns the previous size and cuts the count down when the count is larger; growing
  // keeps the count at 12 and fills the new slots with 0.
  EXPECT_EQ(a.Resize(12), 20);
  EXPECT_EQ(a.Count(), 12);
  EXPECT_EQ(a[11], 11);
  EXPECT_EQ(a.Resize(12), 12);
  EXPECT_EQ(a.Resize(100), 12);
  EXPECT_EQ(a.Count(), 12);
  EXPECT_EQ(a[99], 0);
  // Size 0 frees the block; the return is the 100 it had before.
  EXPECT_EQ(a.Resize(0), 100);
  EXPECT_EQ(a.Data(), nullptr);
  EXPECT_EQ(a.Count(), 0);
}

TEST_F(Arrays, PointerSlotsStartNull) {
  int x = 5;
  ARRAY<int*> a;
  a.Insert(&x);
  // Unused pointer slots are value-initialized, and a removed one is reset to null.
  for (int i = 1; i < a.Size(); ++i) EXPECT_EQ(a[i], nullptr);
  a.Remove(0);
  EXPECT_EQ(a[0], nullptr);
}

TEST_F(Arrays, PointerFormsCompareAddresses) {
  ARRAY<int> a(10);
  // The array converts to a pointer to its first slot, so comparisons and subtraction work in
  // elements: a - (p+4) is -4.
  const int* p = a;
  EXPECT_TRUE(a == p);
  EXPECT_FALSE(a != p);
  EXPECT_TRUE(a < p + 1);
  EXPECT_TRUE(a <= p);
  EXPECT_TRUE(a + 3 > p);
  EXPECT_TRUE(a >= p);
  EXPECT_FALSE(a > p);
  EXPECT_EQ(a - (p + 4), -4);
  EXPECT_EQ((a + 5) - 2, p + 3);
  ARRAY<int> empty;
  EXPECT_TRUE(empty == nullptr);
}

// A failed allocation leaves the array as it was, with XALLOC pending.
TEST_F(Arrays, FailedGrowthRaisesXallocAndKeepsTheArray) {
  for (int step : {1, 2}) {  // Insert's own entry, then the Resize inside it
    ARRAY<int> a;
    for (int i = 0; i < 10; ++i) a.Insert(i);
    int* block = a.Data();
    // The step-th allocation check fails; in both cases Insert returns -1 and the block, size and
    // count stay as they were.
    CdeInjectFailure(XALLOC, step);
    EXPECT_EQ(a.Insert(99), -1);
    EXPECT_EQ(CdeXs.pending, XALLOC) << step;
    EXPECT_EQ(a.Data(), block);
    EXPECT_EQ(a.Size(), 10);
    EXPECT_EQ(a.Count(), 10);
    EXPECT_EQ(a[9], 9);
    EXPECT_EQ(a.Insert(100), -1);  // does nothing while an exception is pending
    EXPECT_EQ(a.Count(), 10);
    // Without this reset the pending XALLOC would also block the next case.
    Reset();
  }

  ARRAY<int> b;
  b.Insert(1);
  ARRAY<int> c;
  for (int i = 0; i < 25; ++i) c.Insert(i);
  CdeInjectFailure(XALLOC, 2);
  // Copying c's 40-slot block fails, so b keeps its single element and its block of 10.
  b = c;
  EXPECT_EQ(CdeXs.pending, XALLOC);
  EXPECT_EQ(Used(b), std::vector<int>{1});
  EXPECT_EQ(b.Size(), 10);
  Reset();

  CdeInjectFailure(XALLOC, 2);
  // Appending 30 to a count of 1 needs a new block; its failure returns nullptr and keeps the
  // count.
  EXPECT_EQ(b.Append(30), nullptr);
  EXPECT_EQ(CdeXs.pending, XALLOC);
  EXPECT_EQ(b.Count(), 1);
}

// An element whose construction runs out of memory: a real allocation failure
// inside the new block.
struct Hungry {
  static int budget;  // constructions left before the allocation fails
  int v = 0;
  Hungry() {
    // Each construction draws on the budget; once it is spent the constructor throws
    // std::bad_alloc, which ARRAY has to turn into XALLOC.
    if (budget-- <= 0) throw std::bad_alloc();
  }
};
int Hungry::budget = 0;

TEST_F(Arrays, AllocationFailureOfTheElementsRaisesXalloc) {
  Hungry::budget = 10;
  ARRAY<Hungry> a;
  Hungry h;  // the last construction allowed
  h.v = 4;
  Hungry::budget = 10;
  // The first insert builds a block of ten elements from a budget of ten.
  EXPECT_EQ(a.Insert(h), 0);
  EXPECT_EQ(a.Size(), 10);
  Hungry::budget = 15;  // not enough for a block of 20
  // The first nine inserts fill the block; the tenth needs a block of 20, more constructions than
  // the 15 left, so it fails and leaves the first ten as they were.
  for (int i = 1; i < 11; ++i) a.Insert(h);
  EXPECT_EQ(CdeXs.pending, XALLOC);
  EXPECT_EQ(a.Size(), 10);
  EXPECT_EQ(a.Count(), 10);
  EXPECT_EQ(a[0].v, 4);
}

using ArraysDeathTest = Arrays;

TEST_F(ArraysDeathTest, BoundsAndMisuseEndTheProgram) {
  TestDriver::Stop();
  ARRAY<int> empty;
  ARRAY<int> a;
  for (int i = 0; i < 3; ++i) a.Insert(i);
  int other[4] = {};
  // Indexing an empty array fails on its null block before any bound check, and an index equal to
  // the size is out of range.
  EXPECT_DEATH(empty[0], "Assertion failed: data != NULL, file .*array.h");
  EXPECT_DEATH(a[10], "Assertion failed: i >= 0 && i < size");
  EXPECT_DEATH(a[-1], "Assertion failed: i >= 0 && i < size");
  EXPECT_DEATH(empty.Append(0), "Assertion failed: data != NULL");
  EXPECT_DEATH(a.Append(-1), "Assertion failed: n >= 0");
  EXPECT_DEATH(empty.Remove(0), "Assertion failed: data != NULL");
  EXPECT_DEATH(a.Remove(3), "Assertion failed: i >= 0 && i < count");
  // Insert accepts an index up to the count, so index 4 with three elements is refused; Truncate
  // takes only pointers between the first slot and the end of the used elements.
  EXPECT_DEATH(a.Insert(7, 4), "Assertion failed: i >= 0 && i <= count");
  EXPECT_DEATH(a.Truncate(other), "Assertion failed: p >= data && p <= data\\+count");
  EXPECT_DEATH(a.Resize(-1), "Assertion failed: sz >= 0");
  EXPECT_DEATH((void)(empty - other), "Assertion failed: data != NULL && p != NULL");
  EXPECT_DEATH((void)(a < static_cast<int*>(nullptr)), "Assertion failed: data != NULL && p != NULL");
}

}  // namespace
