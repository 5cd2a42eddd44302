/*
 * Checks the document window's own state. The tests cover the defaults of a fresh window and how
 * Update raises and works off the obsolete level. They also fix the order in which recalculation
 * calls the document and its blocks, and what happens when that pass raises. Further tests cover
 * how paint locking holds the level, how the title and frame caption follow the path, what page
 * margins leave printable, and the order of palette parts. Most tests work on the shared Fresh
 * document, delete the blocks they insert before they end, and read the calls made, in order, from
 * CallLog.
 */
#include "usr/framework/edcdocument.h"

#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/palette.h"
#include "usr/framework/edcpalette.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Log = std::vector<std::string>;

TEST(DocumentWindow, FreshWindowHasA4PrintableAreaAndWaitsForItsLayout) {
  TEdcDocument doc;
  struct Peek : TEdcDocument {
    // The protected level is read through a derived type, because TEdcDocument offers no accessor
    // for it; the cast is to a type that adds no data.
    static int LevelOf(const TEdcDocument& d) { return static_cast<const Peek&>(d).obsolete; }
  };
  EXPECT_EQ(Peek::LevelOf(doc), EDC_LAYOUT);
  EXPECT_DOUBLE_EQ(doc.GetScale(), 1.0);
  // The default printable area is A4 less 4 cm across and 4 cm down, 17 by 25.7 cm, held in
  // inches.
  EXPECT_NEAR(doc.GetPrintArea().Width(), 17.0 / 2.54, 1e-9);
  EXPECT_NEAR(doc.GetPrintArea().Height(), 25.7 / 2.54, 1e-9);
  EXPECT_EQ(doc.GetPath(), nullptr);
  EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentWindow, LevelOnlyGrowsAndOnePassRunsTheRecalculationInOrder) {
  TestDoc& d = Fresh();
  auto* a = new TestBlock("a", 1, 1);
  auto* b = new TestBlock("b", 1, 1);
  d.InsertBlocks(a);
  d.InsertBlocks(b);
  d.Update(0);
  CallLog().clear();

  d.MarkObsolete(EDC_RECALC);
  // EDC_PAINT is below EDC_RECALC, so the second mark leaves the level where it is.
  d.MarkObsolete(EDC_PAINT);
  EXPECT_EQ(d.Level(), EDC_RECALC);
  EXPECT_TRUE(d.IsObsolete(EDC_LAYOUT));
  EXPECT_FALSE(d.IsObsolete(EDC_UPDATE));
  d.Update(0);
  // A partial recalculation runs the document's before step, then each block in insertion order,
  // then the after step, and only then measures the blocks.
  EXPECT_EQ(CallLog(), (Log{"doc.recalc partial before", "a.recalc partial", "b.recalc partial",
                            "doc.recalc partial after", "a.measure", "b.measure"}));
  EXPECT_EQ(d.Level(), 0);

  CallLog().clear();
  // EDC_UPDATE asks for the full recalculation rather than the partial one.
  d.Update(EDC_UPDATE);
  ASSERT_FALSE(CallLog().empty());
  EXPECT_EQ(CallLog().front(), "doc.recalc full before");
  EXPECT_EQ(d.Level(), 0);

  CallLog().clear();
  d.Update(0);
  EXPECT_TRUE(CallLog().empty()) << "nothing pending, nothing done";
  d.DeleteBlocks(a);
  d.DeleteBlocks(b);
}

TEST(DocumentWindow, AFailedPassLaysOutTheReportAsItStandsAndIsNotRepeated) {
  TestDoc& d = Fresh();
  auto* a = new TestBlock("a", 1, 1);
  d.InsertBlocks(a);
  d.Update(0);
  CallLog().clear();
  // Makes the document's recalculation raise; the expected log shows the blocks' recalculation
  // skipped and the blocks measured as they stand.
  d.raiseInRecalc = XGENERAL;
  d.Update(EDC_UPDATE);
  ASSERT_TRUE(CdeFailed()) << "the exception passes on to be reported";
  // Takes the pending exception off, so the next Update starts with none.
  CdeTake();
  EXPECT_EQ(CallLog(), (Log{"doc.recalc full before", "a.measure"})) << "laid out as it stands";
  EXPECT_EQ(d.Level(), 0);
  CallLog().clear();
  d.Update(0);
  EXPECT_FALSE(CdeFailed());
  EXPECT_TRUE(CallLog().empty()) << "the failed pass does not run again by itself";
  d.DeleteBlocks(a);
}

