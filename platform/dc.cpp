/*
 * Implements the GDI-style device context over a TRasterImage, or, when impl_->vec is set, hands
 * each call to the Vec* functions. Lines, shapes and rectangle fills are drawn in two stages: a
 * Shape records for every pixel of its clipped box whether brush, pen or a dash gap covers it,
 * taken from Qt's aliased rasterizer, a Bresenham walk or the wide-pen outlines; Combine then
 * writes each pixel of the box once through the ROP2, brush and background mode. Logical
 * coordinates become device pixels through Impl::Dev and are cut to Impl::Drawable. Blits copy a
 * source rectangle, convert between monochrome and colour, scale it and combine it by a raster
 * operation. The drawing state lives in Impl::s, which SaveDC and RestoreDC copy whole.
 */
#include "platform/dc.h"
#include "platform/dcimpl.h"
#include "platform/dcwide.h"
#include "platform/raster.h"
#include "platform/textcodec.h"
#include "platform/window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Dash patterns of styled 1-pixel pens (on, off, ...).
const std::vector<int>& DashPattern(int style) {
  // The empty pattern stands for a solid pen: PlotPolyline then finds a period of 0 and plots
  // every step, and StrokeCosmetic draws a single plain pass.
  static const std::vector<int> solid{};
  // Lengths are steps along the walk, alternating on and off; dot {3, 3} repeats every 6 steps.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6}, dashdotdot{9, 3, 3, 3, 3, 3};
  // Any other style, solid and unknown ones alike, gets no gaps.
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    default: return solid;
  }
}

// Pixel codes of a shape: what covers each pixel.
enum : unsigned char { kNone = 0, kBrush = 1, kPen = 2, kGap = 3 };

// One primitive's pixels inside the drawable box, each set once.
class Shape {
 public:
  // Codes are kept row by row for the box; a box with negative width or height gets no storage and
  // is Empty.
  explicit Shape(const QRect& box) : box_(box), codes_(std::size_t(std::max(box.width(), 0)) * std::size_t(std::max(box.height(), 0)), kNone) {}
  const QRect& Box() const { return box_; }
  bool Empty() const { return box_.isEmpty(); }
  // No bounds check: callers pass only points inside the box, as Combine does by walking the box.
  unsigned char At(int x, int y) const { return codes_[Index(x, y)]; }
  // Points outside the box are dropped, so line walks may run past its edge. A later code
  // overwrites an earlier one, which lets the pen drawn after the fill win.
  void Plot(int x, int y, unsigned char code) {
    if (box_.contains(x, y)) codes_[Index(x, y)] = code;
  }
  // Right and bottom are exclusive: FillRect(2, 3, 5, 4) covers x 2 to 4 on row 3, cut to the box.
  void FillRect(int l, int t, int r, int b, unsigned char code) {  // corner rectangle
    QRect q = QRect(l, t, r - l, b - t).intersected(box_);
    for (int y = q.top(); y <= q.bottom(); ++y)
      for (int x = q.left(); x <= q.right(); ++x) codes_[Index(x, y)] = code;
  }
  // Covers the pixels Qt's aliased rasterizer sets for the path (filled) or for
  // a pen (stroked).
  void Render(const QPainterPath& path, const QPen* pen, bool alternate, unsigned char code) {
    if (box_.isEmpty()) return;
    // The painter lives only in the inner block and ends before Take reads the mask, so all
    // drawing has reached it.
    QImage mask = Mask();
    {
      QPainter p(&mask);
      Aim(p);
      if (pen) {
        p.setPen(*pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
      } else {
        QPainterPath filled(path);
        // alternate selects even-odd filling, otherwise the nonzero winding rule.
        filled.setFillRule(alternate ? Qt::OddEvenFill : Qt::WindingFill);
        p.fillPath(filled, QColor(255, 255, 255));
      }
    }
    Take(mask, code);
  }
  // A mask over the box for a painter that Aim has set up to draw in device
  // pixels with Qt's aliased rasterizer; Take covers every pixel drawn.
  QImage Mask() const {
    // One byte per pixel; Take treats any nonzero byte as covered.
    QImage mask(box_.size(), QImage::Format_Alpha8);
    mask.fill(0);
    return mask;
  }
  // Antialiasing off gives whole pixels; the translation puts the box's top-left corner on mask
  // pixel (0, 0).
  void Aim(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-box_.left(), -box_.top());
  }
  // Mask rows and columns are already relative to the box, so the index skips Index's offset.
  void Take(const QImage& mask, unsigned char code) {
    for (int y = 0; y < box_.height(); ++y) {
      const uchar* line = mask.constScanLine(y);
      for (int x = 0; x < box_.width(); ++x)
        if (line[x]) codes_[std::size_t(y) * std::size_t(box_.width()) + std::size_t(x)] = code;
    }
  }

 private:
  // Row-major offset from the box's top-left corner, which is 0.
  std::size_t Index(int x, int y) const {
    return std::size_t(y - box_.top()) * std::size_t(box_.width()) + std::size_t(x - box_.left());
  }
  QRect box_;
  std::vector<unsigned char> codes_;
};

// Walks a line from a towards b, leaving out the last pixel, and plots the
// steps that fall in the box: plot(x, y, step). The walk starts at the box, so
// that a line far longer than the box costs no more than the box.
template <class F>
void LinePixels(const QPoint& a, const QPoint& b, const QRect& box, F plot) {
  const long dx = std::labs(long(b.x()) - a.x()), dy = std::labs(long(b.y()) - a.y());
  const long sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  long first = 0, last = -1;
  // The loop runs from first to last; with the starting values 0 and -1 it would plot nothing.
  dcclip::WalkRange(a, b, box, first, last);
  long x = 0, y = 0, err = 0;
  // WalkAt places x, y and the error term where the walk from a stands after first steps, so the
  // pixels match those of a walk from a.
  dcclip::WalkAt(a, b, first, x, y, err);
  // i counts steps from a, not from the box, so dash phases agree however much of the line is cut
  // off.
  for (long i = first; i <= last; ++i) {
    plot(int(x), int(y), i);
    // Bresenham step: x moves when the doubled error exceeds -dy, y when it is below dx; on a
    // diagonal both move.
    const long e2 = 2 * err;
    if (e2 > -dy) { err -= dy; x += sx; }
    if (e2 < dx) { err += dx; y += sy; }
  }
}

