/*
 * Keeps a layer's sprites in three intrusive doubly linked lists, each threaded through the sprite
 * by member pointers: the Lnk list in insertion order, the Pnt list in paint order from bottom to
 * top, and the Sel list of selected sprites. Membership calls link a sprite into Lnk and Pnt.
 * Selection calls link it into Sel, and every redraw moves the sprite to the top of Pnt. The
 * current sprite is always a selected one, and its handles are painted only outside decorate
 * locks. Without a device context, changes mark the application document obsolete at the paint or
 * layout level instead of painting.
 */
#include "usr/framework/edcspritelayer.h"

#include "platform/cmdenabler.h"
#include "usr/framework/edcdocument.h"

namespace {

// Forwards an update level to the application document; used wherever no device context is at
// hand.
void Obsolete(int level) { GetAppDocument()->MarkObsolete(level); }

}  // namespace

// A zero id is rejected; options are taken as given and can be changed later through SetOptions.
TEdcSpriteLayer::TEdcSpriteLayer(std::uint32_t aId, std::uint32_t aOptions) : id(aId), options(aOptions) {
  CDE_ASSERT(aId != 0);
}

TEdcSpriteLayer::~TEdcSpriteLayer() { DeleteAll(false); }

// ---- Linking --------------------------------------------------------------

void TEdcSpriteLayer::Append(TEdcSprite*& first, TEdcSprite*& last, TEdcSprite* spr, Link prev, Link next,
                             int* count) {
  // Appends spr at the tail of the list named by the prev and next member pointers, so the same
  // code serves all three lists; the counter is bumped only when one is given.
  spr->*next = nullptr;
  spr->*prev = last;
  if (last != nullptr)
    last->*next = spr;
  else
    first = spr;
  last = spr;
  if (count != nullptr) ++*count;
}

void TEdcSpriteLayer::Unlink(TEdcSprite*& first, TEdcSprite*& last, TEdcSprite* spr, Link prev, Link next,
                             int* count) {
  // Splices spr out by patching its neighbours, or the list's first or last end when it sits at an
  // end, then clears both links so IsSelected can tell an unlinked sprite by its null links.
  if (spr->*prev != nullptr)
    spr->*prev->*next = spr->*next;
  else
    first = spr->*next;
  if (spr->*next != nullptr)
    spr->*next->*prev = spr->*prev;
  else
    last = spr->*prev;
  spr->*prev = nullptr;
  spr->*next = nullptr;
  if (count != nullptr) --*count;
}

void TEdcSpriteLayer::MoveToTop(TEdcSprite* spr) {
  // A sprite already on top stays; any other is taken out and appended, which makes it last in
  // paint order, the topmost and the first one hit.
  if (lastPnt == spr) return;
  Unlink(firstPnt, lastPnt, spr, &TEdcSprite::prevPnt, &TEdcSprite::nextPnt, nullptr);
  Append(firstPnt, lastPnt, spr, &TEdcSprite::prevPnt, &TEdcSprite::nextPnt, nullptr);
}

// ---- Hooks of the sprite manager -----------------------------------------

void TEdcSpriteLayer::Reset() { SelectAll(false, nullptr); }

