/*
 * Exercises the dialog controls end to end: each test builds a ProbeDialog over a Record, hands
 * RunOk a script that reads or drives its controls while the modal dialog runs, then checks what
 * Execute returned and what was transferred back into the record. Every test starts from the same
 * fully defined record set up by the fixture. Every message box is answered IDOK, so a validator
 * warning never blocks a script; in the tests, a refused OK makes Execute return IDCANCEL. Case
 * tables drive the drop-down, unique-entry and radio checks, and a death test pins the assertions
 * hit on misuse.
 */
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "tests/support/probedialog.h"
#include "usr/framework/edcres.h"

#include <gtest/gtest.h>

using namespace probedialog;
using namespace TestDriver;

namespace {

struct Controls : ::testing::Test {
  Record rec;
  // Each field starts defined (power 5.0, kind "Holz", typed "20", radio number 2, check on,
  // checkX off, checkY on), so a test only changes the field it probes.
  void SetUp() override {
    UseResources(Module());
    Reset();
    // Without an answer a validator's message box would wait inside the queued script; IDOK lets
    // the refusal finish and the dialog run on.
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
  // Undoes SetUp: scripts a failing test left queued are dropped before the driver stops, and the
  // resource module used outside this fixture is restored.
  void TearDown() override {
    StopDialogs();
    Stop();
    UseResources(ArdentaResources);
  }
  // Runs the dialog with the script, then OK.
  int RunOk(ProbeDialog& dlg, std::function<void(TDialog&)> script = nullptr) {
    // Queued before Execute because Execute runs the modal loop and does not return until the
    // dialog ends; the driver runs the script once the window is up.
    QueueDialog([script](TDialog& d) {
      if (script) script(d);
      // A script may already have ended the dialog itself, so Enter is pressed only on a window
      // that is still running.
      if (d.IsRunning()) PressEnter(d);
    });
    return dlg.Execute();
  }
};

TEST_F(Controls, DropDownListShowsAValueByTextOrIdAndFallsBackToTheNoChoiceEntry) {
  struct Case {
    const char* what;
    int id;
    const char* text;
    int index;       // selected entry
    int readId;      // id read back at OK
    const char* readText;
  };
  // Entries are "Holz" (0), "Stein" with id 1 (1) and the no-choice "keine" (2); "HOLZ" matches
  // index 0 ignoring case, while a text naming only an id entry, an unknown id 7 or EDC_VNUL all
  // fall back to index 2.
  const Case cases[] = {
    {"text entry, other case", EDC_VVAL, "HOLZ", 0, EDC_VVAL, "Holz"},
    {"by id", 1, "", 1, 1, "Stein"},
    {"text of an id entry only", EDC_VVAL, "Stein", 2, EDC_VUDF, "keine"},
    {"unknown id", 7, "", 2, EDC_VUDF, "keine"},
    {"explicitly nothing", EDC_VNUL, "", 2, EDC_VUDF, "keine"},
  };
  for (const Case& c : cases) {
    rec.kind.Set(c.id, c.text);
    ProbeDialog dlg(&rec);
    // -2 is neither a valid index nor -1, so a script that never ran cannot pass for "nothing
    // selected".
    int shown = -2;
    // When the no-choice entry is shown, the validator refuses OK and the run ends as IDCANCEL, so
    // the record is only compared for the accepted cases below.
    EXPECT_EQ(RunOk(dlg, [&](TDialog& d) { shown = ReadControl(d, kKind).selIndex; }), c.readId == EDC_VUDF ? IDCANCEL : IDOK)
        << c.what << ": the blank choice is refused by the validator";
    EXPECT_EQ(shown, c.index) << c.what;
    if (c.readId != EDC_VUDF) {
      EXPECT_EQ(rec.kind.id, c.readId) << c.what;
      EXPECT_STREQ(rec.kind.val, c.readText) << c.what;
    }
  }
}

// Unlike the drop-down list, this list has no no-choice entry, so an unknown text leaves the
// selection at -1 and OK is still accepted with the field read back as EDC_VUDF.
TEST_F(Controls, ListWithoutANoChoiceEntrySelectsNothingAndReadsUndefined) {
  rec.listed = "drei";
  ProbeDialog dlg(&rec);
  int shown = -2;
  EXPECT_EQ(RunOk(dlg, [&](TDialog& d) { shown = ReadControl(d, kList).selIndex; }), IDOK);
  EXPECT_EQ(shown, -1);
  EXPECT_EQ(rec.listed.id, EDC_VUDF);
}

// A text matching no entry is put into the edit part with no selection and comes back as EDC_VVAL
// with that text.
TEST_F(Controls, DropDownComboTakesAnUnknownTextIntoItsEditPart) {
  rec.typed = "35";
  ProbeDialog dlg(&rec);
  TestDriver::ControlState shown;
  RunOk(dlg, [&](TDialog& d) { shown = ReadControl(d, kTyped); });
  EXPECT_EQ(shown.selIndex, -1);
  EXPECT_EQ(shown.text, "35");
  EXPECT_EQ(rec.typed.id, EDC_VVAL);
  EXPECT_STREQ(rec.typed.val, "35");

  // A second dialog over the same record; typing only blanks reads back as EDC_VUDF, as in a plain
  // edit.
  ProbeDialog again(&rec);
  RunOk(again, [&](TDialog& d) { EXPECT_TRUE(Type(d, kTyped, "   ")); });
  EXPECT_EQ(rec.typed.id, EDC_VUDF) << "a blank typed text";
}

TEST_F(Controls, SelectByIdScansBothWaysAndFindsEntriesFromAStart) {
  ProbeDialog dlg(&rec);
  RunOk(dlg, [&](TDialog&) {
    TEdcShortStr a("a"), b("b"), c("c");
    a.id = 5;
    b.id = 6;
    c.id = 5;
    int ia = dlg.list->AddEntry(a);
    dlg.list->AddEntry(b);
    int ic = dlg.list->AddEntry(c);
    // true scans from the start and finds a first; false scans from the end and finds c, which has
    // the same id 5.
    dlg.list->SelectById(5, true);
    EXPECT_EQ(dlg.list->GetSelIndex(), ia);
    dlg.list->SelectById(5, false);
    EXPECT_EQ(dlg.list->GetSelIndex(), ic);
    dlg.list->SelectById(9, true);
    EXPECT_EQ(dlg.list->GetSelIndex(), -1) << "no such id and no no-choice entry";
    // The text match ignores case ("C" finds "c"), and an id of -1 lets entries with any id match.
    EXPECT_EQ(dlg.list->FindEntry("C", 0, -1), ic);
    EXPECT_EQ(dlg.list->FindEntry("a", ia + 1, -1), -1);
    // Passing id 6 rejects "a", whose id is 5; "ZWEI" with id 1 finds the record's "zwei" entry at
    // index 1, but EDC_VVAL as id does not match that id-1 entry.
    EXPECT_EQ(dlg.list->FindEntry("a", 0, 6), -1);
    EXPECT_EQ(dlg.list->FindEntry("ZWEI", 0, 1), 1);
    EXPECT_EQ(dlg.list->FindEntry("zwei", 0, EDC_VVAL), -1);
  });
}

TEST_F(Controls, UniqueEntriesAreReusedIgnoringCaseUnlessCaseCounts) {
  struct Case {
    std::uint32_t flags;
    int index;
    int count;
  };
  // The list starts with two entries; without EDC_CfUNIQUE "EINS" is added at index 2 (3 entries),
  // with it the case-insensitive match at index 0 is reused (2 entries), and adding EDC_CfCASE
  // makes it new again at index 2.
  const Case cases[] = {{0, 2, 3}, {EDC_CfUNIQUE, 0, 2}, {EDC_CfUNIQUE | EDC_CfCASE, 2, 3}};
  for (const Case& c : cases) {
    ProbeDialog dlg(&rec);
    RunOk(dlg, [&](TDialog&) {
      dlg.list->SetFlags(c.flags);
      TEdcShortStr upper("EINS");
      upper.id = 0;
      EXPECT_EQ(dlg.list->AddEntry(upper), c.index) << c.flags;
      EXPECT_EQ(dlg.list->GetCount(), c.count) << c.flags;
      TEdcShortStr other("eins");
      // "eins" keeps its default id, not 0, so it never matches and is appended at index c.count.
      EXPECT_EQ(dlg.list->AddEntry(other), c.count) << "another id is another entry";
    });
  }
}

TEST_F(Controls, EditTransfersBlankAsUndefinedAndRespectsItsFlags) {
  {
    ProbeDialog dlg(&rec);
    RunOk(dlg, [&](TDialog& d) { EXPECT_TRUE(Type(d, kName, "   ")); });
    EXPECT_EQ(rec.name.id, EDC_VUDF);
  }
  {
    rec.name = "Halle";
    ProbeDialog dlg(&rec);
    // The field is still filled from the record, but with EDC_CfNOREAD the typed text is not read
    // back at OK.
    dlg.name->SetFlags(EDC_CfNOREAD);
    std::string shown;
    RunOk(dlg, [&](TDialog& d) {
      shown = ReadControl(d, kName).text;
      EXPECT_TRUE(Type(d, kName, "getippt"));
    });
    EXPECT_EQ(shown, "Halle");
    EXPECT_STREQ(rec.name.val, "Halle") << "NOREAD leaves the record";
  }
  {
    // val is set to 3.0 while id is EDC_VUDF to show the value is ignored for an undefined number:
    // the field is empty and stays undefined.
    rec.power.id = EDC_VUDF;
    rec.power.val = 3.0;
    ProbeDialog dlg(&rec);
    std::string shown = "?";
    RunOk(dlg, [&](TDialog& d) { shown = ReadControl(d, kPower).text; });
    EXPECT_EQ(shown, "") << "an undefined number shows an empty field";
    EXPECT_EQ(rec.power.id, EDC_VUDF);
  }
}

// The record type has no power field; a control flagged EDC_CfNOTRANSFER takes no room in the
// transfer, so every later field must still land in its own member.
TEST_F(Controls, ANoTransferControlKeepsTheRecordLayoutAsIfAbsent) {
  struct WithoutPower {
    TEdcLongStr name;
    TEdcShortStr kind;
    TEdcShortStr typed;
    TEdcShortStr listed;
    TEdcInt radio;
    TEdcInt check;
    TEdcInt checkX;
    TEdcInt checkY;
  } r;
  r.name = "Halle";
  r.kind.Set(1, "");
  r.typed = "10";
  r.listed.Set(0, "");
  r.radio.Set(3);
  r.check.Set(0);
  r.checkX.Set(1);
  r.checkY.Set(0);
  ProbeDialog dlg(&r);
  dlg.power->SetFlags(EDC_CfNOTRANSFER);
  std::string kindShown;
  RunOk(dlg, [&](TDialog& d) {
    kindShown = ReadControl(d, kKind).text;
    EXPECT_TRUE(Type(d, kPower, "kein Wert"));
    EXPECT_TRUE(ClickButton(d, kCheckY));
    dlg.power->EnableWindow(false);  // its text would be refused
  });
  // kind id 1 showing "Stein" and checkY flipping from 0 to 1 prove the offsets after the skipped
  // control still line up.
  EXPECT_EQ(kindShown, "Stein");
  EXPECT_STREQ(r.name.val, "Halle");
  EXPECT_EQ(r.kind.id, 1);
  EXPECT_STREQ(r.typed.val, "10");
  EXPECT_EQ(r.listed.id, 0);
  EXPECT_EQ(r.radio.val, 3);
  EXPECT_EQ(r.checkX.val, 1);
  EXPECT_EQ(r.checkY.val, 1);
}

TEST_F(Controls, ADisabledChoiceBoxIsNotChecked) {
  // An undefined kind selects the no-choice entry, which the validator refuses with one message
  // box.
  rec.kind.id = EDC_VUDF;
  ProbeDialog dlg(&rec);
  EXPECT_EQ(RunOk(dlg), IDCANCEL) << "the no-choice entry is refused";
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, "Wert muss eingegeben, bzw. gew\xE4hlt werden.");
  // Clears the recorded message boxes so the second run's empty check sees only its own.
  Reset();
  ProbeDialog disabled(&rec);
  EXPECT_EQ(RunOk(disabled, [&](TDialog&) { disabled.kind->EnableWindow(false); }), IDOK);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(Controls, IsModifiedComparesWithWhatWasShown) {
  ProbeDialog dlg(&rec);
  RunOk(dlg, [&](TDialog& d) {
    EXPECT_FALSE(dlg.name->IsModified());
    EXPECT_FALSE(dlg.kind->IsModified());
    EXPECT_FALSE(dlg.check->IsModified());
    EXPECT_FALSE(dlg.radios->IsModified());
    EXPECT_TRUE(Type(d, kName, "HALLE"));
    // The comparison is made at call time, so setting EDC_CfCASE afterwards turns the same "HALLE"
    // into a modification.
    EXPECT_FALSE(dlg.name->IsModified()) << "case is ignored";
    dlg.name->SetFlags(EDC_CfCASE);
    EXPECT_TRUE(dlg.name->IsModified());
    EXPECT_TRUE(SelectEntry(d, kKind, 1));
    EXPECT_TRUE(dlg.kind->IsModified());
    EXPECT_TRUE(ClickButton(d, kCheck));
    EXPECT_TRUE(dlg.check->IsModified());
    EXPECT_TRUE(ClickButton(d, kRadioA));
    EXPECT_TRUE(dlg.radios->IsModified());
  });
}

// Both boxes get an undefined value, but only check shows it: it is switched to a three-state box
// showing indeterminate and reads back EDC_VUDF, while checkX shows unchecked and reads back as
// defined 0.
TEST_F(Controls, CheckBoxesShowUndefinedByTheirKind) {
  rec.check.id = EDC_VUDF;
  rec.checkX.id = EDC_VUDF;
  ProbeDialog dlg(&rec);
  TestDriver::ControlState three, two;
  RunOk(dlg, [&](TDialog& d) {
    three = ReadControl(d, kCheck);
    two = ReadControl(d, kCheckX);
  });
  EXPECT_EQ(three.style & BS_TYPEMASK, BS_AUTO3STATE) << "the template's two-state kind was switched";
  EXPECT_EQ(three.check, BST_INDETERMINATE);
  EXPECT_EQ(two.check, BST_UNCHECKED);
  EXPECT_EQ(rec.check.id, EDC_VUDF);
  EXPECT_EQ(rec.checkX.id, EDC_VVAL);
  EXPECT_EQ(rec.checkX.val, 0);

  rec.check.id = EDC_VUDF;
  ProbeDialog switched(&rec);
  int after = -1;
  std::uint32_t kind = 0;
  RunOk(switched, [&](TDialog& d) {
    // Turning undefined off on a shown box resets indeterminate to unchecked and the style back to
    // BS_AUTOCHECKBOX, so 0 is read back.
    switched.check->SetAllowUndefined(false);
    after = ReadControl(d, kCheck).check;
    kind = ReadControl(d, kCheck).style & BS_TYPEMASK;
  });
  EXPECT_EQ(after, BST_UNCHECKED);
  EXPECT_EQ(kind, BS_AUTOCHECKBOX);
  EXPECT_EQ(rec.check.val, 0);
}

TEST_F(Controls, RadioGroupPicksItsButtonByNumber) {
  struct Case {
    const char* what;
    bool allowNone;
    int id, val;
    int checked;  // control id, 0 = none
    bool tabStop;
  };
  // Number 3 checks the third button; with no button to show and none not allowed, the first
  // button is checked instead, and only the allowed-none case leaves all unchecked with WS_TABSTOP
  // on the group window.
  const Case cases[] = {
    {"known number", false, EDC_VVAL, 3, kRadioC, false},
    {"unknown number, none not allowed", false, EDC_VVAL, 9, kRadioA, false},
    {"undefined, none not allowed", false, EDC_VUDF, 0, kRadioA, false},
    {"undefined, none allowed", true, EDC_VUDF, 0, 0, true},
  };
  for (const Case& c : cases) {
    rec.radio.id = c.id;
    rec.radio.val = c.val;
    ProbeDialog dlg(&rec);
    dlg.radios->SetAllowNone(c.allowNone);
    std::vector<int> checked;
    bool tabStop = false;
    RunOk(dlg, [&](TDialog& d) {
      for (int id : {kRadioA, kRadioB, kRadioC})
        if (ReadControl(d, id).check == BST_CHECKED) checked.push_back(id);
      tabStop = (ReadControl(d, kRadios).style & WS_TABSTOP) != 0;
    });
    EXPECT_EQ(checked, c.checked ? std::vector<int>{c.checked} : std::vector<int>{}) << c.what;
    EXPECT_EQ(tabStop, c.tabStop) << c.what;
    EXPECT_EQ(rec.radio.id, c.checked ? EDC_VVAL : EDC_VUDF) << c.what;
    if (c.checked) {
      // The value read back is the checked button's position counted from kRadioA, for example
      // kRadioC gives 3.
      EXPECT_EQ(rec.radio.val, c.checked - kRadioA + 1) << c.what;
    }
  }
}

TEST_F(Controls, RadioGroupOnTiesTakesTheButtonThatJoinedFirst) {
  rec.radio.Set(1);
  ProbeDialog dlg(&rec);
  // radioC now shares number 1 with radioA; the expectation is that the earlier member, radioA,
  // wins.
  dlg.radioC->SetNumber(1);
  int checkedA = -1, checkedC = -1;
  RunOk(dlg, [&](TDialog& d) {
    checkedA = ReadControl(d, kRadioA).check;
    checkedC = ReadControl(d, kRadioC).check;
  });
  EXPECT_EQ(checkedA, BST_CHECKED);
  EXPECT_EQ(checkedC, BST_UNCHECKED);
}

TEST_F(Controls, ClickingTheCheckedRadioButton) {
  for (bool allowNone : {false, true}) {
    ProbeDialog dlg(&rec);
    dlg.radios->SetAllowNone(allowNone);
    RunOk(dlg, [&](TDialog& d) {
      dlg.log.clear();
      // radioB is already checked from number 2; with none allowed the click unchecks it and the
      // field reads EDC_VUDF, otherwise it stays checked.
      EXPECT_TRUE(ClickButton(d, kRadioB));
      EXPECT_EQ(ReadControl(d, kRadioB).check, allowNone ? BST_UNCHECKED : BST_CHECKED) << allowNone;
      ASSERT_EQ(dlg.log.size(), 2u);
      EXPECT_EQ(dlg.log[0], (Hook{'C', kRadios})) << "the group window first";
      EXPECT_EQ(dlg.log[1], (Hook{'C', kRadioB}));
    });
    EXPECT_EQ(rec.radio.id, allowNone ? EDC_VUDF : EDC_VVAL) << allowNone;
    // A run with none allowed leaves the record undefined, so number 2 is restored for the next
    // loop pass.
    rec.radio.Set(2);
  }
}

TEST_F(Controls, CheckGroupReportsClicksAndEnablesItsBoxes) {
  ProbeDialog dlg(&rec);
  RunOk(dlg, [&](TDialog& d) {
    // Members are kept newest first: checkY was added after checkX, and Next walks toward older
    // members.
    EXPECT_EQ(dlg.checks->First(), dlg.checkY) << "the newest member first";
    EXPECT_EQ(dlg.checks->Next(dlg.checkY), dlg.checkX);
    dlg.log.clear();
    EXPECT_TRUE(ClickButton(d, kCheckX));
    // A click notifies the group window before the box itself.
    EXPECT_EQ(dlg.log, (std::vector<Hook>{{'C', kChecks}, {'C', kCheckX}}));
    dlg.checks->EnableWindow(false);
    EXPECT_FALSE(ReadControl(d, kCheckX).enabled);
    EXPECT_FALSE(ReadControl(d, kCheckY).enabled);
    EXPECT_TRUE(ReadControl(d, kChecks).style & WS_DISABLED);
    // With the group disabled its boxes are disabled too, so the driver's click fails and checkY
    // stays as it was.
    EXPECT_FALSE(ClickButton(d, kCheckY));
    dlg.checks->EnableWindow(true);
    EXPECT_TRUE(ReadControl(d, kCheckY).enabled);
  });
  // checkX started at 0 and the one accepted click made it 1.
  EXPECT_EQ(rec.checkX.val, 1);
}

TEST_F(Controls, StaticsAndButtonsTakeTextOrPictureFromResources) {
  ProbeDialog dlg(&rec);
  const std::string message = LoadResString(20500);
  RunOk(dlg, [&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, kPicture).image, 22200u);
    dlg.picture->SetText("Text");
    // A bitmap static keeps showing its image after SetText, and its image resource id is
    // unchanged.
    EXPECT_EQ(ReadControl(d, kPicture).image, 22200u) << "a bitmap static ignores texts";
    EXPECT_EQ(dlg.picture->GetImageResId(), 22200u);
    // On a text static or a button, SetImage loads string resource 20500 and shows it as text.
    dlg.label->SetImage(20500);
    dlg.more->SetImage(20500);
    EXPECT_EQ(ReadControl(d, kLabel).text, message);
    EXPECT_EQ(ReadControl(d, kMore).text, message);
  });
  // A new window shows the resource again.
  RunOk(dlg, [&](TDialog& d) {
    // The second run uses a new window of the same dialog object; the resource id set before is
    // applied again, until SetText replaces it and clears the id to 0.
    EXPECT_EQ(ReadControl(d, kLabel).text, message);
    EXPECT_EQ(ReadControl(d, kMore).text, message);
    dlg.label->SetText("frei");
    EXPECT_EQ(ReadControl(d, kLabel).text, "frei");
    EXPECT_EQ(dlg.label->GetImageResId(), 0u);
  });
}

}  // namespace

