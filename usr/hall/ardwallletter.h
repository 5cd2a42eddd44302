// The key of the wall letters under the floor plan: a small frame standing for
// the hall with the letters A, B, C, D outside its bottom, right, top and left
// edges (the walls along y = 0, at x = length, along y = width, at x = 0).
#pragma once
#include "platform/wintypes.h"

class TDC;

class TWallLetterFrame {
 public:
  TRect frame{};          // device pixels
  TPoint letterPos[4]{};  // text origins of A, B, C, D
  char faceName[80] = "";
  int size = 10;          // font height in pixels, at least 1

  void SetFont(const char* name, int size);
  // The frame is the box less the width of "M" at the sides and the text height
  // at the top and bottom; each letter is centred on its edge outside the frame.
  void Layout(TDC& dc, const TRect& box);
  void Paint(TDC& dc);
};
