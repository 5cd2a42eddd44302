/*
 * Sizes and margins of blocks are stored in a unit and read back in inches. The relative unit
 * scales by a base dimension, which SetBase gives to both size and margins. TEdcArea intersects
 * pixel areas. TEdcBlock's default hooks do nothing, and its Paint draws a frame with both
 * diagonals. Its setters raise the document to layout only while the block is linked. Blocks in a
 * group are chained through prev and next, and group points at the group's first block.
 */
#include "usr/framework/edcblock.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmousetool.h"

#include <algorithm>

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kPointsPerInch = 72.0;

// A stored length in inches; baseInches is asked only for the relative unit.
template <class BaseLength>
double ToInches(double stored, int unit, const TEdcDimension* base, BaseLength baseInches) {
  switch (unit) {
    case EDC_UNIT_INCH: return stored;
    case EDC_UNIT_CM: return stored * (1 / kCmPerInch);
    case EDC_UNIT_POINT: return stored * (1 / kPointsPerInch);
    case EDC_UNIT_RELATIVE:
      CDE_ASSERT(base != NULL);
      // Example: stored 0.5 against a base 6 inches wide gives 3 inches.
      return baseInches(*base) * stored;
    // Unknown units read as 0.
    default: return 0;
  }
}

double BaseWidth(const TEdcDimension& b) { return b.Width(); }
double BaseHeight(const TEdcDimension& b) { return b.Height(); }

void MarkLayoutIfLinked(const TEdcBlock& block) {
  if (block.state & EDC_BsLINKED) GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

}  // namespace

// ---- TEdcDimension --------------------------------------------------------------

void TEdcDimension::Set(double w, double h, int u) {
  // Negative lengths are stored as 0.
  width = std::max(w, 0.0);
  height = std::max(h, 0.0);
  unit = u;
}

void TEdcDimension::SetWidth(double inches) {
  inches = std::max(inches, 0.0);
  // This is the reverse of ToInches. Example: in cm, 2 inches is stored as 5.08. An unknown unit
  // leaves width unchanged.
  switch (unit) {
    case EDC_UNIT_INCH: width = inches; break;
    case EDC_UNIT_CM: width = inches * kCmPerInch; break;
    case EDC_UNIT_POINT: width = inches * kPointsPerInch; break;
    case EDC_UNIT_RELATIVE:
      CDE_ASSERT(base != NULL);
      CDE_ASSERT(base->Width() > 0);
      // A relative width divides by the base width, so that width must be positive.
      width = inches / base->Width();
      break;
    default: break;
  }
}

void TEdcDimension::SetHeight(double inches) {
  inches = std::max(inches, 0.0);
  switch (unit) {
    case EDC_UNIT_INCH: height = inches; break;
    case EDC_UNIT_CM: height = inches * kCmPerInch; break;
    case EDC_UNIT_POINT: height = inches * kPointsPerInch; break;
    case EDC_UNIT_RELATIVE:
      CDE_ASSERT(base != NULL);
      CDE_ASSERT(base->Height() > 0);
      height = inches / base->Height();
      break;
    default: break;
  }
}

double TEdcDimension::Width() const { return ToInches(width, unit, base, BaseWidth); }

double TEdcDimension::Height() const { return ToInches(height, unit, base, BaseHeight); }

void TEdcDimension::Limit(double maxWidth, double maxHeight) {
  // Goes through inches, so the stored unit is kept; a negative maximum limits to 0.
  SetWidth(std::min(Width(), std::max(maxWidth, 0.0)));
  SetHeight(std::min(Height(), std::max(maxHeight, 0.0)));
}

void TEdcDimension::SetFromPixels(const TDC& dc, const TSize& pixels, double scale) {
  SetWidth(PixelToInchX(dc, pixels.cx, scale));
  SetHeight(PixelToInchY(dc, pixels.cy, scale));
}

TSize TEdcDimension::ToPixels(const TDC& dc, double scale) const {
  return {InchToPixelX(dc, Width(), scale), InchToPixelY(dc, Height(), scale)};
}

// ---- TEdcMargins ----------------------------------------------------------------

void TEdcMargins::Set(double l, double t, double r, double b, int u) {
  left = std::max(l, 0.0);
  top = std::max(t, 0.0);
  right = std::max(r, 0.0);
  bottom = std::max(b, 0.0);
  unit = u;
}

