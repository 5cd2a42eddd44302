// The layer of the zones of permanent stay on the floor plan: one sprite per zone
// of the set, drawn with the rectangle tool without a dialog, and the pixel
// geometry of the person symbol every zone shows. Zones cannot be opened.
#pragma once
#include "usr/framework/edcdrawlayer.h"
#include "usr/hall/ardtoolids.h"

class EmZONESET;

enum : std::uint32_t { ARD_ZONELAYER = 5001 };

class TArdZoneLayer : public TEdcDrawLayer {
 public:
  TArdZoneLayer(EmZONESET* aZoneSet, TEdcAxes* aAxes);

  // Negative sizes become 0.
  void SetSymbolSize(int size);
  int GetSymbolSize() const { return symbolSize; }
  // The symbol's height in pixels: from the head's top to the legs' bottom.
  int SymbolHeight() const { return legsRect.bottom - headRect.top; }

  void Update(TDC* dc) override;
  void Reload(int flag) override;
  void* GetCreationParams(std::uint32_t aToolId, bool activating) override;
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& creation) override;

  EmZONESET* zoneSet;  // not owned
  // Parts of the person symbol in pixels about its centre; set by Update.
  TRect headRect{0, 0, 0, 0};
  TRect bodyRect{0, 0, 0, 0};
  TRect legsRect{0, 0, 0, 0};

 private:
  int symbolSize = 0;
};