// Combines pen and destination colours bit by bit by the binary raster operation.
QRgb Rop2(int rop, QRgb pen, QRgb dst) {
  QRgb r;
  switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(pen | dst); break;
    case R2_MASKNOTPEN: r = ~pen & dst; break;
    case R2_NOTCOPYPEN: r = ~pen; break;
    case R2_MASKPENNOT: r = pen & ~dst; break;
    case R2_NOT: r = ~dst; break;
    case R2_XORPEN: r = pen ^ dst; break;
    case R2_NOTMASKPEN: r = ~(pen & dst); break;
    case R2_MASKPEN: r = pen & dst; break;
    case R2_NOTXORPEN: r = ~(pen ^ dst); break;
    case R2_NOP: r = dst; break;
    case R2_MERGENOTPEN: r = ~pen | dst; break;
    case R2_MERGEPEN: r = pen | dst; break;
    case R2_MERGEPENNOT: r = pen | ~dst; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    // Codes not listed copy the pen, as R2_COPYPEN does.
    default: r = pen; break;  // R2_COPYPEN
  }
  // Negation also flips the alpha byte, so only the 24 colour bits are kept and the result made
  // opaque: R2_XORPEN of white over 0x123456 gives 0xFFEDCBA9.
  return 0xFF000000u | (r & 0xFFFFFFu);
}

// Whether the hatch line passes through (x, y) of the 8 by 8 cell; HS_FDIAGONAL marks (3, 3) but
// not (3, 4).
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

// Remainder in [0, m) for negative a too: Mod(-3, 8) is 5 where % gives -3, so pixels left of the
// brush origin continue the tile.
int Mod(int a, int m) { int r = a % m; return r < 0 ? r + m : r; }

// The brush's colour at a device pixel; false where it leaves the pixel alone.
bool BrushPixel(const TBrush& brush, const TDC::State& s, int x, int y, QRgb& out) {
  switch (brush.GetKind()) {
    case TBrush::Solid: out = PixelOf(brush.Color()); return true;
    case TBrush::Hollow: return false;
    case TBrush::Hatched:
      // Hatches and patterns are anchored at the brush origin, so fills with equal origins line
      // up.
      if (HatchBit(brush.Hatch(), Mod(x - s.brushOrg.x, 8), Mod(y - s.brushOrg.y, 8))) {
        out = PixelOf(brush.Color());
        return true;
      }
      // Between hatch lines the background shows only in opaque mode; in transparent mode the
      // pixel keeps its colour.
      if (s.bkMode != OPAQUE) return false;
      out = PixelOf(s.bkColor);
      return true;
    case TBrush::Pattern: {
      const TBitmap& bm = brush.PatternBitmap();
      // An invalid or empty pattern bitmap paints nothing.
      if (!bm.IsValid() || bm.Width() <= 0 || bm.Height() <= 0) return false;
      QRgb p = bm.Image()->image.pixel(Mod(x - s.brushOrg.x, bm.Width()), Mod(y - s.brushOrg.y, bm.Height()));
      // A monochrome pattern takes the context's colours: white bits (nonzero RGB) become the
      // background colour, black bits the text colour.
      if (bm.IsMonochrome()) out = (p & 0xFFFFFF) ? PixelOf(s.bkColor) : PixelOf(s.textColor);
      else out = p;
      return true;
    }
  }
  return false;
}

// Monochrome targets keep only black and white.
void KeepMono(TRasterImage& t, const QRect& box) {
  // Threshold on the channel sum: 384 is an average of 128, so (128, 128, 128) turns white and
  // (127, 127, 127) black.
  if (!t.mono) return;
  QRect r = box.intersected(t.image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(t.image.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x)
      line[x] = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) >= 384) ? 0xFFFFFFFFu : 0xFF000000u;
  }
}

// Puts the shape's pixels on the target through the raster operation.
void Combine(TDC::Impl& d, const Shape& shape, const TBrush& brush, int rop) {
  // The shape's box was cut to the drawable area; nothing is left when it missed.
  if (shape.Empty()) return;
  const TDC::State& s = d.s;
  QRgb pen = PixelOf(s.pen.Color());
  QRgb bk = PixelOf(s.bkColor);
  const QRect& box = shape.Box();
  QImage& img = d.Image();
  // Each pixel of the box is visited once, so a pixel covered by several strokes meets the
  // destination a single time and an XOR does not cancel itself.
  for (int y = box.top(); y <= box.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      QRgb src;
      switch (shape.At(x, y)) {
        // Pixels the brush leaves alone (hollow, or hatch gaps when transparent) skip the raster
        // operation and keep the destination.
        case kBrush: if (!BrushPixel(brush, s, x, y, src)) continue; break;
        case kPen: src = pen; break;
        // Gaps of a dashed pen get the background colour only in opaque mode.
        case kGap: if (s.bkMode != OPAQUE) continue; src = bk; break;
        default: continue;
      }
      // Brush, pen and gap pixels all pass through the same raster operation.
      line[x] = Rop2(rop, src, line[x]);
    }
  }
  // The monochrome threshold and the change notice cover the whole box, also where nothing was
  // written.
  KeepMono(*d.target, box);
  d.target->Changed(box);
}

// Plots a 1-pixel styled polyline into the shape; the dash pattern continues
// from pos.
void PlotPolyline(Shape& shape, const std::vector<QPoint>& pts, bool closed, int style, int& pos) {
  const std::vector<int>& dash = DashPattern(style);
  // The pattern's full length; 0 for a solid pen.
  int period = 0;
  for (int v : dash) period += v;
  auto segment = [&](const QPoint& a, const QPoint& b) {
    // The pattern runs on along the steps left out.
    const long start = pos;
    LinePixels(a, b, shape.Box(), [&](int x, int y, long step) {
      unsigned char code = kPen;
      if (period) {
        // The phase of this step within the pattern; the loop finds the on or off run it falls in.
        // With dot {3, 3}, step 4 gives p 4, past the first 3, so entry 1, a gap.
        int p = int((start + step) % period), i = 0;
        while (p >= dash[std::size_t(i)]) { p -= dash[std::size_t(i)]; ++i; }
        code = (i % 2 == 0) ? kPen : kGap;
      }
      shape.Plot(x, y, code);
    });
    // The walk takes max(|dx|, |dy|) steps and leaves out the end point, which the next segment
    // plots as its first, so the phase advances by exactly that count.
    const long steps = std::max(std::labs(long(b.x()) - a.x()), std::labs(long(b.y()) - a.y()));
    // max(period, 1) keeps the modulo off zero; a solid pen keeps pos at 0.
    pos = int((start + steps) % std::max(period, 1));
  };
  std::size_t n = pts.size();
  for (std::size_t i = 0; i + 1 < n; ++i) segment(pts[i], pts[i + 1]);
  // The closing segment ends at the first point and leaves it out, so that point is not plotted
  // twice; an open polyline leaves out its last point.
  if (closed && n > 1) segment(pts[n - 1], pts[0]);
}

