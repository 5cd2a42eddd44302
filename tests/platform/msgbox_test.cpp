/*
 * Tests message boxes through the test driver. The driver records every box shown and answers it
 * from a queue first, then from a script function, and otherwise with a default. The tests also
 * check the German button texts, how captions follow the current application, that the main window
 * owns boxes only while its system window exists, and when the application's status bar accepts
 * text.
 */
#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/testdriver.h"
#include "platform/testdriver_msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps recorded boxes and queued answers from one test out of the next.
  void SetUp() override { TestDriver::AnswerMessageBoxes(nullptr); TestDriver::Reset(); }
  void TearDown() override { TestDriver::Stop(); TestDriver::Reset(); }
};

// The program's texts are German, so Qt's standard buttons are German too,
// whatever the user's locale (this test runs under "C").
TEST_F(MessageBoxTest, StandardButtonsReadGerman) {
  using Texts = std::vector<std::string>;
  const struct {
    unsigned type;
    Texts texts;
  } cases[] = {
      {MB_OK, {"OK"}},
      {MB_OKCANCEL, {"OK", "Abbrechen"}},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {"&Ja", "&Nein", "Abbrechen"}},
      {MB_YESNO, {"&Ja", "&Nein"}},
      {MB_RETRYCANCEL, {"Wiederholen", "Abbrechen"}},
      {MB_ABORTRETRYIGNORE, {"Abbrechen", "Wiederholen", "Ignorieren"}},
  };
  // The texts are compared in the order the driver reports them for each box type.
  for (const auto& c : cases) EXPECT_EQ(TestDriver::MessageBoxButtonTexts(c.type), c.texts) << c.type;
}

TEST_F(MessageBoxTest, CaptionIsTheApplicationsNameUnlessGiven) {
  // With no application object the caption falls back to Ardenta, and an MB_OK box answers IDOK.
  EXPECT_EQ(MessageBox(nullptr, "a", nullptr, MB_OK), IDOK);
  {
    TApplication app("Hallenplaner");
    MessageBox(nullptr, "b", nullptr, MB_OK);
    MessageBox(nullptr, "c", "Unexpected situation", MB_OK | MB_ICONEXCLAMATION);
  }
  const auto& boxes = TestDriver::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Ardenta");
  EXPECT_EQ(boxes[1].caption, "Hallenplaner");
  EXPECT_EQ(boxes[2].caption, "Unexpected situation");
  EXPECT_EQ(boxes[2].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(MessageBoxTest, DriverAnswersByQueueThenScript) {
  TestDriver::QueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(MessageBox(nullptr, "?", nullptr, MB_YESNOCANCEL), IDYES);
  // The queued answer is used once. With the queue empty and no script, these box types answer
  // IDCANCEL.
  EXPECT_EQ(MessageBox(nullptr, "?", nullptr, MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "?", nullptr, MB_RETRYCANCEL), IDCANCEL);
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox& b) { return b.text == "r" ? IDRETRY : IDOK; });
  EXPECT_EQ(MessageBox(nullptr, "r", nullptr, MB_RETRYCANCEL), IDRETRY);
}

TEST_F(MessageBoxTest, MainWindowOwnsBoxesOnlyWhileItExists) {
  TApplication app("Ardenta");
  EXPECT_EQ(AppMainWindow(), nullptr);
  auto* frame = new TFrameWindow(nullptr, "Ardenta", new TWindow);
  app.SetMainWindow(frame);
  // The frame is registered but has no system window until Create, so it does not count as the
  // main window yet.
  EXPECT_EQ(AppMainWindow(), nullptr);  // no system window yet
  ASSERT_TRUE(frame->Create());
  EXPECT_EQ(AppMainWindow(), frame);
  MessageBox(AppMainWindow(), "x", nullptr, MB_OK);
  ASSERT_FALSE(TestDriver::MessageBoxes().empty());
  EXPECT_TRUE(TestDriver::MessageBoxes().back().owned);
  frame->Destroy();
  // Once destroyed, the frame no longer counts as the main window.
  EXPECT_EQ(AppMainWindow(), nullptr);
}

TEST_F(MessageBoxTest, StatusTextNeedsARegisteredBarWithASystemWindow) {
  TApplication app("Ardenta");
  EXPECT_FALSE(AppHasStatusBar());
  EXPECT_FALSE(SetAppStatusText("a"));
  {
    TStatusBar bar(nullptr, TStatusBar::None);
    RegisterAppStatusBar(&bar);
    EXPECT_TRUE(AppHasStatusBar());
    // The bar keeps the text even though the call reports false.
    EXPECT_FALSE(SetAppStatusText("b"));  // not created: cannot repaint
    EXPECT_EQ(bar.GetText(), "b");
    ASSERT_TRUE(bar.Create());
    EXPECT_TRUE(SetAppStatusText("c"));
    EXPECT_EQ(TestDriver::StatusText(bar), "c");
  }
  EXPECT_FALSE(AppHasStatusBar());  // a deleted bar is forgotten
}

}  // namespace
