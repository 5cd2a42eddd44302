/*
 * Tests enhanced and Windows metafile support. A writer helper assembles metafile bytes record by
 * record, the bytes are loaded into a handle, and the handle is played into a white memory bitmap
 * whose pixels are then sampled or counted. Coordinates are chosen so that each expected pixel
 * follows from scaling the metafile's frame onto the target rectangle. Further tests feed damaged
 * or truncated bytes and expect the loader to refuse them, check the clipping helpers and MulDiv
 * directly, and print through the test driver to a PDF that an external tool renders back for
 * sampling.
 */
#include "platform/metafile.h"
#include "platform/metaclip.h"
#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "tools/logowriter/metawriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using MetaWriter::Bytes;
using MetaWriter::Emf;
using MetaWriter::Wmf;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// A bitmap selected into a memory context and painted white first, so any pixel that is not white
// was drawn by the played metafile.
struct Canvas {
  explicit Canvas(int w = 100, int h = 100) : bitmap(w, h) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite));
  }
  COLORREF At(int x, int y) const { return bitmap.GetPixel(x, y); }
  // A pixel counts only if it equals c exactly.
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.GetPixel(x, y) == c;
    return n;
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

// Owns a metafile handle and deletes it when the test ends, including when a failed ASSERT returns
// early.
struct Meta {
  explicit Meta(HENHMETAFILE h) : h(h) {}
  ~Meta() { DeleteEnhMetaFile(h); }
  HENHMETAFILE h;
};

// The result is null when the loader refuses the bytes.
HENHMETAFILE FromEmf(const Bytes& b) { return SetEnhMetaFileBits(b.size(), b.data()); }

// A 1000 x 1000 frame with a red square over its right half's upper half.
Bytes RedSquare() {
  Emf e(1000, 1000);
  e.Brush(1, 0, kRed).Select(1).Pen(2, PS_NULL, 0, 0).Select(2);
  e.Poly(Emf::POLYGON, {{500, 0}, {1000, 0}, {1000, 500}, {500, 500}});
  return e.Finish(3);
}

TEST(Metafile, PolygonFillsItsPartOfTheFrameAtAnyScale) {
  Meta m(FromEmf(RedSquare()));
  ASSERT_NE(m.h, nullptr);
  Canvas full;
  // Played onto 100 x 100, each pixel is ten frame units, so the square covers x 50..99 and y
  // 0..49: 2500 red pixels.
  ASSERT_TRUE(PlayEnhMetaFile(full.dc, m.h, TRect(0, 0, 100, 100)));
  EXPECT_EQ(full.At(75, 25), kRed);
  EXPECT_EQ(full.At(25, 25), kWhite);
  EXPECT_EQ(full.At(75, 75), kWhite);
  EXPECT_EQ(full.Count(kRed), 50 * 50);

  Canvas half;
  PlayEnhMetaFile(half.dc, m.h, TRect(20, 10, 70, 60));  // 50 x 50 at (20, 10)
  // Here each pixel is 20 frame units, so the square spans x 45..69 and y 10..34. The samples at x
  // 30 and 80 therefore fall outside, and 25 * 25 pixels are red.
  EXPECT_EQ(half.At(60, 20), kRed);
  EXPECT_EQ(half.At(30, 20), kWhite);
  EXPECT_EQ(half.At(80, 20), kWhite);
  EXPECT_EQ(half.Count(kRed), 25 * 25);
}

TEST(Metafile, HeaderGivesTheFrame) {
  Meta m(FromEmf(RedSquare()));
  ENHMETAHEADER h;
  ASSERT_TRUE(GetEnhMetaFileHeader(m.h, h));
  EXPECT_EQ(h.rclFrame, TRect(0, 0, 1000, 1000));
  // A null handle has no header to read.
  EXPECT_FALSE(GetEnhMetaFileHeader(nullptr, h));
}