// The polygon cut to the box.
QPolygonF ClippedPolygon(const std::vector<QPoint>& pts, const QRectF& box) {
  QPolygonF poly;
  // dcclip::Polygon gives the figure cut to the box, so the fill sees only coordinates near the
  // drawable area.
  for (const QPointF& p : dcclip::Polygon(pts, box)) poly << p;
  return poly;
}

// A wide pen: round caps and joins around the path through pixel centres. The
// stroker's outline runs over itself wherever the path does; the winding rule
// fills their union (merging the outline into one first, as simplified() does,
// costs the square of its crossings).
void StrokeWide(Shape& shape, const QPainterPath& centerline, int width) {
  // The half-pixel shift puts integer coordinates on pixel centres; false selects winding fill,
  // covering the union of the self-overlapping outline.
  shape.Render(dcwide::Outline(centerline.translated(0.5, 0.5), width), nullptr, false, kPen);
}

// A wide pen along the runs of a polyline that the box holds, each filled into
// one mask as pieces of a few segments: one outline of a long line that runs
// back and forth has very many edges on the same rows, which the fill pays for
// row by row. The mask takes a pixel once however many pieces cover it. The
// outline of an inner join turns at the vertex's pixel centre, which the fill
// may then leave out although the pen covers it all around: the vertices of the
// runs that have length are set on their own.
void StrokeWideLine(Shape& shape, const std::vector<QPoint>& pts, bool closed, const QRectF& box, int width) {
  if (shape.Empty()) return;
  // dcclip::Polyline splits the polyline into the runs that lie in the box.
  const auto runs = dcclip::Polyline(pts, closed, box);
  QImage mask = shape.Mask();
  {
    QPainter p(&mask);
    shape.Aim(p);
    const QBrush white(QColor(255, 255, 255));
    std::vector<QPointF> line;
    for (const auto& run : runs) {
      line.clear();
      for (const QPointF& q : run) line.push_back(q + QPointF(0.5, 0.5));
      // Each piece is filled on its own into the shared mask; overlaps do not matter, as Take only
      // asks whether a pixel was touched.
      dcwide::Pieces(line, width, [&](const QPainterPath& piece) { p.fillPath(piece, white); });
    }
  }
  shape.Take(mask, kPen);
  for (const auto& run : runs) {
    // Runs whose points all coincide, and empty runs, have no length and get no vertex pixels.
    if (std::all_of(run.begin(), run.end(), [&](const QPointF& p) { return p == run[0]; })) continue;
    // The floor of the unshifted point is the pixel the vertex stands on.
    for (const QPointF& p : run) shape.Plot(int(std::floor(p.x())), int(std::floor(p.y())), kPen);
  }
}

// A 1-pixel outline of a curve drawn by Qt's cosmetic pen, with the gaps of a
// styled pen marked.
void StrokeCosmetic(Shape& shape, const QPainterPath& path, int style) {
  QPen solid(QColor(255, 255, 255), 0);
  // A cosmetic pen of width 0 draws one pixel wide.
  solid.setCosmetic(true);
  const std::vector<int>& dash = DashPattern(style);
  if (dash.empty()) { shape.Render(path, &solid, true, kPen); return; }
  // For a styled pen the whole outline is first marked as gap, then the dashes are drawn over it
  // as pen, so the off parts keep kGap and get the background colour in opaque mode.
  shape.Render(path, &solid, true, kGap);
  QPen dashed(solid);
  QList<qreal> pattern;
  for (int v : dash) pattern.append(v);
  dashed.setDashPattern(pattern);
  shape.Render(path, &dashed, true, kPen);
}

// A rectangle in device pixels (normalized unless told), its corners held
// within the device limit.
TRect DevRect(const TDC::Impl& d, const TRect& r, bool normalize = true) {
  // FillRect, FrameRect and InvertRect pass false, so their rectangle is used as given.
  const TRect n = normalize ? r.Normalized() : r;
  const QPoint a = d.Dev(n.left, n.top), b = d.Dev(n.right, n.bottom);
  return TRect(a.x(), a.y(), b.x(), b.y());
}

QRect BoxOf(const std::vector<QPoint>& pts, int grow) {
  // pts must hold a point; each caller passes at least two.
  int l = pts[0].x(), t = pts[0].y(), r = l, b = t;
  for (const QPoint& p : pts) { l = std::min(l, p.x()); t = std::min(t, p.y()); r = std::max(r, p.x()); b = std::max(b, p.y()); }
  // The inclusive corners move out by grow: points (2, 3) and (10, 5) with grow 1 give the box
  // from (1, 2) to (11, 6).
  return QRect(QPoint(l - grow, t - grow), QPoint(r + grow, b + grow));
}

}  // namespace

// A new context draws into an empty image until Attach gives it a target.
TDC::TDC() : impl_(std::make_unique<Impl>()) { impl_->target = MakeRasterImage(0, 0); }
TDC::~TDC() = default;

// A null target falls back to an empty image rather than being stored.
void TDC::Attach(std::shared_ptr<TRasterImage> target) {
  impl_->target = target ? std::move(target) : MakeRasterImage(0, 0);
}

// ---- Objects -------------------------------------------------------------------
TPen TDC::SelectObject(const TPen& pen) { return std::exchange(impl_->s.pen, pen); }
// Each selection returns the object selected before.
TBrush TDC::SelectObject(const TBrush& brush) { return std::exchange(impl_->s.brush, brush); }
TFont TDC::SelectObject(const TFont& font) { return std::exchange(impl_->s.font, font); }
void TDC::SelectStockObject(int id) {
  // Only these three ids select a pen; any other id, unknown ones too, is taken as a brush.
  if (id == WHITE_PEN || id == BLACK_PEN || id == NULL_PEN) SelectObject(TPen::Stock(id));
  else SelectObject(TBrush::Stock(id));
}
// Restoring selects a default object, not the one selected before.
void TDC::RestorePen() { impl_->s.pen = TPen(); }
void TDC::RestoreBrush() { impl_->s.brush = TBrush(); }
void TDC::RestoreFont() { impl_->s.font = TFont(); }
void TDC::RestoreObjects() { RestorePen(); RestoreBrush(); RestoreFont(); }
const TPen& TDC::GetPen() const { return impl_->s.pen; }
const TBrush& TDC::GetBrush() const { return impl_->s.brush; }
const TFont& TDC::GetFont() const { return impl_->s.font; }

