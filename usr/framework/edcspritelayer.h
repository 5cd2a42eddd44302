// A sprite layer: owns the sprites of one kind and keeps them in three orders
// (as added, paint order, selection), knows the current sprite, and serves the
// mouse tools and the block's sprite manager. Without a device context it
// raises the document window's update level instead of painting.
#pragma once
#include "lib/exception.h"
#include "usr/framework/edcsprite.h"

#include <cstddef>
#include <cstdint>

class TCommandEnabler;

// Layer options; the sprite manager reads the first three.
enum : std::uint32_t {
  EDC_LoACTIVABLE = 1,  // can be made the active layer
  EDC_LoSHOWN = 2,      // painted while another layer is active
  EDC_LoPRINTED = 4,    // printed
  EDC_LoNOOPEN = 0x100, // the layer's objects have no dialog
};

// The selection commands every layer takes.
enum : unsigned {
  // ProcessCommand claims these ids before the manager searches its tools and layers by command
  // id.
  EDC_CM_DELETESELECTED = 21001,
  EDC_CM_SELECTALL = 21003,
  EDC_CM_DESELECTALL = 21005,
  EDC_CM_INVERTSELECTION = 21007,
};

class TEdcSpriteLayer {
 public:
  TEdcSpriteLayer(std::uint32_t aId, std::uint32_t aOptions);
  TEdcSpriteLayer(const TEdcSpriteLayer&) = delete;
  TEdcSpriteLayer& operator=(const TEdcSpriteLayer&) = delete;
  // Deletes every sprite without discarding.
  virtual ~TEdcSpriteLayer();

  virtual void Reset();
  virtual void SetTool(int aToolId);
  virtual void Update(TDC* dc);
  virtual void Reload(int flag);
  virtual void OpenAt(unsigned keys, const TPoint& point);
  virtual void PopupAt(unsigned keys, const TPoint& point);
  virtual bool ProcessCommand(unsigned cmdId);
  virtual void CommandEnable(TCommandEnabler& enabler);
  virtual void Paint(TDC* dc);
  virtual void Print(TDC* dc);

  void SetOptions(std::uint32_t aOptions);
  std::uint32_t GetOptions() const { return options; }
  std::uint32_t GetId() const { return id; }
  int GetToolId() const { return toolId; }
  // Called by the sprite manager only.
  void SetActive(bool on);
  bool IsActive() const { return (flags & 1) != 0; }

  // Membership.
  void AddSprite(TEdcSprite* spr);
  void RemoveSprite(TEdcSprite* spr);
  void DeleteSprite(TEdcSprite* spr, bool discard);
  void DeleteAll(bool discard);
  void DeleteSelected(bool discard);

  // Selection and current sprite.
  void Select(TEdcSprite* spr, bool on, TDC* dc);
  void SelectAll(bool on, TDC* dc);
  void InvertSelection(TDC* dc);
  void SetCurrent(TEdcSprite* spr, TDC* dc);
  TEdcSprite* GetCurrent() const { return current; }
  bool IsSelected(const TEdcSprite* spr) const;

  int GetCount() const;
  int GetSelectedCount() const;
  TEdcSprite* GetFirst() const { return firstLnk; }
  TEdcSprite* GetLast() const { return lastLnk; }
  TEdcSprite* GetFirstSelected() const { return firstSel; }
  TEdcSprite* GetLastSelected() const { return lastSel; }
  TEdcSprite* GetPrev(const TEdcSprite* spr) const;
  TEdcSprite* GetNext(const TEdcSprite* spr) const;
  TEdcSprite* GetPrevSelected(const TEdcSprite* spr) const;
  TEdcSprite* GetNextSelected(const TEdcSprite* spr) const;
  // The paint order, bottom to top (the top is hit first).
  TEdcSprite* GetFirstPainted() const { return firstPnt; }
  TEdcSprite* GetLastPainted() const { return lastPnt; }
  TEdcSprite* GetNextPainted(const TEdcSprite* spr) const;
  TEdcSprite* GetPrevPainted(const TEdcSprite* spr) const;

