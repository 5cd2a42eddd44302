/*
 * Tests TEdcPicture, an offscreen bitmap with its own dc that is placed into a rectangle, with or
 * without keeping its aspect, and then aligned by horizontal and vertical codes. Draw stretches
 * the part of the picture that falls inside a clip rectangle onto a device context. Print must
 * give the same pixels, on a memory DC and on a printer's page turned into a PDF. The results are
 * checked by counting or sampling pixels on white Canvas bitmaps.
 */
#include "usr/framework/edcpicture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/exception.h"
#include "platform/printer.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A 4 x 2 picture: left half red, right half blue, the bottom right pixel green.
struct Sample : TEdcPicture {
  // Draws through the picture's own dc, so the bitmap holds 2 red columns, 2 blue columns and a
  // green pixel at (3, 1).
  Sample() : TEdcPicture(4, 2) {
    dc.FillRect(TRect(0, 0, 2, 2), TBrush(kRed));
    dc.FillRect(TRect(2, 0, 4, 2), TBrush(kBlue));
    dc.SetPixel(3, 1, RGB(0, 255, 0));
  }
};

struct Canvas {
  // A mono canvas uses a 1-plane, 1-bit bitmap, and every canvas starts all white so that
  // untouched pixels can be told apart; Count scans every pixel for an exact match.
  Canvas(int w, int h, bool mono = false) : bitmap(mono ? TBitmap(w, h, 1, 1, nullptr) : TBitmap(w, h)) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite));
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.GetPixel(x, y) == c;
    return n;
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

TEST(Picture, PlacesWithOrWithoutItsAspect) {
  TEdcPicture pic(100, 50);
  EXPECT_EQ(pic.size, TSize(100, 50));
  // The corners are reversed, yet the result spans 0 to 200: keeping the 2:1 aspect in a 200
  // square gives 200 x 100, and alignment 5/5 centres it vertically, at top 50 and bottom 150.
  TRect r(200, 200, 0, 0);
  pic.Place(r, true, 5, 5);
  EXPECT_EQ(r, TRect(0, 50, 200, 150));
  r = TRect(0, 0, 200, 200);
  // Without the aspect the picture takes r exactly as given.
  pic.Place(r, false, 5, 5);
  EXPECT_EQ(r, TRect(0, 0, 200, 200));
  struct Case { int h, v; TRect want; };
  // The 40 x 20 picture sits in a 100 x 80 area at (10, 20). Codes 1/3 put it at the left and top
  // (10, 20). Codes 2/4 put it at the right and bottom: 110 - 40 = 70 and 100 - 20 = 80. Codes 7/9
  // land like 1/3. Codes 5/5 centre it at 10 + 30 = 40 and 20 + 30 = 50.
  for (const Case& c : {Case{1, 3, {10, 20, 50, 40}}, Case{2, 4, {70, 80, 110, 100}}, Case{7, 9, {10, 20, 50, 40}},
                        Case{5, 5, {40, 50, 80, 70}}}) {
    pic.SetSize(TSize(40, 20), false);
    pic.Align(TRect(10, 20, 110, 100), c.h, c.v);
    pic.GetRect(r);
    EXPECT_EQ(r, c.want) << c.h << "/" << c.v;
  }
  // ResetSize goes back to the bitmap's own 100 x 50.
  pic.ResetSize();
  EXPECT_EQ(pic.size, TSize(100, 50));
}

TEST(Picture, DrawStretchesTheClippedPart) {
  Sample pic;
  // The 40 x 20 target makes each source pixel a 10 x 10 block. Red covers 20 x 20, and blue
  // covers the same less the 10 x 10 green block at source (3, 1), which lands at (45, 25). Pixel
  // (9, 10) lies just left of the picture.
  TRect r(10, 10, 50, 30);  // 10x the bitmap
  pic.Place(r, true, 1, 3);
  Canvas c(60, 40);
  pic.Draw(c.dc, TRect(0, 0, 60, 40));
  EXPECT_EQ(c.Count(kRed), 20 * 20);
  EXPECT_EQ(c.Count(kBlue), 20 * 20 - 10 * 10);
  EXPECT_EQ(c.bitmap.GetPixel(45, 25), RGB(0, 255, 0));
  EXPECT_EQ(c.bitmap.GetPixel(9, 10), kWhite);

  Canvas clipped(60, 40);
  // Destination column x maps to source column (x - 10) / 10, so columns 20 to 39 cover one red
  // and one blue source column, each 10 wide and 20 high.
  pic.Draw(clipped.dc, TRect(20, 0, 40, 40));  // source columns 1 and 2
  EXPECT_EQ(clipped.Count(kRed), 10 * 20);
  EXPECT_EQ(clipped.Count(kBlue), 10 * 20);
  EXPECT_EQ(clipped.bitmap.GetPixel(19, 15), kWhite);
  EXPECT_EQ(clipped.bitmap.GetPixel(40, 15), kWhite);

  Canvas none(60, 40);
  // The picture ends at x 50, so this clip covers none of it and nothing is drawn.
  pic.Draw(none.dc, TRect(50, 0, 60, 40));  // beside the picture
  EXPECT_EQ(none.Count(kWhite), 60 * 40);
}

