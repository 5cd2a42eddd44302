/*
 * Tests the dialog classes against a resource module of four dialog templates, driving each run
 * through the TestDriver. QueueDialog registers a script that runs while Execute shows the dialog;
 * the script types, clicks, presses keys, reads control state and then ends the dialog.
 * ProbeDialog and ListsDialog bind program objects to template controls and log the WM_COMMAND
 * notifications they receive, and tests compare these with expected code sequences. The fixture
 * installs the test module and resets the driver before each test; afterwards it stops the dialogs
 * and the driver, resets again and restores ArdentaResources. Dialogs() and MessageBoxes() keep a
 * record of each run for checks after Execute returns.
 */
#include "platform/application.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/static.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/validator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

using namespace TestDriver;

namespace {

// Short names for the two style bits that nearly every item row uses.
constexpr std::uint32_t V = WS_VISIBLE, T = WS_TABSTOP;
// Items of all four dialogs in one array, in template order; each kDialogs row selects its slice
// by first index and count, so inserting a row here shifts every later dialog's slice.
const ResDialogItemData kItems[] = {
  // dialog 900
  {RES_CTL_STATIC, -1, "&Name", 7, 7, 40, 9, V, 0},
  {RES_CTL_EDIT, 100, "start", 50, 7, 100, 12, V | T | ES_AUTOHSCROLL, 0},
  {RES_CTL_COMBOBOX, 101, "", 50, 24, 100, 60, V | T | CBS_DROPDOWNLIST, 0},
  {RES_CTL_LISTBOX, 102, "", 50, 40, 100, 40, V | T | LBS_NOTIFY | LBS_SORT, 0},
  {RES_CTL_BUTTON, 103, "&Auto", 7, 84, 60, 10, V | T | BS_AUTOCHECKBOX, 0},
  {RES_CTL_BUTTON, 104, "Drei", 7, 96, 60, 10, V | BS_AUTO3STATE, 0},
  {RES_CTL_BUTTON, 105, "R1", 80, 84, 40, 10, V | WS_GROUP | BS_AUTORADIOBUTTON, 0},
  {RES_CTL_BUTTON, 106, "R2", 80, 96, 40, 10, V | BS_AUTORADIOBUTTON, 0},
  {RES_CTL_BUTTON, 107, "Plain", 130, 84, 40, 10, V | WS_GROUP | BS_CHECKBOX, 0},
  {RES_CTL_BUTTON, 108, "Mehr...", 130, 98, 40, 14, V | T, 0},
  {RES_CTL_BUTTON, 1, "OK", 180, 7, 50, 14, V | T | BS_DEFPUSHBUTTON, 0},
  {RES_CTL_BUTTON, 2, "Abbrechen", 180, 24, 50, 14, V | T, 0},
  // dialog 901
  {RES_CTL_EDIT, 100, "", 7, 7, 80, 12, V | T, 0},
  {RES_CTL_BUTTON, 1, "OK", 7, 24, 40, 14, V | BS_DEFPUSHBUTTON, 0},
  // dialog 902
  {RES_CTL_COMBOBOX, 100, "", 7, 7, 100, 60, V | T | CBS_DROPDOWN, 0},
  // dialog 903
  {RES_CTL_EDIT, 100, "", 7, 7, 80, 12, V | T, 0},
  {RES_CTL_COMBOBOX, 101, "", 7, 24, 80, 60, V | T | CBS_DROPDOWNLIST, 0},
  {RES_CTL_COMBOBOX, 102, "", 7, 41, 80, 60, V | T | CBS_DROPDOWN, 0},
  {RES_CTL_BUTTON, 1, "OK", 100, 7, 50, 14, V | T | BS_DEFPUSHBUTTON, 0},
  {RES_CTL_BUTTON, 2, "Abbrechen", 100, 24, 50, 14, V | T, 0},
};
// The last two numbers of each row are the first item and the item count: 900 takes items 0 to 11,
// 901 takes 12 and 13, 902 takes 14, and 903 takes 15 to 19. The 240 by 120 of dialog 900 is in
// dialog units, which the first test converts to pixels.
const ResDialogData kDialogs[] = {
  {900, "Probe", "MS Sans Serif", 8, 240, 120, 0, 12},
  {901, "Innen", "", 8, 100, 44, 12, 2},
  {902, "Auswahl", "", 8, 120, 40, 14, 1},
  {903, "Listen", "", 8, 160, 80, 15, 5},
};
// Only the dialog and item tables are filled; every other table pointer is null with a count of
// zero.
const ResModule kModule = {"Probe", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                           kDialogs, std::size(kDialogs), kItems, std::size(kItems)};

// Transfer buffer for ProbeDialog. The combo and list opt out of transfer, so only the edit's
// text, limited to 16 bytes with the terminator, fills name.
struct Record {
  char name[16];
};

// Rejects exactly the text "bad". On refusal, Error counts the refusal and shows one message box,
// which the driver records.
class RefuseBad : public TValidator {
 public:
  explicit RefuseBad(int& errors) : errors_(errors) {}
  bool IsValid(const char* text) override { return std::strcmp(text, "bad") != 0; }
  void Error(TWindow* owner) override {
    ++errors_;
    MessageBox(owner, "schlecht", nullptr, MB_OK | MB_ICONEXCLAMATION);
  }

