// The floor-plan block of the report: title, logo, axes in metres with a 2 m grid,
// the floor outline, the irradiation map, the emitters, the wall-letter key and
// the map's colour scale. Opened, its layers (emitters, floor openings, zones)
// are edited with the selection and creation tools (warm-air units are only
// shown); the update command computes
// its map.
#pragma once
#include <memory>

#include "usr/framework/edcaxes.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdrawaligner.h"
#include "usr/framework/edcdrawlinecreator.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/framework/edcdrawstockcreator.h"
#include "usr/framework/edclogo.h"
#include "usr/framework/edcspritemgr.h"
#include "usr/framework/edctext.h"
#include "usr/hall/ardairheaterlayer.h"
#include "usr/hall/ardcolorscale.h"
#include "usr/hall/ardemitterlayer.h"
#include "usr/hall/ardholelayer.h"
#include "usr/hall/ardzonelayer.h"
#include "usr/hall/ardupdateparams.h"
#include "usr/hall/ardwallletter.h"

class EmROOM;
class TEdcPicture;
class TArdRoomPalette;
class TRoomEvaluation;

class TArdRoomBlock : public TEdcBlock {
 public:
  TEdcAxes axes;
  TEdcDrawSelector selector;
  TEdcDrawAligner aligner;
  TEdcDrawStockCreator stockCreator;
  TEdcDrawRectCreator rectCreator;
  TArdEmitterLayer emitterLayer;
  TArdAirHeaterLayer airHeaterLayer;  // shown and printed, never active
  TArdHoleLayer holeLayer;
  TArdZoneLayer zoneLayer;
  TEdcSpriteManager sprites;
  EmROOM* room;  // not owned
  TArdUpdateParams updateParams;
  std::unique_ptr<TEdcPicture> picture;     // the map; null without one
  std::unique_ptr<TColorScale> colorScale;  // null without a map
  TWallLetterFrame wallLetters;
  TArdRoomPalette* const& palette;  // the document's, not owned
  TRoomEvaluation* evaluation;      // the document's, not owned
  char title[256];
  TEdcText titleItem;
  TEdcLogo logo;

  TArdRoomBlock(EmROOM* room, TRoomEvaluation* evaluation, TArdRoomPalette* const& palette, const char* title);
  ~TArdRoomBlock() override;

  void SetWidth(double fraction, int unit);
  void Open() override;
  void Close() override;
  void Recalculate(bool partial) override;
  void Measure(TDC& dc, TEdcDimension& size, double scale) override;
  void Paint(TDC& dc, const TRect& rect) override;
  void Print(TDC& dc, const TRect& rect) override;
  bool ProcessCommand(int id) override;
  void EnableCommand(TCommandEnabler& enabler) override;

  // The map, its colour scale and the evaluation record from the hall and the
  // update parameters (guarded).
  void BuildIrradiationMap();

 private:
  void PaintAll(TDC& dc, const TRect& rect, bool printing);
  TRect keyBox{};
};
