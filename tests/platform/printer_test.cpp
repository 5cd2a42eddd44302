/*
 * Prints test printouts through TPrinter into a PDF whose path the test driver gives as the print
 * dialog's answer, then renders pages back with pdftoppm and checks the pixels. Sampler draws one
 * of each primitive at known printer pixels. FarShapes draws the same shapes with near and
 * far-reaching vertices so that two pages can be compared. Render turns one page into an RGB
 * buffer at 60 pixels per inch, ten printer pixels apiece. The later tests check how a PDF
 * replaces an earlier file and that a dialog with no answer runs no printout.
 */
#include "platform/printer.h"

#include "platform/gdiobjects.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "tests/support/filesizelimit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The page rendered back at 60 pixels per inch: one pixel is ten printer pixels.
struct Rendered {
  // Size of the rendered page in pixels; rgb holds w * h red, green, blue byte triples, row after
  // row.
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  COLORREF At(int x, int y) const {
    // Pixel (x, y) starts at byte (y * w + x) * 3; with w = 496, (2, 1) starts at (496 + 2) * 3 =
    // 1494. x and y must lie inside the page.
    const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

// Giving the same page to -f and -l renders one page, and -singlefile writes prefix.ppm with no
// page number in the name. If the command fails, w stays 0, so the callers' width assertions stop
// the test before any pixel is read.
Rendered Render(const fs::path& pdf, const fs::path& prefix, int page = 1) {
  const std::string n = std::to_string(page);
  std::string cmd = "pdftoppm -r 60 -f " + n + " -l " + n + " -singlefile '" + pdf.string() + "' '" + prefix.string() + "'";
  Rendered r;
  if (std::system(cmd.c_str()) != 0) return r;
  std::ifstream in(prefix.string() + ".ppm", std::ios::binary);
  std::string magic;
  int maxv = 0;
  in >> magic >> r.w >> r.h >> maxv;
  // Skips the one whitespace byte after the maximum value, so the binary samples start at rgb[0]
  // and not one byte late.
  in.get();
  r.rgb.resize(std::size_t(r.w) * r.h * 3);
  // One byte per sample, which holds only while the maximum value is at most 255.
  in.read(reinterpret_cast<char*>(r.rgb.data()), std::streamsize(r.rgb.size()));
  return r;
}

// Draws one of each kind of primitive at known places (printer pixels).
struct Sampler : TPrintout {
  // Device capabilities are read on every page, so the last page's values remain; offset starts at
  // -1 so that a value never read cannot pass as 0.
  int dpi = 0, width = 0, offset = -1;
  std::vector<int> pages;
  Sampler() : TPrintout("Probe") {}
  // Page 3 is refused, so Print should ask for pages 1 and 2; page 2 only records its number and
  // caps.
  bool HasPage(int page) override { return page <= 2; }
  void PrintPage(int page, TRect&, unsigned) override {
    pages.push_back(page);
    TDC& dc = *GetDC();
    dpi = dc.GetDeviceCaps(LOGPIXELSX);
    width = dc.GetDeviceCaps(HORZRES);
    offset = dc.GetDeviceCaps(PHYSICALOFFSETX);
    if (page != 1) return;
    // A logical (x, y) lands at device (x + 100, y + 100); the test's at lambda adds the same 100.
    dc.SetViewportOrg(TPoint(100, 100));  // everything below is shifted by it
    dc.FillRect(TRect(0, 0, 300, 300), TBrush(RGB(255, 0, 0)));
    dc.SelectObject(TPen(RGB(0, 0, 0), 20, PS_SOLID));
    dc.SelectObject(TBrush(RGB(0, 255, 0)));
    dc.Rectangle(400, 0, 700, 300);
    dc.SelectObject(TPen(RGB(255, 255, 255), 40, PS_SOLID));
    // A white pen XORed with white paper gives black along y = 500.
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 500);
    dc.LineTo(700, 500);  // white XOR on paper: black
    dc.SetROP2(R2_NOP);
    dc.MoveTo(0, 700);
    dc.LineTo(700, 700);  // nothing
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(TBrush(RGB(0, 0, 255)));
    // With no pen the ellipse is only the blue fill, with no outline.
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(800, 0, 1100, 300);
    TBitmap bits(2, 1);
    TMemoryDC mem;
    mem.SelectObject(bits);
    mem.SetPixel(0, 0, RGB(255, 255, 0));
    mem.SetPixel(1, 0, RGB(0, 255, 255));
    // Each of the 2 source pixels covers 300 x 300 printer pixels: yellow at x 0 to 300, cyan at x
    // 300 to 600.
    dc.StretchBlt(TRect(0, 900, 600, 1200), mem, TRect(0, 0, 2, 1));
    // A negative height asks for a character height of 200 printer pixels, by the GDI convention.
    dc.SelectObject(TFont("Arial", -200, FW_BOLD));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 1300, "HHHH");
  }
};

