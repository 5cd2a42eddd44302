/*
 * Builds the main decorated frame from the Ardenta resources and checks what it shows: caption,
 * icon, menu, tool bar and status bar, and their layout. Every command state shown comes from the
 * client TestDoc's enabler, and chosen or clicked commands reach it only when
 * TestDriver::ProcessMessages runs the queue. SetUp selects the resources before anything loads a
 * menu, icon or tool bar, inserts both bars before Create, and registers the status bar so the
 * app-wide status functions reach it; TearDown unregisters it before stopping the driver.
 */
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A document window that enables a few commands and records those it gets.
class TestDoc : public TWindow {
 public:
  // Commands in arrival order, so tests can compare them with the order they were posted.
  std::vector<unsigned> commands;
  // Read on every enabler call, so a test can change it and see menu or buttons follow on the next
  // RunIdle or MenuItems; 1503 is both enabled and checked.
  std::set<unsigned> enabled{20001, 20003, 21011, 1525, 1503};
  std::set<unsigned> checked{1503};
  bool EvCommand(unsigned id, HWND, unsigned) override {
    commands.push_back(id);
    return true;
  }
  void EvCommandEnable(TCommandEnabler& ce) override {
    // Neither Enable nor SetCheck is called for 2001.
    if (ce.GetId() == 2001) return;  // unanswered
    ce.Enable(enabled.count(ce.GetId()) > 0);
    // Only checked ids get SetCheck; the menu test expects an item never checked to show no check
    // box at all.
    if (checked.count(ce.GetId())) ce.SetCheck(TCommandEnabler::Checked);
  }
};

// One gadget per entry of tool bar resource 1000, in resource order, which gives the
// "B|BB||B||BBBB|BB" layout checked below. EXPECT rather than ASSERT, so a missing resource leaves
// an empty bar instead of returning early.
TControlBar* BuildBar() {
  auto* bar = new TControlBar;
  ResToolBar res;
  EXPECT_TRUE(LoadToolBarResource(1000, res));
  for (const ResToolBarGadget& g : res.gadgets)
    bar->Insert(g.separator ? static_cast<TGadget*>(new TSeparatorGadget) : new TButtonGadget(g.bitmap, g.command));
  return bar;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    TestDriver::AnswerMessageBoxes(nullptr);
    doc = new TestDoc;
    frame = new TDecoratedFrame(nullptr, "Ardenta", doc);
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->AssignMenu(1000));
    ASSERT_TRUE(frame->SetIcon(1030));
    status = new TStatusBar(nullptr, TStatusBar::None);
    bar = BuildBar();
    frame->Insert(*status, TDecoratedFrame::Bottom);
    frame->Insert(*bar, TDecoratedFrame::Top);
    RegisterAppStatusBar(status);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOW);
    // Lets the messages queued by Create and Show run, so each test starts from a shown, laid-out
    // frame.
    TestDriver::ProcessMessages();
  }
  void TearDown() override {
    RegisterAppStatusBar(nullptr);
    TestDriver::Stop();
  }
  TApplication app{"Ardenta"};  // owns the frame, which owns the rest
  TestDoc* doc = nullptr;
  TDecoratedFrame* frame = nullptr;
  TStatusBar* status = nullptr;
  TControlBar* bar = nullptr;
};

TEST_F(FrameTest, ShowsCaptionIconAndRefusesUnknownResources) {
  EXPECT_EQ(TestDriver::Caption(*frame), "Ardenta");
  frame->SetWindowText("Ardenta - neu");
  EXPECT_EQ(TestDriver::Caption(*frame), "Ardenta - neu");
  EXPECT_EQ(frame->GetIconId(), 1030u);
  EXPECT_FALSE(frame->AssignMenu(4711));
  EXPECT_FALSE(frame->SetIcon(4711));
  EXPECT_EQ(AppMainWindow(), frame);
}

