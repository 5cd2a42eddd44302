#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardwallblock.h"

#include <gtest/gtest.h>

#include <string>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_scrollbar.h"
#include "tests/support/logofiles.h"
#include "tests/support/programwindow.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardstartup.h"
#include "usr/hall/ardupdatedialog.h"

namespace {
double newLength = 40, newWidth = 20, newHeight = 8;
int holeAnswer = IDCANCEL;
TArdHoleParams holeEntry;  // what the opening dialog "enters" on OK
}  // namespace

int RunNewDialog(TArdNewParams* p) {
  p->length.Set(newLength);
  p->width.Set(newWidth);
  p->height.Set(newHeight);
  return IDOK;
}
int RunUpdateDialog(TArdUpdateParams*) { return IDCANCEL; }
int RunEmitterDialog(TArdEmitterParams*, bool) { return IDCANCEL; }
int RunHoleDialog(TArdHoleParams* p, int) {
  if (holeAnswer == IDOK) {
    EmHOLESET* keep = p->targetSet;
    *p = holeEntry;
    p->targetSet = keep;
  }
  return holeAnswer;
}
int RunAirHeaterDialog(TArdAirHeaterTypeParams*) { return IDCANCEL; }
void EditIntroduction(EmARTICLE*) {}
int RunPeriodDialog(TArdPeriodParams*) { return IDCANCEL; }
int RunInsulationDialog(TArdInsulationParams*, EmINFO*) { return IDCANCEL; }
int RunEnergyDialog(TArdEnergyParams*) { return IDCANCEL; }
int RunHygieneDialog(TArdHygieneParams*) { return IDCANCEL; }
void EditConclusion(EmCONCL*) {}
void SetupApplication(const char*) {}

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class WallBlocks : public logotest::LogoDir {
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
    // OK, or No to saving: nothing here is kept.
    TestDriver::AnswerMessageBoxes(
        [](const TestDriver::ShownMessageBox& box) { return (box.type & 0xF) == MB_OK ? IDOK : IDNO; });
    TestDriver::Reset();
    holeAnswer = IDCANCEL;
  }
  void TearDown() override {
    doc->CloseBlock();
    TestDriver::SendCommand(*doc, CM_EDCCLOSE);
    TestDriver::ProcessMessages();
    LogoDir::TearDown();
  }

  void NewHall(double l, double w, double h) {
    newLength = l, newWidth = w, newHeight = h;
    TestDriver::SendCommand(*doc, CM_EDCNEW);
    TestDriver::ProcessMessages();
    ASSERT_NE(doc->room, nullptr);
    ASSERT_NE(doc->ceilBlk, nullptr);
  }
  static TArdWallBlock* Wall(int i) {
    TEdcBlock* b[] = {doc->wallBlkA, doc->wallBlkB, doc->wallBlkC, doc->wallBlkD, doc->ceilBlk};
    return static_cast<TArdWallBlock*>(b[i]);
  }
  static EmHOLE* AddOpening(EmSURFACE* s, AgPOINT centre, double w, double h) {
    auto* hole = new EmHOLE;
    hole->size = AgPOINT(w, h, 0);
    hole->centre = centre;
    hole->thermal.U = 2.0;
    hole->LinkTo(&s->Holes());
    hole->Update();
    return hole;
  }
  // Brings a surface point of a block into view as a user scrolls to it, by
  // clicks on the vertical scroll bar: on the trough beside the thumb (a page)
  // while it lies further than a page away, else on the arrows (a line).
  // Returns its client pixel.
  static TPoint Show(TArdWallBlock* b, const AgPOINT& p) {
    const TPoint inBlock = b->axes.PointToPixel(p);
    const TPoint docPx(b->area.X() + inBlock.x, b->area.Y() + inBlock.y);
    const TRect c = doc->GetClientRect();
    const int margin = 40, page = c.Height();
    for (int i = 0; i < 500; ++i) {
      doc->Update(EDC_PAINT);
      TestDriver::ProcessMessages();
      const int y = doc->ClientFromDoc(docPx).y;
      if (y >= margin && y < c.bottom - margin) break;
      const TRect thumb = TestDriver::ScrollThumb(*doc, SB_VERT);
      if (thumb.IsEmpty()) {
        ADD_FAILURE() << "no scroll bar to bring the point into view";
        break;
      }
      const int x = (thumb.left + thumb.right) / 2;
      const bool down = y >= c.bottom - margin;
      const bool far = down ? y - (c.bottom - margin) > page : margin - y > page;
      const TPoint at = far ? TPoint(x, down ? thumb.bottom + 2 : thumb.top - 3) : TPoint(x, down ? c.bottom - 4 : 4);
      const int before = doc->GetScrollPos(SB_VERT);
      TestDriver::Click(*doc, at);
      if (doc->GetScrollPos(SB_VERT) == before) break;  // at the end
    }
    return doc->ClientFromDoc(docPx);
  }
  // Pixels of the opening's hatching around a surface point: the opening's
  // colour on three rows of 24 pixels (the hatch lines are 8 pixels apart).
  static int Hatching(TArdWallBlock* b, const AgPOINT& p, COLORREF ink) {
    const TPoint c = Show(b, p);
    int n = 0;
    for (int y = c.y - 8; y <= c.y + 8; y += 8)
      for (int x = c.x - 12; x < c.x + 12; ++x) n += TestDriver::Pixel(*doc, x, y) == ink;
    return n;
  }

  static inline TArdDoc* doc = nullptr;
};

