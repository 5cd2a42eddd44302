// The introduction and conclusion dialogs through the test driver: what they
// show, what OK copies back (bounded) and what it marks, the blank heading that
// keeps the dialog open, and Abbrechen that changes nothing.
#include "usr/hall/ardarticledialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ker/emtext.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcapp.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardedit.h"
#include "usr/hall/ardtextparams.h"

// Empty, so the program's start-up has nothing to do while the driver runs the dialogs.
void SetupApplication(const char*) {}

using namespace TestDriver;

namespace {

// The message both dialogs show when the heading is blank; the tests compare it whole.
const char kBlankMessage[] = "Wert muss eingegeben, bzw. gew\xE4hlt werden.";

// The program's document, unmodified and up to date at the start of each test.
struct TestDoc : TArdDoc {
  // Clears the modified flag and every obsolete bit, so each test can see what OK sets and what
  // Cancel leaves alone.
  void Clean() {
    modified = false;
    obsolete = 0;
  }
};

class ArticleDialogs : public ::testing::Test {
 protected:
  // One document for the whole suite, registered as the application's document so the dialogs can
  // mark it.
  static void SetUpTestSuite() {
    doc = new TestDoc;
    SetAppDocumentWin(doc);
  }
  void SetUp() override {
    UseResources(ArdentaResources);
    Reset();
    // Every message box is answered with OK, which returns control to the dialog that showed it.
    AnswerMessageBoxes([](const ShownMessageBox&) { return IDOK; });
    doc->Clean();
  }
  void TearDown() override {
    // Queued or still open dialogs are stopped before the driver, so one test's leftovers can't
    // answer the next test's dialogs.
    StopDialogs();
    Stop();
  }
  static TestDoc* doc;
};
TestDoc* ArticleDialogs::doc = nullptr;

TEST_F(ArticleDialogs, IntroductionOkCopiesTheTextsBackAndMarksTheDocument) {
  EmARTICLE article(1, "Einleitung");
  std::strcpy(article.text, "alt");
  // Queued before the edit call; the driver runs it once the dialog opens. Control 100 holds the
  // heading, 101 the text, 102 shows an image.
  QueueDialog([&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "Einleitung");
    EXPECT_EQ(ReadControl(d, 101).text, "alt");
    EXPECT_EQ(ReadControl(d, 102).image, 3510u);
    Type(d, 100, "Halle 3");
    Type(d, 101, "");
    ClickButton(d, IDOK);
  });
  EditIntroduction(&article);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(Dialogs().back().caption, "Einleitungstext");
  EXPECT_STREQ(article.heading, "Halle 3");
  EXPECT_STREQ(article.text, "") << "a blank text is accepted";
  // OK marks the document modified and its results as needing a recalculation.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->IsObsolete(EDC_RECALC));
}

TEST_F(ArticleDialogs, BlankHeadingIsRefusedInBothDialogs) {
  EmARTICLE article(1, "Einleitung");
  EmCONCL concl("Schluss", 20200101);
  for (bool conclusion : {false, true}) {
    QueueDialog([&](TDialog& d) {
      // Both the empty heading and one of spaces only count as blank.
      for (const char* blank : {"", "   "}) {
        // Clears the recorded message boxes, so each blank attempt must show exactly one.
        Reset();
        Type(d, 100, blank);
        ClickButton(d, IDOK);
        ASSERT_EQ(MessageBoxes().size(), 1u) << blank;
        EXPECT_EQ(MessageBoxes().back().text, kBlankMessage);
        // A refused OK leaves the window handle set, so the dialog was not closed.
        EXPECT_NE(d.GetHandle(), nullptr) << "the dialog stays open";
      }
      Type(d, 100, "Neu");
      ClickButton(d, IDOK);
    });
    if (conclusion) EditConclusion(&concl);
    else EditIntroduction(&article);
  }
  EXPECT_STREQ(article.heading, "Neu");
  EXPECT_STREQ(concl.head, "Neu");
}

