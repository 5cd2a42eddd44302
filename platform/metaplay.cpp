// The metafile player: runs the checked steps of a picture with a playback state
// of its own (mapping mode, window and viewport, world transform, object table,
// path) and draws through the public TDC interface only, so that it serves
// windows, bitmaps and printers alike. A point goes from logical units through
// the world transform and the mapping mode to the reference device, from there
// to hundredths of a millimetre, and from the picture's frame to the target
// rectangle.
#include "platform/dc.h"
#include "platform/metaclip.h"
#include "platform/metapicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

// Maps (x, y) with a, b, c, d and shifts by (e, f); the player composes these from world, page and
// target transforms.
struct TAffine {  // x' = a x + c y + e, y' = b x + d y + f
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // Example: this shifting x by 10, then o scaling by 2, gives a = 2, e = 20, so x goes to 2 (x +
  // 10).
  TAffine Then(const TAffine& o) const {  // this, then o
    return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d,
            o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
  }
};

// Keeps every coordinate handed to the context well inside int.
constexpr double kLimit = 1 << 22;
// A size in pixels between 0 and max (anything not finite is 0).
double Bounded(double v, double max) { return v >= 0 ? std::min(v, max) : 0; }
int Clamp(double v) {
  // NaN and negative infinity fail this test and go to the low bound, so no coordinate handed to
  // the context is undefined.
  if (!(v > -kLimit)) return -int(kLimit);
  if (v > kLimit) return int(kLimit);
  return int(std::lround(v));
}

enum class TObjKind { None, Pen, Brush, Font };
// An object of the table: its creating step and a serial number of its own.
struct TObj {
  TObjKind kind = TObjKind::None;
  const TMetaStep* step = nullptr;
  std::uint64_t serial = 0;
};
// A selected object. Serial 0: held after it left the table, drawn with as long
// as it stays selected.
struct TObjRef {
  // Points into the picture's steps, which stay unchanged while the player runs.
  const TMetaStep* step = nullptr;
  std::int32_t index = 0;
  std::uint64_t serial = 0;
};

// Saved and restored as a whole by SAVEDC and RESTOREDC. A pen or brush with a null step means its
// stock object applies; a null font means the context's default font.
struct TPlayState {
  int mapMode = MM_TEXT;
  double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
  double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
  TAffine world;
  double posX = 0, posY = 0;  // current position, logical
  TObjRef pen, brush, font;
  int stockPen = BLACK_PEN, stockBrush = WHITE_BRUSH;
  COLORREF textColor = RGB(0, 0, 0), bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE, rop = R2_COPYPEN, fill = ALTERNATE;
  unsigned align = TA_LEFT | TA_TOP;
};

class TPlayer {
 public:
  TPlayer(TDC& dc, const TMetaPicture& pic, const TRect& rect) : dc_(dc), pic_(pic), target_(rect.Normalized()) {
    // Valid indexes run from 1 to nHandles; 0 is never an object. Example: nHandles 3 gives
    // tableSize_ 4.
    tableSize_ = std::min<std::size_t>(pic.header.nHandles, kMetaMaxHandles) + 1;
    const ENHMETAHEADER& h = pic.header;
    const TRect& fr = h.rclFrame;
    // Reference device -> hundredths of a millimetre -> target rectangle.
    double kx = 100.0 * h.szlMillimeters.cx / h.szlDevice.cx, ky = 100.0 * h.szlMillimeters.cy / h.szlDevice.cy;
    // Target units per hundredth of a millimetre of the frame. The raw rect is used here, so a
    // reversed rect mirrors the picture, while target_ is normalized for clipping. PlayEnhMetaFile
    // rules out a frame with no width or height before the player exists.
    double sx = (double(rect.right) - rect.left) / (double(fr.right) - fr.left);
    double sy = (double(rect.bottom) - rect.top) / (double(fr.bottom) - fr.top);
    // target x = (kx x - fr.left) sx + rect.left, and likewise for y. Example: 1920 pixels over
    // 508 mm give kx of about 26.46.
    toTarget_ = {kx * sx, 0, 0, ky * sy, rect.left - fr.left * sx, rect.top - fr.top * sy};
    // The inverse of kx and ky, used by the metric and English mapping modes.
    devPerMmX_ = double(h.szlDevice.cx) / h.szlMillimeters.cx;
    devPerMmY_ = double(h.szlDevice.cy) / h.szlMillimeters.cy;
  }

