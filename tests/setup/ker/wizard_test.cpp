// The wizard: symbol substitution, button labels, the handle table, and the
// pages and buttons it shows on a recording window.
#include "setup/ker/wizard.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "setup/app/wizutl.h"
#include "tests/support/wizfake.h"

namespace {

const char* const kSymbols[] = {"back", nullptr, "next", "nextpage", "cancel"};
const char* const kValues[] = {"Zurück", "never", "Weiter", "never", "Abbrechen"};

std::string Substitute(const char* src, int size) {
  std::vector<char> buf(std::size_t(size > 0 ? size : 1), '#');
  int r = WizSubstitute(buf.data(), src, size, kSymbols, kValues, 5);
  return std::to_string(r) + ":" + (size > 0 ? std::string(buf.data()) : std::string(buf.data(), 1));
}

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    WizResInit();
    config.caption = WizResDupString("Installation");
    config.back = WizResDupString("< &Zur\xFC" "ck");
    config.next = WizResDupString("&Weiter >");
    config.finish = WizResDupString("Fertigstellen");
    config.cancel = WizResDupString("Abbrechen");
    config.close = WizResDupString("Schlie\xDF" "en");
    WizSetConfig(&config);
  }
  void TearDown() override { WizResFreeAll(); }
  WizConfig config;
};

}  // namespace

TEST(WizardText, SubstitutionTable) {
  struct { const char* src; int size; const char* want; } cases[] = {
    {"Taste '$NEXT'.", 64, "1:Taste 'Weiter'."},
    {"$nextpage", 64, "1:Weiterpage"},          // the first symbol that matches wins
    {"$foo and $", 64, "1:$foo and $"},
    {"$Back$cancel", 64, "1:ZurückAbbrechen"},
    {"$$next", 64, "1:$Weiter"},
    {"12345678901234567890", 10, "0:123456789"},
    {"$next$next", 10, "0:WeiterWei"},
    {"abc", 0, "0:#"},                        // nothing written
  };
  for (const auto& c : cases) EXPECT_EQ(Substitute(c.src, c.size), c.want) << c.src;
  EXPECT_EQ(WizSubstitute(nullptr, "Taste '$next'", 0, kSymbols, kValues, 5), 15);  // "Taste 'Weiter'" + 1
  EXPECT_EQ(WizSubstitute(nullptr, "", 0, kSymbols, kValues, 5), 1);
}

