// The wizard: symbol substitution, button labels, the handle table, and the
// pages and buttons it shows on a recording window.
#include "setup/ker/wizard.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <map>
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
  EXPECT_EQ(WizResBitmap(a), 0u);  // a text handle is no bitmap
  int b = WizResAddBitmap(1100);
  EXPECT_EQ(WizResBitmap(b), 1100u);
  EXPECT_EQ(WizResString(b), nullptr);
  WizResFree(b);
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

namespace {

// The work of the tests: what the window showed while it ran, and a status.
std::map<int, WizFakeControl> duringWork;
int workStatus = 0;
void Work() {
  WizSetStatus(workStatus);
  duringWork = wizFake.controls;
}

}  // namespace

TEST_F(Wizard, OnePageWizardRunsTheWorkOnTheFinalPage) {
  WizPage pages[3];
  WizPagesInit(pages);
  WizPage* p = WizPagesAdd(pages, WIZ_PAGE_PICTURE, 3);
  p->text = WizResDupString("Dann dr\xFC" "cken Sie Taste '$next'.");
  p->bitmap = WizResAddBitmap(1100);
  // The status shows paths as they are: "$next" in a folder name stays.
  workStatus = WizResDupString("\nDatei \"/home/$Next/Setup.pkg\" kann nicht gelesen werden.\n");
  WizSetWork(Work);
  UseWizFake({WIZ_ID_BACK, WIZ_FAKE_RETURN, WIZ_FAKE_RETURN});
  EXPECT_EQ(WizRun(pages), 1);

  ASSERT_EQ(wizFake.beforePress.size(), 3u);
  auto& first = wizFake.beforePress[0];
  EXPECT_EQ(first[WIZ_ID_PICTURE_TEXT].text, "Dann dr\xFC" "cken Sie Taste 'Fertigstellen'.");
  EXPECT_TRUE(first[WIZ_ID_PICTURE_TEXT].shown);
  EXPECT_EQ(first[WIZ_ID_PICTURE].bitmap, 1100u);
  EXPECT_FALSE(first[WIZ_ID_BACK].shown);  // first page
  EXPECT_EQ(first[WIZ_ID_NEXT].text, "Fertigstellen");
  EXPECT_EQ(first[WIZ_ID_CANCEL].text, "Abbrechen");
  EXPECT_EQ(wizFake.caption, "Installation");

  // While the work ran: the final page, every button disabled.
  EXPECT_TRUE(duringWork[WIZ_ID_STATUS].shown);
  EXPECT_FALSE(duringWork[WIZ_ID_PICTURE_TEXT].shown);
  EXPECT_EQ(duringWork[WIZ_ID_CANCEL].text, "Schlie\xDF" "en");
  EXPECT_FALSE(duringWork[WIZ_ID_CANCEL].enabled);
  EXPECT_FALSE(duringWork[WIZ_ID_NEXT].shown);
  EXPECT_EQ(duringWork[WIZ_ID_STATUS].text, "\nDatei \"/home/$Next/Setup.pkg\" kann nicht gelesen werden.\n");
  // Then the close button waits as the default, and Return closes.
  EXPECT_TRUE(wizFake.beforePress[2][WIZ_ID_CANCEL].enabled);
  EXPECT_EQ(wizFake.defaultButton, WIZ_ID_CANCEL);
  EXPECT_EQ(wizFake.focus, WIZ_ID_CANCEL);
  EXPECT_TRUE(wizFake.destroyed);
  EXPECT_FALSE(WizHasWindow());
  WizSetWork(nullptr);
}

TEST_F(Wizard, BackAndNextAcrossPages) {
  WizPage pages[4];
  WizPagesInit(pages);
  WizPagesAdd(pages, WIZ_PAGE_PICTURE, 4)->text = WizResDupString("one");
  WizPagesAdd(pages, WIZ_PAGE_QUESTION, 4)->text2 = WizResDupString("$cancel?");
  UseWizFake({WIZ_ID_BACK, WIZ_FAKE_RETURN, WIZ_ID_BACK, WIZ_ID_CANCEL});
  EXPECT_EQ(WizRun(pages), 0);  // cancelled before the final page
  ASSERT_EQ(wizFake.beforePress.size(), 4u);
  auto& first = wizFake.beforePress[0];
  EXPECT_TRUE(first[WIZ_ID_BACK].shown);
  EXPECT_FALSE(first[WIZ_ID_BACK].enabled);  // nothing before the first page
  EXPECT_EQ(first[WIZ_ID_NEXT].text, "&Weiter >");
  EXPECT_EQ(first[WIZ_ID_PICTURE_TEXT].text, "one");
  auto& second = wizFake.beforePress[2];
  EXPECT_TRUE(second[WIZ_ID_BACK].enabled);
  EXPECT_EQ(second[WIZ_ID_NEXT].text, "Fertigstellen");
  EXPECT_EQ(second[WIZ_ID_CHECK].text, "Abbrechen?");
  EXPECT_FALSE(second[WIZ_ID_PICTURE_TEXT].shown);
  EXPECT_TRUE(wizFake.controls[WIZ_ID_PICTURE_TEXT].shown);  // back on the first page
  EXPECT_EQ(wizFake.focus, WIZ_ID_NEXT);
  EXPECT_EQ(wizFake.defaultButton, WIZ_ID_NEXT);
  EXPECT_TRUE(wizFake.destroyed);
}

TEST_F(Wizard, StartsOnlyWhenItCan) {
  WizPage pages[1];
  WizPagesInit(pages);
  workStatus = WizResDupString("fertig");
  WizSetWork(Work);
  UseWizFake({});
  EXPECT_EQ(WizRun(pages), 1);  // only the final page: the work runs at once
  EXPECT_EQ(duringWork[WIZ_ID_STATUS].text, "fertig");
  WizSetWork(nullptr);
  EXPECT_EQ(WizRun(nullptr), 0);
  WizSetWindowFactory([]() -> std::unique_ptr<WizWindow> { return nullptr; });
  EXPECT_EQ(WizRun(pages), 0);
  // A second wizard while one runs is refused.
  static int inner = -1;
  WizSetWork([] {
    static WizPage again[1];
    WizPagesInit(again);
    inner = WizRun(again);
  });
  UseWizFake({});
  EXPECT_EQ(WizRun(pages), 1);
  EXPECT_EQ(inner, 0);
  WizSetWork(nullptr);
}
