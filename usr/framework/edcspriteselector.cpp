/*
 * Turns mouse events on the tool's layer into selection work. A press picks the topmost sprite
 * under the point. Moving drags the selection when a sprite is current or, with the left button,
 * stretches a band. A release finishes the drag, the band, a shift toggle, a double-click open or
 * a right-click popup. leftState and rightState track each button (0 up, 1 down, 2 after a left
 * double-click), and pressing the other button while one is held cancels and ends the first
 * gesture.
 */
#include "usr/framework/edcspriteselector.h"

#include "lib/exception.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcspritelayer.h"

TEdcSpriteSelector::TEdcSpriteSelector(std::uint32_t aId, TEdcSpriteLayer* aLayer) : TEdcSpriteTool(aId, aLayer) {}

std::int32_t TEdcSpriteSelector::ModeWord(unsigned keys) const {
  // button (1 or 2) is combined with the shift and control bits of keys, so a right drag with
  // control gives 2 | MK_CONTROL.
  return std::int32_t(unsigned(button) | (keys & (MK_SHIFT | MK_CONTROL)));
}

TEdcSprite* TEdcSpriteSelector::Pick(const TPoint& point) const {
  // Walks from the top of the paint order down, so the sprite painted last wins.
  for (TEdcSprite* spr = layer->GetLastPainted(); spr != nullptr; spr = layer->GetPrevPainted(spr)) {
    if (spr->HitTest(point)) return spr;
  }
  return nullptr;
}

void TEdcSpriteSelector::LButtonDown(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr) return;
  if (rightState == 0) {
    leftState = 1;
    cancelled = false;
    start = last = p;
    button = 1;
    // With shift the selection is left as it is; the toggle happens on release if the mouse did
    // not move.
    if (!(keys & MK_SHIFT)) SelectOnly(dc, p);
  } else if (rightState == 1) {
    if (!cancelled) Cancel(dc, true);
    RButtonUp(dc, keys, p);
  }
}

void TEdcSpriteSelector::LButtonUp(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer != nullptr) {
    if (leftState == 1) {
      if (!dragging && !banding) {
        if ((keys & MK_SHIFT) && !cancelled) ClickSelect(dc, p, true);
      } else if (banding && !dragging) {
        EndBand(dc);
      } else {
        EndDrag(dc, keys, p);
      }
    } else if (leftState == 2) {
      // A double-click set leftState to 2, so this release calls OpenAt instead of the click
      // handling.
      OpenAt(keys, p);
    }
  }
  leftState = 0;
}

void TEdcSpriteSelector::LButtonDblClk(TDC&, unsigned, const TPoint&) {
  if (layer == nullptr) return;
  if (rightState == 0) leftState = 2;
}

void TEdcSpriteSelector::RButtonDown(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr) return;
  if (leftState == 0) {
    rightState = 1;
    cancelled = false;
    start = last = p;
    button = 2;
    SelectOnly(dc, p);
  } else if (leftState == 1) {
    if (!cancelled) Cancel(dc, true);
    LButtonUp(dc, keys, p);
  } else {
    // A right press after a left double-click only clears the double-click state.
    leftState = 0;
  }
}

void TEdcSpriteSelector::RButtonUp(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer != nullptr && rightState > 0) {
    if (!dragging) {
      // The popup appears only when the right button comes up where it went down.
      if (p == start && !cancelled) PopupAt(keys, p);
    } else {
      EndDrag(dc, keys, p);
    }
  }
  rightState = 0;
}

void TEdcSpriteSelector::MouseMove(TDC& dc, unsigned keys, const TPoint& p) {
  if (layer == nullptr) return;
  if (!(leftState == 1 || rightState == 1) || cancelled) return;
  if (p == last) return;
  last = p;
  if (!dragging && !banding) {
    // The first move makes the sprite under the press current, without toggling, before any drag
    // or band starts; a failure there ends the move.
    ClickSelect(dc, start, false);
    if (CdeFailed()) return;
  }
  if (layer->GetCurrent() != nullptr)
    Drag(dc, keys, p);
  else if (leftState == 1)
    TrackBand(dc, p);
}

void TEdcSpriteSelector::Cancel(TDC& dc, bool leaving) {
  // leaving marks the gesture cancelled, which blocks further moves and the work otherwise done on
  // release.
  cancelled = leaving;
  if (layer == nullptr) return;
  if (dragging) {
    for (TEdcSprite* spr = layer->GetFirstSelected(); spr != nullptr; spr = layer->GetNextSelected(spr))
      spr->CancelDrag(&dc, leaving);
  }
  if (banding) PaintBand(dc);
}

void TEdcSpriteSelector::PopupAt(unsigned keys, const TPoint& p) { layer->PopupAt(keys, p); }