TEST(Picture, AClipThinnerThanASourcePixelStillCopiesOne) {
  Sample pic;
  // Each source pixel is 10 destination columns wide, so column 39 falls in source column 3. Even
  // that thin slice gets the whole source column: blue at the top and green at the bottom, while
  // column 38 stays white.
  TRect r(0, 0, 40, 20);
  pic.Place(r, false, 1, 3);
  Canvas c(40, 20);
  pic.Draw(c.dc, TRect(39, 0, 40, 20));  // the last column: a tenth of a source pixel
  EXPECT_EQ(c.bitmap.GetPixel(39, 0), kBlue);
  EXPECT_EQ(c.bitmap.GetPixel(39, 19), RGB(0, 255, 0));
  EXPECT_EQ(c.bitmap.GetPixel(38, 0), kWhite);
}

TEST(Picture, PrintShowsWhatDrawShows) {
  Sample pic;
  TRect r(3, 4, 43, 24);
  pic.Place(r, true, 1, 3);
  // The clips are the whole canvas, an inner part, and the picture's last destination pixel (42,
  // 23). Print must leave no exception pending and match Draw pixel for pixel.
  for (TRect clip : {TRect(0, 0, 60, 40), TRect(20, 10, 40, 20), TRect(42, 23, 43, 24)}) {
    Canvas screen(60, 40), paper(60, 40);
    pic.Draw(screen.dc, clip);
    pic.Print(paper.dc, clip);
    EXPECT_EQ(CdeXs.pending, XNULL);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(paper.bitmap.GetPixel(x, y), screen.bitmap.GetPixel(x, y)) << x << "," << y;
  }
}

// On a printer's page (600 pixels per inch), rendered back at 60: the picture
// and a clipped part of it where they were printed.
TEST(Picture, PrintsOntoAPrinterContext) {
  // Prints the picture whole at 800 x 400 page units, then a second time at y 600 to 1000, clipped
  // to its right half.
  struct Page : TPrintout {
    Sample pic;
    Page() : TPrintout("Picture") {}
    bool HasPage(int page) override { return page == 1; }
    void PrintPage(int, TRect&, unsigned) override {
      TRect r(0, 0, 800, 400);
      pic.Place(r, true, 1, 3);
      pic.Print(*GetDC(), TRect(0, 0, 2000, 2000));
      r = TRect(0, 600, 800, 1000);
      pic.Place(r, true, 1, 3);
      pic.Print(*GetDC(), TRect(400, 600, 800, 1000));  // the right half only
    }
  };
  namespace fs = std::filesystem;
  // The folder is named per process, so concurrent test runs do not share a PDF.
  fs::path dir = fs::temp_directory_path() / ("picture_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  TestDriver::AnswerMessageBoxes(nullptr);
  TestDriver::ResetDocumentDriver();
  TestDriver::AnswerPrintDialog((dir / "pic.pdf").string());
  TPrinter printer;
  Page page;
  ASSERT_TRUE(printer.Print(nullptr, page, true));
  EXPECT_EQ(CdeXs.pending, XNULL);
  // -singlefile makes pdftoppm write p.ppm without a page number suffix.
  std::string cmd = "pdftoppm -r 60 -f 1 -l 1 -singlefile '" + (dir / "pic.pdf").string() + "' '" + (dir / "p").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in((dir / "p.ppm").string(), std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxv = 0;
  in >> magic >> w >> h >> maxv;
  in.get();
  std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  // Takes page coordinates at 600 per inch and divides by 10 for the 60 dpi image. For example,
  // at(700, 300) reads pixel (70, 30), which in the 800 x 400 placement is source column 3, row 1:
  // green.
  auto at = [&](int x, int y) {
    const unsigned char* p = &rgb[(std::size_t(y / 10) * std::size_t(w) + std::size_t(x / 10)) * 3];
    return RGB(p[0], p[1], p[2]);
  };
  EXPECT_EQ(at(100, 100), kRed);
  EXPECT_EQ(at(500, 100), kBlue);
  EXPECT_EQ(at(700, 300), RGB(0, 255, 0)) << "the bottom right pixel stays at the bottom";
  // The second placement is clipped to x 400 and beyond, so x 100 stays white, while (500, 700)
  // and (700, 900) fall in source columns 2 and 3.
  EXPECT_EQ(at(100, 700), kWhite) << "outside the clip";
  EXPECT_EQ(at(500, 700), kBlue);
  EXPECT_EQ(at(700, 900), RGB(0, 255, 0));
  // Setting KEEP_PDF keeps the folder for inspection.
  if (!std::getenv("KEEP_PDF")) fs::remove_all(dir);
}

TEST(Picture, PrintStretchesWithHalftoneOnlyOnAMonochromeDevice) {
  Sample pic;
  Canvas colour(8, 4), mono(8, 4, true);
  pic.Print(colour.dc, TRect(0, 0, 8, 4));
  pic.Print(mono.dc, TRect(0, 0, 8, 4));
  // SetStretchBltMode returns the previous mode, which shows the mode Print left on each DC.
  EXPECT_EQ(colour.dc.SetStretchBltMode(BLACKONWHITE), COLORONCOLOR);
  EXPECT_EQ(mono.dc.SetStretchBltMode(BLACKONWHITE), HALFTONE);
}

TEST(Picture, AZeroDisplaySizePaintsNothing) {
  Sample pic;
  // A display width of 0 leaves the canvas all white after both Draw and Print.
  pic.SetSize(TSize(0, 10), false);
  Canvas c(10, 10);
  pic.Draw(c.dc, TRect(0, 0, 10, 10));
  pic.Print(c.dc, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kWhite), 100);
}

}  // namespace
