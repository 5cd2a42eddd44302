// The wizard: symbol substitution, button labels, the handle table, and the
// pages and buttons of its dialog, worked through the test driver.
#include "setup/ker/wizard.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "platform/testdriver.h"
#include "platform/windowicon.h"
#include "setup/app/resources.h"
#include "setup/app/wizutl.h"
#include "setup/ker/wizdialog.h"
#include "tests/support/wizdriver.h"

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
    UseResources(SetupResources);  // the dialog and the welcome picture
    WizSetWindowFactory(MakeWizDialog);
    WizResInit();
    config.caption = WizResDupString("Installation");
    config.back = WizResDupString("< &Zur\xFC" "ck");
    config.next = WizResDupString("&Weiter >");
    config.finish = WizResDupString("Fertigstellen");
    config.cancel = WizResDupString("Abbrechen");
    config.close = WizResDupString("Schlie\xDF" "en");
    WizSetConfig(&config);
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    WizSetWork(nullptr);
    WizSetIcon(0);
    WizResFreeAll();
  }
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

// The work of the tests: the dialog as it stood when the work began and after
// it set its status (when the work runs from a click; a wizard of the final
// page alone runs it before its dialog runs).
WizScreen atWorkStart, duringWork;
int workStatus = 0;
void Work() {
  TDialog* d = TestDriver::ActiveDialog();
  if (d != nullptr) atWorkStart = ReadWizard(*d);
  WizSetStatus(workStatus);
  if (d != nullptr) duringWork = ReadWizard(*d);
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
  WizSetIcon(1150);
  WizScreen first, last;
  std::string caption;
  unsigned icon = 0;
  bool backClicked = true, closed = false;
  TestDriver::QueueDialog([&](TDialog& d) {
    first = ReadWizard(d);
    caption = TestDriver::Caption(d);
    icon = GetWindowIconId(&d);
    backClicked = TestDriver::ClickButton(d, WIZ_ID_BACK);  // not there on the first page
    TestDriver::PressEnter(d);                               // finish
    last = ReadWizard(d);
    TestDriver::PressEnter(d);                               // close
    closed = !WizHasWindow();
  });
  EXPECT_EQ(WizRun(pages), 1);

  EXPECT_EQ(first[WIZ_ID_PICTURE_TEXT].text, "Dann dr\xFC" "cken Sie Taste 'Fertigstellen'.");
  EXPECT_TRUE(first[WIZ_ID_PICTURE_TEXT].visible);
  EXPECT_TRUE(first[WIZ_ID_PICTURE].visible);
  EXPECT_EQ(first[WIZ_ID_PICTURE].image, 1100u);
  EXPECT_FALSE(first[WIZ_ID_STATUS].visible);
  EXPECT_FALSE(first[WIZ_ID_BACK].visible);  // first page
  EXPECT_FALSE(backClicked);
  EXPECT_EQ(first[WIZ_ID_NEXT].text, "Fertigstellen");
  EXPECT_TRUE(IsDefault(first[WIZ_ID_NEXT]));
  EXPECT_TRUE(first[WIZ_ID_NEXT].focused);
  EXPECT_EQ(first[WIZ_ID_CANCEL].text, "Abbrechen");
  EXPECT_FALSE(IsDefault(first[WIZ_ID_CANCEL]));
  EXPECT_EQ(caption, "Installation");
  EXPECT_EQ(icon, 1150u);

  // While the work ran: the final page with an empty status, every button disabled.
  EXPECT_TRUE(atWorkStart[WIZ_ID_STATUS].visible);
  EXPECT_EQ(atWorkStart[WIZ_ID_STATUS].text, "");
  EXPECT_FALSE(atWorkStart[WIZ_ID_PICTURE_TEXT].visible);
  EXPECT_FALSE(atWorkStart[WIZ_ID_PICTURE].visible);
  EXPECT_EQ(atWorkStart[WIZ_ID_CANCEL].text, "Schlie\xDF" "en");
  EXPECT_TRUE(atWorkStart[WIZ_ID_CANCEL].visible);
  EXPECT_FALSE(atWorkStart[WIZ_ID_CANCEL].enabled);
  EXPECT_FALSE(atWorkStart[WIZ_ID_NEXT].visible);
  EXPECT_FALSE(atWorkStart[WIZ_ID_BACK].visible);
  EXPECT_EQ(duringWork[WIZ_ID_STATUS].text, "\nDatei \"/home/$Next/Setup.pkg\" kann nicht gelesen werden.\n");
  // Then the close button waits, focused, as the default; Return closed it.
  EXPECT_EQ(last[WIZ_ID_STATUS].text, duringWork[WIZ_ID_STATUS].text);
  EXPECT_TRUE(last[WIZ_ID_CANCEL].enabled);
  EXPECT_TRUE(IsDefault(last[WIZ_ID_CANCEL]));
  EXPECT_TRUE(last[WIZ_ID_CANCEL].focused);
  EXPECT_FALSE(last[WIZ_ID_NEXT].visible);
  EXPECT_TRUE(closed);
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_EQ(TestDriver::Dialogs()[0].resId, unsigned(WIZ_DIALOG));
  EXPECT_FALSE(TestDriver::Dialogs()[0].leftOpen);
}