void TEdcSpriteSelector::OpenAt(unsigned keys, const TPoint& p) { layer->OpenAt(keys, p); }

void TEdcSpriteSelector::ClickSelect(TDC& dc, const TPoint& p, bool toggle) {
  TEdcSprite* hit = Pick(p);
  if (hit == nullptr) {
    layer->SetCurrent(nullptr, &dc);
    return;
  }
  layer->LockDecorate(&dc);
  // Off only for a toggle of a selected sprite: shift-click on a selected sprite gives !true ||
  // !true, which is false, and deselects it.
  const bool on = !layer->IsSelected(hit) || !toggle;
  layer->Select(hit, on, &dc);
  if (on) layer->SetCurrent(hit, &dc);
  layer->UnlockDecorate(&dc);
}

void TEdcSpriteSelector::SelectOnly(TDC& dc, const TPoint& p) {
  TEdcSprite* hit = Pick(p);
  if (hit == nullptr) {
    layer->SelectAll(false, &dc);
    return;
  }
  // Pressing on a sprite already selected keeps the rest of the selection, so the group drags
  // together.
  if (!layer->IsSelected(hit)) {
    layer->SelectAll(false, &dc);
    layer->Select(hit, true, &dc);
  }
  layer->SetCurrent(hit, &dc);
}

void TEdcSpriteSelector::Drag(TDC& dc, unsigned keys, const TPoint& p) {
  TEdcSprite* cur = layer->GetCurrent();
  std::int32_t mode = ModeWord(keys);
  // The offset is measured from the press point: a press at (10, 20) and a move to (15, 18) give
  // (5, -2).
  TPoint offset(p.x - start.x, p.y - start.y);
  if (!dragging) {
    dragging = true;
    cur->BeginDrag(&dc, &mode, &start, &offset);
    for (TEdcSprite* spr = layer->GetFirstSelected(); spr != nullptr; spr = layer->GetNextSelected(spr))
      if (spr != cur) spr->BeginDrag(&dc, &mode, &start, &offset);
  }
  // Mode and offset reach the sprites by pointer, so they are set afresh before DragTo.
  mode = ModeWord(keys);
  offset = TPoint(p.x - start.x, p.y - start.y);
  cur->DragTo(&dc, &mode, &start, &offset);
  for (TEdcSprite* spr = layer->GetFirstSelected(); spr != nullptr; spr = layer->GetNextSelected(spr))
    if (spr != cur) spr->DragTo(&dc, &mode, &start, &offset);
}

void TEdcSpriteSelector::EndDrag(TDC& dc, unsigned keys, const TPoint& p) {
  dragging = false;
  std::int32_t mode = ModeWord(keys);
  TPoint offset(p.x - start.x, p.y - start.y);
  TEdcSprite* cur = layer->GetCurrent();
  if (cur != nullptr) {
    cur->EndDrag(&dc, &mode, &start, &offset);
    if (CdeFailed()) return;
  }
  // Bounded by the count: a copying drag appends each copy to the selection.
  int n = layer->GetSelectedCount() - 1;
  TEdcSprite* spr = layer->GetFirstSelected();
  while (spr != nullptr && n > 0) {
    TEdcSprite* next = layer->GetNextSelected(spr);
    if (spr != cur) {
      spr->EndDrag(&dc, &mode, &start, &offset);
      if (CdeFailed()) return;
      --n;
    }
    spr = next;
  }
  if (!cancelled) layer->RedrawSelection(nullptr);
}

void TEdcSpriteSelector::TrackBand(TDC& dc, const TPoint& p) {
  if (banding) PaintBand(dc);
  banding = true;
  bandEnd = p;
  PaintBand(dc);
}

void TEdcSpriteSelector::EndBand(TDC& dc) {
  banding = false;
  if (cancelled) return;
  // The band is painted once more before any sprite changes, as TrackBand does before each new
  // extent.
  PaintBand(dc);
  const TRect r = TRect(start.x, start.y, bandEnd.x, bandEnd.y).Normalized();
  layer->LockDecorate(&dc);
  TEdcSprite* spr = layer->GetFirstPainted();
  // Bounded by the count and with the successor taken first, since each selection redraw moves its
  // sprite to the top of the paint order.
  for (int n = layer->GetCount(); n > 0 && spr != nullptr; --n) {
    TEdcSprite* next = layer->GetNextPainted(spr);
    if (spr->IsInRect(r)) layer->Select(spr, true, &dc);
    spr = next;
  }
  layer->UnlockDecorate(&dc);
}

void TEdcSpriteSelector::PaintBand(TDC& dc) { XorRect(dc, TRect(start.x, start.y, bandEnd.x, bandEnd.y), 1, PS_DOT); }