TEST_F(WallBlocks, EachElevationShowsOnlyTheOpeningsOfItsSurface) {
  NewHall(40, 20, 8);
  EmSURFACE* b = static_cast<EmSURFACE*>(doc->room->Surfaces().FirstWall()->GetNext());
  EmHOLE* door = AddOpening(b, AgPOINT(10, 3, 0), 4, 5);
  doc->Update(EDC_RECALC);
  TestDriver::ProcessMessages();
  ASSERT_FALSE(CdeFailed());
  const COLORREF ink = Wall(1)->holeLayer.colors[0] & 0xFFFFFF;
  // Left of the label box, inside the door: hatched on wall B, bare elsewhere.
  const AgPOINT spot(9, 3, 0);
  for (int i = 0; i < 5; ++i) {
    const int n = Hatching(Wall(i), spot, ink);
    if (i == 1) EXPECT_GE(n, 6) << "wall B";
    else EXPECT_EQ(n, 0) << "block " << i;
  }
  // The label box stands on the door's centre in its own colour.
  const TPoint c = Show(Wall(1), door->centre);
  const TArdHoleLayer& ly = Wall(1)->holeLayer;
  EXPECT_EQ(TestDriver::Pixel(*doc, c.x - ly.labelHalfWidth + 1, c.y - ly.labelHalfHeight + 1),
            ly.colors[3] & 0xFFFFFF);

  // Moved to wall D, the door leaves B's elevation and list for D's.
  EmSURFACE* d = static_cast<EmSURFACE*>(b->GetNext()->GetNext());
  door->Unlink();
  door->LinkTo(&d->Holes());
  door->Update();
  doc->Update(EDC_RECALC);
  TestDriver::ProcessMessages();
  EXPECT_EQ(Hatching(Wall(1), spot, ink), 0);
  EXPECT_GE(Hatching(Wall(3), spot, ink), 6);
  EXPECT_EQ(doc->holeBlkB, nullptr);
  ASSERT_NE(doc->holeBlkD, nullptr);
  EXPECT_EQ(doc->holeBlkD->group->prev, doc->wallBlkD);
}

TEST_F(WallBlocks, AxesSpanTheSurfaceWidenedByOpeningCentres) {
  NewHall(40, 20, 8);
  struct Case { int wall; AgPOINT centre; double x0, x1, y0, y1; } cases[] = {
      {0, AgPOINT(-9, -9, 0), 0, 40, 0, 8},  // no opening (centre unused)
      {1, AgPOINT(5, 4, 0), 0, 20, 0, 8},    // inside: the surface alone
      {2, AgPOINT(-3, 10, 0), -3, 40, 0, 10},
      {4, AgPOINT(45, -2, 0), 0, 45, -2, 20},  // the ceiling is 40 x 20
  };
  for (const Case& c : cases)
    if (c.wall != 0) {
      EmSURFACE* s = Wall(c.wall)->surf;
      AddOpening(s, c.centre, 1, 1);
    }
  doc->Update(EDC_RECALC);
  ASSERT_FALSE(CdeFailed());
  for (const Case& c : cases) {
    double a, b;
    Wall(c.wall)->axes.GetXRange(a, b);
    EXPECT_DOUBLE_EQ(a, c.x0) << c.wall;
    EXPECT_DOUBLE_EQ(b, c.x1) << c.wall;
    Wall(c.wall)->axes.GetYRange(a, b);
    EXPECT_DOUBLE_EQ(a, c.y0) << c.wall;
    EXPECT_DOUBLE_EQ(b, c.y1) << c.wall;
  }
}

