/*
 * Checks how TEdcDimension and TEdcMargins turn stored values in inches, centimetres, points or
 * base-relative units into inches and back, and how the pixel records TEdcArea, TPoint and TSize
 * behave. Then checks that a TEdcBlock asks the probe document for layout only while linked, joins
 * groups through an anchor pointer, paints a placeholder and prints through Paint. Then checks
 * that switching mouse tools deactivates the old tool before activating the new one, and that a
 * failed switch is reported once and leaves no tool. Block tests reset the probe document before
 * and after each test, so its level starts at 0; tool tests count reports through a global treat
 * hook.
 */
#include "usr/framework/edcblock.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "tests/support/probedoc.h"
#include "usr/framework/edcmousetool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ---- Dimensions and margins ------------------------------------------------------

TEST(Dimension, UnitsReadAsInches) {
  // The base is read only by the relative case: 0.5 * 8 = 4 and 0.25 * 10 = 2.5 inches.
  TEdcDimension base(8.0, 10.0, EDC_UNIT_INCH);
  struct Case { double w, h; int unit; double inW, inH; };
  // Centimetres divide by 2.54 (5.08 gives 2) and points by 72 (36 gives 0.5); the unknown unit
  // code 7 reads as 0.
  const Case cases[] = {
      {2.0, 3.0, EDC_UNIT_INCH, 2.0, 3.0},
      {2.54, 5.08, EDC_UNIT_CM, 1.0, 2.0},
      {72.0, 36.0, EDC_UNIT_POINT, 1.0, 0.5},
      {0.5, 0.25, EDC_UNIT_RELATIVE, 4.0, 2.5},
      {2.0, 3.0, 7, 0.0, 0.0},  // unknown unit
  };
  for (const Case& c : cases) {
    TEdcDimension d(c.w, c.h, c.unit);
    d.SetBase(&base);
    EXPECT_DOUBLE_EQ(d.Width(), c.inW) << "unit " << c.unit;
    EXPECT_DOUBLE_EQ(d.Height(), c.inH) << "unit " << c.unit;
  }
}

// Setters take inches and store them in the record's own unit, so 1 inch is kept as 2.54 cm and
// 0.5 inch as 36 points.
TEST(Dimension, WritesStoreInTheRecordsUnit) {
  TEdcDimension cm(0, 0, EDC_UNIT_CM);
  cm.SetWidth(1.0);
  cm.SetHeight(2.0);
  EXPECT_DOUBLE_EQ(cm.width, 2.54);
  EXPECT_DOUBLE_EQ(cm.height, 5.08);
  EXPECT_DOUBLE_EQ(cm.Width(), 1.0);

  TEdcDimension pt(0, 0, EDC_UNIT_POINT);
  pt.SetWidth(0.5);
  EXPECT_DOUBLE_EQ(pt.width, 36.0);

  // A relative write divides by the base: 2 inches over a base width of 8 stores 0.25, and 3 over
  // a height of 4 stores 0.75.
  TEdcDimension base(8.0, 4.0, EDC_UNIT_INCH);
  TEdcDimension rel(0.5, 0.5, EDC_UNIT_RELATIVE);
  rel.SetBase(&base);
  rel.SetWidth(2.0);
  rel.SetHeight(3.0);
  EXPECT_DOUBLE_EQ(rel.width, 0.25);
  EXPECT_DOUBLE_EQ(rel.height, 0.75);
  EXPECT_DOUBLE_EQ(rel.Height(), 3.0);

  // With an unknown unit a write leaves the stored value unchanged.
  TEdcDimension unknown(1.0, 1.0, 9);
  unknown.SetWidth(5.0);
  EXPECT_DOUBLE_EQ(unknown.width, 1.0);
}