  // Repainting.
  void RedrawSprite(TEdcSprite* spr, TDC* dc);
  void RedrawSelection(TDC* dc);
  void LockRepaint();
  void UnlockRepaint(TDC* dc, bool reorder);
  void LockDecorate(TDC* dc);
  void UnlockDecorate(TDC* dc);

  // The sprite manager's chain of layers; the layer never reads it.
  TEdcSpriteLayer* nextLayer = nullptr;

 private:
  using Link = TEdcSprite* TEdcSprite::*;
  // Link points at one of the sprite's prev or next members and chooses which of the three lists
  // Append and Unlink work on.
  static void Append(TEdcSprite*& first, TEdcSprite*& last, TEdcSprite* spr, Link prev, Link next, int* count);
  static void Unlink(TEdcSprite*& first, TEdcSprite*& last, TEdcSprite* spr, Link prev, Link next, int* count);
  void MoveToTop(TEdcSprite* spr);

  // Bit 0 holds the active state set by SetActive.
  std::uint32_t flags = 0;
  // Last id passed to SetTool; the manager passes 0 when it has no active tool.
  int toolId = 0;
  // Heads and tails of the insertion order, the paint order (bottom first) and the selection; a
  // sprite sits in the first two while it belongs to the layer and in the third while it is
  // selected.
  TEdcSprite* firstLnk = nullptr;
  TEdcSprite* lastLnk = nullptr;
  TEdcSprite* firstPnt = nullptr;
  TEdcSprite* lastPnt = nullptr;
  TEdcSprite* firstSel = nullptr;
  TEdcSprite* lastSel = nullptr;
  // Null or a member of the Sel list.
  TEdcSprite* current = nullptr;
  // Lengths of the Lnk and Sel lists, checked against a walk in GetCount and GetSelectedCount.
  std::int32_t countLnk = 0;
  std::int32_t countSel = 0;
  // Nesting depths of LockRepaint and LockDecorate; only a return to zero triggers painting.
  int repaintLock = 0;
  int decorateLock = 0;
  std::uint32_t id = 0;
  std::uint32_t options = 0;
};

// A cursor over a layer's sprites (all, or the selection) that keeps its place
// when the sprite under it is removed, deleted or deselected through it.
template <class S>
class TEdcSpriteIter {
 public:
  TEdcSpriteIter() = default;
  // Starting from a sprite takes that sprite's layer and walks the full list; starting from a
  // layer leaves no sprite until a positioning call such as First.
  explicit TEdcSpriteIter(S* spr, TDC* aDc = nullptr) { Set(spr); dc = aDc; }
  explicit TEdcSpriteIter(TEdcSpriteLayer* aLayer, TDC* aDc = nullptr) { SetLayer(aLayer); dc = aDc; }

  void Set(S* spr) {
    savedPrev = savedNext = nullptr;
    walkSel = false;
    sprite = spr;
    layer = spr != nullptr ? spr->GetLayer() : nullptr;
    // A sprite without a layer is rejected; null gives an iterator with neither.
    CDE_ASSERT(layer != NULL || sprite == NULL);
  }
  void SetLayer(TEdcSpriteLayer* aLayer) {
    savedPrev = savedNext = nullptr;
    layer = aLayer;
    sprite = nullptr;
  }
  void SetDC(TDC* aDc) { dc = aDc; }
  TDC* GetDC() const { return dc; }
  TEdcSpriteLayer* GetLayer() const { return layer; }

  bool operator==(const TEdcSpriteIter& o) const {
    // Saved neighbours count too, so a detached iterator differs from one that has run off the
    // end.
    return sprite == o.sprite && savedPrev == o.savedPrev && savedNext == o.savedNext;
  }
  bool operator!=(const TEdcSpriteIter& o) const { return !(*this == o); }
  bool operator==(S* spr) const { return sprite == spr; }
  bool operator!=(S* spr) const { return sprite != spr; }
  operator S*() const { return sprite; }
  S* operator->() const { CDE_ASSERT(sprite != NULL); return sprite; }
  S& operator*() const { CDE_ASSERT(sprite != NULL); return *sprite; }

