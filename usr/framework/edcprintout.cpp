#include "usr/framework/edcprintout.h"

#include "lib/exception.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcheldx.h"

#include <algorithm>

TEdcPrintout::TEdcPrintout(const char* title, TEdcDocument* document) : TPrintout(title), doc(document) {}

// The dialog offers the pages of the printer's own layout: the document is laid
// out on the printer's context to count them, and the screen's layout comes back.
void TEdcPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  selFromPage = selToPage = 0;
  if (DC == nullptr) {
    maxPage = std::max(1, doc->PageCount());
    return;
  }
  LayOutForPrinter();
  maxPage = std::max(1, doc->PageCount());
  RestoreScreenLayout();
  if (CdeFailed()) AbortJob();  // nothing is printed from a failed preparation
}

void TEdcPrintout::LayOutForPrinter() {
  doc->Update(0);
  if (!CdeFailed()) {
    TEdcZoomPresets fixed(100);
    doc->Paginate(*DC, &fixed);
  }
}

// Also after a failure; the first exception then stays pending for the print
// command's handler.
void TEdcPrintout::RestoreScreenLayout() {
  TEdcHeldException held;
  doc->Update(EDC_LAYOUT);
  if (held.Held() && CdeXs.pending != XNULL) CdeTake();
  held.Restore();
}

void TEdcPrintout::BeginPrinting() {
  LayOutForPrinter();
  doc->LockPaint(true);
  if (CdeFailed()) AbortJob();  // nothing is printed from a failed preparation
}

// The pages are those of the printer's own layout, so none is lost or blank
// where the screen's layout would have counted differently.
bool TEdcPrintout::HasPage(int page) { return !CdeFailed() && page >= 1 && page <= doc->PageCount(); }

void TEdcPrintout::PrintPage(int page, TRect&, unsigned) {
  if (CdeFailed()) return;
  doc->PrepareDC(*DC);
  doc->PrintPage(*DC, page);
  if (CdeFailed()) AbortJob();
}

void TEdcPrintout::EndPrinting() {
  doc->LockPaint(false);
  RestoreScreenLayout();
}