// ---- Modes ---------------------------------------------------------------------
int TDC::SetROP2(int rop) { return std::exchange(impl_->s.rop, (rop >= R2_BLACK && rop <= R2_WHITE) ? rop : R2_COPYPEN); }
int TDC::GetROP2() const { return impl_->s.rop; }
// Any mode other than TRANSPARENT is stored as OPAQUE; the previous mode is returned.
int TDC::SetBkMode(int mode) { return std::exchange(impl_->s.bkMode, mode == TRANSPARENT ? TRANSPARENT : OPAQUE); }
int TDC::GetBkMode() const { return impl_->s.bkMode; }
COLORREF TDC::SetBkColor(COLORREF c) { return std::exchange(impl_->s.bkColor, c); }
COLORREF TDC::GetBkColor() const { return impl_->s.bkColor; }
COLORREF TDC::SetTextColor(COLORREF c) {
  // CLR_NONE leaves the colour unchanged and returns the current one.
  if (c == CLR_NONE) return impl_->s.textColor;
  return std::exchange(impl_->s.textColor, c);
}
COLORREF TDC::GetTextColor() const { return impl_->s.textColor; }
unsigned TDC::SetTextAlign(unsigned f) { return std::exchange(impl_->s.textAlign, f); }
unsigned TDC::GetTextAlign() const { return impl_->s.textAlign; }
// The mode is not stored; the call changes nothing and always answers MM_TEXT.
int TDC::SetMapMode(int) { return MM_TEXT; }
int TDC::SetStretchBltMode(int m) { return std::exchange(impl_->s.stretchMode, m); }
// Returns the previous mode in the Windows numbering: 1 for alternate, 2 for winding.
int TDC::SetPolyFillAlternate(bool a) { return std::exchange(impl_->s.alternate, a) ? 1 : 2; }

TPoint TDC::SetViewportOrg(const TPoint& o) { return std::exchange(impl_->s.viewport, o); }
// Moves the origin by d and returns the origin before.
TPoint TDC::OffsetViewportOrg(const TPoint& d) { return SetViewportOrg(impl_->s.viewport + d); }
TPoint TDC::GetViewportOrg() const { return impl_->s.viewport; }
TPoint TDC::SetBrushOrg(const TPoint& o) { return std::exchange(impl_->s.brushOrg, o); }
TPoint TDC::GetBrushOrg() const { return impl_->s.brushOrg; }

void TDC::SelectClipRect(const TRect* r) {
  if (!r) { impl_->s.hasClip = false; return; }
  impl_->s.hasClip = true;
  // The clip is stored in device pixels with today's viewport origin; moving the viewport later
  // does not move it.
  impl_->s.clip = ToQRect(r->Normalized()).translated(impl_->s.viewport.x, impl_->s.viewport.y);
}

void TDC::IntersectClipRect(const TRect& r) {
  QRect q = ToQRect(r.Normalized()).translated(impl_->s.viewport.x, impl_->s.viewport.y);
  // Without a clip, the rectangle becomes the clip by itself.
  impl_->s.clip = impl_->s.hasClip ? impl_->s.clip.intersected(q) : q;
  impl_->s.hasClip = true;
}

bool TDC::GetClipBox(TRect& r) const {
  // Drawable is the area drawing may touch; removing the viewport offset gives it in logical
  // coordinates.
  QRect q = impl_->Drawable();
  r = FromQRect(q).Offset(-impl_->s.viewport.x, -impl_->s.viewport.y);
  // An empty area reports a zero rectangle and false.
  if (q.isEmpty()) r = TRect();
  return !q.isEmpty();
}

int TDC::SaveDC() {
  // The whole state s is copied; the target and the dash phase stylePos lie outside it and are not
  // saved.
  impl_->saved.push_back(impl_->s);
  // Returns the depth after the push: 1 for the first save.
  return int(impl_->saved.size());
}

bool TDC::RestoreDC(int level) {
  int n = int(impl_->saved.size());
  // Negative levels count back from the newest: with 3 saves, -1 means 3.
  if (level < 0) level = n + 1 + level;
  // A level out of range changes nothing.
  if (level < 1 || level > n) return false;
  // Restores save number level and drops it with every later one: level 2 of 3 leaves one save.
  impl_->s = impl_->saved[std::size_t(level - 1)];
  impl_->saved.resize(std::size_t(level - 1));
  return true;
}

int TDC::GetDeviceCaps(int index) const {
  if (impl_->vec) return VecDeviceCaps(*impl_, index);
  const TRasterImage& t = *impl_->target;
  switch (index) {
    case LOGPIXELSX: return t.dpiX;
    case LOGPIXELSY: return t.dpiY;
    case HORZRES: case PHYSICALWIDTH: return t.image.width();
    case VERTRES: case PHYSICALHEIGHT: return t.image.height();
    // Millimetres from pixels and dots per inch: 800 pixels at 96 dpi are 211.7 mm, rounded to
    // 212.
    case HORZSIZE: return int(std::lround(t.image.width() * 25.4 / t.dpiX));
    case VERTSIZE: return int(std::lround(t.image.height() * 25.4 / t.dpiY));
    case BITSPIXEL: return t.mono ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return t.mono ? 2 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    default: return 0;  // physical offsets and the rest
  }
}

// ---- Lines and shapes ----------------------------------------------------------------
void TDC::MoveTo(int x, int y) { impl_->s.position = {x, y}; impl_->stylePos = 0; }
TPoint TDC::GetCurrentPosition() const { return impl_->s.position; }

