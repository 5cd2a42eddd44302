// The emitter dialog through the test driver, over a program folder with two
// small models: the model list, the power choices kept in step with the model,
// the validators, the data-sheet button and the records after OK and Cancel.
#include "usr/hall/ardemitterdialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_print.h"
#include "tests/support/modeldir.h"
#include "usr/hall/ardemitterparams.h"

using namespace TestDriver;

// The data sheet opens through the document window's code, which the program's
// start hook comes with.
void SetupApplication(const char*) {}

namespace {

// Runs the real dialog through the test driver. Controls used: 100 model list, 101 power, 102
// data-sheet button, 103 height, 104 tilt.
class EmitterDialog : public ::testing::Test {
 protected:
  // Written once for the whole suite: each model's name, nominal power and low power. HK11 and
  // HK13 share a prefix so that typing can pass through one on the way to the other.
  static void SetUpTestSuite() {
    dir = new ModelDir;
    dir->Write("Ceramic20", 20000, 14000);
    dir->Write("Tube30", 30000, 30000);
    dir->Write("Odd", 12345.67, 8000);
    dir->Write("HK11", 11000, 9000);
    dir->Write("HK13", 13000, 9000);
  }
  static void TearDownTestSuite() { delete dir; }
  // Every message box is answered with OK, so a refused OK never blocks the queued callback.
  void SetUp() override {
    UseResources(ArdentaResources);
    Reset();
    AnswerMessageBoxes([](const ShownMessageBox&) { return IDOK; });
  }
  // StopDialogs runs before Stop, so no queued dialog outlives the test.
  void TearDown() override {
    StopDialogs();
    Stop();
  }
  // Returns the text of the last recorded message box, or "" when none was shown.
  static std::string LastMessage() { return MessageBoxes().empty() ? "" : MessageBoxes().back().text; }
  // Shared by every test and deleted in TearDownTestSuite; tests that add files to it remove them
  // again.
  static inline ModelDir* dir = nullptr;
};

// When creating, the model list starts with "(nichts)" and then the models in name order. The
// power list offers "0" but shows nothing, and the tilt starts at "0".
TEST_F(EmitterDialog, CreatingStartsWithNoModelAndRequiresEveryValue) {
  TArdEmitterParams p;
  QueueDialog([&](TDialog& d) {
    ControlState model = ReadControl(d, 100);
    EXPECT_EQ(model.entries, (std::vector<std::string>{"(nichts)", "Ceramic20", "HK11", "HK13", "Odd", "Tube30"}));
    EXPECT_EQ(model.text, "(nichts)");
    ControlState power = ReadControl(d, 101);
    EXPECT_EQ(power.entries, (std::vector<std::string>{"0"}));
    EXPECT_EQ(power.text, "");
    EXPECT_TRUE(power.enabled);
    EXPECT_EQ(ReadControl(d, 103).text, "");
    EXPECT_EQ(ReadControl(d, 104).text, "0");
    EXPECT_FALSE(ReadControl(d, 102).visible) << "no model, no data sheet";
    // An empty power is refused: the dialog stays open, and the message gives the range without a
    // model, starting at 0.
    ClickButton(d, IDOK);
    EXPECT_NE(d.GetHandle(), nullptr);
    EXPECT_EQ(LastMessage().rfind("Man erwartet eine Dezimalzahl von 0 bis ", 0), 0u) << LastMessage();
    // Nothing is written to the record before an OK that passes every validator.
    EXPECT_EQ(p.power.id, EDC_VUDF);

    // Choosing a model replaces the power list with the model's two stages and fills in the
    // nominal one.
    EXPECT_TRUE(SelectEntry(d, 100, "Ceramic20"));
    power = ReadControl(d, 101);
    EXPECT_EQ(power.entries, (std::vector<std::string>{"20000", "14000"}));
    EXPECT_EQ(power.text, "20000") << "the nominal power is chosen";
    Type(d, 103, "6");
    // The height is valid here, so the only refusal comes from the tilt, whose range is -89 to 89.
    Type(d, 104, "-90");
    Reset();
    ClickButton(d, IDOK);
    EXPECT_EQ(LastMessage(), "Man erwartet eine Dezimalzahl von -89 bis 89.");
    Type(d, 104, "-89");
    // The power's bounds now follow Ceramic20, 14000 to 20000, so 21000 is refused.
    Type(d, 101, "21000");
    Reset();
    ClickButton(d, IDOK);
    EXPECT_EQ(LastMessage(), "Man erwartet eine Dezimalzahl von 14000 bis 20000.");
    Type(d, 101, "14000");
    // A height no hall document could hold is refused.
    Type(d, 103, "1e8");
    Reset();
    ClickButton(d, IDOK);
    EXPECT_EQ(LastMessage().rfind("Man erwartet eine Dezimalzahl von 0 bis ", 0), 0u) << LastMessage();
    Type(d, 103, "6");
    ClickButton(d, IDOK);
  });
  // RunEmitterDialog shows the modal dialog, runs the queued callback inside it and returns the
  // button that closed it.
  EXPECT_EQ(RunEmitterDialog(&p, true), IDOK);
  EXPECT_STREQ(p.modelName.val, "Ceramic20");
  EXPECT_EQ(p.modelName.id, EDC_VVAL);
  EXPECT_EQ(p.power.val, 14000);
  EXPECT_EQ(p.height.val, 6);
  EXPECT_EQ(p.tilt.val, -89);
}

// Tube30's low power equals its nominal one, so the list holds one entry and both bounds are
// 30000.
TEST_F(EmitterDialog, ModelWithOnePowerOffersOnlyIt) {
  TArdEmitterParams p;
  p.modelName.Set(EDC_VVAL, "Tube30");
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 101).entries, (std::vector<std::string>{"30000"}));
    EXPECT_EQ(ReadControl(d, 101).text, "30000");
    // A height is typed so that the power is the only value that can be refused.
    Type(d, 103, "5");
    Type(d, 101, "29999");
    ClickButton(d, IDOK);
    EXPECT_EQ(LastMessage(), "Man erwartet eine Dezimalzahl von 30000 bis 30000.");
    Type(d, 101, "30000");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunEmitterDialog(&p, true), IDOK);
  EXPECT_EQ(p.power.val, 30000);
}

