/*
 * Gives the sprite selector its own cursor and an optional copy cursor, and during a sprite drag
 * switches between them by whether the drag copies.
 */
#include "usr/framework/edcdrawselector.h"

#include "usr/framework/edcdrawsprite.h"

TEdcDrawSelector::TEdcDrawSelector(std::uint32_t aId, unsigned cursorId, unsigned copyCursorId)
    : TEdcSpriteSelector(aId, nullptr) {
  SetCursors(cursorId, copyCursorId);
}

void TEdcDrawSelector::SetCursors(unsigned cursorId, unsigned copyCursorId) {
  cursor.Set(cursorId);
  // With no cursor or a zero id there is no copy cursor, and MouseMove then leaves the cursor
  // alone.
  copyCursor = cursor.Get() != nullptr && copyCursorId != 0 ? LoadCursor(copyCursorId) : nullptr;
}

void TEdcDrawSelector::MouseMove(TDC& dc, unsigned keys, const TPoint& point) {
  TEdcSpriteSelector::MouseMove(dc, keys, point);
  if (TEdcDrawSprite::IsDragActive() && copyCursor != nullptr)
    SetCursor(TEdcDrawSprite::IsDragCopying() ? copyCursor : cursor.Get());
}

void TEdcDrawSelector::Activate(bool on) { cursor.Activate(on); }