TEST(DocumentWindow, PaintLockHoldsTheLevelAndDisablesScrolling) {
  TestDoc& d = Fresh();
  auto* a = new TestBlock("a", 1, 1);
  d.InsertBlocks(a);
  d.Update(0);
  // LockPaint returns the lock depth, so nested locks need as many releases.
  EXPECT_EQ(d.LockPaint(true), 1);
  EXPECT_EQ(d.LockPaint(true), 2);
  EXPECT_FALSE(d.IsScrollBarEnabled(SB_VERT));
  CallLog().clear();
  d.Update(EDC_LAYOUT);
  EXPECT_EQ(d.Level(), EDC_LAYOUT);
  EXPECT_TRUE(CallLog().empty()) << "no pagination while locked";
  d.LockPaint(false);
  d.LockPaint(false);
  // A level raised while locked stays pending after the last release; only the next Update works
  // it off.
  EXPECT_GE(d.Level(), EDC_LAYOUT);
  d.Update(0);
  EXPECT_EQ(d.Level(), 0);
  d.DeleteBlocks(a);
}

TEST(DocumentWindow, TitleAndCaptionFollowThePath) {
  TestDoc& d = Fresh();
  struct Case { const char* path; const char* title; };
  // No path gives an empty title and an empty path gives the default one. Otherwise the title is
  // the last path component with its extension removed, and a name that starts with a dot is kept
  // whole.
  const Case cases[] = {{nullptr, ""}, {"", "neu"}, {"/a.b/Werk.SC1", "Werk"}, {"/home/x/.hidden", ".hidden"}};
  for (const Case& c : cases) {
    d.SetPath(c.path);
    EXPECT_STREQ(d.GetTitle(), c.title) << (c.path ? c.path : "(none)");
  }
  char longPath[300] = "/";
  // The path has 250 characters after the slash, and the comparison shows the full path is kept
  // rather than cut short.
  std::memset(longPath + 1, 'x', 250);
  d.SetPath(longPath);
  EXPECT_STREQ(d.GetPath(), longPath) << "an owned copy";

  TApplication app("Ardenta");
  TFrameWindow frame(nullptr, "Ardenta");
  TestDoc* doc = &d;
  TWindow* oldParent = doc->Parent();
  doc->SetParent(&frame);
  d.SetPath("/hallen/Werk1.SC1");
  d.UpdateCaption();
  // The caption joins the application name and the title with " - ", and shows the application
  // name alone once the path is gone.
  EXPECT_EQ(frame.GetWindowText(), "Ardenta - Werk1");
  d.SetPath(nullptr);
  d.UpdateCaption();
  EXPECT_EQ(frame.GetWindowText(), "Ardenta");
  // The shared document's parent is restored, because the local frame is destroyed when the test
  // ends.
  doc->SetParent(oldParent);
}

TEST(DocumentWindow, MarginsLargerThanThePageLeaveNoPrintableArea) {
  TestDoc& d = Fresh();
  // 20 cm on each side exceeds both page sides, and the printable area is clamped to zero rather
  // than going negative.
  d.SetPageMargins(TEdcMargins(20, 20, 20, 20, EDC_UNIT_CM));
  EXPECT_EQ(d.GetPrintArea().Width(), 0);
  EXPECT_EQ(d.GetPrintArea().Height(), 0);
  d.SetPageMargins(TEdcMargins(1, 1, 1, 1, EDC_UNIT_CM));
  EXPECT_NEAR(d.GetPrintArea().Height(), 27.7 / 2.54, 1e-9);
  // Changing the margins marks the layout obsolete.
  EXPECT_EQ(d.Level(), EDC_LAYOUT);
}

TEST(DocumentWindow, LaterRegisteredPalettePartComesFirst) {
  TestDoc& d = Fresh();
  TEdcColorRange ra, rb;
  TEdcPalette a, b;
  a.Reserve(1);
  a.AddColor(1, 1, 1, &ra);
  b.Reserve(1);
  b.AddColor(2, 2, 2, &rb);
  d.RegisterPalette(nullptr);
  d.RegisterPalette(&a);
  d.RegisterPalette(&b);
  d.BuildPalette();
  ASSERT_NE(d.GetPalette(), nullptr);
  // The later registration comes first: b's one colour takes index 0 and a's colour the next.
  EXPECT_EQ(rb.first, 0);
  EXPECT_EQ(ra.first, 1);
  EXPECT_EQ(rb.Color(0), PALETTERGB(2, 2, 2));
  // Building the palette leaves at least a repaint pending.
  EXPECT_GE(d.Level(), EDC_PAINT);
}

}  // namespace
