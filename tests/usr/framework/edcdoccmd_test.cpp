/*
 * Tests the document's command handling: the new, open, save, save as, close and exit commands,
 * the recalculation commands, enable states and opening PDF files. Everything runs through
 * TestDriver, which records message boxes, file dialogs and shell commands and plays back answers
 * queued beforehand. SetUp routes the treat hook to CountReport, so reports counts the failures
 * the document reports. TearDown deletes the remaining blocks and sets the path to "". A path of
 * "" is an unnamed new document, and a nullptr path means no document at all.
 */
#include "usr/framework/edcdocument.h"

#include "platform/cmdenabler.h"
#include "tests/support/testdoc.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Incremented by the treat hook once per reported failure; SetUp resets it to zero.
int reports = 0;
void CountReport() { ++reports; }

struct Commands : ::testing::Test {
  TestDoc& d = Fresh();
  void SetUp() override {
    reports = 0;
    SetTreatHook(CountReport);
  }
  void TearDown() override {
    while (d.GetBlocks()) d.DeleteBlocks(d.GetBlocks());
    d.SetPath("");
  }
  // Number of message boxes the driver has recorded so far.
  int Boxes() { return int(TestDriver::MessageBoxes().size()); }
};

TEST_F(Commands, SelectedBlockSeesACommandFirst) {
  auto* a = new TestBlock("A", 1, 1);
  // A handles only this command; the block logs every command it sees, together with its id.
  a->handles = CM_EDCSAVE;
  d.InsertBlocks(a);
  d.Update(0);
  d.SelectBlock(a);
  d.SetPath("/tmp/x.SC1");
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCSAVE);
  EXPECT_EQ(CallLog(), Log{"A.command 20009"}) << "the block hides the document's save";
  CallLog().clear();
  // Save as is not among A's commands, so after the block sees it the document handles it and
  // opens its own file dialog.
  TestDriver::SendCommand(d, CM_EDCSAVEAS);
  ASSERT_FALSE(CallLog().empty());
  EXPECT_EQ(CallLog().front(), "A.command 20011");
  ASSERT_EQ(TestDriver::FileDialogs().size(), 1u) << "unhandled by the block: the document's";
}

TEST_F(Commands, ExitNeverReachesABlockAndClosesOnlyAClosedDocument) {
  // A second document, separate from the fixture's, created and cleaned up inside this test.
  TestDoc other;
  other.Create();
  auto* a = new TestBlock("A", 1, 1);
  other.InsertBlocks(a);
  other.SetPath("");
  other.SetModifiedFlag(true);
  other.SelectBlock(a);
  // Cancel at the save prompt stops the exit. Later, No lets it close the document without saving.
  TestDriver::QueueMessageBoxAnswer(IDCANCEL);
  CallLog().clear();
  EXPECT_TRUE(other.EvCommand(CM_EDCEXIT, nullptr, 0));
  EXPECT_TRUE(CallLog().empty()) << "no block saw it";
  EXPECT_NE(other.GetHandle(), nullptr) << "Cancel in the save prompt keeps the program running";
  EXPECT_NE(other.GetPath(), nullptr);
  TestDriver::QueueMessageBoxAnswer(IDNO);
  other.EvCommand(CM_EDCEXIT, nullptr, 0);
  EXPECT_EQ(other.GetHandle(), nullptr);
  EXPECT_EQ(other.GetPath(), nullptr);
  other.DeleteBlocks(a);
}

TEST_F(Commands, RecalculationCommandsNeedADocument) {
  // A nullptr path means no document. CM_EDCUPDATE is then handled without doing anything, and
  // Level drops to 0.
  d.SetPath(nullptr);
  d.Update(EDC_LAYOUT);
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCUPDATE);
  EXPECT_TRUE(CallLog().empty()) << "handled, nothing done";
  EXPECT_EQ(d.Level(), 0);
  // With an unnamed document the update runs a full recalculation and CM_EDCRECALC a partial one,
  // as shown by the document's first log entry.
  d.SetPath("");
  TestDriver::SendCommand(d, CM_EDCUPDATE);
  ASSERT_FALSE(CallLog().empty());
  EXPECT_EQ(CallLog().front(), "doc.recalc full before");
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCRECALC);
  ASSERT_FALSE(CallLog().empty());
  EXPECT_EQ(CallLog().front(), "doc.recalc partial before");
}

