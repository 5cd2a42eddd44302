/*
 * Drives TWindow through TestDriver, which feeds in mouse, key, focus, resize and command
 * messages, runs the queue and reads pixels back. Recorder turns each handler call into a short
 * text and keeps each paint rectangle, so tests compare the log with the exact order expected.
 * WindowTest builds an application and a shown Recorder before each test, clears what showing it
 * produced, and stops the driver after. Later tests build their own application for child windows
 * and nested modal loops.
 */
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Records the messages it gets as short texts.
class Recorder : public TWindow {
 public:
  // Sized before Create so the client area is 80 by 60, which the points the tests use fall
  // inside.
  Recorder() { SetSize(80, 60); }
  std::vector<std::string> log;
  std::vector<TRect> paints;
  bool eraseSeen = false;

  // The begin and end lines show whether a command posted from inside ran nested or after; id 3
  // logs whether posting worked, and only id 99 is answered false.
  bool EvCommand(unsigned id, HWND, unsigned) override {
    log.push_back("cmd " + std::to_string(id) + " begin");
    if (id == 1) PostMessage(WM_COMMAND, 2, 0);
    if (id == 3) log.push_back(PostMessage(WM_COMMAND, 4, 0) ? "posted" : "not posted");
    log.push_back("cmd " + std::to_string(id) + " end");
    return id != 99;
  }
  // Paints the same red square from 10 to 20 whatever rectangle is asked for, so its pixels show
  // where clipping cut it off.
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    paints.push_back(rect);
    eraseSeen = erase;
    dc.FillRect(TRect(10, 10, 20, 20), TBrush(RGB(255, 0, 0)));
  }
  void EvLButtonDown(unsigned k, const TPoint& p) override { Log("ldown", k, p); }
  void EvLButtonUp(unsigned k, const TPoint& p) override { Log("lup", k, p); }
  void EvLButtonDblClk(unsigned k, const TPoint& p) override { Log("ldbl", k, p); }
  void EvRButtonDown(unsigned k, const TPoint& p) override { Log("rdown", k, p); }
  void EvMouseMove(unsigned k, const TPoint& p) override { Log("move", k, p); }
  void EvKeyDown(unsigned key, unsigned, unsigned) override { log.push_back("key " + std::to_string(key)); }
  void EvChar(unsigned ch, unsigned, unsigned) override { log.push_back(std::string("char ") + char(ch)); }
  void EvSize(unsigned type, const TSize& s) override {
    log.push_back("size " + std::to_string(type) + " " + std::to_string(s.cx) + "x" + std::to_string(s.cy));
  }
  void EvSetFocus(HWND) override { log.push_back("focus"); }

 private:
  void Log(const char* what, unsigned keys, const TPoint& p) {
    log.push_back(std::string(what) + " " + std::to_string(keys) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // Messages from creating and showing are processed and the logs cleared, so each test sees only
  // what it causes.
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    ASSERT_TRUE(w.Create());
    w.Show(SW_SHOW);
    TestDriver::ProcessMessages();
    w.log.clear();
    w.paints.clear();
  }
  void TearDown() override { TestDriver::Stop(); }
  // Declared before the window so the application is constructed first and destroyed last.
  TApplication app{"Test"};
  Recorder w;
};

TEST_F(WindowTest, PostedCommandArrivesAfterTheCurrentOne) {
  // SendCommand runs the handler at once; command 2, posted from inside it, waits in the queue
  // until ProcessMessages.
  TestDriver::SendCommand(w, 1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"cmd 1 begin", "cmd 1 end"}));
  TestDriver::ProcessMessages();
  EXPECT_EQ(w.log, (std::vector<std::string>{"cmd 1 begin", "cmd 1 end", "cmd 2 begin", "cmd 2 end"}));
}

TEST_F(WindowTest, PostingNeedsASystemWindow) {
  // Never created, so it has no system window and PostMessage refuses; the created window maps
  // back to its object through its handle.
  Recorder unborn;
  EXPECT_FALSE(unborn.PostMessage(WM_COMMAND, 5, 0));
  EXPECT_EQ(unborn.GetHandle(), nullptr);
  EXPECT_NE(w.GetHandle(), nullptr);
  EXPECT_EQ(TWindow::FromHandle(w.GetHandle()), &w);
}

