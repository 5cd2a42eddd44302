// The layer of the hall's emitters on the floor plan: one sprite per emitter of
// the set, numbered in the set's order, created with the stock creator after the
// emitter dialog, and edited as a selection through the same dialog.
#pragma once
#include "platform/gdiobjects.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/hall/ardemitterparams.h"

class EmEMITTERSET;

enum : std::uint32_t { ARD_EMITTERLAYER = 2001, ARD_STOCKCREATOR = 21511 };

class TArdEmitterLayer : public TEdcDrawLayer {
 public:
  EmEMITTERSET* emittSet;  // not owned
  TArdEmitterParams params;  // the stock creator's record
  const char* labelFace = nullptr;  // not copied
  int labelSize = 0;  // pixels
  TPoint minPartSize{1, 1};
  TPoint minSymbolSize{3, 3};
  int labelRadiusX = 0;
  int labelRadiusY = 0;

  TArdEmitterLayer(EmEMITTERSET* aEmittSet, TEdcAxes* aAxes);

  void SetFont(const char* name, int size);
  void SetSymbolSize(const TPoint& partSize, const TPoint& bodySize);
  // The label font: labelFace at a character height of labelSize.
  TFont LabelFont() const;

  void Update(TDC* dc) override;
  void Reload(int flag) override;
  void* GetCreationParams(std::uint32_t aToolId, bool activating) override;
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& creation) override;
  void OpenObject() override;
};
