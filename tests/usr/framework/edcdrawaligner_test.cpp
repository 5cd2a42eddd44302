// The aligner and the stock creator on the plan: segments dragged with the
// mouse, the alignment dialog answered by script, objects and pixels read back.
#include "usr/framework/edcdrawaligner.h"

#include "platform/dialog.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcdrawselector.h"
#include "usr/framework/edcdrawstockcreator.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int kParams = 0;

class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(nullptr, 0);
    Host().tools = {{EDC_DRAWSELECTORID, &selector}};
  }
  void TearDown() override {
    Host().SetTool(nullptr, 0);
    TestDriver::StopDialogs();
    TestDriver::Stop();
    TestDriver::Reset();
  }
  TPoint At(double x, double y) const { return Host().axes.PointToPixel(AgPOINT(x, y, 0)); }
  TEdcDrawRect* Rect(double x, double y, double w, double h) {
    TEdcDrawCreation c;
    c.type = 1;
    c.kind = 2;
    c.points.Insert(AgPOINT(x, y, 0));
    c.points.Insert(AgPOINT(x + w, y + h, 0));
    return Host().Add(new TEdcDrawRect(c));
  }
  // Widths 1, 2, 1 scattered over the plan, all selected, the first current.
  std::vector<TEdcDrawRect*> Three() {
    std::vector<TEdcDrawRect*> r = {Rect(3, 2, 1, 1), Rect(6, 4, 2, 1), Rect(10, 1, 1, 1)};
    for (TEdcDrawRect* p : r) Host().layer.Select(p, true, nullptr);
    Host().layer.SetCurrent(r[0], nullptr);
    Host().UpdatePass();
    return r;
  }
  std::vector<COLORREF> Snapshot() {
    TestDriver::ProcessMessages();
    std::vector<COLORREF> px;
    for (int y = 0; y < 250; y++)
      for (int x = 0; x < 310; x++) px.push_back(TestDriver::Pixel(Host(), x, y));
    return px;
  }
  static int Differences(const std::vector<COLORREF>& x, const std::vector<COLORREF>& y) {
    int n = 0;
    for (size_t i = 0; i < x.size(); i++) n += x[i] != y[i];
    return n;
  }

  TEdcDrawSelector selector{EDC_DRAWSELECTORID, 21690, 21691};
  TEdcDrawAligner aligner{EDC_CM_DRAWALIGNER, 21692, EDC_DRAWSELECTORID};
  TEdcDrawStockCreator stock{21511, 21693, 0};
};

TEST_F(Tools, TheAlignCommandLeadsToTheAlignerWhoseDialogAlignsAndHandsBack) {
  std::vector<TEdcDrawRect*> r = Three();
  Host().tools.push_back({EDC_CM_DRAWALIGNER, &aligner});
  TestDriver::SendCommand(Host(), EDC_CM_DRAWALIGN);
  TestDriver::ProcessMessages();
  ASSERT_EQ(Host().activeId, unsigned(EDC_CM_DRAWALIGNER));
  EXPECT_EQ(Host().GetClassCursor(), aligner.GetCursor());

  TestDriver::ControlState count, x1, y1, x2, y2;
  TestDriver::QueueDialog([&](TDialog& d) {
    count = TestDriver::ReadControl(d, 101);
    x1 = TestDriver::ReadControl(d, 102);
    y1 = TestDriver::ReadControl(d, 103);
    x2 = TestDriver::ReadControl(d, 104);
    y2 = TestDriver::ReadControl(d, 105);
    EXPECT_TRUE(TestDriver::ClickButton(d, 112));  // stretch
    EXPECT_TRUE(TestDriver::ClickButton(d, 116));  // equal gaps
    TestDriver::ClickButton(d, IDOK);
  });
  Input::DragLeft(At(0, 0), At(10, 0));
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].resId, 21521u);
  EXPECT_EQ(TestDriver::Dialogs()[0].result, IDOK);
  // The segment in world metres; the count shown and not to be changed.
  EXPECT_EQ(x1.text, "0");
  EXPECT_EQ(y1.text, "0");
  EXPECT_EQ(x2.text, "10");
  EXPECT_EQ(y2.text, "0");
  EXPECT_EQ(count.text, "3");
  EXPECT_FALSE(count.enabled);
  // Gap (10 - 4) / 2 = 3: centres at 0.5, 5 and 9.5 on the segment.
  const double xs[] = {0.5, 5, 9.5};
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(r[i]->GetCentre().x, xs[i], 1e-9) << i;
    EXPECT_NEAR(r[i]->GetCentre().y, 0, 1e-9) << i;
  }
  TestDriver::ProcessMessages();
  EXPECT_EQ(Host().activeId, unsigned(EDC_DRAWSELECTORID));
  // Painted where they now are: the middle one's bottom edge at y -0.5.
  EXPECT_EQ(Input::Pixel(At(5, -0.5)), RGB(0, 255, 0));
}

