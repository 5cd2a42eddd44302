// What the plan objects' sprites and layers share: the mark on the document for
// a changed object, the number label's font, measure and drawing, and the label
// background colour by sprite state.
#pragma once
#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

class TDC;
class TEdcDrawSprite;

// Marks the registered document modified.
void ArdMarkModified();

// The label font: face at a character height of size pixels, normal weight,
// character set 1 (the default face while none is set).
TFont ArdLabelFont(const char* face, int size);
// The width of '0' and the text-metric height of the font on the context.
void ArdLabelMetrics(TDC& dc, const TFont& font, int& zeroWidth, int& height);
// The text centred on centre.x with its top half the font's height above
// centre.y, in colour over a transparent background; the context is restored.
void ArdDrawLabel(TDC& dc, const TFont& font, COLORREF color, const TPoint& centre, const char* text);

// Colour 4 of the sprite's layer, or 5 while its layer is active and it is selected.
COLORREF ArdLabelBackground(const TEdcDrawSprite& spr);
