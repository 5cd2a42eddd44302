#include "platform/dib.h"
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 3 x 2 bitmap with a distinct colour in every pixel.
TBitmap Sample() {
  TBitmap bm(3, 2);
  TMemoryDC dc;
  dc.SelectObject(bm);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) dc.SetPixel(x, y, RGB(10 + x, 20 + y, 30 + x + y));
  return bm;
}

BITMAPINFOHEADER Info(int w, int h) {
  BITMAPINFOHEADER info;
  info.biWidth = w;
  info.biHeight = h;
  info.biSizeImage = std::uint32_t(h * DibRowBytes(w));
  return info;
}

TEST(Dib, RowsAreStoredBottomUpInBlueGreenRedPaddedToFourBytes) {
  TBitmap bm = Sample();
  BITMAPINFOHEADER info = Info(3, 2);
  ASSERT_EQ(DibRowBytes(3), 12u);
  std::vector<unsigned char> bits(24, 0xEE);
  ASSERT_EQ(GetDIBits(bm, 0, 2, bits.data(), info, DIB_RGB_COLORS), 2);
  // The first stored row is the bottom one (y = 1).
  EXPECT_EQ(bits[0], 31);  // blue of (0, 1)
  EXPECT_EQ(bits[1], 21);  // green
  EXPECT_EQ(bits[2], 10);  // red
  EXPECT_EQ(bits[12], 30); // blue of (0, 0)
  EXPECT_EQ(bits[3 * 2 + 12 + 2], 12);  // red of (2, 0)
  EXPECT_EQ(bits[9], 0xEE);  // padding untouched
  // Sizes that do not match the bitmap, or another format, copy nothing.
  EXPECT_EQ(GetDIBits(bm, 0, 2, bits.data(), Info(4, 2), DIB_RGB_COLORS), 0);
  BITMAPINFOHEADER eight = info;
  eight.biBitCount = 8;
  EXPECT_EQ(GetDIBits(bm, 0, 2, bits.data(), eight, DIB_RGB_COLORS), 0);
}

TEST(Dib, StretchDrawsTheSourceRectangleCountedFromTheBottom) {
  TBitmap bm = Sample();
  BITMAPINFOHEADER info = Info(3, 2);
  std::vector<unsigned char> bits(24);
  GetDIBits(bm, 0, 2, bits.data(), info, DIB_RGB_COLORS);

  TBitmap out(6, 4);
  TMemoryDC dc;
  dc.SelectObject(out);
  dc.FillRect(TRect(0, 0, 6, 4), TBrush(RGB(255, 255, 255)));
  // Whole picture doubled.
  ASSERT_EQ(StretchDIBits(dc, TRect(0, 0, 6, 4), TRect(0, 0, 3, 2), bits.data(), info, DIB_RGB_COLORS, SRCCOPY), 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out.GetPixel(x, y), bm.GetPixel(x / 2, y / 2)) << x << "," << y;
  // Row 0 counted from the bottom is the picture's lower row.
  dc.FillRect(TRect(0, 0, 6, 4), TBrush(RGB(255, 255, 255)));
  StretchDIBits(dc, TRect(0, 0, 1, 1), TRect(2, 0, 3, 1), bits.data(), info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(out.GetPixel(0, 0), bm.GetPixel(2, 1));
  EXPECT_EQ(out.GetPixel(1, 0), RGB(255, 255, 255));
  // A source outside the bits draws nothing.
  EXPECT_EQ(StretchDIBits(dc, TRect(0, 0, 1, 1), TRect(5, 5, 6, 6), bits.data(), info, DIB_RGB_COLORS, SRCCOPY), 0);
}

}  // namespace
