// The hall's parameter dialogs opened from the document's commands as the user
// opens them, the real dialogs worked by script: the figures of the report that
// rest on what OK stores, worked out by hand, and Cancel changing nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "tests/support/bumpmodel.h"
#include "tests/support/logofiles.h"
#include "tests/support/programwindow.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcctlgfile.h"
#include "usr/framework/edcctlgitem.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edctextblock.h"
#include "usr/hall/ardcolorscale.h"
#include "usr/hall/ardctlgfiles.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardholetype.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardstartup.h"

// The program's start hook is not part of this test: the window is made here.
void SetupApplication(const char*) {}

using namespace TestDriver;

namespace {

enum : unsigned { kPeriod = 1505, kConstruction = 1507, kHeatSources = 1509, kWorkConditions = 1523 };

// The building-element catalogue that the construction dialog's find buttons read.
void WriteElements(const std::vector<std::pair<const char*, std::pair<const char*, double>>>& elements) {
  TArdHoleTypeFile cat;
  cat.StartNew();
  for (const auto& [groupName, element] : elements) {
    TEdcCtlgGroup* group = nullptr;
    for (auto* g = static_cast<TEdcCtlgGroup*>(cat.GetFirst()); g; g = static_cast<TEdcCtlgGroup*>(g->GetNext()))
      if (std::strcmp(g->GetName(), groupName) == 0) group = g;
    if (group == nullptr) {
      group = new TEdcCtlgGroup;
      std::strcpy(group->GetName(), groupName);
      group->LinkTo(&cat);
    }
    auto* item = static_cast<TArdHoleTypeItem*>(CreateHoleTypeItem(nullptr));
    item->data.elementName.Set(EDC_VVAL, element.first);
    item->data.coefficient.Set(element.second);
    item->BuildItemName();
    item->LinkTo(group);
  }
  cat.Save();
}

// Types each (control, text) pair into the dialog.
using Entries = std::vector<std::pair<int, std::string>>;
void TypeAll(TDialog& d, const Entries& entries) {
  for (const auto& [id, text] : entries) EXPECT_TRUE(Type(d, id, text)) << id;
}

std::string Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class ParamFigures : public logotest::LogoDir {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    SetTreatHook(ShowExceptionMessage);
    doc = ShowHallWindow();
  }
  void SetUp() override {
    LogoDir::SetUp();
    WriteLogo("Korvel.lgo", logotest::TwoHalves());
    WriteLogo("Ardenta.lgo", logotest::TwoHalves());
    SetCatalogDir(dir.c_str(), "arc");
    AnswerMessageBoxes([](const ShownMessageBox& box) { return (box.type & 0xF) == MB_OK ? IDOK : IDNO; });
    Reset();
    // A new hall of 40 x 20 x 8 m, through the new-hall dialog.
    QueueDialog([](TDialog& d) {
      TypeAll(d, {{100, "40"}, {101, "20"}, {102, "8"}});
      ClickButton(d, IDOK);
    });
    SendCommand(*doc, CM_EDCNEW);
    ProcessMessages();
    ASSERT_NE(doc->room, nullptr);
    ASSERT_FALSE(doc->IsModified());
  }
  void TearDown() override {
    SendCommand(*doc, CM_EDCCLOSE);
    ProcessMessages();
    for (const ShownDialog& shown : Dialogs()) EXPECT_FALSE(shown.leftOpen) << shown.caption;
    for (const ShownMessageBox& box : MessageBoxes()) EXPECT_NE(box.type & 0xF, unsigned(MB_OK)) << box.text;
    StopDialogs();
    LogoDir::TearDown();
  }