TEST_F(Commands, NewAsksFirstAndKeepsTheOldDocumentOnCancel) {
  d.SetModifiedFlag(true);
  // Cancel at the prompt of a modified document stops before both close and create. Once the flag
  // is cleared, the same command closes and creates an unnamed document titled as shown.
  TestDriver::QueueMessageBoxAnswer(IDCANCEL);
  TestDriver::SendCommand(d, CM_EDCNEW);
  EXPECT_EQ(CallLog(), Log{"new.ask"}) << "no close, no create";
  EXPECT_TRUE(d.IsModified());
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Dokument wurde ver\xE4ndert.\nWollen Sie es speichern?");

  d.SetModifiedFlag(false);
  d.SetPath("/tmp/old.SC1");
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCNEW);
  EXPECT_EQ(CallLog(), (Log{"new.ask", "close", "new.create"}));
  EXPECT_STREQ(d.GetPath(), "");
  EXPECT_STREQ(d.GetTitle(), "neu");
}

TEST_F(Commands, FailedNewLeavesAnEmptyWindowWithoutScrollBars) {
  for (int i = 0; i < 3; ++i) d.InsertBlocks(new TestBlock("A", 6, 9));
  d.Update(0);
  ASSERT_TRUE(d.IsScrollBarEnabled(SB_VERT));
  // Creating the new document raises XALLOC. The handler reports it once and leaves no document
  // and no scroll bars. The window is then painted through the empty-window hook, which paintEmpty
  // counts.
  d.raiseInCreate = XALLOC;
  TestDriver::SendCommand(d, CM_EDCNEW);
  EXPECT_EQ(reports, 1) << "reported by the command handler";
  EXPECT_EQ(d.GetPath(), nullptr);
  EXPECT_FALSE(d.IsScrollBarEnabled(SB_VERT));
  EXPECT_FALSE(d.IsScrollBarEnabled(SB_HORZ));
  d.paintEmpty = 0;
  EXPECT_EQ(TestDriver::Pixel(d, 20, 20), RGB(0, 0, 255));
  EXPECT_GT(d.paintEmpty, 0) << "repainted through the empty-window hook";
}

TEST_F(Commands, AFailedUpdateIsReportedOnceAndNotTriedAgainByItself) {
  auto* a = new TestBlock("A", 6, 9);
  d.InsertBlocks(a);
  // The block raises XFREAD during the full recalculation. After the single report Level is 0, so
  // the later recalculation command does not run it again. Closing the document sets the level
  // back to EDC_LAYOUT.
  a->raiseIn = XFREAD;
  a->raiseOp = "recalc full";
  TestDriver::SendCommand(d, CM_EDCUPDATE);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(d.Level(), 0) << "reported once, not tried again by itself";
  TestDriver::SendCommand(d, CM_EDCRECALC);
  EXPECT_EQ(reports, 1);
  d.CloseDocument();
  EXPECT_EQ(d.Level(), EDC_LAYOUT);
}

TEST_F(Commands, OpenShowsTheFileDialogBeforeTheSavePrompt) {
  d.SetPath("/tmp/old.SC1");
  d.SetModifiedFlag(true);
  // An empty answer is a cancelled dialog; it leaves the modified document alone without asking to
  // save.
  TestDriver::QueueFileDialogAnswer("");
  TestDriver::SendCommand(d, CM_EDCOPEN);
  EXPECT_EQ(Boxes(), 0) << "cancelling the file dialog leaves the document untouched";
  EXPECT_STREQ(d.GetPath(), "/tmp/old.SC1");
  ASSERT_EQ(TestDriver::FileDialogs().size(), 1u);
  const TestDriver::ShownFileDialog& shown = TestDriver::FileDialogs()[0];
  EXPECT_FALSE(shown.save);
  EXPECT_EQ(shown.filterLabel, "SC1 Szenenbeschr.");
  EXPECT_EQ(shown.pattern, "*.sc1");
  EXPECT_EQ(shown.defaultExt, "sc1");
  EXPECT_EQ(shown.flags, 0x8004u | 0x1000u);

  std::size_t dialogsAtPrompt = 0;
  // The box callback records how many file dialogs had been shown when the save prompt came up.
  // Two means the file dialog of this open came before the prompt.
  TestDriver::AnswerMessageBoxes([&](const TestDriver::ShownMessageBox&) {
    dialogsAtPrompt = TestDriver::FileDialogs().size();
    return IDNO;
  });
  // The answer has no extension; the document appends the dialog's default one before closing and
  // loading.
  TestDriver::QueueFileDialogAnswer("/tmp/Werk");
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCOPEN);
  EXPECT_EQ(dialogsAtPrompt, 2u);
  EXPECT_EQ(CallLog(), (Log{"close", "load /tmp/Werk.sc1"})) << "the default extension is added";
  EXPECT_STREQ(d.GetPath(), "/tmp/Werk.sc1");
  EXPECT_FALSE(d.IsModified());
}

