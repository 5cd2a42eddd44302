// The document window's block chain: linking and unlinking blocks and groups,
// the selection with its XOR frame, the hit test, and opening a block (edited
// through its dialog, or entered so that the window shows it alone).
#include "usr/framework/edcdocument.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcheldx.h"

namespace {

// The run of blocks that stands for block: the block alone, or its whole group.
void RunOf(TEdcBlock* block, TEdcBlock*& first, TEdcBlock*& last) {
  // An ungrouped block is its own run. A grouped block's group is the run's first block, and the
  // run goes on while the next block shares that group.
  first = last = block;
  if (block->group == nullptr) return;
  first = block->group;
  last = first;
  while (last->next != nullptr && last->next->group == first) last = last->next;
}

// The selection frame: the block's area grown by 2 pixels, dotted, in XOR.
void DrawFrame(TEdcDocument& doc, TDC& dc, const TEdcBlock& blk) {
  // XOR means drawing the same frame twice erases it; SelectBlock removes the old frame this way.
  XorRect(dc, doc.ClientFromDoc(blk.area).Inflated(2, 2), 1, PS_DOT);
}

}  // namespace

void TEdcDocument::InsertBlocks(TEdcBlock* block, TEdcBlock* anchor, bool after) {
  if (block == nullptr) return;
  TEdcBlock *first, *last;
  RunOf(block, first, last);
  for (TEdcBlock* b = first;; b = b->next) {
    // Each block of the run is marked linked and based on printArea before it joins the chain.
    b->state |= EDC_BsLINKED;
    b->SetBase(&printArea);
    if (b == last) break;
  }
  // The run must not be in a chain yet, at either end.
  CDE_ASSERT(first->prev == NULL);
  CDE_ASSERT(last->next == NULL);
  // A grouped anchor is widened to its run, so the new run lands outside the group, after its last
  // block or before its first.
  if (anchor != nullptr && anchor->group != nullptr) {
    TEdcBlock *aFirst, *aLast;
    RunOf(anchor, aFirst, aLast);
    anchor = after ? aLast : aFirst;
  }
  TEdcBlock* found = nullptr;
  TEdcBlock* tail = nullptr;
  // One walk finds the anchor and remembers the tail; an anchor that is not in the chain counts as
  // none.
  for (TEdcBlock* b = blocks; b != nullptr; b = b->next) {
    if (b == anchor) found = b;
    tail = b;
  }
  // Example: with chain A B, anchor A and after set, a run X..Y is spliced between them to give A
  // X..Y B.
  if (found != nullptr && after) {
    last->next = found->next;
    if (found->next != nullptr) found->next->prev = last;
    found->next = first;
    first->prev = found;
  } else if (found != nullptr) {
    first->prev = found->prev;
    if (found->prev != nullptr) found->prev->next = first;
    else blocks = first;
    found->prev = last;
    last->next = found;
  } else if (tail != nullptr) {
    tail->next = first;
    first->prev = tail;
  } else {
    blocks = first;
  }
  MarkObsolete(EDC_LAYOUT);
}

void TEdcDocument::RemoveBlocks(TEdcBlock* block) {
  if (block == nullptr) return;
  TEdcBlock *first, *last;
  RunOf(block, first, last);
  for (TEdcBlock* b = first;; b = b->next) {
    b->state &= ~EDC_BsLINKED;
    b->SetBase(nullptr);
    if (b == last) break;
  }
  // A run that was never linked (a group still being built) is only marked.
  bool inChain = false;
  // Only a run that is found in the chain is cut out from its neighbours.
  for (TEdcBlock* b = blocks; b != nullptr && !inChain; b = b->next) inChain = b == first;
  if (inChain) {
    if (first->prev != nullptr) first->prev->next = last->next;
    else blocks = last->next;
    if (last->next != nullptr) last->next->prev = first->prev;
    // Both ends are cleared, so the run can be inserted again as InsertBlocks asserts.
    first->prev = nullptr;
    last->next = nullptr;
  }
  MarkObsolete(EDC_LAYOUT);
}

// Removes runs from the head until the chain is empty; the blocks are unlinked, not deleted.
void TEdcDocument::RemoveAllBlocks() {
  while (blocks != nullptr) RemoveBlocks(blocks);
}

void TEdcDocument::DeleteBlocks(TEdcBlock* block) {
  if (block == nullptr) return;
  TEdcBlock *first, *last;
  // The run is taken before removal; removal clears only the outer links of its ends and keeps the
  // links inside.
  RunOf(block, first, last);
  RemoveBlocks(block);
  for (TEdcBlock* b = first; b != nullptr;) {
    // The next block is read before the delete, and the walk stops at the run's last block.
    TEdcBlock* following = b == last ? nullptr : b->next;
    // The selection and the open block are cleared before the delete, so neither keeps pointing at
    // a deleted block.
    if (b == selBlk) SelectBlock(nullptr);
    if (b == openedBlk) CloseBlock();
    delete b;
    b = following;
  }
}

