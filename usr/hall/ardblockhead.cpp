/*
 * Places the maker's logo in the top right corner of a rectangle and lays out the title across the
 * remaining width. It then moves the rectangle's top below whichever of the two is taller. All
 * sizes are given in points and converted to pixels of the context.
 */
#include "usr/hall/ardblockhead.h"

#include <algorithm>

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edclogo.h"
#include "usr/framework/edctext.h"

// There are 72 points to the inch, so 64 points is 64/72 inch, converted along y or x as asked.
int ArdPoints(const TDC& dc, double points, double scale, bool vertical) {
  return vertical ? InchToPixelY(dc, points / 72.0, scale) : InchToPixelX(dc, points / 72.0, scale);
}

void ArdLayoutBlockHead(TDC& dc, double scale, TRect& R, TEdcLogo& logo, TEdcText& title, TRect& logoBox,
                        TRect& titleRect) {
  CDE_ENTER();
  // The logo box is 64 by 32 points, anchored at R's top right corner. The title's rectangle is R
  // narrowed by the box's width.
  CDE_TRY {
    logoBox = TRect{R.right - ArdPoints(dc, 64, scale, false), R.top, R.right,
                    R.top + ArdPoints(dc, 32, scale, true)};
    logo.Place(logoBox, true, EDC_AlCENTER, EDC_AlCENTER);
    CDE_CHECK;
    title.SetStyle(EDC_TsUNDERLINE);
    title.SetFont("Arial", ArdPoints(dc, 14, scale, true), 1);
    titleRect = TRect{R.left, R.top, R.right - (logoBox.right - logoBox.left), R.bottom};
    title.Layout(dc, titleRect, EDC_TwWORDS, EDC_AlCENTER, EDC_AlTOP);
    CDE_CHECK;
    R.top += std::max(logoBox.bottom - logoBox.top, titleRect.bottom - titleRect.top);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
