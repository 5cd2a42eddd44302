// The emitter dialog's power choices for a model, the snapping of a shown power
// to its exact bound, and where a model's data sheet is looked up.
#include "usr/hall/ardemitterchoices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ker/emmodel.h"
#include "ker/emreal.h"
#include "tests/support/modeldir.h"

namespace {

// Each row gives the inputs of ArdPowerChoices (role, whether a blank entry is kept, model state
// and the model's two powers) and what it should return; the bounds and the two flags are compared
// only for rows where the choices are enabled.
struct ChoiceCase {
  const char* name;
  bool creating, keepBlank;
  int modelId;
  double nominal, low;
  bool enabled;
  std::vector<std::string> texts;
  std::vector<int> ids;
  double minimum, maximum;
  bool allowBlank, defaultToNominal;
};

// Without a model, up to what a hall document holds.
const double kMaxPower = EM_POWER.hi;

// With two powers the nominal comes first and the bounds run from low to nominal, e.g. 14000 to
// 20000. Keeping the blank puts an EDC_VUDF entry in front and allows a blank. A low power equal
// to or above the nominal leaves one entry, with both bounds at the nominal (30000 and 35000 give
// 30000 to 30000). No model offers "0" up to kMaxPower. Differing models disable the list and
// leave it empty.
TEST(EmitterPowerChoices, FollowTheModelAndTheRole) {
  const ChoiceCase cases[] = {
      {"two powers, creating", true, false, EDC_VVAL, 20000, 14000, true, {"20000", "14000"}, {EDC_VVAL, EDC_VVAL},
       14000, 20000, false, true},
      {"two powers, editing the stored model", false, true, EDC_VVAL, 20000, 14000, true, {"", "20000", "14000"},
       {EDC_VUDF, EDC_VVAL, EDC_VVAL}, 14000, 20000, true, false},
      {"editing after a model change", false, false, EDC_VVAL, 20000, 14000, true, {"20000", "14000"},
       {EDC_VVAL, EDC_VVAL}, 14000, 20000, false, true},
      {"second power equal", true, false, EDC_VVAL, 30000, 30000, true, {"30000"}, {EDC_VVAL}, 30000, 30000, false,
       true},
      {"second power above", true, false, EDC_VVAL, 30000, 35000, true, {"30000"}, {EDC_VVAL}, 30000, 30000, false,
       true},
      {"no model, creating", true, false, EDC_VNUL, 0, 0, true, {"0"}, {EDC_VVAL}, 0, kMaxPower, false, false},
      {"no model, editing", false, true, EDC_VNUL, 0, 0, true, {""}, {EDC_VUDF}, 0, kMaxPower, true, false},
      {"models differ", false, true, EDC_VUDF, 0, 0, false, {}, {}, 0, 0, false, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the two powers of the head are set; ArdPowerChoices reads them through the pointer.
    EmMODELHEAD head;
    head.nominalPower = c.nominal;
    head.lowPower = c.low;
    TArdPowerChoices p = ArdPowerChoices(c.creating, c.keepBlank, c.modelId, &head);
    EXPECT_EQ(p.enabled, c.enabled);
    std::vector<std::string> texts;
    std::vector<int> ids;
    // The entries are split into two parallel vectors so that one comparison checks both the texts
    // and their order.
    for (const TEdcShortStr& e : p.entries) {
      texts.push_back(e.val);
      ids.push_back(e.id);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(ids, c.ids);
    // A disabled result is checked only for its empty list.
    if (!c.enabled) continue;
    EXPECT_EQ(p.minimum, c.minimum);
    EXPECT_EQ(p.maximum, c.maximum);
    EXPECT_EQ(p.allowBlank, c.allowBlank);
    EXPECT_EQ(p.defaultToNominal, c.defaultToNominal);
  }
}

// The entries show rounded powers while the bounds keep the exact figures. The literal
// 8000.0000000000001 is the same double as 8000.0, because the difference is below half a step of
// a double near 8000. So both the entry and the minimum come out as plain 8000.
TEST(EmitterPowerChoices, ChoicesShowTheRoundedPowers) {
  EmMODELHEAD head;
  head.nominalPower = 12345.67;
  head.lowPower = 8000.0000000000001;
  TArdPowerChoices p = ArdPowerChoices(true, false, EDC_VVAL, &head);
  ASSERT_EQ(p.entries.size(), 2u);
  EXPECT_STREQ(p.entries[0].val, "12345.7");
  EXPECT_STREQ(p.entries[1].val, "8000");
  EXPECT_EQ(p.maximum, 12345.67);
  EXPECT_EQ(p.minimum, 8000.0);
}

// As these pairs show, a value that reads like a bound when shown is replaced by that exact bound.
// 12345.7 becomes 12345.67, and 8000.00001 becomes 8000.000004. Values that match no bound
// (12345.6, 9000) stay as they are, and an infinite maximum leaves 1e9 untouched.
TEST(EmitterPowerChoices, AShownPowerStandsForItsExactBound) {
  EXPECT_EQ(ArdSnapToBound(12345.7, 8000, 12345.67), 12345.67);
  EXPECT_EQ(ArdSnapToBound(12345.6, 8000, 12345.67), 12345.6);
  EXPECT_EQ(ArdSnapToBound(8000.00001, 8000.000004, 12345.67), 8000.000004);
  EXPECT_EQ(ArdSnapToBound(9000, 8000, 12345.67), 9000);
  EXPECT_EQ(ArdSnapToBound(1e9, 0, INFINITY), 1e9);
}

// The sheet is the model's name plus ".pdf" in the folder's Modely directory. That path is
// returned even when no file exists. An empty or null name gives "".
TEST(EmitterDataSheet, IsLookedUpInTheModelFolder) {
  ModelDir dir;
  std::string sheet = dir.path + "/Modely/Ceramic 20.pdf";
  EXPECT_EQ(std::string(ArdDataSheetPath("Ceramic 20")), sheet) << "the path, even while the file is missing";
  EXPECT_STREQ(ArdDataSheetPath(""), "");
  EXPECT_STREQ(ArdDataSheetPath(nullptr), "");
  // The temporary stream writes and closes at the end of this statement, so the file exists before
  // the lookup.
  std::ofstream(dir.path + "/Modely/Tube30.PDF") << "%PDF";
  EXPECT_EQ(std::string(ArdDataSheetPath("Tube30")), dir.path + "/Modely/Tube30.PDF");
  // The file name differs from the model's name only in case, while Tube30.PDF shares the prefix
  // "Tube3". The expected path keeps the model's spelling.
  std::ofstream(dir.path + "/Modely/tube3.pdf") << "%PDF";
  EXPECT_EQ(std::string(ArdDataSheetPath("Tube3")), dir.path + "/Modely/Tube3.pdf") << "the model's name keeps its case";
}

}  // namespace