TEST_F(ArticleDialogs, CancelChangesNothing) {
  EmARTICLE article(1, "Einleitung");
  EmCONCL concl("Schluss", 20200101);
  std::strcpy(concl.text, "Text");
  std::strcpy(concl.author, "Autor");
  // A byte copy of the whole record; memcmp after Cancel shows any field that was touched.
  const EmCONCL before = concl;
  for (bool conclusion : {false, true}) {
    QueueDialog([&](TDialog& d) {
      Type(d, 100, "anders");
      Type(d, 101, "anders");
      ClickButton(d, IDCANCEL);
    });
    if (conclusion) EditConclusion(&concl);
    else EditIntroduction(&article);
  }
  EXPECT_STREQ(article.heading, "Einleitung");
  EXPECT_STREQ(article.text, "");
  EXPECT_EQ(std::memcmp(&concl, &before, sizeof concl), 0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->IsObsolete(EDC_RECALC));
}

TEST_F(ArticleDialogs, ConclusionKeepsLineBreaksAsPairsAndShowsThemAsLines) {
  EmCONCL concl("Schluss", 20200101);
  std::strcpy(concl.text, "eins\r\nzwei");
  QueueDialog([&](TDialog& d) {
    // The record keeps CR LF pairs, and the edit shows each pair as a single line break.
    EXPECT_EQ(ReadControl(d, 101).text, "eins\nzwei");
    EXPECT_EQ(ReadControl(d, 103).image, 3510u);
    Type(d, 101, "a\nb\n\nc");
    Type(d, 102, "M. Muster");
    ClickButton(d, IDOK);
  });
  EditConclusion(&concl);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(Dialogs().back().caption, "Schlu\xDF" "text");
  // Each typed line break goes back as a CR LF pair, empty lines included: "a\nb\n\nc" becomes
  // "a\r\nb\r\n\r\nc".
  EXPECT_STREQ(concl.text, "a\r\nb\r\n\r\nc");
  EXPECT_STREQ(concl.author, "M. Muster");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->IsObsolete(EDC_RECALC));

  QueueDialog([&](TDialog& d) {
    Type(d, 101, "");
    ClickButton(d, IDOK);
  });
  EditConclusion(&concl);
  EXPECT_STREQ(concl.text, "") << "an empty conclusion is stored empty";
}

// Typing is cut at each field's limit, and the full 16383 characters of the
// conclusion reach the record.
TEST_F(ArticleDialogs, LongTextsAreBounded) {
  EmARTICLE article(1, "Einleitung");
  EmCONCL concl("Schluss", 20200101);
  const std::string huge(20000, 'x');
  QueueDialog([&](TDialog& d) {
    Paste(d, 100, huge);
    Paste(d, 101, huge);
    ClickButton(d, IDOK);
  });
  EditIntroduction(&article);
  // The limits by field: 255 for each heading and for the introduction's text, 16383 for the
  // conclusion's text, 31 for the author.
  EXPECT_EQ(std::strlen(article.heading), 255u);
  EXPECT_EQ(std::strlen(article.text), 255u);

  QueueDialog([&](TDialog& d) {
    Paste(d, 100, huge);
    Paste(d, 101, huge);
    Paste(d, 102, huge);
    ClickButton(d, IDOK);
  });
  EditConclusion(&concl);
  EXPECT_EQ(std::strlen(concl.head), 255u);
  EXPECT_EQ(std::strlen(concl.text), 16383u);
  EXPECT_EQ(std::strlen(concl.author), 31u);
}

// Line breaks take two bytes in the record: a pair that no longer fits is left
// out whole, never half.
TEST(ArdEdit, TransferBoundsPairsAndAlwaysGivesTheValueSize) {
  TArdLargeStr large;
  TEdcShortStr small;
  TDialog* none = nullptr;
  TArdEdit edit(none, 101, ARD_LARGESTRMAX);
  // The 30 letters fill the short value, so the line break's two-byte pair no longer fits; it and
  // the "b" after it are left out.
  edit.SetText((std::string(30, 'a') + "\nb").c_str());
  // Transfer returns the size of the value type, not the number of characters copied.
  EXPECT_EQ(edit.Transfer(&small, tdGetData), unsigned(small.Size()));
  EXPECT_EQ(small.id, EDC_VVAL);
  EXPECT_EQ(std::string(small.val), std::string(30, 'a'));
  edit.SetText("");
  EXPECT_EQ(edit.Transfer(&large, tdGetData), unsigned(sizeof(TArdLargeStr)));
  EXPECT_EQ(large.id, EDC_VVAL) << "an empty text is a defined value";
  // An undefined value sent to the edit clears whatever text it held.
  large.id = EDC_VUDF;
  edit.SetText("alt");
  edit.Transfer(&large, tdSetData);
  EXPECT_EQ(edit.GetText(), "") << "an undefined value shows the empty text";
}

}  // namespace
