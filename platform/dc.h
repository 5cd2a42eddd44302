// Device contexts: drawing with pens, brushes, fonts and raster operations into a
// window's backing image or a bitmap, as GDI does it. Coordinates are logical:
// device = logical + viewport origin (MM_TEXT only). Pen and brush output goes
// through the raster operation (SetROP2) bitwise on the pixels; text and blits
// do not. Lines leave out their last pixel; rectangles, ellipses and rounded
// rectangles leave out their right and bottom edges.
#pragma once
#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

#include <memory>
#include <vector>

class TWindow;

struct TEXTMETRIC {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  bool tmItalic = false;
  bool tmUnderlined = false;
  int tmCharSet = 0;
};

class TDC {
 public:
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  virtual ~TDC();

  // Drawing objects. Each returns the object it replaces.
  TPen SelectObject(const TPen& pen);
  TBrush SelectObject(const TBrush& brush);
  TFont SelectObject(const TFont& font);
  void SelectStockObject(int id);
  void RestorePen();  // the pen the context started with
  void RestoreBrush();
  void RestoreFont();
  void RestoreObjects();
  const TPen& GetPen() const;
  const TBrush& GetBrush() const;
  const TFont& GetFont() const;

  // Modes and colours; each setter returns the previous value.
  int SetROP2(int rop);
  int GetROP2() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF color);  // CLR_NONE keeps the current colour
  COLORREF GetTextColor() const;
  unsigned SetTextAlign(unsigned flags);
  unsigned GetTextAlign() const;
  int SetMapMode(int mode);  // MM_TEXT only
  int SetStretchBltMode(int mode);
  int SetPolyFillAlternate(bool alternate);  // ALTERNATE (true, default) or WINDING

  // Origins: the viewport origin moves logical coordinates, the brush origin
  // (device coordinates) aligns hatches and patterns.
  TPoint SetViewportOrg(const TPoint& origin);
  TPoint OffsetViewportOrg(const TPoint& delta);
  TPoint GetViewportOrg() const;
  TPoint SetBrushOrg(const TPoint& origin);
  TPoint GetBrushOrg() const;

  // Clipping (logical rectangles, kept in device coordinates).
  void SelectClipRect(const TRect* rect);  // null removes the clip
  void IntersectClipRect(const TRect& rect);
  bool GetClipBox(TRect& rect) const;  // false when nothing can be drawn

  // Saving: SaveDC returns a level; RestoreDC(-1) restores the last one.
  int SaveDC();
  bool RestoreDC(int level = -1);

  int GetDeviceCaps(int index) const;

  // Lines and shapes.
  void MoveTo(int x, int y);
  void MoveTo(const TPoint& p) { MoveTo(p.x, p.y); }
  TPoint GetCurrentPosition() const;
  bool LineTo(int x, int y);
  bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
  bool Polyline(const TPoint* points, int count);
  bool Polygon(const TPoint* points, int count);
  // Several closed figures filled together (holes by the fill mode), each outlined.
  bool PolyPolygon(const TPoint* points, const int* counts, int figures);
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const TRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const TRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
  bool RoundRect(const TRect& r, const TPoint& corner);
  // FillRect and FrameRect paint with the brush regardless of the raster operation.
  bool FillRect(const TRect& r, const TBrush& brush);
  bool FrameRect(const TRect& r, const TBrush& brush);
  bool InvertRect(const TRect& r);
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF GetPixel(int x, int y) const;

  // Text (Windows-1252). len < 0: up to the terminating zero.
  bool TextOut(int x, int y, const char* text, int len = -1);
  TSize GetTextExtent(const char* text, int len = -1) const;
  bool GetTextMetrics(TEXTMETRIC& metrics) const;
  bool GetCharWidth(unsigned first, unsigned last, int* widths) const;

  // Blits from another context (SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY,
  // DSTINVERT, BLACKNESS, WHITENESS). A monochrome source takes this context's
  // text colour for 0 bits and background colour for 1 bits.
  bool BitBlt(const TRect& dest, const TDC& src, const TPoint& srcOrigin, unsigned rop = SRCCOPY);
  bool StretchBlt(const TRect& dest, const TDC& src, const TRect& srcRect, unsigned rop = SRCCOPY);

  struct State;  // layer use
  struct Impl;

 protected:
  TDC();
  void Attach(std::shared_ptr<struct TRasterImage> target);
  std::unique_ptr<Impl> impl_;
  friend class TMemoryDC;
};

// A context on a window's client area (its backing image); drawing shows at the
// next blit. The paint cycle hands the window a context of this kind.
class TClientDC : public TDC {
 public:
  explicit TClientDC(TWindow& window);
};
using TWindowDC = TClientDC;

// A context on a bitmap; it starts with a 1 x 1 monochrome bitmap selected.
class TMemoryDC : public TDC {
 public:
  TMemoryDC();
  explicit TMemoryDC(const TDC& compatible);
  TBitmap SelectObject(const TBitmap& bitmap);  // returns the bitmap it replaces
  using TDC::SelectObject;
  void RestoreBitmap();
  const TBitmap& GetBitmap() const;

 private:
  TBitmap selected_;
  TBitmap initial_;
};

// An information context of the screen (96 pixels per inch): text metrics and
// device capabilities; drawing goes into a 1 x 1 scratch picture.
class TScreenDC : public TDC {
 public:
  TScreenDC();
};
