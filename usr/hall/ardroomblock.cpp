/*
 * Ties a sprite manager, four plan layers and four tools to the hall model. Measure lays out the
 * title, axes, key and colour scale, and PaintAll paints or prints them. Recalculate reloads the
 * sprites; on a full update confirmed in the update dialog, BuildIrradiationMap evaluates the hall
 * and turns the map's colour indices into a picture with one pixel per grid cell. It then swaps in
 * the picture, scale and evaluation together. Painting relies on the axes' world-to-pixel mapping
 * that Measure sets up.
 */
#include "usr/hall/ardroomblock.h"

#include <algorithm>
#include <cmath>

#include "ker/emroom.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/message.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcpicture.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardblockhead.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardmap.h"
#include "usr/hall/ardpalette.h"
#include "usr/hall/ardupdatedialog.h"

namespace {

// The axes keep only a pointer to their captions.
char xCaption[32], yCaption[32];

}  // namespace

// palette is a reference to the document's pointer, so if the document replaces its palette later,
// the new one is used here.
TArdRoomBlock::TArdRoomBlock(EmROOM* aRoom, TRoomEvaluation* aEvaluation, TArdRoomPalette* const& aPalette,
                             const char* aTitle)
    : selector(21011, 21690, 21691),
      aligner(21503, 21692, 21011),
      stockCreator(21511, 21693, 0),
      rectCreator(21515, 21695, 0, 0),
      emitterLayer(&aRoom->Emitters(), &axes),
      airHeaterLayer(&aRoom->AirHeaters(), &axes),
      holeLayer(&aRoom->Surfaces().Floor()->Holes(), &axes),
      zoneLayer(&aRoom->Zones(), &axes),
      sprites(this),
      room(aRoom),
      palette(aPalette),
      evaluation(aEvaluation) {
  // Layers and tools: the manager keeps the last added first.
  sprites.AddLayer(&emitterLayer);
  sprites.AddLayer(&airHeaterLayer);
  sprites.AddLayer(&zoneLayer);
  sprites.AddLayer(&holeLayer);
  sprites.AddTool(&selector);
  sprites.AddTool(&aligner);
  sprites.AddTool(&stockCreator);
  sprites.AddTool(&rectCreator);
  // Every layer takes the selector and aligner. Emitters and warm-air units also take the stock
  // creator, zones the rectangle creator, and floor openings both creators.
  sprites.BindTool(&emitterLayer, &selector);
  sprites.BindTool(&emitterLayer, &aligner);
  sprites.BindTool(&emitterLayer, &stockCreator);
  sprites.BindTool(&airHeaterLayer, &selector);
  sprites.BindTool(&airHeaterLayer, &aligner);
  sprites.BindTool(&airHeaterLayer, &stockCreator);
  sprites.BindTool(&holeLayer, &selector);
  sprites.BindTool(&holeLayer, &aligner);
  sprites.BindTool(&holeLayer, &stockCreator);
  sprites.BindTool(&holeLayer, &rectCreator);
  sprites.BindTool(&zoneLayer, &selector);
  sprites.BindTool(&zoneLayer, &aligner);
  sprites.BindTool(&zoneLayer, &rectCreator);
  // Clearing EDC_LoACTIVABLE keeps the warm-air layer shown but never active, despite the tools
  // bound to it.
  airHeaterLayer.SetOptions(airHeaterLayer.GetOptions() & ~EDC_LoACTIVABLE);
  // The shared evaluation is cleared here and in the destructor, so its figures only describe a
  // map this block built.
  evaluation->Clear();
  StrCopy(title, aTitle, sizeof title);
  titleItem.SetText(title);
  logo.SetFile("Korvel.lgo");
}

TArdRoomBlock::~TArdRoomBlock() { evaluation->Clear(); }

void TArdRoomBlock::SetWidth(double fraction, int unit) { SetSize(TEdcDimension(fraction, 0.0, unit)); }

void TArdRoomBlock::Open() { sprites.Resume(true); }

void TArdRoomBlock::Close() {
  sprites.Suspend(true);
  GetAppDocument()->MarkObsolete(EDC_RECALC);
}

// A partial recalculation only reloads the sprites. A full one also asks for the update parameters
// and rebuilds the map on OK. A failed reload or a cancelled dialog keeps the previous map and
// evaluation.
void TArdRoomBlock::Recalculate(bool partial) {
  sprites.Reload(partial);
  if (CdeFailed()) return;
  if (partial || room == nullptr) return;
  if (RunUpdateDialog(&updateParams) != IDOK) return;
  WaitCursor();
  BuildIrradiationMap();
}

