// The primitives of a printer's context: the same geometry as the raster
// context (lines leave out their last pixel, rectangles their right and bottom
// edges), drawn as vector paths through a QPainter. Paper is white, so a raster
// operation becomes a colour: the pen's colour combined with white (R2_NOT and
// an XOR with white draw black, R2_NOP draws nothing).
#include "platform/dcimpl.h"

#include <QPainterPath>

#include <algorithm>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

// The colour a pen or brush leaves on white paper; false when it leaves nothing.
bool OnPaper(int rop, QRgb src, QColor& out) {
  if (rop == R2_NOP) return false;
  out = QColor::fromRgb(dcshared::Rop2(rop, src, kWhite));
  return true;
}

void Prepare(TDC::Impl& d) {
  QPainter& p = *d.vec->painter;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setClipRect(d.Drawable());
}

bool MakePen(const TDC::Impl& d, QPen& pen) {
  const TPen& tp = d.s.pen;
  if (tp.IsNull()) return false;
  QColor c;
  if (!OnPaper(d.s.rop, PixelOf(tp.Color()), c)) return false;
  const int w = std::max(1, tp.Width());
  pen = QPen(c, w);
  if (w > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const std::vector<int>& dash = dcshared::DashPattern(tp.Style());
    if (!dash.empty()) {
      QList<qreal> pattern;
      for (int v : dash) pattern.append(v);
      pen.setDashPattern(pattern);
    }
  }
  return true;
}

Qt::BrushStyle HatchStyle(int hatch) {
  switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

bool MakeBrush(const TDC::Impl& d, const TBrush& tb, int rop, QBrush& brush) {
  QColor c;
  switch (tb.GetKind()) {
    case TBrush::Hollow: return false;
    case TBrush::Solid:
      if (!OnPaper(rop, PixelOf(tb.Color()), c)) return false;
      brush = QBrush(c);
      return true;
    case TBrush::Hatched:
      if (!OnPaper(rop, PixelOf(tb.Color()), c)) return false;
      brush = QBrush(c, HatchStyle(tb.Hatch()));
      return true;
    case TBrush::Pattern: {
      const TBitmap& bm = tb.PatternBitmap();
      if (!bm.IsValid() || bm.Width() <= 0 || bm.Height() <= 0) return false;
      QImage img = bm.Image()->image.copy();
      if (bm.IsMonochrome()) {
        const QRgb fg = PixelOf(d.s.textColor), bg = PixelOf(d.s.bkColor);
        for (int y = 0; y < img.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
          for (int x = 0; x < img.width(); ++x) line[x] = (line[x] & 0xFFFFFF) ? bg : fg;
        }
      }
      brush = QBrush(img);
      brush.setTransform(QTransform::fromTranslate(d.s.brushOrg.x, d.s.brushOrg.y));
      return true;
    }
  }
  return false;
}

// A filled and outlined path: the fill covers the interior, the outline runs
// through the centres of the edge pixels.
void FillAndStroke(TDC::Impl& d, const QPainterPath& interior, const QPainterPath& outline) {
  Prepare(d);
  QPainter& p = *d.vec->painter;
  QBrush brush;
  if (!d.s.brush.IsNull() && MakeBrush(d, d.s.brush, d.s.rop, brush)) {
    if (d.s.brush.GetKind() == TBrush::Hatched && d.s.bkMode == OPAQUE) p.fillPath(interior, QColor::fromRgb(PixelOf(d.s.bkColor)));
    p.fillPath(interior, brush);
  }
  QPen pen;
  if (MakePen(d, pen)) p.strokePath(outline, pen);
}

}  // namespace

namespace {

// The page grown by the pen's width: what is cut away never shows on it.
QRectF PageCut(const TDC::Impl& d) { return dcclip::Grown(d.Drawable(), d.s.pen.IsNull() ? 2 : d.s.pen.Width() + 2); }

// The pieces of the polyline on the page, through the centres of the pixels.
QPainterPath LinePath(const TDC::Impl& d, const std::vector<QPoint>& pts, bool closed) {
  QPainterPath path;
  const auto runs = dcclip::Polyline(pts, closed, PageCut(d));
  for (const auto& run : runs) {
    path.moveTo(run[0] + QPointF(0.5, 0.5));
    for (std::size_t i = 1; i < run.size(); ++i) path.lineTo(run[i] + QPointF(0.5, 0.5));
  }
  // A closed outline wholly on the page keeps its join at the first corner.
  if (closed && runs.size() == 1 && runs[0].size() == pts.size() + 1) path.closeSubpath();
  return path;
}

// The polygon cut to the page, through the centres of the pixels.
void AddArea(const TDC::Impl& d, QPainterPath& path, const std::vector<QPoint>& pts) {
  QPolygonF poly;
  for (const QPointF& q : dcclip::Polygon(pts, PageCut(d))) poly << q + QPointF(0.5, 0.5);
  if (poly.isEmpty()) return;
  path.addPolygon(poly);
  path.closeSubpath();
}

}  // namespace

bool VecPolyline(TDC::Impl& d, const std::vector<QPoint>& pts, bool closed) {
  if (pts.size() < 2) return false;
  QPen pen;
  if (!MakePen(d, pen)) return true;
  Prepare(d);
  d.vec->painter->strokePath(LinePath(d, pts, closed), pen);
  return true;
}

