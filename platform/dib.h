// Device-independent bitmaps: 24-bit rows stored bottom-up, each padded to four
// bytes, behind a 40-byte information header. GetDIBits copies a bitmap out in
// that form; StretchDIBits draws such bits through any device context.
#pragma once
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

class TBitmap;
class TDC;

struct BITMAPINFOHEADER {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // rows, bottom-up
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 24;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

enum : std::uint32_t { BI_RGB = 0 };
enum : unsigned { DIB_RGB_COLORS = 0 };

// Bytes of one 24-bit row of that width.
constexpr std::size_t DibRowBytes(int width) { return std::size_t((width * 24 + 31) / 32) * 4; }

// Copies rows [start, start + count) counted from the bottom of the bitmap into
// bits (24 bits, BI_RGB only) and returns the number of rows copied (0 on error).
int GetDIBits(const TBitmap& bitmap, int start, int count, void* bits, const BITMAPINFOHEADER& info, unsigned usage);
// Stretches the source rectangle of the bits (x from the left, y counted from the
// bottom row) onto dest through the context's stretch mode; returns the number of
// rows drawn (0 on error).
int StretchDIBits(TDC& dc, const TRect& dest, const TRect& src, const void* bits, const BITMAPINFOHEADER& info,
                  unsigned usage, unsigned rop);
