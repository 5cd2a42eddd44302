/*
 * Swaps the main cursor for the tool's while it is active, keeping the replaced cursor in
 * savedCursor for deactivation or an id without a cursor.
 */
#include "usr/framework/edctoolcursor.h"

#include "usr/framework/edcdevice.h"

void TEdcToolCursor::Set(unsigned cursorId) {
  HCURSOR loaded = cursorId != 0 ? LoadCursor(cursorId) : nullptr;
  if (active) {
    if (loaded != nullptr) {
      HCURSOR previous = SetMainCursor(loaded);
      // Only the first swap saves, so changing between tool cursors keeps the original.
      if (cursor == nullptr) savedCursor = previous;
    } else if (cursor != nullptr) {
      SetMainCursor(savedCursor);
    }
  }
  cursor = loaded;
}

void TEdcToolCursor::Activate(bool on) {
  if (cursor != nullptr) {
    if (on)
      savedCursor = SetMainCursor(cursor);
    else
      SetMainCursor(savedCursor);
  }
  active = on;
}
