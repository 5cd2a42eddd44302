// The mouse-tool protocol: the document window drives the opened block's active
// tool through these operations; the base does nothing in every one. Tools are
// members of their block and are never deleted through this base.
#pragma once
#include "platform/wintypes.h"

class TDC;

class TEdcMouseTool {
 public:
  // keys: the key and button word of the mouse message (MK_SHIFT 4, MK_CONTROL 8);
  // point: in the block's pixels, relative to its top-left corner.
  virtual void LButtonDown(TDC& dc, unsigned keys, const TPoint& point);
  virtual void LButtonUp(TDC& dc, unsigned keys, const TPoint& point);
  virtual void LButtonDblClk(TDC& dc, unsigned keys, const TPoint& point);
  virtual void RButtonDown(TDC& dc, unsigned keys, const TPoint& point);
  virtual void RButtonUp(TDC& dc, unsigned keys, const TPoint& point);
  virtual void MouseMove(TDC& dc, unsigned keys, const TPoint& point);
  // During a captured drag: the pointer left the client area (true) or came back.
  virtual void Cancel(TDC& dc, bool leaving);
  // The tool becomes the block's active tool (true) or stops being it.
  virtual void Activate(bool on);

 protected:
  TEdcMouseTool() = default;
  ~TEdcMouseTool() = default;
};
