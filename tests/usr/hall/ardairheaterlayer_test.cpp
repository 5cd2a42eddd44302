/*
 * Tests the air-heater layer in the drawing host, with RunAirHeaterDialog replaced by a recording
 * version. Each dialog call pushes a copy of the params into dialogShown and returns whatever
 * dialogScript returns, or IDCANCEL when no script is set. SetUp installs the layer, sets its
 * font, restarts the host and clears the recordings. TearDown detaches the layer and expects no
 * pending exception. The layer reads the units linked into the fixture's EmAIRHEATERSET.
 */
#include "usr/hall/ardairheaterlayer.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ker/emairheater.h"
#include "lib/charstr.h"
#include "platform/msgbox.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardairheatersprite.h"

// The warm-air unit dialog as the test scripts it; every run is recorded.
std::vector<TArdAirHeaterTypeParams> dialogShown;
// These are defined at namespace scope so that the layer's call to RunAirHeaterDialog links
// against this version.
std::function<int(TArdAirHeaterTypeParams&)> dialogScript;
int RunAirHeaterDialog(TArdAirHeaterTypeParams* params) {
  // The copy is taken before the script runs, so it records the values as the dialog received
  // them.
  dialogShown.push_back(*params);
  return dialogScript ? dialogScript(*params) : IDCANCEL;
}

namespace {

class AirHeaterLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().UseLayer(&layer);
    layer.SetFont("Arial", 11);
    Host().Restart(nullptr, 0);
    dialogShown.clear();
    dialogScript = nullptr;
  }
  void TearDown() override {
    Host().UseLayer(nullptr);
    TestDriver::Stop();
    TestDriver::Reset();
    // XNULL pending means nothing left an unhandled exception behind.
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  EmAIRHEATER* AddUnit(const char* type, double power) {
    auto* u = new EmAIRHEATER;
    StrCopy(u->typeName, type, sizeof u->typeName);
    u->power = power;
    u->airFlow = 4000;
    u->size = AgPOINT(2, 1, 0.8);
    u->LinkTo(&units);
    return u;
  }

  EmAIRHEATERSET units;
  // units is declared first, so it is built before the layer and destroyed after it.
  TArdAirHeaterLayer layer{&units, &Host().axes};
};

TEST_F(AirHeaterLayer, SymbolSizesAndFont) {
  // Each row pairs the two arguments with the part and symbol sizes the layer keeps. The first row
  // passes a smaller size above the larger one; the second passes zeros, which rise to a part of 1
  // and a symbol of 3.
  struct Case { TPoint smaller, larger, part, symbol; } cases[] = {
      {{5, 5}, {4, 4}, {2, 2}, {4, 4}},
      {{0, 0}, {1, 1}, {1, 1}, {3, 3}},
      {{1, 2}, {3, 8}, {1, 2}, {3, 8}},
  };
  for (const Case& c : cases) {
    // The level is cleared on each pass, so the EDC_LAYOUT check shows that this particular call
    // raised it.
    Host().ClearLevel();
    layer.SetSymbolSize(c.smaller, c.larger);
    EXPECT_EQ(layer.minPartSize, c.part);
    EXPECT_EQ(layer.minSymbolSize, c.symbol);
    EXPECT_EQ(Host().Level(), EDC_LAYOUT);
  }
  // A font size of 0 still leaves a label size of 1.
  layer.SetFont("Arial", 0);
  EXPECT_EQ(layer.labelSize, 1);
}

TEST_F(AirHeaterLayer, TheTenthUnitWidensEveryLabel) {
  // The bitmap only gives Update a device context in which to measure the label text.
  TBitmap bitmap(40, 40);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  layer.Update(&dc);  // an empty set: sized for one digit
  const int emptyX = layer.labelRadiusX;
  for (int i = 0; i < 9; i++) AddUnit("", 0);
  // Reload(EDC_RECALC) rebuilds the sprites from the units after units are added.
  layer.Reload(EDC_RECALC);
  layer.Update(&dc);
  EXPECT_EQ(layer.labelRadiusX, emptyX);
  const int oneX = layer.labelRadiusX, oneY = layer.labelRadiusY;
  AddUnit("", 0);
  layer.Reload(EDC_RECALC);
  layer.Update(&dc);
  EXPECT_GT(layer.labelRadiusX, oneX);
  EXPECT_GT(layer.labelRadiusY, oneY);
  // The label radii keep a width of one pixel more than the height.
  EXPECT_EQ(layer.labelRadiusX, layer.labelRadiusY + 1);  // a circle, one pixel flatter
  EXPECT_STREQ(static_cast<TArdAirHeaterSprite*>(layer.GetLast())->label, "10");
}