bool TEdcDocument::SelectBlock(TEdcBlock* block) {
  TClientDC dc(*this);
  if (selBlk != nullptr) {
    // The old frame is erased by drawing it again, but only where it was drawn, which is not while
    // a block is open.
    if (openedBlk == nullptr) DrawFrame(*this, dc, *selBlk);
    selBlk = nullptr;
  }
  if (block != nullptr && (block->layout & EDC_BaSELECTABLE) && (block->state & EDC_BsLINKED)) {
    // No frame is drawn while a block is open or the layout is stale (obsolete at EDC_LAYOUT or
    // above); the block is still selected.
    if (openedBlk == nullptr && obsolete < EDC_LAYOUT) DrawFrame(*this, dc, *block);
    selBlk = block;
  }
  return selBlk != nullptr;
}

TEdcBlock* TEdcDocument::BlockAt(const TPoint& clientPoint) {
  const TPoint p = DocFromClient(clientPoint);
  // An open block hides all others, so only it can be hit.
  if (openedBlk != nullptr) return openedBlk->area.Contains(p) ? openedBlk : nullptr;
  // Where areas overlap, the first hit in chain order wins.
  for (TEdcBlock* b = blocks; b != nullptr; b = b->next)
    if (b->area.Contains(p)) return b;
  return nullptr;
}

bool TEdcDocument::ValidateSelection() {
  // A selection survives only on a linked, selectable block; otherwise it is cleared and false is
  // returned.
  if (selBlk == nullptr || ((selBlk->state & EDC_BsLINKED) && (selBlk->layout & EDC_BaSELECTABLE))) return true;
  SelectBlock(nullptr);
  return false;
}

bool TEdcDocument::ValidateOpenedBlock() {
  if (openedBlk == nullptr || ((openedBlk->state & EDC_BsLINKED) && (openedBlk->layout & EDC_BaSELECTABLE)))
    return true;
  CloseBlock();
  return false;
}

bool TEdcDocument::OpenBlock(TEdcBlock* block) {
  if (block == nullptr) block = selBlk;
  if (block == nullptr) return false;
  const int both = EDC_BaSELECTABLE | EDC_BaDIALOG;
  // A block that is both selectable and has a dialog is edited in that dialog; every other block
  // is entered.
  return (block->layout & both) == both ? EditBlock(block) : EnterBlock(block);
}

namespace {
bool Openable(const TEdcBlock* b) {
  return b != nullptr && (b->layout & EDC_BaSELECTABLE) && (b->state & EDC_BsLINKED);
}
}  // namespace

bool TEdcDocument::EditBlock(TEdcBlock* block) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CloseBlock();
    CDE_CHECK;
    if (block == nullptr) block = selBlk;
    if (!Openable(block)) return false;
    block->state |= EDC_BsOPENED;
    block->Edit();
    block->state &= ~EDC_BsOPENED;
    CDE_CHECK;
    result = true;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

bool TEdcDocument::EnterBlock(TEdcBlock* block) {
  bool result = false;
  CDE_ENTER(result);
  CDE_TRY {
    CloseBlock();
    CDE_CHECK;
    if (block == nullptr) block = selBlk;
    if (!Openable(block)) return false;
    savedScroll = GetScrollOrigin();
    ScrollTo(TPoint(0, 0));
    openedBlk = block;
    block->state |= EDC_BsOPENED;
    block->Open();
    if (!CdeFailed()) {
      // The kept context is prepared once and serves the opened block's drawing until CloseBlock.
      blockDC = std::make_unique<TClientDC>(*this);
      PrepareDC(*blockDC);
    }
    if (CdeFailed()) {
      // held keeps the block's exception aside while CloseBlock runs, then restores it for
      // CDE_CHECK.
      TEdcHeldException held;  // undo the entry, then pass the block's exception on
      CloseBlock();
      held.Restore();
      CDE_CHECK;
    }
    MarkObsolete(EDC_LAYOUT);
    result = openedBlk != nullptr;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void TEdcDocument::CloseBlock() {
  if (openedBlk == nullptr) return;
  // Every step runs, also after a failure; the first exception stays pending.
  TEdcHeldException held;
  openedBlk->Close();
  // An exception from Close is dropped only when one was already held, so the first failure is the
  // one that stays pending.
  if (held.Held() && CdeXs.pending != XNULL) CdeTake();
  held.Restore();
  openedBlk->state &= ~EDC_BsOPENED;
  openedBlk = nullptr;
  // Returns to the scroll position that EnterBlock saved before scrolling to the origin.
  ScrollTo(savedScroll);
  blockDC.reset();
  MarkObsolete(EDC_LAYOUT);
}
