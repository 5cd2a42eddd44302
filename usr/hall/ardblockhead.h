// The head of the plan and elevation blocks: the maker's logo in the top right
// corner and the underlined title beside it.
#pragma once
#include "platform/wintypes.h"

class TDC;
class TEdcLogo;
class TEdcText;

// A size in points as pixels of dc at scale.
int ArdPoints(const TDC& dc, double points, double scale, bool vertical);

// Guarded. Lays out logo and title at the top of R and moves R.top below the
// taller of the two; logoBox and titleRect receive their rectangles.
void ArdLayoutBlockHead(TDC& dc, double scale, TRect& R, TEdcLogo& logo, TEdcText& title, TRect& logoBox,
                        TRect& titleRect);
