/*
 * Tests how the document turns mouse and key input into selection, block entry, scrolling and
 * calls to the mouse tool of an entered block. EdcSetClockForTest swaps in FakeClock, so the
 * auto-scroll timing can be stepped by hand in milliseconds. The driver's own clock is advanced so
 * that separate presses are not taken as double clicks. RecTool logs each call with the point it
 * receives and keeps the viewport origin of the context it was given. OpeningTool also opens a
 * modal dialog or message box from one chosen handler, to check how a modal window ends the
 * capture and the button state.
 */
#include "usr/framework/edcdocument.h"

#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/scroller.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_msgbox.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Log = std::vector<std::string>;

// Incremented by the treat hook once per reported failure; SetUp resets it to zero.
int reports = 0;
void CountReport() { ++reports; }

// Milliseconds returned by FakeClock; tests advance it by hand.
long fakeNow = 0;
long FakeClock() { return fakeNow; }

// A tool that logs what the document hands it.
struct RecTool : TEdcMouseTool {
  Log log;
  // When set, the next left press raises this kind once, because std::exchange resets it to XNULL
  // first.
  CdeXKIND raiseOnDown = XNULL;
  TPoint origin;  // the context's viewport origin at the last call
  // Keeps the context's viewport origin and logs the operation with the point the tool received.
  void Note(const char* op, TDC& dc, const TPoint& p) {
    origin = dc.GetViewportOrg();
    log.push_back(std::string(op) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void LButtonDown(TDC& dc, unsigned, const TPoint& p) override {
    Note("ldown", dc, p);
    if (raiseOnDown != XNULL) CdeRaise(std::exchange(raiseOnDown, XNULL), __FILE__, __LINE__);
  }
  void LButtonUp(TDC& dc, unsigned, const TPoint& p) override { Note("lup", dc, p); }
  void LButtonDblClk(TDC& dc, unsigned, const TPoint& p) override { Note("ldbl", dc, p); }
  void RButtonDown(TDC& dc, unsigned, const TPoint& p) override { Note("rdown", dc, p); }
  void RButtonUp(TDC& dc, unsigned, const TPoint& p) override { Note("rup", dc, p); }
  void MouseMove(TDC& dc, unsigned, const TPoint& p) override { Note("move", dc, p); }
  // leaving is true when the pointer leaves the window during a drag and false when it comes back.
  void Cancel(TDC&, bool leaving) override { log.push_back(leaving ? "cancel out" : "cancel in"); }
};

struct Mouse : ::testing::Test {
  TestDoc& d = Fresh();
  RecTool tool;
  void SetUp() override {
    reports = 0;
    SetTreatHook(CountReport);
    fakeNow = 1000;
    EdcSetClockForTest(FakeClock);
    TestDriver::AdvanceClock(2000);  // the first press is no double click
  }
  void TearDown() override {
    EdcSetClockForTest(nullptr);
    TWindow::ReleaseCapture();
    d.CloseBlock();
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  }
  // Makes a w by h block with the given layout flags and appends it to the chain.
  TestBlock* Add(const char* n, double w, double h, int layout = EDC_BaSELECTABLE) {
    auto* b = new TestBlock(n, w, h, layout);
    d.InsertBlocks(b);
    return b;
  }
  // A client point dx, dy pixels inside the top-left corner of the block's area.
  TPoint Inside(const TEdcBlock& b, int dx = 10, int dy = 10) {
    const TRect r = d.ClientFromDoc(b.area);
    return TPoint(r.left + dx, r.top + dy);
  }
  // Mouse input at a client point; keys are the buttons held before it and the modifiers.
  void Send(unsigned msg, const TPoint& p, unsigned keys = 0) { TestDriver::Mouse(d, msg, keys, p); }
  // Enters the block with the recording tool as its tool.
  void EnterWithTool(TEdcBlock* b) {
    d.EnterBlock(b);
    d.Update(0);
    b->SetTool(&tool);
  }
};

TEST_F(Mouse, DoubleClickEntersOrEditsOnTheSecondRelease) {
  TestBlock* a = Add("A", 2, 2);
  TestBlock* dlg = Add("D", 2, 2, EDC_BaSELECTABLE | EDC_BaDIALOG);
  d.Update(0);
  // The dialog block gets edit and is not opened. The clock is then advanced so the next pair of
  // clicks is not joined to this one.
  TestDriver::DoubleClick(d, Inside(*dlg));
  EXPECT_EQ(CallLog().back(), "D.edit");
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  TestDriver::AdvanceClock(2000);
  TestDriver::DoubleClick(d, Inside(*a));
  EXPECT_EQ(d.GetOpenedBlock(), a);
  EXPECT_NE(std::find(CallLog().begin(), CallLog().end(), "A.open"), CallLog().end());
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(Mouse, DoubleClickReleasedOutsideOpensNothing) {
  TestBlock* a = Add("A", 2, 2);
  d.Update(0);
  const TPoint p = Inside(*a);
  // The third message is the double click, but the pointer leaves the window before the release,
  // so nothing opens and the earlier selection stays.
  Send(WM_LBUTTONDOWN, p);
  Send(WM_LBUTTONUP, p);
  Send(WM_LBUTTONDBLCLK, p);
  Send(WM_MOUSEMOVE, TPoint(-30, p.y), MK_LBUTTON);
  Send(WM_LBUTTONUP, TPoint(-30, p.y));
  EXPECT_EQ(d.GetSelBlock(), a);
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  EXPECT_FALSE(d.Outside()) << "reset with the capture";
}

TEST_F(Mouse, PressOnAnEmptySpotClearsTheSelectionWithoutAPass) {
  TestBlock* a = Add("A", 2, 2);
  d.Update(0);
  TestDriver::Click(d, Inside(*a));
  EXPECT_EQ(d.GetSelBlock(), a);
  d.MarkObsolete(EDC_PAINT);
  // A point near the far corner of the client area, where no block lies.
  TestDriver::Click(d, TPoint(kClientW - 3, kClientH - 3));
  EXPECT_EQ(d.GetSelBlock(), nullptr);
  EXPECT_EQ(d.Level(), EDC_PAINT) << "no update pass after a click";
}

TEST_F(Mouse, EnteredBlocksToolGetsBlockPixelsAndACapture) {
  Add("A", 2, 2);
  TestBlock* b = Add("B", 2, 2);
  EnterWithTool(b);
  d.GetScroller()->ScrollTo(0, 0);
  // After scrolling home, client points are shifted by EDC_DOC_INSET before the tool sees them, so
  // inset+7, inset+9 arrives as 7,9.
  Send(WM_LBUTTONDOWN, TPoint(EDC_DOC_INSET + 7, EDC_DOC_INSET + 9));
  EXPECT_EQ(TWindow::GetCapture(), &d);
  Send(WM_MOUSEMOVE, TPoint(EDC_DOC_INSET + 8, EDC_DOC_INSET + 9), MK_LBUTTON);
  Send(WM_LBUTTONUP, TPoint(EDC_DOC_INSET + 8, EDC_DOC_INSET + 9));
  Send(WM_RBUTTONDOWN, TPoint(EDC_DOC_INSET, EDC_DOC_INSET));
  Send(WM_RBUTTONUP, TPoint(EDC_DOC_INSET, EDC_DOC_INSET));
  // The pointer comes to each press first.
  EXPECT_EQ(tool.log, (Log{"move 7,9", "ldown 7,9", "move 8,9", "lup 8,9", "move 0,0", "rdown 0,0", "rup 0,0"}));
  EXPECT_EQ(tool.origin, TPoint(EDC_DOC_INSET, EDC_DOC_INSET)) << "the context's origin is the block's corner";
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(Mouse, LeavingAndReenteringDuringADragCancelsBeforeTheMove) {
  TestBlock* a = Add("A", 2, 2);
  EnterWithTool(a);
  // Client 20,20 reaches the tool as 15,15, a shift of 5. The first move outside logs cancel out
  // before it, and the move back in logs cancel in before it.
  Send(WM_LBUTTONDOWN, TPoint(20, 20));
  Send(WM_MOUSEMOVE, TPoint(-5, 20), MK_LBUTTON);
  Send(WM_MOUSEMOVE, TPoint(-6, 20), MK_LBUTTON);
  Send(WM_MOUSEMOVE, TPoint(30, 20), MK_LBUTTON);
  Send(WM_LBUTTONUP, TPoint(30, 20));
  EXPECT_EQ(tool.log, (Log{"move 15,15", "ldown 15,15", "cancel out", "move -10,15", "move -11,15", "cancel in",
                           "move 25,15", "lup 25,15"}));
}

TEST_F(Mouse, BothButtonsKeepTheCaptureUntilTheLastRelease) {
  TestBlock* a = Add("A", 2, 2);
  d.Update(0);
  const TPoint p = Inside(*a);
  // Each release drops its own button, and the capture ends only with the last one.
  Send(WM_LBUTTONDOWN, p);
  Send(WM_RBUTTONDOWN, p, MK_LBUTTON);
  Send(WM_LBUTTONUP, p, MK_RBUTTON);
  EXPECT_EQ(TWindow::GetCapture(), &d);
  Send(WM_RBUTTONUP, p);
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(Mouse, WhilePrintingPressesAndKeysDoNothingButADragEnds) {
  TestBlock* a = Add("A", 2, 2);
  EnterWithTool(a);
  Send(WM_LBUTTONDOWN, TPoint(20, 20));
  // Under LockPaint the drag in progress still gets its move and release. Later presses, plain
  // moves and the page-down key are ignored.
  d.LockPaint(true);
  Send(WM_MOUSEMOVE, TPoint(21, 20), MK_LBUTTON);
  Send(WM_LBUTTONUP, TPoint(21, 20));
  Send(WM_RBUTTONDOWN, TPoint(21, 20));
  Send(WM_RBUTTONUP, TPoint(21, 20));
  Send(WM_MOUSEMOVE, TPoint(22, 20));
  const long y = d.GetScroller()->YPos;
  TestDriver::Key(d, VK_NEXT);
  EXPECT_EQ(d.GetScroller()->YPos, y);
  d.LockPaint(false);
  EXPECT_EQ(tool.log, (Log{"move 15,15", "ldown 15,15", "move 16,15", "lup 16,15"}));
}

TEST_F(Mouse, ToolFailureIsReportedAndTheCaptureStillTaken) {
  TestBlock* a = Add("A", 2, 2);
  EnterWithTool(a);
  // The press raises inside the tool. The document reports it and leaves no failure pending, yet
  // it still takes the capture, counts the left button and runs no update pass.
  tool.raiseOnDown = XGENERAL;
  Send(WM_MOUSEMOVE, TPoint(20, 20));
  d.MarkObsolete(EDC_PAINT);
  Send(WM_LBUTTONDOWN, TPoint(20, 20));
  EXPECT_FALSE(CdeFailed());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(TWindow::GetCapture(), &d);
  EXPECT_EQ(d.LeftButton(), 1);
  EXPECT_EQ(d.Level(), EDC_PAINT) << "no update pass after the failure";
  Send(WM_LBUTTONUP, TPoint(20, 20));
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(Mouse, HoldingOutsideScrollsAtMostEvery150Milliseconds) {
  for (int i = 0; i < 3; ++i) Add("W", 6, 9);
  TestDriver::Resize(d, 300, 300);
  d.DocZoom().SetCurrent(1);
  d.ScrollTo(TPoint(250, 500));
  d.Update(EDC_LAYOUT);
  TScroller& s = *d.GetScroller();
  ASSERT_EQ(s.XPos, 250);

  struct Case { TPoint at; TPoint step; };
  // Each step is twice the distance beyond the client edge, capped at 80. Ten pixels left gives
  // -20, 50 left would give -100 and is cut to -80, x 300 on the edge gives 0, 10 past it gives
  // 20, and 50 below gives 100, cut to 80.
  const Case cases[] = {{{-10, 100}, {-20, 0}},   {{-50, 100}, {-80, 0}}, {{300, 100}, {0, 0}},
                        {{310, 100}, {20, 0}},    {{100, -3}, {0, -6}},   {{100, 350}, {0, 80}}};
  for (const Case& c : cases) {
    d.TrackPointer(c.at);
    EXPECT_TRUE(d.Outside());
    EXPECT_EQ(d.AutoStep(), c.step) << c.at.x << "," << c.at.y;
  }

  // The press happens at 1000. The first step comes 150 ms after the press, and each later step
  // 150 ms after the previous one: 1149 none, 1150 to 230, 1250 none, 1300 to 210.
  Send(WM_LBUTTONDOWN, TPoint(100, 100));
  Send(WM_MOUSEMOVE, TPoint(-10, 100), MK_LBUTTON);
  fakeNow += 149;
  EXPECT_TRUE(d.IdleAction(0)) << "idle calls go on while outside";
  EXPECT_EQ(s.XPos, 250) << "not before 150 ms after the press";
  fakeNow += 1;
  EXPECT_TRUE(d.IdleAction(0)) << "idle calls go on while outside";
  EXPECT_EQ(s.XPos, 230);
  fakeNow += 100;
  EXPECT_TRUE(d.IdleAction(0)) << "idle calls go on while outside";
  EXPECT_EQ(s.XPos, 230);
  fakeNow += 50;
  EXPECT_TRUE(d.IdleAction(0)) << "idle calls go on while outside";
  EXPECT_EQ(s.XPos, 210);
  Send(WM_LBUTTONUP, TPoint(-10, 100));
  fakeNow += 500;
  EXPECT_FALSE(d.IdleAction(0));
  EXPECT_EQ(s.XPos, 210) << "the release ends it";
}

TEST_F(Mouse, KeysScrollTheView) {
  for (int i = 0; i < 4; ++i) Add("W", 6, 9);
  TestDriver::Resize(d, 300, 300);
  d.DocZoom().SetCurrent(1);
  d.Update(EDC_LAYOUT);
  TScroller& s = *d.GetScroller();
  struct Case { unsigned key; long x, y; };
  // Cases run in order, so each position builds on the one before: arrows move 20 pixels, page
  // keys one 300 pixel window height, End jumps to YRange and Home to 0.
  const Case cases[] = {{VK_DOWN, 0, 20}, {VK_NEXT, 0, 20 + 300}, {VK_UP, 0, 300}, {VK_END, 0, s.YRange},
                        {VK_HOME, 0, 0},  {VK_RIGHT, 20, 0},          {VK_LEFT, 0, 0}};
  for (const Case& c : cases) {
    TestDriver::Key(d, c.key);
    EXPECT_EQ(s.XPos, c.x) << c.key;
    EXPECT_EQ(s.YPos, c.y) << c.key;
  }
}

// A tool that opens a modal window once from the handler of one message, as
// the drawing tools open their dialogs and messages at a press or a release.
struct OpeningTool : RecTool {
  // The message whose handler opens the window.
  unsigned at = 0;
  // Runs at most once, because Open exchanges it for nullptr before calling it.
  std::function<void()> open;
  void Open(unsigned msg) {
    if (msg == at && open) std::exchange(open, nullptr)();
  }
  void LButtonDown(TDC& dc, unsigned k, const TPoint& p) override {
    RecTool::LButtonDown(dc, k, p);
    Open(WM_LBUTTONDOWN);
  }
  void LButtonUp(TDC& dc, unsigned k, const TPoint& p) override {
    RecTool::LButtonUp(dc, k, p);
    Open(WM_LBUTTONUP);
  }
  void RButtonDown(TDC& dc, unsigned k, const TPoint& p) override {
    RecTool::RButtonDown(dc, k, p);
    Open(WM_RBUTTONDOWN);
  }
  void RButtonUp(TDC& dc, unsigned k, const TPoint& p) override {
    RecTool::RButtonUp(dc, k, p);
    Open(WM_RBUTTONUP);
  }
};

constexpr unsigned kZoomDialog = 20100;

// Runs a dialog of the window whose script cancels it with a click on its
// button; true when the click closed it.
bool CancelledByClick(TWindow& owner) {
  bool clicked = false;
  // The queued script clicks Cancel in the dialog. The result counts only when that click closed a
  // dialog that was not left open.
  TestDriver::QueueDialog([&](TDialog& dlg) { clicked = TestDriver::ClickButton(dlg, IDCANCEL); });
  TDialog dialog(&owner, kZoomDialog);
  const int result = dialog.Execute();
  const TestDriver::ShownDialog& shown = TestDriver::Dialogs().back();
  return clicked && result == IDCANCEL && !shown.leftOpen;
}

// A dialog or message opened by a press or a release takes the mouse: the
// window lets go of its capture first, and the press is over when it closes,
// so its release reaches no tool and the next press starts afresh.
TEST_F(Mouse, AWindowOpenedByAPressOrAReleaseTakesTheMouse) {
  TestBlock* a = Add("A", 2, 2);
  OpeningTool opener;
  d.EnterBlock(a);
  d.Update(0);
  a->SetTool(&opener);
  // down and up are the press and release, at is the one that opens the window, held is the button
  // flag during the move, and box picks a message box over a dialog.
  struct Case { unsigned down, up, at; unsigned held; bool box; };
  const Case cases[] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONUP, MK_LBUTTON, false},    // the alignment dialog after a drag
      {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONUP, MK_RBUTTON, false},    // the creation parameters
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONUP, MK_LBUTTON, true},     // "cannot be made"
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, MK_LBUTTON, false},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN, MK_RBUTTON, true},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.down) + " opens at " + std::to_string(c.at) + (c.box ? " a box" : "");
    bool tookClick = false;
    opener.at = c.at;
    if (c.box) {
      opener.open = [&] {
        bool clicked = false;
        TestDriver::ShowNextMessageBox([&] { clicked = TestDriver::ClickMessageBoxButton(IDOK); });
        const int answer = MessageBox(&d, "Objekt kann nicht hergestellt werden.", nullptr, MB_OK);
        tookClick = clicked && answer == IDOK && !TestDriver::MessageBoxLeftOpen();
      };
    } else {
      opener.open = [&] { tookClick = CancelledByClick(d); };
    }
    opener.log.clear();
    TestDriver::AdvanceClock(1000);
    Send(c.down, TPoint(20, 20));
    Send(WM_MOUSEMOVE, TPoint(40, 30), c.held);
    Send(c.up, TPoint(40, 30));
    EXPECT_TRUE(tookClick) << name;
    EXPECT_EQ(TWindow::GetCapture(), nullptr) << name;
    EXPECT_EQ(d.LeftButton(), 0) << name;
    EXPECT_EQ(d.RightButton(), 0) << name;
    // Opened at the press, the press is over before the release, so the tool never logs 35,25.
    // Opened at the release, the release is logged first.
    const bool atPress = c.at == c.down;
    const std::string release = c.up == WM_LBUTTONUP ? "lup 35,25" : "rup 35,25";
    EXPECT_EQ(std::count(opener.log.begin(), opener.log.end(), release), atPress ? 0 : 1)
        << name << ": the release reaches the tool only when the press stood";
    // The next press takes the capture again.
    TestDriver::AdvanceClock(1000);
    // The clock advance keeps this press from pairing with the earlier one.
    Send(WM_LBUTTONDOWN, TPoint(20, 20));
    EXPECT_EQ(TWindow::GetCapture(), &d) << name;
    Send(WM_LBUTTONUP, TPoint(20, 20));
    EXPECT_EQ(TWindow::GetCapture(), nullptr) << name;
  }
  d.CloseBlock();
}

// A modal window that opens during a drag from elsewhere (a queued command)
// ends the drag: the tool hears that the pointer left and gets no release.
TEST_F(Mouse, AWindowOpenedDuringADragEndsIt) {
  TestBlock* a = Add("A", 2, 2);
  EnterWithTool(a);
  Send(WM_LBUTTONDOWN, TPoint(20, 20));
  Send(WM_MOUSEMOVE, TPoint(30, 20), MK_LBUTTON);
  tool.log.clear();
  // The dialog runs while the left button is still held, as a queued command would. It ends the
  // capture and the button count, so the later release never reaches the tool.
  EXPECT_TRUE(CancelledByClick(d));
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  EXPECT_EQ(d.LeftButton(), 0);
  Send(WM_LBUTTONUP, TPoint(40, 20));
  EXPECT_EQ(tool.log, (Log{"cancel out"}));
}

}  // namespace