// Negative values are clamped to zero both in the constructors and in SetWidth, side by side for
// margins.
TEST(Dimension, NegativeValuesBecomeZero) {
  TEdcDimension d(-1.0, -2.0, EDC_UNIT_INCH);
  EXPECT_EQ(d.width, 0.0);
  EXPECT_EQ(d.height, 0.0);
  d.SetWidth(-3.0);
  EXPECT_EQ(d.width, 0.0);
  TEdcMargins m(-1, 2, -3, 4, EDC_UNIT_INCH);
  EXPECT_EQ(m.left, 0.0);
  EXPECT_EQ(m.top, 2.0);
  EXPECT_EQ(m.right, 0.0);
  EXPECT_EQ(m.bottom, 4.0);
}

// Relative bases chain: the width is 0.5 * 0.5 * 10 cm = 2.5 cm, and the height is 0.25 * 0.5 * 20
// cm = 2.5 cm, both then divided by 2.54.
TEST(Dimension, RelativeReadsRecursively) {
  TEdcDimension page(10.0, 20.0, EDC_UNIT_CM);
  TEdcDimension half(0.5, 0.5, EDC_UNIT_RELATIVE);
  half.SetBase(&page);
  TEdcDimension quarter(0.5, 0.25, EDC_UNIT_RELATIVE);
  quarter.SetBase(&half);
  EXPECT_DOUBLE_EQ(quarter.Width(), 10.0 / 2.54 / 4);
  EXPECT_DOUBLE_EQ(quarter.Height(), 20.0 / 2.54 / 8);
}

TEST(Dimension, Limit) {
  TEdcDimension d(4.0, 3.0, EDC_UNIT_INCH);
  // A negative limit takes the width to 0, while the height of 3 stays because it is under its
  // limit of 5.
  d.Limit(-1, 5);
  EXPECT_EQ(d.Width(), 0.0);
  EXPECT_EQ(d.Height(), 3.0);

  TEdcDimension cm(10.0, 10.0, EDC_UNIT_CM);
  // The limit is compared in inches: 72 points is 1 inch, which caps 10 cm (about 3.94 inches) and
  // is stored back as 2.54 cm; 720 points is 10 inches, above 10 cm, so the height keeps 10.
  cm.Limit(TEdcDimension(72.0, 720.0, EDC_UNIT_POINT));
  EXPECT_DOUBLE_EQ(cm.Width(), 1.0);
  EXPECT_DOUBLE_EQ(cm.width, 2.54);
  EXPECT_DOUBLE_EQ(cm.height, 10.0);
}

TEST(Dimension, Pixels) {
  TScreenDC dc;  // 96 pixels per inch
  TEdcDimension d(1.0, 0.5, EDC_UNIT_INCH);
  // Inches times 96 pixels per inch times the scale 2 give 1 * 96 * 2 = 192 and 0.5 * 96 * 2 = 96.
  EXPECT_EQ(d.ToPixels(dc, 2.0), TSize(192, 96));
  TEdcDimension cm(0, 0, EDC_UNIT_CM);
  // SetFromPixels divides by the scale: 48 / 0.5 = 96 pixels is 1 inch and 96 / 0.5 = 192 pixels
  // is 2 inches.
  cm.SetFromPixels(dc, TSize(48, 96), 0.5);
  EXPECT_DOUBLE_EQ(cm.Width(), 1.0);
  EXPECT_DOUBLE_EQ(cm.width, 2.54);
  EXPECT_DOUBLE_EQ(cm.Height(), 2.0);
}

TEST(Margins, UnitsAndRelativeSides) {
  TEdcDimension base(8.0, 10.0, EDC_UNIT_INCH);
  // Relative left and right margins scale by the base width of 8, top and bottom by its height of
  // 10: 0.25 * 8 = 2 and 0.5 * 10 = 5.
  TEdcMargins rel(0.1, 0.2, 0.25, 0.5, EDC_UNIT_RELATIVE);
  rel.SetBase(&base);
  EXPECT_DOUBLE_EQ(rel.Left(), 0.8);
  EXPECT_DOUBLE_EQ(rel.Top(), 2.0);
  EXPECT_DOUBLE_EQ(rel.Right(), 2.0);
  EXPECT_DOUBLE_EQ(rel.Bottom(), 5.0);
  TEdcMargins cm(2.54, 5.08, 0, 1.27, EDC_UNIT_CM);
  EXPECT_DOUBLE_EQ(cm.Left(), 1.0);
  EXPECT_DOUBLE_EQ(cm.Top(), 2.0);
  EXPECT_DOUBLE_EQ(cm.Bottom(), 0.5);
  // The unknown unit 5 reads as zero, as it does for dimensions.
  EXPECT_EQ(TEdcMargins(1, 1, 1, 1, 5).Left(), 0.0);
}