// The power is shown as 12345.7 but stored as 12345.67, because the shown text snaps to the
// model's exact bound. Otherwise 12345.7 would lie above the maximum and be refused.
TEST_F(EmitterDialog, ThePowerAsShownStoresTheModelsExactFigure) {
  TArdEmitterParams p;
  p.modelName.Set(EDC_VVAL, "Odd");
  p.height.Set(4);
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 101).text, "12345.7");
    ClickButton(d, IDOK);
    EXPECT_EQ(d.GetHandle(), nullptr) << "OK closed the dialog: " << LastMessage();
  });
  EXPECT_EQ(RunEmitterDialog(&p, true), IDOK);
  EXPECT_EQ(p.power.val, 12345.67);
}

// A default TEdcFloat stands for values that differ among the edited emitters (id EDC_VUDF). Left
// blank, such values stay undefined after OK. Clearing the tilt turns it undefined too.
TEST_F(EmitterDialog, EditingKeepsWhatDiffersUntilEntered) {
  TArdEmitterParams p;
  p.modelName.Set(EDC_VVAL, "Ceramic20");
  p.power = TEdcFloat();   // the emitters' powers differ
  p.height = TEdcFloat();  // and their heights
  p.tilt.Set(10);
  QueueDialog([&](TDialog& d) {
    ControlState model = ReadControl(d, 100);
    EXPECT_EQ(model.entries.front(), "") << "the blank entry keeps each emitter's model";
    EXPECT_EQ(model.text, "Ceramic20");
    ControlState power = ReadControl(d, 101);
    EXPECT_EQ(power.entries, (std::vector<std::string>{"", "20000", "14000"}));
    EXPECT_EQ(power.text, "");
    Type(d, 104, "");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunEmitterDialog(&p, false), IDOK);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
  EXPECT_EQ(p.tilt.id, EDC_VUDF);

  // The first run left the tilt undefined, so it is set again.
  p.tilt.Set(10);
  QueueDialog([&](TDialog& d) {
    // Choosing a model while editing drops the blank power entry. A typed power (31000) then
    // survives a later model change, even though it lies outside Ceramic20's range.
    EXPECT_TRUE(SelectEntry(d, 100, "Tube30"));
    EXPECT_EQ(ReadControl(d, 101).entries, (std::vector<std::string>{"30000"})) << "a new model drops the blank";
    EXPECT_EQ(ReadControl(d, 101).text, "30000");
    Type(d, 101, "31000");
    EXPECT_TRUE(SelectEntry(d, 100, "Ceramic20"));
    EXPECT_EQ(ReadControl(d, 101).text, "31000") << "a typed power stays";
    Type(d, 103, "6");
    // Escape closes the whole dialog with IDCANCEL, so the record keeps the values it came in
    // with.
    PressEscape(d);
  });
  EXPECT_EQ(RunEmitterDialog(&p, false), IDCANCEL);
  EXPECT_STREQ(p.modelName.val, "Ceramic20");
  EXPECT_EQ(p.height.id, EDC_VUDF) << "Cancel leaves the record";
}

// The keys of the open lists close only the list: Escape keeps the power and
// the model, Enter takes the highlighted power, and what was typed beside them
// stays until OK. A power that is none of the model's stages highlights no row.
TEST_F(EmitterDialog, KeysInTheOpenListsLeaveTheDialogOpen) {
  // Opening the power list shows c.rows, which includes a leading blank entry only when editing.
  struct Case {
    bool creating;
    std::vector<std::string> rows;  // the power list as it opens
  };
  for (const Case& c : {Case{true, {"20000", "14000"}}, Case{false, {"", "20000", "14000"}}}) {
    SCOPED_TRACE(c.creating ? "creating" : "editing");
    TArdEmitterParams p;
    p.modelName.Set(EDC_VVAL, "Ceramic20");
    p.power.Set(17000);
    p.height.Set(5);
    QueueDialog([&](TDialog& d) {
      // 17000 is not one of Ceramic20's stages, yet it is shown as stored.
      EXPECT_EQ(ReadControl(d, 101).text, "17000");
      ASSERT_TRUE(Type(d, 103, "6"));
      ASSERT_TRUE(Type(d, 104, "12"));

      ASSERT_TRUE(ComboActions(d, 101, {ComboDrop}));
      EXPECT_EQ(ReadControl(d, 101).listRows, c.rows);
      EXPECT_EQ(ReadControl(d, 101).listHighlight, -1) << "17000 is none of the rows";
      ASSERT_TRUE(ComboActions(d, 101, {ComboEscape}));
      ASSERT_NE(d.GetHandle(), nullptr) << "Escape in the power list closed the dialog";
      EXPECT_EQ(ReadControl(d, 101).text, "17000");

      ASSERT_TRUE(ComboActions(d, 100, {ComboDrop}));
      const ControlState models = ReadControl(d, 100);
      ASSERT_GE(models.listHighlight, 0);
      EXPECT_EQ(models.listRows[size_t(models.listHighlight)], "Ceramic20") << "the chosen model is highlighted";
      ASSERT_TRUE(ComboActions(d, 100, {ComboEscape}));
      ASSERT_NE(d.GetHandle(), nullptr) << "Escape in the model list closed the dialog";
      EXPECT_EQ(ReadControl(d, 100).text, "Ceramic20");
      EXPECT_EQ(ReadControl(d, 101).text, "17000");

      // From no highlight, the first Down reaches row 0 and the second reaches row 1. Enter then
      // takes "14000" when creating or "20000" when editing, as row 1 of that case.
      ASSERT_TRUE(ComboActions(d, 101, {ComboDrop, ComboDown, ComboDown, ComboEnter}));
      ASSERT_NE(d.GetHandle(), nullptr) << "Enter in the power list pressed OK";
      EXPECT_EQ(ReadControl(d, 101).text, c.rows[1]);
      EXPECT_EQ(ReadControl(d, 103).text, "6");
      EXPECT_EQ(ReadControl(d, 104).text, "12");
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(RunEmitterDialog(&p, c.creating), IDOK);
    EXPECT_STREQ(p.modelName.val, "Ceramic20");
    // The stored power is that row's text read as a number.
    EXPECT_EQ(p.power.val, std::stod(c.rows[1]));
    EXPECT_EQ(p.height.val, 6);
    EXPECT_EQ(p.tilt.val, 12);
  }
}

// Types text into the control with the keyboard (capitals with Shift); each key
// shows what it chose before the next.
std::vector<std::string> TypeKeys(TDialog& d, int id, const std::string& text, int watched) {
  // Returns an empty list when the control does not exist.
  std::vector<std::string> seen;
  TWindow* control = d.Control(id);
  if (control == nullptr) return seen;
  for (char c : text) {
    Key(*control, unsigned(c), c >= 'A' && c <= 'Z' ? unsigned(MK_SHIFT) : 0u);
    // Lets the dialog handle the key, including a model change that rewrites the power, before
    // both controls are read.
    ProcessMessages();
    seen.push_back(ReadControl(d, id).text + " " + ReadControl(d, watched).text);
  }
  return seen;
}

// Each typed model that is passed through sets its own nominal power. So HK13's 13000 replaces
// HK11's 11000, and the bounds follow HK13, which lets 13000 pass.
TEST_F(EmitterDialog, AModelTypedIntoTheListBringsItsOwnPower) {
  TArdEmitterParams p;
  QueueDialog([&](TDialog& d) {
    // "HK1" chooses HK11 on the way to HK13.
    EXPECT_EQ(TypeKeys(d, 100, "HK13", 101),
              (std::vector<std::string>{"HK11 11000", "HK11 11000", "HK11 11000", "HK13 13000"}));
    EXPECT_EQ(ReadControl(d, 100).text, "HK13");
    EXPECT_EQ(ReadControl(d, 101).text, "13000") << "the passed model's power gives way";
    Type(d, 103, "6");
    ClickButton(d, IDOK);
    EXPECT_EQ(d.GetHandle(), nullptr) << "a larger model is not refused: " << LastMessage();
  });
  EXPECT_EQ(RunEmitterDialog(&p, true), IDOK);
  EXPECT_STREQ(p.modelName.val, "HK13");
  EXPECT_EQ(p.power.val, 13000);

  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 101).text, "13000");
    // A typed power is not replaced when the model changes. 9500 lies within HK11's 9000 to 11000,
    // so OK then succeeds.
    Type(d, 101, "9500");
    TypeKeys(d, 100, "HK11", 101);
    EXPECT_EQ(ReadControl(d, 100).text, "HK11");
    EXPECT_EQ(ReadControl(d, 101).text, "9500") << "a typed power stays";
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunEmitterDialog(&p, false), IDOK);
  EXPECT_STREQ(p.modelName.val, "HK11");
  EXPECT_EQ(p.power.val, 9500);
}

