/*
 * Tests the dialog base through ProbeDialog, which transfers a Record into its controls on start
 * and back on OK. ProbeDialog logs each hook call as a Hook of a letter and a control id ('C'
 * changed, 'M' command, 'A' activated), and Count tallies them. OK reads the record only when
 * every field is valid; Cancel, Escape and the close box neither check nor read. The fixture
 * switches resources to the test module and restores the program's resources afterwards.
 */
#include "usr/framework/edcdialog.h"

#include "lib/exception.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "tests/support/probedialog.h"

#include <gtest/gtest.h>

using namespace probedialog;
using namespace TestDriver;

namespace {

struct DialogBase : ::testing::Test {
  Record rec;
  // Sets known start values in the record, which the tests then read from the controls and compare
  // after OK.
  void SetUp() override {
    UseResources(Module());
    Reset();
    AnswerMessageBoxes([](const ShownMessageBox&) { return IDOK; });
    rec.name = "Halle";
    rec.power.Set(5.0);
    rec.kind = "Holz";
    rec.typed = "20";
    rec.listed.Set(1, "zwei");
    rec.radio.Set(2);
    rec.check.Set(1);
    rec.checkX.Set(0);
    rec.checkY.Set(1);
  }
  // Stops any open dialog and the driver before restoring the resources, so no later test runs
  // against the test module.
  void TearDown() override {
    StopDialogs();
    Stop();
    UseResources(ArdentaResources);
  }
};

TEST_F(DialogBase, OkReadsTheRecordAfterTheStartShowedIt) {
  ProbeDialog dlg(&rec);
  std::string nameAtStart;
  // A null control marks the Changed call at start, which must see the record already in the
  // controls.
  dlg.onChanged = [&](HWND control) {
    if (!control) nameAtStart = ReadControl(dlg, kName).text;
  };
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, kPower).text, "5");
    EXPECT_EQ(ReadControl(d, kKind).text, "Holz");
    EXPECT_EQ(ReadControl(d, kList).selIndex, 1);
    EXPECT_EQ(ReadControl(d, kRadioB).check, BST_CHECKED);
    EXPECT_TRUE(Type(d, kName, "Halle 2"));
    EXPECT_TRUE(Type(d, kPower, " 2.5 "));
    EXPECT_TRUE(SelectEntry(d, kKind, 1));
    EXPECT_TRUE(Type(d, kTyped, "33"));
    EXPECT_TRUE(ClickButton(d, kRadioC));
    EXPECT_TRUE(ClickButton(d, IDOK));
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(nameAtStart, "Halle") << "Changed(NULL) runs after the record went in";
  ASSERT_FALSE(dlg.log.empty());
  // The first hook of all is Changed with id 0.
  EXPECT_EQ(dlg.log.front(), (Hook{'C', 0}));
  EXPECT_STREQ(rec.name.val, "Halle 2");
  EXPECT_EQ(rec.power.id, EDC_VVAL);
  EXPECT_DOUBLE_EQ(rec.power.val, 2.5);
  // Entry 1 of the kind list is "Stein", so both the id and the text are set.
  EXPECT_EQ(rec.kind.id, 1);
  EXPECT_STREQ(rec.kind.val, "Stein");
  // A typed value with no list entry stores EDC_VVAL as its id, with the text as its value.
  EXPECT_EQ(rec.typed.id, EDC_VVAL);
  EXPECT_STREQ(rec.typed.val, "33");
  EXPECT_EQ(rec.listed.id, 1);
  EXPECT_EQ(rec.radio.id, EDC_VVAL);
  EXPECT_EQ(rec.radio.val, 3);
  EXPECT_EQ(rec.checkY.val, 1);
}

