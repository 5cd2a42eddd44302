// Painting of plan axes: axis lines, ticks, labels, captions and the dotted grid.
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"

#include <algorithm>
#include <cmath>

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

void TEdcAxes::Paint(TDC& dc, const TRect& /*area*/) {
  // The context's state is saved here and restored at the end, so drawing leaves it as it found
  // it.
  const int oldRop = dc.SetROP2(rop);
  const int oldBk = dc.SetBkMode(TRANSPARENT);
  const unsigned oldAlign = dc.GetTextAlign();
  const COLORREF oldText = dc.GetTextColor();
  const TFont oldFont = dc.GetFont();
  const TPen oldPen = dc.GetPen();

  const TFont font(faceName ? faceName : "", fontSize, FW_NORMAL, false, false, DEFAULT_CHARSET);
  int h;
  {
    // Label height is taken from screen metrics, as in LabelExtent, so the drawn labels match the
    // room laid out for them.
    TScreenDC screen;
    screen.SelectObject(font);
    TEXTMETRIC tm;
    screen.GetTextMetrics(tm);
    h = tm.tmHeight;
  }
  dc.SelectObject(TPen(color, 1, PS_SOLID));

  const bool xAxis = flags & EDC_AxXAXIS, yAxis = flags & EDC_AxYAXIS;
  if (xAxis) {
    dc.MoveTo(plotRect.left, origin.y);
    dc.LineTo(plotRect.right, origin.y);
    if (decorated) {
      const bool above = yMax <= 0;
      int t = InchToPixelY(dc, 5.0 / 72, 1.0);
      if (above) t = -t;
      dc.SelectObject(font);
      dc.SetTextColor(color);
      dc.SetTextAlign(TA_CENTER | (above ? TA_BOTTOM : TA_TOP));
      for (const TEdcAxesLabel* l = xLabels; l; l = l->next) {
        // The tick and label where the y axis crosses are skipped, so they don't collide with the
        // other axis.
        if (yAxis && l->x == origin.x) continue;
        dc.MoveTo(l->x, l->y);
        // Each tick is half the gap plus one pixel long, and its label sits a full gap away from
        // the axis.
        dc.LineTo(l->x, l->y + Sign(t) + t / 2);
        dc.TextOut(l->x, l->y + t, l->text);
      }
      TEdcText& item = xCaptionItem;
      item.colour = color;
      item.Draw(dc);
    }
  }
  if (yAxis) {
    dc.MoveTo(origin.x, plotRect.top);
    dc.LineTo(origin.x, plotRect.bottom);
    if (decorated) {
      const bool left = xMax > 0;
      int t = InchToPixelX(dc, 5.0 / 72, 1.0);
      if (left) t = -t;
      dc.SelectObject(font);
      dc.SetTextColor(color);
      dc.SetTextAlign((left ? TA_RIGHT : TA_LEFT) | TA_TOP);
      for (const TEdcAxesLabel* l = yLabels; l; l = l->next) {
        if (xAxis && l->y == origin.y) continue;
        dc.MoveTo(l->x, l->y);
        dc.LineTo(l->x + Sign(t) + t / 2, l->y);
        // The label's top is raised by half its height to centre it on the tick.
        dc.TextOut(l->x + t, l->y - h / 2, l->text);
      }
      yCaptionItem.colour = color;
      yCaptionItem.Draw(dc);
    }
  }
  if (flags & EDC_AxGRID) {
    dc.SelectObject(TPen(color, 1, PS_DOT));
    const bool ticks = flags & EDC_AxTICKGRID;
    // The tick grid reuses the steps of the last layout; otherwise the grid uses the set grid
    // steps.
    const double stepX = ticks ? tickStepX : gridX;
    if (stepX > 0)
      for (double k = FirstTick(xMin, stepX);; k += 1) {
        const double v = std::max(k * stepX, xMin);
        if (!(v < xMax + 1e-5 * stepX)) break;
        const int px = WorldToPixelX(v);
        // Grid lines that fall on an axis are skipped.
        if (yAxis && px == origin.x) continue;
        dc.MoveTo(px, plotRect.top);
        dc.LineTo(px, plotRect.bottom);
      }
    const double stepY = ticks ? tickStepY : gridY;
    if (stepY > 0)
      for (double k = FirstTick(yMin, stepY);; k += 1) {
        const double v = std::max(k * stepY, yMin);
        if (!(v < yMax + 1e-5 * stepY)) break;
        const int py = WorldToPixelY(v);
        if (xAxis && py == origin.y) continue;
        dc.MoveTo(plotRect.left, py);
        dc.LineTo(plotRect.right, py);
      }
  }

  // Restored in reverse order of change.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldText);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldBk);
  dc.SetROP2(oldRop);
}
