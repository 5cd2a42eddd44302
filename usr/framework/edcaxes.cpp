/*
 * Stores the settings of plan axes, converts between world units and device pixels, and snaps
 * world values. Each setter clamps its input and then raises the application document's update
 * level. Grid flag changes and colour raise it to paint; axis flags, font, ranges, labels and
 * scale limits raise it to layout; snap steps raise nothing. Every conversion reads xPixelPerUnit,
 * yPixelPerUnit and origin, which only Layout and Align set. Pixel-to-world guards against a zero
 * factor, while world-to-pixel holds values at ±EDC_PIXELLIMIT and flips y.
 */
#include "usr/framework/edcaxes.h"

#include "lib/exception.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcdocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TEdcAxesLabel::~TEdcAxesLabel() {
  // Unchained one by one, so a long chain needs no deep recursion.
  TEdcAxesLabel* n = next;
  while (n) {
    TEdcAxesLabel* after = n->next;
    // Clearing the link before the delete means that node's own destructor finds no successor, so
    // each delete frees exactly one node.
    n->next = nullptr;
    delete n;
    n = after;
  }
}

// The default colour is the system window-text colour; all other defaults are in the class.
TEdcAxes::TEdcAxes() : color(GetSysColor(COLOR_WINDOWTEXT)) {}

TEdcAxes::~TEdcAxes() {
  delete xLabels;
  delete yLabels;
}

// ---- Settings ------------------------------------------------------------------------

