/*
 * Checks the hall's palette part. Its colour ranges must read back correctly after
 * BuildCompositePalette has built the composite from a chain that holds another part first. The
 * part must also stay at exactly 31 entries.
 */
#include "usr/hall/ardpalette.h"

#include <gtest/gtest.h>

#include "platform/palette.h"

namespace {

TEST(HallPalette, ScalesReadBackAfterTheCompositeIsBuilt) {
  TEdcPalette other;  // a part registered before the hall's
  TEdcColorRange first;
  other.Reserve(2);
  other.AddColor(1, 2, 3, &first);
  other.AddColor(4, 5, 6, &first);
  TArdRoomPalette hall;
  other.next = &hall;
  // The hall part is reached through other.next, so the composite holds the other part's 2 colours
  // and the hall's 31, giving 33 entries.
  auto compal = BuildCompositePalette(&other);

  const COLORREF scale12[] = {
      PALETTERGB(112, 0, 120), PALETTERGB(112, 0, 0),   PALETTERGB(150, 0, 0),   PALETTERGB(188, 0, 0),
      PALETTERGB(218, 0, 0),   PALETTERGB(235, 32, 0),  PALETTERGB(235, 65, 0),  PALETTERGB(235, 95, 0),
      PALETTERGB(235, 125, 0), PALETTERGB(235, 155, 0), PALETTERGB(235, 185, 0), PALETTERGB(235, 185, 175)};
  ASSERT_EQ(hall.scale12.Size(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(hall.scale12.Color(i), scale12[i]) << i;
  // The three-step scale repeats scale12's first, sixth and last colours.
  ASSERT_EQ(hall.scale3.Size(), 3);
  EXPECT_EQ(hall.scale3.Color(0), PALETTERGB(112, 0, 120));
  EXPECT_EQ(hall.scale3.Color(1), PALETTERGB(235, 32, 0));
  EXPECT_EQ(hall.scale3.Color(2), PALETTERGB(235, 185, 175));
  EXPECT_EQ(hall.neutral.Size(), 1);
  EXPECT_EQ(hall.neutral.Color(0), PALETTERGB(100, 100, 100));
  EXPECT_EQ(hall.criteria.Color(2), PALETTERGB(125, 125, 185));
  ASSERT_EQ(hall.greys.Size(), 12);
  EXPECT_EQ(hall.greys.Color(0), PALETTERGB(0, 0, 0));
  EXPECT_EQ(hall.greys.Color(1), PALETTERGB(50, 50, 50));
  EXPECT_EQ(hall.greys.Color(2), PALETTERGB(66, 66, 66));
  EXPECT_EQ(hall.greys.Color(10), PALETTERGB(194, 194, 194));
  EXPECT_EQ(hall.greys.Color(11), PALETTERGB(255, 255, 255));
  EXPECT_EQ(compal->GetNumEntries(), 33u);
}

TEST(HallPalette, ExactlyThirtyOneEntriesAndNoMore) {
  TArdRoomPalette hall;
  EXPECT_EQ(hall.capacity, 31);
  EXPECT_EQ(hall.count, 31);
  TEdcColorRange extra;
  // The part is already full when constructed, so an added colour leaves count at 31.
  hall.AddColor(9, 9, 9, &extra);
  EXPECT_EQ(hall.count, 31);
}

}  // namespace
