/*
 * Tests the menu wrapper against string resources and the test driver: menus are loaded from a
 * resource or built item by item, then queried by position or by command, changed, and tracked as
 * popups. The driver records each popup it is asked to show and answers it with the next queued
 * choice. At that moment the owner window's enable handler decides which items are enabled or
 * checked. A chosen command reaches the owner only after the driver processes posted messages,
 * unless the caller asks for the command to be returned instead.
 */
#include "platform/application.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for a menu's owner. It logs each command id it receives and answers the enable query
// for three ids only: it enables one, enables and checks another, and disables a third. Every
// other id goes unanswered.
class Owner : public TWindow {
 public:
  std::vector<unsigned> commands;
  bool EvCommand(unsigned id, HWND, unsigned) override { commands.push_back(id); return true; }
  void EvCommandEnable(TCommandEnabler& ce) override {
    if (ce.GetId() == 21801) ce.Enable(true);
    if (ce.GetId() == 21803) { ce.Enable(true); ce.SetCheck(TCommandEnabler::Checked); }
    if (ce.GetId() == 21805) ce.Enable(false);
  }
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    TestDriver::AnswerMessageBoxes(nullptr);
    ASSERT_TRUE(owner.Create());
  }
  // Stopping and resetting the driver after each test keeps queued popup choices and recorded
  // popups from leaking into the next test.
  void TearDown() override { TestDriver::Stop(); TestDriver::Reset(); }
  TApplication app{"Ardenta"};
  // Declared after app, so the window is built once the application exists and is destroyed before
  // it.
  Owner owner;
};

TEST_F(MenuTest, PopupResourceByPosition) {
  TMenu menu(21750);
  ASSERT_TRUE(menu.IsValid());
  ASSERT_EQ(menu.GetMenuItemCount(), 4);
  char text[256];
  // The return value is the number of characters copied, not counting the terminator.
  EXPECT_EQ(menu.GetMenuString(0, text, sizeof text, MF_BYPOSITION), 7);
  EXPECT_STREQ(text, "\xD6&ffnen");
  EXPECT_EQ(menu.GetMenuString(1, text, 4, MF_BYPOSITION), 3);  // cut to the buffer
  EXPECT_STREQ(text, "&Pl");
  EXPECT_EQ(menu.GetMenuItemID(3), 21001u);
  EXPECT_EQ(menu.GetMenuState(3, MF_BYPOSITION), 0u);
  // Position 4 is one past the last of the four items, so both the state and the id report
  // failure.
  EXPECT_EQ(menu.GetMenuState(4, MF_BYPOSITION), MENU_FAILED);
  EXPECT_EQ(menu.GetMenuItemID(9), MENU_FAILED);
  EXPECT_FALSE(TMenu(4711).IsValid());
}

TEST_F(MenuTest, BuildingAndChangingItems) {
  TMenu sub;
  sub.AppendMenu(MF_STRING, 7, "Sieben");
  sub.AppendMenu(MF_STRING, 8, "Acht");
  TMenu menu;
  menu.AppendMenu(MF_STRING | MF_GRAYED, 5, "F\xFCnf");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_POPUP, sub, "Mehr");
  EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), unsigned(MF_GRAYED));
  EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION), unsigned(MF_SEPARATOR));
  // A popup's state carries its item count shifted up by eight bits. The submenu holds two items,
  // so 2 << 8 is added to MF_POPUP.
  EXPECT_EQ(menu.GetMenuState(2, MF_BYPOSITION), unsigned(MF_POPUP | (2 << 8)));
  // A popup item has no command id of its own.
  EXPECT_EQ(menu.GetMenuItemID(2), MENU_FAILED);
  ASSERT_NE(menu.GetSubMenu(2), nullptr);
  EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(1), 8u);
  EXPECT_EQ(menu.GetMenuState(8, MF_BYCOMMAND), 0u);  // found inside the popup
  // CheckMenuItem returns the item's previous state, which was plain.
  EXPECT_EQ(menu.CheckMenuItem(7, MF_CHECKED), 0u);
  EXPECT_EQ(menu.GetMenuState(7, MF_BYCOMMAND), unsigned(MF_CHECKED));
  // The false selects the item by command. Reading the default back by position gives 0, where the
  // item with command 5 sits.
  EXPECT_TRUE(menu.SetMenuDefaultItem(5, false));
  EXPECT_EQ(menu.GetMenuDefaultItem(true), 0);
  EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
  // Deleting the default item leaves the menu with no default, reported as -1.
  EXPECT_EQ(menu.GetMenuDefaultItem(true), -1);
  EXPECT_EQ(menu.GetMenuItemCount(), 2);
  // Lookup by command reaches into the submenu, which sits at position 1 once the first item is
  // gone. A second delete of the same command finds nothing.
  EXPECT_TRUE(menu.DeleteMenu(7, MF_BYCOMMAND));
  EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemCount(), 1);
  EXPECT_FALSE(menu.DeleteMenu(7, MF_BYCOMMAND));
}

