/*
 * Tests reading palette entries back and selecting a palette into the true-colour screen context.
 */
#include "platform/palette.h"

#include "platform/dc.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, ReadsBackItsEntries) {
  const PALETTEENTRY e[3] = {{1, 2, 3, 0}, {4, 5, 6, 1}, {7, 8, 9, 0}};
  TPalette pal(e, 3);
  EXPECT_EQ(pal.GetNumEntries(), 3u);
  PALETTEENTRY out[3] = {};
  // Reading five entries from index 1 of three copies only entries 1 and 2 and returns 2, so the
  // third output slot keeps its zero.
  EXPECT_EQ(pal.GetPaletteEntries(1, 5, out), 2u);
  EXPECT_EQ(out[0].peRed, 4);
  EXPECT_EQ(out[0].peFlags, 1);
  EXPECT_EQ(out[1].peBlue, 9);
  EXPECT_EQ(out[2].peRed, 0) << "nothing beyond the palette's end";
}

TEST(Palette, StartBeyondTheEndCopiesNothing) {
  const PALETTEENTRY e[1] = {{1, 2, 3, 0}};
  TPalette pal(e, 1);
  PALETTEENTRY out{42, 42, 42, 42};
  EXPECT_EQ(pal.GetPaletteEntries(1, 1, &out), 0u);
  EXPECT_EQ(pal.GetPaletteEntries(0xFFFF, 1, &out), 0u);
  EXPECT_EQ(out.peRed, 42);
}

TEST(Palette, TrueColourDevicesMapNothing) {
  TScreenDC dc;
  EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
  const PALETTEENTRY e[1] = {{1, 2, 3, 0}};
  TPalette pal(e, 1);
  // On this true-colour screen, selecting returns no previous palette and realizing maps no
  // entries.
  EXPECT_EQ(SelectPalette(dc, pal, false), nullptr);
  EXPECT_EQ(RealizePalette(dc), 0u);
}

}  // namespace
