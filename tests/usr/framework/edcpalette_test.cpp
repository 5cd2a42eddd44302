/*
 * Tests how TEdcPalette parts and TEdcColorRange work together. Each part holds colour entries up
 * to the capacity given to Reserve, and parts chain through next. BuildCompositePalette merges a
 * chain into one TPalette and points every part and range at it. Each range then reads its colours
 * back by offset from its first entry. The death tests check the asserted preconditions: a
 * positive reserve, a reserved part before AddColor, and a built composite before Realize or
 * Color.
 */
#include "usr/framework/edcpalette.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, NewPartAndRangeAreEmpty) {
  TEdcPalette part;
  EXPECT_EQ(part.defs, nullptr);
  EXPECT_EQ(part.count, 0);
  EXPECT_EQ(part.capacity, 0);
  EXPECT_EQ(part.next, nullptr);
  EXPECT_EQ(part.compal, nullptr);
  TEdcColorRange range;
  EXPECT_EQ(range.first, 0);
  EXPECT_EQ(range.Size(), 1);
  EXPECT_EQ(range.compal, nullptr);
}

TEST(Palette, AddColorStopsAtCapacity) {
  TEdcColorRange r;
  TEdcPalette part;
  part.Reserve(2);
  part.AddColor(1, 2, 3, &r, 4);
  part.AddColor(5, 6, 7, &r);
  // The third colour is past the reserved capacity of 2, so it is dropped and count stays at 2.
  part.AddColor(9, 9, 9, &r);
  EXPECT_EQ(part.count, 2);
  EXPECT_EQ(part.defs[0].color.peRed, 1);
  EXPECT_EQ(part.defs[0].color.peBlue, 3);
  EXPECT_EQ(part.defs[0].color.peFlags, 4);
  EXPECT_EQ(part.defs[1].color.peGreen, 6);
  EXPECT_EQ(part.defs[1].range, &r);

  // Reserving again on a filled part drops its entries: count goes back to 0 and capacity becomes
  // the new size.
  part.Reserve(1);  // starts over
  EXPECT_EQ(part.count, 0);
  EXPECT_EQ(part.capacity, 1);
}

TEST(Palette, ReserveFailureRaisesAlloc) {
  TEdcPalette part;
  part.Reserve(3);
  // With the injected allocation failure, Reserve(5) raises XALLOC, and CdeTake then takes it so
  // that treated shows its kind.
  CdeInjectFailure(XALLOC, 1);
  part.Reserve(5);
  EXPECT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_EQ(CdeXs.treated, XALLOC);
  EXPECT_EQ(part.capacity, 3) << "a failed reserve leaves the part as it was";
  EXPECT_NE(part.defs, nullptr);
}

TEST(Palette, CompositeTellsRangesWhereTheirColoursLanded) {
  TEdcColorRange a, b, c;
  TEdcPalette one, two;
  one.Reserve(4);
  one.AddColor(10, 0, 0, &a);
  one.AddColor(11, 0, 0, &a);
  one.AddColor(20, 0, 0, &b);
  one.AddColor(100, 100, 100, &c);
  two.Reserve(3);
  two.AddColor(101, 0, 0, &c);
  two.AddColor(21, 0, 0, &b);  // b split: only its last run counts
  two.AddColor(22, 0, 0, &b);
  one.next = &two;

  // Entries follow the chain: one gives 0 to 3 and two gives 4 to 6, 7 in all. a gets 0 and 1. c
  // gets 3 and 4, which are contiguous across the parts. b is at 2, then at 5 and 6, and only its
  // last run counts, so b.first is 5.
  std::unique_ptr<TPalette> compal = BuildCompositePalette(&one);
  ASSERT_EQ(compal->GetNumEntries(), 7u);
  EXPECT_EQ(a.first, 0);
  EXPECT_EQ(a.Size(), 2);
  EXPECT_EQ(c.first, 3) << "a range runs on across parts";
  EXPECT_EQ(c.Size(), 2);
  EXPECT_EQ(b.first, 5);
  EXPECT_EQ(b.Size(), 2);
  for (TEdcColorRange* r : {&a, &b, &c}) EXPECT_EQ(r->compal, compal.get());
  EXPECT_EQ(one.compal, compal.get());
  EXPECT_EQ(two.compal, compal.get());

  // Color packs 0x02000000 with red in the low byte, green times 256 and blue times 65536, the
  // same value as PALETTERGB; entry 3 is (100, 100, 100).
  EXPECT_EQ(c.Color(0), 0x02000000u + 100 + 256 * 100 + 65536 * 100);
  EXPECT_EQ(a.Color(1), PALETTERGB(11, 0, 0));
  EXPECT_EQ(b.Color(1), PALETTERGB(22, 0, 0));
  // a.first 0 plus 3 reads entry 3, which is c's colour.
  EXPECT_EQ(a.Color(3), PALETTERGB(100, 100, 100)) << "the index is not checked against the size";
  // Entry 5 plus 40 lies past the 7 entries.
  EXPECT_EQ(b.Color(40), PALETTERGB(0, 0, 0)) << "beyond the palette reads black";
}

TEST(Palette, RealizeOnTrueColourDoesNothing) {
  TEdcColorRange r;
  TEdcPalette part;
  part.Reserve(1);
  part.AddColor(1, 2, 3, &r);
  std::unique_ptr<TPalette> compal = BuildCompositePalette(&part);
  TScreenDC dc;
  part.Realize(dc);
  EXPECT_FALSE(CdeFailed());
}

TEST(PaletteDeathTest, Misuse) {
  TestDriver::Stop();
  // Each call breaks one precondition: a zero reserve, AddColor with no reserved entries, Realize
  // before a composite is built, and Color on a range that no composite has set.
  EXPECT_DEATH(TEdcPalette().Reserve(0), "colors > 0");
  EXPECT_DEATH(TEdcPalette().AddColor(1, 2, 3, nullptr), "defs != NULL");
  EXPECT_DEATH(
      {
        TScreenDC dc;
        TEdcPalette().Realize(dc);
      },
      "compal != NULL");
  EXPECT_DEATH(TEdcColorRange().Color(0), "compal != NULL");
}

}  // namespace
