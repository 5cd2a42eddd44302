/*
 * Keeps its own copy of the text for the rich text, which holds only the pointer. Measure converts
 * the width and the style's point size to device pixels at the scale, resets the font and style
 * only where they differ, wraps at words and returns the height in inches. Paint draws where that
 * layout put the text.
 */
#include "usr/framework/edctextblock.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcdevice.h"

#include <algorithm>
#include <cstddef>
#include <new>

TEdcTextStyle edcDefaultTextStyle;

void TEdcTextStyle::SetFace(const char* name) {
  CDE_ASSERT(name != NULL);
  // The copy is bounded by the 32 bytes of face.
  StrCopy(face, name, int(sizeof face));
}

TEdcTextBlock::TEdcTextBlock() { SetWidth(1.0, EDC_UNIT_RELATIVE); }

TEdcTextBlock::~TEdcTextBlock() { delete[] text; }

void TEdcTextBlock::SetWidth(double width, int unit) { SetSize(TEdcDimension(width, 0, unit)); }

void TEdcTextBlock::SetText(const char* source) {
  CDE_ENTER();
  CDE_TRY {
    delete[] text;
    text = nullptr;
    if (source) {
      int n = StrLength(source) + 1;
      text = new (std::nothrow) char[std::size_t(n)];
      if (!text) {
        // The rich text lets go of the freed copy before the exception is raised.
        rich.SetText(nullptr);
        CDE_RAISE(XALLOC);
      }
      StrCopy(text, source, n);
    }
    rich.SetText(text);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcTextBlock::Measure(TDC& dc, TEdcDimension& size, double scale) {
  CDE_ENTER();
  CDE_TRY {
    const TEdcTextStyle& s = style ? *style : edcDefaultTextStyle;
    int widthPx = InchToPixelX(dc, size.Width(), scale);
    int fontPx = InchToPixelY(dc, s.size / 72.0, scale);
    // Setting the same font or style again would only ask for another layout.
    if (rich.face != s.face || rich.size != std::max(fontPx, 1) || rich.charset != s.charset)
      rich.SetFont(s.face, fontPx, s.charset);
    if (rich.style != s.style) rich.SetStyle(s.style);
    TRect used(0, 0, widthPx, 0);
    rich.Layout(dc, used, EDC_TwWORDS, EDC_AlLEFT, EDC_AlTOP); CDE_CHECK;
    size.Set(size.Width(), PixelToInchY(dc, used.Height(), scale), EDC_UNIT_INCH);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcTextBlock::Paint(TDC& dc, const TRect&) { rich.Draw(dc); }
