/*
 * Tests how the document keeps its chain of blocks, linked forward by next and back by prev, and
 * how selection, hit testing, opening and entering a block behave on that chain. Each test works
 * on the document from Fresh and adds heap blocks through Add or InsertBlocks. TearDown deletes
 * the first block until the chain is empty, so blocks the test still has linked need no cleanup of
 * their own. Chain turns the chain into a string of names and checks each back link on the way, so
 * every order assertion also checks link consistency. Tests call Update(0) before they rely on
 * block areas or on the selection.
 */
#include "usr/framework/edcdocument.h"

#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Walks from GetBlocks along next and appends each name, so a chain A then B gives "AB". The cast
// assumes every linked block is a TestBlock. For each block that has a successor it also expects
// next->prev to point back to it.
std::string Chain(const TEdcDocument& d) {
  std::string s;
  for (TEdcBlock* b = d.GetBlocks(); b; b = b->next) {
    s += static_cast<TestBlock*>(b)->name;
    if (b->next) {
      EXPECT_EQ(b->next->prev, b) << "back link";
    }
  }
  return s;
}

struct Blocks : ::testing::Test {
  // The one document every test in this fixture works on, bound once when the fixture is built.
  TestDoc& d = Fresh();
  void TearDown() override {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  }
  // Makes a 2 by 1 block with the given layout flags, selectable by default, and appends it.
  // Repeated calls build the chain in call order, and TearDown later deletes it.
  TestBlock* Add(const char* n, int layout = EDC_BaSELECTABLE) {
    auto* b = new TestBlock(n, 2, 1, layout);
    d.InsertBlocks(b);
    return b;
  }
};

TEST_F(Blocks, InsertBeforeAfterAndAtTheEnd) {
  TestBlock* a = Add("A");
  // Linking sets the LINKED bit and bases the block's size on the document's print area.
  EXPECT_EQ(a->state & EDC_BsLINKED, EDC_BsLINKED);
  EXPECT_EQ(a->size.GetBase(), &d.GetPrintArea());
  auto* b = new TestBlock("B", 1, 1);
  // The last argument picks the side of the anchor: false inserts before it, true after it.
  d.InsertBlocks(b, a, false);
  EXPECT_EQ(Chain(d), "BA") << "before the first block makes it the first";
  auto* c = new TestBlock("C", 1, 1);
  d.InsertBlocks(c, b, true);
  EXPECT_EQ(Chain(d), "BCA");
  // This stack block was never inserted, so as an anchor it is not found in the chain.
  TestBlock stranger("X", 1, 1);
  auto* e = new TestBlock("E", 1, 1);
  d.InsertBlocks(e, &stranger, false);
  EXPECT_EQ(Chain(d), "BCAE") << "an anchor outside the chain appends";
  // Level reports EDC_LAYOUT after these insertions.
  EXPECT_EQ(d.Level(), EDC_LAYOUT);
}

TEST_F(Blocks, GroupsAreLinkedUnlinkedAndDeletedWhole) {
  Add("A");
  // The three blocks join one group through the shared anchor variable, in the order 1, 2, 3, as
  // the chain later shows.
  TEdcBlock* anchor = nullptr;
  auto* g1 = new TestBlock("1", 1, 1);
  auto* g2 = new TestBlock("2", 1, 1);
  auto* g3 = new TestBlock("3", 1, 1);
  g1->AddToGroup(anchor);
  g2->AddToGroup(anchor);
  g3->AddToGroup(anchor);
  d.InsertBlocks(g2);  // any member stands for the group
  EXPECT_EQ(Chain(d), "A123");
  for (TEdcBlock* g : {g1, g2, g3}) EXPECT_TRUE(g->state & EDC_BsLINKED);

  auto* before = new TestBlock("B", 1, 1);
  // Even anchored on the last member, B lands before the first member.
  d.InsertBlocks(before, g3, false);
  EXPECT_EQ(Chain(d), "AB123") << "before a member: before the group";
  auto* after = new TestBlock("C", 1, 1);
  d.InsertBlocks(after, g1, true);
  EXPECT_EQ(Chain(d), "AB123C") << "after a member: after the group";

  // Removing through any member unlinks the whole group. It also clears the LINKED bit and the
  // size base, yet keeps the next links between members.
  d.RemoveBlocks(g2);
  EXPECT_EQ(Chain(d), "ABC");
  EXPECT_FALSE(g1->state & EDC_BsLINKED);
  EXPECT_EQ(g1->next, g2) << "the group stays together";
  EXPECT_EQ(g3->next, nullptr);
  EXPECT_EQ(g1->size.GetBase(), nullptr);

  // The detached group goes back in as one unit, after B.
  d.InsertBlocks(g1, before, true);
  EXPECT_EQ(Chain(d), "AB123C");
  CallLog().clear();
  // Deleting through one member deletes all three, in group order.
  d.DeleteBlocks(g3);
  EXPECT_EQ(Chain(d), "ABC");
  EXPECT_EQ(CallLog(), (Log{"1.delete", "2.delete", "3.delete"}));
}

