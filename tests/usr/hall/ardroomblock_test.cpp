/*
 * These tests cover the hall plan block. The block draws the room's outline, axes, wall letters,
 * emitters and warm-air units, and after Recalculate an irradiance map with its colour scale. The
 * dialog runners are defined here, so the block's commands get fixed answers without showing
 * anything: the update dialog answers from updateAnswer and the emitter dialog cancels. The
 * fixture writes the maker's logo file, builds the palettes and paints into an 800 × 1100 memory
 * bitmap filled white. Each test makes a hall with MakeHall, measures the block before painting or
 * printing, and reads pixels back from the bitmap.
 */
#include "usr/hall/ardroomblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ker/emairheater.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/cmdenabler.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "tests/support/bumpmodel.h"
#include "tests/support/logofiles.h"
#include "tests/support/probedoc.h"
#include "usr/framework/edcpicture.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardpalette.h"
#include "usr/hall/ardupdatedialog.h"

// The update dialog's answer is global and shared by all tests. A test that sets IDCANCEL must
// restore IDOK afterwards.
int updateAnswer = IDOK;
int RunUpdateDialog(TArdUpdateParams*) { return updateAnswer; }
int RunEmitterDialog(TArdEmitterParams*, bool) { return IDCANCEL; }
int RunHoleDialog(TArdHoleParams*, int) { return 2; }
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return 2; }

namespace {

class RoomBlock : public logotest::LogoDir {
 protected:
  void SetUp() override {
    LogoDir::SetUp();
    UseResources(ArdentaResources);
    Doc().Reset();
    WriteLogo("Korvel.lgo", logotest::TwoHalves());
    // The composite palette is kept in the fixture so it lives as long as the block that draws
    // with it.
    compal = BuildCompositePalette(&palette);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect{0, 0, 800, 1100}, TBrush(RGB(255, 255, 255)));
  }
  void TearDown() override {
    // The block is released before the room it was built on is deleted.
    block.reset();
    delete room;
    LogoDir::TearDown();
  }
  void MakeHall(double l, double w) {
    room = new EmROOM(l, w, 8, "E", "S", 20240101);
    block = std::make_unique<TArdRoomBlock>(room, &ev, paletteRef, "Fu\xDF" "boden");
  }
  // Measures at 96 pixels per inch on 7.48 x 10.9 inches; returns the height in pixels.
  int Measure() {
    // The available area is 7.48 × 10.9 inches. Measure writes the block's own size back into it.
    TEdcDimension size(7.48, 10.9, EDC_UNIT_INCH);
    block->Measure(dc, size, 1.0);
    // The height in inches is turned into pixels at 96 per inch and rounded: a height of 5.0 in
    // gives 480.
    return int(size.Height() * 96 + 0.5);
  }
  TArdRoomPalette palette;
  TArdRoomPalette* paletteRef = &palette;
  std::unique_ptr<TPalette> compal;
  TRoomEvaluation ev;
  EmROOM* room = nullptr;
  std::unique_ptr<TArdRoomBlock> block;
  TBitmap bitmap{800, 1100};
  TMemoryDC dc;
};

TEST_F(RoomBlock, KeyBoxWidthFollowsTheHallsProportions) {
  // A 40 × 10 hall gives a key box 76 pixels wide, while a narrower and longer 10 × 20 hall gives
  // 28.
  struct Case { double l, w; int keyWidth; } cases[] = {{40, 10, 76}, {10, 20, 28}};
  for (const Case& c : cases) {
    block.reset();
    delete room;
    MakeHall(c.l, c.w);
    Measure();
    ASSERT_FALSE(CdeFailed());
    const TRect& f = block->wallLetters.frame;
    // The gap between letterPos[3] and the frame's left edge is taken as one margin and counted on
    // both sides.
    const int cw = f.left - block->wallLetters.letterPos[3].x;
    EXPECT_EQ(f.right - f.left + 2 * cw, c.keyWidth) << c.l << "x" << c.w;
  }
}