TEST_F(FrameTest, MenuHasEveryItemWithStatesFromTheClient) {
  std::vector<TestDriver::MenuItemState> items = TestDriver::MenuItems(*frame);
  std::vector<std::string> bar;
  std::vector<unsigned> ids;
  int separators = 0;
  for (const auto& it : items) {
    if (it.depth == 0) bar.push_back(it.text);
    // Popups and separators have id 0 and are left out of the id list.
    if (it.id) ids.push_back(it.id);
    separators += it.separator;
    if (it.id) {
      EXPECT_EQ(it.enabled, doc->enabled.count(it.id) > 0) << it.id;
      EXPECT_EQ(it.checked, doc->checked.count(it.id) > 0) << it.id;
      EXPECT_EQ(it.checkable, it.checked) << it.id << ": a plain command shows no check box";
    }
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"&Datei", "D&okument", "&Erg\xE4nzungen", "&Hilfe"}));
  EXPECT_EQ(ids, (std::vector<unsigned>{20003, 20005, 20007, 20009, 20011, 20013, 20001, 20023, 20019, 1503, 1505,
                                         1507, 1509, 1523, 1527, 21003, 1511, 1513, 1517, 1519, 1521}));
  EXPECT_EQ(separators, 5);
  auto katalog = std::find_if(items.begin(), items.end(), [](const auto& it) { return it.text == "&Kataloge"; });
  ASSERT_NE(katalog, items.end());
  EXPECT_TRUE(katalog->popup);
  EXPECT_EQ(katalog->depth, 1);
  EXPECT_TRUE(katalog->enabled);
  // An item unchecked again loses its check box with the mark.
  doc->checked.clear();
  for (const auto& it : TestDriver::MenuItems(*frame)) {
    if (it.id == 1503) {
      EXPECT_FALSE(it.checkable || it.checked);
    }
  }
}

TEST_F(FrameTest, ChosenMenuItemReachesTheClientFromTheQueue) {
  EXPECT_TRUE(TestDriver::ChooseMenuItem(*frame, 20003));
  // ChooseMenuItem only posts the command; nothing arrives before ProcessMessages.
  EXPECT_TRUE(doc->commands.empty());
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands, (std::vector<unsigned>{20003}));
  // Refused because 20005 is not in doc->enabled, so nothing is posted.
  EXPECT_FALSE(TestDriver::ChooseMenuItem(*frame, 20005));  // disabled
  EXPECT_FALSE(TestDriver::ChooseMenuItem(*frame, 4711));
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands.size(), 1u);
  // Enabled without RunIdle: the choice must consult the enabler at that moment, even for an item
  // in a submenu.
  doc->enabled.insert(1513);  // in a submenu
  EXPECT_TRUE(TestDriver::ChooseMenuItem(*frame, 1513));
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands, (std::vector<unsigned>{20003, 1513}));
}

TEST_F(FrameTest, ToolBarButtonsStartDisabledAndFollowTheEnablers) {
  std::vector<TestDriver::ToolButtonState> before = TestDriver::ToolButtons(*bar);
  std::string layout;
  for (const auto& b : before) {
    layout += b.separator ? '|' : 'B';
    if (!b.separator) {
      EXPECT_FALSE(b.enabled) << b.id;
    }
  }
  EXPECT_EQ(layout, "B|BB||B||BBBB|BB");  // ten buttons in five groups
  TRect glyph = before[0].bounds;
  // Sampled before RunIdle, while every button is still disabled; the same point is compared after
  // everything is disabled again.
  COLORREF disabledLook = TestDriver::Pixel(*bar, glyph.left + 13, glyph.top + 12);
  // Idle processing runs the enablers for the tool bar buttons.
  TestDriver::RunIdle();
  for (const auto& b : TestDriver::ToolButtons(*bar)) {
    if (!b.separator) {
      EXPECT_EQ(b.enabled, doc->enabled.count(b.id) > 0) << b.id;
    }
  }
  // The enabled glyph looks different from the embossed one.
  std::vector<COLORREF> enabled, disabled;
  for (int y = glyph.top; y < glyph.bottom; ++y)
    for (int x = glyph.left; x < glyph.right; ++x) enabled.push_back(TestDriver::Pixel(*bar, x, y));
  doc->enabled.clear();
  TestDriver::RunIdle();
  for (int y = glyph.top; y < glyph.bottom; ++y)
    for (int x = glyph.left; x < glyph.right; ++x) disabled.push_back(TestDriver::Pixel(*bar, x, y));
  EXPECT_NE(enabled, disabled);
  EXPECT_EQ(TestDriver::Pixel(*bar, glyph.left + 13, glyph.top + 12), disabledLook);
}

