#include "platform/printer.h"
#include "platform/application.h"
#include "platform/dcimpl.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "platform/textcodec.h"
#include "platform/sysfile.h"
#include "platform/sysreplace.h"
#include "platform/windowimpl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

// ---- TPrintout --------------------------------------------------------------------------

TPrintout::TPrintout(const char* title) : title_(title ? title : "") {}
TPrintout::~TPrintout() = default;

void TPrintout::SetPrintParams(TDC* dc, const TSize& pageSize) {
  DC = dc;
  PageSize = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  maxPage = 1;
  selFromPage = selToPage = 0;
}

void TPrintout::BeginPrinting() {}
void TPrintout::BeginDocument(int, int, unsigned) {}
bool TPrintout::HasPage(int page) { return page == 1; }
void TPrintout::PrintPage(int, TRect&, unsigned) {}
void TPrintout::EndDocument() {}
void TPrintout::EndPrinting() {}

// ---- TPrintDC ---------------------------------------------------------------------------

TPrintDC::TPrintDC(TVectorDevice& device) { impl_->vec = &device; }
TPrintDC::~TPrintDC() = default;

void TPrintDC::ResetForPage() {
  impl_->s = State();
  impl_->saved.clear();
  impl_->stylePos = 0;
}

// ---- TPrinter ---------------------------------------------------------------------------

struct TPrinter::Impl {
  std::unique_ptr<QPrinter> printer;  // made on first use (it asks the print system)

  QPrinter& Printer() {
    if (!printer) {
      printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setPageSize(QPageSize(QPageSize::A4));
      printer->setPageOrientation(QPageLayout::Portrait);
    }
    // Our own margins place the page; the origin is the paper's corner.
    printer->setFullPage(true);
    printer->setResolution(600);
    return *printer;
  }
};

TPrinter::TPrinter() : impl_(std::make_unique<Impl>()) {}
TPrinter::~TPrinter() = default;

namespace {

// The abort dialog: the job's title and a Cancel button, shown while pages print.
class TAbortDialog {
 public:
  TAbortDialog(QWidget* parent, const std::string& title) {
    if (TestDriver::Active()) return;
    dialog_ = std::make_unique<QDialog>(parent);
    dialog_->setWindowTitle(QStringLiteral("Drucken"));
    auto* layout = new QVBoxLayout(dialog_.get());
    layout->addWidget(new QLabel(FromAnsi(title.c_str()), dialog_.get()));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog_.get());
    layout->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, [this] { cancelled_ = true; });
    dialog_->setModal(true);
    dialog_->show();
  }
  // Lets the user press Cancel between pages; true when pressed.
  bool Cancelled(int pagePrinted) {
    if (dialog_) QApplication::processEvents();
    int after = TestDriver::AbortAfterPage();
    if (after > 0 && pagePrinted >= after) cancelled_ = true;
    return cancelled_;
  }

 private:
  std::unique_ptr<QDialog> dialog_;
  bool cancelled_ = false;
};

// The PDF file of a job: written beside the file it replaces and put in its place
// only when the job is complete, so that a failed or cancelled job leaves an
// earlier file as it was and no new one. A device (a pipe, say) is written
// straight, as it holds no earlier file.
class TPdfOutput {
 public:
  // False when the name cannot be written: a Create failure.
  bool Open(const QString& name) {
    std::string ansi;
    if (name.isEmpty() || !ToAnsiExact(name, ansi)) return false;
    const std::string target = SysSaveTarget(ansi.c_str());
    struct stat st;
    direct_ = !target.empty() && SysStat(target.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    const int fd = direct_ ? SysOpen(target.c_str(), O_WRONLY | O_TRUNC) : replacement_.Open(ansi.c_str());
    if (fd < 0) return false;
    if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      close(fd);
      replacement_.Discard();
      return false;
    }
    return true;
  }
  QFile& File() { return file_; }
  // Closes the file and, when every byte reached it, puts it in place; true then,
  // else a Write failure.
  bool Finish(bool complete) {
    file_.close();
    complete = complete && file_.error() == QFileDevice::NoError;
    if (direct_) return complete;
    if (!complete) {
      replacement_.Discard();
      return false;
    }
    return replacement_.Commit();
  }

 private:
  QFile file_;
  SysReplacement replacement_;
  bool direct_ = false;
};

// A PDF writer of the printer's page at the resolution given.
void SetUpPdf(QPdfWriter& pdf, QPrinter& q, int dpi, const std::string& title) {
  pdf.setPageLayout(q.pageLayout());
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setResolution(dpi);
  pdf.setTitle(FromAnsi(title.c_str()));
}

// The printer's device over a painter on its target: the whole paper is the page.
void SetUpDevice(TVectorDevice& device, QPainter& painter, QPagedPaintDevice& target, int dpi) {
  device.painter = &painter;
  device.dpiX = device.dpiY = dpi;
  const QRect paper = target.pageLayout().fullRectPixels(dpi);
  device.size = paper.size();
  device.physicalSize = paper.size();
  device.physicalOffset = QPoint(0, 0);
}