TEST_F(AirHeaterLayer, CreationWithTheObjectToolOnly) {
  // The rectangle tool gets no params and shows no dialog; the point tool shows the dialog, and a
  // cancel there also yields nullptr.
  EXPECT_EQ(layer.GetCreationParams(ARD_RECTCREATOR, true), nullptr);
  EXPECT_TRUE(dialogShown.empty());
  EXPECT_EQ(layer.GetCreationParams(ARD_POINTCREATOR, true), nullptr);  // cancelled

  dialogScript = [](TArdAirHeaterTypeParams& p) {
    p.typeName = "KWG 40";
    p.power.Set(40000);
    p.length.Set(2.5);
    return IDOK;
  };
  auto* params = static_cast<TArdAirHeaterParams*>(layer.GetCreationParams(ARD_POINTCREATOR, false));
  ASSERT_EQ(params, &layer.params);
  // The returned params are the layer's own and point at its unit set.
  EXPECT_EQ(params->targetSet, &units);

  TEdcDrawCreation c;
  c.type = ARD_POINTCREATOR;
  c.params = params;
  auto* spr = static_cast<TArdAirHeaterSprite*>(layer.CreateSprite(c));
  ASSERT_NE(spr, nullptr);
  ASSERT_EQ(units.Count(), 1);
  const EmAIRHEATER* u = spr->Object();
  EXPECT_STREQ(u->typeName, "KWG 40");
  EXPECT_EQ(u->power, 40000);
  // Width and height were never set, so they are stored as 0.
  EXPECT_EQ(u->size, AgPOINT(2.5, 0, 0));  // undefined figures stay 0
  EXPECT_EQ(u->position, AgE0);
  delete spr;

  // A new activation starts from "no type".
  dialogScript = nullptr;
  EXPECT_EQ(layer.GetCreationParams(ARD_POINTCREATOR, true), nullptr);
  ASSERT_FALSE(dialogShown.empty());
  // The dialog opened for a new activation started from a null type, not from the previous "KWG
  // 40".
  EXPECT_EQ(dialogShown.back().typeName.id, EDC_VNUL);
  c.type = ARD_RECTCREATOR;
  // Only the point tool creates a sprite.
  EXPECT_EQ(layer.CreateSprite(c), nullptr);
}

TEST_F(AirHeaterLayer, EditingTheSelection) {
  AddUnit("KWG 40", 40000);
  // The two names differ only in case and blanks, so the dialog sees one type, while the powers
  // differ and show as undefined.
  AddUnit("kwg  40", 30000);
  layer.Reload(EDC_RECALC);
  layer.SelectAll(true, nullptr);
  layer.SetCurrent(layer.GetFirst(), nullptr);
  Host().ClearModified();

  // Removing the type over the selection keeps the figures.
  dialogScript = [](TArdAirHeaterTypeParams& p) {
    EXPECT_STREQ(p.typeName.val, "KWG 40");
    EXPECT_EQ(p.power.id, EDC_VUDF);
    EXPECT_EQ(p.airFlow.val, 4000);
    // Reset clears both the type and the figures; storing that removes the type but keeps each
    // unit's own figures.
    p.Reset();
    return IDOK;
  };
  layer.OpenObject();
  ASSERT_EQ(dialogShown.size(), 1u);
  for (LINK* l = units.GetFirst(); l != nullptr; l = l->GetNext()) {
    const auto* u = static_cast<EmAIRHEATER*>(l);
    EXPECT_STREQ(u->typeName, "");
    EXPECT_EQ(u->airFlow, 4000);
  }
  EXPECT_EQ(static_cast<EmAIRHEATER*>(units.GetLast())->power, 30000);
  EXPECT_TRUE(Host().IsModified());
  // Storing clears targetSet again after the edit.
  EXPECT_EQ(layer.params.targetSet, nullptr);

  // Cancel changes nothing.
  Host().ClearModified();
  dialogScript = nullptr;
  // With no script the dialog cancels, and the host stays unmodified.
  layer.OpenObject();
  EXPECT_FALSE(Host().IsModified());
}

}  // namespace