  bool First() { return Position(false, layer != nullptr ? layer->GetFirst() : nullptr); }
  bool Last() { return Position(false, layer != nullptr ? layer->GetLast() : nullptr); }
  bool FirstSelected() { return Position(true, layer != nullptr ? layer->GetFirstSelected() : nullptr); }
  bool LastSelected() { return Position(true, layer != nullptr ? layer->GetLastSelected() : nullptr); }
  // Current walks the selection, since the current sprite is always selected.
  bool Current() { return Position(true, layer != nullptr ? layer->GetCurrent() : nullptr); }

  // After Detach the sprite is null, and Next resumes from the successor saved then; Prev uses the
  // saved predecessor the same way. At B in A, B, C, Remove saves A and C, so Next lands on C
  // although B has left the lists.
  bool Next() {
    if (layer != nullptr) {
      sprite = sprite == nullptr ? savedNext : static_cast<S*>(Successor(sprite));
      savedPrev = savedNext = nullptr;
    }
    return sprite != nullptr;
  }
  bool Prev() {
    if (layer != nullptr) {
      sprite = sprite == nullptr ? savedPrev : static_cast<S*>(Predecessor(sprite));
      savedPrev = savedNext = nullptr;
    }
    return sprite != nullptr;
  }

  void WalkSelection() {
    // Switches to the selection only for a selected sprite, whose Sel links the walk can follow.
    if (sprite != nullptr && layer->IsSelected(sprite)) walkSel = true;
  }
  void WalkList() {
    if (sprite != nullptr) walkSel = false;
  }

  void Detach() {
    if (sprite == nullptr) return;
    // The neighbours are taken in the list being walked, before the caller unlinks the sprite.
    savedPrev = static_cast<S*>(Predecessor(sprite));
    savedNext = static_cast<S*>(Successor(sprite));
    sprite = nullptr;
  }
  S* Remove() {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    S* spr = sprite;
    Detach();
    layer->RemoveSprite(spr);
    return spr;
  }
  void Delete(bool discard) {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    S* spr = sprite;
    Detach();
    layer->DeleteSprite(spr, discard);
  }
  void Select(bool on) {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    S* spr = sprite;
    // Deselecting during a selection walk unlinks the sprite from the Sel list, so the iterator
    // detaches first; in a list walk the Lnk links survive and the iterator stays put.
    if (walkSel && !on) Detach();
    layer->Select(spr, on, dc);
  }
  void SetCurrent(bool on) {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    // Clearing passes null, which drops whatever sprite is current, not only this one.
    layer->SetCurrent(on ? sprite : nullptr, dc);
  }
  void Redraw() {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    layer->RedrawSprite(sprite, dc);
  }
  bool IsSelected() const {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    return layer->IsSelected(sprite);
  }
  bool IsCurrent() const {
    CDE_ASSERT(sprite != NULL && layer != NULL);
    return layer->GetCurrent() == sprite;
  }

 private:
  bool Position(bool selection, TEdcSprite* spr) {
    // Every positioning call sets the walk mode and drops neighbours saved by an earlier Detach.
    walkSel = selection;
    sprite = static_cast<S*>(spr);
    savedPrev = savedNext = nullptr;
    return sprite != nullptr;
  }
  // Both follow the mode: Sel links in a selection walk, Lnk links otherwise.
  TEdcSprite* Successor(S* spr) const { return walkSel ? layer->GetNextSelected(spr) : layer->GetNext(spr); }
  TEdcSprite* Predecessor(S* spr) const { return walkSel ? layer->GetPrevSelected(spr) : layer->GetPrev(spr); }

  S* sprite = nullptr;
  // Neighbours saved by Detach; non-null only while sprite is null after a detach.
  S* savedPrev = nullptr;
  S* savedNext = nullptr;
  TEdcSpriteLayer* layer = nullptr;
  TDC* dc = nullptr;
  bool walkSel = false;
};
