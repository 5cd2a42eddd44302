/*
 * Checks how the emitter layer turns the emitters of a set into sprites: a symbol sized from the
 * model's length and the axes' scale, a number label, picking, dragging with copies, creation
 * through the dialog and editing of the selected emitters. The fixture gives a Plaque4 model, axes
 * at 20 pixels per metre and a white bitmap. Add links emitters into the set in order, and Load
 * reloads and lays out their sprites. RunEmitterDialog is defined here and answers as the globals
 * dialogAnswer and dialogModel say. TearDown requires that no exception is left pending.
 */
#include "usr/hall/ardemitterlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "tests/support/modeldir.h"
#include "tests/support/probedoc.h"
#include "usr/framework/edcaxes.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardemittersprite.h"

// The emitter dialog answers as the test says and records the record it got.
int dialogAnswer = IDCANCEL;
int dialogRuns = 0;
const char* dialogModel = nullptr;  // a model the dialog chooses when editing
// When editing with dialogModel set, it writes that model with power 15000 and answers OK.
// Otherwise it fills Plaque4, 20000 and height 6 only when dialogAnswer is IDOK.
int RunEmitterDialog(TArdEmitterParams* params, bool creating) {
  ++dialogRuns;
  if (!creating && dialogModel != nullptr) {
    params->modelName.Set(EDC_VVAL, dialogModel);
    params->power.Set(15000);
    return IDOK;
  }
  if (dialogAnswer == IDOK) {
    params->modelName.Set(EDC_VVAL, "Plaque4");
    params->power.Set(20000);
    params->height.Set(6);
  }
  return dialogAnswer;
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kWhite = RGB(255, 255, 255);

class EmitterLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseResources(ArdentaResources);
    dir = new ModelDir;
    // Written with nominal power 20000 and low power 14000; the 4.0 is the length behind the
    // four-metre symbol below.
    dir->Write("Plaque4", 20000, 14000, 4.0, 0.5);
  }
  static void TearDownTestSuite() { delete dir; }
  void SetUp() override {
    // Clears the document level, so the editing test can see it rise.
    Doc().Reset();
    // 20 pixels per metre, world origin at (100, 300).
    axes.xPixelPerUnit = axes.yPixelPerUnit = 20;
    axes.origin = TPoint(100, 300);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect{0, 0, 600, 400}, TBrush(kWhite));
    layer.SetFont("Arial", 11);
  }
  void TearDown() override {
    // Every test must take any exception it raised; the state is then cleared for the next test.
    EXPECT_EQ(CdeXs.pending, XNULL);
    CdeXs = CdeXSTATE{};
  }
  // The tilt is given in degrees and stored in radians. Every emitter gets z = 6 and power 18000,
  // and linking appends it, so set order gives label order.
  EmEMITTER* Add(double x, double y, double angle, double tiltDeg, const char* model = "Plaque4") {
    auto* e = new EmEMITTER;
    if (model != nullptr) e->SetModel(EmModelGet(model));
    e->position = AgPOINT(x, y, 6);
    e->planAngle = angle;
    e->tilt = tiltDeg * kPi / 180;
    e->power = 18000;
    e->LinkTo(&set);
    return e;
  }
  TArdEmitterSprite* Sprite(int i) {
    TEdcSprite* s = layer.GetFirst();
    while (i-- > 0) s = layer.GetNext(s);
    return static_cast<TArdEmitterSprite*>(s);
  }
  // Reload rebuilds the sprites from the set, and Update lays them out against the DC.
  void Load() {
    layer.Reload(1);
    layer.Update(&dc);
  }

  static inline ModelDir* dir = nullptr;
  EmEMITTERSET set;
  TEdcAxes axes;
  // The layer keeps pointers to set and axes, which are declared above it and so are built before
  // it.
  TArdEmitterLayer layer{&set, &axes};
  TBitmap bitmap{600, 400};
  TMemoryDC dc;
};

