// Layout of plan axes: captions, scale, tick labels, margins and alignment.
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcmath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Pixels needed by one tick label of an axis; zero when the axis shows none. The
// widths come from the context, the height from the screen.
TSize LabelExtent(TDC& dc, const TEdcAxes& a, bool xAxis, int tx, int ty) {
  const int digits = xAxis ? a.xDigits : a.yDigits;
  const int flag = xAxis ? EDC_AxXAXIS : EDC_AxYAXIS;
  // An axis that is switched off, or that has no digits, reserves no room.
  if (digits <= 0 || !(a.flags & flag)) return {0, 0};
  const TFont font(a.faceName ? a.faceName : "", a.fontSize, FW_NORMAL, false, false, DEFAULT_CHARSET);
  const TFont old = dc.SelectObject(font);
  TSize s;
  // Room for digits zeros, one point and one minus sign in the context's font. Example: 3 digits
  // with '0' 7, '.' 3 and '-' 4 pixels wide gives 28.
  s.cx = digits * dc.GetTextExtent("0").cx + dc.GetTextExtent(".").cx + dc.GetTextExtent("-").cx;
  // The context's font is put back before the screen is measured.
  dc.SelectObject(old);
  TScreenDC screen;
  screen.SelectObject(font);
  TEXTMETRIC tm;
  screen.GetTextMetrics(tm);
  s.cy = tm.tmHeight;
  // X labels sit below or above their ticks, so the gap adds to the height; y labels sit beside
  // theirs, so it adds to the width.
  if (xAxis) s.cy += ty;
  else s.cx += tx;
  return s;
}

TSize CaptionExtent(const TEdcText& item, int tx, int ty) {
  TRect r;
  item.GetRect(r);
  TSize s{r.Width(), r.Height()};
  // A caption with no width or height gets no gap, so an empty caption takes no room.
  if (s.cx != 0 && s.cy != 0) {
    s.cx += tx;
    s.cy += ty;
  }
  return s;
}

// Plot pixels of one direction, shrunk so that labels standing beside the zero
// line keep their room `side` between it and the edge.
int Fit(double min, double max, int total, int lo, int hi, int side, bool atMax) {
  CDE_ASSERT(max > min);
  // f is the share of the range on the side where the labels stand, away from the zero line.
  const double part = atMax ? max : -min;
  const double f = part / (max - min);
  int len = total - lo - hi;
  // If the plot's part on that side plus its edge margin is less than side, the length is solved
  // so that the other part, its margin and side fill total. Example: -1..1, total 100, margins 5
  // and side 60 give 45 + 5 - 60 < 0, so len becomes (100 - 5 - 60) / 0.5 = 70. Checking f < 1
  // avoids a division by zero.
  if (len * f + (atMax ? hi : lo) - side < 0 && f < 1) len = int((total - (atMax ? lo : hi) - side) / (1 - f));
  return len;
}

void AppendExponentNote(char* text, int r) {
  char note[32];
  std::snprintf(note, sizeof note, "\n(x10^%d^)", r);
  // With an empty caption, note + 1 skips the line break so the note stands alone.
  StrAppend(text, text[0] ? note : note + 1, 256);
}

}  // namespace

int TEdcAxes::LabelExponent(double min, double max, int expOffset, int digits, int* digitLimit) {
  int e = 0;
  const double m = SplitPow10(std::max(-min, max), e);
  const int ee = e - expOffset;
  int r, d;
  // Example with e - expOffset of 5 and 3 digits: d is 3 and r is 2. With ee 1, r is 0 and every
  // digit is used.
  if (ee <= 1) {
    r = ee - 1;
    d = digits;
  } else {
    d = std::min(digits, ee);
    r = ee - d;
  }
  if (digitLimit) *digitLimit = int(std::pow(10.0, d) * m);
  return r;
}

double TEdcAxes::FirstTick(double min, double step) {
  const double q = min / step;
  // A small relative tolerance is taken off before ceil, so a quotient of 3.0000000000000004
  // caused by rounding gives 3, not 4.
  return std::ceil(q - 1e-12 * std::max(1.0, std::fabs(q)));
}

