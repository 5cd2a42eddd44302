/*
 * Checks the device helpers against memory contexts whose bitmaps have set resolutions. These
 * helpers cover inch–pixel conversion, IsoExtent, and XOR rectangles and lines that undo
 * themselves and give back the context's state. They also cover the two-colour dotted frame, the
 * posting of commands to the document window, the class and wait cursors, and date and currency
 * formatting. Device gives each test a bitmap and a memory context with the resolution set per
 * axis, so the conversions read their dots per inch from the context.
 */
#include "usr/framework/edcdevice.h"
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/testdriver.h"
#include "platform/testdriver_pointer.h"
#include "tests/support/germanlocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A memory context on a bitmap of the given resolution.
struct Device {
  // The bitmap is selected into the context, so pixels drawn through dc are read back from bitmap.
  Device(int dpiX, int dpiY, int w = 40, int h = 30) : bitmap(w, h) {
    bitmap.SetResolution(dpiX, dpiY);
    dc.SelectObject(bitmap);
  }
  // Pixels are returned row by row, so pixel (x, y) is at index y * width + x; (19, 10) on the
  // 40-wide default is index 419.
  std::vector<COLORREF> All() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.GetPixel(x, y));
    return out;
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

// Gives each pixel a distinct colour so that any XOR change shows up.
void Scramble(Device& d) {
  for (int y = 0; y < d.bitmap.Height(); ++y)
    for (int x = 0; x < d.bitmap.Width(); ++x) d.dc.SetPixel(x, y, RGB(x * 5, y * 9, 77));
}

TEST(EdcDevice, LengthsAndPixels) {
  Device screen(96, 96), tall(96, 192);
  // Pixels are inches × dpi × scale, rounded: 8.2677 × 96 ≈ 793.7 gives 794, 1.0 × 96 × 0.5 gives
  // 48, and the tall device gives 192 in y. -0.5/96 inch is -0.5 pixel, which rounds to -1.
  struct Case { const Device& d; double inches, scale; int x, y; } cases[] = {
    {screen, 8.2677, 1.0, 794, 794}, {screen, 1.0, 0.5, 48, 48}, {tall, 1.0, 1.0, 96, 192},
    {screen, -0.5 / 96, 1.0, -1, -1},  // halves away from zero
    {tall, 0.0, 3.0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InchToPixelX(c.d.dc, c.inches, c.scale), c.x) << c.inches;
    EXPECT_EQ(InchToPixelY(c.d.dc, c.inches, c.scale), c.y) << c.inches;
  }
  // The inverse divides by dpi × scale: 96 / (96 × 2.0) = 0.5 and -48 / (96 × 0.25) = -2.0.
  EXPECT_DOUBLE_EQ(PixelToInchX(screen.dc, 96, 2.0), 0.5);
  EXPECT_DOUBLE_EQ(PixelToInchY(tall.dc, 96, 1.0), 0.5);
  EXPECT_DOUBLE_EQ(PixelToInchX(tall.dc, -48, 0.25), -2.0);
}

TEST(EdcDevice, IsoExtentKeepsThePhysicalLength) {
  Device screen(96, 96), tall(96, 192);
  // On the square device, (10, 0) comes back with both parts at 10, and the zero extent stays
  // zero.
  EXPECT_EQ(IsoExtent(screen.dc, TPoint(10, 0)), TPoint(10, 10));
  EXPECT_EQ(IsoExtent(tall.dc, TPoint(3, 4)), TPoint(4, 7));
  EXPECT_EQ(IsoExtent(screen.dc, TPoint(0, 0)), TPoint(0, 0));
}

TEST(EdcDeviceDeathTest, ScaleMustBePositive) {
  TestDriver::Stop();
  Device screen(96, 96);
  EXPECT_DEATH(InchToPixelX(screen.dc, 1.0, 0.0), "Assertion failed: scale > 0");
  EXPECT_DEATH(PixelToInchY(screen.dc, 1, -1.0), "Assertion failed: scale > 0");
  // A zero x resolution trips IsoExtent's assertion.
  Device flat(0, 96);
  EXPECT_DEATH(IsoExtent(flat.dc, TPoint(1, 1)), "Assertion failed: dpiX > 0 && dpiY > 0");
}