// (5, 5) maps to 100 + 5·20 = 200 and 300 − 5·20 = 200. 4 m at 20 px/m is 80 px, so the ends sit
// 40 px either side at 240 and 160. The body width of 10 equals the model's 0.5 times 20.
TEST_F(EmitterLayer, SymbolOfAFourMetreModelAtTwentyPixelsPerMetre) {
  Add(5, 5, 0, 0);
  Load();
  const TArdEmitterSprite& s = *Sprite(0);
  EXPECT_EQ(s.centre, TPoint(200, 200));
  EXPECT_EQ(s.endA, TPoint(240, 200));
  EXPECT_EQ(s.endB, TPoint(160, 200));
  EXPECT_EQ(s.bodyWidth, 10);
  EXPECT_EQ(s.stripeWidth, 3);
  EXPECT_EQ(s.hookWidth, 1);
  EXPECT_EQ(s.hookStart, TPoint(240, 198));  // 2 pixels above endA
  EXPECT_EQ(s.hookBend, TPoint(250, 198));
  EXPECT_EQ(s.hookEnd, TPoint(250, 208));
  EXPECT_STREQ(s.label, "1");
  EXPECT_FALSE(s.tilted);
}

// A positive tilt puts sideA above the body (smaller y) and a negative tilt puts it below. In the
// painted image the stripe keeps the white background while the body is black.
TEST_F(EmitterLayer, TheStripeLiesOnTheTiltedSide) {
  Add(5, 5, 0, 10);
  Add(5, 10, 0, -10);
  Load();
  EXPECT_TRUE(Sprite(0)->tilted);
  EXPECT_LT(Sprite(0)->sideA.y, Sprite(0)->endA.y);  // above the body
  EXPECT_GT(Sprite(1)->sideA.y, Sprite(1)->endA.y);  // below it
  layer.Paint(&dc);
  const TArdEmitterSprite& up = *Sprite(0);
  EXPECT_EQ(dc.GetPixel((up.sideA.x + up.centre.x) / 2 + 10, up.sideA.y), kWhite);  // the stripe, background colour
  EXPECT_EQ(dc.GetPixel((up.endA.x + up.centre.x) / 2 + 10, up.endA.y + 3), RGB(0, 0, 0));  // the body
}

// 4 m at 2 px/m is 8 px, below the minimum, so each half is widened to minSymbolSize.x plus the
// label's radius.
TEST_F(EmitterLayer, AShortSymbolIsLengthenedAroundItsLabel) {
  axes.xPixelPerUnit = axes.yPixelPerUnit = 2;  // 4 m are 8 pixels
  Add(5, 5, 0, 0);
  Load();
  const TArdEmitterSprite& s = *Sprite(0);
  EXPECT_EQ(s.endA.x - s.centre.x, layer.minSymbolSize.x + layer.labelRadiusX);
  EXPECT_EQ(s.centre.x - s.endB.x, layer.minSymbolSize.x + layer.labelRadiusX);
}

// Without a model both ends fall on the centre, and only the label area picks the sprite.
TEST_F(EmitterLayer, WithoutAModelOnlyTheNumberShowsAndIsPicked) {
  Add(5, 5, 0, 0, nullptr);
  Load();
  TArdEmitterSprite& s = *Sprite(0);
  EXPECT_FALSE(s.hasModel);
  EXPECT_EQ(s.endA, s.centre);
  EXPECT_TRUE(s.HitTest(s.centre));
  EXPECT_FALSE(s.HitTest(TPoint(s.centre.x + layer.labelRadiusX + 3, s.centre.y)));
  EXPECT_TRUE(s.IsInRect(TRect{s.centre.x - 1, s.centre.y - 1, s.centre.x + 1, s.centre.y + 1}));
}