TEST_F(WindowTest, PaintCycleErasesTheInvalidPartAndClipsToIt) {
  TClientDC dc(w);
  // Blue everywhere first, so 2,2 turning white shows the erase, 12,12 red shows painting inside
  // the 15 by 15 square, and 17,17 staying blue shows the red square was clipped.
  dc.FillRect(w.GetClientRect(), TBrush(RGB(0, 0, 255)));
  w.InvalidateRect(TRect(0, 0, 15, 15), true);
  TRect pending;
  ASSERT_TRUE(w.GetUpdateRect(pending));
  EXPECT_EQ(pending, TRect(0, 0, 15, 15));
  TestDriver::ProcessMessages();
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0], TRect(0, 0, 15, 15));
  EXPECT_TRUE(w.eraseSeen);
  EXPECT_EQ(TestDriver::Pixel(w, 2, 2), RGB(255, 255, 255));    // erased
  EXPECT_EQ(TestDriver::Pixel(w, 12, 12), RGB(255, 0, 0));      // painted inside the clip
  EXPECT_EQ(TestDriver::Pixel(w, 17, 17), RGB(0, 0, 255));      // outside the clip: untouched
  EXPECT_FALSE(w.GetUpdateRect(pending));
}

TEST_F(WindowTest, PaintWaitsForTheQueueAndUpdateWindowPaintsAtOnce) {
  // Without erase nothing paints until UpdateWindow, which paints at once, so the later
  // ProcessMessages finds nothing left.
  w.Invalidate(false);
  EXPECT_TRUE(w.paints.empty());
  EXPECT_TRUE(w.UpdateWindow());
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_FALSE(w.eraseSeen);
  TestDriver::ProcessMessages();
  EXPECT_EQ(w.paints.size(), 1u);  // nothing left to paint
}

TEST_F(WindowTest, DoubleClickArrivesTheWindowsWay) {
  TestDriver::DoubleClick(w, TPoint(5, 6));
  EXPECT_EQ(w.log, (std::vector<std::string>{"move 0 5,6", "ldown 1 5,6", "lup 0 5,6", "ldbl 1 5,6", "lup 0 5,6"}))
      << "the pointer comes to the point first";
  // A third quick press starts over.
  w.log.clear();
  // Called with no flags yet logged with 1: the flags a press reports include its own button and a
  // release's leave it out, as the lup lines show; after a double click this press counts as a
  // plain one.
  TestDriver::Mouse(w, WM_LBUTTONDOWN, 0, TPoint(5, 6));
  EXPECT_EQ(w.log, (std::vector<std::string>{"ldown 1 5,6"}));
  TestDriver::Mouse(w, WM_LBUTTONUP, MK_LBUTTON, TPoint(5, 6));
}

TEST_F(WindowTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  // The presses the window gets, moves left out.
  auto presses = [this] {
    std::vector<std::string> out;
    for (const std::string& m : w.log)
      if (m.rfind("move", 0) != 0) out.push_back(m);
    w.log.clear();
    return out;
  };
  // With double clicks off in the class style the same two quick presses come as plain ones.
  w.SetDoubleClicks(false);
  TestDriver::DoubleClick(w, TPoint(5, 6));
  EXPECT_EQ(presses(), (std::vector<std::string>{"ldown 1 5,6", "lup 0 5,6", "ldown 1 5,6", "lup 0 5,6"}));
  w.SetDoubleClicks(true);
  TestDriver::Click(w, TPoint(5, 6));
  TestDriver::Mouse(w, WM_LBUTTONDOWN, 0, TPoint(20, 6));  // too far away
  TestDriver::Mouse(w, WM_LBUTTONUP, MK_LBUTTON, TPoint(20, 6));
  EXPECT_EQ(presses(), (std::vector<std::string>{"ldown 1 5,6", "lup 0 5,6", "ldown 1 20,6", "lup 0 20,6"}));
  TestDriver::Click(w, TPoint(5, 6));
  TestDriver::AdvanceClock(5000);  // too late
  TestDriver::Mouse(w, WM_LBUTTONDOWN, 0, TPoint(5, 6));
  TestDriver::Mouse(w, WM_LBUTTONUP, MK_LBUTTON, TPoint(5, 6));
  EXPECT_EQ(presses(), (std::vector<std::string>{"ldown 1 5,6", "lup 0 5,6", "ldown 1 5,6", "lup 0 5,6"}));
  TestDriver::Click(w, TPoint(5, 6));
  TestDriver::Mouse(w, WM_RBUTTONDOWN, 0, TPoint(5, 6));  // the other button
  // A right press just after a left click stays a plain press, with 2, the right button, in its
  // flags.
  EXPECT_EQ(presses(), (std::vector<std::string>{"ldown 1 5,6", "lup 0 5,6", "rdown 2 5,6"}));
  TestDriver::Mouse(w, WM_RBUTTONUP, MK_RBUTTON, TPoint(5, 6));
}