TEST(Printer, VectorPageShowsEachPrimitiveWhereItWasDrawn) {
  // The process id keeps concurrent runs out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("printer_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  TestDriver::AnswerMessageBoxes(nullptr);
  TestDriver::ResetDocumentDriver();
  TestDriver::AnswerPrintDialog((dir / "p.pdf").string());
  TPrinter printer;
  Sampler s;
  EXPECT_TRUE(printer.Print(nullptr, s, true));
  EXPECT_EQ(s.pages, (std::vector<int>{1, 2}));
  EXPECT_EQ(s.dpi, 600);
  // 595 * 600 / 72 = 4958 in integer arithmetic; the tolerance of 1 allows for rounding the other
  // way.
  EXPECT_NEAR(s.width, 595 * 600 / 72, 1) << "A4 (595 points) at 600 pixels per inch";
  EXPECT_EQ(s.offset, 0);
  Rendered r = Render(dir / "p.pdf", dir / "page");
  // 595 points at 60 pixels per inch is 595 * 60 / 72 ≈ 495.8 pixels, which renders as 496.
  ASSERT_EQ(r.w, 496);
  // Adds the viewport offset, then divides by 600 / 60 = 10; for example (150, 150) reads pixel
  // (25, 25).
  auto at = [&](int x, int y) { return r.At((x + 100) / 10, (y + 100) / 10); };
  EXPECT_EQ(at(150, 150), RGB(255, 0, 0));
  // x = 350 lies between the red square (ending at 300) and the rectangle (starting at 400), so
  // only paper shows.
  EXPECT_EQ(at(350, 150), RGB(255, 255, 255));
  EXPECT_EQ(at(550, 150), RGB(0, 255, 0)) << "the brush inside";
  EXPECT_EQ(at(400, 150), RGB(0, 0, 0)) << "the pen on the edge";
  EXPECT_EQ(at(350, 500), RGB(0, 0, 0)) << "XOR with white prints black";
  EXPECT_EQ(at(350, 700), RGB(255, 255, 255)) << "R2_NOP leaves the paper";
  EXPECT_EQ(at(950, 150), RGB(0, 0, 255));
  EXPECT_EQ(at(810, 10), RGB(255, 255, 255)) << "outside the ellipse";
  EXPECT_EQ(at(150, 1050), RGB(255, 255, 0)) << "pictures are stored without loss, not blurred";
  EXPECT_EQ(at(450, 1050), RGB(0, 255, 255));
  // Samples the 800 x 200 band under the text every 10 pixels, which gives 80 * 20 = 1600 samples.
  int dark = 0;
  for (int x = 0; x < 800; x += 10)
    for (int y = 1300; y < 1500; y += 10)
      if (at(x, y) == RGB(0, 0, 0)) ++dark;
  EXPECT_GT(dark, 20) << "the text";
  if (!getenv("KEEP_PDF")) fs::remove_all(dir);
}

// The same turned, hatched quadrilateral from a corner on the page: on page 1
// reaching 10^9 printer pixels away, on page 2 only 10^4.
struct FarShapes : TPrintout {
  FarShapes() : TPrintout("Far") {}
  bool HasPage(int page) override { return page <= 2; }
  void PrintPage(int page, TRect&, unsigned) override {
    TDC& dc = *GetDC();
    // On page 1 the farthest offset is 9000 * 100000 = 9 * 10^8, still inside int range.
    const int k = page == 1 ? 100000 : 1;
    dc.SelectObject(TPen(RGB(0, 0, 0), 5, PS_SOLID));
    dc.SelectObject(TBrush(RGB(0, 0, 255), HS_DIAGCROSS));
    // With k = 1 the other three vertices already lie off the page: edge 1 to 2 stays at x ≥ 6000,
    // right of the 4958-pixel width, and edge 2 to 3 stays at y ≥ 7500, below A4. Only the edges
    // that meet at (1000, 1500) cross the page, as on page 1.
    const TPoint pts[4] = {{1000, 1500}, {1000 + 8000 * k, 1500 + 3000 * k}, {1000 + 5000 * k, 1500 + 9000 * k},
                           {1000 - 2000 * k, 1500 + 6000 * k}};
    dc.Polygon(pts, 4);
    dc.MoveTo(3000, 500);
    dc.LineTo(3000 - 7000 * k, 500 + 9000 * k);
  }
};

