/*
 * Exercises the opening layer, which keeps one sprite per EmHOLE in the wall's set.
 * GetCreationParams fills the layer's params through the dialog, CreateSprite turns a drawing
 * creation into an opening and a sprite, Update sizes the number boxes, and OpenObject edits the
 * selection. RunHoleDialog is defined in this file: each call appends its mode and a copy of the
 * record shown, then answers with dialogScript, or IDCANCEL when none is set. SetUp clears both so
 * every test starts with no runs and a cancelling dialog.
 */
#include "usr/hall/ardholelayer.h"

#include "tests/support/drawhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ker/emhole.h"
#include "ker/emsurface.h"
#include "lib/charstr.h"
#include "platform/msgbox.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardholesprite.h"
#include "usr/hall/ardplanlabel.h"

// The opening dialog as the test scripts it; every run is recorded.
struct DialogRun {
  int mode;
  TArdHoleParams shown;
};
std::vector<DialogRun> dialogRuns;
std::function<int(TArdHoleParams&)> dialogScript;
int RunHoleDialog(TArdHoleParams* params, int mode) {
  // The record is copied before the script can change it, so shown holds what the dialog opened
  // with.
  dialogRuns.push_back({mode, *params});
  return dialogScript ? dialogScript(*params) : IDCANCEL;
}

namespace {

class HoleLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    Host().UseLayer(&layer);
    layer.SetFont("Arial", 11);
    Host().Restart(nullptr, 0);
    dialogRuns.clear();
    dialogScript = nullptr;
  }
  void TearDown() override {
    Host().UseLayer(nullptr);
    TestDriver::Stop();
    TestDriver::Reset();
    // Each test must finish with CdeXs.pending back at XNULL.
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  // Links a new opening into wall.holes without a sprite; tests call layer.Reload afterwards to
  // build the sprites.
  EmHOLE* AddHole(double cx, double cy, double w, double h, const char* text, double u) {
    auto* hole = new EmHOLE;
    hole->centre = AgPOINT(cx, cy, 0);
    hole->size = AgPOINT(w, h, 0);
    StrCopy(hole->description, text, sizeof hole->description);
    hole->thermal.U = u;
    hole->LinkTo(&wall.holes);
    return hole;
  }
  // Walks i steps along the layer's sprites; past the end the result is null.
  TArdHoleSprite* Sprite(int i) const {
    TEdcSprite* s = layer.GetFirst();
    while (i-- > 0 && s != nullptr) s = layer.GetNext(s);
    return static_cast<TArdHoleSprite*>(s);
  }
  // With the default points both are AgE0, which the point tool turns into a size placed with its
  // corner at the origin.
  static TEdcDrawCreation Creation(std::uint32_t type, void* params, AgPOINT p0 = AgE0, AgPOINT p1 = AgE0) {
    TEdcDrawCreation c;
    c.type = type;
    c.kind = 3;
    c.params = params;
    c.points.Insert(p0);
    c.points.Insert(p1);
    return c;
  }

  // Members are initialised in declaration order, and each of wall and layer uses the member
  // before it, so this order must stay.
  EmTHERMAL walls;
  EmSURFACE wall{walls};
  TArdHoleLayer layer{&wall.holes, &Host().axes};
};

