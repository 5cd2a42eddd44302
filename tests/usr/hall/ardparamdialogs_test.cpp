// The new-hall, update and parameter dialogs, run through the test driver: what
// they show, what OK stores, what their validators refuse (the dialog stays open
// with the message, the record unchanged), and the controls they keep in step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ker/eminfo.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "usr/framework/edcdevice.h"
#include "usr/hall/ardenergyparams.h"
#include "usr/hall/ardhygieneparams.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardperiodparams.h"
#include "usr/hall/ardupdatedialog.h"
#include "usr/hall/ardupdateparams.h"

using namespace TestDriver;

namespace {

// Both are message prefixes: a shown text is checked to start with one through rfind(prefix, 0) ==
// 0.
const std::string kRangeMessage = "Man erwartet eine Dezimalzahl von ";
const std::string kIntMessage = "Ganze Zahl von ";

class ParamDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    Reset();
    // Every message box is answered with OK, so a refusal's message is dismissed and the script
    // goes on.
    AnswerMessageBoxes([](const ShownMessageBox&) { return IDOK; });
  }
  void TearDown() override {
    StopDialogs();
    Stop();
  }
  // Types text into the field and presses OK: the message shown, or "" when the
  // dialog closed.
  static std::string TryOk(TDialog& d, int id, const std::string& text) {
    // Clears the recorded message boxes, so an empty list afterwards means this OK raised none.
    Reset();
    Type(d, id, text);
    ClickButton(d, IDOK);
    if (MessageBoxes().empty()) {
      EXPECT_EQ(d.GetHandle(), nullptr) << "OK without a message closes the dialog";
      return "";
    }
    EXPECT_NE(d.GetHandle(), nullptr) << "a refusal keeps the dialog open";
    return MessageBoxes().back().text;
  }
};

TEST_F(ParamDialogs, NewHallNeedsThreeDimensionsOfAtLeastOneMetre) {
  TArdNewParams p;
  p.Reset();
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "");
    EXPECT_EQ(ReadControl(d, 103).image, 4550u);
    Type(d, 101, "20");
    Type(d, 102, "8");
    struct Case { const char* text; bool refused; };
    // Each text is refused: below 1 m, zero, negative, not a number, infinite, or as large as 1e8.
    // While refused, length keeps its undefined id. The "1.0" right after shows that 1 itself is
    // accepted.
    for (const Case& c : {Case{"", true}, Case{"0.99", true}, Case{"0", true}, Case{"-5", true}, Case{"abc", true},
                          Case{"inf", true}, Case{"1e8", true}}) {
      EXPECT_EQ(TryOk(d, 100, c.text).rfind(kRangeMessage, 0), 0u) << c.text;
      EXPECT_NE(d.GetHandle(), nullptr) << c.text;
      EXPECT_EQ(p.length.id, EDC_VUDF) << "a refused OK leaves the record";
    }
    EXPECT_EQ(TryOk(d, 100, "1.0"), "");
  });
  EXPECT_EQ(RunNewDialog(&p), IDOK);
  // Length holds the last text typed into field 100; width and height came from fields 101 and
  // 102.
  EXPECT_EQ(p.length.val, 1.0);
  EXPECT_EQ(p.width.val, 20);
  EXPECT_EQ(p.height.val, 8);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(Dialogs().back().caption, "Neu");
}

TEST_F(ParamDialogs, UpdateShowsTheLastValuesAndAcceptsBlankLimits) {
  TArdUpdateParams p;
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "0");
    EXPECT_EQ(ReadControl(d, 101).text, "");
    EXPECT_EQ(ReadControl(d, 103).text, "");
    // Both boxes start checked; the click on 105 below clears it, which is stored as fineScale 0.
    EXPECT_EQ(ReadControl(d, 104).check, BST_CHECKED);
    EXPECT_EQ(ReadControl(d, 105).check, BST_CHECKED);
    EXPECT_NE(TryOk(d, 100, "-0.5"), "");
    EXPECT_NE(TryOk(d, 100, ""), "");
    Type(d, 102, "-40");
    ClickButton(d, 105);
    EXPECT_EQ(TryOk(d, 100, "1.5"), "");
  });
  EXPECT_EQ(RunUpdateDialog(&p), IDOK);
  EXPECT_EQ(p.height.val, 1.5);
  // The minimum field 101 was left blank, so that limit stays undefined and the OK is still
  // accepted.
  EXPECT_EQ(p.minIntensity.id, EDC_VUDF);
  EXPECT_EQ(p.maxIntensity.val, -40);
  EXPECT_EQ(p.conceptGrid.val, 1);
  EXPECT_EQ(p.fineScale.val, 0);

  p.airTemperature.Set(18.123456789);
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "1.5");
    EXPECT_EQ(ReadControl(d, 102).text, "-40");
    // The stored 18.123456789 is shown rounded to six significant digits, 18.1235.
    EXPECT_EQ(ReadControl(d, 103).text, "18.1235");
    EXPECT_EQ(ReadControl(d, 105).check, BST_UNCHECKED);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunUpdateDialog(&p), IDOK);
  EXPECT_EQ(p.airTemperature.val, 18.123456789) << "an untouched field keeps its figure";
  QueueDialog([&](TDialog& d) {
    Type(d, 100, "7");
    PressEscape(d);
  });
  // Escape ends the dialog with IDCANCEL, and the 7 typed into the height is dropped.
  EXPECT_EQ(RunUpdateDialog(&p), IDCANCEL);
  EXPECT_EQ(p.height.val, 1.5) << "Cancel leaves the record";
}