TEST(Metafile, FilledPathKeepsItsHoleAndStrokesItsOutline) {
  Emf e(1000, 1000);
  e.Brush(1, 0, kRed).Select(1).Pen(2, PS_SOLID, 0, kBlue).Select(2);
  e.Plain(Emf::BEGINPATH);
  e.Pair(Emf::MOVETOEX, 100, 100).Pair(Emf::LINETO, 900, 100).Pair(Emf::LINETO, 900, 900).Pair(Emf::LINETO, 100, 900);
  e.Plain(Emf::CLOSEFIGURE);
  // The inner square, 400..600, becomes pixels 40..60. Filled together with the outer figure it
  // leaves a hole, which is checked at its centre.
  e.Pair(Emf::MOVETOEX, 400, 400).Poly(Emf::POLYLINETO, {{600, 400}, {600, 600}, {400, 600}});
  e.Plain(Emf::CLOSEFIGURE).Plain(Emf::ENDPATH).PathEnd(Emf::STROKEANDFILLPATH);
  Meta m(FromEmf(e.Finish(3)));
  ASSERT_NE(m.h, nullptr);
  Canvas c;
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 100));
  EXPECT_EQ(c.At(20, 20), kRed);     // ring
  EXPECT_EQ(c.At(50, 50), kWhite);   // hole
  EXPECT_EQ(c.At(5, 5), kWhite);     // outside
  // The outer outline lies on pixel 10 and the inner outline on pixel 40, where the figures' edges
  // at 100 and 400 scale to.
  EXPECT_EQ(c.At(10, 50), kBlue);    // outer outline, left edge
  EXPECT_EQ(c.At(40, 50), kBlue);    // inner outline
}