 private:
  // Refers to the caller's counter, so the counter must outlive the validator.
  int& errors_;
};

// One logged WM_COMMAND. fromControl is set when lParam carries a control handle, which separates
// control notifications from other commands.
struct Notice {
  int id;
  unsigned code;
  bool fromControl;
};

class ProbeDialog : public TDialog {
 public:
  // Binds objects to template ids 100 to 108. The static label and the OK and Cancel buttons get
  // none, yet the template still creates them.
  ProbeDialog() : TDialog(nullptr, 900) {
    edit = new TEdit(this, 100, 16);
    combo = new TComboBox(this, 101);
    list = new TListBox(this, 102);
    for (int id = 103; id <= 108; ++id) new TButton(this, id);
    // With these two excluded, the transfer buffer holds only the edit's text.
    combo->DisableTransfer();
    list->DisableTransfer();
  }
  // Runs for every message and always returns false, so it never claims one as handled. The lists
  // are filled on each WM_INITDIALOG, which is why each Execute starts with exactly these entries.
  bool DialogFunction(unsigned msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_INITDIALOG) {
      ++inits;
      // The list is LBS_SORT, so it ends up in the order that the sorted-list test checks, with
      // "apfel" first and "Zeder" last.
      for (const char* t : {"Zeder", "b", "\xC4pfel", "apfel"}) list->AddString(t);
      for (const char* t : {"eins", "zwei", "drei"}) combo->AddString(t);
      // Gives the drop-down list the choice "eins" from the start, so the combo tests begin at
      // index 0.
      combo->SetSelIndex(0);
    }
    // LOWORD is the control id and HIWORD the notification code.
    if (msg == WM_COMMAND) notices.push_back({int(LOWORD(wp)), HIWORD(wp), lp != 0});
    return false;
  }
  // A click on button 108 runs dialog 901 modally inside this handler and then asks a yes/no
  // question. Both results are kept for the nested-dialog test. True is returned only for this
  // command.
  bool EvCommand(unsigned id, HWND, unsigned code) override {
    if (id == 108 && code == BN_CLICKED) {
      // The inner dialog is owned by this one, so the driver reports this dialog as its owner and
      // the message box as owned.
      TDialog inner(this, 901);
      new TEdit(&inner, 100, 8);
      innerResult = inner.Execute();
      answer = MessageBox(this, "weiter?", nullptr, MB_YESNO);
      return true;
    }
    return false;
  }
  // Collects the codes of control notifications from one id, in the order they arrived.
  std::vector<unsigned> CodesOf(int id) const {
    std::vector<unsigned> out;
    for (const Notice& n : notices)
      if (n.id == id && n.fromControl) out.push_back(n.code);
    return out;
  }
  TEdit* edit;
  TComboBox* combo;
  TListBox* list;
  std::vector<Notice> notices;
  int inits = 0;
  int innerResult = 0;
  int answer = 0;
};

// Each test gets an application object named "Probe" for the length of the test.
class DialogTest : public ::testing::Test {
 protected:
  // The module is installed before anything runs, so template ids resolve against kDialogs. Reset
  // leaves Dialogs() empty, which the last test relies on.
  void SetUp() override {
    UseResources(kModule);
    AnswerMessageBoxes(nullptr);
    Reset();
  }
  // Stops any dialogs still running before stopping the driver, then restores ArdentaResources so
  // later code sees the program's own templates.
  void TearDown() override {
    StopDialogs();
    Stop();
    Reset();
    UseResources(ArdentaResources);
  }
  TApplication app{"Probe"};
};