TEST(Printer, ShapesReachingFarOffThePagePrintTheirPartOfIt) {
  fs::path dir = fs::temp_directory_path() / ("printer_far_" + std::to_string(getpid()));
  fs::create_directories(dir);
  TestDriver::AnswerMessageBoxes(nullptr);
  TestDriver::ResetDocumentDriver();
  TestDriver::AnswerPrintDialog((dir / "p.pdf").string());
  TPrinter printer;
  FarShapes s;
  EXPECT_TRUE(printer.Print(nullptr, s, true));
  Rendered far = Render(dir / "p.pdf", dir / "far", 1), near = Render(dir / "p.pdf", dir / "near", 2);
  ASSERT_EQ(far.w, 496);
  ASSERT_EQ(near.w, 496);
  // Compares the renders byte for byte, so the far page must clip to exactly the near page's ink.
  EXPECT_EQ(far.rgb, near.rgb);
  int ink = 0;
  for (int y = 0; y < near.h; ++y)
    for (int x = 0; x < near.w; ++x) ink += near.At(x, y) != RGB(255, 255, 255);
  // Rules out two equal blank pages.
  EXPECT_GT(ink, 1000);
  if (!getenv("KEEP_PDF")) fs::remove_all(dir);
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Entries(const fs::path& dir) {
  // Counts only the direct entries, without descending.
  return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A PDF is written beside the file it replaces and put in place only when the
// job printed: through a symbolic link to its target (the link stays), with the
// earlier file's permissions. A job whose writes fail, as on a full disk,
// leaves the earlier file and nothing beside it.
TEST(Printer, APdfReplacesTheEarlierFileOnlyWhenTheJobPrinted) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TestDriver::ResetDocumentDriver();
  char tmpl[] = "/tmp/ard_printer_XXXXXX";
  // mkdtemp replaces the XXXXXX in tmpl itself, so dir below takes the created name.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path dir = tmpl, real = dir / "Berichte" / "halle.pdf", link = dir / "halle.pdf";
  fs::create_directory(dir / "Berichte");
  std::ofstream(real, std::ios::binary) << "earlier report";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, fs::perm_options::replace);
  // A relative target, resolved from dir.
  fs::create_symlink("Berichte/halle.pdf", link);

  TPrinter printer;
  {
    Sampler s;
    TestDriver::AnswerPrintDialog(link.string());
    // Held only in this block, so the second job below writes without it.
    FileSizeLimit full(1000);
    EXPECT_FALSE(printer.Print(nullptr, s, true));
    EXPECT_EQ(printer.GetResult(), TPrinter::Failed);
    EXPECT_FALSE(s.pages.empty()) << "failed in the writing, not before";
  }
  EXPECT_EQ(FileText(real), "earlier report");
  // The single entry is halle.pdf, so the failed job left no partial file beside it.
  EXPECT_EQ(Entries(dir / "Berichte"), 1u);

  Sampler s;
  TestDriver::AnswerPrintDialog(link.string());
  EXPECT_TRUE(printer.Print(nullptr, s, true));
  EXPECT_EQ(FileText(real).substr(0, 5), "%PDF-");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir / "Berichte"), 1u);
  // The Berichte folder and the link.
  EXPECT_EQ(Entries(dir), 2u);
  fs::remove_all(dir);
}

TEST(Printer, CancelledDialogRunsNoPrintout) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TestDriver::ResetDocumentDriver();
  TPrinter printer;
  Sampler s;
  // Only the reset has run since the last answer, so the dialog finds none.
  EXPECT_FALSE(printer.Print(nullptr, s, true)) << "no answer while the driver is active: cancelled";
  EXPECT_EQ(printer.GetResult(), TPrinter::Cancelled);
  EXPECT_TRUE(s.pages.empty());
}

}  // namespace
