// Rubber-band creation of an object given by two points: press at the first,
// drag to the second, release to create. Shift makes the line horizontal or
// vertical, Ctrl makes the press point the midpoint. The object is made by the
// layer from a creation request; this tool never knows what it makes.
#pragma once
#include "lib/point.h"
#include "usr/framework/edcdrawtool.h"

struct TEdcDrawCreation;

class TEdcDrawLineCreator : public TEdcDrawTool {
 public:
  // kind gets bit 1 added; returnCommand (0: none) is posted after a creation
  // and on a right click.
  TEdcDrawLineCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand, std::uint32_t kindFlags);

  void LButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void LButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void MouseMove(TDC& dc, unsigned keys, const TPoint& point) override;
  void Cancel(TDC& dc, bool leaving) override;
  void Activate(bool on) override;

  // Creates from first and second; false when they are the same point.
  virtual bool Execute();
  // Applies the Shift and Ctrl rules to first and second.
  virtual void Constrain(unsigned keys);
  virtual void PaintFeedback(TDC& dc);

  std::uint32_t GetKind() const { return kind; }
  const AgPOINT& GetFirst() const { return first; }
  const AgPOINT& GetSecond() const { return second; }

 protected:
  // The new object becomes the only selected and the current one.
  void CreateAndSelect(TEdcDrawCreation& creation);

  unsigned returnCommand = 0;
  std::uint32_t kind = 0;
  void* params = nullptr;
  AgPOINT anchor = AgE0;
  AgPOINT first = AgE0;
  AgPOINT second = AgE0;
  int leftState = 0;
  int rightState = 0;
  bool shown = false;
  bool cancelled = false;
};

// The same for a rectangle: Shift makes a square, Ctrl centres it on the press.
class TEdcDrawRectCreator : public TEdcDrawLineCreator {
 public:
  // kind becomes kindFlags | 2.
  TEdcDrawRectCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand, std::uint32_t kindFlags);

  void Constrain(unsigned keys) override;
  void PaintFeedback(TDC& dc) override;
};
