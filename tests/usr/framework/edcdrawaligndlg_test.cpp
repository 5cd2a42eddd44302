// The alignment dialog run by the drawing layer, answered by script: which
// controls its choices enable, the pictures and texts that follow them, the
// request it makes, and what it refuses.
#include "usr/framework/edcdrawaligndlg.h"

#include "platform/dialog.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "usr/framework/edcdrawalign.h"
#include "usr/framework/edcdrawalignparams.h"
#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using TestDriver::ReadControl;

// Each test runs the drawing layer's alignment dialog over three selected 1 by 1 rectangles at x
// 1, 4 and 7, with the segment from (0, 0) to (10, 0). A queued script answers the dialog, and the
// spec member receives the request.
class AlignDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().Restart(nullptr, EDC_DRAWSELECTORID);
    for (double x : {1.0, 4.0, 7.0}) {
      TEdcDrawCreation c;
      c.type = 1;
      c.kind = 2;
      c.points.Insert(AgPOINT(x, 1, 0));
      c.points.Insert(AgPOINT(x + 1, 2, 0));
      // Selecting all three rectangles makes the dialog show a count of 3.
      Host().layer.Select(Host().Add(new TEdcDrawRect(c)), true, nullptr);
    }
  }
  void TearDown() override {
    // Clears queued scripts, running dialogs and recorded message boxes, so nothing carries into
    // the next test.
    TestDriver::StopDialogs();
    TestDriver::Stop();
    TestDriver::Reset();
  }
  // Passing count puts the dialog in creation mode, where it asks for the count; the result is
  // true when the dialog ends with OK and false on cancel.
  bool Run(TestDriver::DialogScript script, int* count = nullptr) {
    TestDriver::QueueDialog(std::move(script));
    return Host().layer.RunAlignDialog(spec, AgPOINT(0, 0, 0), AgPOINT(10, 0, 0), count);
  }
  static bool Enabled(TDialog& d, int id) { return ReadControl(d, id).enabled; }

  TEdcDrawAlignSpec spec;
};

