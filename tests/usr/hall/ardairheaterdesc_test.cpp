/*
 * Checks DescribeAirHeaterType, which writes a tab-and-newline description of an air-heater type
 * into a caller's buffer and returns whether there is a type to remove. Each case starts from
 * FullType, edits one thing, and compares both the return value and the text.
 */
#include "usr/hall/ardairheaterdesc.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resource.h"
#include "usr/hall/ardairheaterparams.h"

namespace {

TArdAirHeaterTypeParams FullType() {
  TArdAirHeaterTypeParams p;
  p.typeName = "KWG 40";
  p.power.Set(40000);
  p.airFlow.Set(4200.5);
  p.tempRise.Set(25);
  p.length.Set(2.5);
  p.width.Set(1.2);
  p.height.Set(0.8);
  return p;
}

TEST(AirHeaterDescription, Texts) {
  // The label texts come from the loaded resource set, so this must run before any description is
  // built.
  UseResources(ArdentaResources);
  struct Case {
    const char* name;
    void (*edit)(TArdAirHeaterTypeParams&);
    bool removable;
    const char* text;
  } cases[] = {
      {"no type", [](TArdAirHeaterTypeParams& p) { p.Reset(); }, false, "(nichts)"},
      {"a full type", [](TArdAirHeaterTypeParams&) {}, true,
       "Typ:\t\tKWG 40\nLeistung:\t40000\nLuftdurchfluss:\t4200.5\nTemp.erh\xF6hung:\t25\n"
       "Abmessungen:\t2.5 x 1.2 x 0.8"},
      {"one dimension undefined", [](TArdAirHeaterTypeParams& p) { p.width = TEdcFloat(); }, true,
       "Typ:\t\tKWG 40\nLeistung:\t40000\nLuftdurchfluss:\t4200.5\nTemp.erh\xF6hung:\t25\nAbmessungen:\t"},
      {"types that differ", [](TArdAirHeaterTypeParams& p) {
         // An undecided type name, together with an undefined power, empties those two fields, yet
         // Remove is still offered.
         p.typeName.id = EDC_VUDF;
         p.power = TEdcFloat();
       },
       true, "Typ:\t\t\nLeistung:\t\nLuftdurchfluss:\t4200.5\nTemp.erh\xF6hung:\t25\nAbmessungen:\t2.5 x 1.2 x 0.8"},
  };
  // A single undefined dimension empties the whole dimensions line, whereas an undefined power
  // empties only its own field.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TArdAirHeaterTypeParams p = FullType();
    c.edit(p);
    char text[ARD_AIRHEATERDESC_MAX];
    EXPECT_EQ(DescribeAirHeaterType(p, text, sizeof text), c.removable);
    EXPECT_STREQ(text, c.text);
  }
  // A short buffer cuts the text.
  char shortText[12];
  // Twelve bytes hold eleven characters plus the terminator: T, y, p, colon, two tabs, K, W, G,
  // blank and 4.
  DescribeAirHeaterType(FullType(), shortText, sizeof shortText);
  EXPECT_STREQ(shortText, "Typ:\t\tKWG 4");
}

}  // namespace