// A ring (a path with a hole) and a two-figure polygon, printed to a PDF and
// rendered back at 60 pixels per inch: the printer plays what a bitmap plays.
TEST(Metafile, PlaysOntoAPrinterContext) {
  Emf e(1000, 1000);
  // Selects the stock null pen, as elsewhere in these tests, so only the fills are drawn.
  e.Brush(1, 0, kRed).Select(1).Select(0x80000008u);
  e.Plain(Emf::BEGINPATH);
  e.Poly(Emf::POLYGON, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
  e.Poly(Emf::POLYGON, {{250, 125}, {750, 125}, {750, 375}, {250, 375}});
  e.Plain(Emf::ENDPATH).PathEnd(Emf::FILLPATH);
  e.Brush(2, 0, kBlue).Select(2);
  e.PolyPolygon({{{0, 600}, {400, 600}, {400, 1000}, {0, 1000}}, {{600, 600}, {1000, 600}, {1000, 1000}, {600, 1000}}});
  Meta m(FromEmf(e.Finish(3)));
  ASSERT_NE(m.h, nullptr);
  struct Page : TPrintout {
    HENHMETAFILE h;
    explicit Page(HENHMETAFILE pic) : TPrintout("Logo"), h(pic) {}
    bool HasPage(int page) override { return page == 1; }
    // The picture is played into 1200 x 1200 printer pixels, which at 600 per inch is two inches
    // square.
    void PrintPage(int, TRect&, unsigned) override { PlayEnhMetaFile(*GetDC(), h, TRect(0, 0, 1200, 1200)); }
  };
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("metafile_test_" + std::to_string(getpid()));
  fs::create_directories(dir);
  TestDriver::AnswerMessageBoxes(nullptr);
  // The document driver is reset and the print dialog is answered with the PDF path, so printing
  // writes to that file without showing a dialog.
  TestDriver::ResetDocumentDriver();
  TestDriver::AnswerPrintDialog((dir / "logo.pdf").string());
  TPrinter printer;
  Page page(m.h);
  ASSERT_TRUE(printer.Print(nullptr, page, true));
  // pdftoppm renders only page 1 at 60 dots per inch, and -singlefile writes it as p.ppm with no
  // page-number suffix.
  std::string cmd = "pdftoppm -r 60 -f 1 -l 1 -singlefile '" + (dir / "logo.pdf").string() + "' '" + (dir / "p").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in((dir / "p.ppm").string(), std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxv = 0;
  in >> magic >> w >> h >> maxv;
  // A single whitespace byte separates the PPM header from the binary pixels; get() consumes it so
  // that read starts at the first pixel.
  in.get();
  std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  auto at = [&](int x, int y) {  // printer pixels (600 per inch) to rendered ones
    // Dividing by 10 maps 600 per inch onto 60 per inch, so printer pixel (240, 960) reads
    // rendered pixel (24, 96).
    const unsigned char* p = &rgb[(std::size_t(y / 10) * std::size_t(w) + std::size_t(x / 10)) * 3];
    return RGB(p[0], p[1], p[2]);
  };
  // Scaled by 1.2, the ring fills printer rows 0..599 and its hole covers x 300..899, y 150..449.
  // The poly-polygon's squares cover x 0..479 and 720..1199 in rows 720..1199.
  EXPECT_EQ(at(100, 100), kRed);      // the ring
  EXPECT_EQ(at(600, 300), kWhite);    // its hole
  EXPECT_EQ(at(240, 960), kBlue);     // both figures of the poly-polygon
  EXPECT_EQ(at(960, 960), kBlue);
  EXPECT_EQ(at(600, 960), kWhite);    // between them
  // Setting KEEP_PDF leaves the directory in place for inspection.
  if (!std::getenv("KEEP_PDF")) fs::remove_all(dir);
}

TEST(Metafile, MappingModesAndWorldTransformMoveTheFigure) {
  // Window 0..10 onto the frame's viewport; the world transform halves and shifts.
  Emf e(1000, 1000);
  e.Mode(Emf::SETMAPMODE, MM_ANISOTROPIC).Pair(Emf::SETWINDOWEXTEX, 10, 10).Pair(Emf::SETVIEWPORTEXTEX, 1000, 1000);
  // Each window unit is 100 frame units, and the transform maps x to 0.5x + 5 and y to 0.5y. The
  // square 0..10 thus lands on 5..10 x 0..5, which is frame 500..1000 x 0..500 and canvas pixels
  // 50..99 x 0..49.
  e.Transform(Emf::SETWORLDTRANSFORM, 0.5f, 0, 0, 0.5f, 5, 0);
  e.Brush(1, 0, kBlue).Select(1).Select(0x80000008u);  // the stock null pen
  e.Poly(Emf::POLYGON, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Meta m(FromEmf(e.Finish(2)));
  Canvas c;
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 100));
  EXPECT_EQ(c.At(60, 10), kBlue);
  EXPECT_EQ(c.At(40, 10), kWhite);
  EXPECT_EQ(c.At(60, 60), kWhite);
  EXPECT_EQ(c.Count(kBlue), 50 * 50);
}

TEST(Metafile, TextIsDrawnInItsColourAndFont) {
  Emf e(1000, 500);
  // A height of -300 in a 500-unit-high frame played 50 pixels high gives a 30-pixel line. The
  // text starts 50 units down, at y = 5.
  e.Font(1, -300, 700, "Arial").Select(1);
  e.Mode(Emf::SETTEXTCOLOR, kBlue).Mode(Emf::SETBKMODE, TRANSPARENT);
  e.Text(50, 50, "Halle");
  Meta m(FromEmf(e.Finish(2)));
  ASSERT_NE(m.h, nullptr);
  Canvas c(100, 50);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 50));
  int ink = c.Count(kBlue);
  EXPECT_GT(ink, 30);
  // Only inside the 30-pixel-high line below y = 5.
  for (int x = 0; x < 100; ++x) EXPECT_EQ(c.At(x, 2), kWhite) << x;
}

TEST(Metafile, PlayingClipsToTheRectangleAndRestoresTheContext) {
  Emf e(1000, 1000);
  e.Brush(1, 0, kRed).Select(1).Mode(Emf::SETROP2, R2_XORPEN);
  e.Poly(Emf::POLYGON, {{-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}});
  Meta m(FromEmf(e.Finish(2)));
  Canvas c;
  TPen pen(kBlue, 3);
  c.dc.SelectObject(pen);
  // The polygon reaches far past the frame, so only the clip to the target rectangle bounds it.
  // Pixels 9 and 30 lie outside because the right and bottom edges are excluded.
  PlayEnhMetaFile(c.dc, m.h, TRect(10, 10, 30, 30));
  EXPECT_EQ(c.At(9, 9), kWhite);
  EXPECT_EQ(c.At(30, 30), kWhite);
  EXPECT_EQ(c.At(20, 20), RGB(0, 255, 255));  // white XOR red
  // Playing must leave the caller's pen, mix mode and clip box as they were, even though the
  // metafile switched to XOR.
  EXPECT_EQ(c.dc.GetPen(), pen);
  EXPECT_EQ(c.dc.GetROP2(), R2_COPYPEN);
  TRect clip;
  c.dc.GetClipBox(clip);
  EXPECT_EQ(clip, TRect(0, 0, 100, 100));
}

