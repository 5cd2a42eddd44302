// A sprite: one editable object shown in an opened block. Every operation is a
// hook that derived sprites fill; the owning layer keeps the sprite in its
// list, its paint order and its selection through the sprite's own links.
#pragma once
#include "platform/wintypes.h"

#include <cstdint>

class TDC;
class TEdcSpriteLayer;

// State bits, set and cleared by the layer through SetState.
enum : std::uint32_t {
  EDC_SsACTIVE = 1,    // the sprite's layer is the active layer
  EDC_SsSELECTED = 2,  // the sprite is in its layer's selection
  EDC_SsCURRENT = 4,   // the sprite is its layer's current sprite (shows grips)
};

class TEdcSprite {
 public:
  TEdcSprite() = default;
  TEdcSprite(const TEdcSprite&) = delete;
  TEdcSprite& operator=(const TEdcSprite&) = delete;
  // Leaves the layer when the sprite is still in one.
  virtual ~TEdcSprite();

  // Releases what the sprite stands for outside the layer; called just before
  // the layer destroys the sprite with discarding.
  virtual void Discard();
  virtual void SetTool(int toolId);
  virtual void Update(TDC* dc);
  virtual void Reload(int flag);
  virtual bool IsInRect(const TRect& rect);
  virtual bool HitTest(const TPoint& point);
  // mode: the tool's mode word; start: where the button went down; offset: the
  // pointer's offset from start (all pixels).
  virtual void BeginDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset);
  virtual void DragTo(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset);
  virtual void EndDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset);
  virtual void CancelDrag(TDC* dc, bool on);
  virtual void SetState(std::uint32_t bits, bool on);
  // Grips are painted by inversion: a second call removes them.
  virtual void PaintHandles(TDC* dc);
  virtual void Paint(TDC* dc);
  // Paints as if the state were empty, and keeps the state.
  virtual void PaintPlain(TDC* dc);

  TEdcSpriteLayer* GetLayer() const { return layer; }
  std::uint32_t GetState() const { return state; }

 protected:
  std::uint32_t state = 0;
  TEdcSpriteLayer* layer = nullptr;

 private:
  friend class TEdcSpriteLayer;
  TEdcSprite* prevLnk = nullptr;
  TEdcSprite* nextLnk = nullptr;
  TEdcSprite* prevPnt = nullptr;
  TEdcSprite* nextPnt = nullptr;
  TEdcSprite* prevSel = nullptr;
  TEdcSprite* nextSel = nullptr;
};
