/*
 * Each start runs in a death-test child: SetupApplication, at the end of the file, registers
 * title, icon, bars, menu and a ProbeDoc as the chosen scenario asks, and OwlMain then runs the
 * program. ProbeDoc inspects the running frame from its idle handler and records every condition
 * that fails in `failures` through CHECK. It then ends the run, and RunStart checks the return
 * code, the start path and the cleared main window. The child exits 0 only when every check held,
 * so the test reads one exit code for all of them.
 */
#include "usr/framework/edcapp.h"
#include "lib/message.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// Each start runs in a child process of its own: the registry is filled once
// per program run. A child checks what it sees and exits 0 when all held.
namespace {

// Set by RunStart before OwlMain and read later by SetupApplication and ProbeDoc; kNoDocument
// registers no document window, so the start must end with the framework's assertion.
enum Scenario { kFull, kBare, kNoDocument };
Scenario scenario = kFull;
// Filled by SetupApplication from the path the framework passes; RunStart compares it with
// /proc/self/exe.
std::string startPath;
std::vector<std::string> failures;
// Both bars are kept so that Probe can compare them with what the framework registered and laid
// out.
TStatusBar* statusBar = nullptr;
TControlBar* toolBar = nullptr;
// Longer than the 31 characters the title setter keeps (see
// TitleSetterSaysWhetherTheWholeTitleFitted), so the bare start expects its first 31 characters.
const char kLongTitle[] = "Ardenta Hallenheizung Planung 1234567890";  // 40 characters

// Records instead of aborting, so that every check runs and all failures are printed before the
// child exits.
#define CHECK(cond) \
  do { if (!(cond)) failures.push_back(std::string(#cond) + " (line " + std::to_string(__LINE__) + ")"); } while (0)

// One gadget per entry of toolbar resource 1000: a separator or a button with the entry's bitmap
// and command; Probe expects 10 buttons among them.
TControlBar* BuildBar() {
  auto* bar = new TControlBar;
  ResToolBar res;
  LoadToolBarResource(1000, res);
  for (const ResToolBarGadget& g : res.gadgets)
    bar->Insert(g.separator ? static_cast<TGadget*>(new TSeparatorGadget) : new TButtonGadget(g.bitmap, g.command));
  return bar;
}

// The test's document window: looks at the running frame on its second idle
// call (after every bar had its enabling pass), then closes the program.
class ProbeDoc : public TWindow {
 public:
  // Returning true on the first call asks for another idle call; the probe runs once, on the
  // second.
  bool IdleAction(long count) override {
    if (count == 0) return true;
    if (!probed_) {
      probed_ = true;
      Probe();
      // Under tools/screenshot.sh the application ends the run itself.
      // The bare start ends the run with a code of 7, which the main function
      // does not pass on.
      if (scenario == kBare) TApplication::Current()->PostQuitMessage(7);
      else if (!std::getenv("ARD_SCREENSHOT")) PostMessage(WM_COMMAND, 20001, 0);
    }
    // No further idle work is wanted after the probe.
    return false;
  }
  // 20001 is the command IdleAction posts; closing the window ends the message loop. Every id
  // counts as handled.
  bool EvCommand(unsigned id, HWND, unsigned) override {
    if (id == 20001) CloseWindow();
    return true;
  }
  // The only commands enabled: Probe expects {21011, 1525} among the tool buttons and only 20001
  // among the menu's 21 commands.
  void EvCommandEnable(TCommandEnabler& ce) override {
    if (ce.GetId() == 21011 || ce.GetId() == 1525 || ce.GetId() == 20001) ce.Enable(true);
  }

 private:
  void Probe();
  bool probed_ = false;
};

void ProbeDoc::Probe() {
  // The main window must be a decorated frame; without it the rest of the checks cannot run, hence
  // the early return.
  auto* frame = dynamic_cast<TDecoratedFrame*>(TApplication::Current()->GetMainWindow());
  CHECK(frame != nullptr);
  if (!frame) return;
  CHECK(GetAppDocumentWin() == this);
  CHECK(frame->GetClientWindow() == this);
  CHECK(AppMainWindow() == frame);
  if (scenario == kFull) {
    CHECK(TestDriver::Caption(*frame) == "Ardenta");
    CHECK(std::string(TApplication::Current()->GetName()) == "Ardenta");
    CHECK(frame->GetIconId() == 1030u);
    int commands = 0, enabled = 0;
    for (const auto& it : TestDriver::MenuItems(*frame)) {
      commands += it.id != 0;
      enabled += it.enabled && it.id != 0;
    }
    CHECK(commands == 21);
    CHECK(enabled == 1);  // only 20001 of the menu's commands
    int buttons = 0;
    std::set<unsigned> on;
    for (const auto& b : TestDriver::ToolButtons(*toolBar)) {
      buttons += !b.separator;
      if (b.enabled) on.insert(b.id);
    }
    CHECK(buttons == 10);
    CHECK(on == (std::set<unsigned>{21011, 1525}));
    CHECK(GetAppBottomBar() == statusBar);
    // ShowStatus formats like printf: "Berechnung %d%%" with 40 gives "Berechnung 40%", and it
    // returns true only with a bottom bar.
    CHECK(ShowStatus("Berechnung %d%%", 40));
    CHECK(TestDriver::StatusText(*statusBar) == "Berechnung 40%");
    // Tool bar above the document, document above the status bar, and the status bar flush with
    // the frame's bottom edge.
    TRect t = toolBar->GetWindowRect(), c = GetWindowRect(), s = statusBar->GetWindowRect(), f = frame->GetWindowRect();
    CHECK(t.bottom <= c.top);
    CHECK(c.bottom <= s.top);
    CHECK(s.bottom == f.bottom);
  } else {
    std::string cut(kLongTitle, 31);
    CHECK(TestDriver::Caption(*frame) == cut);
    CHECK(std::string(TApplication::Current()->GetName()) == cut);
    CHECK(frame->GetMenu() == nullptr);
    CHECK(frame->GetIconId() == 0u);
    CHECK(frame->GetDecorations(TDecoratedFrame::Top).empty());
    CHECK(frame->GetDecorations(TDecoratedFrame::Bottom).empty());
    CHECK(GetAppBottomBar() == nullptr);
    // Without a bottom bar ShowStatus reports false.
    CHECK(!ShowStatus("nichts"));
    CHECK(GetClientRect().Size() == frame->GetClientRect().Size());
  }
  // A message without a caption of its own takes the title.
  ShowMessage("!Datei %s fehlt", "x.sc1");
  // The box's text has no leading "!" and its caption is the application name.
  CHECK(!TestDriver::MessageBoxes().empty());
  if (!TestDriver::MessageBoxes().empty()) {
    const TestDriver::ShownMessageBox& box = TestDriver::MessageBoxes().back();
    CHECK(box.caption == std::string(TApplication::Current()->GetName()));
    CHECK(box.owned);
    CHECK(box.text == "Datei x.sc1 fehlt");
  }
}

// Boxes are answered with IDOK and their text printed, so an unexpected box shows in the test log.
// _Exit skips the usual cleanup, so stderr is flushed first.
int RunStart(Scenario s) {
  scenario = s;
  UseResources(ArdentaResources);
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox& box) {
    std::fprintf(stderr, "box: %s\n", box.text.c_str());
    return IDOK;
  });
  char arg0[] = "Ardenta";
  char* argv[] = {arg0, nullptr};
  // Returns 0 for the bare start too, although it quits with 7.
  int rc = OwlMain(1, argv);
  CHECK(rc == 0);
  char self[PATH_MAX];
  // readlink does not end the text with a null byte, so only n bytes are compared.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  CHECK(n > 0 && startPath == std::string(self, std::size_t(n)));
  CHECK(AppMainWindow() == nullptr);
  for (const std::string& f : failures) std::fprintf(stderr, "failed: %s\n", f.c_str());
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

class EdcAppTest : public ::testing::Test {
 protected:
  // The threadsafe style starts each death-test child from a fresh run of the test binary, so each
  // start begins with an unfilled registry.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EdcAppTest, StartShowsTheRegisteredFrameAndReturnsZero) {
  EXPECT_EXIT(RunStart(kFull), ::testing::ExitedWithCode(0), "");
}

TEST_F(EdcAppTest, BareStartCutsTheTitleAndHasNoBarsMenuOrIcon) {
  EXPECT_EXIT(RunStart(kBare), ::testing::ExitedWithCode(0), "");
}

TEST_F(EdcAppTest, StartWithoutDocumentWindowEndsWithTheAssertion) {
  EXPECT_DEATH(RunStart(kNoDocument), "Assertion failed: appDocumentWin != NULL");
}

// A second registration trips one assertion; asking for the document window before any is
// registered trips the other.
TEST_F(EdcAppTest, DocumentWindowRegistersOnlyOnce) {
  EXPECT_DEATH(
      {
        TestDriver::Stop();
        SetAppDocumentWin(reinterpret_cast<TWindow*>(&failures));
        SetAppDocumentWin(reinterpret_cast<TWindow*>(&failures));
      },
      "Assertion failed: appDocumentWin == NULL");
  EXPECT_DEATH(
      {
        TestDriver::Stop();
        GetAppDocumentWin();
      },
      "Assertion failed: appDocumentWin != NULL");
}

// 31 characters fit and return true; the 40 of kLongTitle do not.
TEST_F(EdcAppTest, TitleSetterSaysWhetherTheWholeTitleFitted) {
  EXPECT_TRUE(SetAppTitle("Ardenta"));
  EXPECT_TRUE(SetAppTitle(std::string(31, 'x').c_str()));
  EXPECT_FALSE(SetAppTitle(kLongTitle));
}

}  // namespace

// Called by the framework at start with the program path. The bare start checks that the long
// title is refused, while Probe still expects it to be shown cut to 31 characters.
void SetupApplication(const char* programPath) {
  startPath = programPath;
  switch (scenario) {
    case kFull:
      SetAppTitle("Ardenta");
      SetAppIcon(1030);
      SetAppTopBar(toolBar = BuildBar());
      SetAppBottomBar(statusBar = new TStatusBar(nullptr, TStatusBar::None));
      SetAppMenu(1000);
      SetAppDocumentWin(new ProbeDoc);
      break;
    case kBare:
      CHECK(!SetAppTitle(kLongTitle));
      SetAppDocumentWin(new ProbeDoc);
      break;
    case kNoDocument:
      SetAppTitle("Ardenta");
      break;
  }
}
