/*
 * Draws the wall-letter key. SetFont stores the face and the pixel height. Layout must run before
 * Paint: it places the frame and the four letter origins from the width of "M" on the target
 * device and the text height on the screen. Paint draws the frame and up to four letters from
 * string 4237 at those origins, then restores the device context's mode, font, alignment and
 * colour.
 */
#include "usr/hall/ardwallletter.h"

#include <algorithm>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcres.h"

void TWallLetterFrame::SetFont(const char* name, int size) {
  CDE_ASSERT(name != NULL && size >= 0);
  StrCopy(faceName, name, sizeof faceName);
  // A size of 0 becomes 1, so the font is never asked for with a height of 0.
  this->size = std::max(size, 1);
}

void TWallLetterFrame::Layout(TDC& dc, const TRect& box) {
  const TFont font(faceName, -size, FW_NORMAL, false, false, DEFAULT_CHARSET);
  const TFont old = dc.SelectObject(font);
  int cw = 0;
  // The letter width is measured on the target device, and the earlier font is selected back right
  // away.
  dc.GetCharWidth('M', 'M', &cw);
  dc.SelectObject(old);
  // The text height is taken on the screen, as for every label of the plan.
  TScreenDC screen;
  screen.SelectObject(font);
  TEXTMETRIC tm;
  screen.GetTextMetrics(tm);
  const int ch = tm.tmHeight;

  frame = TRect{box.left + cw, box.top + ch, box.right - cw, box.bottom - ch};
  // cx and cy centre a letter cell of cw by ch on the frame; for example, a frame from 20 to 120
  // with cw 10 gives cx 65, so the letter spans 65 to 75.
  const int cx = (frame.left + frame.right - cw) / 2;
  const int cy = (frame.top + frame.bottom - ch) / 2;
  letterPos[0] = TPoint{cx, frame.bottom};
  letterPos[1] = TPoint{frame.right, cy};
  letterPos[2] = TPoint{cx, frame.top - ch};
  letterPos[3] = TPoint{frame.left - cw, cy};
}

void TWallLetterFrame::Paint(TDC& dc) {
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const TFont oldFont = dc.SelectObject(TFont(faceName, -size, FW_NORMAL, false, false, AnsiCharset()));
  dc.FrameRect(frame, TBrush(RGB(0, 0, 0)));
  const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
  char letters[32];
  StrCopy(letters, LoadResString(4237), sizeof letters);
  // Letter i of the string goes to position i, in the order bottom, right, top, left; a shorter
  // string draws fewer letters.
  for (int i = 0; i < 4 && letters[i] != '\0'; ++i) dc.TextOut(letterPos[i].x, letterPos[i].y, letters + i, 1);
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  dc.SelectObject(oldFont);
  dc.SetBkMode(oldMode);
}
