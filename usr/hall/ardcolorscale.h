// The colour table under the floor plan that explains the irradiation map: a
// title line, a row of columns (an optional colour box over two texts each) and
// a note line. Pixel values belong to the context of the last layout; positions
// inside the table are relative to its top-left corner.
#pragma once
#include "platform/wintypes.h"

class TDC;

struct TColorScaleStep {
  bool hasColor = false;
  COLORREF color = 0;
  char text1[256] = "";
  char text2[256] = "";
  TRect row{};  // the whole column
  TPoint boxPos{};
  TSize boxSize{};
  TPoint text1Pos{};
  TSize text1Size{};
  TPoint text2Pos{};
  TSize text2Size{};
};

class TColorScale {
 public:
  static constexpr int kMaxSteps = 20;

  int count;
  TColorScaleStep steps[kMaxSteps];
  char title[256];
  TRect titleRect;
  TPoint titlePos;
  TSize titleSize;
  char note[256];
  TRect noteRect;
  TPoint notePos;
  TSize noteSize;
  char faceName[256];
  int size;  // font height in pixels, at least 1
  TPoint origin;
  TSize extent;

  TColorScale() { Clear(); }
  void Clear();
  void SetFont(const char* name, int size);
  void SetTitle(const char* text);
  void SetNote(const char* text);
  // A column with a box of *color, or without a box for NULL; ignored once all
  // columns are in use.
  void AddStep(const COLORREF* color, const char* str1, const char* str2);
  // Arranges everything for dc and returns the table's extent; needs a step.
  void Layout(TDC& dc, TSize* size);
  void SetOrigin(const TPoint& p) { origin = p; }
  void Paint(TDC& dc);
};