TEST_F(DialogBase, AFigureLeftUntouchedComesBackExactly) {
  struct Case { double figure; const char* shown; };
  // Values are shown with six significant digits, but an untouched field gives back the exact
  // stored value, not the parsed text.
  for (const Case& c : {Case{1234567.0, "1.23457e+06"}, Case{98765.4321, "98765.4"}, Case{1.0000001, "1"},
                        Case{3.141592653589793, "3.14159"}}) {
    rec.power.Set(c.figure);
    ProbeDialog dlg(&rec);
    QueueDialog([&](TDialog& d) {
      EXPECT_EQ(ReadControl(d, kPower).text, c.shown);
      EXPECT_TRUE(ClickButton(d, IDOK));
      EXPECT_EQ(d.GetHandle(), nullptr);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_EQ(rec.power.val, c.figure) << c.shown;
  }
  // An edited field reads what was typed, even where it reads as the old text did.
  rec.power.Set(1234567.0);
  ProbeDialog dlg(&rec);
  QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(Type(d, kPower, "1234570"));
    EXPECT_TRUE(ClickButton(d, IDOK));
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  // Once typed, the text is parsed even though 1234570 matches how 1234567 is shown.
  EXPECT_EQ(rec.power.val, 1234570.0);
}

TEST_F(DialogBase, OkWithAnInvalidFieldStaysOpenAndLeavesTheRecord) {
  ProbeDialog dlg(&rec);
  bool stillOpen = false;
  QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(Type(d, kName, "Neu"));
    // 0.5 is below the allowed 1 to infinity, so OK shows the box, moves focus to the field and
    // reads nothing, not even the valid name.
    EXPECT_TRUE(Type(d, kPower, "0.5"));
    EXPECT_TRUE(ClickButton(d, IDOK));
    stillOpen = d.IsRunning() && d.GetHandle() != nullptr;
    EXPECT_TRUE(ReadControl(d, kPower).focused) << "the focus goes to the refused field";
    // Enter tries OK again and shows the second box; the dialog is still open when the script
    // returns.
    PressEnter(d);
  });
  EXPECT_EQ(dlg.Execute(), IDCANCEL) << "left open by the script";
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[0].text, "Man erwartet eine Dezimalzahl von 1 bis unendlich.");
  EXPECT_EQ(MessageBoxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_STREQ(rec.name.val, "Halle") << "nothing was read";
  EXPECT_DOUBLE_EQ(rec.power.val, 5.0);
}

TEST_F(DialogBase, CancelEscapeAndTheCloseBoxNeitherCheckNorRead) {
  enum How { Button, Escape, CloseBox };
  for (How how : {Button, Escape, CloseBox}) {
    // Reset runs each round so the empty message-box check covers only that round.
    Reset();
    ProbeDialog dlg(&rec);
    QueueDialog([&](TDialog& d) {
      EXPECT_TRUE(Type(d, kName, "Neu"));
      // The invalid -7 must raise no box, since no check runs on cancel.
      EXPECT_TRUE(Type(d, kPower, "-7"));
      if (how == Button) EXPECT_TRUE(ClickButton(d, IDCANCEL));
      else if (how == Escape) PressEscape(d);
      else PressCloseBox(d);
    });
    EXPECT_EQ(dlg.Execute(), IDCANCEL) << how;
    EXPECT_FALSE(Dialogs().back().leftOpen) << how;
    EXPECT_TRUE(MessageBoxes().empty()) << how;
    EXPECT_STREQ(rec.name.val, "Halle") << how;
    EXPECT_DOUBLE_EQ(rec.power.val, 5.0) << how;
  }
}

