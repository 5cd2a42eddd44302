// The selection tool of the drawing layers: the sprite selector with its own
// cursor, and a copy cursor while a drag copies the selected objects.
#pragma once
#include "usr/framework/edcspriteselector.h"
#include "usr/framework/edctoolcursor.h"

class TEdcDrawSelector : public TEdcSpriteSelector {
 public:
  TEdcDrawSelector(std::uint32_t aId, unsigned cursorId, unsigned copyCursorId);

  // The copy cursor is loaded only when the cursor was.
  void SetCursors(unsigned cursorId, unsigned copyCursorId);

  void MouseMove(TDC& dc, unsigned keys, const TPoint& point) override;
  void Activate(bool on) override;

  HCURSOR GetCursor() const { return cursor.Get(); }
  HCURSOR GetCopyCursor() const { return copyCursor; }

 private:
  TEdcToolCursor cursor;
  HCURSOR copyCursor = nullptr;
};
