// The elevation block of one wall or of the ceiling: title, logo, axes in the
// surface's own metres and the surface's outline with its openings. Opened, the
// openings are placed, moved, edited and deleted with the plan's tools.
#pragma once
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdrawaligner.h"
#include "usr/framework/edcdrawlinecreator.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/framework/edcdrawstockcreator.h"
#include "usr/framework/edclogo.h"
#include "usr/framework/edcspritemgr.h"
#include "usr/framework/edctext.h"
#include "usr/hall/ardholelayer.h"

class EmSURFACE;
class TArdRoomBlock;

class TArdWallBlock : public TEdcBlock {
 public:
  TEdcAxes axes;
  TEdcLogo logo;
  TEdcText titleItem;
  TEdcDrawSelector selector;
  TEdcDrawAligner aligner;
  TEdcDrawStockCreator stockCreator;
  TEdcDrawRectCreator rectCreator;
  TArdHoleLayer holeLayer;
  TEdcSpriteManager sprites;
  TArdRoomBlock* rm;  // the floor plan of the same hall, not owned
  EmSURFACE* surf;    // the hall model's, not owned
  char title[256];

  TArdWallBlock(TArdRoomBlock* rm, EmSURFACE* surf, const char* title);
  ~TArdWallBlock() override;

  void SetWidth(double width, int unit);
  void Open() override;
  void Close() override;
  void Recalculate(bool partial) override;
  // The floor plan must have been measured on the same pass: its scale bounds
  // this block's.
  void Measure(TDC& dc, TEdcDimension& size, double scale) override;
  void Paint(TDC& dc, const TRect& rect) override;
  bool ProcessCommand(int id) override;
  void EnableCommand(TCommandEnabler& enabler) override;
};