TEST_F(WallBlocks, ElevationsAreNeverLargerThanThePlan) {
  NewHall(60, 20, 8);
  doc->Update(EDC_LAYOUT);
  const double plan = doc->roomBlk->axes.GetScaleX();
  ASSERT_GT(plan, 0);
  // The 20 m side walls would fill the page three times larger.
  EXPECT_NEAR(Wall(1)->axes.GetScaleX(), plan, 1e-9);
  EXPECT_NEAR(Wall(3)->axes.GetScaleX(), plan, 1e-9);
  EXPECT_NEAR(Wall(0)->axes.GetScaleY(), Wall(0)->axes.GetScaleX(), 1e-12);
  EXPECT_LE(Wall(0)->axes.GetScaleX(), plan + 1e-9);
  // The 20 m wall's frame is as long on screen as the plan's 20 m side.
  const int wallPx = Wall(1)->axes.LengthToPixelX(20), planPx = doc->roomBlk->axes.LengthToPixelY(20);
  EXPECT_NEAR(wallPx, std::abs(planPx), 1);
}

TEST_F(WallBlocks, AnOpenedElevationCreatesAndDeletesOpeningsAndItsListFollowsOnClosing) {
  NewHall(40, 20, 8);
  TArdWallBlock* c = Wall(2);
  ASSERT_TRUE(doc->EnterBlock(c));
  doc->Update(EDC_LAYOUT);
  TestDriver::ProcessMessages();
  EXPECT_EQ(c->sprites.GetActiveLayer(), &c->holeLayer);
  EXPECT_EQ(c->sprites.GetActiveTool(), &c->selector);

  // The rectangle tool after the dialog: a window dragged from (5, 2) to (9, 5).
  holeEntry.Reset();
  holeEntry.description.Set(EDC_VVAL, "Fenster");
  holeEntry.coefficient.Set(1.3);
  holeAnswer = IDOK;
  TestDriver::SendCommand(*doc, 21515);
  TestDriver::ProcessMessages();
  ASSERT_EQ(c->sprites.GetActiveTool(), &c->rectCreator);
  auto client = [&](double x, double y) {
    const TPoint p = c->axes.PointToPixel(AgPOINT(x, y, 0));
    return doc->ClientFromDoc(TPoint(c->area.X() + p.x, c->area.Y() + p.y));
  };
  TestDriver::Mouse(*doc, WM_LBUTTONDOWN, MK_LBUTTON, client(5, 2));
  TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, client(7, 4));
  TestDriver::Mouse(*doc, WM_MOUSEMOVE, MK_LBUTTON, client(9, 5));
  TestDriver::Mouse(*doc, WM_LBUTTONUP, 0, client(9, 5));
  TestDriver::ProcessMessages();
  ASSERT_FALSE(CdeFailed());
  ASSERT_EQ(c->surf->Holes().Count(), 1);
  auto* hole = static_cast<EmHOLE*>(c->surf->Holes().GetFirst());
  EXPECT_STREQ(hole->description, "Fenster");
  EXPECT_NEAR(hole->centre.x, 7, 0.1);
  EXPECT_NEAR(hole->centre.y, 3.5, 0.1);
  EXPECT_NEAR(hole->size.x, 4, 0.1);
  EXPECT_NEAR(hole->size.y, 3, 0.1);
  EXPECT_EQ(doc->holeBlkC, nullptr);  // the list waits for the close

  doc->CloseBlock();
  doc->Update(EDC_LAYOUT);
  TestDriver::ProcessMessages();
  ASSERT_NE(doc->holeBlkC, nullptr);
  EXPECT_EQ(doc->holeBlkC->group->prev, doc->wallBlkC);

  // Select all and delete in the opened block: the surface is bare again.
  ASSERT_TRUE(doc->EnterBlock(c));
  doc->Update(EDC_LAYOUT);
  TestDriver::SendCommand(*doc, 21011);
  TestDriver::SendCommand(*doc, 21003);
  TestDriver::SendCommand(*doc, 21001);
  TestDriver::ProcessMessages();
  EXPECT_EQ(c->surf->Holes().Count(), 0);
  doc->CloseBlock();
  doc->Update(EDC_LAYOUT);
  EXPECT_EQ(doc->holeBlkC, nullptr);
  EXPECT_NE(doc->wallBlkC, nullptr);
}

TEST_F(WallBlocks, WithoutTheMakersLogoMeasuringFails) {
  std::filesystem::remove(Path("Korvel.lgo"));
  EmROOM room(40, 20, 8, "E", "S", 20240101);
  TRoomEvaluation ev;
  TArdRoomPalette palette;
  TArdRoomPalette* paletteRef = &palette;
  TArdRoomBlock plan(&room, &ev, paletteRef, "Fu\xDF" "boden");
  TArdWallBlock wall(&plan, room.Surfaces().Ceiling(), "Decke");
  TBitmap bm(10, 10);
  TMemoryDC dc;
  dc.SelectObject(bm);
  TEdcDimension size(7.48, 10.9, EDC_UNIT_INCH);
  wall.Measure(dc, size, 1.0);
  ASSERT_EQ(CdeXs.pending, XFOPEN);
  EXPECT_NE(std::string(CdeXArg(XFOPEN)).find("Korvel.lgo"), std::string::npos);
  Take();
}

}  // namespace
