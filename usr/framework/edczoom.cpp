/*
 * Keeps a zoom percentage either as the current one of up to EDC_ZOOM_PRESETMAX presets or as a
 * custom value, where current -1 selects the custom one. Every stored percentage passes through
 * Stored, and Clamp then bounds all of them by the page's pixel size at 100%. FitPercentPixels
 * turns a page and a window size into a fit percentage. ZoomChoiceFrom builds the dialog's list
 * from the presets, and ZoomChoiceTo reads the user's pick or typed text back.
 */
#include "usr/framework/edczoom.h"

#include "lib/exception.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcres.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Percentages below 1 become 100: Stored(0) = 100, Stored(1) = 1.
int Stored(int percentage) { return percentage < 1 ? 100 : percentage; }
}

TEdcZoomPresets::TEdcZoomPresets(int percentage) : current(-1), custom(Stored(percentage)) {}

void TEdcZoomPresets::Add(int percentage, int stringId) {
  if (count >= EDC_ZOOM_PRESETMAX) return;
  percent[count] = Stored(percentage);
  ids[count] = stringId;
  ++count;
}

int TEdcZoomPresets::PresetPercent(int presetIndex) const {
  CDE_ASSERT(presetIndex >= 0 && presetIndex < count);
  return percent[presetIndex];
}

const char* TEdcZoomPresets::PresetName(int presetIndex, int maxlen) const {
  CDE_ASSERT(presetIndex >= 0 && presetIndex < count);
  CDE_ASSERT(maxlen >= 0);
  // One static buffer is overwritten on each call, so callers must use or copy the name before the
  // next call.
  static char buffer[256];
  buffer[0] = 0;
  if (ids[presetIndex] != 0) {
    std::snprintf(buffer, sizeof buffer, "%s", LoadResString(ids[presetIndex]));
    // Example: maxlen 5 keeps five characters and maxlen 0 gives "". snprintf already stops at
    // 255.
    buffer[std::min(maxlen, 255)] = 0;
  }
  return buffer;
}

void TEdcZoomPresets::SetCurrent(int presetIndex) {
  CDE_ASSERT(presetIndex >= 0);
  // An index at or past count is stored as it is, and Percent then falls back to the custom
  // percentage.
  current = presetIndex;
}

void TEdcZoomPresets::SetCustom(int percentage) {
  current = -1;
  custom = Stored(percentage);
}

int TEdcZoomPresets::Percent() const {
  if (current >= 0 && current < count) return percent[current];
  return custom;
}

void TEdcZoomPresets::Clamp(const TDC& dc, const TEdcDimension& page) {
  const int pw = InchToPixelX(dc, page.Width(), 1.0);
  const int ph = InchToPixelY(dc, page.Height(), 1.0);
  int lower = 100, upper = 100;
  if (pw >= 1 && ph >= 1) {
    // Example: a page of 850 x 1100 pixels gives upper 800000 / 1100 = 727 (7997 px) and lower
    // 10000 / 850 + 1 = 12 (102 px). A page under one pixel forces 100.
    upper = std::max(1, 800000 / std::max(pw, ph));
    lower = std::clamp(10000 / std::min(pw, ph) + 1, 1, upper);
  }
  // Only the values are bounded; current keeps pointing where it did.
  for (int i = 0; i < count; ++i) percent[i] = std::clamp(percent[i], lower, upper);
  custom = std::clamp(custom, lower, upper);
}

int FitPercentPixels(int pw, int ph, int aw, int ah, int mode) {
  if (pw < 1 || ph < 1) return 100;
  const double scaleX = double(aw) / pw, scaleY = double(ah) / ph;
  CDE_ASSERT(scaleX >= 0 && scaleY >= 0);
  double p;
  switch (mode) {
    // Example: page 850 x 1100 in a window of 425 x 1100 gives scaleX 0.5 and scaleY 1. WHOLE
    // gives 50, FILL 100 and WIDTH 50, and an unknown mode gives 100.
    case EDC_FIT_WHOLE: p = 100 * std::min(scaleX, scaleY); break;
    case EDC_FIT_FILL: p = 100 * std::max(scaleX, scaleY); break;
    case EDC_FIT_WIDTH: p = 100 * scaleX; break;
    default: p = 100; break;
  }
  // The cap keeps the conversion to int in range. The fraction is then dropped and the result is
  // at least 1, so 49.9 gives 49 and an empty window gives 1.
  p = std::min(p, double(INT_MAX));
  return std::max(1, int(p));
}

int TEdcZoomPresets::FitPercent(const TDC& dc, const TEdcDimension& page, int availWidth, int availHeight, int mode) {
  return FitPercentPixels(InchToPixelX(dc, page.Width(), 1.0), InchToPixelY(dc, page.Height(), 1.0),
                          availWidth, availHeight, mode);
}

TEdcZoomChoice ZoomChoiceFrom(const TEdcZoomPresets& presets) {
  TEdcZoomChoice c;
  char line[256];
  for (int i = 0; i < presets.Count(); ++i) {
    // Cutting the name to 224 characters leaves room for " (", a ten-digit number, "%)" and the
    // NUL.
    std::snprintf(line, sizeof line, "%s (%d%%)", presets.PresetName(i, 224), presets.PresetPercent(i));
    c.items.push_back(line);
  }
  if (presets.CurrentIndex() != -1) {
    c.selIndex = presets.CurrentIndex();
    // A current index past the list leaves selText empty while selIndex still holds it.
    if (c.selIndex >= 0 && c.selIndex < int(c.items.size())) c.selText = c.items[std::size_t(c.selIndex)];
  } else {
    std::snprintf(line, sizeof line, "%d%%", presets.Percent());
    c.selText = line;
  }
  return c;
}

void ZoomChoiceTo(TEdcZoomPresets& presets, const TEdcZoomChoice& choice) {
  // A picked line wins over any typed text.
  if (choice.selIndex >= 0) {
    presets.SetCurrent(choice.selIndex);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s", choice.selText.c_str());
  // strtol saturates where a plain string-to-int conversion would overflow.
  errno = 0;
  long v = std::strtol(text, nullptr, 10);
  // Example: "150%" gives 150, while "abc" gives 0, which SetCustom stores as 100.
  presets.SetCustom(int(std::clamp(v, long(INT_MIN), long(INT_MAX))));
}
