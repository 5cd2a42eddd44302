// Logical palettes: a run of colour entries that a palette-based device maps
// its colours through. Every device of this layer is true-colour (RASTERCAPS
// has no RC_PALETTE), so a palette is only read back here.
#pragma once
#include <cstdint>
#include <vector>

struct PALETTEENTRY {
  std::uint8_t peRed = 0;
  std::uint8_t peGreen = 0;
  std::uint8_t peBlue = 0;
  std::uint8_t peFlags = 0;
};

class TDC;

class TPalette {
 public:
  TPalette(const PALETTEENTRY* entries, unsigned count);
  unsigned GetNumEntries() const { return unsigned(entries_.size()); }
  // Copies up to count entries from start into out; returns how many were
  // copied (0 when start lies beyond the palette; out is then left alone).
  unsigned GetPaletteEntries(unsigned start, unsigned count, PALETTEENTRY* out) const;

 private:
  std::vector<PALETTEENTRY> entries_;
};

// On a true-colour device there is nothing to select or map: SelectPalette
// keeps no palette (returns null) and RealizePalette maps no entries (0).
TPalette* SelectPalette(TDC& dc, TPalette& palette, bool background);
unsigned RealizePalette(TDC& dc);