TEST_F(HoleLayer, CreationParametersComeFromTheDialog) {
  // Not for other tools, and without a dialog.
  EXPECT_EQ(layer.GetCreationParams(21011, true), nullptr);
  EXPECT_TRUE(dialogRuns.empty());

  // Cancelled at activation: no parameters.
  EXPECT_EQ(layer.GetCreationParams(ARD_POINTCREATOR, true), nullptr);
  ASSERT_EQ(dialogRuns.size(), 1u);
  EXPECT_EQ(dialogRuns[0].mode, ARD_HOLEDLG_POINT);

  // Confirmed on a right click: the record with its target.
  dialogScript = [](TArdHoleParams& p) {
    p.description = "Tor";
    p.width.Set(2);
    return IDOK;
  };
  // A right click (false) that is confirmed returns the layer's own params with targetSet pointed
  // at the wall's openings.
  auto* params = static_cast<TArdHoleParams*>(layer.GetCreationParams(ARD_POINTCREATOR, false));
  ASSERT_EQ(params, &layer.params);
  EXPECT_EQ(params->targetSet, &wall.holes);

  // A cancelled right click keeps it; a new activation starts from blank fields.
  dialogScript = [](TArdHoleParams& p) {
    p.description = "changed";
    return IDCANCEL;
  };
  // The cancelled right click still returns the same record, and the dialog opened in rectangle
  // mode showing the earlier "Tor".
  EXPECT_EQ(layer.GetCreationParams(ARD_RECTCREATOR, false), params);
  ASSERT_FALSE(dialogRuns.empty());
  EXPECT_EQ(dialogRuns.back().mode, ARD_HOLEDLG_RECT);
  EXPECT_STREQ(dialogRuns.back().shown.description.val, "Tor");
  dialogScript = nullptr;
  // An activation resets the record before showing it, so description and width open undefined and
  // the target is cleared.
  EXPECT_EQ(layer.GetCreationParams(ARD_RECTCREATOR, true), nullptr);
  EXPECT_EQ(dialogRuns.back().shown.description.id, EDC_VUDF);
  EXPECT_EQ(dialogRuns.back().shown.width.id, EDC_VUDF);
  EXPECT_EQ(layer.params.targetSet, nullptr);
}

// Worked through: the point tool gives size (2, 1) with centre (1, 0.5), and the rectangle (5, 4)
// to (3, 1) gives size (2, 3) with centre (4, 2.5). The record's width 2 is ignored there.
TEST_F(HoleLayer, CreateSpriteByToolType) {
  TArdHoleParams params;
  params.description = "Fenster";
  params.coefficient.Set(1.1);
  params.width.Set(2);
  params.height.Set(1);
  params.targetSet = &wall.holes;

  // The point tool: the entered size with its corner at the origin.
  TEdcDrawCreation point = Creation(ARD_POINTCREATOR, &params);
  auto* a = static_cast<TArdHoleSprite*>(layer.CreateSprite(point));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetType(), ARD_HOLE);
  EXPECT_EQ(a->GetHole()->size, AgPOINT(2, 1, 0));
  EXPECT_EQ(a->GetHole()->centre, AgPOINT(1, 0.5, 0));
  EXPECT_EQ(a->GetHole()->thermal.U, 1.1);

  // The rectangle tool: the dragged rectangle, the width and height entered
  // before left aside; picked anywhere inside whatever the tool's kind.
  TEdcDrawCreation rect = Creation(ARD_RECTCREATOR, &params, AgPOINT(5, 4, 0), AgPOINT(3, 1, 0));
  auto* b = static_cast<TArdHoleSprite*>(layer.CreateSprite(rect));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetHole()->size, AgPOINT(2, 3, 0));
  EXPECT_EQ(b->GetHole()->centre, AgPOINT(4, 2.5, 0));
  EXPECT_FALSE(b->GetKind() & EDC_DRAWRECT_OUTLINE);
  EXPECT_EQ(wall.holes.Count(), 2);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
  delete a;
  delete b;

  // Without parameters: message 21605 and nothing made; other types: nothing.
  TEdcDrawCreation bare = Creation(ARD_RECTCREATOR, nullptr, AgE0, AgPOINT(1, 1, 0));
  EXPECT_EQ(layer.CreateSprite(bare), nullptr);
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  EXPECT_NE(TestDriver::MessageBoxes()[0].text.find("Objekt kann nicht hergestellt werden."), std::string::npos);
  TEdcDrawCreation other = Creation(21514, &params, AgE0, AgPOINT(1, 1, 0));
  EXPECT_EQ(layer.CreateSprite(other), nullptr);
  EXPECT_EQ(wall.holes.Count(), 2);
}

