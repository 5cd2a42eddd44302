/*
 * Tests TEdcPopupMenu against a small resource module that is installed for each test and then
 * replaced by ArdentaResources. The popup is built from a menu resource with nested popups,
 * separators, and greyed and checked items. Load replaces or empties it, and CopyMenuItems appends
 * a range of items from one menu to another. TrackAt shows the popup at a client point converted
 * to screen coordinates and delivers the chosen item as a command to the document window. Describe
 * flattens a menu into indented lines so that whole menus can be compared at once.
 */
#include "usr/framework/edcpopup.h"

#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/window.h"

#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

// The expected Describe lines show that the third field gives the nesting depth under the
// preceding popup, the fourth greys the item and the fifth checks it; menu 31 has a single item.
const ResMenuData kMenus[] = {
  {30, ResMenuItem::Command, 0, 0, 0, 301, "&Eins"},
  {30, ResMenuItem::Command, 0, 1, 0, 302, "&Zwei"},
  {30, ResMenuItem::Separator, 0, 0, 0, 0, ""},
  {30, ResMenuItem::Popup, 0, 0, 0, 0, "&Mehr"},
  {30, ResMenuItem::Command, 1, 0, 1, 311, "Dr&ei"},
  {30, ResMenuItem::Popup, 1, 0, 0, 0, "&Tiefer"},
  {30, ResMenuItem::Command, 2, 1, 0, 321, "&Vier"},
  {30, ResMenuItem::Command, 0, 0, 0, 303, "&F\xFCnf"},
  {31, ResMenuItem::Command, 0, 0, 0, 401, "Allein"},
};
// Only menus are supplied; every other table is null with a count of 0.
const ResModule kModule = {"Test", nullptr, 0, kMenus, sizeof kMenus / sizeof kMenus[0], nullptr, 0, nullptr, 0};

// Items of a menu, one line each, indented by depth: "text id flags".
void Describe(const TMenu& m, int depth, std::vector<std::string>& out) {
  for (int i = 0; i < m.GetMenuItemCount(); ++i) {
    unsigned state = m.GetMenuState(i, MF_BYPOSITION);
    char text[64];
    m.GetMenuString(i, text, sizeof text, MF_BYPOSITION);
    std::string line(depth * 2, ' ');
    // Popups and separators carry no command id and print as 0. The state is masked to grey (1),
    // check (8), popup (16) and separator (2048), which gives lines like " 0 2048" for a
    // separator.
    line += std::string(text) + " " + std::to_string(m.GetMenuItemID(i) == MENU_FAILED ? 0 : m.GetMenuItemID(i)) +
            " " + std::to_string(state & (MF_GRAYED | MF_CHECKED | MF_SEPARATOR | MF_POPUP));
    out.push_back(line);
    // Recurses one level deeper for each submenu, adding two spaces of indent each time.
    if (state & MF_POPUP) Describe(*m.GetSubMenu(i), depth + 1, out);
  }
}

std::vector<std::string> Describe(const TMenu& m) {
  std::vector<std::string> out;
  Describe(m, 0, out);
  return out;
}

class Doc : public TWindow {
 public:
  std::vector<unsigned> commands;
  bool EvCommand(unsigned id, HWND, unsigned) override { commands.push_back(id); return true; }
  // Records each command it receives, and its enabler disables only id 302.
  void EvCommandEnable(TCommandEnabler& ce) override { ce.Enable(ce.GetId() != 302); }
};

class PopupMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(kModule);
    TestDriver::AnswerMessageBoxes(nullptr);
  }
  void TearDown() override {
    UseResources(ArdentaResources);
    TestDriver::Stop();
    TestDriver::Reset();
  }
};