  // A parameter command as from the menu, its dialog answered by the script.
  static void Command(unsigned id, DialogScript script) {
    const std::size_t shown = Dialogs().size();
    QueueDialog(std::move(script));
    SendCommand(*doc, id);
    ProcessMessages();
    const unsigned resource = id == kPeriod ? 4502 : id == kConstruction ? 4503 : id == kHeatSources ? 4504 : 4505;
    ASSERT_GT(Dialogs().size(), shown);
    EXPECT_EQ(Dialogs()[shown].resId, resource) << id << ": its dialog did not run";
  }
  // The update command with its dialog confirmed as it stands.
  static void UpdateCommand() {
    QueueDialog([](TDialog& d) { ClickButton(d, IDOK); });
    SendCommand(*doc, CM_EDCUPDATE);
    ProcessMessages();
    ASSERT_NE(doc->evalBlk, nullptr);
  }
  // The text of the report page that holds a block, joined; "" without the page.
  static std::string PageText(TEdcBlock* page) {
    std::string out;
    for (TEdcBlock* b = page != nullptr ? page->group : nullptr; b != nullptr && b->group == page->group; b = b->next)
      out += static_cast<TEdcTextBlock*>(b)->text + std::string("\n");
    return out;
  }
  // Every report page's text, in the order of the chain.
  static std::string ReportText() {
    std::string out;
    for (TEdcBlock* b = doc->GetBlocks(); b != nullptr; b = b->next)
      if (auto* t = dynamic_cast<TEdcTextBlock*>(b)) out += t->text + std::string("\n");
    return out;
  }
  static void ExpectOn(TEdcBlock* page, const std::string& text) {
    EXPECT_NE(PageText(page).find(text), std::string::npos) << "missing \"" << text << "\" in\n" << PageText(page);
  }

  // The envelope loses only through the walls: 960 m2 at 0.5 W/(m2 K), 30 K
  // across them, 14400 W.
  static void WallsOnly() {
    Command(kPeriod, [](TDialog& d) {
      TypeAll(d, {{105, "20"}});
      ClickButton(d, IDOK);
    });
    Command(kConstruction, [](TDialog& d) {
      TypeAll(d, {{100, "0"}, {103, "0.5"}, {105, "-10"}, {107, "0"}, {111, "0"}, {112, "-10"}});
      ClickButton(d, IDOK);
    });
  }

  static inline TArdDoc* doc = nullptr;
};

TEST_F(ParamFigures, HeatLossFollowsTheEnvelopeTheAirExchangeAndTheOutdoorTemperature) {
  WriteElements({{"Boden", {"Industrieboden", 0.35}}, {"Dach", {"Trapezblech", 0.4}}});
  // The design outdoor temperature of the heating-period dialog, copied by the
  // construction dialog's outdoor buttons.
  Command(kPeriod, [](TDialog& d) {
    TypeAll(d, {{102, "-15"}, {105, "20"}});
    ClickButton(d, IDOK);
  });
  auto pick = [](const char* group, const char* element) {
    QueueDialog([=](TDialog& ctlg) {
      EXPECT_TRUE(SelectEntry(ctlg, 100, group));
      EXPECT_TRUE(SelectEntry(ctlg, 101, element));
      ClickButton(ctlg, IDOK);
    });
  };
  struct Step {
    const char* what;
    std::function<void(TDialog&)> work;
    const char* inputLine;  // on the input page
    const char* heatLoss;   // on the evaluation page
  } steps[] = {
      // 960 m2 of wall at 0.5 W/(m2 K) with 20 - (-15) = 35 K: 16800 W.
      {"walls",
       [](TDialog& d) {
         TypeAll(d, {{100, "0"}, {103, "0.5"}, {107, "0"}, {111, "0"}});
         EXPECT_TRUE(ClickButton(d, 106));
         EXPECT_EQ(ReadControl(d, 105).text, "-15");
       },
       "Durchgangsquotient~~~~~0.5 Wm^-2^K^-1^\nExterne Temp.~~~~~~~~~~-15 ^o^C", "Temperaturverluste~~~16800 W"},
      // The floor's element from the catalogue, 800 m2 at 0.35 over 10 K: 2800 W more.
      {"floor",
       [&](TDialog& d) {
         pick("Boden", "Industrieboden");
         EXPECT_TRUE(ClickButton(d, 101));
         EXPECT_EQ(ReadControl(d, 100).text, "0.35");
         TypeAll(d, {{102, "10"}});
       },
       "Durchgangsquotient~~~~~0.35 Wm^-2^K^-1^\nBodentemperatur~~~~~~~~10 ^o^C", "Temperaturverluste~~~19600 W"},
      // The roof's element, 800 m2 at 0.4 over 35 K: 11200 W more.
      {"ceiling",
       [&](TDialog& d) {
         pick("Dach", "Trapezblech");
         EXPECT_TRUE(ClickButton(d, 108));
         EXPECT_TRUE(ClickButton(d, 110));
         EXPECT_EQ(ReadControl(d, 109).text, "-15");
       },
       "Durchgangsquotient~~~0.4 Wm^-2^K^-1^\nExterne Temp.~~~~~~~~-15 ^o^C", "Temperaturverluste~~~30800 W"},
      // Half the volume of 6400 m3 an hour, 1.28 kg/m3 at 1010 J/(kg K), over
      // 35 K: 3200 * 1.28 * 1010 / 3600 * 35 = 40220.4 W more.
      {"air exchange",
       [](TDialog& d) {
         TypeAll(d, {{111, "0.5"}});
         EXPECT_TRUE(ClickButton(d, 113));
       },
       "Hallenvol.vielfaches~0.5\nLufttemperatur~~~~~~~-15 ^o^C", "Temperaturverluste~~~71020 W"},
  };
  const char* last = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Command(kConstruction, [&](TDialog& d) {
      step.work(d);
      ClickButton(d, IDOK);
    });
    ExpectOn(doc->inputBlk, step.inputLine);
    // The evaluation keeps the last update's figures until the next update.
    if (last != nullptr) ExpectOn(doc->evalBlk, last);
    UpdateCommand();
    ExpectOn(doc->evalBlk, step.heatLoss);
    last = step.heatLoss;
  }
  // A colder design day through the heating-period dialog reaches the walls'
  // figure only through the outdoor button: the stored -15 stays.
  Command(kPeriod, [](TDialog& d) {
    TypeAll(d, {{102, "-20"}});
    ClickButton(d, IDOK);
  });
  UpdateCommand();
  ExpectOn(doc->evalBlk, "Temperaturverluste~~~71020 W");
  ExpectOn(doc->inputBlk, "Berechn.Au\xDF" "entemp.~~~~~-20 ^o^C");
}

