/*
 * Builds the legend table in three stages. The setters fill in texts and columns. Layout measures
 * them on a context and fixes every rectangle and position relative to the table's top left
 * corner. Paint then draws at origin, which SetOrigin places. Paint only reads what Layout stored,
 * so Layout must run first. Clear resets every field, including the column count.
 */
#include "usr/hall/ardcolorscale.h"

#include <algorithm>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"

void TColorScale::Clear() {
  count = 0;
  title[0] = note[0] = faceName[0] = '\0';
  titleRect = noteRect = TRect{};
  titlePos = notePos = TPoint{};
  titleSize = noteSize = TSize{};
  // The default font height is 10 pixels until SetFont is called.
  size = 10;
  origin = TPoint{};
  extent = TSize{};
}

void TColorScale::SetFont(const char* name, int size) {
  CDE_ASSERT(name != NULL && size >= 0);
  StrCopy(faceName, name, sizeof faceName);
  // A size of 0 is raised to 1.
  this->size = std::max(size, 1);
}

void TColorScale::SetTitle(const char* str) {
  CDE_ASSERT(str != NULL);
  StrCopy(title, str, sizeof title);
}

void TColorScale::SetNote(const char* str) {
  CDE_ASSERT(str != NULL);
  StrCopy(note, str, sizeof note);
}

void TColorScale::AddStep(const COLORREF* color, const char* str1, const char* str2) {
  // Columns beyond kMaxSteps are dropped silently, before the asserts run.
  if (count >= kMaxSteps) return;
  CDE_ASSERT(str1 != NULL && str2 != NULL);
  TColorScaleStep& s = steps[count];
  s.hasColor = color != nullptr;
  if (color != nullptr) s.color = *color;
  StrCopy(s.text1, str1, sizeof s.text1);
  StrCopy(s.text2, str2, sizeof s.text2);
  ++count;
}

void TColorScale::Layout(TDC& dc, TSize* out) {
  CDE_ASSERT(count > 0);
  const TFont font(faceName, -size, FW_NORMAL, false, false, DEFAULT_CHARSET);
  const TFont oldFont = dc.SelectObject(font);

  titleSize = dc.GetTextExtent(title);
  noteSize = dc.GetTextExtent(note);
  int W = 0, H = 0;
  for (int i = 0; i < count; ++i) {
    TColorScaleStep& s = steps[i];
    s.text1Size = dc.GetTextExtent(s.text1);
    s.text2Size = dc.GetTextExtent(s.text2);
    // W is taken only over columns that have a box, so every boxed column gets the same width. H
    // is the tallest text of any column.
    if (s.hasColor) W = std::max({W, s.text1Size.cx, s.text2Size.cx});
    H = std::max({H, s.text1Size.cy, s.text2Size.cy});
  }
  for (int i = 0; i < count; ++i) {
    TColorScaleStep& s = steps[i];
    // Example: with W = 70, a boxed column whose texts are 40 and 55 wide becomes 70, while a
    // plain column with the same texts stays 55.
    const int w = s.hasColor ? W : std::max(s.text1Size.cx, s.text2Size.cx);
    s.text1Size = s.text2Size = s.boxSize = TSize{w, H};
  }

  int zeroWidth = 0;
  // The width of '0' is taken while the table's font is still selected, before the old font comes
  // back.
  dc.GetCharWidth('0', '0', &zeroWidth);
  dc.SelectObject(oldFont);
  // The line height is taken on the screen, as for every label of the plan.
  TScreenDC screen;
  screen.SelectObject(font);
  TEXTMETRIC tm;
  screen.GetTextMetrics(tm);
  const int mx = zeroWidth / 3;
  const int my = tm.tmHeight / 12;

  titleRect = TRect{0, 0, titleSize.cx + 2 * mx, titleSize.cy + 2 * my};
  titlePos = TPoint{mx, my};
  int x = 0;
  const int y = titleRect.bottom;
  for (int i = 0; i < count; ++i) {
    TColorScaleStep& s = steps[i];
    // A column stacks its box at 4*my, text1 at H+6*my and text2 at 2H+8*my, in a row 3H+9*my
    // high. With H = 20 and my = 2, the row is 78 high, the box spans 8 to 28, and the texts start
    // at 32 and 56.
    s.row = TRect{x, y, x + s.boxSize.cx + 2 * mx, y + 3 * H + 9 * my};
    s.boxPos = TPoint{x + mx, y + 4 * my};
    s.text1Pos = TPoint{x + mx, y + H + 6 * my};
    s.text2Pos = TPoint{x + mx, y + 2 * H + 8 * my};
    // Columns sit side by side, each one starting where the previous one ends.
    x = s.row.right;
  }
  // All rows are equally high, so the first row's bottom is the top of the note.
  const int b = steps[0].row.bottom;
  noteRect = TRect{0, b, noteSize.cx + 2 * mx, b + noteSize.cy + 2 * my};
  notePos = TPoint{mx, b + my};
  // The table is as wide as the widest of the title, the note and the row of columns, and reaches
  // down to the note's bottom.
  extent = TSize{std::max({titleRect.right, noteRect.right, steps[count - 1].row.right}), noteRect.bottom};
  if (out != nullptr) *out = extent;
}

void TColorScale::Paint(TDC& dc) {
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const TFont oldFont = dc.SelectObject(TFont(faceName, -size, FW_NORMAL, false, false, AnsiCharset()));
  const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
  const int ox = origin.x, oy = origin.y;
  // The rule under the title runs from the title's left margin to the table's full width.
  if (title[0] != '\0') {
    dc.TextOut(ox + titlePos.x, oy + titlePos.y, title);
    const TPen oldPen = dc.SelectObject(TPen(RGB(0, 0, 0), 1, PS_SOLID));
    dc.MoveTo(ox + titlePos.x, oy + titleRect.bottom);
    dc.LineTo(ox + extent.cx, oy + titleRect.bottom);
    dc.SelectObject(oldPen);
  }
  for (int i = 0; i < count; ++i) {
    const TColorScaleStep& s = steps[i];
    if (s.hasColor) {
      const TBrush oldBrush = dc.SelectObject(TBrush(s.color));
      // NULL_PEN leaves the box without an outline, so only the fill shows.
      const TPen oldPen = dc.SelectObject(TPen::Stock(NULL_PEN));
      dc.Rectangle(ox + s.boxPos.x, oy + s.boxPos.y, ox + s.boxPos.x + s.boxSize.cx,
                   oy + s.boxPos.y + s.boxSize.cy);
      dc.SelectObject(oldPen);
      dc.SelectObject(oldBrush);
    }
    dc.TextOut(ox + s.text1Pos.x, oy + s.text1Pos.y, s.text1);
    dc.TextOut(ox + s.text2Pos.x, oy + s.text2Pos.y, s.text2);
  }
  if (note[0] != '\0') dc.TextOut(ox + notePos.x, oy + notePos.y, note);
  // Font, text colour and background mode are restored, so the context is left as it was.
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}
