// Mouse and keyboard of the document window: without an opened block a click
// selects a block and a double click opens it; with an entered block every mouse
// message goes to the block's active tool. The window captures the mouse while a
// button is held and scrolls automatically, from its idle processing, while the
// pointer is held outside. A modal window that opens meanwhile ends the press.
// Keys scroll the view.
#include "usr/framework/edcdocument.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/scroller.h"
#include "usr/framework/edcmousetool.h"

#include <algorithm>

namespace {

void CallLDown(TEdcMouseTool& t, TDC& dc, unsigned k, const TPoint& p) { t.LButtonDown(dc, k, p); }
void CallLUp(TEdcMouseTool& t, TDC& dc, unsigned k, const TPoint& p) { t.LButtonUp(dc, k, p); }
void CallLDbl(TEdcMouseTool& t, TDC& dc, unsigned k, const TPoint& p) { t.LButtonDblClk(dc, k, p); }
void CallRDown(TEdcMouseTool& t, TDC& dc, unsigned k, const TPoint& p) { t.RButtonDown(dc, k, p); }
void CallRUp(TEdcMouseTool& t, TDC& dc, unsigned k, const TPoint& p) { t.RButtonUp(dc, k, p); }

}  // namespace

// The entered block's tool gets the message with the point in block pixels; an
// update pass follows unless the tool raised an exception.
void TEdcDocument::ToolCall(void (*call)(TEdcMouseTool&, TDC&, unsigned, const TPoint&), unsigned keys,
                            const TPoint& point) {
  if (openedBlk == nullptr || openedBlk->tool == nullptr || !blockDC) return;
  PrepareBlockDC(blockDC.get(), openedBlk);
  TPoint at = DocFromClient(point);
  at.x -= openedBlk->area.X();
  at.y -= openedBlk->area.Y();
  ++toolCalls;
  call(*openedBlk->tool, *blockDC, keys, at);
  --toolCalls;
  if (!CdeFailed()) Update(0);
}

void TEdcDocument::EvLButtonDown(unsigned keys, const TPoint& point) {
  if (locked > 0) return;
  leftButton = 1;
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk == nullptr) {
      if (!outside) SelectBlock(BlockAt(point));
    } else {
      ToolCall(CallLDown, keys, point);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  // A window opened by the press (a dialog, a report) has ended it.
  if (leftButton == 1 && rightButton == 0) {
    autoTime = EdcClockMs();
    SetCapture();
  }
}

void TEdcDocument::EvLButtonUp(unsigned keys, const TPoint& point) {
  if (leftButton < 1) return;
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk == nullptr) {
      if (leftButton == 2 && !outside) {
        OpenBlock(nullptr);
        CDE_CHECK;
        Update(0);
        CDE_CHECK;
      }
    } else {
      ToolCall(CallLUp, keys, point);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  leftButton = 0;
  if (rightButton == 0) {
    ReleaseCapture();
    outside = false;
  }
}

void TEdcDocument::EvLButtonDblClk(unsigned keys, const TPoint& point) {
  if (locked > 0) return;
  leftButton = 2;
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk != nullptr) {
      ToolCall(CallLDbl, keys, point);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

void TEdcDocument::EvRButtonDown(unsigned keys, const TPoint& point) {
  if (locked > 0) return;
  rightButton = 1;
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk != nullptr) {
      ToolCall(CallRDown, keys, point);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  if (rightButton == 1 && leftButton == 0) {
    autoTime = EdcClockMs();
    SetCapture();
  }
}

void TEdcDocument::EvRButtonUp(unsigned keys, const TPoint& point) {
  if (rightButton < 1) return;
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk != nullptr) {
      ToolCall(CallRUp, keys, point);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  rightButton = 0;
  if (leftButton == 0) {
    ReleaseCapture();
    outside = false;
  }
}

void TEdcDocument::EvMouseMove(unsigned keys, const TPoint& point) {
  if (locked > 0 && leftButton < 1 && rightButton < 1) return;
  const bool wasOutside = outside;
  TrackPointer(point);
  CDE_ENTER();
  CDE_TRY {
    if (openedBlk != nullptr && openedBlk->tool != nullptr && blockDC) {
      PrepareBlockDC(blockDC.get(), openedBlk);
      ++toolCalls;
      if (outside != wasOutside) openedBlk->tool->Cancel(*blockDC, outside);
      TPoint at = DocFromClient(point);
      at.x -= openedBlk->area.X();
      at.y -= openedBlk->area.Y();
      if (!CdeFailed()) openedBlk->tool->MouseMove(*blockDC, keys, at);
      --toolCalls;
      CDE_CHECK;
      Update(0);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

// A modal window opened while a button was held: the press is over, its
// release reaches no tool, and the capture goes. A tool that opened the window
// from its own handler knows; any other hears that the pointer left.
void TEdcDocument::EvCancelMode() {
  const bool held = leftButton > 0 || rightButton > 0;
  leftButton = rightButton = 0;
  outside = false;
  TWindow::EvCancelMode();
  if (!held || toolCalls > 0 || openedBlk == nullptr || openedBlk->tool == nullptr || !blockDC) return;
  PrepareBlockDC(blockDC.get(), openedBlk);
  openedBlk->tool->Cancel(*blockDC, true);
}

void TEdcDocument::TrackPointer(const TPoint& point) {
  const TRect c = GetClientRect();
  outside = !(c.left <= point.x && point.x < c.right && c.top <= point.y && point.y < c.bottom);
  autoStep = TPoint(0, 0);
  const TScroller* s = GetScroller();
  if (s == nullptr) return;
  auto step = [](int distance, long line) { return int(std::min(0.1 * distance, 4.0) * double(line)); };
  if (point.x < c.left) autoStep.x = -step(c.left - point.x, s->XLine);
  if (point.x > c.right) autoStep.x = step(point.x - c.right, s->XLine);
  if (point.y < c.top) autoStep.y = -step(c.top - point.y, s->YLine);
  if (point.y > c.bottom) autoStep.y = step(point.y - c.bottom, s->YLine);
}

bool TEdcDocument::IdleAction(long idleCount) {
  const bool more = TWindow::IdleAction(idleCount);
  TScroller* s = GetScroller();
  if (!outside || s == nullptr) return more;
  const long now = EdcClockMs();
  if (now - autoTime > 149) {
    s->ScrollTo(s->XPos + autoStep.x, s->YPos + autoStep.y);
    autoTime = now;
  }
  return true;
}

void TEdcDocument::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
  TWindow::EvKeyDown(key, repeatCount, flags);
  if (locked > 0) return;
  struct Map { unsigned key, msg, code; };
  static const Map keys[] = {
      {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},    {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
      {VK_HOME, WM_VSCROLL, SB_TOP},        {VK_END, WM_VSCROLL, SB_BOTTOM},
      {VK_UP, WM_VSCROLL, SB_LINEUP},       {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
      {VK_LEFT, WM_HSCROLL, SB_LINELEFT},   {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT},
  };
  for (const Map& m : keys)
    if (m.key == key) {
      SendMessage(m.msg, MAKEWPARAM(m.code, 0), 0);
      return;
    }
}

void TEdcDocument::EvSetFocus(HWND lost) {
  TWindow::EvSetFocus(lost);
  Invalidate(true);
}