  void Play() {
    for (const TMetaStep& s : pic_.steps) Step(s);
  }

 private:
  // ---- Mapping ----
  TAffine PageToDevice() const {
    const TPlayState& st = s_;
    double sx = 1, sy = 1;
    switch (st.mapMode) {
      case MM_LOMETRIC: sx = 0.1; break;
      case MM_HIMETRIC: sx = 0.01; break;
      case MM_LOENGLISH: sx = 0.254; break;
      case MM_HIENGLISH: sx = 0.0254; break;
      case MM_TWIPS: sx = 25.4 / 1440; break;
      default: break;
    }
    // These modes give millimetres per logical unit, turned into device pixels; y is negated
    // because these modes count upwards. Example: MM_HIMETRIC at 3.78 pixels per mm maps one unit
    // to 0.0378 across and -0.0378 down.
    if (st.mapMode >= MM_LOMETRIC && st.mapMode <= MM_TWIPS) {
      sy = -sx * devPerMmY_;
      sx *= devPerMmX_;
    } else if (st.mapMode == MM_ISOTROPIC || st.mapMode == MM_ANISOTROPIC) {
      sx = st.winExtX ? st.vpExtX / st.winExtX : 0;
      sy = st.winExtY ? st.vpExtY / st.winExtY : 0;
      // Isotropic takes the smaller magnitude for both axes and keeps each axis's sign.
      if (st.mapMode == MM_ISOTROPIC) {
        double m = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
      }
    }
    // device = viewport origin + (logical - window origin) * scale, per axis; MM_TEXT and unknown
    // modes keep scale 1.
    return {sx, 0, 0, sy, st.vpOrgX - st.winOrgX * sx, st.vpOrgY - st.winOrgY * sy};
  }
  // Rebuilt from the state at every call, so each figure uses the transform and mapping in force
  // at its step.
  TAffine Current() const { return s_.world.Then(PageToDevice()).Then(toTarget_); }
  static TMetaXY MapXY(const TAffine& t, double x, double y) {
    return {t.a * x + t.c * y + t.e, t.b * x + t.d * y + t.f};
  }
  static TPoint Round(const TMetaXY& p) { return TPoint(Clamp(p.x), Clamp(p.y)); }
  static TPoint Map(const TAffine& t, double x, double y) { return Round(MapXY(t, x, y)); }
  // What a figure is clipped to: the target, with room for the current pen
  // beyond it, so that the edges clipping adds never show.
  TMetaBox ClipBox() const {
    // Reads the pen already selected into the context, so ApplyPen must run before this, as Shape
    // and the rectangle step do.
    double m = dc_.GetPen().Width() + 2.0;
    return {target_.left - m, target_.top - m, target_.right + m, target_.bottom + m};
  }
  // The square root of the determinant's magnitude: a uniform scale of 3 gives 3.
  static double LengthScale(const TAffine& t) { return std::sqrt(std::abs(t.a * t.d - t.b * t.c)); }
  // Rotation or shear rules out the context's axis-aligned rectangles and ellipses.
  static bool Rotated(const TAffine& t) { return t.b != 0 || t.c != 0; }

