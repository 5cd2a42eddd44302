/*
 * Tests TWallLetterFrame. After SetFont, Layout on a DC and a key box sets an inner frame inset by
 * one letter cell on every side, plus one position per letter A to D; Paint then draws the frame
 * and the letters. A is placed below the frame, B right of it, C above and D left of it, each
 * centred along its side, and nothing is painted outside the box. Inked reports whether any pixel
 * of a half-open rectangle differs from white.
 */
#include "usr/hall/ardwallletter.h"

#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/resource.h"

namespace {

bool Inked(const TDC& dc, const TRect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (dc.GetPixel(x, y) != RGB(255, 255, 255)) return true;
  return false;
}

class WallLetters : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    dc.SelectObject(bitmap);
    // The white fill makes anything Paint draws show up as ink.
    dc.FillRect(TRect{0, 0, 200, 150}, TBrush(RGB(255, 255, 255)));
    keys.SetFont("Arial", 13);
  }
  TBitmap bitmap{200, 150};
  TMemoryDC dc;
  TWallLetterFrame keys;
  // A key box of 2.0 cm x 1.5 cm at 96 pixels per inch.
  const TRect box{40, 30, 40 + 76, 30 + 57};
};

TEST_F(WallLetters, FrameIsTheBoxLessOneLetterAtEachSide) {
  // The 76 x 57 pixel box is 2.0 cm by 1.5 cm at 96 pixels per inch, about 75.6 by 56.7 rounded.
  keys.Layout(dc, box);
  // cw and ch are the letter cell's width and height, read from the frame's inset.
  const int cw = keys.frame.left - box.left;
  const int ch = keys.frame.top - box.top;
  EXPECT_GT(cw, 4);
  EXPECT_GT(ch, 8);
  EXPECT_EQ(box.right - keys.frame.right, cw);
  EXPECT_EQ(box.bottom - keys.frame.bottom, ch);
  const TPoint* p = keys.letterPos;
  EXPECT_EQ(p[0].y, keys.frame.bottom);  // A under the bottom edge
  EXPECT_EQ(p[1].x, keys.frame.right);   // B right of the right edge
  EXPECT_EQ(p[2].y, box.top);            // C above the top edge
  EXPECT_EQ(p[3].x, box.left);           // D left of the left edge
  EXPECT_EQ(p[0].x, p[2].x);
  EXPECT_EQ(p[1].y, p[3].y);
  // (left + right - cw) / 2 puts the cell's left edge so that the cell is centred on the frame's
  // width; the same rule with ch applies to B and D.
  EXPECT_EQ(p[0].x, (keys.frame.left + keys.frame.right - cw) / 2);
  EXPECT_EQ(p[1].y, (keys.frame.top + keys.frame.bottom - ch) / 2);
}

TEST_F(WallLetters, PaintsTheFrameAndFourLettersInsideTheBox) {
  keys.Layout(dc, box);
  keys.Paint(dc);
  const TRect& f = keys.frame;
  EXPECT_EQ(dc.GetPixel(f.left, (f.top + f.bottom) / 2), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(f.right - 1, (f.top + f.bottom) / 2), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel((f.left + f.right) / 2, f.top), RGB(0, 0, 0));
  // The frame is a one-pixel outline with an empty inside.
  EXPECT_FALSE(Inked(dc, TRect{f.left + 1, f.top + 1, f.right - 1, f.bottom - 1}));
  const int cw = f.left - box.left, ch = f.top - box.top;
  // Each letter's cell, taken from its position, holds some ink.
  for (const TPoint& p : keys.letterPos) EXPECT_TRUE(Inked(dc, TRect{p.x, p.y, p.x + cw, p.y + ch}));
  EXPECT_FALSE(Inked(dc, TRect{0, 0, 200, box.top}));
  EXPECT_FALSE(Inked(dc, TRect{0, box.bottom, 200, 150}));
  EXPECT_FALSE(Inked(dc, TRect{0, 0, box.left, 150}));
  EXPECT_FALSE(Inked(dc, TRect{box.right, 0, 200, 150}));
}

TEST_F(WallLetters, FontSizeZeroIsStoredAsOne) {
  keys.SetFont("Arial", 0);
  // A size of 0 is kept as 1, while a later valid size is stored as given.
  EXPECT_EQ(keys.size, 1);
  keys.SetFont("Courier New", 12);
  EXPECT_EQ(keys.size, 12);
  EXPECT_STREQ(keys.faceName, "Courier New");
}

TEST(WallLettersDeath, NegativeFontSizeFailsTheAssertion) {
  TWallLetterFrame keys;
  // Only a negative size trips the assertion; 0 is accepted.
  EXPECT_DEATH(keys.SetFont("Arial", -1), "size >= 0");
}

}  // namespace
