// The printout of a document window: the printer asks it for the page range of
// the document laid out for the printer, lets it lay the document out for the
// job, and has it print page by page.
#pragma once
#include "platform/printer.h"

class TEdcDocument;

class TEdcPrintout : public TPrintout {
 public:
  TEdcPrintout(const char* title, TEdcDocument* document);

  void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
  void BeginPrinting() override;
  bool HasPage(int page) override;
  void PrintPage(int page, TRect& rect, unsigned flags) override;
  void EndPrinting() override;

 private:
  void LayOutForPrinter();
  void RestoreScreenLayout();

  TEdcDocument* doc;  // not owned
};