namespace {

TEST_F(Controls, RadioGroupDrawsItsFocusFrameBesideItself) {
  ProbeDialog dlg(&rec);
  std::vector<COLORREF> focused, repainted, left;
  int stateFocused = -1, stateLeft = -1;
  RunOk(dlg, [&](TDialog& d) {
    TRect r = dlg.radios->GetWindowRect();
    TPoint corner(r.left, r.top);
    d.ScreenToClient(corner);
    auto edge = [&] {
      std::vector<COLORREF> px;
      // Samples four pixels two rows above the group's top edge, from two to five pixels right of
      // its left corner, that is outside the group's own window.
      for (int dx = 0; dx < 4; ++dx) px.push_back(Pixel(d, corner.x - 2 + 4 + dx, corner.y - 2));
      return px;
    };
    EXPECT_TRUE(FocusControl(d, kRadios));
    stateFocused = dlg.radios->GetFocusState();
    focused = edge();
    d.Invalidate(true);  // all of the dialog painted again, as when it is uncovered
    repainted = edge();
    EXPECT_TRUE(FocusControl(d, kName));
    stateLeft = dlg.radios->GetFocusState();
    left = edge();
  });
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), face = GetSysColor(COLOR_BTNFACE);
  // The group reports focus state 2 while focused and 0 once the focus has moved on.
  EXPECT_EQ(stateFocused, 2);
  EXPECT_EQ(stateLeft, 0);
  ASSERT_EQ(focused.size(), 4u);
  // Neighbouring pixels differ and alternate pixels match, in window text and button face colours
  // in either order.
  EXPECT_NE(focused[0], focused[1]) << "a dotted line";
  EXPECT_EQ(focused[0], focused[2]);
  EXPECT_TRUE((focused[0] == text && focused[1] == face) || (focused[0] == face && focused[1] == text));
  EXPECT_EQ(repainted, focused) << "the frame stays through the dialog's repaint";
  EXPECT_EQ(left, std::vector<COLORREF>(4, face)) << "the frame is wiped when the focus goes";
}

}  // namespace