  // ---- Objects ----
  void ApplyPen(const TAffine& t) {
    if (!s_.pen.step) { dc_.SelectObject(TPen::Stock(s_.stockPen)); return; }
    const TMetaStep& p = *s_.pen.step;
    // Only the low four bits of the style are used, and styles beyond dash-dot-dot draw solid.
    int style = p.a[1] & 0xF;
    if (style == PS_NULL) { dc_.SelectObject(TPen::Stock(NULL_PEN)); return; }
    if (style > PS_DASHDOTDOT) style = PS_SOLID;
    // Width scales with the transform, held to 1000 pixels; zero and negative widths draw 1 pixel
    // wide. Example: width 5 at scale 0.5 is 2.5, rounded to 3, drawn solid because patterns are
    // kept only for 1-pixel pens.
    int width = p.a[2] > 0 ? Clamp(Bounded(p.a[2] * LengthScale(t), 1000)) : 1;
    dc_.SelectObject(TPen(COLORREF(p.a[3]) & 0xFFFFFF, std::max(width, 1), width > 1 ? PS_SOLID : style));
  }
  // The brush, with the raster operation and fill mode that go with every figure.
  void ApplyBrush() {
    // The raster operation and fill mode are held in the state and reach the context only here.
    dc_.SetROP2(s_.rop);
    dc_.SetPolyFillAlternate(s_.fill == ALTERNATE);
    if (!s_.brush.step) { dc_.SelectObject(TBrush::Stock(s_.stockBrush)); return; }
    const TMetaStep& b = *s_.brush.step;
    COLORREF c = COLORREF(b.a[2]) & 0xFFFFFF;
    // Solid brushes and hatched ones with a hatch in range are drawn; every other style, and a
    // hatch out of range, becomes the null brush.
    if (b.a[1] == BS_SOLID) dc_.SelectObject(TBrush(c));
    else if (b.a[1] == BS_HATCHED && b.a[3] >= HS_HORIZONTAL && b.a[3] <= HS_DIAGCROSS) dc_.SelectObject(TBrush(c, b.a[3]));
    else dc_.SelectObject(TBrush::Stock(NULL_BRUSH));
  }
  void ApplyFont(const TAffine& t) {
    if (!s_.font.step) { dc_.SelectObject(TFont()); return; }
    const TMetaStep& f = *s_.font.step;
    // Height runs along the y axis, so the length of the mapped y unit scales it.
    double scale = std::hypot(t.c, t.d);
    int h = Clamp(Bounded(std::abs(double(f.a[1])) * scale, 2000));
    // A height held to at most 2000 pixels; a nonzero height that rounds to 0 becomes 1, and its
    // sign is kept. Weight is held to 0..1000.
    if (f.a[1] != 0 && h == 0) h = 1;
    dc_.SelectObject(TFont(pic_.Text(f).c_str(), f.a[1] < 0 ? -h : h, std::clamp(f.a[2], 0, 1000), f.a[3] != 0, f.a[4] != 0,
                           f.a[6], f.a[5] != 0));
  }
  void Select(std::int32_t index) {
    // Stock objects carry the top bit. Selecting one clears the table reference so the stock pen
    // or brush, or for the font range 10..17 the default font, applies; other stock numbers are
    // ignored.
    if (index < 0 && (std::uint32_t(index) & 0x80000000u)) {  // a stock object
      int stock = int(std::uint32_t(index) & 0x7FFFFFFFu);
      if (stock >= WHITE_BRUSH && stock <= NULL_BRUSH) { s_.brush = {}; s_.stockBrush = stock; }
      else if (stock >= WHITE_PEN && stock <= NULL_PEN) { s_.pen = {}; s_.stockPen = stock; }
      else if (stock >= 10 && stock <= 17) s_.font = {};
      return;
    }
    // Index 0, out-of-range and unknown indexes leave the selection as it was; a null object
    // selects nothing.
    if (index <= 0 || std::size_t(index) >= tableSize_) return;
    auto it = objects_.find(index);
    if (it == objects_.end()) return;
    const TObj& o = it->second;
    TObjRef ref{o.step, index, o.serial};
    if (o.kind == TObjKind::Pen) s_.pen = ref;
    else if (o.kind == TObjKind::Brush) s_.brush = ref;
    else if (o.kind == TObjKind::Font) s_.font = ref;
  }
  void Create(const TMetaStep& st, TObjKind kind) {
    std::int32_t index = st.a[0];
    if (index <= 0 || std::size_t(index) >= tableSize_) return;
    // Forgetting first lets a selected older object at this index keep drawing under its old
    // identity while the new one gets a fresh serial. The step is referenced, not copied.
    Forget(index);
    objects_[index] = TObj{kind, &st, ++serials_};
  }
  void Delete(std::int32_t index) {
    if (index <= 0 || std::size_t(index) >= tableSize_) return;
    Forget(index);
    objects_.erase(index);
  }
  // An object that goes away stops being selected; the context keeps drawing
  // with what it had (as Windows refuses to delete a selected object). Saved
  // states let go of it when restored (Alive).
  void Forget(std::int32_t index) {
    auto it = objects_.find(index);
    if (it == objects_.end()) return;
    // Serial 0 marks a current selection whose object is gone; Alive treats it as alive, so
    // drawing goes on with it.
    for (TObjRef* ref : {&s_.pen, &s_.brush, &s_.font})
      if (ref->step && ref->index == index && ref->serial == it->second.serial) ref->serial = 0;
  }
  // A saved reference still holds the old serial, so once its object is deleted or its index
  // reused it is not alive, and Restore falls back to stock.
  bool Alive(const TObjRef& ref) const {
    if (!ref.step || ref.serial == 0) return true;
    auto it = objects_.find(ref.index);
    return it != objects_.end() && it->second.serial == ref.serial;
  }
  void Restore(const TPlayState& saved) {
    // Everything comes back with the saved state: mapping, transform, current position, colours,
    // modes and selections.
    s_ = saved;
    for (TObjRef* ref : {&s_.pen, &s_.brush, &s_.font})
      if (!Alive(*ref)) *ref = {};
  }

