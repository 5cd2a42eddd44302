/*
 * Checks how the article block measures and paints. Each test builds a block over an article
 * record and measures it through the fixture at a fixed width of 7 inches. It then reads back the
 * rectangles the block gave its heading and text items. The white 800 by 400 bitmap lets painting
 * be judged by counting pixels that are not white.
 */
#include "usr/hall/ardarticleblock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ker/emtext.h"
#include "platform/dc.h"
#include "tests/support/probedoc.h"
#include "usr/framework/edcdevice.h"

namespace {

class ArticleBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    Doc().Reset();
    dc.SelectObject(bitmap);
    dc.FillRect(TRect{0, 0, 800, 400}, TBrush(RGB(255, 255, 255)));
  }
  // The block's height in pixels after measuring at a width of 7 inches.
  int Measure(TArdArticleBlock& block) {
    // Only the height is meant to change: Measure must keep the unit and the 7 inch width, and
    // give the block's height back in size.
    TEdcDimension size(7.0, 1.0, EDC_UNIT_INCH);
    block.Measure(dc, size, 1.0);
    EXPECT_EQ(size.unit, EDC_UNIT_INCH);
    EXPECT_DOUBLE_EQ(size.Width(), 7.0);
    return InchToPixelY(dc, size.Height(), 1.0);
  }
  TBitmap bitmap{800, 400};
  TMemoryDC dc;
};

TEST_F(ArticleBlock, AsTallAsItsTextsWithTheGapOnlyBeforeAText) {
  EmARTICLE article(0, "Entwurf der Strahlungsheizung");
  TArdArticleBlock block(&article);
  // With an empty text the block ends exactly where the heading ends, so no gap is added after a
  // lone heading.
  const int headOnly = Measure(block);
  TRect head;
  block.headItem.GetRect(head);
  EXPECT_EQ(headOnly, head.bottom);
  std::snprintf(article.text, sizeof article.text, "Die Halle wird mit Dunkelstrahlern beheizt.");
  const int withText = Measure(block);
  TRect text;
  block.textItem.GetRect(text);
  // The text starts 6 points below the heading: 6/72 inch, turned into pixels through the device's
  // vertical resolution.
  EXPECT_EQ(text.top, head.bottom + InchToPixelY(dc, 6 / 72.0, 1.0));  // the 6 pt gap
  EXPECT_EQ(withText, text.bottom);
}

TEST_F(ArticleBlock, KindOneHasTheLargerHeading) {
  EmARTICLE small(0, "Entwurf"), large(1, "Entwurf");
  TArdArticleBlock a(&small), b(&large);
  const int h0 = Measure(a), h1 = Measure(b);
  EXPECT_GT(h1, h0);
  // 16 pt against 12 pt: about 4/3 the line height.
  EXPECT_NEAR(double(h1) / h0, 16.0 / 12.0, 0.2);
}

TEST_F(ArticleBlock, PaintsItsTexts) {
  EmARTICLE article(1, "Entwurf");
  std::snprintf(article.text, sizeof article.text, "Text");
  TArdArticleBlock block(&article);
  Measure(block);
  block.Paint(dc, TRect{0, 0, 800, 400});
  TRect text;
  block.textItem.GetRect(text);
  int inked = 0;
  // Any pixel other than white inside the text's rectangle counts as ink; more than 10 shows
  // glyphs were drawn there.
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) inked += dc.GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(inked, 10);
}

}  // namespace