TEST_F(DialogBase, DropDownListReportsOneChangePerFinishedSelection) {
  struct Case {
    const char* what;
    std::vector<ComboAction> actions;
    int changes;
  };
  // The open list with Escape counts as a change only if the selection moved; opening and pressing
  // Enter counts one change, and each arrow with the list closed counts one.
  const Case cases[] = {
    {"open and close with Escape", {ComboDrop, ComboEscape}, 0},
    {"arrow in the open list, Escape", {ComboDrop, ComboDown, ComboEscape}, 1},
    {"arrow in the open list, Enter", {ComboDrop, ComboDown, ComboEnter}, 1},
    {"open, Enter without a move", {ComboDrop, ComboEnter}, 1},
    {"arrow with the list closed", {ComboDown}, 1},
    {"two arrows closed", {ComboDown, ComboDown}, 2},
    {"open, move, leave", {ComboDrop, ComboDown, ComboLeave}, 1},
  };
  for (const Case& c : cases) {
    ProbeDialog dlg(&rec);
    QueueDialog([&](TDialog& d) {
      for (ComboAction a : c.actions) EXPECT_TRUE(ComboActions(d, kKind, {a})) << c.what;
    });
    dlg.Execute();
    EXPECT_EQ(dlg.Count('C', kKind), c.changes) << c.what;
  }
  // A mouse pick.
  ProbeDialog dlg(&rec);
  QueueDialog([&](TDialog& d) { EXPECT_TRUE(SelectEntry(d, kKind, 2)); });
  dlg.Execute();
  EXPECT_EQ(dlg.Count('C', kKind), 1);
}

// The keys of an open list close only the list: what was typed and chosen
// stays through Escape, Enter's entry is taken, and OK then reads them all.
TEST_F(DialogBase, KeysInAnOpenListCloseOnlyTheList) {
  ProbeDialog dlg(&rec);
  QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(Type(d, kName, "Halle 3"));
    EXPECT_TRUE(Type(d, kPower, "7.5"));
    EXPECT_TRUE(Type(d, kTyped, "33"));
    for (int id : {kKind, kTyped}) {
      EXPECT_TRUE(ComboActions(d, id, {ComboDrop, ComboEscape})) << id;
      // Escape in an open list closes only the list, never the dialog.
      ASSERT_TRUE(d.IsRunning() && d.GetHandle()) << "Escape in list " << id << " closed the dialog";
    }
    EXPECT_EQ(ReadControl(d, kName).text, "Halle 3");
    EXPECT_EQ(ReadControl(d, kPower).text, "7.5");
    EXPECT_EQ(ReadControl(d, kKind).text, "Holz");
    EXPECT_EQ(ReadControl(d, kTyped).text, "33");
    EXPECT_EQ(dlg.Count('C', kKind), 0);

    EXPECT_TRUE(ComboActions(d, kKind, {ComboDrop, ComboDown, ComboEnter}));
    ASSERT_TRUE(d.IsRunning() && d.GetHandle()) << "Enter in the list pressed OK";
    EXPECT_TRUE(ComboActions(d, kTyped, {ComboDrop, ComboDown, ComboDown, ComboEnter}));
    ASSERT_TRUE(d.IsRunning() && d.GetHandle()) << "Enter in the typed box's list pressed OK";
    EXPECT_EQ(ReadControl(d, kKind).text, "Stein");
    EXPECT_EQ(ReadControl(d, kTyped).text, "20");
    EXPECT_EQ(dlg.Count('C', kKind), 1);
    EXPECT_EQ(dlg.Count('M', IDOK), 0);
    // With the list closed, Enter goes to OK, which reads everything typed and chosen.
    PressEnter(d);  // with the list closed, Enter is OK
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_STREQ(rec.name.val, "Halle 3");
  EXPECT_DOUBLE_EQ(rec.power.val, 7.5);
  EXPECT_EQ(rec.kind.id, 1);
  EXPECT_EQ(rec.typed.id, EDC_VVAL);
  EXPECT_STREQ(rec.typed.val, "20");
}

TEST_F(DialogBase, OfTwoEndCodesOnlyTheFirstCounts) {
  struct Case {
    const char* what;
    std::vector<unsigned> codes;
    int changes;
  };
  // Of a SELENDOK/SELENDCANCEL pair, only the first counts; a cancel counts as a change only after
  // SELCHANGE while the list was open.
  const Case cases[] = {
    {"ok then cancel", {CBN_DROPDOWN, CBN_SELENDOK, CBN_SELENDCANCEL}, 1},
    {"moved, cancel then ok", {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_SELENDOK}, 1},
    {"unmoved, cancel then ok", {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_SELENDOK}, 0},
    {"selchange while closed, cancel", {CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELENDCANCEL}, 0},
  };
  for (const Case& c : cases) {
    ProbeDialog dlg(&rec);
    QueueDialog([&](TDialog& d) {
      // The raw codes are sent with the combo's handle, as the control itself would send them.
      HWND combo = dlg.kind->GetHandle();
      for (unsigned code : c.codes) d.SendMessage(WM_COMMAND, MAKEWPARAM(kKind, code), LPARAM(combo));
    });
    dlg.Execute();
    EXPECT_EQ(dlg.Count('C', kKind), c.changes) << c.what;
  }
}