TEST_F(WindowTest, MouseKeysAndPointsOutsideTheClientArea) {
  TestDriver::Mouse(w, WM_MOUSEMOVE, 0, TPoint(3, 4));
  TestDriver::AdvanceClock(1000);  // no double click with the last press
  w.log.clear();
  // The flags add up: right button 2, shift 4 and control 8 make 14; the move outside the client
  // area still reaches this window while the right button is held.
  TestDriver::Mouse(w, WM_RBUTTONDOWN, MK_SHIFT | MK_CONTROL, TPoint(3, 4));
  TestDriver::Mouse(w, WM_MOUSEMOVE, MK_RBUTTON, TPoint(-7, 90));
  EXPECT_EQ(w.log, (std::vector<std::string>{"rdown 14 3,4", "move 2 -7,90"})) << "the pressed window keeps the mouse";
  TestDriver::Mouse(w, WM_RBUTTONUP, 0, TPoint(-7, 90));
}

// Destroying the window that holds the capture also clears it.
TEST_F(WindowTest, CaptureIsOneWindowAtATime) {
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  w.SetCapture();
  EXPECT_EQ(TWindow::GetCapture(), &w);
  TWindow::ReleaseCapture();
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  w.SetCapture();
  w.Destroy();
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(WindowTest, KeysBecomeVirtualKeysAndCharacters) {
  // Virtual key codes are logged as numbers; a letter key gives its character too, lower case
  // unless shift is held.
  TestDriver::Key(w, VK_NEXT);
  TestDriver::Key(w, 'A');
  TestDriver::Key(w, 'B', MK_SHIFT);
  EXPECT_EQ(w.log, (std::vector<std::string>{"key 34", "key 65", "char a", "key 66", "char B"}));
}

// Keys go where the focus is; a window gets it from a click, and hears of the
// click; its top-level window coming forward gives back the focus it had.
TEST_F(WindowTest, KeysFollowTheFocus) {
  Recorder other;
  ASSERT_TRUE(other.Create());
  other.Show(SW_SHOW);
  // Focus works by a click at 0,0, which is why the other window logs a move, focus and a press
  // and release.
  ASSERT_TRUE(TestDriver::Focus(other));
  EXPECT_EQ(other.log, (std::vector<std::string>{"move 0 0,0", "focus", "ldown 1 0,0", "lup 0 0,0"}));
  EXPECT_EQ(TWindow::GetFocus(), &other);
  EXPECT_EQ(TWindow::GetActiveWindow(), &other);
  w.log.clear();
  // A key sent to w moves the focus there first, so focus comes before the key, and the other
  // window hears nothing more.
  TestDriver::Key(w, VK_HOME);
  EXPECT_EQ(w.log, (std::vector<std::string>{"focus", "key 36"}));
  EXPECT_EQ(TWindow::GetFocus(), &w);
  EXPECT_EQ(other.log.size(), 4u);
}

TEST_F(WindowTest, ResizeSendsTheSizeAndPaintsTheNewPart) {
  // Size type 0 comes with the new client size; the part grown to the right is painted on the next
  // queue run, white at 110,65 where the red square does not reach.
  TestDriver::Resize(w, 120, 70);
  ASSERT_FALSE(w.log.empty());
  EXPECT_EQ(w.log.back(), "size 0 120x70");
  EXPECT_EQ(w.GetClientRect(), TRect(0, 0, 120, 70));
  TestDriver::ProcessMessages();
  ASSERT_FALSE(w.paints.empty());
  EXPECT_EQ(w.paints.back().right, 120);
  EXPECT_EQ(TestDriver::Pixel(w, 110, 65), RGB(255, 255, 255));
}

// What the process writes to its error stream (Qt's warnings among it) while f runs.
std::string ErrorOutput(const std::function<void()>& f) {
  // Flushed before and after so buffered output outside f is not caught and output from f is not
  // left in the buffer; the saved descriptor restores the error stream before the file is read
  // from its start.
  std::fflush(stderr);
  std::FILE* sink = std::tmpfile();
  if (sink == nullptr) return "no temporary file";
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(sink), STDERR_FILENO);
  f();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(sink);
  for (int c; (c = std::fgetc(sink)) != EOF;) text += char(c);
  std::fclose(sink);
  return text;
}

