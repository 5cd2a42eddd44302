/*
 * Converts between Qt images and 24-bit bottom-up DIB rows. GetDIBits writes a bitmap's pixels out
 * as blue, green, red bytes. StretchDIBits reads such bytes into a temporary bitmap and stretches
 * it through a memory context onto the given context. Both accept only headers that Usable
 * approves.
 */
#include "platform/dib.h"
#include "platform/dc.h"
#include "platform/raster.h"

#include <algorithm>

namespace {
bool Usable(const BITMAPINFOHEADER& info) {
  // Only uncompressed 24-bit images with positive (bottom-up) sizes up to 32768 on a side pass;
  // anything else makes the callers return 0.
  return info.biSize >= 40 && info.biWidth > 0 && info.biHeight > 0 && info.biPlanes == 1 &&
         info.biBitCount == 24 && info.biCompression == BI_RGB && info.biWidth <= 1 << 15 && info.biHeight <= 1 << 15;
}
}  // namespace

int GetDIBits(const TBitmap& bitmap, int start, int count, void* bits, const BITMAPINFOHEADER& info, unsigned usage) {
  if (!bitmap.IsValid() || !bits || usage != DIB_RGB_COLORS || !Usable(info)) return 0;
  const QImage& img = bitmap.Image()->image;
  // The header must describe the bitmap exactly, because no scaling is done here.
  if (info.biWidth != img.width() || info.biHeight != img.height()) return 0;
  int h = img.height();
  start = std::clamp(start, 0, h);
  // Clamped to the rows that exist: with 10 rows, start 8 and count 5 copy 2 rows.
  count = std::clamp(count, 0, h - start);
  std::size_t stride = DibRowBytes(info.biWidth);
  auto* out = static_cast<unsigned char*>(bits);
  for (int row = 0; row < count; ++row) {
    // DIB row start + row is image row h - 1 - (start + row). It goes to row `row` of bits, so
    // bits holds only the rows asked for. Padding bytes past 3 * width are left as they were.
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(h - 1 - (start + row)));
    unsigned char* o = out + std::size_t(row) * stride;
    for (int x = 0; x < info.biWidth; ++x) {
      o[3 * x] = std::uint8_t(qBlue(line[x]));
      o[3 * x + 1] = std::uint8_t(qGreen(line[x]));
      o[3 * x + 2] = std::uint8_t(qRed(line[x]));
    }
  }
  return count;
}

int StretchDIBits(TDC& dc, const TRect& dest, const TRect& src, const void* bits, const BITMAPINFOHEADER& info,
                  unsigned usage, unsigned rop) {
  if (!bits || usage != DIB_RGB_COLORS || !Usable(info)) return 0;
  // Clipped to the DIB: a source rectangle that reaches outside it is cut, not rejected.
  TRect s = src.Normalized() & TRect(0, 0, info.biWidth, info.biHeight);
  if (s.IsEmpty() || dest.Normalized().IsEmpty()) return 0;
  // The source part as a bitmap, top row first.
  TBitmap part(s.Width(), s.Height());
  QImage& img = part.Image()->image;
  std::size_t stride = DibRowBytes(info.biWidth);
  const auto* in = static_cast<const unsigned char*>(bits);
  for (int y = 0; y < s.Height(); ++y) {
    // s.bottom is exclusive: for a source running from 2 to 5, y = 0 reads DIB row 4.
    int dibRow = s.bottom - 1 - y;  // counted from the bottom
    const unsigned char* row = in + std::size_t(dibRow) * stride;
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < s.Width(); ++x) {
      const unsigned char* px = row + 3 * std::size_t(s.left + x);
      line[x] = qRgb(px[2], px[1], px[0]);
    }
  }
  TMemoryDC mem;
  mem.SelectObject(part);
  dc.StretchBlt(dest, mem, TRect(0, 0, s.Width(), s.Height()), rop);
  // Counts source rows, not destination rows.
  return s.Height();
}