TEdcAxesLabel* TEdcAxes::MakeTickLabels(TEdcAxesLabel* old, double min, double max, int expOffset, int digits,
                                        int fitCount, double* stepOut) {
  // The old chain is freed even when fitCount is 0, so callers must store the result, as Layout
  // does.
  delete old;
  if (stepOut) *stepOut = 0;
  if (fitCount <= 0) return nullptr;
  // The ranges always hold 0, so span is the longer of the two sides of the zero line.
  const double span = std::max(-min, max);
  int limit = 0;
  const int r = LabelExponent(min, max, expOffset, digits, &limit);
  // n is the number of label intervals on the longer side: fitCount - 1 scaled by that side's
  // share, capped by the digit limit. Example: fitCount 11 on -2..8 gives 8.
  const int n = std::min(limit, int((fitCount - 1) * span / (max - min)));
  if (n <= 0) return nullptr;
  int e = 0;
  const double m = SplitPow10(span / n, e);
  CDE_ASSERT(m < 1);
  static const double table[] = {0.1, 0.2, 0.5, 1.0};
  int i = 1;
  while (i < 3 && table[i] <= m) ++i;
  const double pow = std::pow(10.0, e);
  double step = table[i - 1] * pow;
  if (span / (n + 1) >= step) step = table[i] * pow;
  if (stepOut) *stepOut = step;

  char format[16];
  // The format is built as %0.8lg, so labels show up to 8 significant digits.
  std::snprintf(format, sizeof format, "%%0.%dlg", 8);
  // Labels are divided by the same power that the caption's exponent note shows.
  const double divisor = std::pow(10.0, r + expOffset);
  TEdcAxesLabel* chain = nullptr;
  // Values as whole multiples of the step, so no error accumulates.
  for (double k = FirstTick(min, step);; k += 1) {
    // A first tick that the tolerance let fall just below min is raised onto min.
    double v = std::max(k * step, min);  // never below the range
    // The tolerance keeps a tick at max despite rounding, and the negated test also stops on NaN.
    if (!(v < max + 1e-5 * step)) break;
    // Rounding residue near zero is set to exactly 0, so it prints as 0.
    if (std::fabs(v) < 1e-9 * step) v = 0;
    auto* label = new (std::nothrow) TEdcAxesLabel;
    if (!label) {
      CdeRaise(XALLOC, __FILE__, __LINE__);  // the labels made so far stay
      break;
    }
    label->value = v;
    std::snprintf(label->text, sizeof label->text, format, v / divisor);
    // Prepending leaves the largest value first.
    label->next = chain;
    chain = label;
  }
  return chain;
}

