// Inside the layer only (Qt): the pixels behind bitmaps and window backing
// images, colour conversions, and the Qt application every window needs.
#pragma once
#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>

// A 32-bit picture (QImage::Format_RGB32) that device contexts draw into.
struct TRasterImage {
  QImage image;
  bool mono = false;  // a monochrome bitmap: only black and white pixels
  int dpiX = 96, dpiY = 96;
  // Called after drawing changed a part of the picture (a window blits it).
  std::function<void(const QRect&)> changed;
  void Changed(const QRect& r) { if (changed && !r.isEmpty()) changed(r); }
};

std::shared_ptr<TRasterImage> MakeRasterImage(int width, int height, bool mono = false);

// 0xFFRRGGBB pixel <-> 0x00BBGGRR colour value.
inline QRgb PixelOf(COLORREF c) {
  c = ResolveColor(c);
  return 0xFF000000u | (QRgb(GetRValue(c)) << 16) | (QRgb(GetGValue(c)) << 8) | QRgb(GetBValue(c));
}
inline COLORREF ColorOf(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

QFont ToQFont(const TFont& font);

inline QRect ToQRect(const TRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

// Creates the process's Qt application on first use (windows, fonts and cursors
// need one); false when there is no window system at all.
bool EnsureGuiApp();