// Built aside and taken over whole: a failed update leaves the previous map,
// scale and figures, and the status line clear.
void TArdRoomBlock::BuildIrradiationMap() {
  // Nothing the block shows is assigned before the final steps, so any failure before them leaves
  // picture, colorScale and the evaluation untouched.
  TRoomEvaluation built;
  std::unique_ptr<TEdcPicture> pic;
  std::unique_ptr<TColorScale> scale;
  CDE_ENTER();
  CDE_TRY {
    ShowStatus("%s", LoadResString(4220));
    if (room != nullptr) {
      ArdEvaluateRoom(*room, updateParams, built);
      CDE_CHECK;
      std::unique_ptr<TArdIrradiationMap> map = ArdBuildMap(*room, updateParams, *palette, built);
      CDE_CHECK;
      // A null map still commits: picture and scale become null and only the new evaluation is
      // taken. The same happens without a hall, with a default evaluation.
      if (map != nullptr) {
        // One pixel per cell, columns wide and rows high; Measure places it over the hall's box.
        pic = std::make_unique<TEdcPicture>(int(map->grid.columns), int(map->grid.rows));
        CDE_CHECK;
        palette->Realize(pic->dc);
        COLORREF colors[256];
        // map->colors holds indices into this table, which takes at most 256 colours from the
        // range.
        for (int c = 0; c < map->range->Size() && c < 256; ++c) colors[c] = map->range->Color(c);
        // Index(i, j) is i * rows + j, and row j counts down from the largest y, so cell (i, j)
        // goes to pixel (i, j) with the picture's top row at the largest y. For example, with 169
        // rows, cell (2, 0) is value 338.
        for (int64_t i = 0; i < map->grid.columns; ++i)
          for (int64_t j = 0; j < map->grid.rows; ++j)
            pic->dc.SetPixel(int(i), int(j), colors[map->colors[size_t(map->grid.Index(i, j))]]);
        // Only the scale is kept; the map and its values are freed when this branch ends.
        scale = std::move(map->scale);
      }
    }
    picture = std::move(pic);
    colorScale = std::move(scale);
    *evaluation = built;
    ShowStatus(nullptr);
  }
  CDE_POINT;
  CDE_TREAT { ShowStatus(nullptr); }
  CDE_DONE;
}