TEST(DimensionDeathTest, RelativeWithoutUsableBase) {
  TestDriver::Stop();
  EXPECT_DEATH(TEdcDimension(1, 1, EDC_UNIT_RELATIVE).Width(), "base != NULL");
  EXPECT_DEATH(TEdcMargins(1, 1, 1, 1, EDC_UNIT_RELATIVE).Top(), "base != NULL");
  EXPECT_DEATH(TEdcDimension(1, 1, EDC_UNIT_RELATIVE).SetHeight(1), "base != NULL");
  // A relative write against a base of zero width or height dies; the parentheses are escaped
  // because the death message is matched as a regular expression.
  EXPECT_DEATH(
      {
        TEdcDimension zero(0, 5, EDC_UNIT_INCH);
        TEdcDimension rel(1, 1, EDC_UNIT_RELATIVE);
        rel.SetBase(&zero);
        rel.SetWidth(1);
      },
      "base->Width\\(\\) > 0");
  EXPECT_DEATH(
      {
        TEdcDimension zero(5, 0, EDC_UNIT_INCH);
        TEdcDimension rel(1, 1, EDC_UNIT_RELATIVE);
        rel.SetBase(&zero);
        rel.SetHeight(1);
      },
      "base->Height\\(\\) > 0");
}

// ---- Pixel records ---------------------------------------------------------------

TEST(Area, FromCornersAndBack) {
  // The corners may come in any order; (10, 20) and (4, 2) give the origin (4, 2) and the extent 6
  // x 18.
  TEdcArea a(10, 20, 4, 2);
  EXPECT_EQ(a.Origin(), TPoint(4, 2));
  EXPECT_EQ(a.extent, TSize(6, 18));
  EXPECT_EQ(a.Rect(), TRect(4, 2, 10, 20));
  EXPECT_EQ(a.BottomRight(), TPoint(10, 20));
  EXPECT_EQ(TEdcArea(TRect(4, 2, 10, 20)), a);
}

// The origin is inside and origin + extent is not, so (9, 19) is in and (10, 5) is out; a default
// area contains no point.
TEST(Area, ContainsIsHalfOpen) {
  TEdcArea a(TPoint(4, 2), TSize(6, 18));
  EXPECT_TRUE(a.Contains({4, 2}));
  EXPECT_TRUE(a.Contains({9, 19}));
  EXPECT_FALSE(a.Contains({10, 5}));
  EXPECT_FALSE(a.Contains({5, 20}));
  EXPECT_FALSE(a.Contains({3, 5}));
  EXPECT_FALSE(TEdcArea().Contains({0, 0}));
}

TEST(Area, Intersect) {
  TEdcArea a(0, 0, 10, 10);
  // Areas 0..10 and 5..20 overlap from (5, 6) with the extent 10 - 5 by 10 - 6.
  EXPECT_EQ(a.Intersect(TEdcArea(5, 6, 20, 20)), TEdcArea(TPoint(5, 6), TSize(5, 4)));
  // Touching at the right edge: empty, with the origin of that edge.
  TEdcArea touching = a.Intersect(TEdcArea(10, 3, 15, 8));
  EXPECT_EQ(touching.Origin(), TPoint(10, 3));
  EXPECT_EQ(touching.extent, TSize(0, 0));
  // Apart: the computed origin stays.
  TEdcArea apart = a.Intersect(TEdcArea(30, 40, 35, 45));
  EXPECT_EQ(apart.Origin(), TPoint(30, 40));
  EXPECT_TRUE(IsZeroExtent(apart.extent));
}