// Without a model the upper bound is the hall document's limit, shown here as 1e+10. 1e11 is
// refused and 1e10 is taken, while the model stays EDC_VNUL.
TEST_F(EmitterDialog, WithoutAModelThePowerStopsAtWhatAHallHolds) {
  TArdEmitterParams p;
  QueueDialog([&](TDialog& d) {
    Type(d, 101, "1e11");
    Type(d, 103, "6");
    ClickButton(d, IDOK);
    EXPECT_EQ(LastMessage(), "Man erwartet eine Dezimalzahl von 0 bis 1e+10.");
    Type(d, 101, "1e10");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunEmitterDialog(&p, true), IDOK);
  EXPECT_EQ(p.modelName.id, EDC_VNUL);
  EXPECT_EQ(p.power.val, 1e10);
}

// A stored model that is missing from the folder leaves the model text empty and the power list
// disabled and empty. After OK, the model and the power come back as EDC_VUDF while the typed
// height is stored.
TEST_F(EmitterDialog, AModelMissingFromTheFolderKeepsItsPower) {
  TArdEmitterParams p;
  p.modelName.Set(EDC_VVAL, "Gone");
  p.power.Set(9000);
  p.height.Set(5);
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "");
    ControlState power = ReadControl(d, 101);
    EXPECT_FALSE(power.enabled);
    EXPECT_TRUE(power.entries.empty());
    Type(d, 103, "7");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunEmitterDialog(&p, false), IDOK);
  EXPECT_EQ(p.modelName.id, EDC_VUDF);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.height.val, 7);
}

