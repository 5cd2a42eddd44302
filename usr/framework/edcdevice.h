// Device and user-interface utilities: lengths and device pixels, rubber-band
// drawing in XOR mode, the dotted focus frame, cursors, posting commands to the
// document window, the character set, and the locale's date and currency texts.
#pragma once
#include "platform/cursor.h"
#include "platform/wintypes.h"

class TDC;

// RoundToInt(inches * scale * pixels per inch); assert scale > 0.
int InchToPixelX(const TDC& dc, double inches, double scale);
int InchToPixelY(const TDC& dc, double inches, double scale);
// pixels / pixels per inch / scale; assert scale > 0.
double PixelToInchX(const TDC& dc, int pixels, double scale);
double PixelToInchY(const TDC& dc, int pixels, double scale);
// The pixel extents in x and y of the physical length of the pixel vector v.
TPoint IsoExtent(const TDC& dc, const TPoint& v);

// The outline of the rectangle (corners in any order) and a line, in white with
// R2_XORPEN, a transparent background and no fill; drawing twice restores.
// The context's pen, brush, raster operation and background mode are restored.
void XorRect(TDC& dc, const TRect& rect, int penWidth, int penStyle);
void XorLine(TDC& dc, const TPoint& from, const TPoint& to, int penWidth, int penStyle);
// Frames the rectangle with a 2 x 2 pattern: colour one at (0,0) and (1,1),
// colour two at (1,0) and (0,1) (system colours allowed).
void DottedFrame(TDC& dc, const TRect& rect, COLORREF colorOne, COLORREF colorTwo);

// The hourglass until the next cursor change (through the active window).
void WaitCursor();
// The document window's class cursor, shown at once when the pointer is inside
// its client area; returns the previous one (null without a document window).
HCURSOR SetMainCursor(HCURSOR cursor);
void GetCursorPoint(TPoint& point);  // screen coordinates

// Posts the command to the main window's client window, which handles it after
// the current message; nothing without one. Asserts that it has a system window.
void PostCommand(int id);

// The font character set of the program's code page (Windows-1252: ANSI).
int AnsiCharset();
// A date given as yyyymmdd in the user's short date format, in a shared 32-byte
// buffer; "?" for a date that does not exist or cannot be formatted.
const char* FormatDate(long date);
long TodayAsInt();  // (year * 100 + month) * 100 + day, local time
// The user's currency symbol in Windows-1252, in a shared 32-byte buffer; "?"
// when the locale has none.
const char* CurrencySymbol();
