/*
 * Exercises the zoom command's dialog on a test document holding four blocks. Most tests queue a
 * script that TestDriver runs against the dialog once it opens, send CM_EDCZOOM, and then check
 * the recorded dialogs and the document's zoom and scroll state. Control 100 is the field holding
 * the presets and any typed percentage. TearDown empties the block list one block at a time, so
 * each test starts with only the blocks SetUp inserts.
 */
#include "usr/framework/edczoomdlg.h"

#include "platform/dialog.h"
#include "platform/scroller.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

struct ZoomDialog : ::testing::Test {
  TestDoc& d = Fresh();
  void SetUp() override {
    // Four blocks give the document content, and Update(0) lays them out before any test scrolls
    // or zooms.
    for (int i = 0; i < 4; ++i) d.InsertBlocks(new TestBlock("B", 6, 9));
    d.Update(0);
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    // CloseBlock leaves a block that a test entered, as EnteredBlockHasPresetsOfItsOwn does,
    // before the blocks are deleted.
    d.CloseBlock();
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
  }
};

TEST_F(ZoomDialog, PickingAPresetZoomsAndKeepsTheViewsCorner) {
  // Scrolling away from the origin first means the corner check at the end compares a non-trivial
  // position.
  d.GetScroller()->ScrollTo(0, 2000);
  const TPoint corner = d.GetScrollOrigin();
  std::vector<std::string> shown;
  TestDriver::QueueDialog([&](TDialog& dlg) {
    TestDriver::ControlState list = TestDriver::ReadControl(dlg, 100);
    shown = list.entries;
    // An ASSERT inside the script returns only from the lambda, so the test body's own checks
    // still run afterwards.
    ASSERT_FALSE(list.entries.empty());
    EXPECT_EQ(list.text, list.entries[0]) << "the current preset stands in the field";
    // Each preset shows whole in the field ("standardm\xE4\xDFig (219%)" the longest).
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      // Each entry is selected in turn so that TextFaults reports, per preset, any text the field
      // cannot show whole.
      EXPECT_TRUE(TestDriver::SelectEntry(dlg, 100, int(i)));
      for (const std::string& fault : TestDriver::TextFaults(dlg)) ADD_FAILURE() << fault;
    }
    // Ending on entry 1, which shown[1] says is "keine (100%)", gives the checks below index 1 and
    // scale 1.0.
    EXPECT_TRUE(TestDriver::SelectEntry(dlg, 100, 1));
    EXPECT_TRUE(TestDriver::ClickButton(dlg, IDOK));
  });
  TestDriver::SendCommand(d, CM_EDCZOOM);
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].resId, 20100u);
  // The literal is split so that the hex escape ends before the letter that follows it.
  EXPECT_EQ(TestDriver::Dialogs()[0].caption, "Vergr\xF6\xDF" "erung");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "keine (100%)");
  EXPECT_EQ(d.DocZoom().CurrentIndex(), 1);
  EXPECT_DOUBLE_EQ(d.GetScale(), 1.0);
  // One pixel of tolerance allows for rounding when the scroll origin is recomputed at the new
  // scale.
  EXPECT_NEAR(d.GetScrollOrigin().y, corner.y, 1) << "the document point at the corner stays there";
}

TEST_F(ZoomDialog, TypedTextBecomesTheCustomPercentage) {
  struct Case { const char* typed; double scale; };
  // "150%" reads as 1.5, text with no number gives 1.0, and leading blanks without a percent sign
  // still read 40 as 0.4.
  const Case cases[] = {{"150%", 1.5}, {"abc", 1.0}, {"  40", 0.4}};
  // The cases share one document and run in order, so "abc" starts from 1.5; its 1.0 result shows
  // that unreadable text does not keep the previous scale.
  for (const Case& c : cases) {
    TestDriver::QueueDialog([&](TDialog& dlg) {
      EXPECT_TRUE(TestDriver::Type(dlg, 100, c.typed));
      TestDriver::PressEnter(dlg);
    });
    TestDriver::SendCommand(d, CM_EDCZOOM);
    EXPECT_EQ(d.DocZoom().CurrentIndex(), -1) << c.typed;
    EXPECT_DOUBLE_EQ(d.GetScale(), c.scale) << c.typed;
  }
  TestDriver::QueueDialog([&](TDialog& dlg) {
    EXPECT_EQ(TestDriver::ReadControl(dlg, 100).text, "40%") << "a custom percentage stands in the field";
    TestDriver::Type(dlg, 100, "300");
    // Escape closes the dialog with "300" typed, and the scale must stay at 0.4.
    TestDriver::PressEscape(dlg);
  });
  TestDriver::SendCommand(d, CM_EDCZOOM);
  EXPECT_DOUBLE_EQ(d.GetScale(), 0.4) << "Cancel changes nothing";
}

TEST_F(ZoomDialog, EnteredBlockHasPresetsOfItsOwn) {
  // Entering the first block switches the dialog to that block's own presets, of which there are
  // three.
  d.EnterBlock(d.GetBlocks());
  d.Update(0);
  std::size_t entries = 0;
  TestDriver::QueueDialog([&](TDialog& dlg) {
    entries = TestDriver::ReadControl(dlg, 100).entries.size();
    TestDriver::SelectEntry(dlg, 100, 2);
    TestDriver::ClickButton(dlg, IDOK);
  });
  TestDriver::SendCommand(d, CM_EDCZOOM);
  EXPECT_EQ(entries, 3u);
  EXPECT_EQ(d.BlockZoom().CurrentIndex(), 2);
  EXPECT_EQ(d.DocZoom().CurrentIndex(), 0) << "the document's presets are untouched";
  // The preset's percentage, divided by 100, becomes the scale.
  EXPECT_DOUBLE_EQ(d.GetScale(), d.BlockZoom().PresetPercent(2) / 100.0);
}

TEST_F(ZoomDialog, WithoutADocumentThereIsNoDialog) {
  // With a null path the command opens no dialog at all.
  d.SetPath(nullptr);
  TestDriver::SendCommand(d, CM_EDCZOOM);
  EXPECT_TRUE(TestDriver::Dialogs().empty());
  // A non-null path is put back before TearDown runs.
  d.SetPath("");
}

}  // namespace
