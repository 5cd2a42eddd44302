/*
 * Keeps a window's scroll position in units, always clamped to 0 through XRange or YRange. Scroll
 * codes pass through Step into ScrollTo, which moves the client pixels with TWindow::ScrollWindow
 * by the change times the unit size. SetBars then copies range, page and position into the
 * window's scroll bars. SetPageSize reads the window's client rectangle, so page steps are only as
 * good as the window's size at that moment.
 */
#include "platform/scroller.h"
#include "platform/window.h"
#include "platform/wintypes.h"

#include <algorithm>

// Negative ranges become 0, and units become at least 1, so the divisions in SetPageSize never
// divide by zero; page sizes stay 1 until SetPageSize runs.
TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XRange(std::max(0L, xRange)), YRange(std::max(0L, yRange)),
      XUnit(std::max(1, xUnit)), YUnit(std::max(1, yUnit)) {}

// The position keeps its unit count, so the pixel offset changes; the bars are not updated here.
void TScroller::SetUnits(int xUnit, int yUnit) {
  XUnit = std::max(1, xUnit);
  YUnit = std::max(1, yUnit);
  SetPageSize();
}

void TScroller::SetRange(long xRange, long yRange) {
  XRange = std::max(0L, xRange);
  YRange = std::max(0L, yRange);
  SetPageSize();
  SetBars();
  // Pulls the position back inside a range that shrank; when it is already inside, nothing
  // scrolls.
  ScrollTo(XPos, YPos);
}

// Whole units that fit the client area, at least 1: a client 250 pixels wide with XUnit 20 gives
// XPage 12.
void TScroller::SetPageSize() {
  if (!Window) return;
  TRect r = Window->GetClientRect();
  XPage = std::max(1L, long(r.Width() / XUnit));
  YPage = std::max(1L, long(r.Height() / YUnit));
}

void TScroller::ScrollTo(long x, long y) {
  x = std::clamp(x, 0L, XRange);
  y = std::clamp(y, 0L, YRange);
  if (x == XPos && y == YPos) return;
  // Pixels move opposite to the position: YPos 5 to 8 with YUnit 16 gives dy = -48, so the content
  // moves up 48 pixels.
  long dx = (XPos - x) * XUnit, dy = (YPos - y) * YUnit;
  XPos = x;
  YPos = y;
  if (Window) {
    Window->ScrollWindow(int(dx), int(dy));
    SetBars();
  }
}

namespace {
// The new position for a scroll code along one direction.
long Step(unsigned code, int thumb, long pos, long line, long page, long range) {
  // The result is not clamped; ScrollTo clamps it, so SB_PAGEDOWN near the end stops at the range.
  switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return range;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    default: return pos;
  }
}
}  // namespace

void TScroller::HScroll(unsigned code, int thumbPos) {
  // Without AutoMode a dragged thumb does nothing until its release sends SB_THUMBPOSITION.
  if (code == SB_THUMBTRACK && !AutoMode) return;
  ScrollTo(Step(code, thumbPos, XPos, XLine, XPage, XRange), YPos);
}

void TScroller::VScroll(unsigned code, int thumbPos) {
  if (code == SB_THUMBTRACK && !AutoMode) return;
  ScrollTo(XPos, Step(code, thumbPos, YPos, YLine, YPage, YRange));
}

// Only bars the window has are touched; longs are narrowed to int for the bar calls.
void TScroller::SetBars() {
  if (!Window) return;
  if (Window->HasScrollBar(SB_HORZ)) {
    Window->SetScrollRange(SB_HORZ, 0, int(XRange), int(XPage));
    Window->SetScrollPos(SB_HORZ, int(XPos));
  }
  if (Window->HasScrollBar(SB_VERT)) {
    Window->SetScrollRange(SB_VERT, 0, int(YRange), int(YPage));
    Window->SetScrollPos(SB_VERT, int(YPos));
  }
}