TEST(Metafile, ObjectsDeletedOrUnknownDrawWithWhatIsSelected) {
  Emf e(1000, 1000);
  // Brush 1 is deleted while selected and stays in use. Selecting 7, which was never created, and
  // 99 changes nothing, so the whole 10 x 10 canvas is red.
  e.Brush(1, 0, kRed).Select(1).Delete(1).Select(7).Select(99).Pen(2, PS_NULL, 0, 0).Select(2);
  e.Poly(Emf::POLYGON, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  Meta m(FromEmf(e.Finish(3)));
  ASSERT_NE(m.h, nullptr);
  Canvas c(10, 10);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kRed), 100);
}

// Damaged enhanced metafiles: each is refused as a whole.
TEST(Metafile, DamagedEnhancedMetafilesAreRefused) {
  const Bytes sound = RedSquare();
  auto with = [&](std::size_t at, std::uint32_t v) {
    Bytes b = sound;
    MetaWriter::Set32(b, at, v);
    return b;
  };
  const std::size_t first = 88;  // the first record after the header
  struct Case { const char* what; Bytes bytes; };
  std::vector<Case> cases = {
      {"no signature", with(40, 0x12345678)},
      {"header size below its fields", with(4, 40)},
      {"header larger than the file", with(4, 100000)},
      {"zero-sized record", with(first + 4, 0)},
      {"record size not a multiple of 4", with(first + 4, 26)},
      {"record past the end", with(first + 4, 4096)},
      {"another header", with(first, 1)},
      {"device size zero", with(72, 0)},
  };
  {
    Emf e(10, 10);
    // The record's word list is built by hand so that its counts can disagree with its size.
    e.Record(Emf::POLYGON, {0, 0, 0, 0, 1000, 1, 1});  // 1000 points, room for one
    cases.push_back({"more points than the record holds", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::POLYPOLYGON, {0, 0, 0, 0, 2, 3, 2, 2, 0, 0, 1, 1, 2, 2});  // counts 2 + 2 != 3
    cases.push_back({"figure counts that do not add up", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::POLYPOLYGON, {0, 0, 0, 0, 0x40000000u, 0});
    cases.push_back({"absurd figure count", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 0, 0, 50, 76, 0, 0, 0, 0, 0, 0});
    cases.push_back({"text longer than its record", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::EXTTEXTOUTW, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0xFFFFFFF0u, 0, 0, 0, 0, 0, 0, 0});
    cases.push_back({"text offset past the record", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::SETWORLDTRANSFORM, {0x7F800000u, 0, 0, 0x3F800000u, 0, 0});  // infinity
    cases.push_back({"transform not finite", e.Finish(1)});
  }
  {
    Emf e(10, 10);
    e.Record(Emf::CREATEPEN, {1, 0});  // cut short
    cases.push_back({"pen record cut short", e.Finish(1)});
  }
  {
    Bytes b = sound;
    b.resize(b.size() - 20);  // the end-of-file record missing
    cases.push_back({"no end record", b});
  }
  for (const Case& c : cases) {
    // Exactly sized copies, so that the sanitizer sees any read past the end.
    auto copy = std::make_unique<unsigned char[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
    HENHMETAFILE h = SetEnhMetaFileBits(c.bytes.size(), copy.get());
    EXPECT_EQ(h, nullptr) << c.what;
    DeleteEnhMetaFile(h);
  }
  // Every cut of a sound file is refused.
  for (std::size_t n = 0; n < sound.size(); ++n) {
    // One extra byte keeps the buffer non-empty when n is 0, while the length passed stays n.
    auto copy = std::make_unique<unsigned char[]>(n + 1);
    std::copy(sound.begin(), sound.begin() + std::ptrdiff_t(n), copy.get());
    EXPECT_EQ(SetEnhMetaFileBits(n, copy.get()), nullptr) << n;
  }
}

TEST(Metafile, UnknownRecordsAreSkipped) {
  Emf e(1000, 1000);
  // Neither a comment record nor an unknown record type draws anything. Both are passed over, and
  // the red fill after them still plays.
  e.Record(Emf::GDICOMMENT, {8, 0x12345678, 0x9ABCDEF0u});
  e.Brush(1, 0, kRed).Select(1);
  e.Record(250, {1, 2, 3});
  e.Poly(Emf::POLYGON, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  Meta m(FromEmf(e.Finish(2)));
  ASSERT_NE(m.h, nullptr);
  Canvas c(10, 10);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.At(5, 5), kRed);
}

// A frame must have an int's width and height; one that spans the whole integer
// range is refused, one just within it plays.
TEST(Metafile, FramesWiderThanAnIntAreRefused) {
  Bytes wide = RedSquare();
  for (std::size_t at : {std::size_t(8), std::size_t(24)}) MetaWriter::Set32(wide, at, std::uint32_t(INT_MIN));
  EXPECT_EQ(FromEmf(wide), nullptr);
  Bytes tall = RedSquare();
  MetaWriter::Set32(tall, 28, std::uint32_t(INT_MIN));
  MetaWriter::Set32(tall, 36, std::uint32_t(INT_MAX));
  EXPECT_EQ(FromEmf(tall), nullptr);
  Bytes within = RedSquare();
  // Here the bounds become -1000000000 and 1000000000. A span of 2000000000 still fits below
  // INT_MAX, so the file loads.
  MetaWriter::Set32(within, 24, std::uint32_t(-1000000000));
  MetaWriter::Set32(within, 32, std::uint32_t(1000000000));
  Meta m(FromEmf(within));
  ASSERT_NE(m.h, nullptr);
  Canvas c;
  EXPECT_TRUE(PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 100)));
  EXPECT_EQ(c.Count(kRed), 0);  // the square is a sliver of the frame's middle
}

// Figures reaching to the ends of the integer range draw what of them lies in
// the target, with the geometry of the file's numbers.
TEST(Metafile, FiguresBeyondTheTargetDrawTheirVisiblePart) {
  const std::int32_t lo = INT_MIN, hi = INT_MAX;
  Emf e(1000, 1000);
  e.Brush(1, 0, kRed).Select(1).Pen(2, PS_SOLID, 0, kBlue).Select(2);
  e.Box(Emf::RECTANGLE, lo, lo, hi, hi);  // its outline lies far outside
  e.Pen(3, PS_SOLID, 0, kGreen).Select(3);
  e.Poly(Emf::POLYLINE, {{lo, 500}, {hi, 500}});
  e.Poly(Emf::POLYLINE, {{500, lo}, {500, hi}, {700, hi}, {700, lo}});  // leaves and comes back
  Meta m(FromEmf(e.Finish(4)));
  ASSERT_NE(m.h, nullptr);
  Canvas c;
  ASSERT_TRUE(PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 100)));
  EXPECT_EQ(c.Count(kBlue), 0);
  // The horizontal line at frame y 500 becomes canvas row 50, and the vertical ones at 500 and 700
  // become columns 50 and 70. Each line crosses the whole canvas.
  for (int x : {0, 37, 99}) EXPECT_EQ(c.At(x, 50), kGreen) << x;
  for (int y : {0, 37, 99}) {
    EXPECT_EQ(c.At(50, y), kGreen) << y;
    EXPECT_EQ(c.At(70, y), kGreen) << y;
  }
  // Three full lines of 100 pixels share the two crossings (50, 50) and (70, 50), giving 298 green
  // pixels. Every other pixel is red from the rectangle's fill.
  EXPECT_EQ(c.Count(kGreen), 3 * 100 - 2);
  EXPECT_EQ(c.Count(kRed), 100 * 100 - c.Count(kGreen));
}

