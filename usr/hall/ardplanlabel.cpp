/*
 * Drawing helpers shared by the plan's sprites and layers: marking the application document
 * modified, building the label font, measuring a digit width and line height, drawing a centred
 * label, and choosing a label background by sprite state. The helpers that measure or draw select
 * the font into the context and put back everything they change before returning.
 */
#include "usr/hall/ardplanlabel.h"

#include "platform/dc.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawsprite.h"

void ArdMarkModified() { GetAppDocument()->SetModified(); }

TFont ArdLabelFont(const char* face, int size) {
  return TFont(face != nullptr ? face : "", -size, FW_NORMAL, false, false, DEFAULT_CHARSET);
}

void ArdLabelMetrics(TDC& dc, const TFont& font, int& zeroWidth, int& height) {
  const TFont old = dc.SelectObject(font);
  zeroWidth = 0;
  dc.GetCharWidth('0', '0', &zeroWidth);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  height = tm.tmHeight;
  dc.SelectObject(old);
}

void ArdDrawLabel(TDC& dc, const TFont& font, COLORREF color, const TPoint& centre, const char* text) {
  const int mode = dc.SetBkMode(TRANSPARENT);
  const TFont old = dc.SelectObject(font);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  const COLORREF oldColor = dc.SetTextColor(color);
  const unsigned align = dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(centre.x, centre.y - tm.tmHeight / 2, text);
  dc.SetTextAlign(align);
  dc.SetTextColor(oldColor);
  dc.SelectObject(old);
  dc.SetBkMode(mode);
}

COLORREF ArdLabelBackground(const TEdcDrawSprite& spr) {
  const COLORREF* colors = spr.GetColors();
  // Both bits must be set: a sprite that is only active or only selected still gets colors[3].
  const std::uint32_t both = EDC_SsACTIVE | EDC_SsSELECTED;
  return (spr.GetState() & both) == both ? colors[4] : colors[3];
}