// Checks creation order, class names, texts, styles and pixel sizes taken from dialog 900.
TEST_F(DialogTest, TemplateMakesTheControlsInItsOrderWithTheirClassesTextsAndPlaces) {
  ProbeDialog d;
  QueueDialog([](TDialog& dlg) {
    EXPECT_EQ(ActiveDialog(), &dlg);
    EXPECT_EQ(dlg.GetWindowText(), "Probe");
    const auto& order = dlg.TemplateOrder();
    // Twelve controls, as in items 0 to 11, including the label that has no object.
    ASSERT_EQ(order.size(), 12u);
    EXPECT_STREQ(order[0]->GetClassName(), "STATIC");  // the label the program made no object for
    EXPECT_EQ(order[0]->GetWindowText(), "&Name");
    EXPECT_EQ(order[1], dlg.Control(100));
    ControlState edit = ReadControl(dlg, 100);
    EXPECT_EQ(edit.className, "EDIT");
    EXPECT_EQ(edit.text, "start");
    EXPECT_TRUE(edit.focused);  // the first tab stop
    char name[32];
    // GetClassName returns the number of characters copied. With a buffer of 4, it copies "COM"
    // plus the terminator and returns 3.
    EXPECT_EQ(GetClassName(dlg.Control(101)->GetHandle(), name, 32), 8);
    EXPECT_STREQ(name, "COMBOBOX");
    EXPECT_EQ(GetClassName(dlg.Control(101)->GetHandle(), name, 4), 3);
    EXPECT_STREQ(name, "COM");
    // BS_TYPEMASK isolates the button kind, so the check also requires the tab stop and nothing
    // else from those bits.
    EXPECT_EQ(GetWindowStyle(dlg.Control(1)->GetHandle()) & (BS_TYPEMASK | WS_TABSTOP), BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(GetWindowStyle(dlg.GetHandle()), 0u);  // not a control
    // Dialog units follow the font: about 1.5 pixels across and 1.6 down for 8 points.
    TRect client = dlg.GetClientRect();
    // At about 1.5 pixels per unit, 240 units give roughly 360 pixels; the bounds allow anything
    // between 300 and 480. For the height, 120 units at about 1.6 give roughly 192 pixels, inside
    // 176 to 240.
    EXPECT_GT(client.Width(), 240 * 5 / 4);
    EXPECT_LT(client.Width(), 240 * 2);
    EXPECT_GT(client.Height(), 120 * 3 / 2 - 4);
    EXPECT_LT(client.Height(), 120 * 2);
    TRect ok = dlg.Control(1)->GetWindowRect(), win = dlg.GetWindowRect();
    EXPECT_LE(ok.right, win.right);
    // OK sits at x 180 of 240 units, so its left edge falls right of the client's middle.
    EXPECT_GT(ok.left, win.left + client.Width() / 2);
    PressEscape(dlg);
  });
  // After Escape ends the run, no dialog is active and the window handle is gone.
  EXPECT_EQ(d.Execute(), IDCANCEL);
  EXPECT_EQ(ActiveDialog(), nullptr);
  EXPECT_EQ(d.GetHandle(), nullptr);
}

// Five ways to end the dialog. Only OK and Enter return IDOK and copy "Berta" into the record;
// each cancelling end leaves "Anna".
TEST_F(DialogTest, OkTransfersOutAndEveryOtherEndLeavesTheRecord) {
  struct Case {
    const char* how;
    std::function<void(TDialog&)> end;
    int result;
    const char* after;
  };
  const Case cases[] = {
    {"OK button", [](TDialog& d) { EXPECT_TRUE(ClickButton(d, 1)); }, IDOK, "Berta"},
    {"Enter", [](TDialog& d) { PressEnter(d); }, IDOK, "Berta"},
    {"Cancel button", [](TDialog& d) { EXPECT_TRUE(ClickButton(d, 2)); }, IDCANCEL, "Anna"},
    {"Escape", [](TDialog& d) { PressEscape(d); }, IDCANCEL, "Anna"},
    {"close box", [](TDialog& d) { PressCloseBox(d); }, IDCANCEL, "Anna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ProbeDialog d;
    // The record is transferred into the edit when the dialog starts, which the script checks
    // before typing.
    Record r{"Anna"};
    d.SetTransferBuffer(&r);
    QueueDialog([&](TDialog& dlg) {
      EXPECT_EQ(ReadControl(dlg, 100).text, "Anna");
      EXPECT_TRUE(Type(dlg, 100, "Berta"));
      c.end(dlg);
    });
    EXPECT_EQ(d.Execute(), c.result);
    EXPECT_STREQ(r.name, c.after);
    ASSERT_FALSE(Dialogs().empty());
    // leftOpen is false because the script itself ended the dialog.
    EXPECT_FALSE(Dialogs().back().leftOpen);
  }
}

// The validator runs on OK, not when the focus leaves the field. A refusal keeps the dialog open,
// puts the focus back in the field and leaves the record unchanged.
TEST_F(DialogTest, ValidatorRefusalKeepsTheDialogOpenWithTheFocusInTheField) {
  ProbeDialog d;
  int errors = 0;
  d.edit->SetValidator(new RefuseBad(errors));
  Record r{"Anna"};
  d.SetTransferBuffer(&r);
  QueueDialog([&](TDialog& dlg) {
    Type(dlg, 100, "bad");
    FocusControl(dlg, 102);  // leaving the field checks nothing
    EXPECT_EQ(errors, 0);
    ClickButton(dlg, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(ActiveDialog(), &dlg);
    EXPECT_TRUE(ReadControl(dlg, 100).focused);
    EXPECT_STREQ(r.name, "Anna");
    // Once the edit is disabled, OK skips its validator, so "bad" is transferred and no second box
    // appears.
    d.edit->EnableWindow(false);  // a disabled field is not checked
    ClickButton(dlg, 1);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(errors, 1);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].text, "schlecht");
  EXPECT_STREQ(r.name, "bad");
}

// Shows that the edit's limit of 16 bytes includes the terminator.
TEST_F(DialogTest, TextLimitCutsWhatTheUserTypes) {
  ProbeDialog d;
  QueueDialog([](TDialog& dlg) {
    // Of these 26 keys, only the first 15 fit; each accepted key sends one EN_CHANGE and the
    // rejected ones send none.
    Type(dlg, 100, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(ReadControl(dlg, 100).text, "abcdefghijklmno");  // 16 with the terminator
    ClickButton(dlg, 2);
  });
  d.Execute();
  EXPECT_EQ(d.CodesOf(100), std::vector<unsigned>(15, EN_CHANGE)) << "one for each key that changed the text";
}

// The expected codes are Windows CBN_ values written as numbers: 7 CBN_DROPDOWN, 1 CBN_SELCHANGE,
// 9 CBN_SELENDOK, 8 CBN_CLOSEUP, 10 CBN_SELENDCANCEL, 4 CBN_KILLFOCUS and 3 CBN_SETFOCUS.
TEST_F(DialogTest, ComboNotificationSequencesAreThoseOfWindows) {
  struct Case {
    const char* what;
    std::function<bool(TDialog&)> act;
    std::vector<unsigned> codes;
    int sel;
  };
  // Picking the entry that is already selected sends no CBN_SELCHANGE. Up at index 0 sends
  // nothing. Leaving the open list cancels it and ends with CBN_KILLFOCUS.
  const Case cases[] = {
    {"mouse pick", [](TDialog& d) { return SelectEntry(d, 101, 2); }, {7, 1, 9, 8}, 2},
    {"pick of the selected entry", [](TDialog& d) { return SelectEntry(d, 101, 0); }, {7, 9, 8}, 0},
    {"open and Escape", [](TDialog& d) { return ComboActions(d, 101, {ComboDrop, ComboEscape}); }, {7, 10, 8}, 0},
    {"arrow and Escape", [](TDialog& d) { return ComboActions(d, 101, {ComboDrop, ComboDown, ComboEscape}); },
     {7, 1, 10, 8}, 1},
    {"arrow and Enter", [](TDialog& d) { return ComboActions(d, 101, {ComboDrop, ComboDown, ComboEnter}); },
     {7, 1, 9, 8}, 1},
    {"arrow on the closed list", [](TDialog& d) { return ComboActions(d, 101, {ComboDown}); }, {1, 9}, 1},
    {"arrow at the top", [](TDialog& d) { return ComboActions(d, 101, {ComboUp}); }, {}, 0},
    {"leaving the open list", [](TDialog& d) { return ComboActions(d, 101, {ComboDrop, ComboLeave}); },
     {7, 10, 8, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeDialog d;
    QueueDialog([&](TDialog& dlg) {
      // The focus is set first and the log is cleared after, so the focus notifications stay out
      // of each expected sequence.
      ASSERT_TRUE(FocusControl(dlg, 101));
      d.notices.clear();
      EXPECT_TRUE(c.act(dlg));
      EXPECT_EQ(d.CodesOf(101), c.codes);
      EXPECT_EQ(ReadControl(dlg, 101).selIndex, c.sel);
      // The box shows the string of its selected entry.
      EXPECT_EQ(ReadControl(dlg, 101).text, d.combo->GetString(c.sel));
      PressEscape(dlg);
    });
    d.Execute();
  }
}

// Dialog 903: an edit, a drop-down list and a drop-down combo; it logs the
// notifications it receives.
class ListsDialog : public TDialog {
 public:
  // The drop-down combo 102 has a text limit of 16. Only the drop-down list is given a selection,
  // so box 102 starts with empty text.
  ListsDialog() : TDialog(nullptr, 903) {
    new TEdit(this, 100, 16);
    list = new TComboBox(this, 101);
    typed = new TComboBox(this, 102, 16);
  }
  bool DialogFunction(unsigned msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_INITDIALOG) {
      for (const char* t : {"eins", "zwei", "drei"}) list->AddString(t);
      list->SetSelIndex(0);
      for (const char* t : {"10", "20"}) typed->AddString(t);
    }
    // Only the codes are logged, not the ids, so a test must act on one box between clears.
    if (msg == WM_COMMAND && lp != 0) codes.push_back(HIWORD(wp));
    return false;
  }
  TComboBox* list;
  TComboBox* typed;
  std::vector<unsigned> codes;
};

// In the open list Escape keeps the choice and Enter takes the highlighted
// entry; either closes only the list, and the dialog keeps what was typed. With
// the list closed the same keys press OK and Cancel.
TEST_F(DialogTest, KeysInTheOpenListCloseOnlyTheList) {
  struct Case {
    int id;
    const char* typedText;  // typed into the box first (drop-down combo)
    std::string kept;       // the box's text after Escape
    std::string taken;      // and after Down, Enter
    bool enterAtEnd;        // the closing key on the closed list: Enter, else Escape
  };
  const Case cases[] = {
    {101, nullptr, "eins", "zwei", true},
    {101, nullptr, "eins", "zwei", false},
    {102, "33", "33", "10", true},
    {102, "33", "33", "10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.id << (c.enterAtEnd ? ", Enter" : ", Escape"));
    ListsDialog d;
    QueueDialog([&](TDialog& dlg) {
      ASSERT_TRUE(Type(dlg, 100, "Halle"));
      if (c.typedText) {
        ASSERT_TRUE(Type(dlg, c.id, c.typedText));
      }
      // Taken after any typing, so for box 102 the typed "33" has no selected entry and the list
      // opens with no highlight.
      const ControlState before = ReadControl(dlg, c.id);
      d.codes.clear();
      ASSERT_TRUE(ComboActions(dlg, c.id, {ComboDrop}));
      const ControlState open = ReadControl(dlg, c.id);
      EXPECT_EQ(open.listRows, before.entries) << "the list shows its entries and no more";
      EXPECT_EQ(open.listHighlight, before.selIndex) << "the chosen entry, or none for a typed text";

      ASSERT_TRUE(ComboActions(dlg, c.id, {ComboEscape}));
      ASSERT_TRUE(dlg.IsRunning() && dlg.GetHandle()) << "Escape closed the dialog";
      // The click that opens the list brings the focus to a box that had not.
      std::vector<unsigned> escaped{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP};
      // For box 101 the focus is still in the edit after typing "Halle", so opening the list first
      // sends CBN_SETFOCUS. Typing into box 102 already gave it the focus.
      if (!before.focused) escaped.insert(escaped.begin(), CBN_SETFOCUS);
      EXPECT_EQ(d.codes, escaped);
      EXPECT_EQ(ReadControl(dlg, c.id).text, c.kept);
      EXPECT_EQ(ReadControl(dlg, 100).text, "Halle");

      d.codes.clear();
      // Down from "eins" highlights "zwei". In box 102, where the typed text matches no entry,
      // Down highlights the first entry, "10".
      ASSERT_TRUE(ComboActions(dlg, c.id, {ComboDrop, ComboDown, ComboEnter}));
      ASSERT_TRUE(dlg.IsRunning() && dlg.GetHandle()) << "Enter pressed OK";
      EXPECT_EQ(d.codes, (std::vector<unsigned>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
      EXPECT_EQ(ReadControl(dlg, c.id).text, c.taken);
      EXPECT_EQ(ReadControl(dlg, c.id).shown, c.taken);
      EXPECT_EQ(ReadControl(dlg, 100).text, "Halle");
      EXPECT_TRUE(ReadControl(dlg, c.id).focused);

      // With the list closed, Enter presses OK and Escape presses Cancel, which decides Execute's
      // result.
      if (c.enterAtEnd) PressEnter(dlg);
      else PressEscape(dlg);
    });
    EXPECT_EQ(d.Execute(), c.enterAtEnd ? IDOK : IDCANCEL);
    EXPECT_FALSE(Dialogs().back().leftOpen);
  }
}

// The wheel over a closed box goes to the box only when it has the focus: with
// the focus in another field a turn changes nothing and leaves the focus there;
// a box with the focus steps its choice, each step a finished selection.
TEST_F(DialogTest, TheWheelStepsOnlyTheBoxWithTheFocus) {
  // A negative notch count steps the choice down the list.
  struct Case {
    int box;
    int focus;  // given by a click (the field) or Tab (the list)
    int notches;
    std::string text;
    std::vector<unsigned> codes;
  };
  const std::vector<unsigned> none, stepped{CBN_SELCHANGE, CBN_SELENDOK},
      twice{CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK};
  // Box 101 with the focus and -1 notch moves from "eins" to "zwei", and -2 notches reach "drei"
  // with two pairs of codes. Box 102 with the focus moves from empty text to "10". Every unfocused
  // case leaves the text and sends nothing.
  const Case cases[] = {
    {101, 100, -1, "eins", none},  {101, 100, 1, "eins", none},    {101, 102, -2, "eins", none},
    {102, 100, -1, "", none},      {101, 101, -1, "zwei", stepped}, {101, 101, -2, "drei", twice},
    {102, 102, -1, "10", stepped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << ", focus " << c.focus << ", " << c.notches);
    ListsDialog d;
    QueueDialog([&](TDialog& dlg) {
      ASSERT_TRUE(FocusControl(dlg, c.focus));
      d.codes.clear();
      ASSERT_TRUE(WheelOver(dlg, c.box, c.notches));
      EXPECT_EQ(ReadControl(dlg, c.box).text, c.text);
      EXPECT_EQ(ReadControl(dlg, c.box).shown, c.text) << "the screen shows what the program reads";
      EXPECT_TRUE(ReadControl(dlg, c.focus).focused) << "the focus stays";
      // Applies only where the wheel turned over a box that did not have the focus.
      if (c.box != c.focus) {
        EXPECT_FALSE(ReadControl(dlg, c.box).focused);
      }
      EXPECT_EQ(d.codes, c.codes);
      PressEscape(dlg);
    });
    d.Execute();
  }
}

// Enter in the open list takes the row that the pointer highlights, as it
// takes one highlighted by the keys, and closes only the list.
TEST_F(DialogTest, EnterInTheOpenListTakesThePointedRow) {
  struct Case {
    int id;
    int row;
    std::string taken;
  };
  const Case cases[] = {{101, 2, "drei"}, {101, 0, "eins"}, {102, 1, "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.id << ", row " << c.row);
    ListsDialog d;
    QueueDialog([&](TDialog& dlg) {
      ASSERT_TRUE(Type(dlg, 100, "Halle"));
      // The keys highlight another row first: the pointer's comes last.
      ASSERT_TRUE(ComboActions(dlg, c.id, {ComboDrop, ComboDown}));
      // Moving the pointer overrides the highlight that Down gave.
      ASSERT_TRUE(PointAtEntry(dlg, c.id, c.row));
      EXPECT_EQ(ReadControl(dlg, c.id).listHighlight, c.row);
      d.codes.clear();
      ASSERT_TRUE(ComboActions(dlg, c.id, {ComboEnter}));
      ASSERT_TRUE(dlg.IsRunning() && dlg.GetHandle()) << "Enter pressed OK";
      EXPECT_TRUE(ReadControl(dlg, c.id).listRows.empty()) << "the list closed";
      EXPECT_EQ(ReadControl(dlg, c.id).text, c.taken);
      EXPECT_EQ(ReadControl(dlg, c.id).shown, c.taken);
      EXPECT_EQ(ReadControl(dlg, 100).text, "Halle");
      // There is no CBN_DROPDOWN because the list was already open when the log was cleared.
      EXPECT_EQ(d.codes, (std::vector<unsigned>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
      PressEscape(dlg);
    });
    d.Execute();
  }
}

// What is typed into a drop-down combo is what its field shows and what the
// program reads: nothing is completed from the entries behind the user's back.
TEST_F(DialogTest, TypedComboTextIsShownAsTheProgramReadsIt) {
  // A bare TDialog with one drop-down combo object. The entries are added while the dialog runs,
  // so they are present when the text is typed.
  TDialog d(nullptr, 902);
  auto* combo = new TComboBox(&d, 100);
  QueueDialog([&](TDialog& dlg) {
    for (const char* t : {"keine (100%)", "doppelt (200%)"}) combo->AddString(t);
    // "k" is a prefix of "keine (100%)" but stays as typed. Type replaces the field's text, so the
    // second call leaves "do", not "kdo".
    ASSERT_TRUE(Type(dlg, 100, "k"));
    EXPECT_EQ(ReadControl(dlg, 100).text, "k");
    EXPECT_EQ(ReadControl(dlg, 100).shown, "k");
    ASSERT_TRUE(Type(dlg, 100, "do"));
    EXPECT_EQ(ReadControl(dlg, 100).text, "do");
    EXPECT_EQ(ReadControl(dlg, 100).shown, "do");
    EXPECT_EQ(ReadControl(dlg, 100).shown, ReadControl(dlg, 100).text);
    PressEscape(dlg);
  });
  d.Execute();
}

TEST_F(DialogTest, FocusOnAComboArrivesAsItsNotification) {
  ProbeDialog d;
  QueueDialog([&](TDialog& dlg) {
    d.notices.clear();
    // The focus starts in the edit, so the pick opens with CBN_SETFOCUS (3), and moving to the
    // edit closes with CBN_KILLFOCUS (4).
    SelectEntry(dlg, 101, 1);
    FocusControl(dlg, 100);
    EXPECT_EQ(d.CodesOf(101), (std::vector<unsigned>{3, 7, 1, 9, 8, 4}));
    dlg.Control(101)->EnableWindow(false);
    // A disabled box cannot be picked from, and SelectEntry reports this with false.
    EXPECT_FALSE(SelectEntry(dlg, 101, 2));
    PressEscape(dlg);
  });
  d.Execute();
}

// Sorting ignores case, and ListCompare places the second entry added before "Birne".
TEST_F(DialogTest, SortedListTakesItsOrderAndReportsOnlyChangesAndDoubleClicks) {
  ProbeDialog d;
  QueueDialog([&](TDialog& dlg) {
    ControlState s = ReadControl(dlg, 102);
    EXPECT_EQ(s.entries, (std::vector<std::string>{"apfel", "\xC4pfel", "b", "Zeder"}));
    EXPECT_EQ(s.selIndex, -1);
    d.notices.clear();
    // The first pick changes the selection, and the repeat pick of the same entry sends nothing.
    // In the double-click on row 1, the first click changes nothing either, so only LBN_DBLCLK
    // follows. The double-click on row 3 sends both codes. Index 4 is past the end and fails.
    EXPECT_TRUE(SelectEntry(dlg, 102, 1));
    EXPECT_TRUE(SelectEntry(dlg, 102, 1));     // same entry: no change
    EXPECT_TRUE(DoubleClickEntry(dlg, 102, 1)); // first click changes nothing
    EXPECT_TRUE(DoubleClickEntry(dlg, 102, 3));
    EXPECT_FALSE(SelectEntry(dlg, 102, 4));
    EXPECT_EQ(d.CodesOf(102), (std::vector<unsigned>{LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(d.list->GetSelIndex(), 3);
    // DeleteString returns the remaining count, 3. The selection at 3 moves to 2, where "Zeder"
    // now sits.
    EXPECT_EQ(d.list->DeleteString(1), 3);
    EXPECT_EQ(d.list->GetSelIndex(), 2);  // the selection follows its entry
    // "c" sorts between "b" and "Zeder" at index 2, which pushes the selected "Zeder" back to 3.
    EXPECT_EQ(d.list->AddString("c"), 2);
    EXPECT_EQ(d.list->GetString(3), "Zeder");
    EXPECT_EQ(d.list->GetSelIndex(), 3);
    // An index past the end returns LB_ERR and clears the selection.
    EXPECT_EQ(d.list->SetSelIndex(9), LB_ERR);
    EXPECT_EQ(d.list->GetSelIndex(), -1);
    PressEscape(dlg);
  });
  d.Execute();
  EXPECT_LT(ListCompare("apfel", "\xC4pfel"), 0);
  EXPECT_LT(ListCompare("\xC4pfel", "Birne"), 0);
  EXPECT_GT(ListCompare("zeder", "Birne"), 0);
}

// In a list longer than its window the chosen entry stays in view: arrow keys
// scroll the list along, a click leaves it where it is, and a refill that puts
// the list back where it was keeps it there.
TEST_F(DialogTest, ListKeepsItsPlaceAndTheChosenEntryInView) {
  ProbeDialog d;
  QueueDialog([&](TDialog& dlg) {
    TListBox& list = *d.list;
    // These 30 entries plus the four from WM_INITDIALOG give 34.
    for (int i = 10; i < 40; ++i) list.AddString(std::string("n").append(std::to_string(i)).c_str());
    ASSERT_EQ(list.GetCount(), 34);
    TestDriver::Click(list, TPoint(10, 4));  // the first entry
    ASSERT_EQ(list.GetSelIndex(), 0);
    // Nineteen Downs from row 0 reach index 19, which is past the rows the list can show without
    // scrolling.
    for (int i = 0; i < 19; ++i) TestDriver::Key(list, VK_DOWN);
    const int sel = list.GetSelIndex();
    EXPECT_EQ(sel, 19);
    int top = ReadControl(dlg, 102).topIndex;
    EXPECT_GT(top, 10) << "the list scrolled along";
    EXPECT_LE(top, sel);
    // Fewer than 8 rows fit in the list's 40-unit height.
    EXPECT_LT(sel - top, 8) << "the entry is in view";
    TestDriver::Click(list, TPoint(10, 4));  // on the top row
    EXPECT_EQ(list.GetSelIndex(), top);
    EXPECT_EQ(ReadControl(dlg, 102).topIndex, top) << "the click leaves the list where it is";
    // Up from the top row selects the entry above, and the list scrolls so that entry becomes the
    // new top.
    TestDriver::Key(list, VK_UP);
    EXPECT_EQ(list.GetSelIndex(), top - 1);
    top = ReadControl(dlg, 102).topIndex;
    EXPECT_EQ(top, list.GetSelIndex()) << "the entry above came into view";
    // A refill, as a catalogue list does it.
    list.SetRedraw(false);
    const int oldTop = list.GetTopIndex();
    list.ClearList();
    for (const char* t : {"Zeder", "b", "\xC4pfel", "apfel"}) list.AddString(t);
    for (int i = 10; i < 40; ++i) list.AddString(std::string("n").append(std::to_string(i)).c_str());
    list.SetSelIndex(top);
    list.SetTopIndex(oldTop);
    list.SetRedraw(true);
    EXPECT_EQ(ReadControl(dlg, 102).topIndex, oldTop);
    EXPECT_EQ(list.GetSelIndex(), top);
    PressEscape(dlg);
  });
  d.Execute();
}

TEST_F(DialogTest, ButtonsOfEachKindChangeTheirStateAsWindowsDoes) {
  ProbeDialog d;
  QueueDialog([&](TDialog& dlg) {
    d.notices.clear();
    // Reads BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE as the driver sees it.
    auto check = [&](int id) { return ReadControl(dlg, id).check; };
    ClickButton(dlg, 103);
    EXPECT_EQ(check(103), BST_CHECKED);
    ClickButton(dlg, 103);
    EXPECT_EQ(check(103), BST_UNCHECKED);
    std::vector<int> three;
    for (int k = 0; k < 3; ++k) {
      // An auto three-state button cycles through checked, indeterminate and unchecked.
      ClickButton(dlg, 104);
      three.push_back(check(104));
    }
    EXPECT_EQ(three, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    // WS_GROUP on 105 and 107 makes 105 and 106 one radio group, so clicking 106 clears 105.
    ClickButton(dlg, 105);
    ClickButton(dlg, 106);
    EXPECT_EQ(check(105), BST_UNCHECKED);
    EXPECT_EQ(check(106), BST_CHECKED);
    ClickButton(dlg, 107);  // a plain check box leaves its state to the program
    EXPECT_EQ(check(107), BST_UNCHECKED);
    DoubleClickButton(dlg, 105);
    // The first BN_CLICKED comes from the earlier click. The double-click adds a second click and
    // then BN_DOUBLECLICKED.
    EXPECT_EQ(d.CodesOf(105), (std::vector<unsigned>{BN_CLICKED, BN_CLICKED, BN_DOUBLECLICKED}));
    EXPECT_EQ(d.CodesOf(107), (std::vector<unsigned>{BN_CLICKED}));
    dlg.Control(107)->Show(SW_HIDE);
    // A hidden button cannot be clicked.
    EXPECT_FALSE(ClickButton(dlg, 107));
    EXPECT_FALSE(ReadControl(dlg, 107).visible);
    PressEscape(dlg);
  });
  d.Execute();
}

TEST_F(DialogTest, NestedDialogsAndMessageBoxesAreAnsweredInsideTheOuterScript) {
  ProbeDialog d;
  QueueDialog([&](TDialog& outer) {
    // Queued inside the outer script, so this script answers the inner dialog that EvCommand opens
    // when 108 is clicked.
    QueueDialog([&](TDialog& inner) {
      EXPECT_EQ(ActiveDialog(), &inner);
      EXPECT_EQ(inner.GetOwner(), &outer);
      Type(inner, 100, "x");
      PressEnter(inner);
    });
    // The answer must be queued before the click, because the message box opens inside that click.
    QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(ClickButton(outer, 108));
    EXPECT_EQ(ActiveDialog(), &outer);
    EXPECT_EQ(d.innerResult, IDOK);
    EXPECT_EQ(d.answer, IDYES);
    ClickButton(outer, 1);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  // Runs are recorded in the order they opened, outer first.
  ASSERT_EQ(Dialogs().size(), 2u);
  EXPECT_EQ(Dialogs()[0].resId, 900u);
  EXPECT_EQ(Dialogs()[1].resId, 901u);
  EXPECT_EQ(Dialogs()[1].caption, "Innen");
  EXPECT_EQ(Dialogs()[1].result, IDOK);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_TRUE(MessageBoxes()[0].owned);
}

// Each Execute makes fresh controls from the template and runs WM_INITDIALOG again, so the first
// run's changes are not carried over and the list holds 4 entries, not 8.
TEST_F(DialogTest, EachRunMakesTheControlsAnew) {
  ProbeDialog d;
  for (int run = 0; run < 2; ++run) {
    QueueDialog([&](TDialog& dlg) {
      ControlState s = ReadControl(dlg, 102);
      EXPECT_EQ(s.entries.size(), 4u);  // not the first run's entries again
      EXPECT_EQ(ReadControl(dlg, 100).text, "start");
      EXPECT_EQ(ReadControl(dlg, 103).check, BST_UNCHECKED);
      EXPECT_TRUE(ReadControl(dlg, 1).enabled);
      Type(dlg, 100, "changed");
      ClickButton(dlg, 103);
      dlg.Control(1)->EnableWindow(false);
      PressEscape(dlg);
    });
    EXPECT_EQ(d.Execute(), IDCANCEL);
  }
  EXPECT_EQ(d.inits, 2);
}

TEST_F(DialogTest, DialogThatCannotBeMadeOrIsLeftOpen) {
  {
    // A template id missing from the module, and a bound id (555) that template 901 lacks, both
    // make Execute return -1 without recording a run.
    TDialog missing(nullptr, 777);
    EXPECT_EQ(missing.Execute(), -1);
    TDialog wrongId(nullptr, 901);
    new TEdit(&wrongId, 555);
    EXPECT_EQ(wrongId.Execute(), -1);
    EXPECT_TRUE(Dialogs().empty());
  }
  ProbeDialog d;
  // With no script queued, the run ends with IDCANCEL and is recorded as unscripted.
  AnswerDialogs(nullptr);
  EXPECT_EQ(d.Execute(), IDCANCEL);
  // A script that returns without ending the dialog gets IDCANCEL, and the run is marked leftOpen.
  QueueDialog([](TDialog&) {});
  EXPECT_EQ(d.Execute(), IDCANCEL);
  ASSERT_EQ(Dialogs().size(), 2u);
  EXPECT_FALSE(Dialogs()[0].scripted);
  EXPECT_TRUE(Dialogs()[1].scripted);
  EXPECT_TRUE(Dialogs()[1].leftOpen);
}

}  // namespace