TEST_F(Wizard, BackAndNextAcrossPages) {
  WizPage pages[5];
  WizPagesInit(pages);
  WizPagesAdd(pages, WIZ_PAGE_PICTURE, 5)->text = WizResDupString("one");
  WizPage* text = WizPagesAdd(pages, WIZ_PAGE_TEXT, 5);
  text->text = WizResDupString("Bedingungen\r\nzweite Zeile");
  text->text2 = WizResDupString("Weiter mit '$next'.");
  WizPage* question = WizPagesAdd(pages, WIZ_PAGE_QUESTION, 5);
  question->text = WizResDupString("Verkn\xFC" "pfung anlegen?");
  question->text2 = WizResDupString("$cancel?");
  WizScreen first, second, third, checked, again, back;
  bool disabledBackClicked = true, closed = false;
  TestDriver::QueueDialog([&](TDialog& d) {
    first = ReadWizard(d);
    disabledBackClicked = TestDriver::ClickButton(d, WIZ_ID_BACK);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
    second = ReadWizard(d);
    TestDriver::PressEnter(d);  // next, from the focused text field
    third = ReadWizard(d);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CHECK));
    checked = ReadWizard(d);
    // Back and on again: the answer stays.
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_BACK));
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
    again = ReadWizard(d);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_BACK));
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_BACK));
    back = ReadWizard(d);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
    closed = !WizHasWindow();
  });
  EXPECT_EQ(WizRun(pages), 0);  // cancelled before the final page
  EXPECT_TRUE(closed);

  EXPECT_TRUE(first[WIZ_ID_BACK].visible);
  EXPECT_FALSE(first[WIZ_ID_BACK].enabled);  // nothing before the first page
  EXPECT_FALSE(disabledBackClicked);
  EXPECT_EQ(first[WIZ_ID_NEXT].text, "&Weiter >");
  EXPECT_EQ(first[WIZ_ID_PICTURE_TEXT].text, "one");
  EXPECT_FALSE(first[WIZ_ID_EDIT].visible);

  EXPECT_TRUE(second[WIZ_ID_EDIT].visible);
  EXPECT_EQ(second[WIZ_ID_EDIT].shown, "Bedingungen\nzweite Zeile");
  EXPECT_EQ(second[WIZ_ID_EDIT_TEXT].text, "Weiter mit 'Weiter'.");
  EXPECT_TRUE(second[WIZ_ID_EDIT].focused);
  EXPECT_FALSE(second[WIZ_ID_PICTURE_TEXT].visible);
  EXPECT_FALSE(second[WIZ_ID_PICTURE].visible);
  EXPECT_TRUE(second[WIZ_ID_BACK].enabled);
  EXPECT_EQ(second[WIZ_ID_NEXT].text, "&Weiter >");

  EXPECT_FALSE(third[WIZ_ID_EDIT].visible);
  EXPECT_FALSE(third[WIZ_ID_EDIT_TEXT].visible);
  EXPECT_EQ(third[WIZ_ID_QUESTION].text, "Verkn\xFC" "pfung anlegen?");
  EXPECT_EQ(third[WIZ_ID_CHECK].text, "Abbrechen?");
  EXPECT_EQ(third[WIZ_ID_CHECK].check, BST_UNCHECKED);
  EXPECT_TRUE(third[WIZ_ID_CHECK].focused);
  EXPECT_EQ(third[WIZ_ID_NEXT].text, "Fertigstellen");
  EXPECT_TRUE(IsDefault(third[WIZ_ID_NEXT]));
  EXPECT_EQ(checked[WIZ_ID_CHECK].check, BST_CHECKED);
  EXPECT_EQ(again[WIZ_ID_CHECK].check, BST_CHECKED);
  EXPECT_TRUE(again[WIZ_ID_CHECK].visible);
  EXPECT_EQ(question->check, 1);  // the answer is the program's to read

  EXPECT_TRUE(back[WIZ_ID_PICTURE_TEXT].visible);
  EXPECT_FALSE(back[WIZ_ID_QUESTION].visible);
  EXPECT_FALSE(back[WIZ_ID_CHECK].visible);
  EXPECT_FALSE(back[WIZ_ID_BACK].enabled);
  EXPECT_TRUE(back[WIZ_ID_NEXT].focused);
  EXPECT_TRUE(IsDefault(back[WIZ_ID_NEXT]));
  EXPECT_FALSE(IsDefault(back[WIZ_ID_BACK]));
}

TEST_F(Wizard, StartsOnlyWhenItCan) {
  // Only the final page: the work runs at once; the close box ends the run.
  WizPage pages[1];
  WizPagesInit(pages);
  workStatus = WizResDupString("fertig");
  WizSetWork(Work);
  WizScreen shown;
  TestDriver::QueueDialog([&](TDialog& d) {
    shown = ReadWizard(d);
    TestDriver::PressCloseBox(d);
  });
  EXPECT_EQ(WizRun(pages), 1);
  EXPECT_EQ(shown[WIZ_ID_STATUS].text, "fertig");
  EXPECT_TRUE(shown[WIZ_ID_CANCEL].enabled);
  EXPECT_EQ(shown[WIZ_ID_CANCEL].text, "Schlie\xDF" "en");
  ASSERT_EQ(TestDriver::Dialogs().size(), 1u);
  EXPECT_FALSE(TestDriver::Dialogs()[0].leftOpen);

  WizSetWork(nullptr);
  EXPECT_EQ(WizRun(nullptr), 0);
  WizSetWindowFactory([]() -> std::unique_ptr<WizWindow> { return nullptr; });
  EXPECT_EQ(WizRun(pages), 0);
  EXPECT_EQ(TestDriver::Dialogs().size(), 1u);  // neither showed a dialog

  // A second wizard while one runs is refused.
  static int inner = -1;
  WizSetWork([] {
    static WizPage again[1];
    WizPagesInit(again);
    inner = WizRun(again);
  });
  WizSetWindowFactory(MakeWizDialog);
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::PressEnter(d); });
  EXPECT_EQ(WizRun(pages), 1);
  EXPECT_EQ(inner, 0);
  ASSERT_EQ(TestDriver::Dialogs().size(), 2u);
  EXPECT_FALSE(TestDriver::Dialogs()[1].leftOpen);
}