TEST_F(Blocks, RemovingAGroupThatWasNeverLinkedLeavesTheChainAlone) {
  Add("A");
  TEdcBlock* anchor = nullptr;
  auto* g1 = new TestBlock("1", 1, 1);
  auto* g2 = new TestBlock("2", 1, 1);
  g1->AddToGroup(anchor);
  g2->AddToGroup(anchor);
  // The group was never linked, so only the chain is checked here.
  d.DeleteBlocks(g1);
  EXPECT_EQ(Chain(d), "A");
}

TEST_F(Blocks, SelectionIsValidatedByTheNextPass) {
  TestBlock* a = Add("A");
  // A layout of 0 leaves out EDC_BaSELECTABLE, so SelectBlock refuses this block.
  TestBlock* plain = Add("P", 0);
  d.Update(0);
  EXPECT_TRUE(d.SelectBlock(a));
  EXPECT_FALSE(d.SelectBlock(plain)) << "not selectable: clears the selection";
  EXPECT_EQ(d.GetSelBlock(), nullptr);
  d.SelectBlock(a);
  // Removing A leaves the selection pointing at the unlinked block until the next pass. The test
  // deletes A itself, because it is no longer in the chain that TearDown walks.
  d.RemoveBlocks(a);
  EXPECT_EQ(d.GetSelBlock(), a) << "kept until the update pass";
  d.Update(0);
  EXPECT_EQ(d.GetSelBlock(), nullptr);
  delete a;
}

TEST_F(Blocks, SelectionFrameIsADottedXorOutlineTwoPixelsOutside) {
  // A white block, so the frame pixels are compared against the background two pixels outside the
  // block's top-left corner in client coordinates.
  auto* a = new TestBlock("A", 1, 1, EDC_BaSELECTABLE, RGB(255, 255, 255));
  d.InsertBlocks(a);
  d.Update(0);
  TestDriver::ProcessMessages();
  const TRect r = d.ClientFromDoc(a->area);
  const COLORREF bg = TestDriver::Pixel(d, r.left - 2, r.top - 2);
  d.SelectBlock(a);
  EXPECT_EQ(TestDriver::Pixel(d, r.left - 2, r.top - 2), bg ^ 0xFFFFFF) << "XOR with white";
  EXPECT_EQ(TestDriver::Pixel(d, r.left - 2 + 4, r.top - 2), bg) << "dotted: a gap after three pixels";
  EXPECT_EQ(TestDriver::Pixel(d, r.left - 1, r.top - 1), bg) << "nothing between frame and block";
  d.Invalidate();
  EXPECT_EQ(TestDriver::Pixel(d, r.left - 2, r.top - 2), bg ^ 0xFFFFFF) << "a repaint draws it again";
  d.SelectBlock(nullptr);
  EXPECT_EQ(TestDriver::Pixel(d, r.left - 2, r.top - 2), bg) << "erased";
}

TEST_F(Blocks, HitTestFindsTheFirstBlockUnderThePoint) {
  TestBlock* a = Add("A");
  TestBlock* b = Add("B");
  d.Update(0);
  const TRect ra = d.ClientFromDoc(a->area), rb = d.ClientFromDoc(b->area);
  EXPECT_EQ(d.BlockAt(TPoint(ra.left, ra.top)), a);
  EXPECT_EQ(d.BlockAt(TPoint(rb.right - 1, rb.bottom - 1)), b);
  EXPECT_EQ(d.BlockAt(TPoint(rb.right, rb.top)), nullptr) << "exclusive at the right edge";
  // After entering, the next pass lays out B on its own at the inset origin.
  d.EnterBlock(b);
  d.Update(0);
  EXPECT_EQ(d.BlockAt(TPoint(EDC_DOC_INSET, EDC_DOC_INSET)), b) << "an entered block is alone at the origin";
}