  // ---- Figures ----
  // Points of a step (relative steps start at the current position), mapped.
  TMetaFigure MapPoints(const TMetaPoint* pts, std::size_t count, bool fromCurrent, bool bezier) {
    TAffine t = Current();
    std::vector<std::pair<double, double>> in;
    in.reserve(count + 1);
    // "To" steps begin at the current position, in logical units.
    if (fromCurrent) in.push_back({s_.posX, s_.posY});
    for (std::size_t i = 0; i < count; ++i) in.push_back({double(pts[i].x), double(pts[i].y)});
    if (bezier) {
      std::vector<std::pair<double, double>> flat;
      if (!in.empty()) flat.push_back(in[0]);
      // Each group of three points after the start is one cubic, split into 16 segments; fewer
      // than three left over are dropped. Example: 4 points give 17, 7 give 33.
      for (std::size_t i = 0; i + 3 < in.size(); i += 3) {
        auto [x0, y0] = in[i];
        auto [x1, y1] = in[i + 1];
        auto [x2, y2] = in[i + 2];
        auto [x3, y3] = in[i + 3];
        for (int k = 1; k <= 16; ++k) {
          double u = k / 16.0, v = 1 - u;
          flat.push_back({v * v * v * x0 + 3 * v * v * u * x1 + 3 * v * u * u * x2 + u * u * u * x3,
                          v * v * v * y0 + 3 * v * v * u * y1 + 3 * v * u * u * y2 + u * u * u * y3});
        }
      }
      in.swap(flat);
    }
    TMetaFigure out;
    out.reserve(in.size());
    // Mapping comes after flattening and stays in doubles; rounding waits until after clipping.
    for (auto [x, y] : in) out.push_back(MapXY(t, x, y));
    return out;
  }
  TMetaFigure EllipsePoints(const TMetaStep& st) {
    TAffine t = Current();
    double cx = (st.a[0] + double(st.a[2])) / 2, cy = (st.a[1] + double(st.a[3])) / 2;
    double rx = (st.a[2] - double(st.a[0])) / 2, ry = (st.a[3] - double(st.a[1])) / 2;
    TMetaFigure out;
    // 64 points are taken around the box's ellipse in logical units, then mapped, so rotation and
    // shear carry over.
    for (int k = 0; k < 64; ++k) {
      double phi = 2 * std::numbers::pi * k / 64;
      out.push_back(MapXY(t, cx + rx * std::cos(phi), cy + ry * std::sin(phi)));
    }
    return out;
  }
  TMetaFigure RectPoints(const TMetaStep& st) {
    TAffine t = Current();
    // Also used for round rectangles in a path or under rotation, which then have square corners.
    return {MapXY(t, st.a[0], st.a[1]), MapXY(t, st.a[2], st.a[1]), MapXY(t, st.a[2], st.a[3]),
            MapXY(t, st.a[0], st.a[3])};
  }

