// Test driver: where a window's scroll bars show their parts, so that input can
// aim at them as a user's pointer does.
#pragma once
#include "platform/wintypes.h"

class TWindow;

namespace TestDriver {

// The thumb of the window's scroll bar (SB_HORZ or SB_VERT) in the window's
// client coordinates (the bars lie beyond the client area); empty when the
// window has no such bar on the screen.
TRect ScrollThumb(TWindow& window, int bar);

}  // namespace TestDriver