bool TDC::LineTo(int x, int y) {
  TPoint from = impl_->s.position;
  // The position moves even when nothing is drawn, as with a null pen.
  impl_->s.position = {x, y};
  if (impl_->s.pen.IsNull()) return true;
  // The vector path gets no dash phase.
  if (impl_->vec) return VecPolyline(*impl_, {impl_->Dev(from.x, from.y), impl_->Dev(x, y)}, false);
  std::vector<QPoint> pts{impl_->Dev(from.x, from.y), impl_->Dev(x, y)};
  int w = impl_->s.pen.Width();
  // The box around both ends grown by the pen width, cut to the drawable area, holds every pixel
  // the stroke can reach.
  Shape shape(BoxOf(pts, w).intersected(impl_->Drawable()));
  if (w > 1) {
    // Runs are cut to dcclip::Grown of the box by w + 2, so their cut ends and caps fall outside
    // the kept pixels.
    StrokeWideLine(shape, pts, false, dcclip::Grown(shape.Box(), w + 2), w);
  } else {
    // A 1-pixel line continues the dash phase left by the previous LineTo; MoveTo resets it to 0.
    PlotPolyline(shape, pts, false, impl_->s.pen.Style(), impl_->stylePos);
  }
  // The shape holds only pen and gap codes here, so the brush passed along is not used.
  Combine(*impl_, shape, impl_->s.brush, impl_->s.rop);
  return true;
}

bool TDC::Polyline(const TPoint* points, int count) {
  // Fewer than two points fail; a null pen succeeds with nothing drawn.
  if (!points || count < 2) return false;
  if (impl_->s.pen.IsNull()) return true;
  std::vector<QPoint> pts;
  for (int i = 0; i < count; ++i) pts.push_back(impl_->Dev(points[i].x, points[i].y));
  if (impl_->vec) return VecPolyline(*impl_, pts, false);
  int w = impl_->s.pen.Width();
  Shape shape(BoxOf(pts, w).intersected(impl_->Drawable()));
  if (w > 1) {
    StrokeWideLine(shape, pts, false, dcclip::Grown(shape.Box(), w + 2), w);
  } else {
    // Unlike LineTo, each Polyline starts its dash pattern anew and leaves the current position
    // alone.
    int pos = 0;
    PlotPolyline(shape, pts, false, impl_->s.pen.Style(), pos);
  }
  Combine(*impl_, shape, impl_->s.brush, impl_->s.rop);
  return true;
}

bool TDC::Polygon(const TPoint* points, int count) {
  if (!points || count < 2) return false;
  std::vector<QPoint> pts;
  for (int i = 0; i < count; ++i) pts.push_back(impl_->Dev(points[i].x, points[i].y));
  if (impl_->vec) return VecPolygon(*impl_, pts);
  // Without a pen the width is 0 and the figure is only filled.
  int w = impl_->s.pen.IsNull() ? 0 : impl_->s.pen.Width();
  Shape shape(BoxOf(pts, w + 1).intersected(impl_->Drawable()));
  const QRectF cut = dcclip::Grown(shape.Box(), w + 2);
  if (!impl_->s.brush.IsNull()) {
    QPainterPath path;
    path.addPolygon(ClippedPolygon(pts, cut));
    path.closeSubpath();
    // The fill is rendered before the outline so pen pixels overwrite the brush pixels they share.
    shape.Render(path, nullptr, impl_->s.alternate, kBrush);
  }
  if (w > 1) {
    StrokeWideLine(shape, pts, true, cut, w);
  } else if (w == 1) {
    int pos = 0;
    PlotPolyline(shape, pts, true, impl_->s.pen.Style(), pos);
  }
  Combine(*impl_, shape, impl_->s.brush, impl_->s.rop);
  return true;
}

bool TDC::PolyPolygon(const TPoint* points, const int* counts, int figures) {
  if (!points || !counts || figures < 1) return false;
  std::vector<std::vector<QPoint>> figs;
  std::vector<QPoint> all;
  const TPoint* at = points;
  for (int f = 0; f < figures; ++f) {
    // A figure of fewer than two points fails the whole call before anything is drawn.
    if (counts[f] < 2) return false;
    std::vector<QPoint> pts;
    for (int i = 0; i < counts[f]; ++i) pts.push_back(impl_->Dev(at[i].x, at[i].y));
    // Figures follow each other in points: counts {3, 4} take points 0 to 2, then 3 to 6.
    at += counts[f];
    all.insert(all.end(), pts.begin(), pts.end());
    figs.push_back(std::move(pts));
  }
  if (impl_->vec) return VecPolyPolygon(*impl_, figs);
  int w = impl_->s.pen.IsNull() ? 0 : impl_->s.pen.Width();
  Shape shape(BoxOf(all, w + 1).intersected(impl_->Drawable()));
  const QRectF cut = dcclip::Grown(shape.Box(), w + 2);
  if (!impl_->s.brush.IsNull()) {
    // All figures go into one path, so the fill rule also decides between them: with alternate, a
    // figure inside another makes a hole.
    QPainterPath path;
    for (const auto& pts : figs) {
      path.addPolygon(ClippedPolygon(pts, cut));
      path.closeSubpath();
    }
    shape.Render(path, nullptr, impl_->s.alternate, kBrush);
  }
  // Each outline starts its own dash pattern.
  for (const auto& pts : figs) {
    if (w > 1) {
      StrokeWideLine(shape, pts, true, cut, w);
    } else if (w == 1) {
      int pos = 0;
      PlotPolyline(shape, pts, true, impl_->s.pen.Style(), pos);
    }
  }
  Combine(*impl_, shape, impl_->s.brush, impl_->s.rop);
  return true;
}

