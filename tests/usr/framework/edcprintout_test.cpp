/*
 * Tests the CM_EDCPRINT command on a TestDoc, with the test driver answering the print dialog with
 * a PDF path and page range and recording each job. The tests read the PDF back through pdfinfo
 * and pdftoppm. They check the number of pages and where blocks land compared with the screen.
 * They check that the printer's own layout decides the page count and the pages the dialog offers.
 * Failed, cancelled and aborted jobs must keep any earlier PDF and leave no other file. Each case
 * must restore the screen layout, lock count and level. Errors are counted through the treat hook
 * to prove each one is reported exactly once.
 */
#include "usr/framework/edcprintout.h"

#include "platform/printer.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Pages = std::vector<int>;

// Counts calls to the treat hook installed in SetUp, one per reported error.
int reports = 0;
void CountReport() { ++reports; }

std::string Run(const std::string& cmd) {
  std::string out;
  // The unique_ptr runs pclose on every return; a command that cannot be started yields an empty
  // string.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p.get())) out += buf;
  return out;
}

// Returns the rest of the line after field with leading spaces removed, for example "3" from
// "Pages:   3". A missing field returns a marker holding the whole output, stderr included, so the
// failing comparison shows it.
std::string PdfInfo(const fs::path& pdf, const char* field) {
  std::string info = Run("pdfinfo '" + pdf.string() + "' 2>&1");
  std::string::size_type at = info.find(field);
  if (at == std::string::npos) return "(missing: " + info + ")";
  std::string::size_type end = info.find('\n', at);
  std::string v = info.substr(at + std::strlen(field), end - at - std::strlen(field));
  return v.substr(v.find_first_not_of(' '));
}

