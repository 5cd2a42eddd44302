// Pictures: an off-screen bitmap (with a memory context that its owner draws
// into) shown in a display rectangle of page pixels: stretched onto the screen,
// or through a device-independent copy of its bits onto a printer.
#pragma once
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

// The top-left corner that places an extent in rect by the alignment codes
// (horizontal 1 left, 2 right, 5 centred; vertical 3 top, 4 bottom, 5 centred;
// any other code as left or top). Shared by the picture and the logo.
TPoint AlignedOrigin(const TRect& rect, const TSize& size, int hAlign, int vAlign);

class TEdcPicture {
 public:
  TEdcPicture(int width, int height);
  explicit TEdcPicture(const TSize& size) : TEdcPicture(size.cx, size.cy) {}
  TEdcPicture(const TEdcPicture&) = delete;
  TEdcPicture& operator=(const TEdcPicture&) = delete;

  // rect is normalised, sized into (keeping the bitmap's proportions when
  // asked), aligned, and returned as the display rectangle.
  void Place(TRect& rect, bool keepAspect, int hAlign, int vAlign);
  void SetSize(const TSize& size, bool keepAspect);
  void Align(const TRect& rect, int hAlign, int vAlign);
  void GetRect(TRect& rect) const;
  void ResetSize();
  // The part of the display rectangle inside clip, on a screen or bitmap...
  void Draw(TDC& dc, const TRect& clip);
  // ... or on a printer, through 24-bit device-independent bits (XALLOC when
  // there is no memory for them).
  void Print(TDC& dc, const TRect& clip);

  // Destroyed in reverse: the context goes before the bitmap.
  TBitmap bitmap;
  TMemoryDC dc;  // the owner draws the picture through it
  TPoint position;
  TSize size;
};
