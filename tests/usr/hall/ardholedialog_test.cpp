/*
 * Drives the opening dialog through scripted runs. Each test queues a script that reads and
 * operates controls by id. RunHoleDialog then shows the dialog over a TArdHoleParams record in one
 * of the modes and returns the button that closed it. The checks cover which fields the mode and
 * the own-temperature check box enable, when OK accepts and writes the record, how figures are
 * shown, and how the element catalogue, queued as a second nested script, fills description and
 * coefficient. Message boxes are collected by TestDriver, so a refusal can be counted and matched
 * by its text.
 */
#include "usr/hall/ardholedialog.h"

#include <gtest/gtest.h>

#include <string>

#include "ker/eminfo.h"
#include "tests/support/hallctlgs.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardparamdialogs.h"

namespace {

using TestDriver::ClickButton;
using TestDriver::ReadControl;
using TestDriver::Type;

// The text a refused OK is expected to contain when a required field, such as the description in
// mode 2, is left blank.
constexpr char kBlankMsg[] = "Wert muss eingegeben, bzw. gew\xE4hlt werden.";

// Fixture on HallCtlgTest, which supplies the catalogue directory, WriteElements, the reports
// counter and BoxTexts used below.
class HoleDialog : public HallCtlgTest {
 protected:
  // Runs the dialog over p in mode with the script; the result.
  int Run(TArdHoleParams& p, int mode, TestDriver::DialogScript script) {
    // The script must be queued before the dialog opens, since RunHoleDialog runs modally and only
    // returns once the script has closed it.
    TestDriver::QueueDialog(std::move(script));
    return RunHoleDialog(&p, mode);
  }
};

// Controls 103 to 106 follow whether the mode takes a size, 107 is the own-temperature check box
// and 108 the temperature text. Trace of the third case: mode 1 with the flag defined as 1 but no
// common temperature shows the box in its third state (2) with 108 disabled and blank.
TEST_F(HoleDialog, FieldsFollowTheModeAndTheCheckBox) {
  struct Case {
    int mode;
    int own;            // -1: undefined
    const char* temp;   // nullptr: undefined
    bool sized;
    int check;          // BST_*: 0, 1, 2 (third state)
    bool tempEnabled;
    const char* tempText;
  } cases[] = {
      {1, 0, "5", true, 0, false, ""},    // unchecked: the temperature is cleared
      {1, 1, "5", true, 1, true, "5"},
      {1, 1, nullptr, true, 2, false, ""},  // no common temperature: undecided
      {1, -1, nullptr, true, 2, false, ""},
      {2, 1, nullptr, true, 0, false, ""},  // no third state for a new opening
      {3, 1, "-5", false, 1, true, "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " own " << c.own);
    TArdHoleParams p;
    // A negative own value in the table marks the flag as undefined, so a default TEdcInt is
    // assigned instead of a value.
    if (c.own >= 0) p.ownTemperature.Set(c.own);
    else p.ownTemperature = TEdcInt();
    // The table holds the temperature as text so the same string can be compared with what 108
    // shows; "-5" must come back as "-5".
    if (c.temp) p.outsideTemperature.Set(std::stod(c.temp));
    Run(p, c.mode, [&](TDialog& d) {
      for (int id : {103, 104, 105, 106}) EXPECT_EQ(ReadControl(d, id).enabled, c.sized) << id;
      EXPECT_EQ(ReadControl(d, 107).check, c.check);
      EXPECT_EQ(ReadControl(d, 108).enabled, c.tempEnabled);
      EXPECT_EQ(ReadControl(d, 108).text, c.tempText);
      // Escape ends the modal run without OK; these cases only inspect the state the dialog opens
      // in.
      TestDriver::PressEscape(d);
    });
  }
}

// In edit mode with no own temperature, 108 starts disabled. Clicking 107 checks the box, enables
// 108 and moves the focus there. OK is then refused once until a temperature is typed.
TEST_F(HoleDialog, CheckingTheBoxOpensTheTemperatureAndOkThenRequiresIt) {
  TArdHoleParams p;
  p.description.Set(EDC_VVAL, "Tor");
  p.coefficient.Set(2.5);
  p.outsideTemperature.Set(12);
  const int result = Run(p, ARD_HOLEDLG_EDIT, [&](TDialog& d) {
    EXPECT_FALSE(ReadControl(d, 108).enabled);
    ASSERT_TRUE(ClickButton(d, 107));
    EXPECT_EQ(ReadControl(d, 107).check, 1);
    EXPECT_TRUE(ReadControl(d, 108).enabled);
    EXPECT_TRUE(ReadControl(d, 108).focused) << "the focus goes to the temperature";
    ClickButton(d, IDOK);
    EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u) << "a checked box needs a temperature";
    EXPECT_TRUE(IsOpen(d));
    Type(d, 108, "-8");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // After the accepted OK the flag is stored as a defined 1, and the typed -8 replaces the 12 the
  // record held.
  EXPECT_EQ(p.ownTemperature.id, EDC_VVAL);
  EXPECT_EQ(p.ownTemperature.val, 1);
  EXPECT_EQ(p.outsideTemperature.val, -8.0);
  EXPECT_STREQ(p.description.val, "Tor");

  // Unchecking clears and closes the temperature; a new opening has no third state.
  TArdHoleParams q;
  q.ownTemperature.Set(1);
  q.outsideTemperature.Set(3);
  // In point mode, clicking a checked box gives 0 rather than the third state, and the temperature
  // is cleared at once.
  Run(q, ARD_HOLEDLG_POINT, [&](TDialog& d) {
    ASSERT_TRUE(ClickButton(d, 107));
    EXPECT_EQ(ReadControl(d, 107).check, 0);
    EXPECT_FALSE(ReadControl(d, 108).enabled);
    EXPECT_EQ(ReadControl(d, 108).text, "");
    TestDriver::PressEscape(d);
  });
  EXPECT_EQ(q.outsideTemperature.val, 3.0) << "Cancel leaves the record";
}

// Each case types description, U, width and height and clicks OK once. A refusal must show exactly
// one box containing the case's fragment. For example, width 0.005 is refused with a message
// naming 0.01 while 0.01 passes, and U 20000 is refused with one naming 10000.
TEST_F(HoleDialog, OkChecksTheFieldsTheModeRequires) {
  struct Case {
    int mode;
    const char *description, *u, *width, *height;
    bool accepted;
    const char* message;  // a part of the message shown when refused
  } cases[] = {
      {2, "Tor", "2", "0.005", "1", false, "0.01"},
      {2, "Tor", "0", "0.01", "1", true, nullptr},
      {2, "Tor", "-1", "1", "1", false, "Dezimalzahl"},
      {2, "", "2", "1", "1", false, kBlankMsg},
      {2, "Tor", "2", "", "1", false, "Dezimalzahl"},
      {2, "Tor", "20000", "1", "1", false, "10000"},  // more than a document holds
      {3, "Tor", "2", "", "", true, nullptr},           // the rectangle gives the size
      {3, "Tor", "", "", "", false, "Dezimalzahl"},
      {1, "", "", "", "", true, nullptr},               // blanks keep the openings' values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " U '" << c.u << "' w '" << c.width << "'");
    // Clears the boxes collected by the previous case, so the size checks count only this run's
    // messages.
    TestDriver::Reset();
    TArdHoleParams p;
    const int result = Run(p, c.mode, [&](TDialog& d) {
      Type(d, 100, c.description);
      Type(d, 101, c.u);
      Type(d, 104, c.width);  // disabled in mode 3: not typed
      Type(d, 106, c.height);
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(result == IDOK, c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(TestDriver::MessageBoxes().empty());
      // In rectangle mode the width stays undefined, because the size comes from the rectangle
      // drawn afterwards.
      if (c.mode == 3) {
        EXPECT_EQ(p.width.id, EDC_VUDF);
      }
      // A blank description in mode 1 leaves the record's description undefined rather than
      // defined as empty.
      if (c.mode == 1) {
        EXPECT_EQ(p.description.id, EDC_VUDF);
      }
    } else {
      ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
      EXPECT_NE(TestDriver::MessageBoxes()[0].text.find(c.message), std::string::npos)
          << TestDriver::MessageBoxes()[0].text;
      EXPECT_EQ(p.description.id, EDC_VUDF) << "a refused OK leaves the record";
    }
  }
}

// The coefficient 0.123456789 is shown as 0.123457. After OK without typing, the record still
// holds the full value, so the shown rounding must not be written back into untouched fields.
TEST_F(HoleDialog, OkKeepsTheFiguresOfUntouchedFields) {
  TArdHoleParams p;
  p.coefficient.Set(0.123456789);
  p.width.Set(2);
  std::string shown;
  EXPECT_EQ(Run(p, ARD_HOLEDLG_EDIT, [&](TDialog& d) {
    shown = ReadControl(d, 101).text;
    EXPECT_EQ(ReadControl(d, 100).text, "") << "an undefined description is blank";
    ClickButton(d, IDOK);
  }), IDOK);
  EXPECT_EQ(shown, "0.123457");
  EXPECT_EQ(p.coefficient.val, 0.123456789) << "an untouched field keeps its figure";
  EXPECT_EQ(p.width.val, 2.0);
  EXPECT_EQ(p.description.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
}

TEST_F(HoleDialog, ElementFromTheCatalogueFillsDescriptionAndCoefficient) {
  // Three entries in two groups. Each is given as group, item and coefficient.
  WriteElements({{"Fenster", "Holzfenster", 3.0}, {"Fenster", "Kunststofffenster", 1.3},
                 {"Tore", "Sektionaltor", 2.5}});
  TArdHoleParams p;
  p.description.Set(EDC_VVAL, "alt");
  p.coefficient.Set(1);
  std::string caption;
  const int result = Run(p, ARD_HOLEDLG_EDIT, [&](TDialog& d) {
    // The catalogue opens nested inside the hole dialog. Its script is therefore queued from
    // within the outer script, just before the click on 102 that opens it.
    TestDriver::QueueDialog([&](TDialog& ctlg) {
      caption = ctlg.GetWindowText();
      EXPECT_TRUE(TestDriver::SelectEntry(ctlg, 100, "Fenster"));
      EXPECT_TRUE(TestDriver::SelectEntry(ctlg, 101, "Holzfenster"));
      ClickButton(ctlg, IDOK);
    });
    ASSERT_TRUE(ClickButton(d, 102));
    EXPECT_EQ(ReadControl(d, 100).text, "Fenster, Holzfenster");
    // 3.0 is shown without trailing zeros, and the record is still unchanged until OK.
    EXPECT_EQ(ReadControl(d, 101).text, "3") << "the shortest form";
    EXPECT_STREQ(p.description.val, "alt") << "the record waits for OK";

    // Cancelling the catalogue changes nothing.
    TestDriver::QueueDialog([](TDialog& ctlg) { TestDriver::PressEscape(ctlg); });
    ClickButton(d, 102);
    EXPECT_EQ(ReadControl(d, 100).text, "Fenster, Holzfenster");
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  // The caption was captured inside the nested script and is checked only once the outer run has
  // returned.
  EXPECT_EQ(caption, "Katalog der Bauelemente");
  EXPECT_STREQ(p.description.val, "Fenster, Holzfenster");
  EXPECT_EQ(p.coefficient.val, 3.0);
}

// The construction dialog's "Finde..." buttons take an element's coefficient
// from the same catalogue into the floor, wall or ceiling field.
TEST_F(HoleDialog, ConstructionDialogTakesCoefficientsFromTheCatalogue) {
  // The walls' U of 0.5 is loaded into the record by TransferInsulation, so a cancelled pick must
  // leave 0.5 showing.
  WriteElements({{"Wand", "Gasbeton", 0.35}, {"Dach", "Trapezblech", 0.4}});
  EmINFO info;
  info.walls.U = 0.5;
  TArdInsulationParams p;
  TransferInsulation(p, EDC_MERGE_LOAD, &info);
  // Queues one catalogue script choosing a group and an item. It must be called before each click
  // that opens the catalogue, since scripts are used in queue order.
  auto pick = [](const char* group, const char* item) {
    TestDriver::QueueDialog([=](TDialog& ctlg) {
      EXPECT_TRUE(TestDriver::SelectEntry(ctlg, 100, group));
      EXPECT_TRUE(TestDriver::SelectEntry(ctlg, 101, item));
      ClickButton(ctlg, IDOK);
    });
  };
  TestDriver::QueueDialog([&](TDialog& d) {
    pick("Dach", "Trapezblech");
    // Each Finde button fills the field just before it: 108 fills 107 (the ceiling), 101 fills 100
    // (the floor) and 104 fills 103 (the wall). This matches the final record: floor 0.35, wall
    // 0.5, ceiling 0.4.
    ASSERT_TRUE(ClickButton(d, 108));
    EXPECT_EQ(ReadControl(d, 107).text, "0.4");
    pick("Wand", "Gasbeton");
    ASSERT_TRUE(ClickButton(d, 101));
    EXPECT_EQ(ReadControl(d, 100).text, "0.35");
    // A cancelled pick leaves the wall's field as it was.
    TestDriver::QueueDialog([](TDialog& ctlg) { TestDriver::PressEscape(ctlg); });
    ASSERT_TRUE(ClickButton(d, 104));
    EXPECT_EQ(ReadControl(d, 103).text, "0.5");
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(RunInsulationDialog(&p, &info), IDOK);
  EXPECT_EQ(p.floorU.val, 0.35);
  EXPECT_EQ(p.wallU.val, 0.5);
  EXPECT_EQ(p.ceilingU.val, 0.4);
}

// With no catalogue file, clicking 102 shows one box with the text checked below, and field 100
// keeps "alt".
TEST_F(HoleDialog, MissingOrDamagedCatalogueLeavesTheFields) {
  TArdHoleParams p;
  p.description.Set(EDC_VVAL, "alt");
  auto pickAndKeep = [&](TDialog& d) {
    ClickButton(d, 102);
    EXPECT_EQ(ReadControl(d, 100).text, "alt");
    EXPECT_TRUE(IsOpen(d));
    TestDriver::PressEscape(d);
  };
  Run(p, ARD_HOLEDLG_EDIT, pickAndKeep);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Katalog liegt nicht vor."});

  // A damaged file is set aside and reported; the dialog stays open.
  const char raw[] = "\xA6\x11" "DCAT/TEMPHOLE/ARC\x01\x00\x00\x00\xA1";
  // sizeof raw - 1 drops the terminating NUL, so the file holds exactly the listed bytes. The
  // literal is split after \x11 so that the hex escape does not swallow the following letters.
  const std::string junk(raw, sizeof raw - 1);
  FILE* f = std::fopen((dir / ".StavPrv.arc").c_str(), "wb");
  std::fwrite(junk.data(), 1, junk.size(), f);
  std::fclose(f);
  Run(p, ARD_HOLEDLG_EDIT, pickAndKeep);
  // The damaged file yields one report, and a copy under the .err name must exist beside it.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(std::filesystem::exists(dir / ".StavPrv.err"));
  EXPECT_STREQ(p.description.val, "alt");
}

}  // namespace