TEST(PixelRecords, PointAndExtent) {
  TPoint p(3, 4);
  EXPECT_EQ(p + TSize(2, -1), TPoint(5, 3));
  // The extent from (1, 1) to (3, 4) is 2 x 3.
  EXPECT_EQ(ExtentBetween(TPoint(1, 1), p), TSize(2, 3));
  p += TSize(10, 10);
  EXPECT_EQ(p, TPoint(13, 14));
  p -= TSize(13, 4);
  EXPECT_EQ(p, TPoint(0, 10));
  EXPECT_FALSE(IsZeroExtent(TSize(0, 1)));
}

// ---- Blocks ----------------------------------------------------------------------

class Block : public ::testing::Test {
 protected:
  // Resetting on both sides keeps one test's pagination request from leaking into the next test's
  // level checks.
  void SetUp() override { Doc().Reset(); }
  void TearDown() override { Doc().Reset(); }
};

TEST_F(Block, StartsEmpty) {
  TEdcBlock b;
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(b.prev, nullptr);
  EXPECT_EQ(b.next, nullptr);
  EXPECT_EQ(b.group, nullptr);
  EXPECT_EQ(b.layout, 0);
  EXPECT_EQ(b.size.unit, EDC_UNIT_INCH);
  EXPECT_EQ(b.size.Width(), 0.0);
  EXPECT_EQ(b.size.GetBase(), nullptr);
  EXPECT_EQ(b.margins.Left(), 0.0);
  EXPECT_EQ(b.area, TEdcArea());
  EXPECT_EQ(b.tool, nullptr);
  EXPECT_FALSE(b.ProcessCommand(20031));
}

TEST_F(Block, ChangesOfALinkedBlockAskForPagination) {
  TEdcDimension page(8.0, 11.0, EDC_UNIT_INCH);
  TEdcBlock b;
  b.SetBase(&page);
  b.SetLayout(EDC_BaNEWPAGE);
  b.SetSize(TEdcDimension(0.5, 0.25, EDC_UNIT_RELATIVE));
  b.SetMargins(TEdcMargins(0.1, 0, 0, 0, EDC_UNIT_RELATIVE));
  // Relative size and margins resolve against the page: 0.5 * 8 = 4 and 0.1 * 8 = 0.8.
  EXPECT_EQ(Doc().Level(), 0) << "an unlinked block leaves the document alone";
  EXPECT_EQ(b.layout, EDC_BaNEWPAGE);
  EXPECT_EQ(b.size.GetBase(), &page) << "the block keeps its own base";
  EXPECT_DOUBLE_EQ(b.size.Width(), 4.0);
  EXPECT_DOUBLE_EQ(b.margins.Left(), 0.8);

  using Change = void (*)(TEdcBlock&);
  const Change changes[] = {
      [](TEdcBlock& blk) { blk.SetLayout(EDC_BaSELECTABLE); },
      [](TEdcBlock& blk) { blk.SetSize(TEdcDimension(1, 1, EDC_UNIT_CM)); },
      [](TEdcBlock& blk) { blk.SetMargins(TEdcMargins(1, 1, 1, 1, EDC_UNIT_POINT)); },
  };
  // Once linked, each kind of change raises the level to EDC_LAYOUT; resetting before each change
  // checks the three separately.
  b.state = EDC_BsLINKED;
  for (Change change : changes) {
    Doc().Reset();
    change(b);
    EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  }
  Doc().Reset();
  // A pending level of 4 is not replaced by the layout request.
  Doc().MarkObsolete(4);
  b.SetLayout(0);
  EXPECT_EQ(Doc().Level(), 4) << "a higher pending level stays";
}