TEST_F(ParamFigures, YearlyFuelAndCostFollowThePeriodThePriceAndTheFuel) {
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(doc->room->Emitters(), model, AgPOINT(20, 10, 6), 0, 0, 16000);
  EmModelRelease(model);
  WallsOnly();
  // 200 days, all week round the clock at 20 deg C against 5 outside, the
  // coldest neighbour -10: 24 h * (20 - 5) / (20 + 10) = 12 full-load hours a day.
  Command(kPeriod, [](TDialog& d) {
    TypeAll(d, {{100, "200"}, {101, "5"}, {102, "-10"}, {103, "7"}, {104, "24"}, {105, "20"}, {106, "18"},
                {107, "20"}});
    ClickButton(d, IDOK);
  });
  Command(kHeatSources, [](TDialog& d) {
    EXPECT_TRUE(SelectEntry(d, 100, "Erdgas"));
    TypeAll(d, {{101, "1"}, {103, "10"}, {104, "0"}});
    ClickButton(d, IDOK);
  });
  const std::string currency = CurrencySymbol();
  ExpectOn(doc->inputBlk, "Preis~~~~~~~~~~~~~~~~10 " + currency + "/m^3^");
  // The kernel's rule, by hand: 1.0 * 0.65 * days * 14400 W * 12 h * 0.0036 MJ/Wh
  // over 33.4 MJ/m3 of natural gas (43.13 MJ/kg of propane); the yearly cost in
  // thousands; the hourly fuel of the 20 kW model at 90 %: 20000 * 4000 / 33.4e6.
  struct Step {
    const char* what;
    unsigned command;
    std::function<void(TDialog&)> work;
    std::vector<std::string> evaluation;
  } steps[] = {
      {"as set", 0, nullptr, {"Maximal~~~~~~~~~~~~~~2.4 m^3^/h", "~~~~~~~~~~2421 m^3^/Jahr", "preis 24 t."}},
      {"100 days", kPeriod, [](TDialog& d) { TypeAll(d, {{100, "100"}}); },
       {"~~~~~~~~~~1211 m^3^/Jahr", "preis 12 t."}},
      {"doubled price", kHeatSources, [](TDialog& d) { TypeAll(d, {{103, "20"}}); },
       {"~~~~~~~~~~1211 m^3^/Jahr", "preis 24 t."}},
      // 1210.6 m3 * 33.4 / 43.13 = 937.5 kg at 20 a kg; 80e6 / 43.13e6 kg an hour.
      {"propane", kHeatSources, [](TDialog& d) { EXPECT_TRUE(SelectEntry(d, 100, "Propan")); },
       {"Maximal~~~~~~~~~~~~~~1.85 kg/h", "~~~~~~~~~~938 kg/Jahr", "preis 19 t."}},
      // Regulation scales the yearly fuel: 937.5 * 0.8 = 750.0 kg.
      {"regulation", kHeatSources, [](TDialog& d) { TypeAll(d, {{101, "0.8"}}); },
       {"~~~~~~~~~~750 kg/Jahr", "preis 15 t."}},
      // A lower reduced temperature off-hours does nothing round the clock...
      {"reduced", kPeriod, [](TDialog& d) { TypeAll(d, {{107, "5"}}); }, {"~~~~~~~~~~750 kg/Jahr"}},
      // ... but 12 hours on 5 days: (5/7 * 12 * 15 + (12 * 5/7 + 24 * 2/7) * 0) / 30
      // = 4.2857 full-load hours, 750.0 * 4.2857 / 12 = 267.9 kg.
      {"working week", kPeriod, [](TDialog& d) { TypeAll(d, {{103, "5"}, {104, "12"}}); },
       {"~~~~~~~~~~268 kg/Jahr", "preis 5 t."}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.command != 0)
      Command(step.command, [&](TDialog& d) {
        step.work(d);
        ClickButton(d, IDOK);
      });
    UpdateCommand();
    for (const std::string& text : step.evaluation) ExpectOn(doc->evalBlk, text);
  }
  ExpectOn(doc->inputBlk, "Brennstoffart~~~~~~~~Propan\nWirkung der Regul.~~~0.8\nPreis~~~~~~~~~~~~~~~~20 " +
                              currency + "/kg");
}