TEST(EdcDevice, XorRectTwiceRestoresAndPutsTheContextBack) {
  Device d(96, 96);
  Scramble(d);
  std::vector<COLORREF> before = d.All();
  // A non-default pen, brush, ROP2 and background mode are set so the test can check that XorRect
  // restores each of them.
  TPen pen(RGB(1, 2, 3), 1, PS_SOLID);
  TBrush brush(RGB(4, 5, 6));
  d.dc.SelectObject(pen);
  d.dc.SelectObject(brush);
  d.dc.SetROP2(R2_MASKPEN);
  d.dc.SetBkMode(OPAQUE);
  for (int style : {PS_SOLID, PS_DOT}) {
    // Corners given in reverse order draw the same outline as the ordered ones, so the second call
    // undoes the first.
    XorRect(d.dc, TRect(30, 25, 2, 3), 1, style);
    EXPECT_NE(d.All(), before);
    XorRect(d.dc, TRect(2, 3, 30, 25), 1, style);  // the same outline with ordered corners
    EXPECT_EQ(d.All(), before) << style;
  }
  XorRect(d.dc, TRect(2, 3, 30, 25), 3, PS_SOLID);
  XorRect(d.dc, TRect(2, 3, 30, 25), 3, PS_SOLID);
  EXPECT_EQ(d.All(), before);
  EXPECT_EQ(d.dc.GetPen(), pen);
  EXPECT_EQ(d.dc.GetBrush(), brush);
  EXPECT_EQ(d.dc.GetROP2(), R2_MASKPEN);
  EXPECT_EQ(d.dc.GetBkMode(), OPAQUE);
}

TEST(EdcDevice, XorRectDottedOutlineIsPixelExact) {
  // A 12 × 8 white bitmap; the rectangle's right and bottom edges fall on x = 10 and y = 6.
  Device d(96, 96, 12, 8);
  d.dc.FillRect(TRect(0, 0, 12, 8), TBrush(kWhite));
  XorRect(d.dc, TRect(1, 1, 11, 7), 1, PS_DOT);
  std::vector<std::string> rows;
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 12; ++x) row.push_back(d.bitmap.GetPixel(x, y) == kWhite ? '.' : '#');
    rows.push_back(row);
  }
  // Clockwise from the top left corner, three on and three off, each segment
  // leaving its end to the next.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "............",
                      ".###...###..",
                      "............",
                      ".#..........",
                      ".#........#.",
                      ".#........#.",
                      "....###...#.",
                      "............"}));
}

TEST(EdcDevice, XorLineTwiceRestoresAndLeavesOutTheEnd) {
  Device d(96, 96);
  Scramble(d);
  std::vector<COLORREF> before = d.All();
  // XorLine leaves out its end point: pixel (20, 10) is unchanged while (19, 10) changes.
  COLORREF end = d.bitmap.GetPixel(20, 10);
  XorLine(d.dc, TPoint(2, 10), TPoint(20, 10), 1, PS_SOLID);
  EXPECT_EQ(d.bitmap.GetPixel(20, 10), end);
  EXPECT_NE(d.bitmap.GetPixel(19, 10), before[10 * 40 + 19]);
  XorLine(d.dc, TPoint(2, 10), TPoint(20, 10), 1, PS_SOLID);
  EXPECT_EQ(d.All(), before);
  XorLine(d.dc, TPoint(3, 3), TPoint(30, 20), 2, PS_SOLID);
  XorLine(d.dc, TPoint(3, 3), TPoint(30, 20), 2, PS_SOLID);
  EXPECT_EQ(d.All(), before);
  // The drawing mode is back at R2_COPYPEN afterwards.
  EXPECT_EQ(d.dc.GetROP2(), R2_COPYPEN);
}

TEST(EdcDevice, DottedFrameAlternatesItsTwoColours) {
  const COLORREF one = RGB(10, 20, 30);
  const COLORREF two = SYSCOLOR(COLOR_BTNFACE);
  Device d(96, 96, 10, 8);
  d.dc.FillRect(TRect(0, 0, 10, 8), TBrush(kWhite));
  // The corners are reversed; the frame covers x 1..7 and y 1..6, and pixels alternate colour by
  // the parity of x + y.
  DottedFrame(d.dc, TRect(8, 7, 1, 1), one, two);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      bool frame = (x == 1 || x == 7 || y == 1 || y == 6) && x >= 1 && x <= 7 && y >= 1 && y <= 6;
      COLORREF want = !frame ? kWhite : ((x + y) % 2 == 0 ? one : GetSysColor(COLOR_BTNFACE));
      EXPECT_EQ(d.bitmap.GetPixel(x, y), want) << x << "," << y;
    }
}

// Records the start and end of each command; command 1525 posts 20023 in the middle, so the log
// shows whether the posted command runs inside or after it.
class PostingDoc : public TWindow {
 public:
  std::vector<std::string> log;
  bool EvCommand(unsigned id, HWND, unsigned) override {
    log.push_back(std::to_string(id) + " begin");
    if (id == 1525) PostCommand(20023);
    log.push_back(std::to_string(id) + " end");
    return true;
  }
};