// With an empty anchor the first block becomes the anchor and keeps a null group; later members
// are chained in order and every member, the first included, names it as the group. An unlinked
// group leaves the document level at 0.
TEST_F(Block, GroupBuiltThroughOneAnchor) {
  TEdcBlock b1, b2, b3;
  TEdcBlock* anchor = nullptr;
  b1.AddToGroup(anchor);
  EXPECT_EQ(anchor, &b1);
  EXPECT_EQ(b1.group, nullptr);
  b2.AddToGroup(anchor);
  b3.AddToGroup(anchor);
  EXPECT_EQ(anchor, &b2);
  EXPECT_EQ(b1.next, &b2);
  EXPECT_EQ(b2.next, &b3);
  EXPECT_EQ(b3.next, nullptr);
  EXPECT_EQ(b3.prev, &b2);
  EXPECT_EQ(b2.prev, &b1);
  for (TEdcBlock* b : {&b1, &b2, &b3}) EXPECT_EQ(b->group, &b1);
  EXPECT_EQ(Doc().Level(), 0);
}

// A block that joins a linked group takes the linked state and the shared base, goes after the
// last member g2 and before z in the document chain, and asks for layout.
TEST_F(Block, JoiningALinkedGroupLinksIntoTheChain) {
  // Document chain: a, then the group g1 g2, then z.
  TEdcDimension printable(7.0, 10.0, EDC_UNIT_INCH);
  TEdcBlock a, g1, g2, z, added;
  TEdcBlock* chain[] = {&a, &g1, &g2, &z};
  for (int i = 0; i < 4; ++i) {
    chain[i]->state = EDC_BsLINKED;
    chain[i]->SetBase(&printable);
    chain[i]->prev = i > 0 ? chain[i - 1] : nullptr;
    chain[i]->next = i < 3 ? chain[i + 1] : nullptr;
  }
  g1.group = g2.group = &g1;
  Doc().Reset();

  TEdcBlock* anchor = &g1;
  added.AddToGroup(anchor);
  EXPECT_EQ(anchor, &g2);
  EXPECT_EQ(added.state & EDC_BsLINKED, EDC_BsLINKED);
  EXPECT_EQ(added.size.GetBase(), &printable);
  EXPECT_EQ(added.margins.GetBase(), &printable);
  EXPECT_EQ(added.group, &g1);
  EXPECT_EQ(g2.next, &added);
  EXPECT_EQ(added.prev, &g2);
  EXPECT_EQ(added.next, &z);
  EXPECT_EQ(z.prev, &added);
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
}

// A second AddToGroup of the same block fails the group == NULL precondition.
TEST(BlockDeathTest, AddingAGroupMemberAgain) {
  TestDriver::Stop();
  EXPECT_DEATH(
      {
        TEdcBlock a;
        TEdcBlock b;
        TEdcBlock* anchor = &a;
        b.AddToGroup(anchor);
        b.AddToGroup(anchor);
      },
      "group == NULL");
}