TEST_F(ParamFigures, AHeatGainShowsInKilowattsAndWarmsTheAir) {
  WallsOnly();
  UpdateCommand();
  const double before = doc->evaluation.achievableAirTemp;
  Command(kHeatSources, [](TDialog& d) {
    TypeAll(d, {{104, "12.5"}});
    ClickButton(d, IDOK);
  });
  ExpectOn(doc->inputBlk, "Durch Technologien~~~12.5 kW");
  EXPECT_EQ(doc->room->Info().heatGain, 12500);
  UpdateCommand();
  // Without emitters the hall is one zone that loses 480 W/K through its walls
  // to -10 deg C: the gain gives -10 + 12500 / 480 = 16.04 deg C, less the 0.3 K
  // a metre from the middle of the 8 m down to 1.5 m, 0.75 K: 15.3 deg C.
  EXPECT_LT(before, doc->evaluation.achievableAirTemp);
  ExpectOn(doc->evalBlk, "Max. erreichbar~~~~~~15.3 ^o^C");
}

TEST_F(ParamFigures, TheWorkClassBringsTheWorkingConditionsAndTheAppendix) {
  struct Case {
    const char* workClass;
    const char* posture;
    const char* line;    // nullptr: no working-conditions page
    const char* energy;
  } cases[] = {
      {"IIIb", "sitzend", "Arbeitsklasse~~~IIIb\nPersonenlage~~~~sitzend", "Energieausgabe~~~~~~~~~~~161 - 200 W"},
      {"I", "stehend", "Arbeitsklasse~~~I\nPersonenlage~~~~stehend", "Energieausgabe~~~~~~~~~~~0 - 80 W"},
      {"(nichts)", "stehend", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workClass);
    Command(kWorkConditions, [&](TDialog& d) {
      EXPECT_TRUE(SelectEntry(d, 100, c.workClass));
      EXPECT_TRUE(SelectEntry(d, 101, c.posture));
      ClickButton(d, IDOK);
    });
    if (c.line == nullptr) {
      EXPECT_EQ(doc->hygieneBlk, nullptr);
      EXPECT_EQ(doc->appendixBlk, nullptr);
      continue;
    }
    ExpectOn(doc->hygieneBlk, c.line);
    ExpectOn(doc->hygieneBlk, c.energy);
    EXPECT_NE(doc->appendixBlk, nullptr);
  }
}