TEST_F(MenuTest, TrackPopupMenuEnablesItemsAndPostsTheChoice) {
  TMenu menu(21750);
  TestDriver::QueuePopupMenuChoice(21803);
  // Without TPM_RETURNCMD the call returns 1 and only posts the choice, so the owner sees nothing
  // until ProcessMessages runs.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, TPoint(30, 40), owner), 1);
  ASSERT_EQ(TestDriver::PopupMenus().size(), 1u);
  const auto& shown = TestDriver::PopupMenus()[0];
  EXPECT_EQ(shown.at, TPoint(30, 40));
  ASSERT_EQ(shown.items.size(), 4u);
  EXPECT_TRUE(shown.items[0].enabled);
  EXPECT_TRUE(shown.items[1].checked);
  EXPECT_FALSE(shown.items[2].enabled);
  EXPECT_FALSE(shown.items[3].enabled);  // unanswered
  EXPECT_TRUE(owner.commands.empty());
  TestDriver::ProcessMessages();
  EXPECT_EQ(owner.commands, (std::vector<unsigned>{21803}));

  TestDriver::QueuePopupMenuChoice(21805);  // disabled: nothing chosen
  EXPECT_EQ(menu.TrackPopupMenu(0, TPoint(0, 0), owner), 0);
  TestDriver::QueuePopupMenuChoice(21801);
  // With TPM_RETURNCMD the chosen id is returned instead of posted, so after the next processing
  // the owner still holds its single command.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, TPoint(0, 0), owner), 21801);
  EXPECT_EQ(menu.TrackPopupMenu(0, TPoint(0, 0), owner), 0);  // dismissed
  TestDriver::ProcessMessages();
  EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(MenuTest, ChoiceInASubmenuIsClickedThroughItsOpenedPopup) {
  TMenu sub;
  sub.AppendMenu(MF_STRING, 7, "Sieben");
  sub.AppendMenu(MF_STRING | MF_GRAYED, 8, "Acht");
  TMenu menu;
  menu.AppendMenu(MF_STRING, 21801, "Eins");
  menu.AppendMenu(MF_POPUP, sub, "Mehr");
  TestDriver::QueuePopupMenuChoice(7);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, TPoint(50, 60), owner), 7);
  TestDriver::QueuePopupMenuChoice(8);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, TPoint(50, 60), owner), 0) << "grayed";
  // Both tracked popups are recorded. The second one's flattened list holds four entries: the
  // popup at index 1 and the grayed submenu item at index 3, one level deep.
  ASSERT_EQ(TestDriver::PopupMenus().size(), 2u);
  const auto& items = TestDriver::PopupMenus()[1].items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[1].popup);
  EXPECT_EQ(items[3].depth, 1);
  EXPECT_FALSE(items[3].enabled);
}

TEST_F(MenuTest, CommandHintIsTheTextAfterTheLineBreak) {
  // The expected text is split into two literals because the letter c that follows the escape is
  // itself a hex digit and would otherwise extend the escape.
  EXPECT_EQ(CommandHint(20035), "Befehl zur R\xFC" "ckkehr ins Dokument");
  EXPECT_EQ(CommandHint(4711), "");
}

}  // namespace
