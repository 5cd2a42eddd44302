// Blocks: everything the document window lays out on its pages, with their
// unit-bearing size and margin records and the pixel rectangle pagination gives
// them. Physical lengths are read and written in inches; each record stores its
// values in its own unit.
#pragma once
#include "platform/wintypes.h"

class TDC;
class TCommandEnabler;
class TEdcMouseTool;

enum : int {
  EDC_UNIT_INCH = 0,
  EDC_UNIT_CM = 1,
  EDC_UNIT_POINT = 2,
  EDC_UNIT_RELATIVE = 3,  // a fraction of the base record
};

// A width and a height, never negative. Any unit outside the table reads as 0
// inches and ignores writes through SetWidth and SetHeight.
class TEdcDimension {
 public:
  double width = 0;
  double height = 0;
  int unit = EDC_UNIT_INCH;
  TEdcDimension* base = nullptr;  // not owned; used by the relative unit only

  TEdcDimension() = default;
  TEdcDimension(double w, double h, int u) { Set(w, h, u); }

  void Set(double w, double h, int u);
  void SetBase(TEdcDimension* b) { base = b; }
  TEdcDimension* GetBase() const { return base; }

  void SetWidth(double inches);
  void SetHeight(double inches);
  double Width() const;
  double Height() const;

  // Cuts width and height to the limits (in inches; a negative limit counts as 0).
  void Limit(double maxWidth, double maxHeight);
  void Limit(const TEdcDimension& max) { Limit(max.Width(), max.Height()); }

  void SetFromPixels(const TDC& dc, const TSize& pixels, double scale);
  TSize ToPixels(const TDC& dc, double scale) const;
};

// Four margins, never negative; relative left and right margins are fractions
// of the base's width, top and bottom of its height.
class TEdcMargins {
 public:
  double left = 0, top = 0, right = 0, bottom = 0;
  int unit = EDC_UNIT_INCH;
  TEdcDimension* base = nullptr;  // not owned

  TEdcMargins() = default;
  TEdcMargins(double l, double t, double r, double b, int u) { Set(l, t, r, b, u); }

  void Set(double l, double t, double r, double b, int u);
  void SetBase(TEdcDimension* b) { base = b; }
  TEdcDimension* GetBase() const { return base; }

  double Left() const;
  double Top() const;
  double Right() const;
  double Bottom() const;
};

// Pixel points and extents are the platform's TPoint and TSize.
constexpr TPoint operator+(const TPoint& p, const TSize& s) { return {p.x + s.cx, p.y + s.cy}; }
constexpr TPoint& operator+=(TPoint& p, const TSize& s) { p.x += s.cx; p.y += s.cy; return p; }
constexpr TPoint& operator-=(TPoint& p, const TSize& s) { p.x -= s.cx; p.y -= s.cy; return p; }
constexpr TSize ExtentBetween(const TPoint& from, const TPoint& to) { return {to.x - from.x, to.y - from.y}; }
constexpr bool IsZeroExtent(const TSize& s) { return s.cx == 0 && s.cy == 0; }

// A pixel rectangle as origin and extent.
struct TEdcArea {
  TPoint origin;
  TSize extent;

  constexpr TEdcArea() = default;
  constexpr TEdcArea(const TPoint& o, const TSize& e) : origin(o), extent(e) {}
  // From two corners in any order.
  constexpr TEdcArea(int left, int top, int right, int bottom)
      : origin(left < right ? left : right, top < bottom ? top : bottom),
        extent(right > left ? right - left : left - right, bottom > top ? bottom - top : top - bottom) {}
  explicit constexpr TEdcArea(const TRect& r) : TEdcArea(r.left, r.top, r.right, r.bottom) {}

  constexpr TRect Rect() const { return {origin.x, origin.y, Right(), Bottom()}; }
  constexpr int X() const { return origin.x; }
  constexpr int Y() const { return origin.y; }
  constexpr int Right() const { return origin.x + extent.cx; }
  constexpr int Bottom() const { return origin.y + extent.cy; }
  constexpr TPoint Origin() const { return origin; }
  constexpr TPoint BottomRight() const { return {Right(), Bottom()}; }
  constexpr bool Contains(const TPoint& p) const {
    return origin.x <= p.x && p.x < Right() && origin.y <= p.y && p.y < Bottom();
  }
  // The common part; an empty one keeps the computed origin with extent (0, 0).
  TEdcArea Intersect(const TEdcArea& other) const;
  constexpr bool operator==(const TEdcArea&) const = default;
};

// Block state bits.
enum : int {
  EDC_BsPAGE = 1,     // pagination put the block at the top of a new page
  EDC_BsLINKED = 2,   // in a document's chain
  EDC_BsOPENED = 4,   // opened (entered, or being edited)
};

// Layout attributes.
enum : int {
  EDC_BaNEWPAGE = 1,
  EDC_BaNEWLINE = 2,
  EDC_BaKEEPNEXT = 4,    // keep on the page of the following block
  EDC_BaSELECTABLE = 8,
  EDC_BaDIALOG = 16,     // with EDC_BaSELECTABLE: opening edits the block
};

class TEdcBlock {
 public:
  int state = 0;
  TEdcBlock* prev = nullptr;
  TEdcBlock* next = nullptr;
  TEdcBlock* group = nullptr;  // the group's first block (itself for the first)
  int layout = 0;
  TEdcDimension size;     // zero width: rest of the row; zero height: the page height
  TEdcMargins margins;
  TEdcArea area;          // placed by pagination, in document pixels
  TEdcMouseTool* tool = nullptr;  // not owned

  TEdcBlock() = default;
  TEdcBlock(const TEdcBlock&) = delete;
  TEdcBlock& operator=(const TEdcBlock&) = delete;
  // The document unlinks a block before deleting it.
  virtual ~TEdcBlock();

  virtual void Edit();
  virtual void Open();
  virtual void Close();
  // partial: true for update level 3, false for level 4.
  virtual void Recalculate(bool partial);
  // Fixes the block's size before placement.
  virtual void Measure(TDC& dc, TEdcDimension& size, double scale);
  // dc's origin is the block's top-left corner; rect is the part to redraw.
  // The base draws the outline of the area and both diagonals.
  virtual void Paint(TDC& dc, const TRect& rect);
  virtual void Print(TDC& dc, const TRect& rect);
  virtual bool ProcessCommand(int id);
  virtual void EnableCommand(TCommandEnabler& enabler);

  // Each raises the document's update level to EDC_LAYOUT while the block is linked.
  void SetLayout(int attributes);
  void SetSize(const TEdcDimension& s);      // keeps the block's own base
  void SetMargins(const TEdcMargins& m);     // keeps the block's own base
  void SetBase(TEdcDimension* base);

  // Appends the block to the group that anchor names (anchor starts as null).
  void AddToGroup(TEdcBlock*& anchor);
  // Makes tool the active mouse tool; returns the previous one. An exception of
  // either activation is reported and leaves the block without a tool.
  TEdcMouseTool* SetTool(TEdcMouseTool* newTool);
};