// Every field of the three number dialogs, typed once: the input page shows each
// value in its own line, and the dialogs opened again show what was stored.
TEST_F(ParamFigures, EveryTypedValueStandsInItsLineAndComesBackInItsField) {
  struct Field {
    unsigned command;
    int control;
    const char* text;
  } fields[] = {
      {kPeriod, 100, "222"}, {kPeriod, 101, "4.5"}, {kPeriod, 102, "-16"}, {kPeriod, 103, "6"},
      {kPeriod, 104, "10.5"}, {kPeriod, 105, "17"}, {kPeriod, 106, "19"}, {kPeriod, 107, "12"},
      {kConstruction, 100, "0.31"}, {kConstruction, 102, "8.5"}, {kConstruction, 103, "0.45"},
      {kConstruction, 105, "-11"}, {kConstruction, 107, "0.22"}, {kConstruction, 109, "-12.5"},
      {kConstruction, 111, "0.75"}, {kConstruction, 112, "-9"},
      {kHeatSources, 101, "0.95"}, {kHeatSources, 103, "1.25"}, {kHeatSources, 104, "3.75"},
  };
  // On a new hall the outdoor button gives the stored design temperature 0.
  Command(kConstruction, [](TDialog& d) {
    EXPECT_TRUE(ClickButton(d, 106));
    EXPECT_EQ(ReadControl(d, 105).text, "0");
    ClickButton(d, IDCANCEL);
  });
  for (unsigned command : {kPeriod, kConstruction, kHeatSources})
    Command(command, [&](TDialog& d) {
      if (command == kHeatSources) {
        EXPECT_TRUE(SelectEntry(d, 100, "Propan"));
      }
      for (const Field& f : fields) {
        if (f.command == command) {
          EXPECT_TRUE(Type(d, f.control, f.text)) << f.control;
        }
      }
      ClickButton(d, IDOK);
    });
  const std::string currency = CurrencySymbol();
  EXPECT_EQ(PageText(doc->inputBlk),
            "FUSSBODEN\nDurchgangsquotient~~~~~0.31 Wm^-2^K^-1^\nBodentemperatur~~~~~~~~8.5 ^o^C\n"
            "DECKE\nDurchgangsquotient~~~0.22 Wm^-2^K^-1^\nExterne Temp.~~~~~~~~-12.5 ^o^C\n"
            "W\xC4NDE\nDurchgangsquotient~~~~~0.45 Wm^-2^K^-1^\nExterne Temp.~~~~~~~~~~-11 ^o^C\n"
            "LUFTAUSTAUSCH\nHallenvol.vielfaches~0.75\nLufttemperatur~~~~~~~-9 ^o^C\n"
            "KLIMATISCHE ANGABEN\nHeizperiode in Tagen~~~222\nMittl.Au\xDF" "entemperatur~~4.5 ^o^C\n"
            "Berechn.Au\xDF" "entemp.~~~~~-16 ^o^C\n\nBETRIEBSMODUS\nBetriebstage/Woche~~~~~6\n"
            "Betriebsstunden/Tag~~~~10.5\nBetriebslufttemperatur~17 ^o^C\nSoll-Ergebnistemp.~~~~~19 ^o^C\n"
            "Reduzierte Lufttemp.~~~12 ^o^C\n"
            "BRENNSTOFF\nBrennstoffart~~~~~~~~Propan\nWirkung der Regul.~~~0.95\nPreis~~~~~~~~~~~~~~~~1.25 " +
                currency + "/kg\n\nDAUERW\xC4RMEGEWINN\nDurch Technologien~~~3.75 kW\n\nHALLENMASSE\n"
                "Grundriss~~~~~~~~~~~~40 \xD7 20 m\nH\xF6he~~~~~~~~~~~~~~~~~8 m\n");
  EXPECT_EQ(doc->room->Info().heatGain, 3750);
  EXPECT_EQ(doc->room->Info().fuel, EM_FUEL_PROPANE);
  for (unsigned command : {kPeriod, kConstruction, kHeatSources})
    Command(command, [&](TDialog& d) {
      for (const Field& f : fields) {
        if (f.command == command) {
          EXPECT_EQ(ReadControl(d, f.control).text, f.text) << f.control;
        }
      }
      if (command == kHeatSources) {
        EXPECT_EQ(ReadControl(d, 100).text, "Propan");
      }
      ClickButton(d, IDCANCEL);
    });
}

