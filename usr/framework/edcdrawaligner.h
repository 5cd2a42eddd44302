// The aligner: drag a segment on the plan, then line the selected objects up
// along it through the alignment dialog, then hand over to another tool by
// posting its command.
#pragma once
#include "usr/framework/edcdrawtool.h"

class TEdcDrawAligner : public TEdcDrawTool {
 public:
  // aReturnCommand (0: none) is posted when the tool is done and on a right click.
  TEdcDrawAligner(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand);

  void LButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void LButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonDown(TDC& dc, unsigned keys, const TPoint& point) override;
  void RButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void MouseMove(TDC& dc, unsigned keys, const TPoint& point) override;
  void Cancel(TDC& dc, bool leaving) override;

  // Works with the segment start-end; true when the tool is done.
  virtual bool Execute();
  // The segment with a mark at its start, inverted: drawn twice it is gone.
  virtual void PaintFeedback(TDC& dc);

  const TPoint& GetStart() const { return start; }
  const TPoint& GetEnd() const { return end; }

 protected:
  unsigned returnCommand = 0;
  TPoint start;  // block pixels
  TPoint end;
  int leftState = 0;
  int rightState = 0;
  bool shown = false;
  bool cancelled = false;
};