  // Fills and/or outlines figures with the current brush and pen; closed
  // outlines return to their start. What lies beyond the target is clipped
  // off first.
  void Shape(const std::vector<TMetaFigure>& figures, bool closed, bool fill, bool stroke) {
    TAffine t = Current();
    ApplyBrush();
    ApplyPen(t);
    const TMetaBox box = ClipBox();
    if (fill) {
      std::vector<TPoint> all;
      std::vector<int> counts;
      for (const auto& f : figures) {
        if (f.size() < 2) continue;
        // Each figure is clipped on its own but all go into one PolyPolygon, so the fill mode
        // works across figures and holes stay open.
        TMetaFigure part = ClipPolygon(f, box);
        if (part.size() < 2) continue;
        for (const TMetaXY& p : part) all.push_back(Round(p));
        counts.push_back(int(part.size()));
      }
      // When outlining too, PolyPolygon draws the outline with the current pen and the function
      // stops there; otherwise the null pen is selected just for the fill and the old pen put
      // back.
      TPen pen = stroke ? dc_.GetPen() : dc_.SelectObject(TPen::Stock(NULL_PEN));
      if (!counts.empty()) dc_.PolyPolygon(all.data(), counts.data(), int(counts.size()));
      dc_.SelectObject(pen);
      if (stroke) return;
    }
    if (stroke) {
      for (const auto& f : figures) {
        if (f.size() < 2) continue;
        TMetaFigure line(f);
        if (closed) line.push_back(f.front());
        // A clipped outline can split into several runs, each drawn as its own polyline.
        for (const TMetaFigure& run : ClipPolyline(line, box)) {
          std::vector<TPoint> pts;
          pts.reserve(run.size());
          for (const TMetaXY& p : run) pts.push_back(Round(p));
          dc_.Polyline(pts.data(), int(pts.size()));
        }
      }
    }
  }

  // A figure: added to the open path, or drawn. A continuing figure (the "to"
  // records) starts at the current position and extends the path's open figure.
  void Figure(TMetaFigure pts, bool closed, bool continues) {
    if (pts.empty()) return;
    if (inPath_) {
      // A continuing figure's first point is the open figure's end already, so it is skipped.
      // Example: a figure ending at P and a LineTo Q give [P, Q], and only Q is added.
      if (continues && pathContinues_ && !path_.empty()) {
        path_.back().insert(path_.back().end(), pts.begin() + 1, pts.end());
      } else {
        path_.push_back(std::move(pts));
        pathClosed_.push_back(false);
      }
      if (closed) pathClosed_.back() = true;
      // A closed or non-continuing figure ends the chain, so the next "to" step starts a new
      // figure.
      pathContinues_ = continues && !closed;
      return;
    }
    // Outside a path, closed figures are filled and outlined, open ones only outlined.
    Shape({pts}, closed, closed, true);
  }