double TEdcMargins::Left() const { return ToInches(left, unit, base, BaseWidth); }
double TEdcMargins::Top() const { return ToInches(top, unit, base, BaseHeight); }
double TEdcMargins::Right() const { return ToInches(right, unit, base, BaseWidth); }
double TEdcMargins::Bottom() const { return ToInches(bottom, unit, base, BaseHeight); }

// ---- TEdcArea -------------------------------------------------------------------

TEdcArea TEdcArea::Intersect(const TEdcArea& other) const {
  TEdcArea common;
  common.origin = {std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y)};
  common.extent = {std::min(Right(), other.Right()) - common.origin.x,
                   std::min(Bottom(), other.Bottom()) - common.origin.y};
  // With no overlap of at least one pixel, the extent becomes empty, but the origin keeps the
  // larger corner.
  if (common.extent.cx < 1 || common.extent.cy < 1) common.extent = {0, 0};
  return common;
}

// ---- TEdcBlock ------------------------------------------------------------------

TEdcBlock::~TEdcBlock() = default;

void TEdcBlock::Edit() {}
void TEdcBlock::Open() {}
void TEdcBlock::Close() {}
void TEdcBlock::Recalculate(bool) {}
void TEdcBlock::Measure(TDC&, TEdcDimension&, double) {}

void TEdcBlock::Paint(TDC& dc, const TRect&) {
  // r and b are the last pixels inside the extent, in the block's own coordinates.
  const int r = area.extent.cx - 1;
  const int b = area.extent.cy - 1;
  dc.MoveTo(0, 0);
  dc.LineTo(r, 0);
  dc.LineTo(r, b);
  dc.LineTo(0, b);
  dc.LineTo(0, 0);
  dc.LineTo(r, b);
  dc.MoveTo(r, 0);
  dc.LineTo(0, b);
}

void TEdcBlock::Print(TDC& dc, const TRect& rect) { Paint(dc, rect); }

bool TEdcBlock::ProcessCommand(int) { return false; }

void TEdcBlock::EnableCommand(TCommandEnabler&) {}

void TEdcBlock::SetLayout(int attributes) {
  layout = attributes;
  MarkLayoutIfLinked(*this);
}

void TEdcBlock::SetSize(const TEdcDimension& s) {
  // Only the values are copied; the block's base link stays as it was.
  size.width = s.width;
  size.height = s.height;
  size.unit = s.unit;
  MarkLayoutIfLinked(*this);
}

void TEdcBlock::SetMargins(const TEdcMargins& m) {
  margins.left = m.left;
  margins.top = m.top;
  margins.right = m.right;
  margins.bottom = m.bottom;
  margins.unit = m.unit;
  MarkLayoutIfLinked(*this);
}

void TEdcBlock::SetBase(TEdcDimension* b) {
  size.SetBase(b);
  margins.SetBase(b);
}

void TEdcBlock::AddToGroup(TEdcBlock*& anchor) {
  CDE_ASSERT(group == NULL);
  // The first block given a null anchor becomes the anchor, but its group stays null until a
  // second block joins.
  if (anchor == nullptr) {
    anchor = this;
    return;
  }
  // A block that joins a linked anchor becomes linked too and shares its base.
  if (anchor->state & EDC_BsLINKED) {
    state |= EDC_BsLINKED;
    SetBase(anchor->size.GetBase());
    GetAppDocument()->MarkObsolete(EDC_LAYOUT);
  }
  if (anchor->group != nullptr) {
    while (anchor->next != nullptr && anchor->next->group == anchor->group) anchor = anchor->next;
  } else {
    anchor->group = anchor;
  }
  group = anchor->group;
  prev = anchor;
  next = anchor->next;
  if (next != nullptr) next->prev = this;
  anchor->next = this;
}

TEdcMouseTool* TEdcBlock::SetTool(TEdcMouseTool* newTool) {
  TEdcMouseTool* previous = tool;
  // The previous tool is deactivated before the new one is activated. On failure in the try
  // section, the treat section clears tool and reports; the previous tool is returned in both
  // cases.
  CDE_ENTER(previous);
  CDE_TRY {
    if (previous != nullptr) {
      previous->Activate(false);
      CDE_CHECK;
    }
    tool = newTool;
    if (tool != nullptr) {
      tool->Activate(true);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT {
    tool = nullptr;
    CdeTakeAndReport();
  }
  CDE_DONE;
  return previous;
}