// The label half width is w0/2 + round(w0/4) for one digit and w0 + round(w0/4) for two. For
// example, w0 = 8 gives 6 for "9" and 10 once "10" appears.
TEST_F(HoleLayer, NumbersAndTheirBoxFollowTheSet) {
  TBitmap bitmap(40, 40);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  int w0 = 0, height = 0;
  ArdLabelMetrics(dc, ArdLabelFont("Arial", 11), w0, height);
  ASSERT_GT(w0, 3);

  // Nine openings are numbered 1 to 9 in link order, so the ninth sprite is labelled "9".
  for (int i = 0; i < 9; i++) AddHole(i, 1, 0.5, 0.5, "", 1);
  layer.Reload(EDC_RECALC);
  layer.Update(&dc);
  const int one = layer.labelHalfWidth;
  EXPECT_EQ(one, w0 / 2 + RoundToInt(w0 / 4.0));
  EXPECT_EQ(layer.labelHalfHeight, height / 2);
  EXPECT_STREQ(Sprite(8)->label, "9");

  // The tenth opening brings the first two-digit label; Reload and Update must both run again for
  // the box to widen.
  AddHole(10, 1, 0.5, 0.5, "", 1);
  layer.Reload(EDC_RECALC);
  layer.Update(&dc);
  EXPECT_EQ(layer.labelHalfWidth, w0 + RoundToInt(w0 / 4.0));
  EXPECT_STREQ(Sprite(9)->label, "10");
}

TEST_F(HoleLayer, EditingTheSelectionWritesBackDefinedValues) {
  // Two openings share width and coefficient but differ in description; the third is left out of
  // the selection below.
  AddHole(3, 3, 2, 1, "Fenster Nord", 1.4);
  AddHole(8, 3, 2, 1, "Fenster Sued", 1.4);
  EmHOLE* third = AddHole(8, 7, 1, 1, "Tor", 3);
  layer.Reload(EDC_RECALC);
  layer.SelectAll(true, nullptr);
  layer.Select(Sprite(2), false, nullptr);
  layer.SetCurrent(Sprite(0), nullptr);

  // Cancel changes nothing.
  Host().ClearModified();
  layer.OpenObject();
  ASSERT_EQ(dialogRuns.size(), 1u);
  const TArdHoleParams& shown = dialogRuns[0].shown;
  EXPECT_EQ(dialogRuns[0].mode, ARD_HOLEDLG_EDIT);
  EXPECT_EQ(shown.description.id, EDC_VUDF);  // differ
  // Values common to the selection are shown, while the differing description is undefined.
  EXPECT_EQ(shown.coefficient.val, 1.4);
  EXPECT_EQ(shown.width.val, 2);
  EXPECT_FALSE(Host().IsModified());

  // OK without changes still marks the document; the blank description keeps both.
  dialogScript = [](TArdHoleParams&) { return IDOK; };
  layer.OpenObject();
  EXPECT_TRUE(Host().IsModified());
  // Level must reach at least EDC_LAYOUT after an accepted edit.
  EXPECT_GE(Host().Level(), EDC_LAYOUT);
  EXPECT_STREQ(Sprite(0)->GetHole()->description, "Fenster Nord");
  EXPECT_STREQ(Sprite(1)->GetHole()->description, "Fenster Sued");

  // A new width resizes both about their centres; the unselected one stays.
  dialogScript = [](TArdHoleParams& p) {
    p.width.Set(3);
    p.coefficient.Set(1.2);
    return IDOK;
  };
  layer.OpenObject();
  for (int i : {0, 1}) {
    EXPECT_EQ(Sprite(i)->GetHole()->size, AgPOINT(3, 1, 0));
    EXPECT_EQ(Sprite(i)->GetSize(), AgPOINT(3, 1, 0));
    EXPECT_EQ(Sprite(i)->GetHole()->thermal.U, 1.2);
  }
  EXPECT_EQ(Sprite(1)->GetCentre(), AgPOINT(8, 3, 0));
  EXPECT_EQ(third->thermal.U, 3);
  EXPECT_EQ(third->size, AgPOINT(1, 1, 0));
  EXPECT_EQ(layer.params.targetSet, nullptr);  // the creation record is not touched
}

}  // namespace
