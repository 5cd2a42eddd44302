// The plan symbol of a building opening on the surface a plan block shows: its
// rectangle hatched, with the opening's number in a box at the centre that also
// picks it. Every change of the rectangle goes into the opening at once.
#pragma once
#include "usr/framework/edcdrawrect.h"

class EmHOLE;

enum : std::uint32_t { ARD_HOLE = 3003 };

class TArdHoleSprite : public TEdcDrawRect {
 public:
  explicit TArdHoleSprite(EmHOLE* object);
  // A new opening from the creation's TArdHoleParams with the creation's
  // rectangle, appended to their target set (guarded: on failure no opening is
  // left behind).
  explicit TArdHoleSprite(const TEdcDrawCreation& creation);
  // A copy of the opening appended to the same set (guarded).
  TArdHoleSprite(const TArdHoleSprite& hole);

  EmHOLE* GetHole() const;
  void Discard() override;
  void Reload(int flag) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void Changed() override;
  TEdcDrawSprite* Clone() override;

  char label[32] = "";  // the number, written by the layer's Update

 private:
  EmHOLE* holeObj = nullptr;  // in its surface's set, not owned; null after Discard
};
