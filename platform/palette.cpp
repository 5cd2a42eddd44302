/*
 * Keeps its own copy of the entries and hands back slices; selecting and realizing do nothing.
 */
#include "platform/palette.h"

#include <algorithm>

TPalette::TPalette(const PALETTEENTRY* entries, unsigned count) : entries_(entries, entries + count) {}

unsigned TPalette::GetPaletteEntries(unsigned start, unsigned count, PALETTEENTRY* out) const {
  if (start >= entries_.size()) return 0;
  // The count is clipped to the entries left: 10 entries, start 8, count 5 copies 2.
  const unsigned n = std::min<unsigned>(count, unsigned(entries_.size()) - start);
  std::copy_n(entries_.begin() + start, n, out);
  return n;
}

TPalette* SelectPalette(TDC&, TPalette&, bool) { return nullptr; }

unsigned RealizePalette(TDC&) { return 0; }