TEST_F(EmitterLayer, PickingFollowsTheBodyWithItsRoundEnds) {
  Add(5, 5, 0, 0);
  Load();
  TArdEmitterSprite& s = *Sprite(0);
  EXPECT_TRUE(s.HitTest(TPoint(230, 204)));
  EXPECT_FALSE(s.HitTest(TPoint(230, 207)));
  EXPECT_TRUE(s.HitTest(TPoint(243, 202)));   // round end
  EXPECT_FALSE(s.HitTest(TPoint(246, 205)));
  EXPECT_TRUE(s.IsInRect(TRect{150, 190, 250, 210}));
  EXPECT_FALSE(s.IsInRect(TRect{170, 190, 250, 210}));
}

// The tenth label needs two digits, so labelRadiusX grows. Deleting with true also removes the
// emitter from the set, so the count drops to 9 and the old third sprite (x = 3) becomes "2".
TEST_F(EmitterLayer, LabelsFollowTheSetAndGrowWithTheTenthEmitter) {
  for (int i = 0; i < 9; ++i) Add(1 + i, 2, 0, 0);
  Load();
  EXPECT_STREQ(Sprite(8)->label, "9");
  const int nine = layer.labelRadiusX;
  Add(12, 2, 0, 0);
  Load();
  EXPECT_STREQ(Sprite(9)->label, "10");
  EXPECT_GT(layer.labelRadiusX, nine);
  // Deleting the second renumbers the third.
  layer.DeleteSprite(Sprite(1), true);
  layer.Update(&dc);
  EXPECT_EQ(set.Count(), 9);
  EXPECT_STREQ(Sprite(1)->label, "2");
  EXPECT_EQ(Sprite(1)->emittObj->position.x, 3);
}

// Turning by 3π/2 around the emitter's own point leaves its position and gives −π/2, the same
// direction. A move with copy appends a new emitter shifted by (2, −1) to (7, 4) and leaves the
// original at x = 5. The copy takes the selection.
TEST_F(EmitterLayer, TurningMovingAndCopyingChangeOnlyPositionAndAngle) {
  EmEMITTER* e = Add(5, 5, 0, 12);
  Load();
  TArdEmitterSprite& s = *Sprite(0);
  TEdcDrawDrag turn;
  turn.mode = EDC_DRAWDRAGROTATE;
  turn.centre = AgPOINT(5, 5, 0);
  turn.angle = 3 * kPi / 2;
  EXPECT_EQ(s.ApplyDrag(turn), &s);
  EXPECT_NEAR(e->planAngle, -kPi / 2, 1e-12);
  EXPECT_NEAR(e->position.x, 5, 1e-12);
  TEdcDrawDrag move;
  move.mode = EDC_DRAWDRAGMOVE | EDC_DRAWDRAGCOPY;
  move.shift = AgPOINT(2, -1, 0);
  TEdcDrawSprite* copy = s.ApplyDrag(move);
  ASSERT_NE(copy, &s);
  ASSERT_EQ(set.Count(), 2);
  EmEMITTER* c = static_cast<EmEMITTER*>(set.GetLast());
  EXPECT_EQ(static_cast<TArdEmitterSprite*>(copy)->emittObj, c);
  EXPECT_NEAR(c->position.x, 7, 1e-12);
  EXPECT_NEAR(c->position.y, 4, 1e-12);
  EXPECT_NEAR(e->position.x, 5, 1e-12);
  for (const EmEMITTER* x : {e, c}) {
    EXPECT_EQ(x->position.z, 6);
    EXPECT_EQ(x->power, 18000);
    EXPECT_NEAR(x->tilt, 12 * kPi / 180, 1e-12);
    EXPECT_STREQ(x->model->Head().name, "Plaque4");
  }
  EXPECT_FALSE(layer.IsSelected(&s));
  EXPECT_TRUE(layer.IsSelected(copy));
  layer.Update(&dc);
  EXPECT_STREQ(static_cast<TArdEmitterSprite*>(copy)->label, "2");
}

