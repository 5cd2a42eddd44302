// Printing a 20-page report of text blocks and pictures to a PDF file at 600
// pixels per inch, against painting the same 20 pages, through the same page
// printing, into page images at the screen's 96 pixels per inch in the same run.
// Goal: printing within three times the painting.
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edctext.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

void SetupApplication(const char*) {}

namespace {

// The variable is set during static initialisation, before any window exists. Because the
// overwrite flag is 0, a value already set in the environment is kept.
const int kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0);
constexpr int kPages = 20;

// The literal is split after each hex escape so that a following hex letter, such as the e after
// \xDF, is not read as part of the escape.
const char* const kParagraph =
    "Die Halle wird mit gasbefeuerten Infrarot-Hellstrahlern beheizt. Die Strahler sind in einer "
    "H\xF6" "he von 6~m montiert und um 30\xB0" " geneigt; die Bestrahlungsst\xE4" "rke am Boden "
    "betr\xE4" "gt im Mittel 120~W/m^2^, der Luftwechsel 0,5~h^-1^. Die Norm-Au\xDF" "entemperatur "
    "betr\xE4" "gt -14~\xB0" "C, die Raumtemperatur 15~\xB0" "C. Die W\xE4" "rmeverluste durch "
    "W\xE4" "nde, Dach und Boden sowie durch den Luftwechsel werden nach den Angaben des Bauherrn "
    "berechnet und im Anhang aufgef\xFC" "hrt.";

// A paragraph of rich text as wide as the printable area.
class TextBlock : public TEdcBlock {
 public:
  // The height given here does not last: Measure replaces it with the height of the laid-out text.
  TextBlock() { size.Set(0, 10, EDC_UNIT_INCH); }
  void Measure(TDC& dc, TEdcDimension& s, double scale) override {
    const int px = InchToPixelX(dc, s.Width(), scale);
    // A 10 pt font in pixels: at 96 pixels per inch and scale 1 this is 13.33, rounded to 13; at
    // 600 it is 83.33, rounded to 83.
    fontPx = RoundToInt(10.0 / 72.0 * dc.GetDeviceCaps(LOGPIXELSY) * scale);
    text.SetText(kParagraph);
    text.SetFont("Arial", fontPx, 0);
    // The 100000-pixel height leaves room for any wrap. Layout adjusts r, and the adjusted height
    // becomes the block's height.
    TRect r(0, 0, px, 100000);
    text.Layout(dc, r, EDC_TwWORDS, EDC_AlLEFT, EDC_AlTOP);
    s.SetHeight(PixelToInchY(dc, r.Height(), scale));
  }
  void Paint(TDC& dc, const TRect&) override { text.Draw(dc); }

 private:
  TEdcText text;
  int fontPx = 0;
};

// A 240 x 160 picture of colour bands, stretched over 5 x 3.3 inches.
class PictureBlock : public TEdcBlock {
 public:
  PictureBlock() : bitmap(240, 160) {
    size.Set(5, 3.3, EDC_UNIT_INCH);
    TMemoryDC mem;
    mem.SelectObject(bitmap);
    // 60 x 40 tiles of 4 x 4 pixels. The red and green channels follow x and y, and the blue
    // channel is masked into 0..255.
    for (int y = 0; y < 160; y += 4)
      for (int x = 0; x < 240; x += 4)
        mem.FillRect(TRect(x, y, x + 4, y + 4), TBrush(RGB(x, y, (x * y) & 255)));
  }
  void Paint(TDC& dc, const TRect&) override {
    TMemoryDC mem;
    mem.SelectObject(bitmap);
    // The whole 240 x 160 bitmap is stretched over the block's area extent.
    dc.StretchBlt(TRect(0, 0, area.extent.cx, area.extent.cy), mem, TRect(0, 0, 240, 160));
  }

 private:
  TBitmap bitmap;
};

class Report : public TEdcDocument {
 public:
  Report() {
    SetAppDocumentWin(this);
    Create();
    SetSize(800, 600);
    SetPath("");
    for (int p = 0; p < kPages; ++p) {
      auto* first = new TextBlock;
      // Each page's first block carries EDC_BaNEWPAGE, so each group of three blocks starts a
      // page. Both benchmarks check for 20 pages.
      first->layout = EDC_BaNEWPAGE;
      InsertBlocks(first);
      InsertBlocks(new PictureBlock);
      InsertBlocks(new TextBlock);
    }
    Update(0);
  }
};

Report& Doc() {
  static Report* report = new Report;
  return *report;
}

// The process id in the name keeps runs from different processes from sharing one file.
const std::string kPdf =
    (std::filesystem::temp_directory_path() / ("print_bench_" + std::to_string(getpid()) + ".pdf")).string();

void BM_PrintToPdf(benchmark::State& state) {
  Report& doc = Doc();
  TestDriver::AnswerMessageBoxes(nullptr);
  for (auto _ : state) {
    // Each PrintDocument is a whole job, so the driver is reset and the print dialog answered
    // again in every iteration.
    TestDriver::ResetDocumentDriver();
    TestDriver::AnswerPrintDialog(kPdf);
    doc.PrintDocument();
    if (TestDriver::PrintJobs().empty() || TestDriver::PrintJobs().back().pages.size() != std::size_t(kPages)) {
      state.SkipWithError("the report did not print its 20 pages");
      break;
    }
  }
  // The size reported is that of the last job's file. Setting ARD_KEEP_PDF keeps the file.
  state.counters["bytes"] = double(std::filesystem::file_size(kPdf));
  if (!std::getenv("ARD_KEEP_PDF")) std::filesystem::remove(kPdf);
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

void BM_PaintPagesIntoImages(benchmark::State& state) {
  Report& doc = Doc();
  // A4 is 8.27 x 11.69 inches; times 96 that gives 794 x 1123 pixels.
  TBitmap page(794, 1123);  // A4 at 96 pixels per inch
  TMemoryDC dc;
  dc.SelectObject(page);
  for (auto _ : state) {
    // Pagination into the 96 pixels per inch page at zoom 100 is part of every timed iteration.
    TEdcZoomPresets fixed(100);
    doc.Paginate(dc, &fixed);
    if (doc.PageCount() != kPages) {
      state.SkipWithError("the report has not 20 pages");
      break;
    }
    for (int p = 1; p <= kPages; ++p) {
      // Every page starts from origin (0, 0) on a white page before PrepareDC and PrintPage.
      dc.SetViewportOrg(TPoint(0, 0));
      dc.FillRect(TRect(0, 0, 794, 1123), TBrush(RGB(255, 255, 255)));
      doc.PrepareDC(dc);
      doc.PrintPage(dc, p);
    }
    benchmark::DoNotOptimize(dc.GetPixel(100, 100));
  }
  // Once the loop is done, the document is laid out again after its pagination against the page
  // image.
  doc.Update(EDC_LAYOUT);
}
BENCHMARK(BM_PaintPagesIntoImages)->Unit(benchmark::kMillisecond);

}  // namespace