TEST_F(Commands, FailingFileDialogReportsAndCountsAsCancel) {
  d.SetPath("/tmp/old.SC1");
  TestDriver::QueueFileDialogAnswer("/" + std::string(300, 'x') + ".SC1");  // no room for it
  // The dialog's failure appears as one message box and is then handled like a cancel.
  TestDriver::SendCommand(d, CM_EDCOPEN);
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Open/SaveAs dialog fails.");
  EXPECT_EQ(TestDriver::MessageBoxes()[0].caption, "Unexpected situation");
  EXPECT_STREQ(d.GetPath(), "/tmp/old.SC1");
  EXPECT_EQ(CallLog(), Log{}) << "nothing closed, nothing loaded";
}

TEST_F(Commands, SavingANewDocumentAsksForItsName) {
  d.SetModifiedFlag(true);
  // An unnamed document turns save into save as; cancelling that dialog keeps the modified flag.
  TestDriver::QueueFileDialogAnswer("");
  TestDriver::SendCommand(d, CM_EDCSAVE);
  EXPECT_TRUE(d.IsModified()) << "a cancelled save-as keeps the document modified";
  ASSERT_FALSE(TestDriver::FileDialogs().empty());
  EXPECT_EQ(TestDriver::FileDialogs().back().flags, 0x8004u | 0x10802u);

  // Close with Yes on an unnamed document leads to save as. Cancelling that dialog keeps the
  // document open.
  TestDriver::QueueMessageBoxAnswer(IDYES);
  TestDriver::QueueFileDialogAnswer("");
  TestDriver::SendCommand(d, CM_EDCCLOSE);
  EXPECT_NE(d.GetPath(), nullptr) << "Yes, then a cancelled save-as: the document stays open";

  TestDriver::QueueFileDialogAnswer("/tmp/Neu.SC1");
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCSAVE);
  EXPECT_EQ(CallLog(), Log{"save /tmp/Neu.SC1"});
  EXPECT_FALSE(d.IsModified());
  EXPECT_STREQ(d.GetTitle(), "Neu");
}

TEST_F(Commands, FailedSavesKeepTheDocumentModified) {
  d.SetPath("/tmp/a.SC1");
  d.SetModifiedFlag(true);
  // raiseInSave makes the document's own save raise XFWRITE. It is reported once, with the file
  // path as the failure's argument.
  d.raiseInSave = XFWRITE;
  TestDriver::SendCommand(d, CM_EDCSAVE);
  EXPECT_TRUE(d.IsModified());
  EXPECT_EQ(reports, 1);
  EXPECT_STREQ(CdeXArg(XFWRITE), "/tmp/a.SC1");

  // A save that fails from the close prompt also keeps the document open, and it is reported a
  // second time.
  TestDriver::QueueMessageBoxAnswer(IDYES);
  CallLog().clear();
  TestDriver::SendCommand(d, CM_EDCCLOSE);
  EXPECT_EQ(CallLog(), Log{"save /tmp/a.SC1"});
  EXPECT_NE(d.GetPath(), nullptr) << "a failed save in the prompt keeps the document";
  EXPECT_EQ(reports, 2);
}

// A save under a new name that fails keeps the earlier name (a new document stays
// unnamed, so that the next save asks for a name again) and the modified flag.
TEST_F(Commands, FailedSaveAsKeepsTheEarlierName) {
  // Runs once unnamed and once named, so both the unnamed path and the earlier name are checked.
  for (const char* earlier : {"", "/tmp/a.SC1"}) {
    d.SetPath(earlier);
    d.SetModifiedFlag(true);
    const std::string title = d.GetTitle();
    d.raiseInSave = XFCREATE;
    reports = 0;
    TestDriver::QueueFileDialogAnswer("/tmp/no/such/b.SC1");
    TestDriver::SendCommand(d, CM_EDCSAVEAS);
    EXPECT_EQ(reports, 1) << earlier;
    EXPECT_STREQ(CdeXArg(XFCREATE), "/tmp/no/such/b.SC1") << earlier;
    EXPECT_STREQ(d.GetPath(), earlier);
    EXPECT_EQ(d.GetTitle(), title);
    EXPECT_TRUE(d.IsModified()) << earlier;

    // Close, Yes: saved again under the earlier name, or asked for one.
    d.raiseInSave = XNULL;
    // Dialog count before closing. Exactly one more is expected only in the unnamed case, where
    // Yes has to ask for a name.
    const std::size_t asked = TestDriver::FileDialogs().size();
    TestDriver::QueueMessageBoxAnswer(IDYES);
    TestDriver::QueueFileDialogAnswer("/tmp/c.SC1");
    CallLog().clear();
    TestDriver::SendCommand(d, CM_EDCCLOSE);
    EXPECT_EQ(CallLog().front(), earlier[0] == 0 ? "save /tmp/c.SC1" : "save /tmp/a.SC1");
    EXPECT_EQ(TestDriver::FileDialogs().size(), asked + (earlier[0] == 0 ? 1 : 0)) << earlier;
    EXPECT_EQ(d.GetPath(), nullptr) << "saved and closed";
    TestDriver::ResetDocumentDriver();
  }
}

