/*
 * These tests check that the hall report's page builders turn a room's data into lists of page
 * items with fixed texts, widths, margins, styles and layout flags. The room's data includes its
 * inputs, emitters, warm-air units, openings, evaluation figures, work class and conclusion. SetUp
 * loads the program's resources and makes a fresh 40 × 20 × 8 m room, which TearDown deletes. Each
 * test fills only what its builder reads, calls that builder and inspects the items. In the texts
 * "~" is the fixed blank, and values are compared after the builders' own rounding.
 */
#include "usr/hall/ardreportpages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ker/emairheater.h"
#include "ker/emhole.h"
#include "ker/emroom.h"
#include "platform/resource.h"
#include "tests/support/bumpmodel.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdevice.h"
#include "usr/hall/ardevaluation.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Emitter angles are given in degrees and converted here before they reach the emitter helper.
double Rad(double deg) { return deg * kPi / 180; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReportPages : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    room = new EmROOM(40, 20, 8, "Entwurf", "Schluss", 20240131);
  }
  void TearDown() override { delete room; }
  EmROOM* room = nullptr;
};

TEST_F(ReportPages, InputDataInSixHalfWidthBlocks) {
  // A heat gain of 12500 W is expected back as 12500 / 1000 = 12.5 kW.
  room->Info().heatGain = 12500;
  room->Info().fuel = EM_FUEL_GAS;
  room->Info().price = 0.35;
  room->Info().floor.U = 0.1 + 0.2;  // 0.30000000000000004 prints as 0.3
  // The page has six blocks, all half the page wide, all with a top margin of 12 and all in body
  // style.
  const TArdPage page = ArdInputPage(*room);
  ASSERT_EQ(page.size(), 6u);
  for (const TArdPageItem& item : page) {
    EXPECT_EQ(item.width, 0.5);
    EXPECT_EQ(item.marginTop, 12);
    EXPECT_EQ(item.style, ARD_STYLE_BODY);
  }
  EXPECT_TRUE(Has(page[0].text, "FUSSBODEN\nDurchgangsquotient~~~~~0.3 Wm^-2^K^-1^")) << page[0].text;
  EXPECT_EQ(page[1].text.rfind("DECKE\n", 0), 0u);
  EXPECT_EQ(page[2].text.rfind("W\xC4NDE\n", 0), 0u);
  const std::string& six = page[5].text;
  EXPECT_TRUE(Has(six, "Grundriss~~~~~~~~~~~~40 \xD7 20 m")) << six;
  EXPECT_TRUE(Has(six, "H\xF6he~~~~~~~~~~~~~~~~~8 m")) << six;
  EXPECT_TRUE(Has(six, "Durch Technologien~~~12.5 kW")) << six;
  EXPECT_TRUE(Has(six, "Brennstoffart~~~~~~~~Erdgas")) << six;
  EXPECT_TRUE(Has(six, std::string("Preis~~~~~~~~~~~~~~~~0.35 ") + CurrencySymbol() + "/m^3^")) << six;
}

// Twelve emitters give five items: the title, the column header, then rows 1–5, 6–10 and 11–12.
TEST_F(ReportPages, TwelveEmittersInBlocksOfFiveRows) {
  EmMODEL* model = NewBumpModel("Ce_ram^ic", 20000);
  // Even emitters get (-90, 30.4) and odd ones (359.6, -30.6). These print rounded as -90/30 and
  // 360/-31. The x positions i + 0.5 print as 0.50, 1.50 and so on.
  const double angles[][2] = {{-90, 30.4}, {359.6, -30.6}};
  for (int i = 0; i < 12; ++i)
    AddBumpEmitter(room->Emitters(), model, AgPOINT(i + 0.5, 2.25, 6), Rad(angles[i % 2][0]), Rad(angles[i % 2][1]),
                   16000);
  EmModelRelease(model);
  // Only the last emitter loses its model, so row 12 prints "(nichts)" where the name stands.
  static_cast<EmEMITTER*>(room->Emitters().GetLast())->SetModel(nullptr);
  const TArdPage page = ArdEmitterListPage(*room);
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(page[0].text, "Liste der Infrarotstrahler");
  EXPECT_EQ(page[0].layout, EDC_BaKEEPNEXT);
  EXPECT_EQ(page[0].marginTop, 18);
  EXPECT_EQ(page[0].marginBottom, 6);
  EXPECT_EQ(page[1].style, ARD_STYLE_HEADER);
  EXPECT_EQ(page[1].layout, EDC_BaKEEPNEXT);
  // "_" and "^" print as fixed blanks; every blank is fixed; no final line break.
  EXPECT_EQ(page[2].text.substr(0, page[2].text.find('\n')),
            "1~~~~Ce~ram~ic~~~~~~16000~~~~0.50~~~2.25~~~6.00~~~-90~~~~~~30");
  EXPECT_TRUE(Has(page[2].text, "\n2~~~~Ce~ram~ic~~~~~~16000~~~~1.50~~~2.25~~~6.00~~~360~~~~~-31\n3~~~~"))
      << page[2].text;
  // Five rows with no break after the last give exactly four line breaks per block.
  EXPECT_EQ(std::count(page[2].text.begin(), page[2].text.end(), '\n'), 4);
  EXPECT_EQ(std::count(page[3].text.begin(), page[3].text.end(), '\n'), 4);
  EXPECT_EQ(page[4].text.rfind("11~~~", 0), 0u);
  EXPECT_TRUE(Has(page[4].text, "\n12~~~(nichts)~~~~~~~16000")) << page[4].text;
  ASSERT_FALSE(page[4].text.empty());
  EXPECT_NE(page[4].text.back(), '\n');
  // Every blank in the rows is a fixed one, so no plain space may remain.
  EXPECT_EQ(page[4].text.find(' '), std::string::npos);
}

