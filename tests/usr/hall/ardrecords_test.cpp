// The dialogs' value records are walked field by field, each field advancing by
// its own Size(); every walk must land on the next field.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "usr/hall/ardemitterparams.h"
#include "usr/hall/ardenergyparams.h"
#include "usr/hall/ardhygieneparams.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardperiodparams.h"
#include "usr/hall/ardtextparams.h"
#include "usr/hall/ardupdateparams.h"

namespace {

// The fields a transfer walk reaches from the record's start.
std::vector<const void*> Walk(const void* record, int fields) {
  // Starts at the record's first byte and collects the address of each field it lands on.
  std::vector<const void*> out;
  // The cursor is a char pointer so that each step moves by whole bytes.
  const char* p = static_cast<const char*>(record);
  for (int i = 0; i < fields; ++i) {
    out.push_back(p);
    // Each field is read as a TEdcValue only to ask its Size(), and the cursor advances by that
    // many bytes. If one field reports a wrong size, every later address drifts, and the
    // comparison fails from that field on.
    p += reinterpret_cast<const TEdcValue*>(p)->Size();
  }
  return out;
}

// Each record is compared with its members' addresses in declaration order. The count given to
// Walk is the number of members listed, so an extra or missing field shows up as a mismatch.
TEST(DialogRecords, TransferWalksLandOnEveryField) {
  TArdNewParams n;
  EXPECT_EQ(Walk(&n, 3), (std::vector<const void*>{&n.length, &n.width, &n.height}));
  TArdUpdateParams u;
  EXPECT_EQ(Walk(&u, 6), (std::vector<const void*>{&u.height, &u.minIntensity, &u.maxIntensity, &u.airTemperature,
                                                    &u.conceptGrid, &u.fineScale}));
  TArdEmitterParams e;
  EXPECT_EQ(Walk(&e, 4), (std::vector<const void*>{&e.modelName, &e.power, &e.height, &e.tilt}));
  TArdArticleParams a;
  EXPECT_EQ(Walk(&a, 2), (std::vector<const void*>{&a.heading, &a.text}));
  auto c = std::make_unique<TArdConclusionParams>();
  EXPECT_EQ(Walk(c.get(), 3), (std::vector<const void*>{&c->heading, &c->text, &c->author}));
  // Besides lying where the walk expects it, the conclusion text carries a maximum of 16384 and
  // starts out undefined.
  EXPECT_EQ(c->text.max, 16384);
  EXPECT_EQ(c->text.id, EDC_VUDF);
  TArdPeriodParams p;
  EXPECT_EQ(Walk(&p, 8), (std::vector<const void*>{&p.heatingDays, &p.tMeanOut, &p.tDesignOut, &p.daysPerWeek,
                                                    &p.hoursPerDay, &p.tOperating, &p.tResultTarget, &p.tReduced}));
  TArdInsulationParams i;
  EXPECT_EQ(Walk(&i, 8), (std::vector<const void*>{&i.floorU, &i.floorT, &i.wallU, &i.wallT, &i.ceilingU,
                                                    &i.ceilingT, &i.airChanges, &i.tExchange}));
  TArdEnergyParams g;
  EXPECT_EQ(Walk(&g, 4), (std::vector<const void*>{&g.fuel, &g.control, &g.price, &g.heatGain}));
  TArdHygieneParams h;
  EXPECT_EQ(Walk(&h, 2), (std::vector<const void*>{&h.workClass, &h.posture}));
}

// After Set, Reset must bring each field back: height to a defined 0, the intensities and air
// temperature to undefined, and both grid fields to 1.
TEST(DialogRecords, UpdateParametersStartFromTheirDefaults) {
  TArdUpdateParams u;
  u.height.Set(2);
  u.minIntensity.Set(50);
  u.conceptGrid.Set(0);
  u.Reset();
  EXPECT_EQ(u.height.id, EDC_VVAL);
  EXPECT_EQ(u.height.val, 0.0);
  EXPECT_EQ(u.minIntensity.id, EDC_VUDF);
  EXPECT_EQ(u.maxIntensity.id, EDC_VUDF);
  EXPECT_EQ(u.airTemperature.id, EDC_VUDF);
  EXPECT_EQ(u.conceptGrid.val, 1);
  EXPECT_EQ(u.fineScale.val, 1);
  TArdNewParams n;
  // The length was set to 40, yet Reset leaves it undefined rather than keeping the value.
  n.length.Set(40);
  n.Reset();
  EXPECT_EQ(n.length.id, EDC_VUDF);
}

}  // namespace