// The first page rendered back at 96 pixels per inch.
struct Rendered {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  COLORREF At(int x, int y) const {
    // Coordinates outside the image return 0xFFFFFFFF, which no RGB value can equal because RGB
    // leaves the top byte zero.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
    const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

Rendered RenderFirstPage(const fs::path& pdf, const fs::path& dir) {
  Rendered r;
  // Without -singlefile, pdftoppm adds a page number to the name, so the loop takes whatever .ppm
  // file the fresh folder holds.
  Run("pdftoppm -r 96 -f 1 -l 1 '" + pdf.string() + "' '" + (dir / "page").string() + "'");
  fs::path ppm;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".ppm") ppm = e.path();
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maxv = 0;
  in >> magic >> r.w >> r.h >> maxv;
  in.get();
  // A missing or non-P6 file gives an empty result with width 0.
  if (magic != "P6") return Rendered();
  r.rgb.resize(std::size_t(r.w) * r.h * 3);
  in.read(reinterpret_cast<char*>(r.rgb.data()), std::streamsize(r.rgb.size()));
  return r;
}

struct Printing : ::testing::Test {
  TestDoc& d = Fresh();
  // The folder is named after the process and the test, and SetUp clears it, so no file from
  // another test is found.
  fs::path dir = fs::temp_directory_path() / ("edcprint_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path pdf = dir / "report.pdf";
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    reports = 0;
    SetTreatHook(CountReport);
  }
  void TearDown() override {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
    fs::remove_all(dir);
  }
  TestBlock* Add(const char* n, double w, double h, COLORREF c) {
    auto* b = new TestBlock(n, w, h, EDC_BaSELECTABLE, c);
    d.InsertBlocks(b);
    return b;
  }
  // From and to are handed to the dialog answer; the default 0, 0 prints every page, as the tests
  // show. If the command recorded no job, the test fails and the function returns a static empty
  // job, so later checks fail instead of reading a job that is not there.
  const TestDriver::PrintJob& Print(int from = 0, int to = 0) {
    TestDriver::AnswerPrintDialog(pdf.string(), from, to);
    TestDriver::SendCommand(d, CM_EDCPRINT);
    if (TestDriver::PrintJobs().empty()) {
      ADD_FAILURE() << "nothing printed";
      static const TestDriver::PrintJob none{};
      return none;
    }
    return TestDriver::PrintJobs().back();
  }
};

TEST_F(Printing, ReportPrintsToAPdfWithItsPagesWhereTheScreenShowsThem) {
  TestBlock* a = Add("A", 3, 2, RGB(255, 0, 0));
  TestBlock* b = Add("B", 2, 1, RGB(0, 0, 255));
  Add("C", 6, 9, RGB(0, 160, 0));  // page 2
  Add("D", 6, 9, RGB(0, 0, 0));    // page 3
  d.DocZoom().SetCurrent(1);       // the screen at 100 %
  d.Update(0);
  const TEdcArea screenA = a->area, screenB = b->area;

  const TestDriver::PrintJob& job = Print();
  EXPECT_EQ(job.result, TPrinter::Printed);
  EXPECT_EQ(job.dpi, 600);
  EXPECT_EQ(job.pages, (Pages{1, 2, 3}));
  EXPECT_EQ(PdfInfo(pdf, "Pages:"), "3");
  // A4 is 210 x 297 mm, which is 595 x 842 points.
  EXPECT_EQ(PdfInfo(pdf, "Page size:"), "595 x 842 pts (A4)");

  const Rendered page = RenderFirstPage(pdf, dir);
  // 210 mm at 96 pixels per inch is 793.7 pixels, rounded to 794.
  ASSERT_EQ(page.w, 794);
  const int margin = 76;  // 2 cm at 96 pixels per inch, rounded
  // Requires the whole 3 x 3 neighbourhood to match, so each sample point must sit clear of an
  // edge.
  auto near = [&](COLORREF want, int x, int y) {
    // The PDF's edges fall within a pixel of the screen's.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (page.At(x + dx, y + dy) != want) return false;
    return true;
  };
  // Each block where the screen shows it, relative to the page's first block.
  EXPECT_TRUE(near(RGB(255, 0, 0), margin + 3, margin + 3));
  EXPECT_TRUE(near(RGB(255, 0, 0), margin + screenA.extent.cx - 3, margin + screenA.extent.cy - 3));
  EXPECT_TRUE(near(RGB(255, 255, 255), margin + 10, margin + screenA.extent.cy + 3)) << "A ends where it ends on screen";
  // B's offset from A on screen, added to the margin, gives where B must appear on the page.
  const int bx = margin + screenB.X() - screenA.X(), by = margin + screenB.Y() - screenA.Y();
  EXPECT_TRUE(near(RGB(0, 0, 255), bx + 3, by + 3));
  EXPECT_TRUE(near(RGB(0, 0, 255), bx + screenB.extent.cx - 3, by + screenB.extent.cy - 3));
  EXPECT_TRUE(near(RGB(255, 255, 255), margin - 4, margin + 10)) << "nothing left of the margin";

  // Printing lays the blocks out for the printer, so after the job each area, the lock count and
  // the report count must be back as they were.
  EXPECT_EQ(a->area, screenA) << "the screen layout is back after printing";
  EXPECT_EQ(d.Locked(), 0);
  EXPECT_EQ(reports, 0);
}

TEST_F(Printing, ChosenRangePrintsOnlyThosePages) {
  for (const char* n : {"A", "B", "C"}) Add(n, 6, 9, RGB(0, 0, 0));
  d.Update(0);
  // The dialog still offers pages 1 to 3, but only page 2 is printed, so the PDF has a single
  // page.
  const TestDriver::PrintJob& job = Print(2, 2);
  EXPECT_EQ(job.minPage, 1);
  EXPECT_EQ(job.maxPage, 3);
  EXPECT_EQ(job.pages, Pages{2});
  EXPECT_EQ(PdfInfo(pdf, "Pages:"), "1");
}

// A block that measures smaller on one kind of device than it declares.
struct DeviceBlock : TestBlock {
  bool shrinkOnPrinter;
  DeviceBlock(const char* n, bool printer) : TestBlock(n, 6, 6), shrinkOnPrinter(printer) {}
  void Measure(TDC& dc, TEdcDimension& s, double) override {
    // Any DC with more than 96 pixels per inch vertically counts as a printer.
    const bool printerDc = dc.GetDeviceCaps(LOGPIXELSY) > 96;
    if (printerDc == shrinkOnPrinter) s.SetHeight(3);
  }
};

TEST_F(Printing, PageCountComesFromThePrintersOwnLayout) {
  struct Case { bool shrinkOnPrinter; int screenPages; Pages printed; };
  // With shrinkOnPrinter, the screen keeps height 6 and gives 4 pages while the printer measures 3
  // and gives 2. Without it the counts are reversed. Either way the dialog's maximum and the
  // printed pages follow the printer's count.
  const Case cases[] = {{true, 4, {1, 2}}, {false, 2, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
    for (const char* n : {"1", "2", "3", "4"}) d.InsertBlocks(new DeviceBlock(n, c.shrinkOnPrinter));
    d.Update(0);
    EXPECT_EQ(d.PageCount(), c.screenPages);
    const TestDriver::PrintJob& job = Print();
    EXPECT_EQ(job.maxPage, int(c.printed.size())) << "the dialog offers the printer's pages";
    EXPECT_EQ(job.pages, c.printed) << "no page lost, none blank";
    EXPECT_EQ(PdfInfo(pdf, "Pages:"), std::to_string(c.printed.size()));
    EXPECT_EQ(d.PageCount(), c.screenPages) << "the screen layout is back";
  }
}

// Pages that only the printer's layout has can be printed alone; a cancelled
// dialog leaves the screen's layout.
TEST_F(Printing, TheDialogOffersThePagesOfThePrintersLayout) {
  for (const char* n : {"1", "2", "3", "4"}) d.InsertBlocks(new DeviceBlock(n, false));
  d.Update(0);
  ASSERT_EQ(d.PageCount(), 2);
  std::vector<TEdcArea> screen;
  for (TEdcBlock* b = d.GetBlocks(); b != nullptr; b = b->next) screen.push_back(b->area);
  auto screenKept = [&] {
    std::vector<TEdcArea> now;
    for (TEdcBlock* b = d.GetBlocks(); b != nullptr; b = b->next) now.push_back(b->area);
    return now == screen && d.PageCount() == 2;
  };
  // Even a cancelled dialog records maxPage 4, so the printer's layout is made before the dialog
  // is shown.
  TestDriver::CancelPrintDialog();
  TestDriver::SendCommand(d, CM_EDCPRINT);
  ASSERT_EQ(TestDriver::PrintJobs().size(), 1u);
  EXPECT_EQ(TestDriver::PrintJobs()[0].result, TPrinter::Cancelled);
  EXPECT_EQ(TestDriver::PrintJobs()[0].maxPage, 4);
  EXPECT_TRUE(screenKept()) << "a cancelled dialog leaves the screen's layout";

  // Pages 3 and 4 exist only in the printer's layout.
  const TestDriver::PrintJob& job = Print(3, 4);
  EXPECT_EQ(job.result, TPrinter::Printed);
  EXPECT_EQ(job.minPage, 1);
  EXPECT_EQ(job.maxPage, 4);
  EXPECT_EQ(job.pages, (Pages{3, 4}));
  EXPECT_EQ(PdfInfo(pdf, "Pages:"), "2");
  EXPECT_TRUE(screenKept());
  EXPECT_EQ(reports, 0);
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A job that fails or is cancelled leaves an earlier PDF of the name as it was
// and nothing beside it; the command reports the failure.
TEST_F(Printing, AFailedOrCancelledJobKeepsTheEarlierPdf) {
  Add("A", 6, 9, RGB(255, 0, 0));
  Add("B", 6, 9, RGB(0, 0, 255));
  d.Update(0);
  struct Case {
    const char* what;
    int result;
    int reported;
  } cases[] = {{"a full disk", TPrinter::Failed, 1}, {"cancelled after page 1", TPrinter::Aborted, 0}};
  for (const Case& c : cases) {
    std::ofstream(pdf, std::ios::binary) << "earlier report";
    reports = 0;
    TestDriver::AnswerPrintDialog(pdf.string());
    {
      // The limit lasts only while this scope is open, so the final Print below is not affected by
      // it.
      std::unique_ptr<FileSizeLimit> full;
      if (c.result == TPrinter::Failed) full = std::make_unique<FileSizeLimit>(1000);
      else TestDriver::AbortPrintAfterPage(1);
      TestDriver::SendCommand(d, CM_EDCPRINT);
    }
    // Turns the abort off again so that later jobs run to the end.
    TestDriver::AbortPrintAfterPage(0);
    ASSERT_FALSE(TestDriver::PrintJobs().empty()) << c.what;
    EXPECT_EQ(TestDriver::PrintJobs().back().result, c.result) << c.what;
    EXPECT_EQ(reports, c.reported) << c.what;
    if (c.reported) {
      EXPECT_EQ(CdeXs.treated, XFWRITE) << c.what;
      EXPECT_EQ(std::string(CdeXArg(XFWRITE)), pdf.string()) << c.what;
    }
    EXPECT_EQ(FileText(pdf), "earlier report") << c.what;
    // The folder holds only the earlier PDF, so no partial or temporary output is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.what;
    EXPECT_EQ(d.Locked(), 0) << c.what;
  }
  // Without the limit the report takes the earlier one's place.
  EXPECT_EQ(Print().result, TPrinter::Printed);
  EXPECT_EQ(PdfInfo(pdf, "Pages:"), "2");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Printing, FailedJobIsAbortedAndLeavesTheWindowLaidOutAndPainted) {
  TestBlock* a = Add("A", 6, 9, RGB(255, 0, 0));
  TestBlock* b = Add("B", 6, 9, RGB(0, 255, 0));
  d.Update(0);
  const TEdcArea screenB = b->area;
  // Makes block B raise XGENERAL while it is printed, so the job aborts after pages 1 and 2 have
  // been recorded.
  b->raiseIn = XGENERAL;
  b->raiseOp = "print";
  const TestDriver::PrintJob& job = Print();
  EXPECT_EQ(job.result, TPrinter::Aborted);
  EXPECT_EQ(job.pages, (Pages{1, 2}));
  EXPECT_FALSE(fs::exists(pdf)) << "the spool output of a failed job is discarded";
  EXPECT_FALSE(CdeFailed());
  EXPECT_EQ(reports, 1) << "reported once by the command handler";
  EXPECT_EQ(CdeXs.treated, XGENERAL);
  EXPECT_EQ(d.Locked(), 0);
  EXPECT_EQ(d.Level(), 0);
  EXPECT_EQ(b->area, screenB) << "clicks meet the screen layout, not the printer's";
  // ClientFromDoc maps A's document area to window pixels, where the window must show A's red.
  const TRect r = d.ClientFromDoc(a->area);
  EXPECT_EQ(TestDriver::Pixel(d, r.left + 5, r.top + 5), RGB(255, 0, 0)) << "the window is painted";
}

// A failed preparation (the printer's layout, first made to count the pages for
// the dialog) ends the job before the dialog and any page.
TEST_F(Printing, AFailedPreparationAbortsTheJob) {
  TestBlock* a = Add("A", 6, 9, RGB(255, 0, 0));
  Add("B", 6, 9, RGB(0, 255, 0));
  d.Update(0);
  // Makes block A raise while it is measured, which first happens in the printer's layout that
  // counts pages for the dialog.
  a->raiseIn = XGENERAL;
  a->raiseOp = "measure";
  const TestDriver::PrintJob& job = Print();
  EXPECT_EQ(a->raiseIn, XNULL) << "the layout for the printer measured the block";
  EXPECT_EQ(job.result, TPrinter::Aborted);
  EXPECT_TRUE(job.output.empty()) << "ended before the dialog";
  EXPECT_TRUE(job.pages.empty());
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(CdeXs.treated, XGENERAL);
  EXPECT_EQ(d.Locked(), 0);
  EXPECT_EQ(d.Level(), 0) << "the screen's layout is back";
}

// A job that could not write its output, or had no page to print, is reported
// as an output that could not be written; a PDF file that cannot be made where
// its name says, as a file that cannot be made. Neither leaves a file.
TEST_F(Printing, AJobThatWroteNothingIsReportedAndLeavesNoFile) {
  Add("A", 6, 9, RGB(255, 0, 0));
  Add("B", 6, 9, RGB(0, 0, 255));
  d.Update(0);
  ASSERT_EQ(d.PageCount(), 2);
  // A missing folder gives XFCREATE. A device whose writes fail, or a range that prints no page of
  // the 2, gives XFWRITE. Each report carries the output path as its argument.
  struct Case {
    const char* what;
    fs::path output;
    int from, to;
    CdeXKIND kind;
  } cases[] = {
      {"a folder that does not exist", dir / "no" / "such.pdf", 0, 0, XFCREATE},
      {"a device whose writes fail", "/dev/full", 0, 0, XFWRITE},
      {"a range past the last page", pdf, 3, 4, XFWRITE},
  };
  for (const Case& c : cases) {
    reports = 0;
    TestDriver::AnswerPrintDialog(c.output.string(), c.from, c.to);
    TestDriver::SendCommand(d, CM_EDCPRINT);
    ASSERT_FALSE(TestDriver::PrintJobs().empty()) << c.what;
    EXPECT_EQ(TestDriver::PrintJobs().back().result, TPrinter::Failed) << c.what;
    EXPECT_EQ(reports, 1) << c.what;
    EXPECT_EQ(CdeXs.treated, c.kind) << c.what;
    EXPECT_EQ(std::string(CdeXArg(c.kind)), c.output.string()) << c.what;
    // /dev/full is a device that exists already, so it is checked separately below to still be a
    // character device.
    if (c.output != "/dev/full") {
      EXPECT_FALSE(fs::exists(c.output)) << c.what;
    }
    EXPECT_EQ(d.Locked(), 0) << c.what;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // The same document prints when its output takes it.
  reports = 0;
  EXPECT_EQ(Print().result, TPrinter::Printed);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(PdfInfo(pdf, "Pages:"), "2");
}

TEST_F(Printing, CancelledDialogsPrintNothing) {
  Add("A", 6, 9, RGB(255, 0, 0));
  Add("B", 6, 9, RGB(0, 0, 255));
  d.Update(0);
  TestDriver::CancelPrintDialog();
  TestDriver::SendCommand(d, CM_EDCPRINT);
  ASSERT_EQ(TestDriver::PrintJobs().size(), 1u);
  EXPECT_EQ(TestDriver::PrintJobs()[0].result, TPrinter::Cancelled);
  EXPECT_TRUE(TestDriver::PrintJobs()[0].pages.empty());

  // The dialog is answered this time, but the job stops after page 1: no PDF is left and, as with
  // the cancel, nothing is reported.
  TestDriver::AbortPrintAfterPage(1);
  const TestDriver::PrintJob& job = Print();
  EXPECT_EQ(job.result, TPrinter::Aborted);
  EXPECT_EQ(job.pages, Pages{1});
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(d.Locked(), 0);
  EXPECT_EQ(reports, 0) << "a cancel is no error";
}

TEST_F(Printing, WhilePrintingTheWindowIgnoresCommandsAndWillNotClose) {
  TestBlock* a = Add("A", 2, 2, RGB(255, 0, 0));
  d.Update(0);
  bool handled = true, canClose = true;
  // Runs in the middle of printing: the close command must not be handled, CanClose must refuse,
  // and the document still has its path afterwards.
  a->onPrint = [&](TDC&) {
    handled = d.EvCommand(CM_EDCCLOSE, nullptr, 0);
    canClose = d.CanClose();
  };
  Print();
  EXPECT_FALSE(handled);
  EXPECT_FALSE(canClose);
  EXPECT_NE(d.GetPath(), nullptr);
}

TEST_F(Printing, EnteredBlockPrintsAsOnePage) {
  Add("A", 6, 9, RGB(255, 0, 0));
  TestBlock* b = Add("B", 6, 9, RGB(0, 0, 255));
  // With B entered, the job prints one page showing only B; pixel (80, 80), just inside the
  // 76-pixel margin, is blue.
  d.EnterBlock(b);
  d.Update(0);
  const TestDriver::PrintJob& job = Print();
  EXPECT_EQ(job.pages, Pages{1});
  const Rendered page = RenderFirstPage(pdf, dir);
  EXPECT_EQ(page.At(80, 80), RGB(0, 0, 255));
  // Leaves the entered block so that teardown deletes from the top level.
  d.CloseBlock();
}

}  // namespace