// An empty list gives no items at all, not even a title, and so does a null surface.
TEST_F(ReportPages, EmptyListsGiveNoPage) {
  EXPECT_TRUE(ArdEmitterListPage(*room).empty());
  EXPECT_TRUE(ArdAirHeaterListPage(*room).empty());
  EXPECT_TRUE(ArdOpeningListPage(room->Surfaces().Floor()).empty());
  EXPECT_TRUE(ArdOpeningListPage(nullptr).empty());
}

// Unit a has no type name and prints "(nichts)" with nothing after it. Unit b's long type name is
// cut and ends in "...".
TEST_F(ReportPages, WarmAirUnitsWithAndWithoutType) {
  auto* a = new EmAIRHEATER;
  a->LinkTo(&room->AirHeaters());
  auto* b = new EmAIRHEATER;
  std::snprintf(b->typeName, sizeof b->typeName, "Warmluftaggregat WA 250 XL");
  b->power = 25000;
  b->airFlow = 3500;
  b->tempRise = 21.25;
  b->LinkTo(&room->AirHeaters());
  const TArdPage page = ArdAirHeaterListPage(*room);
  // The items are the title, the header and one block that holds both rows.
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[2].text, "1~~~~(nichts)~~~~~\n2~~~~Warmluftaggregat...~~25000~~~~~~3500~~~~~~~~21.25");
}

TEST_F(ReportPages, OpeningsShowTheirSurfacesTemperatureUnlessTheirOwn) {
  EmSURFACE* wall = room->Surfaces().FirstWall();
  // The adjacent temperature is set before CreateBox, so the walls it builds take -15.
  room->Info().walls.tAdjacent = -15;
  room->Surfaces().CreateBox(AgPOINT(40, 20, 8), room->Info().floor, room->Info().ceiling, room->Info().walls);
  // The wall is looked up again after CreateBox has built the box's surfaces.
  wall = room->Surfaces().FirstWall();
  auto* gate = new EmHOLE;
  std::snprintf(gate->description, sizeof gate->description, "Sektionaltor mit Schlupftuer 01");  // 31 characters
  gate->size = AgPOINT(4, 4.5, 0);
  gate->thermal.U = 2.5;
  gate->LinkTo(&wall->Holes());
  auto* window = new EmHOLE;
  std::snprintf(window->description, sizeof window->description, "Fenster");
  window->size = AgPOINT(1.25, 2, 0);
  // EM_HOLE_OWNTEMP makes the window print its own 5.00. The gate, without the flag, prints the
  // wall's -15.00.
  window->flags = EM_HOLE_OWNTEMP;
  window->thermal.U = 1.4;
  window->thermal.tAdjacent = 5;
  window->LinkTo(&wall->Holes());
  const TArdPage page = ArdOpeningListPage(wall);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[0].text, "Liste der Bau\xF6" "ffnungen");
  // Areas are width × height: 4 × 4.5 = 18.00 and 1.25 × 2 = 2.50. The gate's 31-character
  // description is cut and ends in "...".
  EXPECT_EQ(page[2].text,
            "1~~~~~2.500~~-15.00~~~18.00~~~~4.00~~~~~4.50~~~~Sektionaltor~mit~Sch...\n"
            "2~~~~~1.400~~~~5.00~~~~2.50~~~~1.25~~~~~2.00~~~~Fenster");
}

