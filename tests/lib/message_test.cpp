/*
 * Tests the user message functions against the platform's test driver, which records message
 * boxes, beeps and status bar text so tests can inspect them. A leading '!' marks an error: it is
 * stripped from the text, changes the icon and makes ShowMessage and ShowStatus beep. The kind
 * passed to AskMessage picks the buttons, and the clicked button is mapped to an answer code.
 * ShowStatus needs a registered status bar and otherwise does nothing. The fixture resets the
 * driver before each test so recorded boxes and beep counts start empty.
 */
#include "lib/message.h"
#include "platform/application.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/testdriver.h"
#include "tests/support/germanlocale.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    TestDriver::AnswerMessageBoxes(nullptr);
    TestDriver::Reset();
  }
};

TEST_F(Messages, ErrorTextBeepsAndShowsStopIconWithoutMark) {
  ShowMessage("!Datei %s fehlt", "a.sc1");
  ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
  const auto& box = TestDriver::MessageBoxes()[0];
  EXPECT_EQ(box.text, "Datei a.sc1 fehlt");
  EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONHAND));
  EXPECT_EQ(TestDriver::Beeps(), 1);
}

TEST_F(Messages, OtherTextIsInformationWithoutSoundOwnerlessBeforeMainWindow) {
  ShowMessage("Fertig: %d", 3);
  const auto& box = TestDriver::MessageBoxes().at(0);
  EXPECT_EQ(box.text, "Fertig: 3");
  EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(box.caption, "Ardenta");
  // Without a TApplication there is no main window to own the box.
  EXPECT_FALSE(box.owned);
  EXPECT_EQ(TestDriver::Beeps(), 0);
}

// This program runs as a German user: once the windowing has started, numbers in
// messages still carry the point.
TEST_F(Messages, NumbersKeepThePointForAGermanUser) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  TApplication app("Ardenta");
  ShowMessage("Leistung %.1f kW, %g m", 2.5, 4.5);
  EXPECT_EQ(TestDriver::MessageBoxes().at(0).text, "Leistung 2.5 kW, 4.5 m");
}

TEST_F(Messages, LongTextIsCutAtTheBuffer) {
  std::string name(2000, 'x');
  ShowMessage("%s", name.c_str());
  // The formatted text is cut to CDE_MSGBUF - 1 characters, leaving room for the terminator.
  EXPECT_EQ(TestDriver::MessageBoxes().at(0).text.size(), size_t(CDE_MSGBUF - 1));
}

TEST_F(Messages, AskMessageMapsButtonsToAnswerCodes) {
  struct Case { int kind; int button; int answer; unsigned buttons; } cases[] = {
      {1, IDOK, 1, MB_OK},          {1, IDCANCEL, 1, MB_OK},   {2, IDOK, 1, MB_OKCANCEL},
      {2, IDCANCEL, 5, MB_OKCANCEL}, {3, IDYES, 6, MB_YESNO},  {3, IDNO, 7, MB_YESNO},
      {3, IDCANCEL, 7, MB_YESNO},   {4, IDCANCEL, 5, MB_YESNOCANCEL}, {4, IDNO, 7, MB_YESNOCANCEL}};
  for (const auto& c : cases) {
    // Reset per case, so at(0) is always this case's box.
    TestDriver::Reset();
    TestDriver::QueueMessageBoxAnswer(c.button);
    // Kind 1 answers 1 whatever the button; Cancel gives 5 for kinds 2 and 4, Yes 6 and No 7, and
    // Cancel on a Yes/No box counts as No.
    EXPECT_EQ(AskMessage(c.kind, "Frage?"), c.answer) << c.kind << " " << c.button;
    EXPECT_EQ(TestDriver::MessageBoxes().at(0).type & MB_TYPEMASK, c.buttons);
  }
}

TEST_F(Messages, AskMessageIconsFollowKindAndErrorMark) {
  struct Case { int kind; bool error; unsigned icon; } cases[] = {
      {1, true, MB_ICONHAND}, {1, false, MB_ICONINFORMATION}, {2, true, MB_ICONHAND},
      {2, false, MB_ICONEXCLAMATION}, {3, true, MB_ICONQUESTION}, {4, false, MB_ICONQUESTION}};
  for (const auto& c : cases) {
    TestDriver::Reset();
    if (c.error) AskMessage(c.kind, "!Fehler");
    else AskMessage(c.kind, "Frage");
    // The error mark gives the stop icon for kinds 1 and 2, but kind 3 keeps the question icon.
    EXPECT_EQ(TestDriver::MessageBoxes().at(0).type & MB_ICONMASK, c.icon) << c.kind << c.error;
    EXPECT_EQ(TestDriver::MessageBoxes().at(0).text, c.error ? "Fehler" : "Frage");
  }
}

TEST_F(Messages, StatusWithoutStatusBarDoesNothing) {
  EXPECT_FALSE(ShowStatus("!Fehler"));
  EXPECT_FALSE(ShowStatus(nullptr));
  EXPECT_EQ(TestDriver::Beeps(), 0);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
}

TEST_F(Messages, StatusTextGoesToTheBarWithoutTheMarkAndNullEmptiesIt) {
  TApplication app("Ardenta");
  TStatusBar bar(nullptr, TStatusBar::None);
  RegisterAppStatusBar(&bar);
  ASSERT_TRUE(bar.Create());
  EXPECT_TRUE(ShowStatus("Berechnung %d%%", 40));
  EXPECT_EQ(TestDriver::StatusText(bar), "Berechnung 40%");
  EXPECT_EQ(TestDriver::Beeps(), 0);
  EXPECT_TRUE(ShowStatus("!Fehler %s", "x"));
  EXPECT_EQ(TestDriver::StatusText(bar), "Fehler x");
  EXPECT_EQ(TestDriver::Beeps(), 1);
  // nullptr empties the bar without a beep.
  EXPECT_TRUE(ShowStatus(nullptr));
  EXPECT_EQ(TestDriver::StatusText(bar), "");
  EXPECT_EQ(TestDriver::Beeps(), 1);
  EXPECT_TRUE(TestDriver::MessageBoxes().empty());
}

TEST(MessagesDeathTest, AbortProgramEndsAbnormally) {
  // The empty pattern accepts any output, so only the abnormal exit is checked.
  EXPECT_DEATH(AbortProgram(), "");
}

}  // namespace