TEST_F(RoomBlock, TheMapIsBuiltPlacedOverTheHallAndPaintedUnderTheAxes) {
  MakeHall(21, 10);
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(room->Emitters(), model, AgPOINT(10, 5, 6), 0, 0, 20000);
  EmModelRelease(model);
  const int without = Measure();
  block->Recalculate(false);
  ASSERT_NE(block->picture, nullptr);
  ASSERT_NE(block->colorScale, nullptr);
  EXPECT_GT(ev.maxIrradiance, 0);
  const int with = Measure();
  // Adding the map and scale may only make the block taller.
  EXPECT_GE(with, without);
  // The band reserved under the plan holds the whole scale, its note included,
  // so the next block's title starts below it.
  const TColorScale& cs = *block->colorScale;
  ASSERT_NE(cs.note[0], '\0');
  // The scale sits below the plan's origin, and its boxes and note end within the measured height.
  EXPECT_GT(cs.origin.y, block->axes.PointToPixel(AgPOINT(0, 0, 0)).y);
  EXPECT_LE(cs.origin.y + cs.noteRect.bottom, with);
  EXPECT_LE(cs.origin.y + cs.extent.cy, with);
  TRect place;
  block->picture->GetRect(place);
  // The map covers the hall exactly: x from 0 to 21, with its top at y = 10.
  EXPECT_EQ(place.left, block->axes.WorldToPixelX(0));
  EXPECT_EQ(place.right, block->axes.WorldToPixelX(21));
  EXPECT_EQ(place.top, block->axes.WorldToPixelY(10));
  block->Paint(dc, TRect{0, 0, 800, 1100});
  // Beside the emitter the map shows a warm colour of the fine scale.
  const TPoint hot = block->axes.PointToPixel(AgPOINT(8.7, 5.5, 0));
  const COLORREF c = dc.GetPixel(hot.x, hot.y);
  bool onScale = false;
  // Only the low 24 bits are compared, since GetPixel returns a plain RGB value.
  for (int i = 0; i < 12; ++i) onScale |= (palette.scale12.Color(i) & 0xFFFFFF) == c;
  EXPECT_TRUE(onScale) << std::hex << c;
  // The colour scale's boxes in order under the plan.
  const TColorScale& s = *block->colorScale;
  // Scale step i shows palette colour i - 1. Step 0 has no box of its own and is skipped.
  for (int i = 1; i < s.count; ++i) {
    const TColorScaleStep& st = s.steps[i];
    EXPECT_EQ(dc.GetPixel(s.origin.x + st.boxPos.x + st.boxSize.cx / 2, s.origin.y + st.boxPos.y + st.boxSize.cy / 2),
              palette.scale12.Color(i - 1) & 0xFFFFFF) << i;
  }
}

// An emitter off both of the hall's middle lines: the hottest colour the map
// shows lies around it, nearer to it than to any of its mirror images.
TEST_F(RoomBlock, TheHottestCellsLieAroundTheEmitterNotAroundItsMirrorImages) {
  // Both positions are off the middle lines x = 10.5 and y = 5, so each mirror image is a distinct
  // point.
  for (const AgPOINT at : {AgPOINT(4, 7.5, 6), AgPOINT(16.5, 2, 6)}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    block.reset();
    delete room;
    MakeHall(21, 10);
    EmMODEL* model = NewBumpModel("Bump", 20000);
    AddBumpEmitter(room->Emitters(), model, at, 0, 0, 20000);
    EmModelRelease(model);
    Measure();
    block->Recalculate(false);
    ASSERT_NE(block->picture, nullptr);
    Measure();
    dc.FillRect(TRect{0, 0, 800, 1100}, TBrush(RGB(255, 255, 255)));
    block->Paint(dc, TRect{0, 0, 800, 1100});
    const TPoint lo = block->axes.PointToPixel(AgPOINT(0, 0, 0)), hi = block->axes.PointToPixel(AgPOINT(21, 10, 0));
    std::vector<std::pair<AgPOINT, int>> cells;
    int top = -1;
    // Pixels near the plan's border are left out: two on the low side and one on the high side.
    for (int y = std::min(lo.y, hi.y) + 2; y < std::max(lo.y, hi.y) - 1; ++y)
      for (int x = std::min(lo.x, hi.x) + 2; x < std::max(lo.x, hi.x) - 1; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        for (int k = 0; k < 12; ++k)
          if ((palette.scale12.Color(k) & 0xFFFFFF) == c) {
            cells.push_back({block->axes.PixelToPoint(TPoint(x, y)), k});
            top = std::max(top, k);
          }
      }
    ASSERT_FALSE(cells.empty());
    // These are the emitter's mirror images across x = 10.5, across y = 5, and across both. For
    // (4, 7.5) they are (17, 7.5), (4, 2.5) and (17, 2.5).
    const AgPOINT images[] = {AgPOINT(21 - at.x, at.y, 0), AgPOINT(at.x, 10 - at.y, 0), AgPOINT(21 - at.x, 10 - at.y, 0)};
    int hottest = 0, misplaced = 0;
    for (const auto& [p, k] : cells) {
      if (k != top) continue;
      ++hottest;
      const double own = std::hypot(p.x - at.x, p.y - at.y);
      // A hottest cell counts as misplaced when any mirror image is as near to it as the emitter,
      // or nearer.
      for (const AgPOINT& m : images) misplaced += std::hypot(p.x - m.x, p.y - m.y) <= own;
    }
    EXPECT_GT(hottest, 0);
    EXPECT_EQ(misplaced, 0) << "of " << hottest;
  }
}