// Rounding is checked here: 81234.56 W prints as 81235, 12.3456 as 12.35, 23456.7 as 23457, and
// 12.34 as 12.3.
TEST_F(ReportPages, EvaluationFiguresWithTheirRoundings) {
  TRoomEvaluation ev;
  ev.heatLoss = 81234.56;
  ev.floorArea = 800;
  ev.volume = 6400;
  ev.emitterPower = 96000;
  ev.fuelPerHour = 12.3456;
  ev.annualFuel = 23456.7;
  ev.annualCost = 500;
  std::snprintf(ev.fuelUnit, sizeof ev.fuelUnit, "m^3^");
  ev.achievableAirTemp = 16.5;
  ev.designAirTemp = 18.0;
  ev.height = 1;
  ev.minIrradiance = 12.34;
  ev.maxIrradiance = 345.67;
  ev.meanIrradiance = 101.05;
  // 0.2399 × 100 = 23.99 is expected as "23 %", so the percentage is cut rather than rounded.
  ev.irradianceSpread = 0.2399;
  TArdPage page = ArdEvaluationPage(ev);
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(page[0].text, "Auswertung");
  EXPECT_EQ(page[0].style, ARD_STYLE_TITLE);
  EXPECT_EQ(page[0].marginTop, 32);
  EXPECT_TRUE(Has(page[1].text, "Temperaturverluste~~~81235 W")) << page[1].text;
  EXPECT_TRUE(Has(page[2].text, "Insgesamt~~~~~~~~~~~~~~96000 W")) << page[2].text;
  const std::string& fuel = page[3].text;
  EXPECT_TRUE(Has(fuel, "Maximal~~~~~~~~~~~~~~12.35 m^3^/h")) << fuel;
  EXPECT_TRUE(Has(fuel, "Abgesch\xE4tzt~~~~~~~~~~23457 m^3^/Jahr")) << fuel;
  EXPECT_TRUE(Has(fuel, std::string("Sch\xE4tzpreis 1 t.") + CurrencySymbol() + "/Jahr")) << fuel;
  // The design air temperature of 18 exceeds the achievable 16.5, so the fuel block adds the
  // warning line.
  EXPECT_TRUE(Has(fuel, "Entworfen~~~~~~~~~~~~18 ^o^C\nAchtung: entworfene Lufttemp.")) << fuel;
  EXPECT_TRUE(Has(page[4].text, "Min. Intensit\xE4t~~~~~~~~12.3 W/m^2^")) << page[4].text;
  EXPECT_TRUE(Has(page[4].text, "Intensit\xE4tsstreuung~~~~23 %")) << page[4].text;
  // Once design and achievable temperatures are equal the warning goes away. A NaN spread prints
  // as "0 %".
  ev.designAirTemp = 16.5;
  ev.irradianceSpread = std::nan("");
  page = ArdEvaluationPage(ev);
  EXPECT_FALSE(Has(page[3].text, "Achtung"));
  EXPECT_TRUE(Has(page[4].text, "streuung~~~~0 %")) << page[4].text;
}

TEST_F(ReportPages, WorkingConditionsAndAppendixOnlyWithAWorkClass) {
  // A room with no work class set gives no working-conditions page.
  EXPECT_TRUE(ArdHygienePage(*room).empty());
  // Work class 3 prints as "IIb" and posture 2 as "sitzend". The two blocks, 0.4 and 0.6 wide,
  // together fill the line.
  room->Info().workClass = 3;
  room->Info().posture = 2;
  const TArdPage page = ArdHygienePage(*room);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_TRUE(Has(page[1].text, "Arbeitsklasse~~~IIb\nPersonenlage~~~~sitzend")) << page[1].text;
  EXPECT_EQ(page[1].width, 0.4);
  EXPECT_TRUE(Has(page[2].text, "Energieausgabe~~~~~~~~~~~106 - 130 W/m^2^")) << page[2].text;
  EXPECT_EQ(page[2].width, 0.6);
  EXPECT_TRUE(ArdHygieneNotePage(*room).empty());  // no warm-air power
  // The appendix has twelve items. The first starts a new page and stays with the next one.
  const TArdPage appendix = ArdWorkClassAppendix();
  ASSERT_EQ(appendix.size(), 12u);
  EXPECT_EQ(appendix[0].layout, EDC_BaNEWPAGE | EDC_BaKEEPNEXT);
  EXPECT_EQ(appendix[10].text, "Klasse IIIb (161 - 200 W/m^2^)");
}

TEST_F(ReportPages, ConclusionParagraphsAndSignature) {
  EmCONCL& c = room->Conclusion();
  std::snprintf(c.author, sizeof c.author, "M. Muster");
  // With no text the page holds just the title and the signature line, which is "Den", the
  // formatted date and the author.
  TArdPage page = ArdConclusionPage(c);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].text, "Schluss");
  EXPECT_EQ(page[1].text, std::string("Den ") + FormatDate(20240131) + ", Ersteller: M. Muster");
  const std::string para(100, 'p');
  // Three paragraphs separated by blank lines give five items: the title, three paragraphs and the
  // signature.
  std::snprintf(c.text, sizeof c.text, "%s\r\n\r\n%s\r\n\r\n%s", para.c_str(), para.c_str(), para.c_str());
  page = ArdConclusionPage(c);
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(page[1].marginTop, 12);
  EXPECT_EQ(page[2].marginTop, 0);
  // The paragraphs after the first keep a leading "\r\n" and get no top margin; only the first
  // gets 12.
  EXPECT_EQ(page[2].text, "\r\n" + para);
  // Only the last paragraph is kept with the following signature; the one before it carries no
  // layout flag.
  EXPECT_EQ(page[3].layout, EDC_BaKEEPNEXT);
  EXPECT_EQ(page[2].layout, 0);
}

}  // namespace