TEST_F(AlignDialog, ChoicesEnableTheirControlsAndShowTheirPictures) {
  struct Seen { bool enabled[8]; unsigned sidePic, spacingPic, anglePic; std::string useText, valueText; };
  std::vector<Seen> seen;
  // Controls: 101 115 117 118 120 124 127 and whether 120 has the focus.
  auto look = [&](TDialog& d) {
    Seen s{};
    const int ids[] = {101, 115, 117, 118, 120, 124, 127};
    for (int i = 0; i < 7; i++) s.enabled[i] = Enabled(d, ids[i]);
    s.enabled[7] = ReadControl(d, 120).focused;
    s.sidePic = ReadControl(d, 108).image;
    s.spacingPic = ReadControl(d, 114).image;
    s.anglePic = ReadControl(d, 123).image;
    s.useText = ReadControl(d, 118).text;
    s.valueText = ReadControl(d, 119).text;
    // A text fault fails the test with the step number, which is the number of snapshots taken so
    // far.
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << "step " << seen.size() << ": " << fault;
    seen.push_back(s);
  };
  TestDriver::ControlState count;
  // Controls 109 and 111 choose the side, 112 stretch, 116 equal gaps, 118 the entered value typed
  // into 120, 121 turning and 125 the x axis; 127 takes the angle.
  ASSERT_TRUE(Run([&](TDialog& d) {
    count = ReadControl(d, 101);
    look(d);                                  // 0: as opened
    TestDriver::ClickButton(d, 112), look(d);  // 1: stretch
    TestDriver::ClickButton(d, 116), look(d);  // 2: equal gaps
    TestDriver::ClickButton(d, 118), look(d);  // 3: entered gap
    TestDriver::Type(d, 120, "2");
    TestDriver::ClickButton(d, 109), look(d);  // 4: hanging below
    TestDriver::ClickButton(d, 111), look(d);  // 5: standing above
    TestDriver::ClickButton(d, 121), look(d);  // 6: turned
    TestDriver::ClickButton(d, 125), look(d);  // 7: from the x axis
    TestDriver::ClickButton(d, 112), look(d);  // 8: no stretch after all
    TestDriver::Type(d, 127, "45");
    TestDriver::ClickButton(d, IDOK);
  }));
  // With objects selected, the count is shown and stays disabled.
  EXPECT_EQ(count.text, "3");
  const std::string useDistance = "Eingeg. Ab&stand anwenden", useGap = "Eingeg. L\xFC&cke anwenden";
  struct Expect { bool enabled[8]; unsigned sidePic, spacingPic, anglePic; const std::string& use; const char* value; };
  // Read the table row by row. Stretch enables 115, 117 and 118, and equal gaps switches both
  // texts to the gap wording. Choosing the entered value enables 120 and gives it the focus, which
  // it loses on the next click. Turning enables 124 and 127. Turning stretch off disables 115,
  // 117, 118 and 120 but leaves the turn controls enabled. Each click changes at most one picture.
  const Expect expect[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 21652, 21650, 21650, useDistance, "&Abstand"},
      {{0, 1, 1, 1, 0, 0, 0, 0}, 21652, 21654, 21650, useDistance, "&Abstand"},
      {{0, 1, 1, 1, 0, 0, 0, 0}, 21652, 21655, 21650, useGap, "&L\xFC" "cke"},
      {{0, 1, 1, 1, 1, 0, 0, 1}, 21652, 21655, 21650, useGap, "&L\xFC" "cke"},
      {{0, 1, 1, 1, 1, 0, 0, 0}, 21651, 21655, 21650, useGap, "&L\xFC" "cke"},
      {{0, 1, 1, 1, 1, 0, 0, 0}, 21653, 21655, 21650, useGap, "&L\xFC" "cke"},
      {{0, 1, 1, 1, 1, 1, 1, 0}, 21653, 21655, 21656, useGap, "&L\xFC" "cke"},
      {{0, 1, 1, 1, 1, 1, 1, 0}, 21653, 21655, 21657, useGap, "&L\xFC" "cke"},
      {{0, 0, 0, 0, 0, 1, 1, 0}, 21653, 21650, 21657, useGap, "&L\xFC" "cke"},
  };
  ASSERT_EQ(seen.size(), std::size(expect));
  for (size_t i = 0; i < seen.size(); i++) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 8; k++) EXPECT_EQ(seen[i].enabled[k], expect[i].enabled[k]) << k;
    EXPECT_EQ(seen[i].sidePic, expect[i].sidePic);
    EXPECT_EQ(seen[i].spacingPic, expect[i].spacingPic);
    EXPECT_EQ(seen[i].anglePic, expect[i].anglePic);
    EXPECT_EQ(seen[i].useText, expect[i].use);
    EXPECT_EQ(seen[i].valueText, expect[i].value);
  }
  // The request: the choices as mode bits, the entered value and angle.
  EXPECT_EQ(spec.mode, EDC_DRAWALIGNABOVE | EDC_DRAWALIGNGAPS | EDC_DRAWALIGNVALUE | EDC_DRAWALIGNROTATE |
                           EDC_DRAWALIGNXAXIS);
  // Stretch is off and MIDDLE gave way to ABOVE, yet the gap, value and turn bits stay in the
  // mode; 45 typed into 127 comes back as pi / 4, so the angle is entered in degrees.
  EXPECT_EQ(spec.value, 2);
  EXPECT_NEAR(spec.angle, std::numbers::pi / 4, 1e-15);
  EXPECT_EQ(spec.end.x, 10);
  // The count was shown only and stays as it was set.
  EXPECT_EQ(TEdcDrawAlignParams::Shared().count.val, 3);
}

