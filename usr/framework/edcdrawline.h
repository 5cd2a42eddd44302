// A straight segment given by its centre, direction and length: points, frame,
// hit test with the layer's tolerance, grips at both ends, moves, turns, copies
// and end drags, XOR feedback and painting in the colour of its state.
#pragma once
#include "usr/framework/edcdrawsprite.h"

class TEdcDrawLine : public TEdcDrawSprite {
 public:
  explicit TEdcDrawLine(std::uint32_t aType);
  // From a creation request's points 0 and 1.
  explicit TEdcDrawLine(const TEdcDrawCreation& creation);
  TEdcDrawLine(const TEdcDrawLine& other);

  void SetTool(int aToolId) override;
  void Update(TDC* dc) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void UpdateGeometry() override;
  void GetFrame(TEdcDrawFrame& aFrame, double a) override;
  TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& drag) override;
  void TrackDrag(TEdcDrawDrag& drag) override;
  void PaintFeedback(TDC* dc) override;

  // The object changed at the end of ApplyDrag.
  virtual void Changed();
  // A new object of the same class and geometry in no layer; null with an
  // exception pending when it cannot be made.
  virtual TEdcDrawSprite* Clone();

  std::uint32_t GetKind() const { return kind; }
  double GetLength() const { return length; }
  const AgPOINT& GetCentre() const { return centre; }
  double GetAngle() const { return angle; }
  const AgPOINT& GetEnd(int i) const { return ends[i & 1]; }
  const TPoint& GetPixelEnd(int i) const { return pixels[i & 1]; }

 protected:
  std::uint32_t kind = 1;
  double length = 0;
  AgPOINT centre = AgE0;
  double angle = 0;
  AgPOINT ends[2];
  TPoint pixels[2];
  TPoint feedback[2];
  int firstGrip = -1;  // index of the first own grip, -1 without grips
};