// The printed plan shows the warm-air units as the screen does.
TEST_F(RoomBlock, ThePrintedPlanShowsTheWarmAirUnits) {
  MakeHall(21, 10);
  auto* unit = new EmAIRHEATER;
  unit->power = 30000;
  unit->size = AgPOINT(2, 1, 0.8);
  unit->position = AgPOINT(15, 3, 4);
  unit->LinkTo(&room->AirHeaters());
  // The pixels about the unit as the printer gets them or the screen shows them.
  auto about = [&](bool printing) {
    block->Recalculate(true);  // the sprites loaded
    Measure();
    dc.FillRect(TRect{0, 0, 800, 1100}, TBrush(RGB(255, 255, 255)));
    if (printing) block->Print(dc, TRect{0, 0, 800, 1100});
    else block->Paint(dc, TRect{0, 0, 800, 1100});
    // The unit is 30 kW, sized 2 × 1 m and placed at (15, 3). A 17 × 17 pixel window around it is
    // sampled.
    const TPoint c = block->axes.PointToPixel(AgPOINT(15, 3, 0));
    std::vector<COLORREF> px;
    for (int y = c.y - 8; y <= c.y + 8; ++y)
      for (int x = c.x - 8; x <= c.x + 8; ++x) px.push_back(dc.GetPixel(x, y));
    return px;
  };
  const std::vector<COLORREF> printed = about(true), shown = about(false);
  // The same window is then sampled with no unit, and the unit is deleted only after it has been
  // unlinked.
  unit->Unlink();
  const std::vector<COLORREF> bare = about(true);
  delete unit;
  int marks = 0, unlike = 0;
  for (std::size_t i = 0; i < bare.size(); ++i) {
    marks += printed[i] != bare[i];
    unlike += printed[i] != shown[i];
  }
  // Printing the unit must change more than 20 of the 289 pixels, and those pixels must match what
  // Paint shows.
  EXPECT_GT(marks, 20) << "the unit's symbol is printed";
  EXPECT_EQ(unlike, 0) << "as the screen shows it";
}

TEST_F(RoomBlock, CancellingTheUpdateKeepsTheMapAndPartialRecalculationAsksNothing) {
  MakeHall(21, 10);
  EmMODEL* model = NewBumpModel("Bump", 20000);
  AddBumpEmitter(room->Emitters(), model, AgPOINT(10, 5, 6), 0, 0, 20000);
  EmModelRelease(model);
  block->Recalculate(false);
  TEdcPicture* map = block->picture.get();
  ASSERT_NE(map, nullptr);
  // With the dialog cancelled, a full recalculation must keep the existing map. A partial
  // recalculation does not ask the dialog at all.
  updateAnswer = IDCANCEL;
  block->Recalculate(false);
  block->Recalculate(true);
  updateAnswer = IDOK;
  EXPECT_EQ(block->picture.get(), map);
  EXPECT_GT(ev.emitterPower, 0);
}

TEST_F(RoomBlock, OpeningActivatesTheEmittersWithTheSelector) {
  MakeHall(21, 10);
  // Opening makes the emitter layer active with the selector tool.
  block->Open();
  EXPECT_EQ(block->sprites.GetActiveLayer(), &block->emitterLayer);
  EXPECT_EQ(block->sprites.GetActiveTool(), &block->selector);
  auto enabled = [&](int id) {
    TCommandEnabler e(id);
    block->EnableCommand(e);
    return e.IsEnabled();
  };
  EXPECT_TRUE(enabled(3001));
  EXPECT_TRUE(enabled(5001));
  EXPECT_FALSE(enabled(2501));  // warm-air units are never edited on the plan
  // Command 5001 switches to the zone layer. Close then suspends the sprites and raises the
  // document's level to at least EDC_RECALC.
  EXPECT_TRUE(block->ProcessCommand(5001));
  EXPECT_EQ(block->sprites.GetActiveLayer(), &block->zoneLayer);
  block->Close();
  EXPECT_TRUE(block->sprites.IsSuspended());
  EXPECT_TRUE(Doc().Level() >= EDC_RECALC);
}

TEST_F(RoomBlock, WithoutTheMakersLogoMeasuringFails) {
  std::filesystem::remove(Path("Korvel.lgo"));
  MakeHall(21, 10);
  Measure();
  // Measure returns normally, leaving XFOPEN pending with an argument that names the missing logo
  // file.
  ASSERT_EQ(CdeXs.pending, XFOPEN);
  EXPECT_NE(std::string(CdeXArg(XFOPEN)).find("Korvel.lgo"), std::string::npos);
  Take();
}

}  // namespace
