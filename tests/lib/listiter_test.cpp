/*
 * Tests LISTITER, a typed cursor over a LIST that can remove the member it stands on and still
 * move on from where that member was. The fixture builds three heap Items that the list deletes
 * when the fixture ends. After Remove the cursor stands on no member but keeps the removed
 * member's former neighbours, so Next and Prev keep working even once the removed item is deleted.
 * Those saved neighbours also take part in comparison and are dropped by SetList.
 */
#include "lib/listiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testdriver.h"

namespace {

struct Item : LINK {
  int id;
  explicit Item(int id) : id(id) {}
};

using Ids = std::vector<int>;
using Iter = LISTITER<Item>;

class Cursor : public ::testing::Test {
 protected:
  // Items 1, 2, 3 in lst; lst deletes those still linked when the fixture is destroyed.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      items[i] = new Item(i + 1);
      items[i]->LinkTo(&lst);
    }
  }
  Ids Walk() {
    Ids ids;
    Iter it;
    it.SetList(&lst);
    // First and Next return whether the cursor stands on a member, which ends the loop after the
    // tail.
    for (bool on = it.First(); on; on = it.Next()) ids.push_back(it->id);
    return ids;
  }
  LIST lst;
  Item* items[3];
};

TEST_F(Cursor, WalksBothWaysAndStopsAtTheEnds) {
  EXPECT_EQ(Walk(), (Ids{1, 2, 3}));
  Iter it;
  it.SetList(&lst);
  Ids back;
  for (bool on = it.Last(); on; on = it.Prev()) back.push_back((*it).id);
  EXPECT_EQ(back, (Ids{3, 2, 1}));
  // Prev past the head leaves the cursor on no member.
  EXPECT_EQ(it.Current(), nullptr);
  EXPECT_FALSE(it.Next());  // off the end with nothing saved: stays off

  LIST empty;
  Iter none;
  // A cursor with no list stands nowhere, so every move fails.
  EXPECT_FALSE(none.First());
  EXPECT_FALSE(none.Next());
  EXPECT_EQ(none.Current(), nullptr);
  none.SetList(&empty);
  EXPECT_FALSE(none.First());
  EXPECT_FALSE(none.Last());
  EXPECT_EQ(none.Current(), nullptr);
}

TEST_F(Cursor, RemovedMemberKeepsTheCursorsPlace) {
  for (int removed = 0; removed < 3; ++removed) {
    for (bool forward : {true, false}) {
      LIST l;
      Item* m[3];
      for (int i = 0; i < 3; ++i) (m[i] = new Item(i + 1))->LinkTo(&l);
      // A cursor built from a member takes that member's list.
      Iter it(m[removed]);
      Item* out = it.Remove();
      EXPECT_EQ(out, m[removed]);
      EXPECT_EQ(out->GetList(), nullptr);
      EXPECT_EQ(it.Current(), nullptr);
      EXPECT_EQ(l.Count(), 2);
      delete out;  // the cursor keeps neighbours, not the removed member
      bool on = forward ? it.Next() : it.Prev();
      // E.g. removing 0 and going backwards has no neighbour, so Prev fails and Current stays
      // null; going forwards lands on m[1].
      int target = forward ? removed + 1 : removed - 1;
      Item* expected = target >= 0 && target < 3 ? m[target] : nullptr;
      EXPECT_EQ(on, expected != nullptr) << removed << (forward ? " next" : " prev");
      EXPECT_EQ(it.Current(), expected) << removed << (forward ? " next" : " prev");
    }
  }
}

TEST_F(Cursor, WalkThatRemovesEveryMemberEmptiesTheList) {
  Iter it;
  it.SetList(&lst);
  Ids seen;
  for (bool on = it.First(); on; on = it.Next()) {
    seen.push_back(it->id);
    // Next after Remove continues from the saved neighbour, so deleting the removed item inside
    // the loop still visits every member.
    delete it.Remove();
  }
  EXPECT_EQ(seen, (Ids{1, 2, 3}));
  EXPECT_TRUE(lst.IsEmpty());
  EXPECT_EQ(lst.Count(), 0);
}

TEST_F(Cursor, RemoveEveryOtherMemberWhileWalking) {
  for (int id : {4, 5}) (new Item(id))->LinkTo(&lst);
  Iter it;
  it.SetList(&lst);
  // With ids 1 to 5, members 2 and 4 are removed.
  for (bool on = it.First(); on; on = it.Next())
    if (it->id % 2 == 0) delete it.Remove();
  EXPECT_EQ(Walk(), (Ids{1, 3, 5}));
  EXPECT_EQ(lst.Count(), 3);
}

TEST_F(Cursor, ComparisonIncludesTheSavedNeighbours) {
  Iter a(items[1]), b;
  // Assigning a member pointer places the cursor on it.
  b = items[1];
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == items[1]);
  EXPECT_TRUE(a != items[0]);
  EXPECT_EQ(a.GetList(), &lst);

  Iter copy(a);
  copy.Remove();
  Iter fresh;
  EXPECT_EQ(copy.Current(), fresh.Current());
  EXPECT_TRUE(copy != fresh);  // saved neighbours differ
  Iter copy2 = copy;
  EXPECT_TRUE(copy2 == copy);
  // A copied cursor keeps the saved neighbours, so Next goes to the removed member's successor.
  EXPECT_TRUE(copy2.Next());
  EXPECT_EQ(copy2.Current(), items[2]);
  // items[1] was removed and is no longer owned by lst.
  delete items[1];

  // A null member gives a cursor with no list, equal to a fresh one.
  Iter nothing(static_cast<Item*>(nullptr));
  EXPECT_EQ(nothing.GetList(), nullptr);
  EXPECT_TRUE(nothing == fresh);
}

TEST_F(Cursor, SetListReturnsTheOldListAndClearsThePlace) {
  LIST other;
  Iter it(items[0]);
  it.Remove();
  // SetList returns the previous list.
  EXPECT_EQ(it.SetList(&other), &lst);
  EXPECT_EQ(it.GetList(), &other);
  EXPECT_FALSE(it.Next());  // the saved neighbours are gone too
  EXPECT_EQ(it.SetList(&lst), &other);
  EXPECT_FALSE(it.Next());
  // First still works after the saved neighbours are cleared.
  EXPECT_TRUE(it.First());
  EXPECT_EQ(it.Current(), items[1]);
  delete items[0];
}

using CursorDeathTest = Cursor;

TEST_F(CursorDeathTest, MisuseEndsTheProgram) {
  TestDriver::Stop();
  Iter empty;
  Item loose(9);
  EXPECT_DEATH(empty.Remove(), "Assertion failed: link != NULL, file .*listiter.h");
  EXPECT_DEATH((void)empty->id, "Assertion failed: link != NULL");
  EXPECT_DEATH((void)(*empty).id, "Assertion failed: link != NULL");
  // A cursor without a list may only be assigned null; placing it on a member fails.
  EXPECT_DEATH(empty = &loose, "Assertion failed: list != NULL \\|\\| lnk == NULL");
}

}  // namespace
