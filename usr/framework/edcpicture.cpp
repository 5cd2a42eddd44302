/*
 * Keeps an off-screen bitmap with its own memory context, and a display rectangle given by
 * position and size. Place sizes and aligns that rectangle; Draw stretches the visible part onto a
 * screen context, while Print first copies the bitmap's bits out and stretches them onto the
 * printer.
 */
#include "usr/framework/edcpicture.h"

#include "lib/exception.h"
#include "platform/dib.h"
#include "usr/framework/edcmath.h"

#include <algorithm>
#include <memory>
#include <new>

TPoint AlignedOrigin(const TRect& r, const TSize& s, int hAlign, int vAlign) {
  TPoint p;
  // min and max accept a rectangle of either orientation. Centring: left 0, right 101 and width 20
  // give 50 - 10 = 40.
  if (hAlign == 2) p.x = std::max(r.left, r.right) - s.cx;
  else if (hAlign == 5) p.x = (r.left + r.right) / 2 - s.cx / 2;
  else p.x = std::min(r.left, r.right);
  if (vAlign == 4) p.y = std::max(r.top, r.bottom) - s.cy;
  else if (vAlign == 5) p.y = (r.top + r.bottom) / 2 - s.cy / 2;
  else p.y = std::min(r.top, r.bottom);
  return p;
}

namespace {

// The source rectangle of a visible part: scaled, rounded, and at least one
// pixel inside the bitmap.
TRect SourceRect(double left, double top, double right, double bottom, int bw, int bh) {
  int l = RoundToInt(left), t = RoundToInt(top), r = RoundToInt(right), b = RoundToInt(bottom);
  // Only left and top are clamped into the bitmap; right and bottom are just kept at least one
  // pixel past them.
  l = std::max(std::min(l, bw - 1), 0);
  t = std::max(std::min(t, bh - 1), 0);
  r = std::max(r, l + 1);
  b = std::max(b, t + 1);
  return TRect(l, t, r, b);
}

}  // namespace

TEdcPicture::TEdcPicture(int width, int height) : bitmap(width, height), size(width, height) {
  // From here on, drawing through dc lands in the bitmap.
  dc.SelectObject(bitmap);
}

void TEdcPicture::Place(TRect& rect, bool keepAspect, int hAlign, int vAlign) {
  rect = rect.Normalized();
  SetSize(rect.Size(), keepAspect);
  Align(rect, hAlign, vAlign);
  GetRect(rect);
}

void TEdcPicture::SetSize(const TSize& s, bool keepAspect) {
  size = s;
  if (!keepAspect || bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  double fx = double(size.cx) / bitmap.Width(), fy = double(size.cy) / bitmap.Height();
  // The axis with the larger factor shrinks, truncating: a 200 x 100 bitmap in 100 x 100 gives
  // factors 0.5 and 1, so the height becomes 50.
  if (fx < fy) size.cy = int(bitmap.Height() * fx);
  else size.cx = int(bitmap.Width() * fy);
}

void TEdcPicture::Align(const TRect& rect, int hAlign, int vAlign) { position = AlignedOrigin(rect, size, hAlign, vAlign); }

void TEdcPicture::GetRect(TRect& rect) const { rect = TRect(position, size); }

void TEdcPicture::ResetSize() { size = TSize(bitmap.Width(), bitmap.Height()); }

void TEdcPicture::Draw(TDC& target, const TRect& clip) {
  TRect visible = TRect(position, size) & clip;
  // A zero display size would scale without bound: nothing to paint.
  if (visible.IsEmpty() || size.cx <= 0 || size.cy <= 0) return;
  int bw = bitmap.Width(), bh = bitmap.Height();
  // Bitmap pixels per display pixel: 200 wide shown at 100 gives sx 2, so a visible left 10 past
  // position reads from 20.
  double sx = double(bw) / size.cx, sy = double(bh) / size.cy;
  TRect src = SourceRect((visible.left - position.x) * sx, (visible.top - position.y) * sy,
                         (visible.right - position.x) * sx, (visible.bottom - position.y) * sy, bw, bh);
  target.SetStretchBltMode(COLORONCOLOR);
  target.StretchBlt(visible, dc, src, SRCCOPY);
}

void TEdcPicture::Print(TDC& target, const TRect& clip) {
  CDE_ENTER();
  CDE_TRY {
    TRect visible = TRect(position, size) & clip;
    if (!visible.IsEmpty() && size.cx > 0 && size.cy > 0) {
      int bw = bitmap.Width(), bh = bitmap.Height();
      double sx = double(bw) / size.cx, sy = double(bh) / size.cy;
      int b = position.y + size.cy;  // the bits count their rows from the bottom
      TRect src = SourceRect((visible.left - position.x) * sx, (b - visible.bottom) * sy,
                             (visible.right - position.x) * sx, (b - visible.top) * sy, bw, bh);
      BITMAPINFOHEADER info;
      info.biWidth = bw;
      info.biHeight = bh;
      // Rows are padded to DibRowBytes; the buffer starts zeroed and is freed when bits leaves
      // scope.
      info.biSizeImage = std::uint32_t(std::size_t(bh) * DibRowBytes(bw));
      std::unique_ptr<unsigned char[]> bits(new (std::nothrow) unsigned char[info.biSizeImage]());
      if (!bits) CDE_RAISE(XALLOC);
      GetDIBits(bitmap, 0, bh, bits.get(), info, DIB_RGB_COLORS);
      // A single plane of one bit is a monochrome device, which gets halftoning.
      bool mono = target.GetDeviceCaps(PLANES) * target.GetDeviceCaps(BITSPIXEL) == 1;
      target.SetStretchBltMode(mono ? HALFTONE : COLORONCOLOR);
      StretchDIBits(target, visible, src, bits.get(), info, DIB_RGB_COLORS, SRCCOPY);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
