// The plan symbol of an emitter: a wide body along its axis as long and wide as
// its model, a hook at the end the plan angle points to, a stripe along the
// tilted side, and the emitter's number in an ellipse at its position. Its frame
// is the emitter's plan position with the plan angle, so moves, rotations,
// placement and alignment act on the position and the angle only.
#pragma once
#include "usr/framework/edcdrawsprite.h"

class EmEMITTER;
class TArdEmitterLayer;

enum : std::uint32_t { ARD_EMITTERTYPE = 2003 };

class TArdEmitterSprite : public TEdcDrawSprite {
 public:
  EmEMITTER* emittObj;  // in the hall's set, not owned; null after Discard
  TPoint sideA, sideB;  // the tilt stripe
  TPoint endA, centre, endB;
  TPoint hookStart, hookBend, hookEnd;
  TPoint trackEndA, trackCentre, trackEndB;  // drag feedback
  int bodyWidth = 0;
  int stripeWidth = 0;
  int hookWidth = 0;
  bool hasModel = false;
  bool tilted = false;
  char label[32] = "";

  explicit TArdEmitterSprite(EmEMITTER* object);
  // A new emitter from the creation's TArdEmitterParams, appended to their target
  // set (guarded: a model that does not load leaves no emitter behind).
  explicit TArdEmitterSprite(TEdcDrawCreation& creation);
  // A copy of the emitter appended to the same set (guarded).
  TArdEmitterSprite(const TArdEmitterSprite& emitt);

  EmEMITTER* Object() const;
  void Discard() override;
  void Update(TDC* dc) override;
  bool IsInRect(const TRect& rect) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void GetFrame(TEdcDrawFrame& aFrame, double angle) override;
  TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& drag) override;
  void TrackDrag(TEdcDrawDrag& drag) override;
  void PaintFeedback(TDC* dc) override;

  // The pixel vector from the symbol's centre to endA at plan angle a.
  TPoint SymbolOffset(double a) const;

 private:
  TArdEmitterLayer* Layer() const;
};