void TEdcAxes::Layout(TDC& dc, TRect& rect, double scale, bool isotropic, int hAlign, int vAlign) {
  rect = rect.Normalized();
  const int W = rect.Width(), H = rect.Height();
  // tx and ty are 5 points in this context's pixels at scale 1, the gap used between axes, ticks,
  // labels and captions.
  const int tx = InchToPixelX(dc, 5.0 / 72, 1.0);
  const int ty = InchToPixelY(dc, 5.0 / 72, 1.0);

  // The x caption goes left when less than 30 % of the x range lies right of 0.
  const bool xCaptionLeft = xMax < 0.3 * (xMax - xMin);
  const bool yLabelsLeft = xMax > 0;
  const bool xLabelsAbove = yMax <= 0;
  // The y caption goes to whichever end of the y axis has more of the range.
  const bool yCaptionTop = -yMin <= yMax;

  // Captions.
  const int wMax = int(W * 0.3);
  xCaptionText[0] = 0;
  if (xCaption && (flags & EDC_AxXAXIS)) StrAppend(xCaptionText, xCaption, 256);
  int r = LabelExponent(xMin, xMax, xExpOffset, xDigits, nullptr);
  if (r != 0 && xDigits > 0 && (flags & EDC_AxXAXIS)) AppendExponentNote(xCaptionText, r);
  yCaptionText[0] = 0;
  if (yCaption && (flags & EDC_AxYAXIS)) StrAppend(yCaptionText, yCaption, 256);
  r = LabelExponent(yMin, yMax, yExpOffset, yDigits, nullptr);
  if (r != 0 && yDigits > 0 && (flags & EDC_AxYAXIS)) AppendExponentNote(yCaptionText, r);

  const TSize xl = LabelExtent(dc, *this, true, tx, ty);
  const TSize yl = LabelExtent(dc, *this, false, tx, ty);
  // Captions are laid out only when the y labels fit in the caption width.
  decorated = wMax > yl.cx;
  xCaptionItem.Clear();
  yCaptionItem.Clear();
  if (decorated) {
    const struct {
      TEdcText& item;
      const char* text;
      uint32_t style;
    } captions[] = {{xCaptionItem, xCaptionText, xCaptionLeft ? EDC_TsLEFT : EDC_TsRIGHT},
                    {yCaptionItem, yCaptionText, yLabelsLeft ? EDC_TsRIGHT : EDC_TsLEFT}};
    for (const auto& c : captions) {
      c.item.SetText(c.text);
      if (faceName) c.item.SetFont(faceName, fontSize, charset);
      c.item.SetStyle(c.style);
      c.item.Format(dc, EDC_TwWORDS, wMax);
    }
  }
  const TSize xc = decorated ? CaptionExtent(xCaptionItem, tx, ty) : TSize{0, 0};
  const TSize yc = decorated ? CaptionExtent(yCaptionItem, tx, ty) : TSize{0, 0};

  // Margins.
  const int a = xl.cx / 2, b = xl.cx / 2;
  int c = yl.cy / 2 + yc.cy, d = yl.cy / 2;
  // c is the top margin and d the bottom one; the y caption's height goes to whichever end it
  // stands at.
  if (!yCaptionTop) std::swap(c, d);
  const int wy = std::max(yc.cx, yl.cx);
  const int hx = xc.cy + xl.cy;

  // Scale.
  plotRect = TRect(0, 0, W, H);
  CDE_ASSERT(scale > 0);
  drawScale = scale;
  int plotW = W, plotH = H;
  if (decorated) {
    plotW = Fit(xMin, xMax, W, a, b, wy, !yLabelsLeft);
    plotH = Fit(yMin, yMax, H, d, c, hx, xLabelsAbove);
    // If the decorations would take more than 30 % of either direction, the axes are laid out
    // bare.
    if (plotW < 0.7 * W || plotH < 0.7 * H) {
      decorated = false;
      plotW = W;
      plotH = H;
      xCaptionItem.Clear();
      yCaptionItem.Clear();
    }
  }
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  // sx is the inches per unit that fill plotW. Example: 960 pixels at 96 dpi over the range 0..5
  // gives 2.
  double sx = (double(plotW) / dpiX) / (xMax - xMin);
  double sy = (double(plotH) / dpiY) / (yMax - yMin);
  // The scale limits are in inches per unit at 100 %, so they are multiplied by the zoom before
  // they cap the scale.
  const double limX = xScaleLimit * drawScale, limY = yScaleLimit * drawScale;
  if (limX > 0 && limX < sx) sx = limX;
  if (limY > 0 && limY < sy) sy = limY;
  if (isotropic) sx = sy = std::min(sx, sy);
  xInchPerUnit = sx;
  yInchPerUnit = sy;
  xPixelPerUnit = dpiX * sx;
  yPixelPerUnit = dpiY * sy;
  // The plot is resized to the range at the chosen scale, which may be smaller than the block.
  plotW = RoundToInt((xMax - xMin) * xPixelPerUnit);
  plotH = RoundToInt((yMax - yMin) * yPixelPerUnit);
  plotRect.right = plotW;
  plotRect.bottom = plotH;

  // Tick labels.
  int fitX = 0, fitY = 0;
  // Each label needs its width plus 0.7 / xDigits of it as a gap, and the + 1 counts both ends.
  // Example: 300 pixels, 30-pixel labels and 7 digits give 10.
  if (xDigits > 0 && (flags & EDC_AxXAXIS)) fitX = int(plotW / (xl.cx * (1 + 0.7 / xDigits)) + 1);
  if (yDigits > 0 && (flags & EDC_AxYAXIS)) fitY = int(plotH / (2.2 * yl.cy) + 1);
  xLabels = MakeTickLabels(xLabels, xMin, xMax, xExpOffset, xDigits, fitX, &tickStepX);
  yLabels = MakeTickLabels(yLabels, yMin, yMax, yExpOffset, yDigits, fitY, &tickStepY);

  // Placement.
  const int left = std::abs(LengthToPixelX(xMin)), right = std::abs(LengthToPixelX(xMax));
  const int top = std::abs(LengthToPixelY(yMax)), bottom = std::abs(LengthToPixelY(yMin));
  if (!decorated) {
    extentRect = plotRect;
    origin = TPoint(left, top);
  } else {
    // Each margin is at least the label overhang, or whatever room the side decorations need
    // beyond the plot's part on that side.
    int L = std::max(a, (yLabelsLeft ? wy : 0) - left);
    const int T = std::max(c, (xLabelsAbove ? hx : 0) - top);
    const int R = std::max(b, (yLabelsLeft ? 0 : wy) - right);
    const int B = std::max(d, (xLabelsAbove ? 0 : hx) - bottom);
    int freeW = W - L - plotW - R;
    const int freeH = H - T - plotH - B;
    // q is the width the x caption needs beyond the plot part and margin on its side. The extra
    // room is clamped to the free width.
    const int q = xCaptionLeft ? (yLabelsLeft ? yl.cx : 0) - left - a : (yLabelsLeft ? 0 : yl.cx) - right - b;
    const int extra = std::clamp(xc.cx + q, 0, std::max(freeW, 0));
    if (xCaptionLeft) L += extra;
    freeW -= extra;
    plotRect = TRect(L, T, L + plotW, T + plotH);
    // The extent covers only the used part, with unused room dropped at right and bottom; Align
    // then positions it.
    extentRect = TRect(0, 0, W - freeW, H - freeH);
    origin = TPoint(L + left, T + top);
    // The x caption is placed in a band hx above and below the x axis, on the side chosen above.
    xCaptionItem.Place(TRect(extentRect.left, origin.y - hx, extentRect.right, origin.y + hx),
                       xCaptionLeft ? EDC_AlLEFT : EDC_AlRIGHT, xLabelsAbove ? EDC_AlTOP : EDC_AlBOTTOM);
    yCaptionItem.Place(TRect(origin.x - yc.cx, extentRect.top, origin.x + yc.cx, extentRect.bottom),
                       yLabelsLeft ? EDC_AlLEFT : EDC_AlRIGHT, yCaptionTop ? EDC_AlTOP : EDC_AlBOTTOM);
    for (TEdcAxesLabel* l = xLabels; l; l = l->next) {
      l->x = WorldToPixelX(l->value);
      l->y = origin.y;
    }
    for (TEdcAxesLabel* l = yLabels; l; l = l->next) {
      l->x = origin.x;
      l->y = WorldToPixelY(l->value);
    }
  }

  // The rect passed in is returned holding the extent that was used.
  Align(rect, hAlign, vAlign);
  rect = extentRect;
}

