// The plan symbol of a warm-air unit: its footprint (length along x, width along
// y about its position) as a checkered rounded box on a solid foot, with the
// unit's number in an ellipse at its position. A unit has no angle: moves and
// copies reach it, turns and grips leave it as it is.
#pragma once
#include "usr/framework/edcdrawsprite.h"

class EmAIRHEATER;
struct AgPOINT;

enum : std::uint32_t { ARD_AIRHEATER = 2503 };

class TArdAirHeaterSprite : public TEdcDrawSprite {
 public:
  explicit TArdAirHeaterSprite(EmAIRHEATER* object);
  // A new unit from the creation's TArdAirHeaterParams at (0, 0, 0), appended to
  // their target set (guarded: on failure no unit is left behind).
  explicit TArdAirHeaterSprite(const TEdcDrawCreation& creation);
  // A copy of the unit appended to the same set (guarded).
  TArdAirHeaterSprite(const TArdAirHeaterSprite& airht);

  EmAIRHEATER* Object() const;
  // The box of the footprint with the unit at position, in pixels, at least large
  // enough for the number ellipse and its margins; empty without a type.
  TRect GetSymbolRect(const AgPOINT& position) const;

  void Discard() override;
  void Update(TDC* dc) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void GetFrame(TEdcDrawFrame& aFrame, double angle) override;
  TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& drag) override;
  void TrackDrag(TEdcDrawDrag& drag) override;
  void PaintFeedback(TDC* dc) override;

  TRect bodyRect{0, 0, 0, 0};
  TRect footRect{0, 0, 0, 0};
  TRect trackRect{0, 0, 0, 0};
  TPoint centre;
  TPoint trackCentre;
  TPoint bodyCorner;  // the ellipse rounding the corners
  TPoint footCorner;
  bool hasType = false;
  bool tracking = false;
  char label[32] = "";  // the number, written by the layer's Update

 private:
  EmAIRHEATER* airhtObj = nullptr;  // in the hall's set, not owned; null after Discard
};