TEST(Metafile, ClippingKeepsThePartsInsideTheBox) {
  const TMetaBox box{0, 0, 100, 50};
  // The line at y = 10, reaching far beyond both sides, is cut at the box's left and right edges,
  // x 0 and 100.
  auto runs = ClipPolyline({{-1e30, 10}, {1e30, 10}}, box);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].size(), 2u);
  EXPECT_DOUBLE_EQ(runs[0][0].x, 0);
  EXPECT_DOUBLE_EQ(runs[0][1].x, 100);
  EXPECT_DOUBLE_EQ(runs[0][1].y, 10);
  // In, out above, back in: two runs; a point that is not finite breaks the line.
  runs = ClipPolyline({{10, 10}, {20, 10}, {20, -500}, {30, -500}, {30, 10}, {40, 10}}, box);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].size(), 3u);
  // The first run ends where the segment toward y = -500 leaves through the top edge, y = 0. The
  // second run starts where the line comes back down through that edge.
  EXPECT_DOUBLE_EQ(runs[0][2].y, 0);
  ASSERT_FALSE(runs[1].empty());
  EXPECT_DOUBLE_EQ(runs[1][0].y, 0);
  // Neither a line with a NaN point nor one that passes left of the box yields any run.
  EXPECT_EQ(ClipPolyline({{10, 10}, {NAN, 10}, {30, 10}}, box).size(), 0u);
  EXPECT_EQ(ClipPolyline({{-10, -10}, {-5, 200}}, box).size(), 0u);

  // A polygon enclosing the whole box clips to the box itself: four corners, each on an edge.
  TMetaFigure all = ClipPolygon({{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}}, box);
  ASSERT_EQ(all.size(), 4u);
  for (const TMetaXY& p : all) {
    EXPECT_TRUE(p.x == 0 || p.x == 100) << p.x;
    EXPECT_TRUE(p.y == 0 || p.y == 50) << p.y;
  }
  EXPECT_TRUE(ClipPolygon({{200, 200}, {300, 200}, {300, 300}}, box).empty());
  EXPECT_EQ(ClipPolygon({{10, 10}, {20, 10}, {INFINITY, 10}, {20, 20}}, box).size(), 3u);
}

