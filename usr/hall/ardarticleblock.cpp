/*
 * Lays out the introduction record's heading and, when there is any, its text with two framework
 * text items, and makes the block exactly as tall as they are. Paint draws the items as Measure
 * left them, so a Measure for the same context has to come first.
 */
#include "usr/hall/ardarticleblock.h"

#include <cstddef>

#include "ker/emtext.h"
#include "lib/exception.h"
#include "usr/framework/edcdevice.h"

TArdArticleBlock::TArdArticleBlock(EmARTICLE* aArticObj) {
  CDE_ASSERT(aArticObj != NULL);
  size.Set(1.0, 1.0, EDC_UNIT_RELATIVE);
  article = aArticObj;
}

void TArdArticleBlock::Measure(TDC& dc, TEdcDimension& sz, double scale) {
  // Kind 1 gets a larger heading: 16 points bold italic instead of 12 points bold. Points become
  // inches at 72 per inch, so 12 points is 12/72 = 1/6 inch before conversion to pixels.
  const bool large = article->kind == 1;
  const int headPoints = large ? 16 : 12;
  const uint32_t headStyle = large ? EDC_TsBOLD | EDC_TsITALIC : EDC_TsBOLD;
  const int textPoints = 12, gapPoints = 6;
  headItem.SetText(article->heading);
  textItem.SetText(article->text);

  const int width = InchToPixelX(dc, sz.Width(), scale);
  headItem.SetFont("Arial", InchToPixelY(dc, headPoints / 72.0, scale), 1);
  headItem.SetStyle(headStyle);
  TRect r{0, 0, width, 0};
  headItem.Layout(dc, r, EDC_TwWORDS, EDC_AlLEFT, EDC_AlTOP);
  if (CdeFailed()) return;
  // The heading was laid out from top 0, so its bottom is its pixel height.
  int height = r.bottom;
  if (article->text[0] != '\0') {
    height += InchToPixelY(dc, gapPoints / 72.0, scale);
    textItem.SetFont("Courier New", InchToPixelY(dc, textPoints / 72.0, scale), 1);
    textItem.SetStyle(0);
    // The text starts below the heading and the gap, and its bottom becomes the block's total
    // height.
    TRect t{0, height, width, height};
    textItem.Layout(dc, t, EDC_TwWORDS, EDC_AlLEFT, EDC_AlTOP);
    if (CdeFailed()) return;
    height = t.bottom;
  }
  // Only the height changes: the width given in inches is kept, and the laid-out pixel height is
  // converted back to inches.
  const double widthInches = sz.Width();
  sz.Set(widthInches, PixelToInchY(dc, height, scale), EDC_UNIT_INCH);
}

void TArdArticleBlock::Paint(TDC& dc, const TRect&) {
  headItem.Draw(dc);
  if (article->text[0] != '\0') textItem.Draw(dc);
}
