/*
 * Covers the zoom presets: at most ten percentages, each with a name resource. A current index
 * selects a preset, or the custom percentage when it is outside the list. The fit rules derive a
 * percentage from page and window pixels, and Clamp limits the presets against a page. The last
 * test covers the conversion to and from the dialog's choice.
 */
#include "usr/framework/edczoom.h"

#include "platform/dc.h"
#include "platform/resource.h"
#include "usr/framework/edcblock.h"

#include <gtest/gtest.h>

void SetupApplication(const char*) {}

namespace {

TEST(ZoomPresets, TenPresetsAtMostAndTheCurrentOneOrTheCustom) {
  TEdcZoomPresets z;
  EXPECT_EQ(z.CurrentIndex(), 0);
  EXPECT_EQ(z.Percent(), 100) << "no presets: the custom percentage";
  // Adds past the tenth preset are ignored, so the list ends at 19.
  for (int i = 0; i < 12; ++i) z.Add(10 + i, 0);
  EXPECT_EQ(z.Count(), 10);
  EXPECT_EQ(z.PresetPercent(9), 19);
  z.Clear();
  z.Add(50, 0);
  // A percent below 1 is stored as 100.
  z.Add(0, 0);
  z.Add(70, 0);
  EXPECT_EQ(z.PresetPercent(1), 100) << "below 1 is stored as 100";
  z.SetCurrent(5);
  z.custom = 33;
  EXPECT_EQ(z.Percent(), 33) << "an index beyond the presets reads the custom value";
  z.SetCurrent(2);
  EXPECT_EQ(z.Percent(), 70);
  EXPECT_DOUBLE_EQ(z.Scale(), 0.70);
  // A negative custom value makes the index -1 and the percentage 100.
  z.SetCustom(-5);
  EXPECT_EQ(z.CurrentIndex(), -1);
  EXPECT_EQ(z.Percent(), 100);
  EXPECT_EQ(TEdcZoomPresets(150).Percent(), 150);
  EXPECT_EQ(TEdcZoomPresets(0).Percent(), 100);
}

TEST(ZoomPresets, FitRuleAndClampOnAnA4Page) {
  // For a 794 by 1123 page in a 600 by 800 window, the width ratio is 75.6% and the height ratio
  // 71.2%. WHOLE takes the smaller, 71, while FILL and WIDTH give 75.
  EXPECT_EQ(FitPercentPixels(794, 1123, 600, 800, EDC_FIT_WHOLE), 71);
  EXPECT_EQ(FitPercentPixels(794, 1123, 600, 800, EDC_FIT_FILL), 75);
  EXPECT_EQ(FitPercentPixels(794, 1123, 600, 800, EDC_FIT_WIDTH), 75);
  // An unknown rule or an empty page gives 100, and an empty window gives at least 1.
  EXPECT_EQ(FitPercentPixels(794, 1123, 600, 800, 9), 100);
  EXPECT_EQ(FitPercentPixels(0, 1123, 600, 800, EDC_FIT_WHOLE), 100);
  EXPECT_EQ(FitPercentPixels(794, 1123, 0, 0, EDC_FIT_WHOLE), 1) << "at least 1";

  TScreenDC screen;
  TEdcDimension a4(21.0, 29.7, EDC_UNIT_CM);  // 794 x 1123 pixels
  TEdcZoomPresets z(5);
  z.Add(1000, 0);
  z.Add(100, 0);
  // Clamp lowers the preset 1000 to 712, raises the custom 5 to 13, and leaves 100 alone.
  z.Clamp(screen, a4);
  EXPECT_EQ(z.custom, 13);
  EXPECT_EQ(z.PresetPercent(0), 712);
  EXPECT_EQ(z.PresetPercent(1), 100);
  EXPECT_EQ(TEdcZoomPresets::FitPercent(screen, a4, 600, 800, EDC_FIT_WHOLE), 71);
}

TEST(ZoomPresets, DialogListAndItsReading) {
  UseResources(ArdentaResources);
  TEdcZoomPresets z;
  z.Add(93, 20201);
  z.Add(100, 0);
  // Each item is the preset's name text followed by " (n%)"; resource 0 gives an empty name.
  TEdcZoomChoice c = ZoomChoiceFrom(z);
  ASSERT_EQ(c.items.size(), 2u);
  EXPECT_EQ(c.items[0], "standardm\xE4\xDFig (93%)");
  EXPECT_EQ(c.items[1], " (100%)") << "a preset without a name";
  EXPECT_EQ(c.selIndex, 0);

  z.SetCustom(150);
  c = ZoomChoiceFrom(z);
  EXPECT_EQ(c.selIndex, -1);
  // With the custom value selected no item is chosen, and selText shows the percentage.
  EXPECT_EQ(c.selText, "150%");

  struct Case { const char* typed; int percent; };
  // Typed text is read from its leading number. Non-numbers and negatives give 100, and an
  // overflow stops at the largest int.
  const Case typed[] = {{"150%", 150}, {"  75 Prozent", 75}, {"abc", 100}, {"-20", 100},
                        {"99999999999999999999999999999", 2147483647}};
  for (const Case& t : typed) {
    TEdcZoomChoice in;
    in.selText = t.typed;
    ZoomChoiceTo(z, in);
    EXPECT_EQ(z.CurrentIndex(), -1) << t.typed;
    EXPECT_EQ(z.Percent(), t.percent) << t.typed;
  }
  TEdcZoomChoice pick;
  pick.selIndex = 1;
  ZoomChoiceTo(z, pick);
  EXPECT_EQ(z.CurrentIndex(), 1);
  EXPECT_EQ(z.Percent(), 100);
}

}  // namespace
