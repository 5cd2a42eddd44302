// The plan symbol of a zone of permanent stay: its rectangle, drawn as an outline
// with a person symbol in the corner where the drawing started. It is picked only
// near the outline or on the symbol, so that objects inside a large zone stay easy
// to pick. Every change of the rectangle goes into the zone at once.
#pragma once
#include "usr/framework/edcdrawrect.h"

class EmZONE;

enum : std::uint32_t { ARD_ZONE = 5003 };

class TArdZoneSprite : public TEdcDrawRect {
 public:
  explicit TArdZoneSprite(EmZONE* object);
  // A new zone in the creation's zone set (its parameter) with the dragged
  // rectangle (guarded: on failure no zone is left behind).
  explicit TArdZoneSprite(const TEdcDrawCreation& creation);
  // A copy of the zone appended to the same set (guarded).
  TArdZoneSprite(const TArdZoneSprite& zone);

  EmZONE* GetZone() const;
  void Discard() override;
  void Reload(int flag) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void Changed() override;
  TEdcDrawSprite* Clone() override;

  // The person symbol's centre in pixels for a symbol of height h and width x.
  TPoint SymbolCentre(int x, int h) const;

 private:
  EmZONE* zoneObj = nullptr;  // in the hall's set, not owned; null after Discard
};