// The pixels of a 10 x 6 block painted black on white.
std::vector<std::string> Painted(TEdcBlock& b, bool print) {
  // The block's area lies away from the painted rectangle; the 12 x 8 bitmap leaves a two-pixel
  // white strip on the right and bottom, so ink outside 10 x 6 would show.
  b.area = TEdcArea(TPoint(100, 200), TSize(10, 6));
  TBitmap bitmap(12, 8);
  TMemoryDC dc;
  dc.SelectObject(bitmap);
  dc.FillRect(TRect(0, 0, 12, 8), TBrush(RGB(255, 255, 255)));
  if (print)
    b.Print(dc, TRect(0, 0, 10, 6));
  else
    b.Paint(dc, TRect(0, 0, 10, 6));
  std::vector<std::string> rows;
  for (int y = 0; y < 8; ++y) {
    std::string row;
    // A row string marks black pixels with '#' and any other colour with '.'.
    for (int x = 0; x < 12; ++x) row += dc.GetPixel(x, y) == RGB(0, 0, 0) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST_F(Block, PlaceholderIsOutlineAndDiagonals) {
  TEdcBlock b;
  // The outline is closed (each line leaves out its last pixel, which the next
  // one draws) and both diagonals cross the inside.
  std::vector<std::string> rows = Painted(b, false);
  EXPECT_EQ(rows[0], "##########..");
  EXPECT_EQ(rows[5], "##########..");
  EXPECT_EQ(rows[6], "............");
  // The right edge sits on column 9, left + width - 1, and column 10 stays blank.
  for (int y = 0; y < 6; ++y) {
    EXPECT_EQ(rows[y][0], '#') << y;
    EXPECT_EQ(rows[y][9], '#') << y;
    EXPECT_EQ(rows[y][10], '.') << y;
  }
  // Both diagonals cross the inside.
  EXPECT_EQ(rows[1][1], '#');
  EXPECT_EQ(rows[1][8], '#');
  EXPECT_EQ(rows[4][1], '#');
  EXPECT_EQ(rows[4][8], '#');
}

// The override only counts calls and inks pixel (11, 7), outside the 10 x 6 rectangle, so that
// pixel shows that Print reached this Paint and not the placeholder.
struct PaintOverride : TEdcBlock {
  int paints = 0;
  void Paint(TDC& dc, const TRect&) override {
    ++paints;
    dc.SetPixel(11, 7, RGB(0, 0, 0));
  }
};

TEST_F(Block, PrintDrawsThroughPaint) {
  PaintOverride b;
  std::vector<std::string> rows = Painted(b, true);
  EXPECT_EQ(b.paints, 1);
  EXPECT_EQ(rows[7], "...........#");
  // A blank first row shows that no placeholder outline was drawn.
  EXPECT_EQ(rows[0], "............");
}

// ---- Tools -----------------------------------------------------------------------

struct RecordingTool : TEdcMouseTool {
  std::string name;
  std::string* log;
  bool failOn = false, failOff = false;
  RecordingTool(const char* n, std::string* l) : name(n), log(l) {}
  void Activate(bool on) override {
    *log += name + (on ? "+" : "-");
    CDE_ENTER();
    CDE_TRY {
      if (on ? failOn : failOff) CDE_RAISE(XGENERAL);
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }
};

// Raised by the treat hook that BlockTool installs in SetUp and removes in TearDown.
int reports = 0;
void CountReport() { ++reports; }

class BlockTool : public Block {
 protected:
  void SetUp() override {
    Block::SetUp();
    reports = 0;
    SetTreatHook(CountReport);
  }
  void TearDown() override {
    SetTreatHook(nullptr);
    EXPECT_FALSE(CdeFailed());
    Block::TearDown();
  }
  std::string log;
  RecordingTool one{"one", &log}, two{"two", &log};
};

// SetTool returns the previous tool, and the log shows each old tool deactivated before the new
// one is activated.
TEST_F(BlockTool, SwitchDeactivatesTheOldAndActivatesTheNew) {
  TEdcBlock b;
  EXPECT_EQ(b.SetTool(&one), nullptr);
  EXPECT_EQ(b.SetTool(&two), &one);
  EXPECT_EQ(b.SetTool(nullptr), &two);
  EXPECT_EQ(log, "one+one-two+two-");
  EXPECT_EQ(b.tool, nullptr);
  EXPECT_EQ(reports, 0);
}

TEST_F(BlockTool, FailedActivationIsReportedAndLeavesNoTool) {
  struct Case { bool oneFailsOff, twoFailsOn; const char* log; };
  // When two fails to activate, the log ends at "two+"; when one fails to deactivate, two is never
  // activated. Either way there is one report and no tool.
  const Case cases[] = {
      {false, true, "one+one-two+"},
      {true, false, "one+one-"},
  };
  for (const Case& c : cases) {
    log.clear();
    reports = 0;
    one.failOff = c.oneFailsOff;
    two.failOn = c.twoFailsOn;
    TEdcBlock b;
    b.SetTool(&one);
    EXPECT_EQ(b.SetTool(&two), &one) << "the old tool is still returned";
    EXPECT_EQ(b.tool, nullptr);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(CdeFailed());
  }
}

}  // namespace
