// The selection tool: click, Shift-click and rubber-band selection, dragging the
// whole selection (left button moves, right button turns; what a drag does to an
// object is the sprite's business), the popup menu and opening at a point. Each
// button runs a small state machine; pressing the other button cancels.
#pragma once
#include "usr/framework/edcspritetool.h"

class TEdcSprite;

class TEdcSpriteSelector : public TEdcSpriteTool {
 public:
  TEdcSpriteSelector(std::uint32_t aId, TEdcSpriteLayer* aLayer);

  void LButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void LButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void LButtonDblClk(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void MouseMove(TDC& dc, unsigned keys, const TPoint& point) override;
  void Cancel(TDC& dc, bool leaving) override;

  virtual void PopupAt(unsigned keys, const TPoint& point);
  virtual void OpenAt(unsigned keys, const TPoint& point);
  virtual void ClickSelect(TDC& dc, const TPoint& point, bool toggle);
  virtual void SelectOnly(TDC& dc, const TPoint& point);
  virtual void Drag(TDC& dc, unsigned keys, const TPoint& point);
  virtual void EndDrag(TDC& dc, unsigned keys, const TPoint& point);
  virtual void TrackBand(TDC& dc, const TPoint& point);
  virtual void EndBand(TDC& dc);
  virtual void PaintBand(TDC& dc);

 protected:
  // The topmost sprite in paint order that the point hits, or null.
  TEdcSprite* Pick(const TPoint& point) const;
  std::int32_t ModeWord(unsigned keys) const;

  TPoint start;
  TPoint last;
  TPoint bandEnd;
  bool dragging = false;
  bool banding = false;
  bool cancelled = false;
  int leftState = 0;   // 0 idle, 1 pressed, 2 double-clicked
  int rightState = 0;  // 0 idle, 1 pressed
  int button = 0;      // 1 left, 2 right
};