// In these cases the part size is cut to at most (symbol − 1) / 2 on each axis: a symbol of 3
// allows 1 and a symbol of 9 allows 4.
TEST_F(EmitterLayer, SymbolSizesKeepTheBodyWiderThanItsParts) {
  layer.SetSymbolSize(TPoint(5, 5), TPoint(3, 3));
  EXPECT_EQ(layer.minPartSize, TPoint(1, 1));
  EXPECT_EQ(layer.minSymbolSize, TPoint(3, 3));
  layer.SetSymbolSize(TPoint(2, 1), TPoint(3, 3));
  EXPECT_EQ(layer.minPartSize, TPoint(1, 1));
  layer.SetSymbolSize(TPoint(4, 4), TPoint(9, 9));
  EXPECT_EQ(layer.minPartSize, TPoint(4, 4));
  EXPECT_EQ(layer.minSymbolSize, TPoint(9, 9));
}

// A cancelled dialog gives no parameters for either creation type; a confirmed one gives the
// layer's own params.
TEST_F(EmitterLayer, CreationNeedsAConfirmedDialog) {
  dialogAnswer = IDCANCEL;
  EXPECT_EQ(layer.GetCreationParams(21511, true), nullptr);
  EXPECT_EQ(layer.GetCreationParams(21011, true), nullptr);
  dialogAnswer = IDOK;
  void* params = layer.GetCreationParams(21511, false);
  ASSERT_EQ(params, &layer.params);
  TEdcDrawCreation creation;
  creation.type = 21511;
  creation.params = params;
  TEdcDrawSprite* sprite = layer.CreateSprite(creation);
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(set.Count(), 1);
  const EmEMITTER* e = static_cast<EmEMITTER*>(set.GetFirst());
  EXPECT_STREQ(e->model->Head().name, "Plaque4");
  EXPECT_EQ(e->power, 20000);
  EXPECT_EQ(e->position.z, 6);
  delete sprite;
  // A model that no longer loads creates nothing.
  layer.params.modelName.Set(EDC_VVAL, "Gone");
  EXPECT_EQ(layer.CreateSprite(creation), nullptr);
  EXPECT_EQ(CdeXs.pending, XFOPEN);
  CdeTake();
  EXPECT_EQ(set.Count(), 1);
  // dialogAnswer is global, so it is restored for later tests.
  dialogAnswer = IDCANCEL;
}

// OpenObject writes the dialog's values to both selected emitters, leaves the third at 18000 and
// raises the document level.
TEST_F(EmitterLayer, EditingWritesEverySelectedEmitterAndMarksTheDocument) {
  EmEMITTER* a = Add(2, 2, 0, 0);
  EmEMITTER* b = Add(4, 2, 0, 0);
  Add(6, 2, 0, 0);
  Load();
  layer.Select(Sprite(0), true, nullptr);
  layer.Select(Sprite(1), true, nullptr);
  layer.SetCurrent(Sprite(1), nullptr);
  dialogModel = "Plaque4";
  layer.OpenObject();
  EXPECT_EQ(a->power, 15000);
  EXPECT_EQ(b->power, 15000);
  EXPECT_EQ(Sprite(2)->emittObj->power, 18000);
  EXPECT_GE(Doc().Level(), EDC_LAYOUT);
  // A failure at any step: whenever an emitter was changed, the document
  // counts as changed, also when a later emitter failed.
  bool partial = false;
  // Each pass makes the nth allocation fail, for n from 1 to 40. A pass may change neither, one or
  // both emitters, and any change must still mark the document. partial requires some pass to fail
  // between the two emitters.
  for (int n = 1; n <= 40; ++n) {
    // Powers and level are reset so every pass starts from the same state.
    a->power = b->power = 18000;
    Doc().Reset();
    dialogModel = "Plaque4";
    CdeInjectFailure(XALLOC, n);
    layer.OpenObject();
    CdeInjectFailure(XALLOC, 0);
    if (CdeXs.pending != XNULL) CdeTake();
    const int changed = (a->power == 15000) + (b->power == 15000);
    if (changed > 0) {
      EXPECT_GE(Doc().Level(), EDC_LAYOUT) << n;
    }
    partial |= changed == 1;
  }
  // Cleared so that later dialog runs follow dialogAnswer again.
  dialogModel = nullptr;
  EXPECT_TRUE(partial);
}

}  // namespace