TEST_F(Wizard, ButtonLabelsKeepLettersDigitsAndBlanks) {
  char buf[60];
  EXPECT_STREQ(WizButtonLabel(buf, config.back, sizeof buf), "Zur\xFC" "ck");  // Windows-1252 umlaut survives
  EXPECT_STREQ(WizButtonLabel(buf, config.next, sizeof buf), "Weiter");
  int h = WizResDupString("  &Seite  2 / 3 \xDF ");
  EXPECT_STREQ(WizButtonLabel(buf, h, sizeof buf), "Seite 2 3 \xDF");
  EXPECT_EQ(WizButtonLabel(buf, 0, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "");
  char small[4];
  EXPECT_EQ(WizButtonLabel(small, config.finish, sizeof small), nullptr);
  EXPECT_STREQ(small, "");
}

TEST_F(Wizard, HandleTable) {
  int a = WizResDupString("a");
  EXPECT_STREQ(WizResString(a), "a");
  EXPECT_EQ(WizResBitmap(a), nullptr);
  EXPECT_EQ(WizResString(0), nullptr);
  EXPECT_EQ(WizResString(WIZ_HANDLES + 1), nullptr);
  WizResFree(a);
  EXPECT_EQ(WizResString(a), nullptr);
  EXPECT_EQ(WizResDupString("b"), a);  // the first free slot again
  EXPECT_EQ(WizResAddString(nullptr), 0);
  int filled = 0;
  while (WizResDupString("x") != 0) ++filled;
  EXPECT_EQ(filled, WIZ_HANDLES - 7);  // six labels and "b" hold the rest
  EXPECT_EQ(WizResDupString("full"), 0);
}

TEST_F(Wizard, OnePageWizardButtonsAndWelcomeText) {
  WizPage pages[3];
  WizPagesInit(pages);
  WizPage* p = WizPagesAdd(pages, WIZ_PAGE_PICTURE, 3);
  p->text = WizResDupString("Dann dr\xFC" "cken Sie Taste '$next'.");
  UseWizFake({});  // no button pressed: the loop returns as if closed
  wizFake.script = {WIZ_ID_BACK, WIZ_ID_NEXT};
  EXPECT_EQ(WizRun(pages), 1);
  // What the first page showed, before next was pressed, is in the record of 201.
  EXPECT_EQ(wizFake.controls[WIZ_ID_PICTURE_TEXT].text, "Dann dr\xFC" "cken Sie Taste 'Fertigstellen'.");
  EXPECT_FALSE(wizFake.controls[WIZ_ID_BACK].shown);
  EXPECT_EQ(wizFake.caption, "Installation");
  // Now on the final page with the buttons disabled while the work runs.
  EXPECT_TRUE(wizFake.controls[WIZ_ID_STATUS].shown);
  EXPECT_FALSE(wizFake.controls[WIZ_ID_PICTURE_TEXT].shown);
  EXPECT_EQ(wizFake.controls[WIZ_ID_CANCEL].text, "Schlie\xDF" "en");
  EXPECT_FALSE(wizFake.controls[WIZ_ID_CANCEL].enabled);
  EXPECT_FALSE(wizFake.controls[WIZ_ID_NEXT].shown);

  // The status shows paths as they are: "$next" in a folder name stays.
  int h = WizResDupString("\nDatei \"/home/$Next/Setup.pkg\" kann nicht gelesen werden.\n");
  WizSetStatus(h);
  EXPECT_EQ(wizFake.controls[WIZ_ID_STATUS].text, "\nDatei \"/home/$Next/Setup.pkg\" kann nicht gelesen werden.\n");
  wizFake.script = {WIZ_ID_CANCEL};
  WizWaitClose();
  EXPECT_TRUE(wizFake.destroyed);
  EXPECT_FALSE(WizHasWindow());
}

TEST_F(Wizard, FirstPageButtonsBeforeAnyPress) {
  WizPage pages[4];
  WizPagesInit(pages);
  WizPagesAdd(pages, WIZ_PAGE_PICTURE, 4);
  WizPagesAdd(pages, WIZ_PAGE_PICTURE, 4);
  UseWizFake({});
  // Cancel at once: the state the first page left is what the window holds.
  wizFake.script = {WIZ_ID_CANCEL};
  EXPECT_EQ(WizRun(pages), 0);
  EXPECT_TRUE(wizFake.destroyed);
  EXPECT_TRUE(wizFake.controls[WIZ_ID_BACK].shown);
  EXPECT_FALSE(wizFake.controls[WIZ_ID_BACK].enabled);  // first page
  EXPECT_EQ(wizFake.controls[WIZ_ID_NEXT].text, "&Weiter >");
  EXPECT_EQ(wizFake.controls[WIZ_ID_CANCEL].text, "Abbrechen");
  EXPECT_EQ(wizFake.focus, WIZ_ID_NEXT);
  EXPECT_FALSE(WizHasWindow());

  // Next, back, next, finish: back is pressable on the second page.
  UseWizFake({WIZ_ID_NEXT, WIZ_ID_BACK, WIZ_ID_NEXT, WIZ_ID_NEXT});
  EXPECT_EQ(WizRun(pages), 1);
  EXPECT_TRUE(wizFake.script.empty());
  wizFake.script = {WIZ_ID_CANCEL};
  WizWaitClose();
}

TEST_F(Wizard, StartsOnlyWhenItCan) {
  WizPage pages[1];
  WizPagesInit(pages);
  UseWizFake({});
  EXPECT_EQ(WizRun(pages), 1);  // only the final page: reached at once
  EXPECT_EQ(wizFake.loops, 0);
  EXPECT_EQ(WizRun(pages), 0);  // one wizard at a time
  wizFake.script = {WIZ_ID_CANCEL};
  WizWaitClose();
  EXPECT_EQ(WizRun(nullptr), 0);
  WizSetWindowFactory([]() -> std::unique_ptr<WizWindow> { return nullptr; });
  EXPECT_EQ(WizRun(pages), 0);
}