// A pane squeezed to nothing by its parent's layout (a bar or pane left no
// room) has no pixels: nothing paints into it, so Qt has nothing to warn
// about, and it paints again when it grows.
TEST_F(WindowTest, AWindowSqueezedToNothingPaintsNothingAndGrowsBack) {
  // Not deleted here: as a child of w it goes with its parent.
  auto* pane = new Recorder;
  pane->SetParent(&w);
  ASSERT_TRUE(pane->Create());
  pane->Show(SW_SHOW);
  TestDriver::ProcessMessages();
  const std::string errors = ErrorOutput([&] {
    // Zero width or height must give an empty client rectangle; invalidating each size shows
    // painting stays quiet while empty, and the last size grows it back.
    for (const TSize& s : {TSize(0, 0), TSize(60, 0), TSize(0, 40), TSize(60, 50)}) {
      pane->SetSize(s.cx, s.cy);  // as the parent's layout sizes it
      TestDriver::ProcessMessages();
      EXPECT_EQ(pane->GetClientRect().IsEmpty(), s.cx == 0 || s.cy == 0);
      pane->Invalidate();
      TestDriver::ProcessMessages();
    }
  });
  EXPECT_EQ(errors, "");
  EXPECT_EQ(pane->GetClientRect(), TRect(0, 0, 60, 50));
  EXPECT_EQ(TestDriver::Pixel(*pane, 55, 45), RGB(255, 255, 255));
}

TEST_F(WindowTest, ClassCursor) {
  HCURSOR cross = LoadCursor(IDC_CROSS);
  ASSERT_NE(cross, nullptr);
  // SetClassCursor returns the cursor it replaced, nullptr when none was set; loading the same id
  // again gives the same handle, and an unknown id gives nullptr.
  EXPECT_EQ(w.SetClassCursor(cross), nullptr);
  EXPECT_EQ(w.SetClassCursor(LoadCursor(IDC_ARROW)), cross);
  EXPECT_EQ(CursorId(w.GetClassCursor()), IDC_ARROW);
  EXPECT_EQ(LoadCursor(IDC_CROSS), cross);  // shared
  EXPECT_EQ(LoadCursor(4711), nullptr);
  UseResources(ArdentaResources);
  HCURSOR tool = LoadCursor(21693);  // a cursor resource
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(CursorId(tool), 21693u);
  w.SetClassCursor(tool);
  EXPECT_EQ(w.GetClassCursor(), tool);
}

// Children belong to their parent; destroying the parent's system window takes
// the children's with it.
TEST(WindowTree, ChildrenGoWithTheirParent) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TApplication app("Test");
  auto* parent = new TWindow(nullptr, "parent");
  auto* child = new Recorder;
  child->SetParent(parent);
  ASSERT_TRUE(parent->Create());
  // Creating the parent also creates the child's system window, which Destroy takes away while
  // leaving the child in the parent's list.
  EXPECT_NE(child->GetHandle(), nullptr);
  parent->Destroy();
  EXPECT_EQ(child->GetHandle(), nullptr);
  EXPECT_EQ(parent->Children().size(), 1u);
  delete parent;  // deletes the child
  TestDriver::ProcessMessages();
  TestDriver::Stop();
}

// A modal loop inside a command; a second one inside it; each ends with its own
// result, and messages keep flowing inside them.
class ModalWindow : public TWindow {
 public:
  std::vector<std::string> log;
  // Command 10 posts 11 and enters a modal loop, which runs 11; 11 posts 12 and enters a second
  // loop; 12 logs depth 2 and ends it with 5, so 11 logs 5 at depth 1 and ends the outer loop with
  // 7, which 10 logs at depth 0.
  bool EvCommand(unsigned id, HWND, unsigned) override {
    TApplication* app = TApplication::Current();
    if (id == 10) {
      PostMessage(WM_COMMAND, 11, 0);
      int r = app->BeginModal(nullptr);
      log.push_back("outer " + std::to_string(r) + " depth " + std::to_string(app->ModalDepth()));
    } else if (id == 11) {
      PostMessage(WM_COMMAND, 12, 0);
      int r = app->BeginModal(nullptr);
      log.push_back("inner " + std::to_string(r) + " depth " + std::to_string(app->ModalDepth()));
      app->EndModal(7);
    } else if (id == 12) {
      log.push_back("depth " + std::to_string(app->ModalDepth()));
      app->EndModal(5);
    }
    return true;
  }
};

TEST(ModalLoops, Nest) {
  TestDriver::AnswerMessageBoxes(nullptr);
  TApplication app("Test");
  ModalWindow w;
  ASSERT_TRUE(w.Create());
  TestDriver::SendCommand(w, 10);
  EXPECT_EQ(w.log, (std::vector<std::string>{"depth 2", "inner 5 depth 1", "outer 7 depth 0"}));
  TestDriver::Stop();
}

}  // namespace