TEST_F(Commands, CloseWithNoDropsTheChangesAndScrollsHome) {
  d.SetModifiedFlag(true);
  TestDriver::QueueMessageBoxAnswer(IDNO);
  // Marking EDC_UPDATE obsolete first shows that closing resets the level to EDC_LAYOUT.
  d.MarkObsolete(EDC_UPDATE);
  d.CloseDocument();
  EXPECT_EQ(d.GetPath(), nullptr);
  EXPECT_FALSE(d.IsModified());
  EXPECT_EQ(CallLog(), Log{"close"});
  EXPECT_EQ(d.Level(), EDC_LAYOUT);
  ASSERT_EQ(Boxes(), 1);
  // Only the low byte of the box type is compared, which holds the button set and the icon.
  EXPECT_EQ(TestDriver::MessageBoxes()[0].type & 0xFF, unsigned(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
}

TEST_F(Commands, EnableStatesFollowTheDocumentAndItsBlocks) {
  auto* a = new TestBlock("A", 1, 1);
  d.InsertBlocks(a);
  d.Update(0);
  // Builds an enabler for each id, lets the document answer it, and compares IsEnabled. Failures
  // are tagged with the state name and the id.
  auto check = [&](const char* state, std::initializer_list<std::pair<unsigned, bool>> ids) {
    for (auto [id, enabled] : ids) {
      TCommandEnabler e(id);
      d.EvCommandEnable(e);
      EXPECT_EQ(e.IsEnabled(), enabled) << state << " " << id;
    }
  };
  check("open", {{CM_EDCNEW, true}, {CM_EDCSAVE, true}, {CM_EDCPRINT, true}, {CM_EDCOPENBLOCK, false},
                 {CM_EDCCLOSEBLOCK, false}, {20015, false}, {CM_EDCEXIT, true}});
  d.SelectBlock(a);
  check("selected", {{CM_EDCOPENBLOCK, true}, {CM_EDCENTERBLOCK, true}, {CM_EDCCLOSEBLOCK, false}});
  d.EnterBlock(a);
  check("entered", {{CM_EDCOPENBLOCK, false}, {CM_EDCCLOSEBLOCK, true}});
  TestDriver::SendCommand(d, CM_EDCCLOSEBLOCK);
  EXPECT_EQ(d.GetOpenedBlock(), nullptr);
  // With no document, open stays enabled while save, print and update are disabled.
  d.SetPath(nullptr);
  check("none", {{CM_EDCOPEN, true}, {CM_EDCSAVE, false}, {CM_EDCPRINT, false}, {CM_EDCUPDATE, false}});
  // While paint is locked, enablers go unanswered, commands are not handled and the document
  // refuses to close.
  d.LockPaint(true);
  TCommandEnabler locked(CM_EDCNEW);
  d.EvCommandEnable(locked);
  EXPECT_FALSE(locked.GetHandled()) << "unanswered while printing";
  EXPECT_FALSE(d.EvCommand(CM_EDCNEW, nullptr, 0));
  EXPECT_FALSE(d.CanClose());
  d.LockPaint(false);
}

TEST_F(Commands, PdfDocumentsOpenWithTheDesktopsHandler) {
  // While shell commands are recorded, only names ending in .pdf, in any letter case, are opened.
  // Each becomes xdg-open with the whole path as one separate argument.
  TestDriver::RecordShellCommands(1);
  TEdcDocument::OpenPdfFile(&d, "/tmp/Korvel.PDF");
  TEdcDocument::OpenPdfFile(&d, "/tmp/a.pdf.bak");
  TEdcDocument::OpenPdfFile(&d, "/tmp/noext");
  TEdcDocument::OpenPdfFile(&d, "/tmp/with space; rm -rf x.pdf");
  ASSERT_EQ(TestDriver::ShellCommands().size(), 2u);
  EXPECT_EQ(TestDriver::ShellCommands()[0], (std::vector<std::string>{"xdg-open", "/tmp/Korvel.PDF"}));
  EXPECT_EQ(TestDriver::ShellCommands()[1], (std::vector<std::string>{"xdg-open", "/tmp/with space; rm -rf x.pdf"}))
      << "the name is one argument";
  // With recording off, opening the file shows a message box captioned .pdf.
  TestDriver::RecordShellCommands(0);
  TEdcDocument::OpenPdfFile(&d, "/tmp/Korvel.pdf");
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(TestDriver::MessageBoxes()[0].caption, ".pdf");
  EXPECT_EQ(TestDriver::MessageBoxes()[0].text.substr(0, 20), "Zur Durchsicht des g");
}

}  // namespace
