// Painting and printing: the window paints its blocks (or, without a document,
// its empty-window hook) into the invalid part of the client area, each block on
// a context whose origin is the block's top-left corner; printing lays the
// document out for the printer at 100 % and prints it page by page.
#include "usr/framework/edcdocument.h"

#include "lib/exception.h"
#include "lib/replacefile.h"
#include "platform/dc.h"
#include "platform/palette.h"
#include "platform/printer.h"
#include "platform/scroller.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcprintout.h"

namespace {

// The brush origin that keeps pattern brushes fixed to the document.
TPoint BrushOriginFor(const TWindow& w) {
  const TScroller* s = w.GetScroller();
  if (s == nullptr) return TPoint(0, 0);
  return TPoint(int((8 - s->XPos % 8) % 8), int((8 - s->YPos % 8) % 8));
}

}  // namespace

void TEdcDocument::Paint(TDC& dc, bool, TRect& rect) {
  if (locked > 0) return;
  if (path == nullptr) {
    PaintEmpty(dc, rect);
    return;
  }
  if (obsolete != 0) return;  // the pending pass repaints everything afterwards
  PrepareDC(dc);
  const TEdcArea invalid = DocFromClient(rect);
  auto paintBlock = [&](TEdcBlock& b) {
    TEdcArea part = invalid.Intersect(b.area);
    if (IsZeroExtent(part.extent)) return;
    dc.SetViewportOrg(ClientFromDoc(b.area.Origin()));
    part.origin -= TSize(b.area.X(), b.area.Y());
    b.Paint(dc, part.Rect());
  };
  if (openedBlk != nullptr) {
    paintBlock(*openedBlk);
  } else {
    for (TEdcBlock* b = blocks; b != nullptr; b = b->next) paintBlock(*b);
    if (selBlk != nullptr) {
      dc.SetViewportOrg(TPoint(0, 0));
      XorRect(dc, ClientFromDoc(selBlk->area).Inflated(2, 2), 1, PS_DOT);
    }
  }
  CDE_ASSERT(obsolete <= EDC_PAINT);
  obsolete = 0;
}

void TEdcDocument::PrepareDC(TDC& dc) {
  dc.SetMapMode(MM_TEXT);
  dc.SetBrushOrg(BrushOriginFor(*this));
  if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && palette) {
    SelectPalette(dc, *palette, false);
    RealizePalette(dc);
  }
}

void TEdcDocument::PrepareBlockDC(TDC* dc, TEdcBlock* blk) {
  CDE_ASSERT(dc != NULL && blk != NULL);
  dc->SetViewportOrg(ClientFromDoc(blk->area.Origin()));
  dc->SetBrushOrg(BrushOriginFor(*this));
}

void TEdcDocument::PrintPage(TDC& dc, int pageNum) {
  CDE_ASSERT(blocks != NULL || openedBlk != NULL);
  CDE_ASSERT(pageNum >= 1);
  const TPoint origin(InchToPixelX(dc, pageMargins.Left(), 1.0) - dc.GetDeviceCaps(PHYSICALOFFSETX),
                      InchToPixelY(dc, pageMargins.Top(), 1.0) - dc.GetDeviceCaps(PHYSICALOFFSETY));
  if (openedBlk != nullptr) {
    dc.SetViewportOrg(origin);
    openedBlk->Print(dc, TRect(0, 0, openedBlk->area.extent.cx, openedBlk->area.extent.cy));
    return;
  }
  TEdcBlock* first = blocks;
  for (int page = pageNum; page > 1 && first != nullptr;) {
    first = first->next;
    if (first != nullptr && (first->state & EDC_BsPAGE)) --page;
  }
  if (first == nullptr) return;
  const TPoint pageOrigin = first->area.Origin();
  for (TEdcBlock* b = first; b != nullptr; b = b->next) {
    if (b != first && (b->state & EDC_BsPAGE)) break;
    dc.SetViewportOrg(TPoint(b->area.X() - pageOrigin.x + origin.x, b->area.Y() - pageOrigin.y + origin.y));
    b->Print(dc, TRect(0, 0, b->area.extent.cx, b->area.extent.cy));
    if (CdeFailed()) return;
  }
}

void TEdcDocument::PrintDocument() {
  if (path == nullptr || blocks == nullptr || !printer) return;
  TEdcPrintout printout(GetTitle(), this);
  printer->Print(this, printout, true);
  // A PDF file that could not be made in the place of its name is reported as a
  // save's is; a job that wrote nothing, or not all it printed, as an output that
  // could not be written (unless its own exception is pending).
  if (!CdeFailed() && printer->GetResult() == TPrinter::Failed)
    CdeRaiseArg(CdeReplaceFailureKind(printer->GetFailure()), printer->GetOutput().c_str(), __FILE__, __LINE__);
}