// Lays the block out from its top: first the head, then the axes in the space left above a band
// for the key and colour scale, then the key and scale inside that band. The reported size spans
// both head and plot. The key is 1.5 cm high and as wide as the floor's aspect gives, up to 2 cm:
// a 40 by 20 m floor gives min(3.0, 2.0) = 2 cm. The axes cover the floor, emitters, warm-air
// units and zones together.
void TArdRoomBlock::Measure(TDC& dc, TEdcDimension& sz, double scale) {
  CDE_ENTER();
  CDE_TRY {
    const TSize extent = sz.ToPixels(dc, scale);
    TRect R{0, 0, extent.cx, extent.cy};

    TRect logoBox, titleRect;
    ArdLayoutBlockHead(dc, scale, R, logo, titleItem, logoBox, titleRect);
    CDE_CHECK;

    const EmSURFACE* floor = room->Surfaces().Floor();
    const EmBOX floorBox = floor->GetBox();
    const double w = std::fabs(floorBox.corner2.x - floorBox.corner1.x);
    const double h = std::fabs(floorBox.corner2.y - floorBox.corner1.y);
    const int keyHeight = InchToPixelY(dc, 1.5 / 2.54, scale);
    const int keyWidth = InchToPixelX(dc, std::min(1.5 * w / h, 2.0) / 2.54, scale);
    wallLetters.SetFont("Arial", ArdPoints(dc, 10, scale, true));
    int band = int(1.3 * keyHeight);
    TSize scaleExtent{};
    if (colorScale != nullptr) {
      // With a scale present, the band is 1.3 times the taller of the key and the scale, which
      // leaves a gap around both.
      colorScale->SetFont("Arial", ArdPoints(dc, 10, scale, true));
      colorScale->Layout(dc, &scaleExtent);
      band = std::max(band, int(1.3 * scaleExtent.cy));
    }
    R.bottom -= band;

    EmBOX world = room->Emitters().GetBox();
    EmBoxUnion(world, room->AirHeaters().GetBox());
    EmBoxUnion(world, floorBox);
    EmBoxUnion(world, room->Zones().GetBox());
    StrCopy(xCaption, LoadResString(4210), sizeof xCaption);
    StrCopy(yCaption, LoadResString(4211), sizeof yCaption);
    axes.SetFlags(0x3f);
    axes.SetFont("Arial", ArdPoints(dc, 10, scale, true), 1);
    axes.SetColor(CLR_NONE, R2_NOT);
    axes.SetGrid(2.0, 2.0);
    axes.SetSnap(0.01, 0.01);
    axes.SetPolarSnap(1.0, 0.0872664626);
    axes.SetXLabel(xCaption, 3, 0);
    axes.SetYLabel(yCaption, 3, 0);
    axes.SetXRange(world.corner1.x, world.corner2.x);
    axes.SetYRange(world.corner1.y, world.corner2.y);
    axes.Layout(dc, R, scale, true, EDC_AlLEFT, EDC_AlTOP);
    CDE_CHECK;

    emitterLayer.SetFont("Arial", ArdPoints(dc, 8, scale, true));
    emitterLayer.SetSymbolSize(TPoint(ArdPoints(dc, 1, scale, false), ArdPoints(dc, 1, scale, true)),
                               TPoint(ArdPoints(dc, 3, scale, false), ArdPoints(dc, 3, scale, true)));
    airHeaterLayer.SetFont("Arial", ArdPoints(dc, 8, scale, true));
    airHeaterLayer.SetSymbolSize(TPoint(ArdPoints(dc, 1, scale, false), ArdPoints(dc, 1, scale, true)),
                                 TPoint(ArdPoints(dc, 3, scale, false), ArdPoints(dc, 3, scale, true)));
    holeLayer.SetFont("Arial", ArdPoints(dc, 8, scale, true));
    zoneLayer.SetSymbolSize(ArdPoints(dc, 18, scale, true));

    keyBox = TRect{R.right - keyWidth, R.bottom + int(0.3 * keyHeight), R.right,
                   R.bottom + int(0.3 * keyHeight) + keyHeight};
    wallLetters.Layout(dc, keyBox);
    if (colorScale != nullptr) colorScale->SetOrigin(TPoint(R.left, R.bottom + int(0.3 * scaleExtent.cy)));
    R.bottom += band;

    if (picture != nullptr) {
      // The map is placed over the hall's box in axis pixels. Its left edge is at the smaller x
      // and its top edge at the larger y, since pixel rows grow downwards.
      const EmBOX box = room->GetBox();
      TRect place{axes.WorldToPixelX(std::min(box.corner1.x, box.corner2.x)),
                  axes.WorldToPixelY(std::max(box.corner1.y, box.corner2.y)),
                  axes.WorldToPixelX(std::max(box.corner1.x, box.corner2.x)),
                  axes.WorldToPixelY(std::min(box.corner1.y, box.corner2.y))};
      picture->Place(place, false, EDC_AlLEFT, EDC_AlTOP);
    }
    sprites.Update(dc);
    CDE_CHECK;

    const TRect all{std::min(titleRect.left, R.left), std::min(titleRect.top, R.top),
                    std::max(titleRect.right, R.right), std::max(titleRect.bottom, R.bottom)};
    sz.SetFromPixels(dc, TSize(all.right - all.left, all.bottom), scale);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdRoomBlock::Paint(TDC& dc, const TRect& rect) { PaintAll(dc, rect, false); }

// Draws back to front: title, logo, map, wall-letter key, colour scale, axes and floor outline,
// then the sprites over all of them.
void TArdRoomBlock::PaintAll(TDC& dc, const TRect& rect, bool printing) {
  titleItem.Draw(dc);
  logo.Draw(dc, rect);
  if (picture != nullptr) picture->Draw(dc, rect);
  wallLetters.Paint(dc);
  if (colorScale != nullptr) colorScale->Paint(dc);
  axes.Paint(dc, rect);
  const EmBOX floorBox = room->Surfaces().Floor()->GetBox();
  // The outline runs from the world origin by the floor box's width and height.
  const TPoint o = axes.PointToPixel(AgE0);
  const TPoint v = axes.VectorToPixel(
      AgPOINT(std::fabs(floorBox.corner2.x - floorBox.corner1.x), std::fabs(floorBox.corner2.y - floorBox.corner1.y), 0));
  const TEdcArea outline(o.x, o.y, o.x + v.x, o.y + v.y);
  TRect frame = outline.Rect();
  // FrameRect leaves out a rectangle's right and bottom edges, so one pixel is added on each to
  // reach the outline's far corner.
  frame.right += 1;
  frame.bottom += 1;
  dc.FrameRect(frame, TBrush(RGB(0, 0, 0)));
  // When printing, the sprites also go through their print path.
  if (printing) sprites.Print(dc, rect);
  else sprites.Paint(dc, rect);
}

void TArdRoomBlock::Print(TDC& dc, const TRect& rect) {
  // The map goes through the printer's path, everything else over it.
  if (picture != nullptr) picture->Print(dc, rect);
  // The map has just gone through the printer's path. Moving it out keeps PaintAll from drawing it
  // a second time, and it is put back afterwards.
  std::unique_ptr<TEdcPicture> hidden = std::move(picture);
  PaintAll(dc, rect, true);
  picture = std::move(hidden);
}

bool TArdRoomBlock::ProcessCommand(int id) { return sprites.ProcessCommand(id); }

void TArdRoomBlock::EnableCommand(TCommandEnabler& enabler) { sprites.CommandEnable(enabler); }