TEST_F(PopupMenu, ReproducesTheResourceWithNestedPopupsAndStates) {
  TEdcPopupMenu popup(30);
  ASSERT_NE(popup.GetHandle(), nullptr);
  TMenu direct(30);
  EXPECT_EQ(Describe(*popup.GetHandle()), Describe(direct));
  // Zwei and Vier are greyed (1), Dr&ei is checked (8), and the nested popups produce the deeper
  // indents.
  EXPECT_EQ(Describe(*popup.GetHandle()), (std::vector<std::string>{
      "&Eins 301 0", "&Zwei 302 1", " 0 2048",
      "&Mehr 0 16", "  Dr&ei 311 8", "  &Tiefer 0 16", "    &Vier 321 1", "&F\xFCnf 303 0"}));
}

TEST_F(PopupMenu, LoadReplacesOrEmpties) {
  TEdcPopupMenu popup(30);
  popup.Load(31);
  EXPECT_EQ(Describe(*popup.GetHandle()), (std::vector<std::string>{"Allein 401 0"}));
  popup.Load(0);
  EXPECT_EQ(popup.GetHandle()->GetMenuItemCount(), 0);
  // An unknown id leaves the popup empty, both after Load and in the constructor.
  popup.Load(4711);  // no such menu: stays empty
  EXPECT_EQ(popup.GetHandle()->GetMenuItemCount(), 0);
  TEdcPopupMenu none(4711);
  EXPECT_EQ(none.GetHandle()->GetMenuItemCount(), 0);
}

TEST_F(PopupMenu, CopiesARangeOfItems) {
  TMenu src(30), dest;
  // Copies positions 1 to 2, so both ends of the range are included: Zwei and the separator.
  TEdcPopupMenu::CopyMenuItems(&dest, &src, 1, 2);
  EXPECT_EQ(Describe(dest), (std::vector<std::string>{"&Zwei 302 1", " 0 2048"}));
  // Positions 4 to 10 clip to the last item, position 4, which is appended after the two copied
  // before.
  TEdcPopupMenu::CopyMenuItems(&dest, &src, 4, 10);  // ends at the last item
  EXPECT_EQ(dest.GetMenuItemCount(), 3);
  EXPECT_EQ(dest.GetMenuItemID(2), 303u);
}

TEST_F(PopupMenu, TrackAtShowsAtTheScreenPointAndSendsTheChoiceToTheDocument) {
  TApplication app("Ardenta");
  auto* doc = new Doc;
  app.SetMainWindow(new TDecoratedFrame(nullptr, "Ardenta", doc));
  ASSERT_TRUE(app.GetMainWindow()->Create());
  TEdcPopupMenu popup(30);

  // The queued choice is what the tracked menu returns. TrackAt makes the item with id 303 the
  // default, which is position 4, and the choice reaches the document only once the posted
  // messages are processed.
  TestDriver::QueuePopupMenuChoice(311);
  popup.TrackAt(TPoint(10, 20), 303);
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  TPoint screen(10, 20);
  doc->ClientToScreen(screen);
  EXPECT_EQ(TestDriver::PopupMenus()[0].at, screen);
  EXPECT_EQ(popup.GetHandle()->GetMenuDefaultItem(true), 4);
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands, (std::vector<unsigned>{311}));

  // No item has id 999, so the default is cleared to -1, and with no queued choice the menu is
  // dismissed without sending a command.
  popup.TrackAt(TPoint(0, 0), 999);  // dismissed; no item carries 999
  EXPECT_EQ(popup.GetHandle()->GetMenuDefaultItem(true), -1);
  TestDriver::ProcessMessages();
  EXPECT_EQ(doc->commands.size(), 1u);
}

TEST(PopupMenuDeathTest, TrackAtNeedsTheMainAndDocumentWindows) {
  // The first case has no main window at all; the second has a main frame built without a client
  // window.
  EXPECT_DEATH(
      {
        TestDriver::Stop();
        TApplication app("Ardenta");
        TEdcPopupMenu(0).TrackAt(TPoint(0, 0), 0);
      },
      "Assertion failed: frm != NULL");
  EXPECT_DEATH(
      {
        TestDriver::Stop();
        TApplication app("Ardenta");
        app.SetMainWindow(new TFrameWindow(nullptr, "Ardenta"));
        TEdcPopupMenu(0).TrackAt(TPoint(0, 0), 0);
      },
      "Assertion failed: win != NULL");
}

}  // namespace