void TEdcAxes::Align(const TRect& rect, int hAlign, int vAlign) {
  // Ordering the ends lets an unnormalised rect align the same way.
  const int lo = std::min(rect.left, rect.right), hi = std::max(rect.left, rect.right);
  int dx;
  if (hAlign == EDC_AlRIGHT) dx = hi - extentRect.right;
  else if (hAlign == EDC_AlCENTER) dx = (rect.left + rect.right) / 2 - (extentRect.left + extentRect.right) / 2;
  else dx = lo - extentRect.left;
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  int dy;
  if (vAlign == EDC_AlBOTTOM) dy = bottom - extentRect.bottom;
  else if (vAlign == EDC_AlCENTER) dy = (rect.top + rect.bottom) / 2 - (extentRect.top + extentRect.bottom) / 2;
  else dy = top - extentRect.top;

  extentRect = extentRect.Offset(dx, dy);
  plotRect = plotRect.Offset(dx, dy);
  origin = TPoint(origin.x + dx, origin.y + dy);
  // Undecorated axes show no captions or labels, so those are not moved.
  if (!decorated) return;
  for (TEdcText* item : {&xCaptionItem, &yCaptionItem}) {
    TRect r;
    item->GetRect(r);
    // The caption rect is offset and placed left/top, so its text keeps the same place inside it.
    item->Place(r.Offset(dx, dy), EDC_AlLEFT, EDC_AlTOP);
  }
  for (TEdcAxesLabel* chain : {xLabels, yLabels})
    for (TEdcAxesLabel* l = chain; l; l = l->next) {
      l->x += dx;
      l->y += dy;
    }
}