TEST_F(Tools, AlignerWithoutASegmentOrACurrentObject) {
  std::vector<TEdcDrawRect*> r = Three();
  Host().SetTool(&aligner, EDC_CM_DRAWALIGNER);
  // A click: no dialog, the aligner stays.
  Input::Click(At(5, 5));
  TestDriver::ProcessMessages();
  EXPECT_TRUE(TestDriver::Dialogs().empty());
  EXPECT_TRUE(Host().commands.empty());
  EXPECT_EQ(Host().activeId, unsigned(EDC_CM_DRAWALIGNER));
  // Released outside the window: nothing is done either.
  Input::Down(At(1, 1));
  Input::Move(At(4, 1));
  TestDriver::Mouse(Host(), WM_MOUSEMOVE, MK_LBUTTON, TPoint(-20, 40));
  Input::Up(TPoint(-25, 40));
  TestDriver::ProcessMessages();
  EXPECT_TRUE(TestDriver::Dialogs().empty());
  EXPECT_EQ(Host().activeId, unsigned(EDC_CM_DRAWALIGNER));
  // A right press during the drag only cancels; its release does nothing.
  Input::Down(At(1, 1));
  Input::Move(At(4, 1));
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, MK_LBUTTON, Input::Client(At(4, 1)));
  Input::Up(At(4, 1), MK_RBUTTON);
  Input::RUp(At(4, 1));
  TestDriver::ProcessMessages();
  EXPECT_TRUE(TestDriver::Dialogs().empty());
  EXPECT_EQ(Host().activeId, unsigned(EDC_CM_DRAWALIGNER));
  // Cancel in the dialog changes nothing, and the tool is done all the same.
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDCANCEL); });
  Input::DragLeft(At(1, 1), At(4, 1));
  TestDriver::ProcessMessages();
  EXPECT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_NEAR(r[1]->GetCentre().x, 7, 1e-12);
  EXPECT_EQ(Host().activeId, unsigned(EDC_DRAWSELECTORID));
  // Without a current object the aligner hands back at once.
  Host().layer.SetCurrent(nullptr, nullptr);
  Host().SetTool(&aligner, EDC_CM_DRAWALIGNER);
  Input::DragLeft(At(1, 1), At(4, 1));
  TestDriver::ProcessMessages();
  EXPECT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(Host().activeId, unsigned(EDC_DRAWSELECTORID));
  // A right click hands back too.
  Host().SetTool(&aligner, EDC_CM_DRAWALIGNER);
  Input::RDown(At(2, 2));
  Input::RUp(At(2, 2));
  TestDriver::ProcessMessages();
  EXPECT_EQ(Host().activeId, unsigned(EDC_DRAWSELECTORID));
}