void TEdcAxes::SetFlags(int newFlags) {
  // XOR keeps only the bits that differ, so passing the current flags again marks nothing
  // obsolete.
  const int changed = flags ^ newFlags;
  flags = newFlags;
  if (changed & (EDC_AxGRID | EDC_AxTICKGRID)) GetAppDocument()->MarkObsolete(EDC_PAINT);
  if (changed & (EDC_AxXAXIS | EDC_AxYAXIS)) GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcAxes::SetFont(const char* name, int size, uint8_t newCharset) {
  CDE_ASSERT(name != NULL && size >= 0);
  faceName = name;
  // A size of 0 passes the assert and is stored as 1.
  fontSize = std::max(size, 1);
  charset = newCharset;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcAxes::SetColor(COLORREF newColor, int newRop) {
  color = newColor;
  rop = newRop;
  GetAppDocument()->MarkObsolete(EDC_PAINT);
}

namespace {
// The range through a and b, widened to hold 0.
void SetRange(double a, double b, double& lo, double& hi) {
  const double min = std::min(a, b), max = std::max(a, b);
  // Example: (5, 2) gives lo 0 and hi 5; (-3, -1) gives lo -3 and hi 0.
  CDE_ASSERT(max != min);
  lo = std::min(min, 0.0);
  hi = std::max(max, 0.0);
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}
}  // namespace

void TEdcAxes::SetXRange(double a, double b) { SetRange(a, b, xMin, xMax); }
void TEdcAxes::SetYRange(double a, double b) { SetRange(a, b, yMin, yMax); }

void TEdcAxes::SetXLabel(const char* caption, int digits, int expOffset) {
  xCaption = caption;
  // Out-of-range counts are held, so 12 becomes 8 and -1 becomes 0.
  xDigits = std::clamp(digits, 0, 8);
  xExpOffset = expOffset;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcAxes::SetYLabel(const char* caption, int digits, int expOffset) {
  yCaption = caption;
  yDigits = std::clamp(digits, 0, 8);
  yExpOffset = expOffset;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcAxes::SetScaleLimit(double x, double y) {
  // Negative limits become 0, and Layout reads 0 as no limit.
  xScaleLimit = std::max(x, 0.0);
  yScaleLimit = std::max(y, 0.0);
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcAxes::SetGrid(double x, double y) {
  gridX = std::fabs(x);
  gridY = std::fabs(y);
  // Paint reads gridX and gridY only when the grid is on and the tick grid is off, so only that
  // case needs repainting.
  if ((flags & EDC_AxGRID) && !(flags & EDC_AxTICKGRID)) GetAppDocument()->MarkObsolete(EDC_PAINT);
}

void TEdcAxes::SetSnap(double x, double y) {
  snapX = std::fabs(x);
  // Snap steps change no picture, so the document is not marked.
  snapY = std::fabs(y);
}

void TEdcAxes::SetPolarSnap(double length, double angle) {
  snapLength = std::fabs(length);
  snapAngle = std::fabs(angle);
}

// ---- Queries ---------------------------------------------------------------------------

void TEdcAxes::GetXRange(double& min, double& max) const {
  min = xMin;
  max = xMax;
}

void TEdcAxes::GetYRange(double& min, double& max) const {
  min = yMin;
  max = yMax;
}

// This is the device scale from the last layout divided by the zoom passed to it. Example: 1 inch
// per unit laid out at scale 2 gives 0.5.
double TEdcAxes::GetScaleX() const { return xInchPerUnit / drawScale; }
double TEdcAxes::GetScaleY() const { return yInchPerUnit / drawScale; }

// ---- Conversions -----------------------------------------------------------------------

double TEdcAxes::PixelToLengthX(int dx) const { return xPixelPerUnit > 0 ? dx / xPixelPerUnit : 0.0; }
// The negation turns downward pixel y into upward world y. Example: dy -10 at 5 pixels per unit
// gives 2.
double TEdcAxes::PixelToLengthY(int dy) const { return yPixelPerUnit > 0 ? -dy / yPixelPerUnit : 0.0; }
double TEdcAxes::PixelToWorldX(int px) const { return PixelToLengthX(px - origin.x); }
double TEdcAxes::PixelToWorldY(int py) const { return PixelToLengthY(py - origin.y); }

double TEdcAxes::PixelToLength(const TPoint& v) const {
  const double lx = PixelToLengthX(v.x), ly = PixelToLengthY(v.y);
  return std::sqrt(lx * lx + ly * ly);
}

double TEdcAxes::PixelToAngle(const TPoint& v) const {
  const double lx = PixelToLengthX(v.x), ly = PixelToLengthY(v.y);
  if (ly == 0) return lx >= 0 ? 0.0 : std::numbers::pi;
  if (lx == 0) return ly > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  // The zero cases above avoid a division by zero, and atan only covers (-π/2, π/2). Example at 1
  // pixel per unit: v (-10, -10) gives lx -10 and ly 10, atan is -π/4, and adding π gives 3π/4.
  double a = std::atan(ly / lx);
  if (lx < 0) a += ly >= 0 ? std::numbers::pi : -std::numbers::pi;
  return a;
}

AgPOINT TEdcAxes::PixelToVector(const TPoint& v) const {
  return AgPOINT(PixelToLengthX(v.x), PixelToLengthY(v.y), 0);
}

AgPOINT TEdcAxes::PixelToPoint(const TPoint& p) const {
  return AgPOINT(PixelToWorldX(p.x), PixelToWorldY(p.y), 0);
}

namespace {
// The value is clamped before rounding, so RoundToInt never gets a value beyond an int.
int HeldPixels(double v) { return RoundToInt(std::clamp(v, -EDC_PIXELLIMIT, EDC_PIXELLIMIT)); }
}  // namespace

int TEdcAxes::LengthToPixelX(double length) const { return HeldPixels(length * xPixelPerUnit); }
// Negated after holding, so the result stays within ±EDC_PIXELLIMIT.
int TEdcAxes::LengthToPixelY(double length) const { return -HeldPixels(length * yPixelPerUnit); }
int TEdcAxes::WorldToPixelX(double x) const { return LengthToPixelX(x) + origin.x; }
int TEdcAxes::WorldToPixelY(double y) const { return LengthToPixelY(y) + origin.y; }

TPoint TEdcAxes::PolarToPixel(double length, double angle) const {
  return TPoint(LengthToPixelX(length * std::cos(angle)), LengthToPixelY(length * std::sin(angle)));
}

TPoint TEdcAxes::VectorToPixel(const AgPOINT& v) const {
  return TPoint(LengthToPixelX(v.x), LengthToPixelY(v.y));
}

TPoint TEdcAxes::PointToPixel(const AgPOINT& p) const {
  return TPoint(WorldToPixelX(p.x), WorldToPixelY(p.y));
}

void TEdcAxes::PointToPixelOffset(const AgPOINT& p, double& dx, double& dy) const {
  // Unlike PointToPixel, this skips HeldPixels and adds no origin.
  dx = p.x * xPixelPerUnit;
  dy = -(p.y * yPixelPerUnit);
}

// ---- Snapping ----------------------------------------------------------------------------

namespace {
// Rounds to the nearest whole number of steps. Example: 0.26 with step 0.1 gives 3 steps, that is
// about 0.3.
double Snap(double v, double step) { return RoundToInt(v / step) * step; }
}  // namespace

double TEdcAxes::SnapX(double x) const {
  return (flags & EDC_AxSNAP) && snapX > 0 ? Snap(x, snapX) : x;
}

double TEdcAxes::SnapY(double y) const {
  return (flags & EDC_AxSNAP) && snapY > 0 ? Snap(y, snapY) : y;
}

double TEdcAxes::SnapLength(double length) const {
  return (flags & EDC_AxPOLARSNAP) && snapLength > 0 ? Snap(length, snapLength) : length;
}

double TEdcAxes::SnapAngle(double angle) const {
  return (flags & EDC_AxPOLARSNAP) && snapAngle > 0 ? Snap(angle, snapAngle) : angle;
}

// z is passed through unsnapped.
AgPOINT TEdcAxes::SnapPoint(const AgPOINT& p) const { return AgPOINT(SnapX(p.x), SnapY(p.y), p.z); }
