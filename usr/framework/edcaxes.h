// Plan axes: a plan's coordinate system between world units (y up) and the device
// pixels of its block (y down), with its ranges, label and caption settings, grid
// and snapping steps. The conversions hold after a layout; before it every world
// result is 0 and every pixel result the origin.
#pragma once
#include "lib/point.h"
#include "platform/wintypes.h"
#include "usr/framework/edctext.h"

#include <cstdint>

// How far from the origin a world point may land in pixels: beyond it a
// conversion stops at it, so that sums of pixel coordinates stay within an int.
// Nothing shown on any device lies so far out.
inline constexpr double EDC_PIXELLIMIT = 536870912.0;  // 2^29

// Flags.
enum : int {
  EDC_AxXAXIS = 1,       // x axis with ticks, labels and caption
  EDC_AxYAXIS = 2,       // y axis with ticks, labels and caption
  EDC_AxGRID = 4,        // dotted grid
  EDC_AxTICKGRID = 8,    // with EDC_AxGRID: grid lines at the tick steps
  EDC_AxSNAP = 16,       // SnapX, SnapY, SnapPoint snap to snapX, snapY
  EDC_AxPOLARSNAP = 32,  // SnapLength, SnapAngle snap to snapLength, snapAngle
};

// One tick label; a chain owns its successors.
struct TEdcAxesLabel {
  TEdcAxesLabel() = default;
  TEdcAxesLabel(const TEdcAxesLabel&) = delete;
  TEdcAxesLabel& operator=(const TEdcAxesLabel&) = delete;
  ~TEdcAxesLabel();

  double value = 0;  // world value
  char text[32] = {};
  int x = 0, y = 0;  // pixel position of the tick on its axis
  TEdcAxesLabel* next = nullptr;
};

class TEdcAxes {
 public:
  TEdcAxes();
  TEdcAxes(const TEdcAxes&) = delete;
  TEdcAxes& operator=(const TEdcAxes&) = delete;
  ~TEdcAxes();

  // Settings; those that change the picture raise the document's update level.
  void SetFlags(int flags);
  void SetFont(const char* name, int size, uint8_t charset);
  void SetColor(COLORREF color, int rop);
  void SetXRange(double a, double b);  // widened to hold 0; the ends must differ
  void SetYRange(double a, double b);
  void SetXLabel(const char* caption, int digits, int expOffset);  // digits 0..8
  void SetYLabel(const char* caption, int digits, int expOffset);
  void SetScaleLimit(double x, double y);
  void SetGrid(double x, double y);
  void SetSnap(double x, double y);
  void SetPolarSnap(double length, double angle);

  // Fits the axes into rect (normalised first) on the context at the drawing scale,
  // aligns them there (EDC_Al codes) and returns the extent used through rect.
  void Layout(TDC& dc, TRect& rect, double scale, bool isotropic, int hAlign, int vAlign);
  // Draws axes, ticks, labels, captions and grid of the last layout; area is unused.
  void Paint(TDC& dc, const TRect& area);
  // Deletes old and returns the labels of [min, max], largest value first; fitCount
  // 0 only deletes. The tick step goes to *stepOut when given.
  static TEdcAxesLabel* MakeTickLabels(TEdcAxesLabel* old, double min, double max, int expOffset, int digits,
                                       int fitCount, double* stepOut);
  // Moves the laid-out axes into rect by the EDC_Al codes.
  void Align(const TRect& rect, int hAlign, int vAlign);
  // The power of ten r the labels of [min, max] are divided by (beyond expOffset),
  // and the largest label count their digits allow.
  static int LabelExponent(double min, double max, int expOffset, int digits, int* digitLimit);
  // The number k of the first multiple k * step at or above min (step > 0); a
  // multiple that lies below min only by the rounding of min / step counts.
  static double FirstTick(double min, double step);

  // Queries.
  void GetXRange(double& min, double& max) const;
  void GetYRange(double& min, double& max) const;
  double GetScaleX() const;  // inches per world unit at 100 % zoom
  double GetScaleY() const;
  TRect GetExtentRect() const { return extentRect; }
  TRect GetPlotRect() const { return plotRect; }
  TPoint GetOrigin() const { return origin; }

  // Pixels to world.
  double PixelToLengthX(int dx) const;
  double PixelToLengthY(int dy) const;
  double PixelToWorldX(int px) const;
  double PixelToWorldY(int py) const;
  double PixelToLength(const TPoint& v) const;
  double PixelToAngle(const TPoint& v) const;
  AgPOINT PixelToVector(const TPoint& v) const;
  AgPOINT PixelToPoint(const TPoint& p) const;

  // World to pixels.
  int LengthToPixelX(double length) const;
  int LengthToPixelY(double length) const;
  int WorldToPixelX(double x) const;
  int WorldToPixelY(double y) const;
  TPoint PolarToPixel(double length, double angle) const;
  TPoint VectorToPixel(const AgPOINT& v) const;
  TPoint PointToPixel(const AgPOINT& p) const;
  // The vector from the origin to p in pixels, unrounded and not held.
  void PointToPixelOffset(const AgPOINT& p, double& dx, double& dy) const;

  // Snapping; each gives its argument back while its flag is off or its step is 0.
  double SnapX(double x) const;
  double SnapY(double y) const;
  double SnapLength(double length) const;
  double SnapAngle(double angle) const;
  AgPOINT SnapPoint(const AgPOINT& p) const;

  // The data; the layout of the axes sets the scale, the origin and the rectangles.
  int flags = EDC_AxXAXIS | EDC_AxYAXIS;
  const char* faceName = nullptr;
  int fontSize = 0;
  uint8_t charset = 1;
  COLORREF color;
  int rop = R2_COPYPEN;
  double xMin = 0, yMin = 0, xMax = 1, yMax = 1;
  const char* xCaption = nullptr;
  const char* yCaption = nullptr;
  int xDigits = 1, yDigits = 1;
  int xExpOffset = 0, yExpOffset = 0;
  double xScaleLimit = 0, yScaleLimit = 0;
  double drawScale = 1.0;
  double gridX = 0, gridY = 0;
  double tickStepX = 0, tickStepY = 0;
  double snapX = 0, snapY = 0;
  double snapAngle = 0, snapLength = 0;
  TRect extentRect;
  TRect plotRect;
  TPoint origin;
  double xInchPerUnit = 0, yInchPerUnit = 0;
  double xPixelPerUnit = 0, yPixelPerUnit = 0;
  bool decorated = false;
  char xCaptionText[256] = {};
  char yCaptionText[256] = {};
  TEdcText xCaptionItem;
  TEdcText yCaptionItem;
  TEdcAxesLabel* xLabels = nullptr;
  TEdcAxesLabel* yLabels = nullptr;
};