bool TDC::Rectangle(int left, int top, int right, int bottom) {
  TRect r = DevRect(*impl_, TRect(left, top, right, bottom));
  // A rectangle without width or height draws nothing and still succeeds.
  if (r.Width() < 1 || r.Height() < 1) return true;
  if (impl_->vec) return VecShape(*impl_, r, VecRectShape, TPoint());
  int w = impl_->s.pen.IsNull() ? 0 : impl_->s.pen.Width();
  Shape shape(ToQRect(r.Inflated(w, w)).intersected(impl_->Drawable()));
  if (!impl_->s.brush.IsNull()) {
    // The brush ends a pixel short of right and bottom: Rectangle(0, 0, 10, 5) without a pen fills
    // x 0 to 8, y 0 to 3; with a 1-pixel pen the frame takes x 0 and 9, y 0 and 4, and the brush x
    // 1 to 8, y 1 to 3.
    if (w == 0) shape.FillRect(r.left, r.top, r.right - 1, r.bottom - 1, kBrush);
    else shape.FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kBrush);
  }
  if (w > 1) {
    // A wide pen is centred on the same corners as the 1-pixel frame, so it reaches about half its
    // width to each side.
    const std::vector<QPoint> corners{{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    StrokeWideLine(shape, corners, true, dcclip::Grown(shape.Box(), w + 2), w);
  } else if (w == 1) {
    // Clockwise from the top left corner, each pixel once.
    std::vector<QPoint> pts{{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    int pos = 0;
    // A rectangle one pixel wide or high would retrace its frame; it becomes one line from the
    // top-left to the bottom-right pixel, whose last pixel, left out by the walk, is plotted by
    // hand.
    if (r.Width() == 1 || r.Height() == 1) {
      std::vector<QPoint> line{pts[0], pts[2]};
      PlotPolyline(shape, line, false, impl_->s.pen.Style(), pos);
      shape.Plot(pts[2].x(), pts[2].y(), kPen);
    } else {
      PlotPolyline(shape, pts, true, impl_->s.pen.Style(), pos);
    }
  }
  Combine(*impl_, shape, impl_->s.brush, impl_->s.rop);
  return true;
}

namespace {
// An ellipse or rounded rectangle inside the corner rectangle r (device).
void CurveShape(TDC::Impl& d, const TRect& r, const QPainterPath& outline, const QPainterPath& interior) {
  int w = d.s.pen.IsNull() ? 0 : d.s.pen.Width();
  // Grown by pen width plus one to hold a wide pen's outline around the edge pixels.
  Shape shape(ToQRect(r.Inflated(w + 1, w + 1)).intersected(d.Drawable()));
  // With a pen the fill reaches the outline; without one it is the GDI fill
  // that ends a pixel short at the right and bottom.
  if (!d.s.brush.IsNull()) shape.Render(w ? outline.translated(0.5, 0.5) : interior, nullptr, true, kBrush);
  // A wide pen is stroked around the outline (StrokeWide adds the half-pixel shift); a 1-pixel pen
  // is Qt's cosmetic outline with its dash pattern.
  if (w > 1) StrokeWide(shape, outline, w);
  else if (w == 1) StrokeCosmetic(shape, outline.translated(0.5, 0.5), d.s.pen.Style());
  Combine(d, shape, d.s.brush, d.s.rop);
}
}  // namespace

bool TDC::Ellipse(int left, int top, int right, int bottom) {
  TRect r = DevRect(*impl_, TRect(left, top, right, bottom));
  // Narrower than two pixels in either direction draws nothing.
  if (r.Width() < 2 || r.Height() < 2) return true;
  if (impl_->vec) return VecShape(*impl_, r, VecEllipseShape, TPoint());
  // The outline runs through the centres of the edge pixels; the interior
  // covers the pixels whose centres lie inside (one less at right and bottom).
  QPainterPath outline, interior;
  // The path spans the edge pixels' corners: r (0, 0, 10, 6) gives the box (0, 0) to (9, 5);
  // CurveShape's half-pixel shift then moves the outline onto pixel centres.
  outline.addEllipse(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1));
  interior.addEllipse(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1));
  // outline and interior are the same path; CurveShape shifts only the outline.
  CurveShape(*impl_, r, outline, interior);
  return true;
}

bool TDC::RoundRect(const TRect& rect, const TPoint& corner) {
  TRect r = DevRect(*impl_, rect);
  if (r.Width() < 2 || r.Height() < 2) return true;
  if (impl_->vec) return VecShape(*impl_, r, VecRoundShape, corner);
  QRectF q(r.left, r.top, r.Width() - 1, r.Height() - 1);
  // corner holds the corner ellipse's full size, so the radii are its halves, at most half the
  // rectangle: corner (8, 6) on 20 by 10 gives q 19 by 9 and radii 4 and 3.
  qreal rx = std::min<qreal>(std::abs(corner.x) / 2.0, q.width() / 2), ry = std::min<qreal>(std::abs(corner.y) / 2.0, q.height() / 2);
  QPainterPath outline, interior;
  outline.addRoundedRect(q, rx, ry);
  interior.addRoundedRect(q, rx, ry);
  CurveShape(*impl_, r, outline, interior);
  return true;
}

bool TDC::FillRect(const TRect& rect, const TBrush& brush) {
  TRect r = DevRect(*impl_, rect, false);
  if (r.IsEmpty()) return true;
  if (impl_->vec) return VecFill(*impl_, r, brush, false);
  Shape shape(ToQRect(r).intersected(impl_->Drawable()));
  shape.FillRect(r.left, r.top, r.right, r.bottom, kBrush);
  // The given brush, not the selected one, is copied with R2_COPYPEN whatever SetROP2 set; right
  // and bottom are left out.
  Combine(*impl_, shape, brush, R2_COPYPEN);
  return true;
}

bool TDC::FrameRect(const TRect& rect, const TBrush& brush) {
  TRect r = DevRect(*impl_, rect, false);
  if (r.IsEmpty()) return true;
  if (impl_->vec) return VecFill(*impl_, r, brush, true);
  Shape shape(ToQRect(r).intersected(impl_->Drawable()));
  // Four one-pixel strips along the inside of the edges; corners covered twice are still coded
  // once.
  shape.FillRect(r.left, r.top, r.right, r.top + 1, kBrush);
  shape.FillRect(r.left, r.bottom - 1, r.right, r.bottom, kBrush);
  shape.FillRect(r.left, r.top, r.left + 1, r.bottom, kBrush);
  shape.FillRect(r.right - 1, r.top, r.right, r.bottom, kBrush);
  Combine(*impl_, shape, brush, R2_COPYPEN);
  return true;
}

bool TDC::InvertRect(const TRect& rect) {
  TRect r = DevRect(*impl_, rect, false);
  if (r.IsEmpty()) return true;
  Shape shape(ToQRect(r).intersected(impl_->Drawable()));
  shape.FillRect(r.left, r.top, r.right, r.bottom, kBrush);
  if (impl_->vec) return VecFill(*impl_, r, TBrush(RGB(0, 0, 0)), false);  // white paper inverts to black
  // R2_NOT ignores the source, so the black brush only marks which pixels to invert.
  Combine(*impl_, shape, TBrush(RGB(0, 0, 0)), R2_NOT);
  return true;
}

COLORREF TDC::SetPixel(int x, int y, COLORREF color) {
  QPoint p = impl_->Dev(x, y);
  // A point outside the drawable area sets nothing and returns CLR_INVALID.
  if (!impl_->Drawable().contains(p)) return CLR_INVALID;
  if (impl_->vec) return VecSetPixel(*impl_, p, color);
  QRgb v = PixelOf(color);
  // Monochrome targets get black or white by the same threshold as KeepMono.
  if (impl_->target->mono) v = (qRed(v) + qGreen(v) + qBlue(v) >= 384) ? 0xFFFFFFFFu : 0xFF000000u;
  reinterpret_cast<QRgb*>(impl_->Image().scanLine(p.y()))[p.x()] = v;
  impl_->target->Changed(QRect(p, QSize(1, 1)));
  // Returns the colour actually stored, which on a monochrome target may differ from the one asked
  // for.
  return ColorOf(v);
}

COLORREF TDC::GetPixel(int x, int y) const {
  // A vector target has no pixels to read.
  if (impl_->vec) return CLR_INVALID;
  QPoint p = impl_->Dev(x, y);
  if (!impl_->Drawable().contains(p)) return CLR_INVALID;
  return ColorOf(impl_->Image().pixel(p));
}

// ---- Text ------------------------------------------------------------------------------
namespace {
QString TextOf(const char* text, int len) {
  if (!text) return QString();
  // A negative length means the text runs to its terminating NUL.
  if (len < 0) return FromAnsi(text);
  // The len bytes are copied to get a terminated string; a NUL among them ends the text there.
  std::string s(text, std::size_t(len));
  return FromAnsi(s.c_str());
}

// Characters sit at whole-pixel advances, as GDI places them, so that the
// extent of a text is the sum of its characters' widths.
int Advance(const QFontMetrics& m, QChar c) { return m.horizontalAdvance(c); }
// Sum of whole per-character advances, matching the positions TextOut draws at.
int TextWidth(const QFontMetrics& m, const QString& s) {
  int w = 0;
  for (QChar c : s) w += Advance(m, c);
  return w;
}
}  // namespace

bool TDC::TextOut(int x, int y, const char* text, int len) {
  QString s = TextOf(text, len);
  // Null and empty text succeed without drawing.
  if (s.isEmpty()) return true;
  QFont font = ToQFont(impl_->s.font);
  QFontMetrics m(font);
  int width = TextWidth(m, s);
  QPoint p = impl_->Dev(x, y);
  unsigned a = impl_->s.textAlign;
  int left = p.x();
  // TA_CENTER is tested as a whole mask first, as it shares its bits with TA_RIGHT; a 40-pixel
  // text centred at x 100 starts at 80.
  if ((a & TA_CENTER) == TA_CENTER) left -= width / 2;
  else if (a & TA_RIGHT) left -= width;
  // By default y is the top of the cell, so the baseline lies an ascent below.
  int baseline = p.y() + m.ascent();
  // TA_BASELINE likewise contains the TA_BOTTOM bit, so it is tested whole first.
  if ((a & TA_BASELINE) == TA_BASELINE) baseline = p.y();
  else if (a & TA_BOTTOM) baseline = p.y() - m.descent();
  // The cell is the advance width by ascent plus descent, the size GetTextExtent reports.
  QRect cell(left, baseline - m.ascent(), width, m.ascent() + m.descent());
  // Two pixels each side allow for glyphs drawn past their advance; when even that misses the
  // drawable area, nothing is drawn.
  QRect area = cell.adjusted(-2, 0, 2, 0).intersected(impl_->Drawable());
  if (area.isEmpty()) return true;
  if (impl_->vec) return VecText(*impl_, s, font, cell, baseline);
  {
    QPainter painter(&impl_->Image());
    painter.setClipRect(impl_->Drawable());
    // In opaque mode the background colour fills the cell before the text.
    if (impl_->s.bkMode == OPAQUE) painter.fillRect(cell, QColor::fromRgb(PixelOf(impl_->s.bkColor)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(PixelOf(impl_->s.textColor)));
    // Each character is drawn alone at the running sum of advances, so no kerning moves it from
    // where TextWidth counted it.
    int at = left;
    for (QChar c : s) {
      painter.drawText(QPoint(at, baseline), QString(c));
      at += Advance(m, c);
    }
  }
  // The monochrome threshold and change notice cover the widened area.
  KeepMono(*impl_->target, area);
  impl_->target->Changed(area);
  return true;
}

TSize TDC::GetTextExtent(const char* text, int len) const {
  QFontMetrics m(ToQFont(impl_->s.font));
  return TSize(TextWidth(m, TextOf(text, len)), m.ascent() + m.descent());
}

bool TDC::GetTextMetrics(TEXTMETRIC& tm) const {
  QFont font = ToQFont(impl_->s.font);
  QFontMetrics m(font);
  tm.tmAscent = m.ascent();
  tm.tmDescent = m.descent();
  tm.tmHeight = m.ascent() + m.descent();
  // Internal leading is the height beyond the font's pixel size, at least 0.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, m.leading());
  tm.tmAveCharWidth = m.averageCharWidth();
  tm.tmMaxCharWidth = m.maxWidth();
  // A weight of 0 or less reports FW_NORMAL, and DEFAULT_CHARSET reports ANSI_CHARSET.
  tm.tmWeight = impl_->s.font.Weight() <= 0 ? FW_NORMAL : impl_->s.font.Weight();
  tm.tmItalic = impl_->s.font.Italic();
  tm.tmUnderlined = impl_->s.font.Underline();
  tm.tmCharSet = impl_->s.font.CharSet() == DEFAULT_CHARSET ? ANSI_CHARSET : impl_->s.font.CharSet();
  return true;
}

bool TDC::GetCharWidth(unsigned first, unsigned last, int* widths) const {
  // Only byte codes up to 255 in ascending order; widths must hold last - first + 1 values.
  if (!widths || last < first || last > 255) return false;
  QFontMetrics m(ToQFont(impl_->s.font));
  for (unsigned c = first; c <= last; ++c) {
    // Each byte is converted on its own; byte 0 makes an empty string and width 0.
    char ch[2] = {char(c), 0};
    widths[c - first] = TextWidth(m, FromAnsi(ch));
  }
  return true;
}

// ---- Blits --------------------------------------------------------------------------------
namespace {
// Raster operations of a blit on RGB; codes not listed, SRCCOPY among them, copy the source.
QRgb BlitRop(unsigned rop, QRgb s, QRgb d) {
  QRgb r;
  switch (rop) {
    case SRCPAINT: r = s | d; break;
    case SRCAND: r = s & d; break;
    case SRCINVERT: r = s ^ d; break;
    case NOTSRCCOPY: r = ~s; break;
    case DSTINVERT: r = ~d; break;
    case BLACKNESS: r = 0; break;
    case WHITENESS: r = 0xFFFFFF; break;
    default: r = s; break;
  }
  return 0xFF000000u | (r & 0xFFFFFFu);
}

// The source picture as the destination sees it: monochrome sources take the
// destination's colours, monochrome destinations keep only the source's
// background colour as white.
QImage Converted(const QImage& part, bool srcMono, const TDC::State& srcState, bool dstMono, const TDC::State& dstState) {
  // Works on a copy; the source image is left as it is.
  QImage out = part.copy();
  // Monochrome to colour: white (nonzero) source pixels take the destination's background colour,
  // black ones its text colour.
  if (srcMono && !dstMono) {
    QRgb fg = PixelOf(dstState.textColor), bg = PixelOf(dstState.bkColor);
    for (int y = 0; y < out.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) line[x] = (line[x] & 0xFFFFFF) ? bg : fg;
    }
  } else if (!srcMono && dstMono) {
    // Colour to monochrome: pixels equal to the source context's background colour become white,
    // all others black; alpha is ignored in the comparison.
    QRgb bg = PixelOf(srcState.bkColor) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) line[x] = ((line[x] & 0xFFFFFF) == bg) ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  return out;
}

void Blend(TDC::Impl& d, const QImage& src, const QPoint& at, unsigned rop) {
  // Only the part inside the drawable area is combined; at maps those pixels back to source
  // pixels.
  QRect box = QRect(at, src.size()).intersected(d.Drawable());
  QImage& img = d.Image();
  for (int y = box.top(); y <= box.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const QRgb* sline = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y()));
    for (int x = box.left(); x <= box.right(); ++x) line[x] = BlitRop(rop, sline[x - at.x()], line[x]);
  }
  KeepMono(*d.target, box);
  d.target->Changed(box);
}
}  // namespace

