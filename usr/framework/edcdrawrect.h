// A turned rectangle given by its centre, angle and signed size: corners, frame,
// hit test (inside, or with kind bit 1 only near the outline), grips at the
// corners, moves, turns, copies and corner drags that keep the opposite corner,
// XOR feedback and painting in the colour of its state.
#pragma once
#include "usr/framework/edcdrawsprite.h"

// Kind bit: only points near the outline hit the rectangle.
enum : std::uint32_t { EDC_DRAWRECT_OUTLINE = 1 };

class TEdcDrawRect : public TEdcDrawSprite {
 public:
  explicit TEdcDrawRect(std::uint32_t aType);
  // From a creation request's points 0 and 1 (opposite corners).
  explicit TEdcDrawRect(const TEdcDrawCreation& creation);
  TEdcDrawRect(const TEdcDrawRect& other);

  void SetTool(int aToolId) override;
  void Update(TDC* dc) override;
  bool HitTest(const TPoint& point) override;
  void Paint(TDC* dc) override;
  void UpdateGeometry() override;
  void GetFrame(TEdcDrawFrame& aFrame, double a) override;
  TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& drag) override;
  // Also the size, which a grip move changes.
  bool Admits(const TEdcDrawDrag& drag, double limit) const override;
  void TrackDrag(TEdcDrawDrag& drag) override;
  void PaintFeedback(TDC* dc) override;

  // The object changed at the end of ApplyDrag.
  virtual void Changed();
  // A new object of the same class and geometry in no layer; null with an
  // exception pending when it cannot be made.
  virtual TEdcDrawSprite* Clone();

  std::uint32_t GetKind() const { return kind; }
  const AgPOINT& GetSize() const { return size; }
  const AgPOINT& GetCentre() const { return centre; }
  double GetAngle() const { return angle; }
  const AgPOINT& GetCorner(int i) const { return corners[i & 3]; }

 protected:
  // The size after moving corner i to p with the opposite corner fixed.
  AgPOINT GripSize(int i, const AgPOINT& p) const;

  std::uint32_t kind = 2;
  AgPOINT size = AgE0;  // signed extents along the rectangle's own axes
  AgPOINT centre = AgE0;
  double angle = 0;
  AgPOINT corners[4];
  TPoint pixels[4];        // the corners, for grips and picking
  TPoint outline[9];       // the closed outline as painted, cut to the pixel limit
  int outlineCount = 0;
  TPoint feedback[5];
  int firstGrip = -1;
};