TEST_F(ParamDialogs, HeatingPeriodBounds) {
  EmINFO info;
  TArdPeriodParams p;
  // Loads the record from the info before the dialog runs; EDC_MERGE_STORE below writes it back.
  TransferPeriod(p, EDC_MERGE_LOAD, &info);
  QueueDialog([&](TDialog& d) {
    struct Case { int id; const char* text; const std::string* message; };
    // Field 100 takes whole numbers up to 365 and field 103 up to 7. Field 104 takes decimals up
    // to 24. Field 107 refuses a blank and accepts -30.
    const Case cases[] = {
        {100, "366", &kIntMessage}, {100, "-1", &kIntMessage}, {100, "", &kIntMessage}, {100, "365", nullptr},
        {103, "7.5", &kIntMessage}, {103, "8", &kIntMessage}, {103, "7", nullptr},
        {104, "24.5", &kRangeMessage}, {104, "24", nullptr}, {107, "", &kRangeMessage}, {107, "-30", nullptr},
    };
    for (const Case& c : cases) {
      Reset();
      Type(d, c.id, c.text);
      // Validation only: a valid field lets the next case go on with the dialog.
      TControl* control = d.Control(c.id);
      ASSERT_NE(control, nullptr);
      // CanClose validates the one control without pressing OK. A refusal shows its message, and a
      // valid entry stays in place for the final OK.
      EXPECT_EQ(control->CanClose(), c.message == nullptr) << c.id << " " << c.text;
      if (c.message != nullptr) {
        ASSERT_FALSE(MessageBoxes().empty()) << c.text;
        EXPECT_EQ(MessageBoxes().back().text.rfind(*c.message, 0), 0u) << c.text;
      }
    }
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunPeriodDialog(&p), IDOK);
  EXPECT_EQ(p.heatingDays.val, 365);
  EXPECT_EQ(p.daysPerWeek.val, 7);
  EXPECT_EQ(p.hoursPerDay.val, 24);
  EXPECT_EQ(p.tReduced.val, -30);
  TransferPeriod(p, EDC_MERGE_STORE, &info);
  EXPECT_EQ(info.heatingDays, 365);
}

TEST_F(ParamDialogs, ConstructionCopiesTheDesignOutdoorTemperature) {
  EmINFO info;
  info.tDesignOut = -15;
  info.walls.U = 0.5;
  TArdInsulationParams p;
  TransferInsulation(p, EDC_MERGE_LOAD, &info);
  QueueDialog([&](TDialog& d) {
    // Field 103 shows the loaded wall coefficient 0.5. Field 105 starts at 0 even though the
    // info's design temperature is -15.
    EXPECT_EQ(ReadControl(d, 103).text, "0.5");
    EXPECT_EQ(ReadControl(d, 105).text, "0");
    // Buttons 106, 110 and 113 each copy the design outdoor temperature, -15, into fields 105, 109
    // and 112.
    for (int button : {106, 110, 113}) EXPECT_TRUE(ClickButton(d, button));
    EXPECT_EQ(ReadControl(d, 105).text, "-15");
    EXPECT_EQ(ReadControl(d, 109).text, "-15");
    EXPECT_EQ(ReadControl(d, 112).text, "-15");
    EXPECT_NE(TryOk(d, 100, "-0.1"), "") << "a coefficient is never negative";
    Type(d, 100, "0");
    // Field 100 was set back to 0 after its refusal and field 111 takes 0, so OK closes; the
    // record then shows floorU and airChanges as 0.
    EXPECT_EQ(TryOk(d, 111, "0"), "");
  });
  EXPECT_EQ(RunInsulationDialog(&p, &info), IDOK);
  EXPECT_EQ(p.wallT.val, -15);
  EXPECT_EQ(p.ceilingT.val, -15);
  EXPECT_EQ(p.tExchange.val, -15);
  EXPECT_EQ(p.airChanges.val, 0);
  EXPECT_EQ(p.floorU.val, 0);
}

TEST_F(ParamDialogs, PriceLabelFollowsTheFuel) {
  EmINFO info;
  info.fuel = EM_FUEL_PROPANE;
  info.heatGain = 1234.5;
  info.control = 1;
  TArdEnergyParams p;
  TransferEnergy(p, EDC_MERGE_LOAD, &info);
  const std::string currency = CurrencySymbol();
  QueueDialog([&](TDialog& d) {
    ControlState fuel = ReadControl(d, 100);
    EXPECT_EQ(fuel.entries, (std::vector<std::string>{"Erdgas", "Propan"}));
    EXPECT_EQ(fuel.text, "Propan");
    EXPECT_EQ(ReadControl(d, 102).text, "&Preis [" + currency + "/kg]") << "in step from the start";
    // Field 104 shows the loaded heat gain of 1234.5 in thousands, 1.2345; typing 12.5 there later
    // stores 12500.
    EXPECT_EQ(ReadControl(d, 104).text, "1.2345");
    EXPECT_TRUE(SelectEntry(d, 100, "Erdgas"));
    EXPECT_EQ(ReadControl(d, 102).text, "&Preis [" + currency + "/m3]");
    // An OK with 1.11 in field 101 is refused, while the last OK, with 1.1, closes the dialog.
    EXPECT_NE(TryOk(d, 101, "1.11"), "");
    EXPECT_NE(TryOk(d, 103, "-1"), "");
    Type(d, 103, "0.8");
    EXPECT_NE(TryOk(d, 104, "-2"), "");
    Type(d, 104, "12.5");
    EXPECT_EQ(TryOk(d, 101, "1.1"), "");
  });
  EXPECT_EQ(RunEnergyDialog(&p), IDOK);
  EXPECT_EQ(p.fuel.id, EM_FUEL_GAS);
  EXPECT_EQ(p.control.val, 1.1);
  TransferEnergy(p, EDC_MERGE_STORE, &info);
  EXPECT_EQ(info.heatGain, 12500);
  // The price typed as 0.8 reaches the info unscaled, unlike the heat gain.
  EXPECT_EQ(info.price, 0.8);
}

TEST_F(ParamDialogs, PreconditionsFollowTheWorkClass) {
  EmINFO info;
  TArdHygieneParams p;
  TransferHygiene(p, EDC_MERGE_LOAD, &info);
  QueueDialog([&](TDialog& d) {
    ControlState classes = ReadControl(d, 100);
    // "(nichts)" comes first in the list, and while it stands the energy line shows "?".
    EXPECT_EQ(classes.entries, (std::vector<std::string>{"(nichts)", "I", "IIa", "IIb", "IIIa", "IIIb"}));
    EXPECT_EQ(classes.text, "(nichts)");
    EXPECT_EQ(ReadControl(d, 101).entries, (std::vector<std::string>{"stehend", "sitzend"}));
    std::string text = ReadControl(d, 102).text;
    EXPECT_NE(text.find("Energieausgabe\t\t\t? W/m2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("30 - 70 %"), std::string::npos) << text;
    EXPECT_TRUE(SelectEntry(d, 100, "IIIb"));
    EXPECT_NE(ReadControl(d, 102).text.find("\t161 - 200 W/m2"), std::string::npos);
    // The preconditions stand as a table: every line's value in one column,
    // within the label, and the whole dialog's texts shown whole.
    const std::vector<int> columns = TestDriver::LabelTabColumns(d, 102);
    // The four tab columns of label 102 must all lie at the first one's x.
    ASSERT_EQ(columns.size(), 4u);
    for (int x : columns) EXPECT_EQ(x, columns[0]);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << fault;
    EXPECT_TRUE(SelectEntry(d, 101, "sitzend"));
    // Changing the posture to "sitzend" keeps the IIIb energy range.
    EXPECT_NE(ReadControl(d, 102).text.find("\t161 - 200 W/m2"), std::string::npos);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(RunHygieneDialog(&p), IDOK);
  // The ids follow the lists. IIIb is entry 5, counting "(nichts)" as 0. "sitzend", the second
  // posture, is stored as 2.
  EXPECT_EQ(p.workClass.id, 5);
  EXPECT_EQ(p.posture.id, 2);
  TransferHygiene(p, EDC_MERGE_STORE, &info);
  EXPECT_EQ(info.workClass, 5);
  EXPECT_EQ(info.posture, 2);
}

}  // namespace
