// Palette parts: each contributor to the document window's composite palette
// fills in colour entries, each naming the colour range it belongs to. Building
// the composite palette tells every range where its colours landed.
#pragma once
#include "platform/palette.h"
#include "platform/wintypes.h"

#include <memory>

class TDC;

// A run of consecutive colours in the composite palette.
class TEdcColorRange {
 public:
  int first = 0;
  int count = 1;
  TPalette* compal = nullptr;  // the composite palette, not owned

  int Size() const { return count; }
  // The palette-relative colour of entry first + i (unchecked against count; an
  // index beyond the palette reads as black). Asserts a built palette.
  COLORREF Color(int i) const;
};

struct TEdcColorDef {
  PALETTEENTRY color;
  TEdcColorRange* range = nullptr;
};

class TEdcPalette {
 public:
  TEdcColorDef* defs = nullptr;  // owned, capacity entries
  int count = 0;
  int capacity = 0;
  TEdcPalette* next = nullptr;   // the next registered part
  TPalette* compal = nullptr;    // the composite palette, not owned

  TEdcPalette() = default;
  TEdcPalette(const TEdcPalette&) = delete;
  TEdcPalette& operator=(const TEdcPalette&) = delete;
  ~TEdcPalette();

  // Drops the old entries and reserves room for colors entries (XALLOC).
  void Reserve(int colors);
  // Appends an entry; a full part ignores it.
  void AddColor(int red, int green, int blue, TEdcColorRange* range, int flags = 0);
  // Selects and realizes the composite palette on a palette-based device.
  void Realize(TDC& dc);
};

// The composite palette of the parts chained through next: every part's entries
// in chain order. Each range's first and count become those of its last run of
// consecutive entries; every range and part gets the new palette as compal. The
// caller deletes its previous composite palette first.
std::unique_ptr<TPalette> BuildCompositePalette(TEdcPalette* parts);
