// Test driver: puts the screen pointer where a test needs it.
#pragma once
#include "platform/wintypes.h"

class TWindow;

namespace TestDriver {

// Moves the pointer to the point of the window's client area (it may lie
// outside the area) through the window system: a shown window under the
// pointer gets the move, as from a real pointer.
void MovePointer(TWindow& window, const TPoint& client);

}  // namespace TestDriver
