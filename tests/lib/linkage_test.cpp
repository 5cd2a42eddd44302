/*
 * Exercises the intrusive doubly linked list: LINK members that belong to at most one LIST, LISTs
 * that are members themselves, the insert-position hook, QUEUE modes, and REF references that
 * empty themselves when their REFOBJ target dies. Tests build lists from heap-allocated Item and
 * Group objects whose destructors log their ids into a shared vector. That log lets a test check
 * both membership and the order in which a list deletes what it owns. The Members helper re-checks
 * the link invariants after each step, so a test that only compares id sequences also catches
 * broken back pointers or counts.
 */
#include "lib/linkage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testdriver.h"

namespace {

// Shared by all tests; the fixture clears it in SetUp so each test sees only its own destructions.
std::vector<int> deleted;  // ids in the order their destructors ran

// A plain member whose destructor logs its id, so tests can see when a list deletes it.
struct Item : LINK {
  int id;
  explicit Item(int id) : id(id) {}
  ~Item() override { deleted.push_back(id); }
};

// A list that is also a member, used to test nesting; it logs its own id on destruction like Item.
struct Group : LIST {
  int id;
  explicit Group(int id) : id(id) {}
  ~Group() override { deleted.push_back(id); }
};

// Walks the list both ways, checks every invariant and returns the ids in order.
std::vector<int> Members(const LIST& lst) {
  std::vector<int> ids;
  const LINK* prev = nullptr;
  // Each step checks the member's back pointer to the list and that GetPrev is the member visited
  // just before, so this forward walk also verifies the backward links.
  for (LINK* l = lst.GetFirst(); l != nullptr; l = l->GetNext()) {
    EXPECT_EQ(l->GetList(), &lst);
    EXPECT_EQ(l->GetPrev(), prev);
    prev = l;
    if (auto* item = dynamic_cast<Item*>(l)) ids.push_back(item->id);
    if (auto* group = dynamic_cast<Group*>(l)) ids.push_back(group->id);
  }
  // After the loop prev is the last member reached, or null for an empty list, so GetLast is
  // checked in both cases.
  EXPECT_EQ(lst.GetLast(), prev);
  EXPECT_EQ(lst.Count(), static_cast<int32_t>(ids.size()));
  EXPECT_EQ(lst.IsEmpty(), ids.empty());
  EXPECT_EQ(lst.GetFirst() == nullptr, lst.GetLast() == nullptr);
  return ids;
}

using Ids = std::vector<int>;

class Lists : public ::testing::Test {
 protected:
  // Clears the destruction log left by the previous test.
  void SetUp() override { deleted.clear(); }
  // A list of items 1..n.
  static void Fill(LIST& lst, Item** items, int n) {
    for (int i = 0; i < n; ++i) {
      // Items are heap-allocated because a list deletes its members when it is destroyed; the
      // array keeps raw pointers so the test can act on them.
      items[i] = new Item(i + 1);
      items[i]->LinkTo(&lst);
    }
  }
};

TEST_F(Lists, LinkToAppendsAndMovesAnExistingMemberToTheTail) {
  LIST lst;
  EXPECT_EQ(Members(lst), Ids{});
  Item* items[3];
  Fill(lst, items, 3);
  EXPECT_EQ(Members(lst), (Ids{1, 2, 3}));
  // LinkTo on a member of the same list unlinks it and appends it again, moving 1 from the head to
  // the tail.
  items[0]->LinkTo(&lst);
  EXPECT_EQ(Members(lst), (Ids{2, 3, 1}));
  items[0]->LinkTo(&lst);  // already the tail
  EXPECT_EQ(Members(lst), (Ids{2, 3, 1}));

  LIST other;
  // Linking into another list first takes the member out of its old one.
  items[1]->LinkTo(&other);
  EXPECT_EQ(Members(lst), (Ids{3, 1}));
  EXPECT_EQ(Members(other), (Ids{2}));
  // Moving members between and within lists never destroys them.
  EXPECT_TRUE(deleted.empty());
}

TEST_F(Lists, UnlinkLeavesTheListConsistentWherevertheMemberStands) {
  // which = 0, 1, 2 covers removing the head, a middle member and the tail.
  for (int which = 0; which < 3; ++which) {
    LIST lst;
    Item* items[3];
    Fill(lst, items, 3);
    items[which]->Unlink();
    EXPECT_EQ(items[which]->GetList(), nullptr);
    EXPECT_EQ(items[which]->GetNext(), nullptr);
    EXPECT_EQ(items[which]->GetPrev(), nullptr);
    Ids rest{1, 2, 3};
    rest.erase(rest.begin() + which);
    EXPECT_EQ(Members(lst), rest) << "unlinked member " << which + 1;
    items[which]->Unlink();  // in no list: nothing happens
    EXPECT_EQ(Members(lst), rest);
    // The unlinked item is no longer owned through the list, so the test deletes it itself.
    delete items[which];
  }

  LIST single;
  Item* only[1];
  // In a one-member list the removed member is head and tail at once, so both ends must become
  // null.
  Fill(single, only, 1);
  only[0]->Unlink();
  EXPECT_EQ(Members(single), Ids{});
  delete only[0];
}

TEST_F(Lists, DeletedMemberLeavesItsList) {
  // Four items, so which covers the head, both inner positions and the tail.
  for (int which = 0; which < 4; ++which) {
    LIST lst;
    Item* items[4];
    Fill(lst, items, 4);
    // Only the explicit delete below should appear in the log.
    deleted.clear();
    // Deleting a member takes it out of its list, as the Members check then confirms.
    delete items[which];
    EXPECT_EQ(deleted, Ids{which + 1});
    Ids rest{1, 2, 3, 4};
    rest.erase(rest.begin() + which);
    EXPECT_EQ(Members(lst), rest);
  }
}

TEST_F(Lists, InsertAfterAndBeforePlaceNextToTheGivenMember) {
  LIST lst;
  Item* items[3];
  Fill(lst, items, 3);
  // a starts in no list; inserting it next to a member adds it to that member's list.
  Item* a = new Item(10);
  a->InsertAfter(items[2]);  // after the tail
  EXPECT_EQ(Members(lst), (Ids{1, 2, 3, 10}));
  a->InsertBefore(items[0]);  // before the head, moving within the list
  EXPECT_EQ(Members(lst), (Ids{10, 1, 2, 3}));
  a->InsertAfter(items[0]);
  EXPECT_EQ(Members(lst), (Ids{1, 10, 2, 3}));
  // The moving member is unlinked first: {1,10,2,3} becomes {1,10,2}, then 3 goes before 10,
  // giving {1,3,10,2}.
  items[2]->InsertBefore(a);
  EXPECT_EQ(Members(lst), (Ids{1, 3, 10, 2}));

  LIST other;
  Item* b = new Item(20);
  b->LinkTo(&other);
  // Inserting next to a member of another list moves a there, leaving lst with 1, 3, 2.
  a->InsertBefore(b);  // into another list
  EXPECT_EQ(Members(lst), (Ids{1, 3, 2}));
  EXPECT_EQ(Members(other), (Ids{10, 20}));
}

TEST_F(Lists, ListDeletesItsMembersFromTheHeadAndNestedListsTheirs) {
  {
    // outer holds 1, the group 2 with its own members 21 and 22, then 3; leaving the block
    // destroys outer.
    LIST outer;
    Item* a = new Item(1);
    a->LinkTo(&outer);
    Group* inner = new Group(2);
    inner->LinkTo(&outer);
    for (int id : {21, 22}) (new Item(id))->LinkTo(inner);
    (new Item(3))->LinkTo(&outer);
    EXPECT_EQ(Members(outer), (Ids{1, 2, 3}));
    EXPECT_EQ(Members(*inner), (Ids{21, 22}));
  }
  // The group's own destructor body runs before its list part deletes its members.
  EXPECT_EQ(deleted, (Ids{1, 2, 21, 22, 3}));
}

TEST_F(Lists, DeletedInnerListLeavesTheOuterOne) {
  LIST outer;
  Group* inner = new Group(1);
  inner->LinkTo(&outer);
  (new Item(11))->LinkTo(inner);
  (new Item(2))->LinkTo(&outer);
  // Deleting the group logs its id, then deletes its member 11, and takes the group out of outer.
  delete inner;
  EXPECT_EQ(deleted, (Ids{1, 11}));
  EXPECT_EQ(Members(outer), (Ids{2}));

  deleted.clear();
  // DeleteAll deletes the remaining members and leaves outer empty and still usable.
  outer.DeleteAll();
  EXPECT_EQ(deleted, (Ids{2}));
  EXPECT_EQ(Members(outer), Ids{});
}

TEST_F(Lists, CopiesCarryNoMembershipAndNoMembers) {
  LIST lst;
  Item* items[2];
  Fill(lst, items, 2);

  // Copy construction gives an empty list; members are never shared between lists.
  LIST copy(lst);
  EXPECT_EQ(Members(copy), Ids{});
  LIST other;
  Item* mine = new Item(7);
  mine->LinkTo(&other);
  // Assignment keeps the target's own members and leaves the source untouched.
  other = lst;
  EXPECT_EQ(Members(other), Ids{7});
  EXPECT_EQ(Members(lst), (Ids{1, 2}));

  // twin copies the id but is in no list, so as a stack object it is never deleted by a list.
  Item twin(*items[0]);
  EXPECT_EQ(twin.GetList(), nullptr);
  *items[1] = twin;  // copies the data, keeps the own membership
  EXPECT_EQ(items[1]->GetList(), &lst);
  // items[1] now carries id 1 too, but it is still the second member.
  EXPECT_EQ(Members(lst), (Ids{1, 1}));

  // A list that is a member keeps its place when assigned, and its copy is in no list.
  Group* g = new Group(3);
  g->LinkTo(&lst);
  // gcopy starts in no list and, like any list copy, with no members.
  Group gcopy(*g);
  EXPECT_EQ(gcopy.GetList(), nullptr);
  (new Item(31))->LinkTo(g);
  *g = gcopy;
  // After the assignment g still stands last in lst and keeps its member 31, since assigning a
  // list carries neither membership nor members.
  EXPECT_EQ(Members(lst), (Ids{1, 1, 3}));
  EXPECT_EQ(Members(*g), Ids{31});
}

// A list that keeps its items sorted by id through the insert-position hook.
struct SortedList : LIST {
  // Returns the member the newcomer is placed before, or null to append it. The first member with
  // a strictly greater id is chosen, so an equal id lands after the existing ones. Every member is
  // cast to Item, so this list may only hold Items.
  LINK* InsertPos(LINK* newcomer) override {
    int id = static_cast<Item*>(newcomer)->id;
    for (LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
      if (static_cast<Item*>(l)->id > id) return l;
    return nullptr;
  }
};

TEST_F(Lists, InsertPositionHookDecidesWhereNewcomersGo) {
  SortedList lst;
  // Trace: 5 alone; 2 goes before 5; 8 is appended; 1 goes before 2; 6 goes before 8.
  for (int id : {5, 2, 8, 1, 6}) (new Item(id))->LinkTo(&lst);
  EXPECT_EQ(Members(lst), (Ids{1, 2, 5, 6, 8}));
}

TEST_F(Lists, QueueInModeTwoInsertsAtTheHead) {
  // Mode 2 puts each newcomer at the head, mode 0 at the tail.
  QUEUE lifo(2);
  QUEUE fifo(0);
  for (int id : {1, 2, 3}) {
    (new Item(id))->LinkTo(&lifo);
    (new Item(id))->LinkTo(&fifo);
  }
  EXPECT_EQ(Members(lifo), (Ids{3, 2, 1}));
  EXPECT_EQ(Members(fifo), (Ids{1, 2, 3}));

  // SetMode returns the previous mode; in mode 1 the new item 4 is appended.
  EXPECT_EQ(lifo.SetMode(1), 2);
  (new Item(4))->LinkTo(&lifo);
  EXPECT_EQ(Members(lifo), (Ids{3, 2, 1, 4}));

  // Copying a QUEUE, by construction or assignment, takes its mode but none of its members.
  QUEUE copy(fifo);
  EXPECT_EQ(copy.GetMode(), 0);
  EXPECT_TRUE(copy.IsEmpty());
  copy = lifo;
  EXPECT_EQ(copy.GetMode(), 1);
  EXPECT_TRUE(copy.IsEmpty());
}

// The smallest referable object; REFOBJ knows the REFs that point at it.
struct Target : REFOBJ {};

TEST(Refs, TargetDeathEmptiesEveryReference) {
  auto* t = new Target;
  // b starts empty; it is then set from the raw pointer and c is copied from a, so all three refer
  // to t.
  REF a(t), b, c;
  EXPECT_FALSE(b.Get());
  b = t;
  c = a;
  EXPECT_TRUE(t->IsReferenced());
  // == compares targets, whether against a pointer or another REF.
  EXPECT_TRUE(a == t);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != c);
  // Deleting the target empties every REF in its chain; two empty REFs then compare equal.
  delete t;
  for (REF* r : {&a, &b, &c}) EXPECT_EQ(r->Get(), nullptr);
  EXPECT_TRUE(a == b);
}

// Removing a reference from the front, the middle or the end of its target's
// chain keeps the rest of the chain: the others are still emptied later.
TEST(Refs, DeletedReferenceLeavesTheChainWhereverItStands) {
  for (int which = 0; which < 3; ++which) {
    auto* t = new Target;
    REF* refs[3];
    for (REF*& r : refs) r = new REF(t);  // each new one goes to the front
    delete refs[which];
    // Nulling the slot makes the loop below skip the deleted reference.
    refs[which] = nullptr;
    EXPECT_TRUE(t->IsReferenced());
    // The two remaining references must still be reached through the chain and emptied.
    delete t;
    for (REF* r : refs) {
      if (r == nullptr) continue;
      EXPECT_EQ(r->Get(), nullptr) << "deleted reference " << which;
      delete r;
    }
  }
}

TEST(Refs, RetargetingAndClearing) {
  Target t1, t2;
  REF a(&t1), b(&t1);
  // SetTarget moves a from t1's chain to t2's; with nullptr it leaves b referring to nothing, so
  // t1 ends up unreferenced.
  a.SetTarget(&t2);
  EXPECT_TRUE(a == &t2);
  EXPECT_TRUE(b == &t1);
  b.SetTarget(nullptr);
  EXPECT_FALSE(t1.IsReferenced());
  EXPECT_TRUE(t2.IsReferenced());

  Target copy(t2);  // a copy is not referred to
  EXPECT_FALSE(copy.IsReferenced());
  REF c(&t2);
  // ClearRefs empties every reference to t2 from the target's side.
  t2.ClearRefs();
  EXPECT_FALSE(t2.IsReferenced());
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(c.Get(), nullptr);

  // A reference is a list member itself, and a copy of one is in no list.
  LIST lst;
  REF* listed = new REF(&t1);
  listed->LinkTo(&lst);
  // twin refers to t1 as well but is in no list.
  REF twin(*listed);
  EXPECT_EQ(twin.GetList(), nullptr);
  EXPECT_TRUE(twin == &t1);
  *listed = REF();
  // Assigning an empty REF clears the target but keeps the list place; lst deletes listed when it
  // is destroyed.
  EXPECT_EQ(listed->GetList(), &lst);
  EXPECT_EQ(listed->Get(), nullptr);
}

// Each EXPECT_DEATH runs its statement in a child process, so the list and items stay intact for
// the next check.
TEST(ListsDeathTest, MisuseEndsTheProgram) {
  TestDriver::Stop();
  LIST lst;
  Item* item = new Item(1);
  item->LinkTo(&lst);
  Group* group = new Group(2);
  group->LinkTo(&lst);
  (new Item(3))->LinkTo(group);
  Item loose(4);
  EXPECT_DEATH(item->LinkTo(nullptr), "Assertion failed: lst != NULL, file .*linkage.cpp");
  // A list cannot be linked into itself.
  EXPECT_DEATH(group->LinkTo(group), "Assertion failed: lst != this");
  EXPECT_DEATH(item->InsertAfter(nullptr), "Assertion failed: lnk != NULL");
  EXPECT_DEATH(item->InsertBefore(nullptr), "Assertion failed: lnk != NULL");
  // A list cannot be placed next to one of its own members.
  EXPECT_DEATH(group->InsertAfter(group->GetFirst()), "Assertion failed: lnk->list != this");
  EXPECT_DEATH(group->InsertBefore(group->GetFirst()), "Assertion failed: lnk->list != this");
  EXPECT_DEATH(item->InsertAfter(&loose), "Assertion failed: lnk->list != NULL");
  // Inserting a member next to itself fails the same check as an anchor that is in no list.
  EXPECT_DEATH(item->InsertAfter(item), "Assertion failed: lnk->list != NULL");
}

}  // namespace