// The printout's page range, asked with a context of the printer's page and
// resolution (drawing into memory), so that the range is that of the printout
// laid out for the printer.
void AskPageRange(TPrintout& printout, QPrinter& q, int& minPage, int& maxPage, int& fromPage, int& toPage) {
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter measure(&sink);
  SetUpPdf(measure, q, q.resolution(), printout.GetTitle());
  QPainter painter;
  if (!painter.begin(&measure)) {
    printout.GetDialogInfo(minPage, maxPage, fromPage, toPage);
    return;
  }
  TVectorDevice device;
  SetUpDevice(device, painter, measure, q.resolution());
  {
    TPrintDC dc(device);
    printout.SetPrintParams(&dc, TSize(device.size.width(), device.size.height()));
    printout.GetDialogInfo(minPage, maxPage, fromPage, toPage);
    printout.SetPrintParams(nullptr, TSize());
  }
  painter.end();
}

}  // namespace

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  result_ = Failed;
  failure_ = SysReplaceFailure::Write;
  if (!EnsureGuiApp()) return false;
  QPrinter& q = impl_->Printer();
  TestDriver::PrintJob job;
  job.title = printout.GetTitle();

  int minPage = 1, maxPage = 1, fromPage = 0, toPage = 0;
  AskPageRange(printout, q, minPage, maxPage, fromPage, toPage);
  maxPage = std::max(minPage, maxPage);
  job.minPage = minPage;
  job.maxPage = maxPage;
  if (printout.JobAborted()) {  // the printout could not lay itself out
    result_ = Aborted;
    if (TestDriver::Active()) TestDriver::RecordPrintJob((job.result = result_, job));
    return false;
  }

  // The print dialog: a printer (or a PDF file) and a page range.
  if (TestDriver::Active()) {
    TestDriver::PrintAnswer a = TestDriver::TakePrintAnswer();
    if (!a.scripted || a.cancel) {
      result_ = Cancelled;
      TestDriver::RecordPrintJob((job.result = result_, job));
      return false;
    }
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setOutputFileName(QString::fromLocal8Bit(a.pdfPath.c_str()));
    fromPage = a.fromPage;
    toPage = a.toPage;
  } else if (prompt) {
    QPrintDialog dialog(&q, WidgetOf(parent));
    // The range fields start at the printout's first and last page.
    dialog.setMinMax(minPage, maxPage);
    dialog.setFromTo(minPage, maxPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) {
      result_ = Cancelled;
      return false;
    }
    fromPage = toPage = 0;
    if (q.printRange() == QPrinter::PageRange) {
      fromPage = q.fromPage();
      toPage = q.toPage();
    }
  }
  job.fromPage = fromPage;
  job.toPage = toPage;
  job.output = q.outputFileName().toLocal8Bit().toStdString();
  output_ = ToAnsi(q.outputFormat() == QPrinter::PdfFormat ? q.outputFileName() : q.printerName());

  // A PDF file is written through a file of our own, so that a failed write is
  // seen and an earlier file is replaced only by a whole one.
  TPdfOutput file;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* target = &q;
  const int dpi = q.resolution();
  if (q.outputFormat() == QPrinter::PdfFormat) {
    if (!file.Open(q.outputFileName())) {
      failure_ = SysReplaceFailure::Create;
      if (TestDriver::Active()) TestDriver::RecordPrintJob((job.result = result_, job));
      return false;
    }
    pdf = std::make_unique<QPdfWriter>(&file.File());
    SetUpPdf(*pdf, q, dpi, job.title);
    target = pdf.get();
  }

  TVectorDevice device;
  QPainter painter;
  if (!painter.begin(target)) {
    pdf.reset();
    file.Finish(false);
    if (TestDriver::Active()) TestDriver::RecordPrintJob((job.result = result_, job));
    return false;
  }
  SetUpDevice(device, painter, *target, dpi);
  job.dpi = device.dpiX;
  TPrintDC dc(device);

  // Every page the printout has within the chosen range; the printout (its own
  // layout) decides how many there are.
  bool aborted = false, deviceFailed = false;
  printout.SetPrintParams(&dc, TSize(device.size.width(), device.size.height()));
  printout.BeginPrinting();
  aborted = printout.JobAborted();
  if (!aborted) {
    const int first = fromPage > 0 ? fromPage : minPage;
    printout.BeginDocument(first, toPage > 0 ? toPage : maxPage, 0);
    TAbortDialog abortDialog(WidgetOf(parent), job.title);
    bool firstPage = true;
    for (int page = first; (toPage <= 0 || page <= toPage) && printout.HasPage(page); ++page) {
      if (!firstPage && !target->newPage()) {
        deviceFailed = true;  // the output failed, not the printout
        break;
      }
      firstPage = false;
      dc.ResetForPage();
      painter.save();
      TRect rect(0, 0, device.size.width(), device.size.height());
      printout.PrintPage(page, rect, 0);
      painter.restore();
      job.pages.push_back(page);
      if (printout.JobAborted() || abortDialog.Cancelled(page)) {
        aborted = true;
        break;
      }
    }
    printout.EndDocument();
  }
  if (aborted) {
    if (!pdf) q.abort();
    painter.end();
    pdf.reset();
    file.Finish(false);
    result_ = Aborted;
  } else {
    // Done only when a page was printed and every byte reached the output; a
    // printer gets no job without a page.
    const bool anyPage = !job.pages.empty();
    if ((!anyPage || deviceFailed) && !pdf) q.abort();
    bool written = painter.end() && anyPage && !deviceFailed;
    if (pdf) {
      pdf.reset();
      written = file.Finish(written);
    }
    result_ = written ? Printed : Failed;
  }
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, TSize());
  job.result = result_;
  if (TestDriver::Active()) TestDriver::RecordPrintJob(job);
  return result_ == Printed;
}