  void PolyPoly(const TMetaStep& st, bool closed) {
    std::vector<TMetaFigure> figures;
    const TMetaPoint* pts = pic_.Points(st);
    const std::uint32_t* sizes = pic_.Sizes(st);
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < st.figures; ++i) {
      // The reader makes the sizes add up to n, so at stays within the step's points.
      figures.push_back(MapPoints(pts + at, sizes[i], false, false));
      at += sizes[i];
    }
    if (inPath_) {
      for (auto& f : figures) Figure(std::move(f), closed, false);
      return;
    }
    // One Shape call lets the fill mode combine the figures.
    Shape(figures, closed, closed, true);
  }

  void Text(const TMetaStep& st) {
    // Nothing is drawn without characters unless an opaque rectangle is asked for.
    if (st.n == 0 && !(st.a[2] & ETO_OPAQUE)) return;
    TAffine t = Current();
    ApplyFont(t);
    // Bit 1 (TA_UPDATECP) places the text at the current position; it is removed before the
    // alignment reaches the context.
    TPoint at = s_.align & 1 ? Map(t, s_.posX, s_.posY) : Map(t, st.a[0], st.a[1]);  // TA_UPDATECP
    int saved = 0;
    if (st.a[2] & (ETO_OPAQUE | ETO_CLIPPED)) {
      TPoint p = Map(t, st.a[3], st.a[4]), q = Map(t, st.a[5], st.a[6]);
      TRect r = TRect(p.x, p.y, q.x, q.y).Normalized();
      if (st.a[2] & ETO_OPAQUE) dc_.FillRect(r, TBrush(s_.bkColor));
      // The clip is narrowed inside a saved level so RestoreDC undoes it after the text.
      if (st.a[2] & ETO_CLIPPED) { saved = dc_.SaveDC(); dc_.IntersectClipRect(r); }
    }
    dc_.SetTextAlign(s_.align & ~1u);
    dc_.SetTextColor(s_.textColor);
    dc_.SetBkColor(s_.bkColor);
    dc_.SetBkMode(s_.bkMode);
    if (st.n) dc_.TextOut(at.x, at.y, pic_.chars.data() + st.at, int(st.n));
    if (saved) dc_.RestoreDC(saved);
  }

  void Transform(const TMetaStep& st) {
    const double* m = pic_.Reals(st);
    TAffine x{m[0], m[1], m[2], m[3], m[4], m[5]};
    // Modes 1..4 reset, apply x before the current transform, apply it after, or replace it; other
    // modes leave the transform as it was.
    switch (st.a[0]) {
      case 1: s_.world = TAffine(); break;           // identity
      case 2: s_.world = x.Then(s_.world); break;    // left multiply
      case 3: s_.world = s_.world.Then(x); break;    // right multiply
      case 4: s_.world = x; break;                   // set
      default: break;
    }
  }

  void Step(const TMetaStep& st) {
    switch (st.kind) {
      case EMR_SETMAPMODE: if (st.a[0] >= MM_TEXT && st.a[0] <= MM_ANISOTROPIC) s_.mapMode = st.a[0]; break;
      // Extents with a zero component are ignored, so the page scale never divides by a zero
      // extent.
      case EMR_SETWINDOWEXTEX: if (st.a[0] && st.a[1]) { s_.winExtX = st.a[0]; s_.winExtY = st.a[1]; } break;
      case EMR_SETWINDOWORGEX: s_.winOrgX = st.a[0]; s_.winOrgY = st.a[1]; break;
      case EMR_SETVIEWPORTEXTEX: if (st.a[0] && st.a[1]) { s_.vpExtX = st.a[0]; s_.vpExtY = st.a[1]; } break;
      case EMR_SETVIEWPORTORGEX: s_.vpOrgX = st.a[0]; s_.vpOrgY = st.a[1]; break;
      case EMR_SETBKMODE: s_.bkMode = st.a[0] == TRANSPARENT ? TRANSPARENT : OPAQUE; break;
      case EMR_SETPOLYFILLMODE: s_.fill = st.a[0] == WINDING ? WINDING : ALTERNATE; break;
      case EMR_SETROP2: if (st.a[0] >= R2_BLACK && st.a[0] <= R2_WHITE) s_.rop = st.a[0]; break;
      // Only the low five bits of the alignment are kept.
      case EMR_SETTEXTALIGN: s_.align = unsigned(st.a[0]) & 0x1F; break;
      case EMR_SETTEXTCOLOR: s_.textColor = COLORREF(st.a[0]) & 0xFFFFFF; break;
      case EMR_SETBKCOLOR: s_.bkColor = COLORREF(st.a[0]) & 0xFFFFFF; break;
      case EMR_MOVETOEX:
        s_.posX = st.a[0]; s_.posY = st.a[1];
        // A move ends chaining in a path, so the next LineTo starts a new figure at the new
        // position.
        pathContinues_ = false;
        break;
      case EMR_LINETO: {
        TMetaPoint one{st.a[0], st.a[1]};
        Figure(MapPoints(&one, 1, true, false), false, true);
        s_.posX = st.a[0]; s_.posY = st.a[1];
        break;
      }
      // Saves beyond 256 levels are dropped; later restores count only the saves that were kept.
      case EMR_SAVEDC: if (saved_.size() < 256) saved_.push_back(s_); break;
      case EMR_RESTOREDC: {
        std::int64_t n = std::int64_t(saved_.size());
        // Negative levels count back from the newest save, positive ones from the first save,
        // 1-based. Example: with 3 saves, -1 and 3 both restore saved_[2] and leave 2 saves; 2
        // restores saved_[1] and leaves 1.
        std::int64_t level = st.a[0] < 0 ? n + st.a[0] : std::int64_t(st.a[0]) - 1;
        if (level >= 0 && level < n) {
          Restore(saved_[std::size_t(level)]);
          saved_.resize(std::size_t(level));
        }
        break;
      }
      case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: Transform(st); break;
      case EMR_SELECTOBJECT: Select(st.a[0]); break;
      case EMR_DELETEOBJECT: Delete(st.a[0]); break;
      case EMR_CREATEPEN: Create(st, TObjKind::Pen); break;
      case EMR_CREATEBRUSHINDIRECT: Create(st, TObjKind::Brush); break;
      case EMR_EXTCREATEFONTINDIRECTW: Create(st, TObjKind::Font); break;
      // Takes the slot, replacing any object at that index, and selects to nothing.
      case kStepNullObject: Create(st, TObjKind::None); break;
      case EMR_POLYGON: Figure(MapPoints(pic_.Points(st), st.n, false, false), true, false); break;
      case EMR_POLYLINE: Figure(MapPoints(pic_.Points(st), st.n, false, false), false, false); break;
      case EMR_POLYBEZIER: Figure(MapPoints(pic_.Points(st), st.n, false, true), false, false); break;
      case EMR_POLYLINETO: case EMR_POLYBEZIERTO:
        if (st.n == 0) break;
        Figure(MapPoints(pic_.Points(st), st.n, true, st.kind == EMR_POLYBEZIERTO), false, true);
        // The current position becomes the last given point in logical units, even when trailing
        // Bézier points were dropped from the drawing.
        s_.posX = pic_.Points(st)[st.n - 1].x; s_.posY = pic_.Points(st)[st.n - 1].y;
        break;
      case EMR_POLYPOLYGON: PolyPoly(st, true); break;
      case EMR_POLYPOLYLINE: PolyPoly(st, false); break;
      case EMR_RECTANGLE:
        // In a path or under rotation the rectangle becomes a polygon; otherwise the context draws
        // it directly.
        if (inPath_ || Rotated(Current())) {
          Figure(RectPoints(st), true, false);
        } else {
          TAffine t = Current();
          ApplyBrush();
          ApplyPen(t);
          // Its sides beyond the clip box never show: held to it.
          const TMetaBox box = ClipBox();
          // Clamping a corner onto the box keeps the visible part, since the box reaches a pen
          // width beyond the target.
          auto held = [&](TMetaXY p) {
            return Round({std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)});
          };
          TPoint p = held(MapXY(t, st.a[0], st.a[1])), q = held(MapXY(t, st.a[2], st.a[3]));
          dc_.Rectangle(TRect(p.x, p.y, q.x, q.y).Normalized());
        }
        break;
      case EMR_ELLIPSE: case EMR_ROUNDRECT:
        if (inPath_ || Rotated(Current())) {
          Figure(st.kind == EMR_ELLIPSE ? EllipsePoints(st) : RectPoints(st), true, false);
        } else {
          TAffine t = Current();
          ApplyBrush();
          ApplyPen(t);
          // Ellipse and round-rectangle corners rely on Clamp alone; this branch has no rotation,
          // so t.a and t.d scale the corner size.
          TPoint p = Map(t, st.a[0], st.a[1]), q = Map(t, st.a[2], st.a[3]);
          TRect r = TRect(p.x, p.y, q.x, q.y).Normalized();
          if (st.kind == EMR_ELLIPSE) dc_.Ellipse(r);
          else dc_.RoundRect(r, TPoint(Clamp(std::abs(st.a[4] * t.a)), Clamp(std::abs(st.a[5] * t.d))));
        }
        break;
      // Beginning a path throws away any earlier unfinished one.
      case EMR_BEGINPATH: inPath_ = true; path_.clear(); pathClosed_.clear(); pathContinues_ = false; break;
      // Ending keeps the figures for a later fill or stroke step.
      case EMR_ENDPATH: inPath_ = false; break;
      case EMR_ABORTPATH: inPath_ = false; path_.clear(); pathClosed_.clear(); break;
      case EMR_CLOSEFIGURE:
        if (inPath_ && !pathClosed_.empty()) { pathClosed_.back() = true; pathContinues_ = false; }
        break;
      case EMR_FILLPATH: case EMR_STROKEPATH: case EMR_STROKEANDFILLPATH: {
        // Fill and stroke steps are ignored while the path is still open.
        if (inPath_) break;
        bool fill = st.kind != EMR_STROKEPATH, stroke = st.kind != EMR_FILLPATH;
        // The fill treats every figure as closed; outlines go figure by figure so each keeps its
        // own closed flag. The path is used up either way.
        if (fill) Shape(path_, true, true, false);
        if (stroke) {
          // Each figure's outline: closed figures back to their start.
          for (std::size_t i = 0; i < path_.size(); ++i) Shape({path_[i]}, pathClosed_[i], false, true);
        }
        path_.clear();
        pathClosed_.clear();
        break;
      }
      case EMR_EXTTEXTOUTA: Text(st); break;
      // Kinds not listed here, among them EMR_EXTTEXTOUTW and the 16-bit point records, are
      // skipped.
      default: break;
    }
  }

  TDC& dc_;
  const TMetaPicture& pic_;
  // The normalized target, used for clip boxes.
  TRect target_;
  TAffine toTarget_;
  double devPerMmX_ = 1, devPerMmY_ = 1;
  TPlayState s_;
  std::vector<TPlayState> saved_;
  std::size_t tableSize_ = 1;  // object indexes lie below it
  // Sparse, keyed by object index; entries exist only for created objects.
  std::unordered_map<std::int32_t, TObj> objects_;
  std::uint64_t serials_ = 0;
  bool inPath_ = false;
  bool pathContinues_ = false;
  std::vector<TMetaFigure> path_;
  // Runs parallel to path_, one flag per figure.
  std::vector<bool> pathClosed_;
};

}  // namespace

bool PlayEnhMetaFile(TDC& dc, HENHMETAFILE metafile, const TRect& rect) {
  if (!metafile) return false;
  const TRect& fr = metafile->header.rclFrame;
  TRect target = rect.Normalized();
  // A frame with no width or height, or an empty target, counts as success without drawing.
  if (fr.right == fr.left || fr.bottom == fr.top || target.IsEmpty()) return true;  // nothing to show
  // The saved level undoes the clip, modes and the objects the player selects; the raster
  // operation and fill mode start at copy and alternate before any step runs.
  int level = dc.SaveDC();
  dc.IntersectClipRect(target);
  dc.SetROP2(R2_COPYPEN);
  dc.SetPolyFillAlternate(true);
  try {
    TPlayer(dc, *metafile, rect).Play();
  } catch (const std::bad_alloc&) {
    dc.RestoreDC(level);
    return false;
  }
  dc.RestoreDC(level);
  return true;
}