// The button is visible only while the selected model's sheet exists. Clicking it launches the
// sheet with xdg-open and leaves the dialog open.
TEST_F(EmitterDialog, DataSheetButtonOpensTheSheetWhenThere) {
  std::ofstream(dir->path + "/Modely/Tube30.pdf") << "%PDF-1.4";
  // The call with -1 at the end undoes the recording set up here.
  RecordShellCommands(1);
  TArdEmitterParams p;
  QueueDialog([&](TDialog& d) {
    EXPECT_FALSE(ReadControl(d, 102).visible);
    SelectEntry(d, 100, "Ceramic20");
    EXPECT_FALSE(ReadControl(d, 102).visible) << "no sheet for this model";
    SelectEntry(d, 100, "Tube30");
    EXPECT_TRUE(ReadControl(d, 102).visible);
    EXPECT_TRUE(ClickButton(d, 102));
    EXPECT_NE(d.GetHandle(), nullptr);
    PressEscape(d);
  });
  RunEmitterDialog(&p, true);
  ASSERT_EQ(ShellCommands().size(), 1u);
  EXPECT_EQ(ShellCommands()[0], (std::vector<std::string>{"xdg-open", dir->path + "/Modely/Tube30.pdf"}));
  RecordShellCommands(-1);
  // Removes the sheet so the shared folder again has none for later tests.
  std::remove((dir->path + "/Modely/Tube30.pdf").c_str());
}

}  // namespace