TEST_F(FrameTest, ClickingAnEnabledButtonPostsItsCommand) {
  TestDriver::RunIdle();
  std::vector<TestDriver::ToolButtonState> buttons = TestDriver::ToolButtons(*bar);
  auto center = [](const TRect& r) { return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  TestDriver::Click(*bar, center(buttons[0].bounds));   // 21011, enabled
  // Its command is not in doc->enabled, so the click must post nothing.
  TestDriver::Click(*bar, center(buttons[2].bounds));   // 21511, disabled
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands, (std::vector<unsigned>{21011}));
}

TEST_F(FrameTest, HintOfTheButtonUnderThePointerShowsInTheStatusBar) {
  SetAppStatusText("Bereit");
  std::vector<TestDriver::ToolButtonState> buttons = TestDriver::ToolButtons(*bar);
  ASSERT_FALSE(buttons.empty());
  TRect r = buttons.back().bounds;  // 1525
  TestDriver::Mouse(*bar, WM_MOUSEMOVE, 0, TPoint(r.left + 3, r.top + 3));
  // The hint text is the status string of the button's command, 1525.
  EXPECT_EQ(TestDriver::StatusText(*status), "Befehl zur Aktualisierung (Berechnung)");
  TestDriver::MouseLeave(*bar);
  EXPECT_EQ(TestDriver::StatusText(*status), "Bereit");
}

TEST_F(FrameTest, StatusTextAppearsInTheBarAtOnce) {
  TRect client = status->GetClientRect();
  // Counts pure black pixels in the first 200 columns of the bar.
  auto ink = [&] {
    int n = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < 200; ++x) n += TestDriver::Pixel(*status, x, y) == RGB(0, 0, 0);
    return n;
  };
  int blank = ink();
  EXPECT_TRUE(AppHasStatusBar());
  EXPECT_TRUE(SetAppStatusText("Berechnung l\xE4uft"));
  EXPECT_EQ(TestDriver::StatusText(*status), "Berechnung l\xE4uft");
  // Checked without ProcessMessages: the text must be painted before SetAppStatusText returns, and
  // more than 20 extra black pixels show that it was.
  EXPECT_GT(ink(), blank + 20);
  EXPECT_TRUE(SetAppStatusText(nullptr));
  EXPECT_EQ(TestDriver::StatusText(*status), "");
  EXPECT_EQ(ink(), blank);
}

TEST_F(FrameTest, BarsLieAlongTheirEdgesAndTheClientFillsTheRest) {
  TestDriver::Resize(*frame, 640, 480);
  // Lets the resize messages run so the frame lays out its bars and client.
  TestDriver::ProcessMessages();
  TRect f = frame->GetWindowRect(), t = bar->GetWindowRect(), c = doc->GetWindowRect(), s = status->GetWindowRect();
  EXPECT_LT(t.top, c.top);
  EXPECT_LE(t.bottom, c.top);
  EXPECT_LE(c.bottom, s.top);
  EXPECT_EQ(s.bottom, f.bottom);
  EXPECT_EQ(c.Width(), f.Width());
  EXPECT_EQ(t.Width(), f.Width());
  EXPECT_GT(c.Height(), 300);
  EXPECT_EQ(doc->GetClientRect().Size(), c.Size());
}

TEST_F(FrameTest, DestroyingTheClientClosesTheFrame) {
  doc->Destroy();
  EXPECT_EQ(frame->GetHandle(), nullptr);
  EXPECT_EQ(AppMainWindow(), nullptr);
  // With the frame gone, SetAppStatusText reports failure instead of drawing.
  EXPECT_FALSE(SetAppStatusText("x"));  // the bar has no system window left
}

}  // namespace
