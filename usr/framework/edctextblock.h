// Text blocks: a paragraph of rich text laid on the document's pages, in the font
// of a text style (the program's default style when it has none).
#pragma once
#include "usr/framework/edcblock.h"
#include "usr/framework/edctext.h"

#include <cstdint>

struct TEdcTextStyle {
  char face[32];        // empty: the platform's default face
  int32_t size = 10;    // character height in points at scale 1
  uint8_t charset = 1;
  uint32_t style = 0;   // TEdcText style bits

  TEdcTextStyle() : face{} {}
  void SetFace(const char* name);  // at most 31 characters
};

// The style of blocks without one, built with the defaults at start.
extern TEdcTextStyle edcDefaultTextStyle;

class TEdcTextBlock : public TEdcBlock {
 public:
  // No text, the default style, the whole printable width.
  TEdcTextBlock();
  ~TEdcTextBlock() override;

  // width in unit (EDC_UNIT_RELATIVE: a fraction of the printable width); the
  // height follows the text.
  void SetWidth(double width, int unit);
  // Null: the default style. Not owned; raises no update (the next measuring
  // uses it).
  void SetStyle(const TEdcTextStyle* s) { style = s; }
  // Keeps a copy of source (null: no text); XALLOC leaves the block without text.
  void SetText(const char* source);

  // Formats the text for size's width at scale; size becomes that width and the
  // text's height, in inches.
  void Measure(TDC& dc, TEdcDimension& size, double scale) override;
  void Paint(TDC& dc, const TRect& rect) override;

  char* text = nullptr;
  const TEdcTextStyle* style = nullptr;
  TEdcText rich;
};
