// Printing: a printout says how many pages a job has and draws each page on the
// printer's device context; the printer runs a job through the print dialog,
// page by page, with the abort dialog. The printer's context is a vector device
// (a system printer through CUPS, or a PDF file) at 600 pixels per inch.
#pragma once
#include "platform/dc.h"
#include "platform/sysreplace.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>

class TWindow;

class TPrintout {
 public:
  explicit TPrintout(const char* title);
  TPrintout(const TPrintout&) = delete;
  TPrintout& operator=(const TPrintout&) = delete;
  virtual ~TPrintout();

  // The printer's context and the page size in device pixels (null before the job).
  virtual void SetPrintParams(TDC* dc, const TSize& pageSize);
  // The page range the print dialog offers; 0 selected pages: all. Asked before
  // the dialog with a context of the printer's page and resolution set, so that a
  // printout can lay itself out to count its pages; a printout that calls
  // AbortJob here ends the job before the dialog.
  virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
  virtual void BeginPrinting();
  virtual void BeginDocument(int startPage, int endPage, unsigned flags);
  // Whether the job has this page; the job stops at the first page it has not.
  virtual bool HasPage(int page);
  virtual void PrintPage(int page, TRect& rect, unsigned flags);
  virtual void EndDocument();
  virtual void EndPrinting();

  const char* GetTitle() const { return title_.c_str(); }
  TDC* GetDC() const { return DC; }
  const TSize& GetPageSize() const { return PageSize; }
  // Ends the job after the current step: no further pages, the output is discarded.
  void AbortJob() { aborted_ = true; }
  bool JobAborted() const { return aborted_; }

 protected:
  TDC* DC = nullptr;
  TSize PageSize;

 private:
  std::string title_;
  bool aborted_ = false;
};

// The printer's device context during a job (made by TPrinter).
class TPrintDC : public TDC {
 public:
  explicit TPrintDC(struct TVectorDevice& device);
  ~TPrintDC() override;
  // A fresh page: the context's state as at the start.
  void ResetForPage();
};

class TPrinter {
 public:
  enum Result { Printed = 0, Cancelled = 1, Aborted = 2, Failed = 3 };
  TPrinter();  // A4, the system's default printer
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;
  ~TPrinter();

  // Runs the job: the print dialog (when prompt), then the printout's operations
  // page by page with the abort dialog. True when every page was printed; a job
  // that printed no page or could not write all it printed has failed. A PDF file
  // is written beside the file of its name (where its links end) and takes its
  // place only when the job printed; a failed or cancelled job leaves an earlier
  // file as it was and no new one.
  bool Print(TWindow* parent, TPrintout& printout, bool prompt);
  Result GetResult() const { return result_; }
  // Why a Failed job failed: its PDF file could not be made in the place of its
  // name (Create), or the output could not take what was printed (Write).
  SysReplaceFailure GetFailure() const { return result_ == Failed ? failure_ : SysReplaceFailure::None; }
  // Where the last job went: its PDF file, or the printer's name.
  const std::string& GetOutput() const { return output_; }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  Result result_ = Printed;
  SysReplaceFailure failure_ = SysReplaceFailure::None;
  std::string output_;
};