namespace {

TEST(ControlsDeath, MisuseEndsTheProgram) {
  // The threadsafe style runs each death statement in a freshly started copy of the test program,
  // so the driver's state in this process is not involved.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An edit's text limit below SHORTSTRMAX and a combo box's limit above LONGSTRMAX both fail an
  // assertion in the constructor.
  EXPECT_DEATH(TEdcEdit(nullptr, 100, 16), "txtLim >= SHORTSTRMAX");
  EXPECT_DEATH(TEdcComboBox(nullptr, 100, 257), "txtLim <= LONGSTRMAX");
  // The box was already given the group in its constructor, so adding it again fails because its
  // group is no longer NULL.
  EXPECT_DEATH(
      {
        TEdcCheckGroup group(nullptr, 1);
        TEdcCheckBox box(nullptr, 2, 0, false, 0, &group);
        group.AddCheckBox(&box);
      },
      "ck->group == NULL");
  EXPECT_DEATH(TEdcCheckGroup(nullptr, 1).AddCheckBox(nullptr), "ck != NULL");
  // Setting or reading a value needs a window; these controls were never created, so GetHandle()
  // is 0. Parentheses are escaped because the expected text is a regular expression.
  EXPECT_DEATH(
      {
        TEdcCheckBox box(nullptr, 2);
        box.SetValue(TEdcInt(1));
      },
      "GetHandle\\(\\) != 0");
  EXPECT_DEATH(
      {
        TEdcRadioGroup group(nullptr, 1);
        TEdcInt v;
        group.GetValue(v);
      },
      "GetHandle\\(\\) != 0");
}

}  // namespace