TEST_F(Blocks, DialogBlockIsEditedAndNeverBecomesTheOpenedBlock) {
  TestBlock* a = Add("A", EDC_BaSELECTABLE | EDC_BaDIALOG);
  d.Update(0);
  d.SelectBlock(a);
  CallLog().clear();
  // OpenBlock with no argument acts on the selection. A dialog block gets an edit call instead of
  // becoming the opened block.
  EXPECT_TRUE(d.OpenBlock());
  EXPECT_EQ(CallLog(), Log{"A.edit"});
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  EXPECT_FALSE(a->state & EDC_BsOPENED);

  // raiseIn and raiseOp make the block raise XGENERAL inside its edit operation. CdeTake takes the
  // failure once it has been checked.
  a->raiseIn = XGENERAL;
  a->raiseOp = "edit";
  d.OpenBlock(a);
  ASSERT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_FALSE(a->state & EDC_BsOPENED) << "cleared also after a failure";
}

TEST_F(Blocks, EnteringAndLeavingRestoresTheScrollOrigin) {
  // Six 6 by 4 inch blocks make the document tall enough to scroll to y 1500. e is the fifth block
  // in the chain.
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) Add(n)->size.Set(6, 4, EDC_UNIT_INCH);
  TestBlock* e = static_cast<TestBlock*>(d.GetBlocks()->next->next->next->next);
  d.Update(0);
  d.ScrollTo(TPoint(0, 1500));
  d.Update(0);
  const TPoint before = d.GetScrollOrigin();
  ASSERT_EQ(before, TPoint(0, 1500));
  CallLog().clear();
  // Entering calls open, marks the block OPENED and creates a block device context, and the next
  // pass shows the block at scroll origin 0,0. Closing undoes all of these, and the pass after it
  // restores the origin that was saved at entry.
  EXPECT_TRUE(d.EnterBlock(e));
  EXPECT_EQ(CallLog(), Log{"E.open"});
  EXPECT_TRUE(e->state & EDC_BsOPENED);
  EXPECT_TRUE(d.HasBlockDC());
  d.Update(0);
  EXPECT_EQ(d.GetScrollOrigin(), TPoint(0, 0));
  EXPECT_EQ(e->area.Origin(), TPoint(0, 0));
  d.CloseBlock();
  EXPECT_FALSE(d.HasBlockDC());
  EXPECT_FALSE(e->state & EDC_BsOPENED);
  d.Update(0);
  EXPECT_EQ(d.GetScrollOrigin(), before);
}

TEST_F(Blocks, FailedOpenUndoesTheEntry) {
  TestBlock* a = Add("A");
  a->raiseIn = XGENERAL;
  a->raiseOp = "open";
  EXPECT_FALSE(d.EnterBlock(a));
  ASSERT_TRUE(CdeFailed());
  EXPECT_STREQ(CdeXArg(XGENERAL), "A") << "the block's own exception is passed on";
  CdeTake();
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  EXPECT_FALSE(a->state & EDC_BsOPENED);
  EXPECT_FALSE(d.HasBlockDC());
}

TEST_F(Blocks, ClosingFinishesEvenWhenTheBlocksCloseFails) {
  TestBlock* a = Add("A");
  d.EnterBlock(a);
  // The block's close raises, yet CloseBlock still clears the opened block and its device context.
  a->raiseIn = XGENERAL;
  a->raiseOp = "close";
  d.CloseBlock();
  ASSERT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  EXPECT_FALSE(d.HasBlockDC());
}

TEST_F(Blocks, OpenedBlockStaysThroughPassesUntilItIsNoLongerSelectable) {
  TestBlock* a = Add("A");
  d.EnterBlock(a);
  d.Update(0);
  // Passes at levels 0 and EDC_LAYOUT keep the entered block. Clearing its layout flags makes the
  // next pass close it before anything else is logged.
  d.Update(EDC_LAYOUT);
  EXPECT_EQ(d.GetOpenedBlock(), a);
  a->layout = 0;
  CallLog().clear();
  d.Update(0);
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  ASSERT_FALSE(CallLog().empty());
  EXPECT_EQ(CallLog().front(), "A.close");
}

TEST_F(Blocks, DeletingTheOpenedBlockClosesItFirst) {
  TestBlock* a = Add("A");
  bool deleted = false;
  // deleted points at a local flag that the block sets when it is destroyed.
  a->deleted = &deleted;
  d.SelectBlock(a);
  d.EnterBlock(a);
  CallLog().clear();
  d.DeleteBlocks(a);
  EXPECT_EQ(CallLog(), (Log{"A.close", "A.delete"}));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  EXPECT_EQ(d.GetSelBlock(), nullptr);
}

}  // namespace
