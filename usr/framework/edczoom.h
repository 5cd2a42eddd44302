// Zoom presets: up to ten named percentages that pagination rebuilds for the
// current window and page, which one is current, and a custom percentage; the
// fit rule and the clamp that keeps a page between 100 and 8000 pixels.
#pragma once
#include <string>
#include <vector>

class TDC;
class TEdcDimension;

enum : int { EDC_ZOOM_PRESETMAX = 10 };

// Fit modes of FitPercent.
enum : int {
  EDC_FIT_WHOLE = 1,  // the whole page is visible
  EDC_FIT_FILL = 2,   // the page fills the window in its larger ratio
  EDC_FIT_WIDTH = 3,  // the page width fits
};

class TEdcZoomPresets {
 public:
  int percent[EDC_ZOOM_PRESETMAX] = {};
  int ids[EDC_ZOOM_PRESETMAX] = {};  // string-table ids of the names (0 = no name)
  int count = 0;
  int current = 0;  // -1: the custom percentage is current
  int custom = 100;

  TEdcZoomPresets() = default;  // no presets, the first one current, custom 100
  explicit TEdcZoomPresets(int percentage);  // no presets, custom current

  void Clear() { count = 0; }
  void Add(int percentage, int stringId);  // an eleventh is ignored
  int Count() const { return count; }
  int PresetPercent(int index) const;
  // The preset's name in a shared 256-byte buffer, cut to maxlen characters.
  const char* PresetName(int index, int maxlen) const;
  int CurrentIndex() const { return current; }
  void SetCurrent(int index);
  void SetCustom(int percentage);
  int Percent() const;
  double Scale() const { return Percent() * 0.01; }
  // Keeps every percentage within what the page allows on the device.
  void Clamp(const TDC& dc, const TEdcDimension& page);
  static int FitPercent(const TDC& dc, const TEdcDimension& page, int availWidth, int availHeight, int mode);
};

// The fit rule on a page of pw x ph pixels at 100 % in aw x ah pixels.
int FitPercentPixels(int pw, int ph, int aw, int ah, int mode);

// The zoom dialog's list: one "name (p%)" line per preset; the selected line, or
// with the custom percentage current the text "p%" for the edit field.
struct TEdcZoomChoice {
  std::vector<std::string> items;
  int selIndex = -1;
  std::string selText;
};
TEdcZoomChoice ZoomChoiceFrom(const TEdcZoomPresets& presets);
// Reads the choice back: a picked line makes that preset current; a typed text
// is read as a decimal integer (leading blanks, sign, digits; the rest ignored,
// no digits gives 0) and becomes the custom percentage.
void ZoomChoiceTo(TEdcZoomPresets& presets, const TEdcZoomChoice& choice);