TEST_F(DialogBase, DispatchByControlClass) {
  ProbeDialog dlg(&rec);
  QueueDialog([&](TDialog& d) {
    dlg.log.clear();
    EXPECT_TRUE(Type(d, kName, "x"));               // edit: nothing
    EXPECT_TRUE(Type(d, kTyped, "7"));               // drop-down combo: nothing
    EXPECT_TRUE(SelectEntry(d, kTyped, 0));
    EXPECT_TRUE(ClickButton(d, kMore));              // push button: Command
    EXPECT_TRUE(ClickButton(d, kCheck));             // check box: Changed
    EXPECT_TRUE(DoubleClickEntry(d, kList, 0));      // list: Changed, then Activated
    EXPECT_TRUE(DoubleClickEntry(d, kList, 0));      // no move: Activated only
    EXPECT_TRUE(DoubleClickButton(d, kRadioA));      // radio: group, box, then Activated
    // With lParam 0 there is no control window, so no hook runs.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(kMore, 0), 0);  // no control window: ignored
  });
  dlg.Execute();
  // The radio double click yields Changed for the group, then for the box, then Activated.
  const std::vector<Hook> expected = {{'M', kMore}, {'C', kCheck},  {'C', kList},   {'A', kList},
                                      {'A', kList}, {'C', kRadios}, {'C', kRadioA}, {'A', kRadioA}};
  ASSERT_EQ(dlg.log.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(dlg.log[i], expected[i]) << i << ": " << dlg.log[i].what << dlg.log[i].id;
}

TEST_F(DialogBase, DerivedCommandPassingOnKeepsOkAndCancel) {
  ProbeDialog dlg(&rec);
  QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(Type(d, kName, "Neu"));
    PressEnter(d);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  // The derived Command hook sees IDOK once and passes it on, so OK still reads the record.
  EXPECT_EQ(dlg.Count('M', IDOK), 1);
  EXPECT_STREQ(rec.name.val, "Neu");
}

TEST_F(DialogBase, NotifyChangedArrivesFromTheQueue) {
  ProbeDialog dlg(&rec);
  int before = -1, after = -1;
  QueueDialog([&](TDialog& d) {
    // NotifyChanged only posts: the count is 0 before ProcessMessages and 1 after.
    dlg.NotifyChanged(dlg.more);
    before = dlg.Count('C', kMore);
    ProcessMessages();
    after = dlg.Count('C', kMore);
    (void)d;
  });
  dlg.Execute();
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 1);
}

// Counts calls to the treat hook installed by SetTreatHook.
int reported = 0;
void CountReport() { ++reported; }

TEST_F(DialogBase, AFailingHookIsReportedAndTheDialogGoesOn) {
  SetTreatHook(CountReport);
  reported = 0;
  ProbeDialog dlg(&rec);
  // Raises during Changed for a control, but not for the null call at start.
  dlg.onChanged = [](HWND control) {
    if (control) CdeRaise(XCDE_INVOLVED, __FILE__, __LINE__);
  };
  QueueDialog([&](TDialog& d) {
    EXPECT_TRUE(ClickButton(d, kCheck));
    // The failure is reported once and cleared, so the dialog goes on and OK still reads "Weiter".
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(CdeFailed());
    EXPECT_TRUE(Type(d, kName, "Weiter"));
    PressEnter(d);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_STREQ(rec.name.val, "Weiter");
  // The hook is removed so later tests do not count into reported.
  SetTreatHook(nullptr);
}

}  // namespace