// Saved drawing states stop at 256: a further save is ignored, so a restore
// returns to the 256th.
TEST(Metafile, SavedStatesStopAt256) {
  Emf e(1000, 1000);
  e.Brush(1, 0, kRed).Brush(2, 0, kBlue).Brush(3, 0, kGreen).Select(0x80000008u);  // null pen
  e.Select(1);
  // 256 saves fill the stack while red is selected. The save made after blue is chosen is ignored,
  // so the restore by -1 returns to red rather than blue, undoing the green selected last.
  for (int i = 0; i < 256; ++i) e.Plain(Emf::SAVEDC);
  e.Select(2).Plain(Emf::SAVEDC).Select(3);
  e.Record(Emf::RESTOREDC, {std::uint32_t(-1)});
  e.Poly(Emf::POLYGON, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  Meta m(FromEmf(e.Finish(4)));
  ASSERT_NE(m.h, nullptr);
  Canvas c(10, 10);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kRed), 100);
}

// A deleted object stays in use while selected, but a state saved before the
// deletion lets go of it when restored.
TEST(Metafile, ARestoredStateLetsGoOfAnObjectDeletedMeanwhile) {
  Emf e(1000, 1000);
  // Brush 1 is deleted while still selected, after the state was saved, and the left half still
  // draws red with it.
  e.Brush(1, 0, kRed).Select(1).Select(0x80000008u).Plain(Emf::SAVEDC).Delete(1);
  e.Poly(Emf::POLYGON, {{0, 0}, {500, 0}, {500, 1000}, {0, 1000}});
  e.Brush(1, 0, kBlue);  // a new object in the freed slot
  // The restored state had brush 1 selected, but that object was deleted meanwhile. The stock
  // brush is used instead of the blue brush now in slot 1.
  e.Record(Emf::RESTOREDC, {std::uint32_t(-1)});
  e.Poly(Emf::POLYGON, {{500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}});
  Meta m(FromEmf(e.Finish(2)));
  ASSERT_NE(m.h, nullptr);
  Canvas c(10, 10);
  // The green prefill shows that the white right half is painted by the metafile, not left over
  // from the canvas.
  c.dc.FillRect(TRect(0, 0, 10, 10), TBrush(kGreen));
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kRed), 50);
  EXPECT_EQ(c.Count(kWhite), 50);  // the stock brush of the restored state
}