bool VecPolygon(TDC::Impl& d, const std::vector<QPoint>& pts) {
  QPainterPath area;
  AddArea(d, area, pts);
  area.setFillRule(d.s.alternate ? Qt::OddEvenFill : Qt::WindingFill);
  FillAndStroke(d, area, LinePath(d, pts, true));
  return true;
}

bool VecPolyPolygon(TDC::Impl& d, const std::vector<std::vector<QPoint>>& figures) {
  QPainterPath area, outline;
  for (const auto& pts : figures) {
    AddArea(d, area, pts);
    outline.addPath(LinePath(d, pts, true));
  }
  area.setFillRule(d.s.alternate ? Qt::OddEvenFill : Qt::WindingFill);
  FillAndStroke(d, area, outline);
  return true;
}

bool VecShape(TDC::Impl& d, const TRect& r, TVecShapeKind kind, const TPoint& corner) {
  const bool pen = !d.s.pen.IsNull();
  const QRectF edge(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
  const QRectF area(r.left, r.top, r.Width() - (pen ? 0 : 1), r.Height() - (pen ? 0 : 1));
  QPainterPath interior, outline;
  switch (kind) {
    case VecRectShape:
      interior.addRect(pen ? QRectF(r.left, r.top, r.Width(), r.Height()) : QRectF(r.left, r.top, r.Width(), r.Height()));
      outline.addRect(edge);
      break;
    case VecEllipseShape:
      interior.addEllipse(area);
      outline.addEllipse(edge);
      break;
    case VecRoundShape: {
      const qreal rx = std::min<qreal>(std::abs(corner.x) / 2.0, edge.width() / 2);
      const qreal ry = std::min<qreal>(std::abs(corner.y) / 2.0, edge.height() / 2);
      interior.addRoundedRect(area, rx, ry);
      outline.addRoundedRect(edge, rx, ry);
      break;
    }
  }
  FillAndStroke(d, interior, outline);
  return true;
}

bool VecFill(TDC::Impl& d, const TRect& r, const TBrush& brush, bool frameOnly) {
  QBrush b;
  if (!MakeBrush(d, brush, R2_COPYPEN, b)) return true;
  Prepare(d);
  QPainter& p = *d.vec->painter;
  const QRect q = ToQRect(r);
  if (!frameOnly) {
    p.fillRect(q, b);
    return true;
  }
  p.fillRect(QRect(q.left(), q.top(), q.width(), 1), b);
  p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), b);
  p.fillRect(QRect(q.left(), q.top(), 1, q.height()), b);
  p.fillRect(QRect(q.right(), q.top(), 1, q.height()), b);
  return true;
}

COLORREF VecSetPixel(TDC::Impl& d, const QPoint& at, COLORREF color) {
  Prepare(d);
  d.vec->painter->fillRect(QRect(at, QSize(1, 1)), QColor::fromRgb(PixelOf(color)));
  return ResolveColor(color);
}

bool VecText(TDC::Impl& d, const QString& text, const QFont& font, const QRect& cell, int baseline) {
  Prepare(d);
  QPainter& p = *d.vec->painter;
  if (d.s.bkMode == OPAQUE) p.fillRect(cell, QColor::fromRgb(PixelOf(d.s.bkColor)));
  p.setFont(font);
  p.setPen(QColor::fromRgb(PixelOf(d.s.textColor)));
  // The characters sit at the whole-pixel advances the layout measured.
  QFontMetrics m(font);
  int at = cell.left();
  int runStart = 0;
  for (int i = 0; i <= text.size(); ++i) {
    // Runs without blanks go out in one piece; the advances are kept by placing
    // each run at the sum of the widths before it.
    if (i == text.size() || text[i] == QChar(' ')) {
      if (i > runStart) p.drawText(QPoint(at, baseline), text.mid(runStart, i - runStart));
      at += dcshared::TextWidth(m, text.mid(runStart, i - runStart));
      if (i < text.size()) at += m.horizontalAdvance(QChar(' '));
      runStart = i + 1;
    }
  }
  return true;
}

bool VecImage(TDC::Impl& d, const QImage& part, const QRect& dest, unsigned rop, bool smooth) {
  QImage img = part;
  if (rop != SRCCOPY) {
    img = part.copy();
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) line[x] = dcshared::BlitRop(rop, line[x], kWhite);
    }
  }
  Prepare(d);
  QPainter& p = *d.vec->painter;
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p.setRenderHint(QPainter::LosslessImageRendering, true);  // a map's colours stay exact
  p.drawImage(dest, img);
  return true;
}

int VecDeviceCaps(const TDC::Impl& d, int index) {
  const TVectorDevice& v = *d.vec;
  switch (index) {
    case LOGPIXELSX: return v.dpiX;
    case LOGPIXELSY: return v.dpiY;
    case HORZRES: return v.size.width();
    case VERTRES: return v.size.height();
    case PHYSICALWIDTH: return v.physicalSize.width();
    case PHYSICALHEIGHT: return v.physicalSize.height();
    case PHYSICALOFFSETX: return v.physicalOffset.x();
    case PHYSICALOFFSETY: return v.physicalOffset.y();
    case HORZSIZE: return int(std::lround(v.size.width() * 25.4 / v.dpiX));
    case VERTSIZE: return int(std::lround(v.size.height() * 25.4 / v.dpiY));
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    default: return 0;
  }
}
