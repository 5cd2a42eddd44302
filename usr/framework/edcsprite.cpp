/*
 * Default hooks for a sprite: the tests report no hit, the other hooks do nothing, SetState sets
 * or clears bits, and destruction takes the sprite out of its layer.
 */
#include "usr/framework/edcsprite.h"

#include "usr/framework/edcspritelayer.h"

TEdcSprite::~TEdcSprite() {
  if (layer != nullptr) layer->RemoveSprite(this);
}

void TEdcSprite::Discard() {}
void TEdcSprite::SetTool(int) {}
void TEdcSprite::Update(TDC*) {}
void TEdcSprite::Reload(int) {}
bool TEdcSprite::IsInRect(const TRect&) { return false; }
bool TEdcSprite::HitTest(const TPoint&) { return false; }
void TEdcSprite::BeginDrag(TDC*, std::int32_t*, TPoint*, TPoint*) {}
void TEdcSprite::DragTo(TDC*, std::int32_t*, TPoint*, TPoint*) {}
void TEdcSprite::EndDrag(TDC*, std::int32_t*, TPoint*, TPoint*) {}
void TEdcSprite::CancelDrag(TDC*, bool) {}

void TEdcSprite::SetState(std::uint32_t bits, bool on) {
  if (on)
    state |= bits;
  else
    state &= ~bits;
}

void TEdcSprite::PaintHandles(TDC*) {}
void TEdcSprite::Paint(TDC*) {}

void TEdcSprite::PaintPlain(TDC* dc) {
  // Clears every state bit around the paint and sets the same bits back, so the paint sees an
  // empty state.
  const std::uint32_t kept = state;
  SetState(kept, false);
  Paint(dc);
  SetState(kept, true);
}