// ---- Windows metafiles ----

// A Windows metafile's objects take the lowest free slot of its table.
TEST(Metafile, WindowsMetafileObjectsTakeTheLowestFreeSlot) {
  // Writes a brush record with the colour split into its low and high 16-bit halves.
  auto brush = [](Wmf& w, COLORREF c) {
    w.Record(0x02FC, {0, std::int16_t(c & 0xFFFF), std::int16_t(c >> 16), 0});
  };
  Wmf w(3);
  w.Record(0x020B, {0, 0}).Record(0x020C, {100, 100});
  brush(w, kRed);    // slot 0
  brush(w, kBlue);   // slot 1
  w.Record(0x02FA, {PS_NULL, 0, 0, 0, 0});  // slot 2: null pen
  w.Record(0x012D, {2});
  // With slots 0 and 1 freed, green takes slot 0 and yellow slot 1. The records naming slots 0 and
  // 1 before each polygon then give green on the left half and yellow on the right.
  w.Record(0x01F0, {1}).Record(0x01F0, {0});  // slots 1 and 0 free
  brush(w, kGreen);  // slot 0
  brush(w, RGB(255, 255, 0));  // slot 1
  w.Record(0x012D, {0});
  w.Record(0x0324, {4, 0, 0, 50, 0, 50, 100, 0, 100});
  w.Record(0x012D, {1});
  w.Record(0x0324, {4, 50, 0, 100, 0, 100, 100, 50, 100});
  Bytes b = w.Finish(false, 0, 0, 0, 0, 0);
  Meta m(SetWinMetaFileBits(b.size(), b.data(), nullptr, nullptr));
  ASSERT_NE(m.h, nullptr);
  Canvas c(10, 10);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.At(2, 5), kGreen);
  EXPECT_EQ(c.At(7, 5), RGB(255, 255, 0));
}

// A blue rectangle over the left half of a 0..200 x 0..100 window.
Bytes BlueHalf(bool placeable, bool withWindow = true) {
  Wmf w(2);
  if (withWindow) w.Record(0x020B, {0, 0}).Record(0x020C, {100, 200});  // SetWindowOrg, SetWindowExt (y, x)
  w.Record(0x02FC, {0, std::int16_t(0), std::int16_t(0xFF), 0});        // brush: solid blue (0x00FF0000)
  w.Record(0x012D, {0});
  w.Record(0x02FA, {PS_NULL, 0, 0, 0, 0});  // null pen
  w.Record(0x012D, {1});
  // The polygon covers x 0..100 of the 200-wide window, which is its left half.
  w.Record(0x0324, {4, 0, 0, 100, 0, 100, 100, 0, 100});  // polygon
  return w.Finish(placeable, 0, 0, 1440, 720, 1440);
}

TEST(Metafile, WindowsMetafileFillsTheFrameOfItsPictureDescription) {
  Bytes b = BlueHalf(false);
  // The picture extent, 2540 x 1270, becomes the frame. Played onto 100 x 50, the left half gives
  // 50 x 50 blue pixels.
  METAFILEPICT pict{MM_ANISOTROPIC, 2540, 1270};
  Meta m(SetWinMetaFileBits(b.size(), b.data(), nullptr, &pict));
  ASSERT_NE(m.h, nullptr);
  ENHMETAHEADER h;
  ASSERT_TRUE(GetEnhMetaFileHeader(m.h, h));
  EXPECT_EQ(h.rclFrame, TRect(0, 0, 2540, 1270));
  Canvas c(100, 50);
  PlayEnhMetaFile(c.dc, m.h, TRect(0, 0, 100, 50));
  EXPECT_EQ(c.At(25, 25), kBlue);
  EXPECT_EQ(c.At(75, 25), kWhite);
  EXPECT_EQ(c.Count(kBlue), 50 * 50);
}