TEST(EdcDevice, PostCommandReachesTheDocumentWindowAfterTheCurrentCommand) {
  TestDriver::AnswerMessageBoxes(nullptr);
  // With no application, and then with no main window, PostCommand does nothing and raises
  // nothing.
  PostCommand(1);  // no application: nothing happens
  TApplication app("Ardenta");
  PostCommand(2);  // no main window
  auto* doc = new PostingDoc;
  app.SetMainWindow(new TDecoratedFrame(nullptr, "Ardenta", doc));
  ASSERT_TRUE(app.GetMainWindow()->Create());
  // SendCommand runs 1525 at once; the posted 20023 waits until ProcessMessages.
  TestDriver::SendCommand(*app.GetMainWindow(), 1525);
  EXPECT_EQ(doc->log, (std::vector<std::string>{"1525 begin", "1525 end"}));
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->log, (std::vector<std::string>{"1525 begin", "1525 end", "20023 begin", "20023 end"}));
  TestDriver::Stop();
}

// The main window is never created here, and PostCommand trips the assertion on the client's
// window.
TEST(EdcDeviceDeathTest, PostCommandNeedsTheClientsSystemWindow) {
  EXPECT_DEATH(
      {
        TestDriver::Stop();
        TApplication app("Ardenta");
        app.SetMainWindow(new TDecoratedFrame(nullptr, "Ardenta", new TWindow));
        PostCommand(3);
      },
      "Assertion failed: \\*client != 0");
}

TEST(EdcDevice, MainCursorIsTheDocumentWindowsClassCursor) {
  TestDriver::AnswerMessageBoxes(nullptr);
  // Without an application, SetMainCursor returns null.
  EXPECT_EQ(SetMainCursor(LoadCursor(IDC_CROSS)), nullptr);  // no application
  TApplication app("Ardenta");
  auto* doc = new TWindow;
  app.SetMainWindow(new TDecoratedFrame(nullptr, "Ardenta", doc));
  ASSERT_TRUE(app.GetMainWindow()->Create());
  TestDriver::Resize(*app.GetMainWindow(), 300, 200);
  TestDriver::ProcessMessages();
  const TRect client = doc->GetClientRect();
  ASSERT_GT(client.Width(), 10);
  ASSERT_GT(client.Height(), 10);
  HCURSOR cross = LoadCursor(IDC_CROSS), arrow = LoadCursor(IDC_ARROW), wait = LoadCursor(IDC_WAIT);
  // Pointer outside the client area (right and bottom are outside): the class
  // cursor changes, the shown one does not.
  TestDriver::MovePointer(*doc, TPoint(client.right, client.bottom));
  SetCursor(arrow);
  EXPECT_EQ(SetMainCursor(cross), nullptr);
  EXPECT_EQ(doc->GetClassCursor(), cross);
  EXPECT_EQ(GetCursor(), arrow);
  // Inside (left and top are inside): shown at once.
  TestDriver::MovePointer(*doc, TPoint(client.left, client.top));
  EXPECT_EQ(SetMainCursor(wait), cross);
  EXPECT_EQ(doc->GetClassCursor(), wait);
  EXPECT_EQ(GetCursor(), wait);
  TestDriver::Stop();
}

TEST(EdcDevice, WaitCursorShowsTheHourglassAndGivesTheCaptureBack) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TApplication app("Ardenta");
  TWindow holder;
  ASSERT_TRUE(holder.Create());
  const HCURSOR arrow = LoadCursor(IDC_ARROW), wait = LoadCursor(IDC_WAIT);
  SetCursor(arrow);
  // Before any window is active, WaitCursor leaves the cursor as it was.
  WaitCursor();  // no active window yet: nothing changes
  EXPECT_EQ(GetCursor(), arrow);
  holder.Show(SW_SHOW);
  TestDriver::ProcessMessages();
  ASSERT_EQ(TWindow::GetActiveWindow(), &holder);
  holder.SetCapture();
  // With the capture held, the hourglass shows and the capture stays with holder; without it, none
  // is taken.
  WaitCursor();
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(TWindow::GetCapture(), &holder);
  TWindow::ReleaseCapture();
  SetCursor(arrow);
  WaitCursor();
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  TestDriver::Stop();
}

// This program runs as a German user: the date and the currency symbol follow
// the user's locale.
TEST(EdcDevice, CharsetDatesAndCurrency) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  EXPECT_EQ(AnsiCharset(), ANSI_CHARSET);
  // Dates are yyyymmdd and print as dd.mm.yy. Invalid ones print "?": Feb 29 of 2023 and of 2100
  // (a century that is not a leap year), month 13, day 0 and 0. 2000 is a leap year.
  struct Case { long date; const char* text; } cases[] = {
    {20240229, "29.02.24"}, {20230229, "?"}, {20001301, "?"}, {19991231, "31.12.99"},
    {20000229, "29.02.00"}, {21000229, "?"}, {20240100, "?"}, {0, "?"},
  };
  for (const Case& c : cases) EXPECT_STREQ(FormatDate(c.date), c.text) << c.date;
  long today = TodayAsInt();
  EXPECT_GE(today, 20200101);
  EXPECT_STRNE(FormatDate(today), "?");
  EXPECT_STREQ(CurrencySymbol(), "\x80");
}

}  // namespace