TEST_F(AlignDialog, TwoPointsThatCoincideAreRefused) {
  std::vector<bool> open;
  std::vector<bool> firstFocused;
  ASSERT_TRUE(Run([&](TDialog& d) {
    // Exactly equal, then closer than the alignment can tell apart.
    for (const char* x2 : {"0", "1e-14"}) {
      TestDriver::Type(d, 104, x2);
      // The focus is moved to 127 before OK, so finding 102 focused afterwards shows that the
      // refusal moved it there.
      TestDriver::FocusControl(d, 127);
      TestDriver::ClickButton(d, IDOK);
      open.push_back(d.IsRunning());
      firstFocused.push_back(ReadControl(d, 102).focused);
    }
    // The segment as given comes back with 106.
    TestDriver::ClickButton(d, 106);
    TestDriver::ClickButton(d, IDOK);
  }));
  EXPECT_EQ(open, (std::vector<bool>{true, true}));
  EXPECT_EQ(firstFocused, (std::vector<bool>{true, true}));
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 2u);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Man erwartet zwei verschiedene Punkte.");
  EXPECT_EQ(TestDriver::MessageBoxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(TestDriver::MessageBoxes()[0].owned);
  // The refused points never reach the request: the end keeps x 10 after 106 restores the segment,
  // and only MIDDLE is set because nothing else was chosen.
  EXPECT_EQ(spec.end.x, 10);
  EXPECT_EQ(spec.mode, EDC_DRAWALIGNMIDDLE);
}

TEST_F(AlignDialog, CreationAsksForTheCountAndForcesStretchOrderAndTurn) {
  TEdcDrawAlignParams& rec = TEdcDrawAlignParams::Shared();
  std::vector<bool> open;
  TestDriver::ControlState count, stretch, order, rotate;
  int made = 0;
  ASSERT_TRUE(Run([&](TDialog& d) {
    count = ReadControl(d, 101);
    stretch = ReadControl(d, 112);
    order = ReadControl(d, 117);
    rotate = ReadControl(d, 121);
    // An empty entry, 0, 32768 and a fraction are each refused with a message while the dialog
    // stays open; 4 is then accepted and written through count.
    for (const char* n : {"", "0", "32768", "2.5"}) {
      TestDriver::Type(d, 101, n);
      TestDriver::ClickButton(d, IDOK);
      open.push_back(d.IsRunning());
    }
    TestDriver::Type(d, 101, "4");
    TestDriver::ClickButton(d, IDOK);
  }, &made));
  EXPECT_TRUE(count.enabled);
  EXPECT_EQ(count.text, "");
  EXPECT_EQ(stretch.check, BST_CHECKED);
  EXPECT_FALSE(stretch.enabled);
  EXPECT_EQ(order.check, BST_UNCHECKED);
  EXPECT_FALSE(order.enabled);
  EXPECT_EQ(rotate.check, BST_CHECKED);
  EXPECT_FALSE(rotate.enabled);
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 4u);
  EXPECT_EQ(made, 4);
  // The forced boxes enter the mode as stretch, selection order and turn, even though the order
  // box shows unchecked.
  EXPECT_EQ(spec.mode, EDC_DRAWALIGNMIDDLE | EDC_DRAWALIGNSTRETCH | EDC_DRAWALIGNSELORDER | EDC_DRAWALIGNROTATE);
  // The forced boxes are not read back.
  EXPECT_EQ(rec.stretch.val, 0);
  EXPECT_EQ(rec.rotate.val, 0);
}

TEST_F(AlignDialog, CancelMakesNoRequestAndKeepsTheChoices) {
  TEdcDrawAlignParams& rec = TEdcDrawAlignParams::Shared();
  // Side value 4 is kept in the shared record; the second run shows it as control 111 checked.
  rec.side.Set(4);
  EXPECT_FALSE(Run([](TDialog& d) {
    TestDriver::ClickButton(d, 109);
    TestDriver::ClickButton(d, 112);
    TestDriver::PressEscape(d);
  }));
  // Cancel leaves the request empty and writes none of the clicked choices back to the shared
  // record.
  EXPECT_EQ(spec.mode, 0u);
  EXPECT_EQ(rec.side.val, 4);
  EXPECT_EQ(rec.stretch.val, 0);
  // The remembered side is shown next time.
  bool above = false;
  Run([&](TDialog& d) {
    above = ReadControl(d, 111).check == BST_CHECKED;
    TestDriver::ClickButton(d, IDCANCEL);
  });
  EXPECT_TRUE(above);
}

}  // namespace
