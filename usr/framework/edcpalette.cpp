/*
 * Gathers the colour entries of chained palette parts into one composite palette and tells each
 * colour range where its entries landed. Parts fill their entries through Reserve and AddColor;
 * BuildCompositePalette then concatenates them in chain order and hands the new palette to every
 * range and part, which read and realize colours through it.
 */
#include "usr/framework/edcpalette.h"

#include "lib/exception.h"
#include "platform/dc.h"

#include <climits>
#include <vector>

COLORREF TEdcColorRange::Color(int i) const {
  CDE_ASSERT(compal != NULL);
  PALETTEENTRY e;
  // The index is cut to 16 bits before the single entry is read.
  compal->GetPaletteEntries(unsigned(std::uint16_t(first + i)), 1, &e);
  return PALETTERGB(e.peRed, e.peGreen, e.peBlue);
}

TEdcPalette::~TEdcPalette() { delete[] defs; }

void TEdcPalette::Reserve(int colors) {
  CDE_ASSERT(colors > 0);
  CDE_ENTER();
  CDE_TRY {
    delete[] defs;
    defs = nullptr;
    count = 0;
    capacity = 0;
    defs = new TEdcColorDef[colors];
    capacity = colors;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcPalette::AddColor(int red, int green, int blue, TEdcColorRange* range, int flags) {
  CDE_ASSERT(defs != NULL);
  if (count >= capacity) return;
  TEdcColorDef& d = defs[count++];
  // Each component and the flags are cut to 8 bits.
  d.color = {std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue), std::uint8_t(flags)};
  d.range = range;
}

void TEdcPalette::Realize(TDC& dc) {
  CDE_ASSERT(compal != NULL);
  if (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) {
    SelectPalette(dc, *compal, false);
    RealizePalette(dc);
  }
}

std::unique_ptr<TPalette> BuildCompositePalette(TEdcPalette* parts) {
  int psize = 0;
  for (TEdcPalette* pal = parts; pal != nullptr; pal = pal->next) {
    CDE_ASSERT((long)psize + pal->count < INT_MAX);
    psize += pal->count;
  }
  std::vector<PALETTEENTRY> entries;
  entries.reserve(psize);
  std::vector<TEdcColorRange*> ranges;
  TEdcColorRange* last = nullptr;
  for (TEdcPalette* pal = parts; pal != nullptr; pal = pal->next) {
    for (int i = 0; i < pal->count; ++i) {
      TEdcColorRange* range = pal->defs[i].range;
      // A run lasts only while consecutive entries name the same range; an entry with no range
      // ends any run, and a range seen again restarts its run.
      if (range != nullptr && range == last) {
        ++range->count;
      } else if (range != nullptr) {
        range->first = int(entries.size());
        range->count = 1;
        ranges.push_back(range);
      }
      last = range;
      entries.push_back(pal->defs[i].color);
    }
  }
  auto compal = std::make_unique<TPalette>(entries.data(), unsigned(entries.size()));
  for (TEdcColorRange* range : ranges) range->compal = compal.get();
  for (TEdcPalette* pal = parts; pal != nullptr; pal = pal->next) pal->compal = compal.get();
  return compal;
}
