// The scroller: keeps a window's scroll position in units, within its range,
// moves the client area's pixels when the position changes, and keeps the
// window's scroll bars in step. Scroll messages of the window come here.
#pragma once

class TWindow;

class TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);

  TWindow* Window;
  long XPos = 0, YPos = 0;      // in units
  long XRange, YRange;          // the largest positions
  int XUnit, YUnit;             // pixels per unit
  long XLine = 1, YLine = 1;    // units per line step
  long XPage = 1, YPage = 1;    // units per page step
  bool AutoMode = true;         // scroll while the thumb is dragged
  bool AutoOrg = true;          // (kept for the callers; the window never moves its origin itself)

  void SetUnits(int xUnit, int yUnit);
  // Sets the ranges (negative counts as 0) and keeps the position inside them.
  void SetRange(long xRange, long yRange);
  // Page steps from the window's client size.
  void SetPageSize();
  // Scrolls to the position, kept within the ranges.
  void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  // The scroll messages' codes (SB_LINEUP, SB_PAGEDOWN, SB_TOP, SB_THUMBTRACK, ...).
  void HScroll(unsigned code, int thumbPos);
  void VScroll(unsigned code, int thumbPos);
  // Pushes range, page and position into the window's bars.
  void SetBars();
};