// The work class sets the permitted resultant temperature that the map's colour
// scale holds the target of the heating-period dialog against.
TEST_F(ParamFigures, TheColourScaleWeighsTheTargetAgainstTheWorkClass) {
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(doc->room->Emitters(), model, AgPOINT(20, 10, 6), 0, 0, 16000);
  EmModelRelease(model);
  WallsOnly();
  struct Case {
    const char* workClass;
    const char* target;
    const char* note;
  } cases[] = {
      {"IIb", "19", "(eingegebene Soll-Ergebnistemperatur ist 19 \xB0" "C, aber hygienisch zul\xE4\xDFig ist 14 - 18 \xB0" "C)"},
      {"IIb", "16", "(eingegebene Soll-Ergebnistemperatur ist 16 \xB0" "C)"},
      {"I", "16", "(eingegebene Soll-Ergebnistemperatur ist 16 \xB0" "C, aber hygienisch zul\xE4\xDFig ist 20 - 24 \xB0" "C)"},
      {"(nichts)", "30", "(eingegebene Soll-Ergebnistemperatur ist 30 \xB0" "C)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.workClass) + " " + c.target);
    Command(kWorkConditions, [&](TDialog& d) {
      EXPECT_TRUE(SelectEntry(d, 100, c.workClass));
      ClickButton(d, IDOK);
    });
    Command(kPeriod, [&](TDialog& d) {
      EXPECT_TRUE(Type(d, 106, c.target));
      ClickButton(d, IDOK);
    });
    UpdateCommand();
    ASSERT_NE(doc->roomBlk->colorScale, nullptr);
    EXPECT_STREQ(doc->roomBlk->colorScale->note, c.note);
  }
}

// A building-element catalogue that cannot be read is reported by its name, set
// aside, and leaves the construction dialog open with the field as it was.
TEST_F(ParamFigures, ADamagedCatalogueBehindFindIsReportedAndTheDialogGoesOn) {
  WriteElements({{"Boden", {"Industrieboden", 0.35}}});
  std::string file;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".arc") file = e.path();
  ASSERT_FALSE(file.empty());
  const std::string whole = Bytes(file);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 3);
  Command(kConstruction, [&](TDialog& d) {
    TypeAll(d, {{100, "0.5"}, {103, "0.6"}});
    Reset();
    EXPECT_TRUE(ClickButton(d, 101));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text.rfind("Datei \"" + file + "\" kann nicht gelesen werden!", 0), 0u)
        << MessageBoxes()[0].text;
    EXPECT_NE(d.GetHandle(), nullptr);
    EXPECT_EQ(ReadControl(d, 100).text, "0.5");
    EXPECT_EQ(CdeXs.pending, XNULL);
    Reset();
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(doc->room->Info().floor.U, 0.5);
  EXPECT_EQ(doc->room->Info().walls.U, 0.6);
  EXPECT_TRUE(std::filesystem::exists(file.substr(0, file.size() - 3) + "err"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The number fields take what a hall document holds and refuse what it could
// not save: OK on the largest and smallest figures leaves a document that saves
// and reads back.
TEST_F(ParamFigures, WhatTheDialogsAcceptTheDocumentSaves) {
  struct Case {
    unsigned command;
    int control;
    const char* refused;
    const char* accepted;
  } cases[] = {
      {kPeriod, 101, "10000.5", "10000"}, {kPeriod, 102, "-273.2", "-273.15"}, {kPeriod, 105, "1e5", "10000"},
      {kPeriod, 106, "-300", "-273.15"}, {kPeriod, 107, "20000", "10000"},
      {kConstruction, 100, "10001", "10000"}, {kConstruction, 102, "-274", "-273.15"},
      {kConstruction, 103, "1e300", "10000"}, {kConstruction, 105, "10001", "10000"},
      {kConstruction, 107, "10000.01", "10000"}, {kConstruction, 109, "-1e300", "-273.15"},
      {kConstruction, 111, "20000", "10000"}, {kConstruction, 112, "1e300", "10000"},
      {kHeatSources, 103, "1000001", "1e6"}, {kHeatSources, 104, "1e306", "1e7"},
  };
  for (unsigned command : {kPeriod, kConstruction, kHeatSources})
    Command(command, [&](TDialog& d) {
      for (const Case& c : cases) {
        if (c.command != command) continue;
        Reset();
        Type(d, c.control, c.refused);
        ClickButton(d, IDOK);
        ASSERT_NE(d.GetHandle(), nullptr) << c.refused << " in " << c.control;
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes().back().text.rfind("Man erwartet eine Dezimalzahl von ", 0), 0u);
        Type(d, c.control, c.accepted);
      }
      Reset();
      ClickButton(d, IDOK);
      EXPECT_EQ(d.GetHandle(), nullptr) << command;
    });
  EXPECT_EQ(doc->room->Info().heatGain, 1e10);
  const std::string path = dir + "/grenzen.sc1";
  doc->SaveContent(path.c_str());
  ASSERT_EQ(CdeXs.pending, XNULL);
  EmROOM back(1, 1, 1, "", "", 20000101);
  back.Load(path.c_str());
  ASSERT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(back.Info().heatGain, 1e10);
  EXPECT_EQ(back.Info().tResultTarget, -273.15);
  EXPECT_EQ(back.Info().walls.U, 10000);
  EXPECT_EQ(back.Info().price, 1e6);
}

// Cancel after changing every kind of field leaves the record, the modified
// mark, the conclusion's date and the report as they were; OK without a change
// marks the document modified and stamps the date.
TEST_F(ParamFigures, CancelChangesNothingAndOkAloneMarksTheDocument) {
  struct Case {
    unsigned command;
    unsigned resource;
    std::function<void(TDialog&)> work;
  } cases[] = {
      {kPeriod, 4502,
       [](TDialog& d) { TypeAll(d, {{100, "300"}, {101, "-3"}, {103, "6"}, {104, "9"}, {107, "12"}}); }},
      {kConstruction, 4503,
       [](TDialog& d) {
         TypeAll(d, {{100, "1.5"}, {102, "4"}, {103, "2"}, {107, "3"}, {111, "2"}});
         EXPECT_TRUE(ClickButton(d, 106));
       }},
      {kHeatSources, 4504,
       [](TDialog& d) {
         EXPECT_TRUE(SelectEntry(d, 100, "Propan"));
         TypeAll(d, {{101, "0.5"}, {103, "7"}, {104, "3"}});
       }},
      {kWorkConditions, 4505,
       [](TDialog& d) {
         EXPECT_TRUE(SelectEntry(d, 100, "IIa"));
         EXPECT_TRUE(SelectEntry(d, 101, "sitzend"));
       }},
  };
  WallsOnly();
  UpdateCommand();
  const std::string saved = dir + "/halle.sc1", after = dir + "/nachher.sc1";
  doc->SetPath(saved.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    doc->room->Conclusion().date = 19990101;
    SendCommand(*doc, CM_EDCSAVE);
    ProcessMessages();
    ASSERT_FALSE(doc->IsModified());
    const std::string report = ReportText();
    Command(c.command, [&](TDialog& d) {
      c.work(d);
      ClickButton(d, IDCANCEL);
    });
    ASSERT_FALSE(Dialogs().empty());
    EXPECT_EQ(Dialogs().back().resId, c.resource);
    EXPECT_EQ(Dialogs().back().result, IDCANCEL);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReportText(), report);
    doc->SaveContent(after.c_str());
    EXPECT_EQ(Bytes(after), Bytes(saved)) << "the hall's record and the conclusion's date are kept";

    Command(c.command, [](TDialog& d) { ClickButton(d, IDOK); });
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->room->Conclusion().date, TodayAsInt());
    ExpectOn(doc->conclBlk, std::string("Den ") + FormatDate(TodayAsInt()) + ",");
  }
}

}  // namespace