TEST_F(Tools, AlignerShiftAndFeedback) {
  Three();
  Host().tools.clear();  // the aligner stays: the screen is compared with its own
  Host().SetTool(&aligner, EDC_CM_DRAWALIGNER);
  const std::vector<COLORREF> before = Snapshot();
  const TPoint a(60, 100);
  Input::Down(a);
  Input::Move(TPoint(a.x + 30, a.y + 30), MK_LBUTTON | MK_SHIFT);  // equal extents: horizontal
  EXPECT_EQ(aligner.GetEnd(), TPoint(a.x + 30, a.y));
  Input::Move(TPoint(a.x + 10, a.y + 30), MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(aligner.GetEnd(), TPoint(a.x, a.y + 30));
  Input::Move(TPoint(a.x + 100, a.y));
  // The segment and, below its start, the mark: a triangle of height 7 whose tip
  // lies 2 pixels under the start.
  EXPECT_EQ(Input::Pixel(TPoint(a.x + 50, a.y)), RGB(0, 0, 0));
  EXPECT_EQ(Input::Pixel(TPoint(a.x, a.y + 6)), RGB(0, 0, 0));
  EXPECT_EQ(Input::Pixel(TPoint(a.x, a.y - 3)), RGB(255, 255, 255));
  // Back on the start: a segment of no length shows nothing at all.
  Input::Move(a);
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  Input::Move(TPoint(a.x + 100, a.y + 40));
  EXPECT_GT(Differences(before, Snapshot()), 0);
  // Leaving removes it, coming back shows it again, the release removes it.
  TestDriver::Mouse(Host(), WM_MOUSEMOVE, MK_LBUTTON, TPoint(-20, 40));
  EXPECT_EQ(Differences(before, Snapshot()), 0);
  Input::Move(TPoint(a.x + 100, a.y + 40));
  EXPECT_GT(Differences(before, Snapshot()), 0);
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDCANCEL); });
  Input::Up(TPoint(a.x + 100, a.y + 40));
  EXPECT_EQ(Differences(before, Snapshot()), 0);
}

TEST_F(Tools, StockCreatorMakesOneByClickAndARowByDrag) {
  Host().layer.params = &kParams;
  Host().SetTool(&stock, 21511);
  EXPECT_EQ(stock.GetParams(), &kParams);
  // A click: one object, selected and current, its centre on the point.
  Input::Click(At(5, 5));
  ASSERT_EQ(Host().layer.GetCount(), 1);
  auto* one = dynamic_cast<TEdcDrawRect*>(Host().layer.GetCurrent());
  ASSERT_NE(one, nullptr);
  EXPECT_NEAR(one->GetCentre().x, 5, 1e-12);
  EXPECT_NEAR(one->GetCentre().y, 5, 1e-12);
  EXPECT_EQ(Host().layer.GetSelectedCount(), 1);
  EXPECT_EQ(Host().layer.lastCreation.type, 21511u);
  EXPECT_EQ(Host().layer.lastCreation.kind, 0u);
  // A drag: the dialog asks for the count; five along the segment, in the order
  // made, all selected, none current, turned along the segment.
  TestDriver::ControlState stretch, order, rotate;
  TestDriver::QueueDialog([&](TDialog& d) {
    stretch = TestDriver::ReadControl(d, 112);
    order = TestDriver::ReadControl(d, 117);
    rotate = TestDriver::ReadControl(d, 121);
    TestDriver::Type(d, 101, "5");
    TestDriver::ClickButton(d, IDOK);
  });
  Input::DragLeft(At(1, 8), At(9, 8));
  EXPECT_EQ(stretch.check, BST_CHECKED);
  EXPECT_FALSE(stretch.enabled);
  EXPECT_EQ(order.check, BST_UNCHECKED);
  EXPECT_FALSE(order.enabled);
  EXPECT_EQ(rotate.check, BST_CHECKED);
  ASSERT_EQ(Host().layer.GetCount(), 6);
  EXPECT_EQ(Host().layer.GetSelectedCount(), 5);
  EXPECT_EQ(Host().layer.GetCurrent(), nullptr);
  EXPECT_FALSE(Host().layer.IsSelected(one));
  double x = 1;
  for (TEdcSprite* s = Host().layer.GetFirstSelected(); s; s = Host().layer.GetNextSelected(s), x += 2) {
    auto* p = static_cast<TEdcDrawRect*>(s);
    EXPECT_NEAR(p->GetCentre().x, x, 1e-9);
    EXPECT_NEAR(p->GetCentre().y, 8, 1e-9);
  }
  EXPECT_EQ(x, 11);
  // Cancel makes nothing and leaves the selection; the tool stays.
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::ClickButton(d, IDCANCEL); });
  Input::DragLeft(At(1, 2), At(9, 2));
  EXPECT_EQ(Host().layer.GetCount(), 6);
  EXPECT_EQ(Host().layer.GetSelectedCount(), 5);
  TestDriver::ProcessMessages();
  EXPECT_TRUE(Host().commands.empty());
  EXPECT_EQ(Host().activeId, 21511u);
}

