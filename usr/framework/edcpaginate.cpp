// Pagination: the block chain measured and placed in rows on printed pages (in
// inches), then converted to device pixels at the zoom; the zoom presets of the
// view; the two coordinate systems, scroll requests, scroll ranges and resizing.
#include "usr/framework/edcdocument.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/scroller.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcmath.h"

#include <algorithm>

namespace {

// String ids of the preset names.
enum : int { kTwice = 20200, kStandard = 20201, kInWindow = 20202, kNone = 20203 };

// A working copy of a size record in inches (its unit and base left behind).
TEdcDimension InchesOf(const TEdcDimension& d) { return TEdcDimension(d.Width(), d.Height(), EDC_UNIT_INCH); }

// Inches to device pixels at the scale, each axis at its own device resolution.
TSize PixelsOf(const TDC& dc, const TEdcDimension& d, double scale) {
  return {InchToPixelX(dc, d.Width(), scale), InchToPixelY(dc, d.Height(), scale)};
}

}  // namespace

// Lays out either the opened block alone, within one page, or the whole chain in rows and pages,
// and takes scale from the presets, which are rebuilt here when none are given.
void TEdcDocument::Paginate(TDC& dc, TEdcZoomPresets* presets) {
  CDE_ENTER();
  CDE_TRY {
    const double W = printArea.Width(), H = printArea.Height();
    const TRect client = GetClientRect();
    const int aw = std::max(0, client.Width() - 10), ah = std::max(0, client.Height() - 10);

    if (openedBlk != nullptr) {
      CDE_ASSERT(openedBlk->state & EDC_BsLINKED);
      TEdcDimension size = InchesOf(openedBlk->size);
      size.Limit(W, H);
      // A zero width or height in the record means the full printable extent.
      if (size.Width() == 0) size.SetWidth(W);
      if (size.Height() == 0) size.SetHeight(H);
      // The opened block is first measured at scale 1 to find the percentages that show it whole
      // or fill the client area less 10 pixels; the third preset doubles the fill.
      if (presets == nullptr) {
        const TEdcDimension saved = size;
        openedBlk->Measure(dc, size, 1.0);
        CDE_CHECK;
        size.Limit(saved);
        const int fill = TEdcZoomPresets::FitPercent(dc, size, aw, ah, EDC_FIT_FILL);
        blockZoom.Clear();
        blockZoom.Add(TEdcZoomPresets::FitPercent(dc, size, aw, ah, EDC_FIT_WHOLE), kInWindow);
        blockZoom.Add(fill, kStandard);
        blockZoom.Add(2 * fill, kTwice);
        // The unmeasured size comes back so the second measure starts from the same limits.
        size = saved;
        presets = &blockZoom;
      }
      presets->Clamp(dc, printArea);
      scale = presets->Scale();
      const TEdcDimension saved = size;
      openedBlk->Measure(dc, size, scale);
      CDE_CHECK;
      size.Limit(saved);
      openedBlk->area = TEdcArea(TPoint(0, 0), PixelsOf(dc, size, scale));
      return;
    }

    if (presets == nullptr) {
      // The document's presets: the page width fitted to the client, and 100 percent.
      docZoom.Clear();
      docZoom.Add(TEdcZoomPresets::FitPercent(dc, printArea, aw, ah, EDC_FIT_WIDTH), kStandard);
      docZoom.Add(100, kNone);
      presets = &docZoom;
    }
    presets->Clamp(dc, printArea);
    scale = presets->Scale();

    double x = 0, y = 0, pageY = 0, rowH = 0;
    for (TEdcBlock* b = blocks; b != nullptr; b = b->next) {
      // In inches: x is where the next block starts in its row, y the row's top from the
      // document's start, pageY the row's top within its page, and rowH the row's height so far,
      // margins included.
      b->state &= ~EDC_BsPAGE;
      const double L = b->margins.Left(), T = b->margins.Top(), R = b->margins.Right(), B = b->margins.Bottom();
      // A new page restarts pageY and marks b as a page's first block; y keeps running, so pages
      // follow each other without a gap.
      auto closeRow = [&](bool newPage) {
        x = 0;
        y += rowH;
        if (newPage) {
          pageY = 0;
          b->state |= EDC_BsPAGE;
        } else {
          pageY += rowH;
        }
        rowH = 0;
      };
      // On the first block rowH is 0, so a forced break moves nothing.
      if (b->layout & (EDC_BaNEWPAGE | EDC_BaNEWLINE)) closeRow(b->layout & EDC_BaNEWPAGE);

      TEdcDimension size = InchesOf(b->size);
      size.Limit(W - L, H - T);
      // A zero width takes the rest of the row: W 8, x 3 and L 0.5 give 4.5.
      if (size.Width() == 0) size.SetWidth(W - x - L);
      if (size.Height() == 0) size.SetHeight(H - T);
      const TEdcDimension saved = size;
      b->Measure(dc, size, scale);
      CDE_CHECK;
      size.Limit(saved);
      const double w = size.Width(), h = size.Height();

      const bool overX = W < x + L + w;
      // A block leaving the row is tested below it: H 10, pageY 6, rowH 3, T 0 and h 2 with overX
      // give 10 < 11, a new page; without overX, 10 < 8 fails and the block stays.
      const bool overY = H < pageY + (overX ? rowH : 0) + T + h;
      if (overX || overY) closeRow(overY);
      rowH = std::max(rowH, T + h + B);

      // Keep with next: a block pushed to a new page takes along the blocks
      // before it that must stay with it, when they fit on one page together.
      if ((b->state & EDC_BsPAGE) && !(b->layout & EDC_BaNEWPAGE)) {
        // Declared heights, not measured ones: H 10 and b declared 3 with T 0.5 give acc 3.5; a
        // keep-next block of 2 with margins of 0.25 each makes 6; the block before it lacks
        // keep-next, so the page starts at the keep-next block and pageY becomes 2.5.
        const double declared = b->size.Height();
        double acc = declared + T;
        // Nothing changes when the chain outgrows the page or the walk passes the first block.
        for (TEdcBlock* p = b->prev; acc <= H && p != nullptr; p = p->prev) {
          if (!(p->layout & EDC_BaKEEPNEXT)) {
            TEdcBlock* starts = p->next;
            starts->state |= EDC_BsPAGE;
            if (starts != b) b->state &= ~EDC_BsPAGE;
            pageY = acc - declared - T;
            break;
          }
          if (p->layout & EDC_BaNEWPAGE) break;  // a forced break is never walked past
          acc += p->margins.Top() + p->size.Height() + p->margins.Bottom();
        }
      }

      b->area = TEdcArea(TPoint(InchToPixelX(dc, x + L, scale), InchToPixelY(dc, y + T, scale)),
                         PixelsOf(dc, size, scale));
      x += L + w + R;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// The first page is always counted, so a mark on the first block adds nothing.
int TEdcDocument::PageCount() const {
  if (openedBlk != nullptr) return 1;
  if (blocks == nullptr) return 0;
  int pages = 1;
  for (const TEdcBlock* b = blocks->next; b != nullptr; b = b->next)
    if (b->state & EDC_BsPAGE) ++pages;
  return pages;
}

// ---- Scrolling and coordinates ------------------------------------------------------------

void TEdcDocument::ScrollTo(const TPoint& at100) {
  // Only records the target and flags a repaint; without a scroller nothing is recorded.
  if (GetScroller() == nullptr) return;
  scrollPending = true;
  scrollPos = at100;
  MarkObsolete(EDC_PAINT);
}

// The scroll position divided by the scale: XPos 300 at scale 1.5 gives 200.
TPoint TEdcDocument::GetScrollOrigin() const {
  CDE_ASSERT(scale > 0);
  const TScroller* s = GetScroller();
  if (s == nullptr) return TPoint(0, 0);
  return TPoint(RoundToInt(s->XPos / scale), RoundToInt(s->YPos / scale));
}

namespace {
TPoint ScrollPosOf(const TWindow& w) {
  const TScroller* s = w.GetScroller();
  return s ? TPoint(int(s->XPos), int(s->YPos)) : TPoint(0, 0);
}
}  // namespace

TPoint TEdcDocument::DocFromClient(const TPoint& p) const {
  const TPoint s = ScrollPosOf(*this);
  return TPoint(p.x + s.x - EDC_DOC_INSET, p.y + s.y - EDC_DOC_INSET);
}

TPoint TEdcDocument::ClientFromDoc(const TPoint& p) const {
  const TPoint s = ScrollPosOf(*this);
  return TPoint(p.x - s.x + EDC_DOC_INSET, p.y - s.y + EDC_DOC_INSET);
}

TEdcArea TEdcDocument::DocFromClient(const TRect& r) const {
  const TPoint a = DocFromClient(TPoint(r.left, r.top)), b = DocFromClient(TPoint(r.right, r.bottom));
  return TEdcArea(a.x, a.y, b.x, b.y);
}

TRect TEdcDocument::ClientFromDoc(const TEdcArea& a) const {
  const TPoint p = ClientFromDoc(a.Origin()), q = ClientFromDoc(a.BottomRight());
  return TRect(p.x, p.y, q.x, q.y);
}

void TEdcDocument::SetScrollRanges() {
  TScroller* s = GetScroller();
  if (s == nullptr) return;
  int right = 0, bottom = 0;
  if (openedBlk != nullptr) {
    right = openedBlk->area.Right();
    bottom = openedBlk->area.Bottom();
  } else {
    for (const TEdcBlock* b = blocks; b != nullptr; b = b->next) {
      right = std::max(right, b->area.Right());
      bottom = std::max(bottom, b->area.Bottom());
    }
  }
  const TRect client = GetClientRect();
  // The extent plus a 10-pixel margin beyond the client size: bottom 900 with a client 600 high
  // gives 310; a range below 1 disables the bar and is set as 1.
  const int rangeX = right + 10 - client.Width();
  const int rangeY = bottom + 10 - client.Height();
  EnableScrollBar(SB_HORZ, rangeX < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  EnableScrollBar(SB_VERT, rangeY < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  s->SetRange(std::max(1, rangeX), std::max(1, rangeY));
}

void TEdcDocument::EvSize(unsigned sizeType, const TSize& size) {
  TWindow::EvSize(sizeType, size);
  // Nothing is laid out for a minimized window or for one hidden behind a maximized one.
  if (sizeType == SIZE_MINIMIZED || sizeType == SIZE_MAXHIDE) return;
  CDE_ENTER();
  CDE_TRY {
    ScrollTo(GetScrollOrigin());
    Update(EDC_LAYOUT);
    CDE_CHECK;
  }
  CDE_POINT;
  // A failure is taken and reported here instead of being left pending.
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}
