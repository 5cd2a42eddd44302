#include "platform/printer.h"
#include "platform/application.h"
#include "platform/dcimpl.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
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

}  // namespace

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  result_ = Failed;
  if (!EnsureGuiApp()) return false;
  QPrinter& q = impl_->Printer();
  TestDriver::PrintJob job;
  job.title = printout.GetTitle();

  printout.SetPrintParams(nullptr, TSize());
  int minPage = 1, maxPage = 1, fromPage = 0, toPage = 0;
  printout.GetDialogInfo(minPage, maxPage, fromPage, toPage);
  job.minPage = minPage;
  job.maxPage = maxPage;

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
    dialog.setMinMax(minPage, std::max(minPage, maxPage));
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
  // seen; a file that did not come out whole is removed.
  std::unique_ptr<QFile> file;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* target = &q;
  int dpi = q.resolution();
  auto removeFile = [&] {
    if (file && QFileInfo(file->fileName()).isFile()) file->remove();
  };
  if (q.outputFormat() == QPrinter::PdfFormat) {
    file = std::make_unique<QFile>(q.outputFileName());
    if (q.outputFileName().isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      TestDriver::RecordPrintJob((job.result = result_, job));
      return false;
    }
    pdf = std::make_unique<QPdfWriter>(file.get());
    pdf->setPageLayout(q.pageLayout());
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(dpi);
    pdf->setTitle(FromAnsi(job.title.c_str()));
    target = pdf.get();
  }

  TVectorDevice device;
  QPainter painter;
  if (!painter.begin(target)) {
    removeFile();
    TestDriver::RecordPrintJob((job.result = result_, job));
    return false;
  }
  device.painter = &painter;
  device.dpiX = device.dpiY = dpi;
  const QRect paper = target->pageLayout().fullRectPixels(dpi);
  device.size = paper.size();
  device.physicalSize = paper.size();
  device.physicalOffset = QPoint(0, 0);  // the whole paper is the page
  job.dpi = device.dpiX;
  TPrintDC dc(device);

  // Every page the printout has within the chosen range; the printout (its own
  // layout) decides how many there are.
  bool aborted = false;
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
        aborted = true;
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
    removeFile();
    result_ = Aborted;
  } else {
    // Done only when a page was printed and every byte reached the output; a
    // printer gets no job without a page.
    const bool anyPage = !job.pages.empty();
    if (!anyPage && !pdf) q.abort();
    bool written = painter.end() && anyPage;
    if (file) written = file->flush() && file->error() == QFileDevice::NoError && written;
    if (!written) removeFile();
    result_ = written ? Printed : Failed;
  }
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, TSize());
  job.result = result_;
  if (TestDriver::Active()) TestDriver::RecordPrintJob(job);
  return result_ == Printed;
}
