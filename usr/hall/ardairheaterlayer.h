// The layer of the hall's warm-air units on the floor plan: one sprite per unit
// of the set, numbered in the set's order, with number ellipses sized for the
// largest number; units are created with the object tool after the warm-air unit
// dialog and edited as a selection through it.
#pragma once
#include "usr/framework/edcdrawlayer.h"
#include "usr/hall/ardairheaterparams.h"
#include "usr/hall/ardtoolids.h"

class EmAIRHEATERSET;

enum : std::uint32_t { ARD_AIRHEATERLAYER = 2501 };

class TArdAirHeaterLayer : public TEdcDrawLayer {
 public:
  TArdAirHeaterLayer(EmAIRHEATERSET* aAirhtSet, TEdcAxes* aAxes);

  void SetFont(const char* name, int size);
  // Per axis: the part size at least 1 and at most the symbol size - 2, the
  // symbol size at least the part size + 2.
  void SetSymbolSize(const TPoint& smaller, const TPoint& larger);

  void Update(TDC* dc) override;
  void Reload(int flag) override;
  void* GetCreationParams(std::uint32_t aToolId, bool activating) override;
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& creation) override;
  void OpenObject() override;

  EmAIRHEATERSET* airhtSet;  // not owned
  TArdAirHeaterParams params;  // the object tool's record
  const char* labelFace = nullptr;  // not copied
  int labelSize = 0;  // character height in pixels
  TPoint minPartSize{1, 1};
  TPoint minSymbolSize{3, 3};
  int labelRadiusX = 0;  // of the number ellipse, set by Update
  int labelRadiusY = 0;
};
