// The layer of the openings of one surface (floor, wall or ceiling): one sprite
// per opening of the set, numbered in the set's order, created with the point
// tool (a size entered in advance) or the rectangle tool (the dragged size)
// after the opening dialog, and edited as a selection through the same dialog.
#pragma once
#include "usr/framework/edcdrawlayer.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardtoolids.h"

class EmHOLESET;

enum : std::uint32_t { ARD_HOLELAYER = 3001 };

class TArdHoleLayer : public TEdcDrawLayer {
 public:
  TArdHoleLayer(EmHOLESET* aHoleSet, TEdcAxes* aAxes);

  void SetFont(const char* name, int size);

  void Update(TDC* dc) override;
  void Reload(int flag) override;
  void* GetCreationParams(std::uint32_t aToolId, bool activating) override;
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& creation) override;
  void OpenObject() override;

  EmHOLESET* holeSet;      // not owned
  TArdHoleParams params;   // the creating tools' record
  const char* labelFace = nullptr;  // not copied
  int labelSize = 0;       // character height in pixels
  int labelHalfWidth = 0;  // of the number box, set by Update
  int labelHalfHeight = 0;
};