bool TDC::BitBlt(const TRect& dest, const TDC& src, const TPoint& srcOrigin, unsigned rop) {
  TRect r = dest.Normalized();
  // The source rectangle has the destination's size, so StretchBlt copies without scaling.
  return StretchBlt(r, src, TRect(srcOrigin, r.Size()), rop);
}

bool TDC::StretchBlt(const TRect& dest, const TDC& src, const TRect& srcRect, unsigned rop) {
  // Each rectangle moves into device pixels by its own context's viewport origin.
  TRect dr = dest.Normalized().Offset(impl_->s.viewport.x, impl_->s.viewport.y);
  TRect sr = srcRect.Normalized().Offset(src.impl_->s.viewport.x, src.impl_->s.viewport.y);
  if (dr.IsEmpty()) return true;
  if (src.impl_->vec) return false;  // a printer's page cannot be read back
  const TRasterImage& st = *src.impl_->target;
  // These three operations ignore the source, so they need no source rectangle.
  bool usesSource = rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
  QImage part;
  if (usesSource) {
    // A blit that reads the source fails on an empty source rectangle.
    if (sr.IsEmpty()) return false;
    // Outside the source counts as black.
    part = QImage(sr.Width(), sr.Height(), QImage::Format_RGB32);
    // Black stays where the source rectangle reaches past the source image.
    part.fill(0xFF000000u);
    {
      QPainter p(&part);
      // Source mode copies pixels as they are instead of blending by alpha.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QPoint(0, 0), st.image, ToQRect(sr));
    }
    // Colours are converted between monochrome and colour before any scaling.
    part = Converted(part, st.mono, src.impl_->s, impl_->target->mono, impl_->s);
    // A printer keeps the picture at its own size and scales it on the page.
    if (impl_->vec) return VecImage(*impl_, part, ToQRect(dr), rop, impl_->s.stretchMode == HALFTONE);
    if (part.size() != QSize(dr.Width(), dr.Height())) {
      // HALFTONE stretching smooths; other modes take nearest pixels. The result is made 32-bit
      // again because Blend reads each pixel as a QRgb.
      bool smooth = impl_->s.stretchMode == HALFTONE;
      part = part.scaled(dr.Width(), dr.Height(), Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
                 .convertToFormat(QImage::Format_RGB32);
    }
  } else {
    // A black image of the destination's size, which these three operations never read.
    part = QImage(dr.Width(), dr.Height(), QImage::Format_RGB32);
    part.fill(0xFF000000u);
  }
  if (impl_->vec) return VecImage(*impl_, part, ToQRect(dr), rop, false);
  Blend(*impl_, part, QPoint(dr.left, dr.top), rop);
  return true;
}

// ---- The kinds of contexts --------------------------------------------------------------
TClientDC::TClientDC(TWindow& window) { Attach(window.BackingImage()); }

// The memory context starts with its own initial bitmap selected and draws into that bitmap's
// image.
TMemoryDC::TMemoryDC() : initial_(1, 1, 1, 1, nullptr) {
  selected_ = initial_;
  Attach(selected_.Image());
}

// The given context is not used; the result equals the default constructor's.
TMemoryDC::TMemoryDC(const TDC&) : TMemoryDC() {}

TBitmap TMemoryDC::SelectObject(const TBitmap& bitmap) {
  TBitmap old = selected_;
  // An invalid bitmap selects the initial one again; the previous bitmap is returned.
  selected_ = bitmap.IsValid() ? bitmap : initial_;
  // Drawing now goes straight into the selected bitmap's image.
  Attach(selected_.Image());
  return old;
}

void TMemoryDC::RestoreBitmap() { SelectObject(initial_); }
const TBitmap& TMemoryDC::GetBitmap() const { return selected_; }

// Drawing goes into a private 1 by 1 image of its own.
TScreenDC::TScreenDC() { Attach(MakeRasterImage(1, 1)); }

// A bitmap matching dc: monochrome when the context has 1 bit per pixel.
TBitmap::TBitmap(const TDC& dc, int width, int height)
    : image_(MakeRasterImage(width, height, dc.GetDeviceCaps(BITSPIXEL) == 1)) {}

// ---- Shared with the vector contexts (dcvector.cpp) -------------------------------------
namespace dcshared {
// The vector contexts draw with the same patterns, raster operations and text widths as the raster
// ones.
const std::vector<int>& DashPattern(int style) { return ::DashPattern(style); }
QRgb Rop2(int rop, QRgb pen, QRgb dst) { return ::Rop2(rop, pen, dst); }
QRgb BlitRop(unsigned rop, QRgb s, QRgb d) { return ::BlitRop(rop, s, d); }
int TextWidth(const QFontMetrics& m, const QString& s) { return ::TextWidth(m, s); }
}  // namespace dcshared
