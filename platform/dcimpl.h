// Inside the layer only (Qt): the state of a device context. A context draws
// into a raster picture (windows, bitmaps), or, as a printer's context, through
// a QPainter onto a paged vector device; each primitive of dc.cpp hands itself
// to its vector form (dcvector.cpp) when the context has a vector device.
#pragma once
#include "platform/dcclip.h"
#include "platform/dc.h"
#include "platform/raster.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

struct TDC::State {
  TPen pen;
  TBrush brush;
  TFont font;
  int rop = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  unsigned textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  bool alternate = true;
  TPoint viewport;
  TPoint brushOrg;
  bool hasClip = false;
  QRect clip;  // device coordinates
  TPoint position;  // logical
};

// A printer's page as a context sees it: the painter on the device, the page's
// size in device pixels, the resolution and the printable region's offset.
struct TVectorDevice {
  QPainter* painter = nullptr;
  QSize size;
  int dpiX = 600, dpiY = 600;
  QPoint physicalOffset;
  QSize physicalSize;
};

struct TDC::Impl {
  std::shared_ptr<TRasterImage> target;
  TVectorDevice* vec = nullptr;  // a printer's context: drawing goes here instead
  State s;
  std::vector<State> saved;
  int stylePos = 0;  // where the pen's dash pattern stands along the current path

  QImage& Image() const { return target->image; }
  // The part of the device drawing may touch.
  QRect Drawable() const {
    QRect r = vec ? QRect(QPoint(0, 0), vec->size) : target->image.rect();
    return s.hasClip ? r.intersected(s.clip) : r;
  }
  // Held within dcclip::kLimit, so that no later sum overflows.
  QPoint Dev(int x, int y) const { return dcclip::Offset(x, y, s.viewport.x, s.viewport.y); }
};

namespace dcshared {
const std::vector<int>& DashPattern(int style);
QRgb Rop2(int rop, QRgb pen, QRgb dst);
QRgb BlitRop(unsigned rop, QRgb s, QRgb d);
int TextWidth(const QFontMetrics& m, const QString& s);
}  // namespace dcshared

// The vector forms of the primitives (device coordinates). A raster operation is
// applied as on white paper: the pen's colour combined with white.
enum TVecShapeKind { VecRectShape, VecEllipseShape, VecRoundShape };
bool VecPolyline(TDC::Impl& d, const std::vector<QPoint>& pts, bool closed);
bool VecPolygon(TDC::Impl& d, const std::vector<QPoint>& pts);
bool VecPolyPolygon(TDC::Impl& d, const std::vector<std::vector<QPoint>>& figures);
bool VecShape(TDC::Impl& d, const TRect& r, TVecShapeKind kind, const TPoint& corner);
bool VecFill(TDC::Impl& d, const TRect& r, const TBrush& brush, bool frameOnly);
COLORREF VecSetPixel(TDC::Impl& d, const QPoint& p, COLORREF color);
bool VecText(TDC::Impl& d, const QString& text, const QFont& font, const QRect& cell, int baseline);
bool VecImage(TDC::Impl& d, const QImage& part, const QRect& dest, unsigned rop, bool smooth);
int VecDeviceCaps(const TDC::Impl& d, int index);
