/*
 * Inches and device pixels are converted through the context's LOGPIXELSX or LOGPIXELSY, with
 * scale multiplying into the inches. The XOR helpers wrap their drawing in XorState, which swaps
 * in the drawing state on construction and puts the old state back on destruction. Each XOR call
 * therefore leaves the context as it found it. The cursor helpers and PostCommand reach the
 * document window through MainClient, which gives null when there is no application, main window
 * or client. The date and currency helpers return text in static buffers that the next call
 * overwrites.
 */
#include "usr/framework/edcdevice.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/userlocale.h"
#include "usr/framework/edcmath.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int InchToPixelX(const TDC& dc, double inches, double scale) {
  CDE_ASSERT(scale > 0);
  // Example: 1.5 inches at scale 2 on 96 pixels per inch gives RoundToInt(288.0) = 288.
  return RoundToInt(inches * scale * dc.GetDeviceCaps(LOGPIXELSX));
}

int InchToPixelY(const TDC& dc, double inches, double scale) {
  CDE_ASSERT(scale > 0);
  return RoundToInt(inches * scale * dc.GetDeviceCaps(LOGPIXELSY));
}

double PixelToInchX(const TDC& dc, int pixels, double scale) {
  CDE_ASSERT(scale > 0);
  // The inverse: 288 pixels at 96 per inch and scale 2 give 1.5 inches.
  return double(pixels) / dc.GetDeviceCaps(LOGPIXELSX) / scale;
}

double PixelToInchY(const TDC& dc, int pixels, double scale) {
  CDE_ASSERT(scale > 0);
  return double(pixels) / dc.GetDeviceCaps(LOGPIXELSY) / scale;
}

TPoint IsoExtent(const TDC& dc, const TPoint& v) {
  int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  CDE_ASSERT(dpiX > 0 && dpiY > 0);
  // Each component becomes inches first, so unequal x and y resolutions are measured alike.
  double x = double(v.x) / dpiX, y = double(v.y) / dpiY;
  double len = std::sqrt(x * x + y * y);
  // Example: v = (96, 0) at 96 by 192 pixels per inch is 1 inch long and gives (96, 192).
  return TPoint(RoundToInt(dpiX * len), RoundToInt(dpiY * len));
}

namespace {
// Selects the XOR pen and hollow brush; the destructor puts everything back.
class XorState {
 public:
  // Each member holds what its call replaced; the members are initialised in declaration order,
  // which is the order of the calls.
  XorState(TDC& dc, int width, int style)
      : dc_(dc), pen_(dc.SelectObject(TPen(RGB(255, 255, 255), width, style))),
        brush_(dc.SelectObject(TBrush::Stock(NULL_BRUSH))), rop_(dc.SetROP2(R2_XORPEN)),
        bkMode_(dc.SetBkMode(TRANSPARENT)) {}
  ~XorState() {
    dc_.SelectObject(pen_);
    dc_.SelectObject(brush_);
    dc_.SetROP2(rop_);
    dc_.SetBkMode(bkMode_);
  }

 private:
  TDC& dc_;
  TPen pen_;
  TBrush brush_;
  int rop_;
  int bkMode_;
};
}  // namespace

void XorRect(TDC& dc, const TRect& rect, int penWidth, int penStyle) {
  XorState state(dc, penWidth, penStyle);
  // The hollow brush leaves the inside untouched, so only the outline is inverted.
  dc.Rectangle(rect.Normalized());
}

void XorLine(TDC& dc, const TPoint& from, const TPoint& to, int penWidth, int penStyle) {
  XorState state(dc, penWidth, penStyle);
  dc.MoveTo(from);
  dc.LineTo(to);
}

void DottedFrame(TDC& dc, const TRect& rect, COLORREF one, COLORREF two) {
  TBitmap pattern(2, 2);
  TMemoryDC mem;
  mem.SelectObject(pattern);
  // The diagonal pairs form a checkerboard, so the tiled brush alternates the two colours along
  // each edge.
  mem.SetPixel(0, 0, one);
  mem.SetPixel(1, 1, one);
  mem.SetPixel(1, 0, two);
  mem.SetPixel(0, 1, two);
  // The bitmap is released from the memory context before it becomes a brush.
  mem.RestoreBitmap();
  dc.FrameRect(rect.Normalized(), TBrush(pattern));
}

void WaitCursor() {
  TWindow* active = TWindow::GetActiveWindow();
  if (!active) return;
  TWindow* before = TWindow::GetCapture();
  // The cursor is set while the active window holds the capture. The former capture, or none, is
  // restored afterwards.
  active->SetCapture();
  SetCursor(LoadCursor(IDC_WAIT));
  if (before) before->SetCapture();
  else TWindow::ReleaseCapture();
}

namespace {
TWindow* MainClient() {
  TApplication* app = TApplication::Current();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? main->GetClientWindow() : nullptr;
}
}  // namespace

HCURSOR SetMainCursor(HCURSOR cursor) {
  TWindow* client = MainClient();
  if (!client) return nullptr;
  // The class cursor applies to later mouse moves; the SetCursor below changes the visible cursor
  // now.
  HCURSOR old = client->SetClassCursor(cursor);
  TPoint p;
  if (client->GetHandle() && GetCursorPos(p)) {
    client->ScreenToClient(p);
    // Only a pointer inside the client area is switched, so a pointer over other windows keeps its
    // shape.
    if (client->GetClientRect().Contains(p)) SetCursor(cursor);
  }
  return old;
}

void GetCursorPoint(TPoint& point) {
  // A failed query yields (0, 0).
  if (!GetCursorPos(point)) point = TPoint();
}

void PostCommand(int id) {
  TWindow* client = MainClient();
  if (!client) return;
  if (!client->GetHandle()) CdeAssertFailed("*client != 0", __FILE__, __LINE__);
  client->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(id), 0), 0);
}

int AnsiCharset() { return ANSI_CHARSET; }

const char* FormatDate(long date) {
  static char buffer[32];
  // The yyyymmdd number is split by division: the year is above four digits, the month is the
  // middle two, the day the last two.
  long year = date / 10000, month = (date / 100) % 100, day = date % 100;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gets 29 days in a year divisible by 4 but not by 100, or divisible by 400.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
               day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  std::string text;
  // An invalid date is never passed to the locale formatter.
  const bool shown = valid && UserShortDate(int(year), int(month), int(day), text);
  StrCopy(buffer, shown ? text.c_str() : "?", sizeof buffer);
  return buffer;
}

long TodayAsInt() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Packs the date as yyyymmdd, the form FormatDate reads. tm_year counts from 1900 and tm_mon
  // from 0.
  return (long(local.tm_year + 1900) * 100 + local.tm_mon + 1) * 100 + local.tm_mday;
}

const char* CurrencySymbol() {
  static char buffer[32];
  std::string text;
  StrCopy(buffer, UserCurrencySymbol(text) ? text.c_str() : "?", sizeof buffer);
  return buffer;
}
