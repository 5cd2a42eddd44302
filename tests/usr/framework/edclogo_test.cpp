/*
 * Tests logo objects that share slots of a fixed-size node table, found by file name regardless of
 * case and counted by their users. SetFile only claims a node. The picture is read at the first
 * sizing (SetSize, SetScale or Place), kept while any user holds the node, and freed with the last
 * user. Sizing can keep the picture frame's proportions, Place fits and aligns the logo inside a
 * rectangle, and Draw plays the picture where the clip meets it. The fixture checks after every
 * test that all slots are free again.
 */
#include "usr/framework/edclogo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "tests/support/logofiles.h"
#include "tests/support/probedoc.h"
#include "usr/framework/edctext.h"

using namespace logotest;

namespace {

class Logo : public LogoDir {
 protected:
  void SetUp() override {
    LogoDir::SetUp();
    // Clears the probe document so that the level checked after SetFile comes from this test
    // alone.
    Doc().Reset();
  }
  void TearDown() override {
    // Every test leaves the table empty again.
    for (int i = 0; i < EDC_LOGO_TABMAX; ++i) {
      // A TEdcLogo still alive here, or one that never released its node, leaves a slot in use and
      // fails the test.
      EXPECT_EQ(LogoTableNode(i).used, 0) << i;
      EXPECT_EQ(LogoTableNode(i).hemf, nullptr) << i;
    }
    LogoDir::TearDown();
  }
};

// A white memory bitmap to draw on; Count gives how many pixels exactly match a colour, which the
// tests use to measure drawn areas.
struct Canvas {
  Canvas(int w, int h) : bitmap(w, h) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(kWhite));
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.GetPixel(x, y) == c;
    return n;
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

TEST_F(Logo, NamesSharedIgnoringCaseAreLoadedOnceAndFreedWithTheLastUser) {
  WriteLogo("Korvel.lgo", TwoHalves());
  auto a = std::make_unique<TEdcLogo>();
  auto b = std::make_unique<TEdcLogo>();
  a->SetFile("Korvel.lgo");
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  b->SetFile("KORVEL.LGO");
  ASSERT_NE(a->node, nullptr);
  EXPECT_EQ(a->node, b->node);
  EXPECT_EQ(a->node->used, 2);
  // Two SetFile calls share one node without reading the file, because the picture comes only with
  // the first sizing.
  EXPECT_EQ(a->node->hemf, nullptr);  // read at the first sizing
  a->SetSize(TSize(40, 20), false);
  HENHMETAFILE picture = a->node->hemf;
  ASSERT_NE(picture, nullptr);
  // The file is not read again while a user holds it.
  std::filesystem::remove(Path("Korvel.lgo"));
  // With the file removed, the second user's sizing can only reuse the held picture: no error is
  // pending and the handle is unchanged.
  b->SetSize(TSize(20, 10), false);
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(b->node->hemf, picture);
  TEdcLogoNode* node = a->node;
  a.reset();
  EXPECT_EQ(node->used, 1);
  EXPECT_EQ(node->hemf, picture);
  b.reset();
  // Only the last release frees the node: its name is cleared and its picture deleted, so the slot
  // can be claimed again.
  EXPECT_EQ(node->used, 0);
  EXPECT_EQ(node->fname[0], '\0');
  EXPECT_EQ(node->hemf, nullptr);
}

TEST_F(Logo, SizesKeepTheFrameProportionsAndFollowTheScale) {
  WriteLogo("Ardenta.lgo", TwoHalves());  // 2540 x 1270: one inch by half an inch
  TEdcLogo logo;
  logo.SetFile("Ardenta.lgo");
  // The frame is 2:1, so the width limits a 100 x 100 box to 100 x 50 and the height limits a 100
  // x 20 box to 40 x 20; without proportions the box is taken as it is.
  logo.SetSize(TSize(100, 100), true);
  EXPECT_EQ(logo.size, TSize(100, 50));
  logo.SetSize(TSize(100, 20), true);
  EXPECT_EQ(logo.size, TSize(40, 20));
  logo.SetSize(TSize(100, 100), false);
  EXPECT_EQ(logo.size, TSize(100, 100));
  TScreenDC screen;
  // On the screen one inch is 96 pixels, so at scale 1.0 the logo is 96 x 48 and the box only
  // bounds it: a 48 x 48 box shrinks it to 48 x 24, and scale 2.5 gives 240 x 120.
  logo.SetScale(screen, TSize(500, 500), 1.0);
  EXPECT_EQ(logo.size, TSize(96, 48));
  logo.SetScale(screen, TSize(48, 48), 1.0);
  EXPECT_EQ(logo.size, TSize(48, 24));
  logo.SetScale(screen, TSize(500, 500), 2.5);
  EXPECT_EQ(logo.size, TSize(240, 120));
  TRect r(200, 200, 0, 0);  // corners in any order
  // The rectangle is normalised to 0..200 on both axes, the 2:1 fit is 200 x 100, and bottom
  // alignment moves it to y 100..200.
  logo.Place(r, true, EDC_AlCENTER, EDC_AlBOTTOM);
  EXPECT_EQ(r, TRect(0, 100, 200, 200));
  r = TRect(0, 0, 200, 100);
  logo.Place(r, true, EDC_AlRIGHT, EDC_AlTOP);
  EXPECT_EQ(r, TRect(0, 0, 200, 100));
  r = TRect(0, 0, 300, 100);
  // In 300 x 100 the fit is 200 x 100, and right alignment puts it at x 100..300.
  logo.Place(r, true, EDC_AlRIGHT, EDC_AlTOP);
  EXPECT_EQ(r, TRect(100, 0, 300, 100));
}

TEST_F(Logo, DrawsScaledIntoItsRectangleWhereTheClipMeetsIt) {
  WriteLogo("Ardenta.lgo", TwoHalves());
  TEdcLogo logo;
  logo.SetFile("Ardenta.lgo");
  // Both widths keep the 2:1 frame: 40 gives a 20 x 20 square per coloured half and 90 gives 45 x
  // 45.
  for (int width : {40, 90}) {
    Canvas c(100, 60);
    TRect r(5, 5, 5 + width, 55);
    logo.Place(r, true, EDC_AlLEFT, EDC_AlTOP);
    ASSERT_EQ(r, TRect(5, 5, 5 + width, 5 + width / 2));
    logo.Draw(c.dc, TRect(0, 0, 100, 60));
    int half = width / 2;
    EXPECT_EQ(c.Count(kRed), half * (width / 2)) << width;
    EXPECT_EQ(c.Count(kBlue), half * (width / 2)) << width;
    EXPECT_EQ(c.bitmap.GetPixel(5, 5), kRed);
    EXPECT_EQ(c.bitmap.GetPixel(4 + width, 5), kBlue);
    EXPECT_EQ(c.bitmap.GetPixel(5 + width, 5), kWhite);
  }
  Canvas off(100, 60);
  // The clip starts at x 95, where the 90-pixel logo ends, so nothing is painted.
  logo.Draw(off.dc, TRect(95, 0, 100, 60));  // beside the logo
  EXPECT_EQ(off.Count(kWhite), 100 * 60);
}

TEST_F(Logo, AFailedLoadIsReportedAtSizingAndDrawsNothingUntilALaterSizingLoads) {
  TEdcLogo logo;
  logo.SetFile("Korvel.lgo");
  TRect r(0, 0, 40, 20);
  logo.Place(r, true, EDC_AlLEFT, EDC_AlTOP);
  // Place reports the missing file at sizing as XFOPEN with its full path.
  EXPECT_EQ(Take(), std::make_pair(std::string(XFOPEN), Path("Korvel.lgo")));
  EXPECT_EQ(logo.node->hemf, nullptr);
  Canvas c(40, 20);
  logo.Draw(c.dc, TRect(0, 0, 40, 20));  // no assertion, no picture
  EXPECT_EQ(c.Count(kWhite), 40 * 20);
  WriteLogo("Korvel.lgo", TwoHalves());
  // Sizing again once the file exists retries the read; the 40 x 20 logo then paints its 20 x 20
  // red half.
  logo.SetSize(TSize(40, 20), true);
  EXPECT_NE(logo.node->hemf, nullptr);
  logo.Draw(c.dc, TRect(0, 0, 40, 20));
  EXPECT_EQ(c.Count(kRed), 20 * 20);
}

TEST_F(Logo, BlankNamesAndAFullTableGiveNoNodeAndNothingToDraw) {
  std::vector<std::unique_ptr<TEdcLogo>> logos;
  for (int i = 0; i < EDC_LOGO_TABMAX; ++i) {
    logos.push_back(std::make_unique<TEdcLogo>());
    logos.back()->SetFile(std::string("L").append(std::to_string(i)).append(".lgo").c_str());
    ASSERT_NE(logos.back()->node, nullptr) << i;
  }
  TEdcLogo extra;
  extra.SetFile("L50.lgo");
  // A name not in the full table gets no node.
  EXPECT_EQ(extra.node, nullptr);
  extra.SetFile("L7.LGO");  // a name in the table still gets its node
  EXPECT_EQ(extra.node, logos[7]->node);
  // Blank and null names give no node either; without a node, sizing leaves the size at 0 x 0 and
  // Draw paints nothing.
  extra.SetFile("   ");
  EXPECT_EQ(extra.node, nullptr);
  extra.SetFile(nullptr);
  EXPECT_EQ(extra.node, nullptr);
  extra.SetSize(TSize(30, 30), true);
  EXPECT_EQ(extra.size, TSize(0, 0));
  Canvas c(10, 10);
  extra.Draw(c.dc, TRect(0, 0, 10, 10));
  EXPECT_EQ(c.Count(kWhite), 100);
}

TEST_F(Logo, SettingTheSameNameAgainOnTheOnlyUserReloadsTheFile) {
  WriteLogo("Ardenta.lgo", TwoHalves());
  TEdcLogo logo;
  logo.SetFile("Ardenta.lgo");
  logo.SetSize(TSize(10, 10), true);
  ASSERT_NE(logo.node->hemf, nullptr);
  std::filesystem::remove(Path("Ardenta.lgo"));
  // Setting the held name again on its only user drops the picture, so the next sizing reads the
  // file anew and here reports XFOPEN.
  logo.SetFile("Ardenta.lgo");
  EXPECT_EQ(logo.node->hemf, nullptr);
  logo.SetSize(TSize(10, 10), true);
  EXPECT_EQ(Take().first, std::string(XFOPEN));
}

}  // namespace