void TEdcSpriteLayer::SetTool(int aToolId) {
  CDE_ENTER();
  CDE_TRY {
    toolId = aToolId;
    for (TEdcSprite* s = firstLnk; s != nullptr; s = s->nextLnk) {
      s->SetTool(aToolId);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcSpriteLayer::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSprite* s = firstLnk; s != nullptr; s = s->nextLnk) {
      s->Update(dc);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcSpriteLayer::Reload(int flag) {
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSprite* s = firstLnk; s != nullptr; s = s->nextLnk) {
      s->Reload(flag);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcSpriteLayer::OpenAt(unsigned, const TPoint&) {}

void TEdcSpriteLayer::PopupAt(unsigned, const TPoint&) {}

// The four selection commands are claimed even when the layer is inactive, so the manager stops
// looking for a tool or layer with that id; they act only on an active layer.
bool TEdcSpriteLayer::ProcessCommand(unsigned cmdId) {
  bool taken = false;
  CDE_ENTER(taken);
  CDE_TRY {
    switch (cmdId) {
      case EDC_CM_DELETESELECTED:
        if (IsActive()) DeleteSelected(true);
        taken = true;
        break;
      case EDC_CM_SELECTALL:
        if (IsActive()) SelectAll(true, nullptr);
        taken = true;
        break;
      case EDC_CM_DESELECTALL:
        if (IsActive()) SelectAll(false, nullptr);
        taken = true;
        break;
      case EDC_CM_INVERTSELECTION:
        if (IsActive()) InvertSelection(nullptr);
        taken = true;
        break;
      default:
        break;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return taken;
}

// Delete and deselect need a selection; select all needs at least one unselected sprite, so 3
// sprites with 3 selected disable it.
void TEdcSpriteLayer::CommandEnable(TCommandEnabler& enabler) {
  switch (enabler.GetId()) {
    case EDC_CM_DELETESELECTED:
    case EDC_CM_DESELECTALL:
      enabler.Enable(IsActive() && countSel > 0);
      break;
    case EDC_CM_SELECTALL:
      enabler.Enable(IsActive() && countSel < countLnk);
      break;
    case EDC_CM_INVERTSELECTION:
      enabler.Enable(IsActive());
      break;
    default:
      break;
  }
}

// Sprites are painted bottom to top, then the current sprite's handles over everything, unless a
// decorate lock is held.
void TEdcSpriteLayer::Paint(TDC* dc) {
  for (TEdcSprite* s = firstPnt; s != nullptr; s = s->nextPnt) s->Paint(dc);
  if (decorateLock == 0 && IsActive() && current != nullptr) current->PaintHandles(dc);
}

// Printing walks the same paint order but uses PaintPlain and never draws handles.
void TEdcSpriteLayer::Print(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSprite* s = firstPnt; s != nullptr; s = s->nextPnt) {
      s->PaintPlain(dc);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- Options and activation -------------------------------------------------

void TEdcSpriteLayer::SetOptions(std::uint32_t aOptions) {
  // Toggling the activatable bit asks for a new layout, and any other change asks only for a
  // repaint. Options 1 to 3 xor to 2, whose bit 0 is clear, so the level is EDC_PAINT; options 1
  // to 0 xor to 1, so it is EDC_LAYOUT.
  Obsolete(((aOptions ^ options) & EDC_LoACTIVABLE) != 0 ? EDC_LAYOUT : EDC_PAINT);
  options = aOptions;
}

void TEdcSpriteLayer::SetActive(bool on) {
  // Bit 0 of flags is the active state; a call that asks for the state already held returns before
  // any sprite is touched or a repaint is requested.
  if (IsActive() == on) return;
  if (on)
    flags |= 1;
  else
    flags &= ~1u;
  for (TEdcSprite* s = firstLnk; s != nullptr; s = s->nextLnk) s->SetState(EDC_SsACTIVE, on);
  Obsolete(EDC_PAINT);
}

// ---- Membership -----------------------------------------------------------

void TEdcSpriteLayer::AddSprite(TEdcSprite* spr) {
  if (spr == nullptr) return;
  CDE_ASSERT(spr->layer == NULL);
  // The state starts at zero, so a new sprite is neither selected nor current until the layer's
  // own calls make it so.
  spr->state = 0;
  spr->layer = this;
  Append(firstLnk, lastLnk, spr, &TEdcSprite::prevLnk, &TEdcSprite::nextLnk, &countLnk);
  // New sprites go last in both orders, so a new sprite is painted on top.
  Append(firstPnt, lastPnt, spr, &TEdcSprite::prevPnt, &TEdcSprite::nextPnt, nullptr);
  if (IsActive()) spr->SetState(EDC_SsACTIVE, true);
  Obsolete(EDC_LAYOUT);
}

void TEdcSpriteLayer::RemoveSprite(TEdcSprite* spr) {
  if (spr == nullptr || spr->layer == nullptr) return;
  CDE_ASSERT(spr->layer == this);
  // Deselecting first also stops it being current, so no list or current pointer of the layer is
  // left pointing at it.
  Select(spr, false, nullptr);
  spr->SetState(spr->state, false);
  spr->layer = nullptr;
  Unlink(firstLnk, lastLnk, spr, &TEdcSprite::prevLnk, &TEdcSprite::nextLnk, &countLnk);
  Unlink(firstPnt, lastPnt, spr, &TEdcSprite::prevPnt, &TEdcSprite::nextPnt, nullptr);
  Obsolete(EDC_LAYOUT);
}

void TEdcSpriteLayer::DeleteSprite(TEdcSprite* spr, bool discard) {
  if (spr == nullptr) return;
  CDE_ASSERT(spr->layer == this);
  if (discard) spr->Discard();
  // Removed before destruction, so that the sprite's own SetState still runs.
  RemoveSprite(spr);
  delete spr;
  Obsolete(EDC_LAYOUT);
}

// Always deletes the head of the Lnk list, since DeleteSprite unlinks it and its successor becomes
// the head; an empty layer ends the loop at once.
void TEdcSpriteLayer::DeleteAll(bool discard) {
  while (firstLnk != nullptr) DeleteSprite(firstLnk, discard);
}

// Works the same way on the Sel list, which shrinks because RemoveSprite deselects each sprite
// before unlinking it.
void TEdcSpriteLayer::DeleteSelected(bool discard) {
  while (firstSel != nullptr) DeleteSprite(firstSel, discard);
}

// ---- Selection and current sprite -------------------------------------------

void TEdcSpriteLayer::Select(TEdcSprite* spr, bool on, TDC* dc) {
  if (spr == nullptr) return;
  CDE_ASSERT(spr->layer == this);
  LockDecorate(dc);
  // Selecting appends to the Sel list, so the selection keeps the order of selecting; selecting an
  // already selected sprite does nothing.
  if (on) {
    if (!IsSelected(spr)) {
      Append(firstSel, lastSel, spr, &TEdcSprite::prevSel, &TEdcSprite::nextSel, &countSel);
      spr->SetState(EDC_SsSELECTED, true);
      RedrawSprite(spr, dc);
    }
  } else if (IsSelected(spr)) {
    // The current sprite must stay selected, so it stops being current before it leaves the
    // selection.
    if (current == spr) SetCurrent(nullptr, dc);
    spr->SetState(EDC_SsSELECTED, false);
    RedrawSprite(spr, dc);
    Unlink(firstSel, lastSel, spr, &TEdcSprite::prevSel, &TEdcSprite::nextSel, &countSel);
  }
  UnlockDecorate(dc);
}

void TEdcSpriteLayer::SelectAll(bool on, TDC* dc) {
  LockDecorate(dc);
  TEdcSprite* spr = firstPnt;
  // Counted, and the successor taken first: each redrawn sprite moves to the top.
  for (int n = countLnk; n > 0 && spr != nullptr; --n) {
    TEdcSprite* s = spr;
    spr = s->nextPnt;
    Select(s, on, dc);
  }
  UnlockDecorate(dc);
}

void TEdcSpriteLayer::InvertSelection(TDC* dc) {
  LockDecorate(dc);
  TEdcSprite* spr = firstPnt;
  // As in SelectAll, the counter stops the walk when redraws move sprites. For paint order A, B, C
  // with A selected, A is deselected and moved on top (B, C, A), then B and C are selected and
  // moved up. After three steps the loop ends instead of reaching A again.
  for (int n = countLnk; n > 0 && spr != nullptr; --n) {
    TEdcSprite* s = spr;
    spr = s->nextPnt;
    Select(s, !IsSelected(s), dc);
  }
  UnlockDecorate(dc);
}

void TEdcSpriteLayer::SetCurrent(TEdcSprite* spr, TDC* dc) {
  // Passing null clears the current sprite; a new current sprite must already be in this layer's
  // selection.
  if (spr == current) return;
  LockDecorate(dc);
  if (current != nullptr) {
    TEdcSprite* old = current;
    old->SetState(EDC_SsCURRENT, false);
    RedrawSprite(old, dc);
    current = nullptr;
  }
  if (spr != nullptr) {
    CDE_ASSERT(spr->layer == this);
    CDE_ASSERT(IsSelected(spr));
    current = spr;
    spr->SetState(EDC_SsCURRENT, true);
    RedrawSprite(spr, dc);
  }
  UnlockDecorate(dc);
}

bool TEdcSpriteLayer::IsSelected(const TEdcSprite* spr) const {
  CDE_ASSERT(spr != NULL && spr->layer == this);
  // A sprite is in the Sel list when it has a neighbour there or is its only member, the head with
  // no neighbours; Unlink clears both links, so a removed sprite tests false.
  return spr->prevSel != nullptr || spr->nextSel != nullptr || firstSel == spr;
}

int TEdcSpriteLayer::GetCount() const {
  // Recounts the list and checks the result against countLnk in the assertion, then returns the
  // stored counter.
  int test = 0;
  for (const TEdcSprite* s = firstLnk; s != nullptr; s = s->nextLnk) ++test;
  CDE_ASSERT(test == countLnk);
  return countLnk;
}

int TEdcSpriteLayer::GetSelectedCount() const {
  int test = 0;
  for (const TEdcSprite* s = firstSel; s != nullptr; s = s->nextSel) ++test;
  CDE_ASSERT(test == countSel);
  return countSel;
}

TEdcSprite* TEdcSpriteLayer::GetPrev(const TEdcSprite* spr) const {
  CDE_ASSERT(spr != NULL && spr->layer == this);
  return spr->prevLnk;
}

TEdcSprite* TEdcSpriteLayer::GetNext(const TEdcSprite* spr) const {
  CDE_ASSERT(spr != NULL && spr->layer == this);
  return spr->nextLnk;
}

TEdcSprite* TEdcSpriteLayer::GetPrevSelected(const TEdcSprite* spr) const {
  CDE_ASSERT(IsSelected(spr));
  return spr->prevSel;
}

TEdcSprite* TEdcSpriteLayer::GetNextSelected(const TEdcSprite* spr) const {
  CDE_ASSERT(IsSelected(spr));
  return spr->nextSel;
}

TEdcSprite* TEdcSpriteLayer::GetNextPainted(const TEdcSprite* spr) const {
  CDE_ASSERT(spr != NULL && spr->layer == this);
  return spr->nextPnt;
}

TEdcSprite* TEdcSpriteLayer::GetPrevPainted(const TEdcSprite* spr) const {
  CDE_ASSERT(spr != NULL && spr->layer == this);
  return spr->prevPnt;
}

// ---- Repainting -------------------------------------------------------------

void TEdcSpriteLayer::RedrawSprite(TEdcSprite* spr, TDC* dc) {
  // Skipped while repaint is locked, while the layer is inactive, or for null, so callers may pass
  // an absent current sprite; a skipped redraw also leaves the paint order unchanged.
  if (repaintLock != 0 || !IsActive() || spr == nullptr) return;
  MoveToTop(spr);
  if (dc != nullptr) {
    LockDecorate(dc);
    spr->Paint(dc);
    UnlockDecorate(dc);
  } else {
    Obsolete(EDC_PAINT);
  }
}

void TEdcSpriteLayer::RedrawSelection(TDC* dc) {
  if (repaintLock > 0 || !IsActive()) return;
  LockDecorate(dc);
  for (TEdcSprite* s = firstSel; s != nullptr; s = s->nextSel)
    if (s != current) RedrawSprite(s, dc);
  RedrawSprite(current, dc);
  UnlockDecorate(dc);
}

void TEdcSpriteLayer::LockRepaint() { ++repaintLock; }

void TEdcSpriteLayer::UnlockRepaint(TDC* dc, bool reorder) {
  // Only the outermost unlock does any work. With reorder, the selection moves to the top in
  // selection order and the current sprite goes above it. The whole paint order is then repainted
  // or, without a dc, the document is marked for repaint.
  --repaintLock;
  CDE_ASSERT(repaintLock >= 0);
  if (repaintLock > 0 || !IsActive()) return;
  if (reorder) {
    for (TEdcSprite* s = firstSel; s != nullptr; s = s->nextSel)
      if (s != current) MoveToTop(s);
    if (current != nullptr) MoveToTop(current);
  }
  if (dc == nullptr) {
    Obsolete(EDC_PAINT);
    return;
  }
  LockDecorate(dc);
  for (TEdcSprite* s = firstPnt; s != nullptr; s = s->nextPnt) s->Paint(dc);
  UnlockDecorate(dc);
}

void TEdcSpriteLayer::LockDecorate(TDC* dc) {
  // Handles are painted when the outermost lock is taken and again when it is released in
  // UnlockDecorate, so locks nest freely and only the outer pair touches the handles; without a dc
  // a repaint is requested instead.
  if (decorateLock == 0 && IsActive() && current != nullptr) {
    if (dc != nullptr)
      current->PaintHandles(dc);
    else
      Obsolete(EDC_PAINT);
  }
  ++decorateLock;
}

void TEdcSpriteLayer::UnlockDecorate(TDC* dc) {
  --decorateLock;
  CDE_ASSERT(decorateLock >= 0);
  if (decorateLock == 0 && IsActive() && current != nullptr) {
    if (dc != nullptr)
      current->PaintHandles(dc);
    else
      Obsolete(EDC_PAINT);
  }
}
