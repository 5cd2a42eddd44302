/*
 * Implements the elevation block. The constructor wires the surface's hole layer and four tools
 * into a sprite manager and records the room block and the surface. Measure lays out the head, the
 * axes and the layer for a pass and returns the union of their rectangles as the block's size, and
 * Paint draws from that layout. Open and Close resume and suspend the sprites, Close also flags
 * the document with EDC_RECALC, and commands and enabling go to the sprite manager.
 */
#include "usr/hall/ardwallblock.h"

#include <algorithm>

#include "ker/emsurface.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardblockhead.h"
#include "usr/hall/ardroomblock.h"

namespace {

// The axes keep only a pointer to their captions; one pair serves every
// elevation.
char xCaption[32], yCaption[32];

}  // namespace

// holeLayer is built from aSurf in the initializer list, before the assertion in the body runs, so
// the null check here keeps a null surface from being dereferenced.
TArdWallBlock::TArdWallBlock(TArdRoomBlock* aRm, EmSURFACE* aSurf, const char* aTitle)
    : selector(21011, 21690, 21691),
      aligner(21503, 21692, 21011),
      stockCreator(21511, 21693, 0),
      rectCreator(21515, 21695, 0, 0),
      holeLayer(aSurf != nullptr ? &aSurf->Holes() : nullptr, &axes),
      sprites(this) {
  CDE_ASSERT(aRm != NULL && aSurf != NULL);
  // The manager keeps the last added first.
  sprites.AddLayer(&holeLayer);
  sprites.AddTool(&selector);
  sprites.AddTool(&aligner);
  sprites.AddTool(&stockCreator);
  sprites.AddTool(&rectCreator);
  // Each tool is bound to the hole layer, so that it acts on the surface's openings.
  sprites.BindTool(&holeLayer, &selector);
  sprites.BindTool(&holeLayer, &aligner);
  sprites.BindTool(&holeLayer, &stockCreator);
  sprites.BindTool(&holeLayer, &rectCreator);
  // The title is cut to the 256 bytes of the array, and titleItem is given the block's copy, not
  // aTitle.
  StrCopy(title, aTitle, sizeof title);
  titleItem.SetText(title);
  logo.SetFile("Korvel.lgo");
  surf = aSurf;
  rm = aRm;
}

TArdWallBlock::~TArdWallBlock() = default;

// Only the width is given, with a height of 0.0; Measure later sets the size from what it lays
// out.
void TArdWallBlock::SetWidth(double width, int unit) { SetSize(TEdcDimension(width, 0.0, unit)); }

void TArdWallBlock::Open() { sprites.Resume(true); }

void TArdWallBlock::Close() {
  sprites.Suspend(true);
  GetAppDocument()->MarkObsolete(EDC_RECALC);
}

void TArdWallBlock::Recalculate(bool partial) { sprites.Reload(partial); }

// Takes the given size in pixels as the available box R. It lays out the head, then the axes
// inside R, grows used to cover each of them and writes the width and height of used back into sz.
// Each CDE_CHECK ends the pass at the first failed step.
void TArdWallBlock::Measure(TDC& dc, TEdcDimension& sz, double scale) {
  CDE_ENTER();
  CDE_TRY {
    const TSize extent = sz.ToPixels(dc, scale);
    TRect R{0, 0, extent.cx, extent.cy};

    TRect logoBox, titleRect;
    ArdLayoutBlockHead(dc, scale, R, logo, titleItem, logoBox, titleRect);
    CDE_CHECK;
    TRect used{std::min(logoBox.left, titleRect.left), std::min(logoBox.top, titleRect.top),
               std::max(logoBox.right, titleRect.right), std::max(logoBox.bottom, titleRect.bottom)};

    StrCopy(xCaption, LoadResString(4210), sizeof xCaption);
    StrCopy(yCaption, LoadResString(4211), sizeof yCaption);
    const EmBOX box = surf->GetBox();
    axes.SetFlags(0x3f);
    axes.SetFont("Arial", ArdPoints(dc, 10, scale, true), 1);
    axes.SetColor(CLR_NONE, R2_NOT);
    // An elevation is never drawn larger than the floor plan.
    axes.SetScaleLimit(rm->axes.GetScaleX(), 0.0);
    axes.SetSnap(0.01, 0.01);
    axes.SetPolarSnap(1.0, 0.0872664626);
    axes.SetXLabel(xCaption, 3, 0);
    axes.SetYLabel(yCaption, 3, 0);
    axes.SetXRange(box.corner1.x, box.corner2.x);
    axes.SetYRange(box.corner1.y, box.corner2.y);
    axes.Layout(dc, R, scale, true, EDC_AlLEFT, EDC_AlTOP);
    CDE_CHECK;
    used = TRect{std::min(used.left, R.left), std::min(used.top, R.top), std::max(used.right, R.right),
                 std::max(used.bottom, R.bottom)};

    holeLayer.SetFont("Arial", ArdPoints(dc, 8, scale, true));
    sprites.Update(dc);
    CDE_CHECK;

    sz.SetFromPixels(dc, TSize(used.right - used.left, used.bottom - used.top), scale);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Drawing follows the layout order: head, logo, axes, then the surface outline, and the openings
// last so that they lie on top.
void TArdWallBlock::Paint(TDC& dc, const TRect& rect) {
  titleItem.Draw(dc);
  logo.Draw(dc, rect);
  axes.Paint(dc, rect);
  // The outline runs from the surface origin by its size vector, both converted through the axes,
  // so it has the same scale as the openings.
  const TPoint o = axes.PointToPixel(AgE0);
  const TPoint v = axes.VectorToPixel(AgPOINT(surf->size.x, surf->size.y, 0));
  TRect frame = TEdcArea(o.x, o.y, o.x + v.x, o.y + v.y).Rect();
  // The right and bottom edges grow by one pixel so that the frame includes the far edge pixels;
  // for example, a surface from x 10 to 110 is framed on both 10 and 110.
  frame.right += 1;
  frame.bottom += 1;
  dc.FrameRect(frame, TBrush(RGB(0, 0, 0)));
  sprites.Paint(dc, rect);
}

// Commands go to the sprite manager, and the result tells whether it handled the id.
bool TArdWallBlock::ProcessCommand(int id) { return sprites.ProcessCommand(id); }

void TArdWallBlock::EnableCommand(TCommandEnabler& enabler) { sprites.CommandEnable(enabler); }