TEST(Metafile, WindowsMetafileWithoutDescriptionTakesItsWindowAt96PerInch) {
  Bytes b = BlueHalf(false);
  Meta m(SetWinMetaFileBits(b.size(), b.data(), nullptr, nullptr));
  ENHMETAHEADER h;
  ASSERT_TRUE(GetEnhMetaFileHeader(m.h, h));
  // Without a picture description, the 200 x 100 window is taken at 96 per inch and converted at
  // 2540 per inch. MulDiv(200, 2540, 96) is 5292 and MulDiv(100, 2540, 96) is 2646.
  EXPECT_EQ(h.rclFrame, TRect(0, 0, MulDiv(200, 2540, 96), MulDiv(100, 2540, 96)));
  // Without a window the box of its coordinates: 0..100 x 0..100.
  Bytes nb = BlueHalf(false, false);
  Meta n(SetWinMetaFileBits(nb.size(), nb.data(), nullptr, nullptr));
  ASSERT_TRUE(GetEnhMetaFileHeader(n.h, h));
  EXPECT_EQ(h.rclFrame, TRect(0, 0, MulDiv(100, 2540, 96), MulDiv(100, 2540, 96)));
}

TEST(Metafile, DamagedWindowsMetafilesAreRefused) {
  const Bytes sound = BlueHalf(false);
  auto with16 = [&](std::size_t at, std::uint16_t v) {
    Bytes b = sound;
    b[at] = (unsigned char)(v & 0xFF);
    b[at + 1] = (unsigned char)(v >> 8);
    return b;
  };
  // The first record follows the 18-byte header.
  const std::size_t first = 18;
  struct Case { const char* what; Bytes bytes; };
  std::vector<Case> cases = {
      {"wrong type", with16(0, 7)},
      {"wrong header size", with16(2, 8)},
      {"zero-sized record", with16(first, 0)},
      {"record shorter than its header", with16(first, 2)},
      {"record past the end", with16(first, 5000)},
  };
  {
    Wmf w(0);
    w.Record(0x0324, {30000, 0, 0});  // a polygon of 30000 points in one point's room
    cases.push_back({"more points than the record holds", w.Finish(false, 0, 0, 0, 0, 0)});
  }
  {
    Wmf w(0);
    w.Record(0x0538, {3, 2, 2});  // polypolygon: 3 figures, 2 counts given
    cases.push_back({"figure counts past the record", w.Finish(false, 0, 0, 0, 0, 0)});
  }
  {
    Wmf w(0);
    w.Record(0x0521, {20, 0x4141});  // text of 20 characters in 2
    cases.push_back({"text past the record", w.Finish(false, 0, 0, 0, 0, 0)});
  }
  {
    Bytes b = sound;
    b.resize(b.size() - 6);
    cases.push_back({"no end record", b});
  }
  for (const Case& c : cases) {
    auto copy = std::make_unique<unsigned char[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), copy.get());
    EXPECT_EQ(SetWinMetaFileBits(c.bytes.size(), copy.get(), nullptr, nullptr), nullptr) << c.what;
  }
  // Every truncation of the sound file is refused, as with enhanced metafiles.
  for (std::size_t n = 0; n < sound.size(); ++n) {
    auto copy = std::make_unique<unsigned char[]>(n + 1);
    std::copy(sound.begin(), sound.begin() + std::ptrdiff_t(n), copy.get());
    EXPECT_EQ(SetWinMetaFileBits(n, copy.get(), nullptr, nullptr), nullptr) << n;
  }
}

TEST(Metafile, MulDivRoundsHalvesAwayFromZero) {
  struct Case { int a, b, c, r; };
  // {1, 1, 2} is 0.5 and rounds to 1, {-1, 1, 2} rounds to -1, and {-7, 3, -2} is 10.5 and rounds
  // to 11. A zero divisor gives -1, as does 2000000000 * 4 / 2, whose result exceeds an int.
  for (const Case& t : std::vector<Case>{{1440, 2540, 1440, 2540}, {720, 2540, 1440, 1270}, {1, 1, 2, 1},
                                         {-1, 1, 2, -1}, {1, 1, 3, 0}, {5, 7, 0, -1}, {2000000000, 4, 2, -1},
                                         {-7, 3, -2, 11}}) {
    EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.r) << t.a << " " << t.b << " " << t.c;
  }
}

}  // namespace