// Spread by an entered distance, objects could end beyond what the document
// holds: the alignment and the row of new objects are refused with the range
// message of the document's limit, and nothing changes.
TEST_F(Tools, SpreadsBeyondWhatTheDocumentHoldsAreRefusedAndChangeNothing) {
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox&) { return IDOK; });
  std::vector<TEdcDrawRect*> r = Three();
  Host().planLimit = 100;
  Host().tools.push_back({EDC_CM_DRAWALIGNER, &aligner});
  auto spread = [](const char* distance, const char* count) {
    return [=](TDialog& d) {
      if (count != nullptr) TestDriver::Type(d, 101, count);
      // Stretched (fixed when creating), by the distance entered.
      for (int id : {112, 118})
        if (TestDriver::ReadControl(d, id).check != BST_CHECKED) TestDriver::ClickButton(d, id);
      TestDriver::Type(d, 120, distance);
      TestDriver::ClickButton(d, IDOK);
      EXPECT_EQ(d.GetHandle(), nullptr) << "the fields are within the limit";
    };
  };
  struct Case { const char* distance; bool refused; };
  for (const Case& c : {Case{"60", true}, Case{"40", false}}) {
    SCOPED_TRACE(c.distance);
    TestDriver::Reset();
    const AgPOINT before = r[2]->GetCentre();
    TestDriver::SendCommand(Host(), EDC_CM_DRAWALIGN);
    TestDriver::ProcessMessages();
    TestDriver::QueueDialog(spread(c.distance, nullptr));
    Input::DragLeft(At(0, 0), At(10, 0));
    if (c.refused) {
      ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
      EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Man erwartet eine Dezimalzahl von -100 bis 100.");
      EXPECT_EQ(r[2]->GetCentre().x, before.x);
      EXPECT_EQ(r[2]->GetCentre().y, before.y);
    } else {
      EXPECT_TRUE(TestDriver::MessageBoxes().empty());
      EXPECT_NEAR(r[2]->GetCentre().x, 80, 1e-9);
    }
    TestDriver::ProcessMessages();
  }
  // A row of five new objects 30 m apart would reach 120 m: none is made.
  Host().layer.params = &kParams;
  Host().SetTool(&stock, 21511);
  TestDriver::Reset();
  TestDriver::QueueDialog(spread("30", "5"));
  Input::DragLeft(At(1, 8), At(9, 8));
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  EXPECT_EQ(Host().layer.GetCount(), 3);
  TestDriver::QueueDialog(spread("15", "5"));
  Input::DragLeft(At(1, 8), At(9, 8));
  EXPECT_EQ(Host().layer.GetCount(), 8);
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u);
}

TEST_F(Tools, StockCreatorWithoutParametersMakesNothing) {
  Host().SetTool(&stock, 21511);
  EXPECT_EQ(stock.GetParams(), nullptr);
  Input::Click(At(5, 5));
  TestDriver::QueueDialog([](TDialog& d) {
    TestDriver::Type(d, 101, "3");
    TestDriver::ClickButton(d, IDOK);
  });
  Input::DragLeft(At(1, 8), At(9, 8));
  EXPECT_EQ(Host().layer.GetCount(), 0);
  // One message per refusal; the row stops at the first.
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 2u);
  EXPECT_EQ(Host().layer.creations, 2);
  // A right click asks for the parameters again; then creation works.
  Host().layer.params = &kParams;
  Input::RDown(At(5, 5));
  Input::RUp(At(5, 5));
  ASSERT_EQ(Host().layer.paramRequests.size(), 2u);
  EXPECT_FALSE(Host().layer.paramRequests[1].activating);
  Input::Click(At(5, 5));
  EXPECT_EQ(Host().layer.GetCount(), 1);
  // Deactivated, the tool forgets them.
  Host().SetTool(nullptr, 0);
  EXPECT_EQ(stock.GetParams(), nullptr);
}

}  // namespace
