/*
 * Tests the divided catalog, a list of groups each holding its own items, through its select and
 * edit dialogs. SetUp writes a catalog with three groups (two items, one item, none); scripts
 * queued on the test driver read list 100 (groups, sorted by name) and list 101 (the selected
 * group's items), press buttons and answer the name dialogs, and the tests then check the pair
 * Select returns or Contents after Edit. In edit mode buttons 102 to 110 are shown and OK/Cancel
 * hidden; the tests use 107 to add a group, 108 to rename it, 109 to remove it, 103 to add an
 * item, 104 to rename it, 105 to remove it and 110 to close. Message box replies come from the
 * fixture's answers list.
 */
#include "usr/framework/edcctlgdivided.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "tests/support/ctlgfixture.h"

using namespace ctlgtest;
using TestDriver::ControlState;
using TestDriver::ReadControl;
using Strings = std::vector<std::string>;

namespace {

// Texts of the message boxes shown when a new name is already taken among the groups or among one
// group's items, compared through BoxTexts.
const std::string kGroupTaken = "Eine Gruppe dieses Namens liegt bereits vor.";
const std::string kItemTaken = "Eine Position dieses Namens liegt bereits vor.";

// Types text into edit 100 of the group or item dialog and presses OK.
TestDriver::DialogScript Enter(unsigned resId, const std::string& text) {
  return [resId, text](TDialog& d) {
    // The resource id is checked first, so a script meant for the name dialog fails loudly if
    // another dialog opened.
    EXPECT_EQ(d.GetResId(), resId);
    EXPECT_TRUE(TestDriver::Type(d, 100, text));
    TestDriver::ClickButton(d, IDOK);
  };
}

class DividedList : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    // Stored order is Fenster, Dach, Leer; the dialogs show groups sorted, while Contents keeps
    // stored order with new groups appended.
    WriteDivided({{"Fenster", {"Holz", "Kunststoff"}}, {"Dach", {"Ziegel"}}, {"Leer", {}}});
  }
  // Edit blocks in its modal loop, so the script is queued first; it must leave the dialog
  // running, and button 110 then closes it.
  void EditWith(DividedCatalog& cat, std::function<void(TDialog&)> script) {
    TestDriver::QueueDialog([script](TDialog& d) {
      script(d);
      EXPECT_TRUE(d.IsRunning());
      TestDriver::ClickButton(d, 110);
    });
    cat.Edit();
  }
};

TEST_F(DividedList, SelectPicksAGroupAndOneOfItsItems) {
  DividedCatalog cat(3100);
  TestDriver::QueueDialog([&](TDialog& d) {
    EXPECT_EQ(TestDriver::Caption(d), "Katalog der Bauelemente");
    ControlState groups = ReadControl(d, 100);
    EXPECT_EQ(groups.entries, (Strings{"Dach", "Fenster", "Leer"}));
    // The first sorted group, Dach, is selected, and its only item fills list 101 with the first
    // item selected.
    EXPECT_EQ(groups.selIndex, 0);
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Ziegel"}));
    EXPECT_EQ(ReadControl(d, 101).selIndex, 0);
    // In select mode the edit buttons are all hidden.
    for (int id : {102, 103, 104, 105, 106, 107, 108, 109, 110}) EXPECT_FALSE(ReadControl(d, id).visible) << id;
    EXPECT_EQ(ReadControl(d, 111).image, 22200u);
    for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << fault;

    // A group without items leaves nothing to take.
    TestDriver::SelectEntry(d, 100, "Leer");
    // A group with no items leaves nothing to select, so OK is disabled until another group is
    // chosen.
    EXPECT_TRUE(ReadControl(d, 101).entries.empty());
    EXPECT_FALSE(ReadControl(d, IDOK).enabled);
    // Another group refills the items and selects the first.
    TestDriver::SelectEntry(d, 100, "Fenster");
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Holz", "Kunststoff"}));
    EXPECT_EQ(ReadControl(d, 101).selIndex, 0);
    EXPECT_TRUE(ReadControl(d, IDOK).enabled);
    // A double click on a group does nothing here.
    TestDriver::DoubleClickEntry(d, 100, 1);
    EXPECT_TRUE(d.IsRunning());
    TestDriver::SelectEntry(d, 101, "Kunststoff");
    TestDriver::ClickButton(d, IDOK);
  });
  TEdcCtlgPair* pair = cat.Select();
  ASSERT_NE(pair, nullptr);
  EXPECT_STREQ(pair->group->GetName(), "Fenster");
  EXPECT_STREQ(pair->item->GetName(), "Kunststoff");
  EXPECT_EQ(pair->item->GetList(), pair->group);

  // A double click on an item takes it; Cancel takes nothing.
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::DoubleClickEntry(d, 101, 0); });
  pair = cat.Select();
  ASSERT_NE(pair, nullptr);
  EXPECT_STREQ(pair->item->GetName(), "Ziegel");
  TestDriver::QueueDialog([](TDialog& d) { TestDriver::PressEscape(d); });
  EXPECT_EQ(cat.Select(), nullptr);
}

TEST_F(DividedList, AddedGroupIsNormalisedSelectedAndEmpty) {
  DividedCatalog cat;
  EditWith(cat, [&](TDialog& d) {
    for (int id : {102, 103, 104, 105, 106, 107, 108, 109, 110}) EXPECT_TRUE(ReadControl(d, id).visible) << id;
    for (int id : {IDOK, IDCANCEL}) EXPECT_FALSE(ReadControl(d, id).visible) << id;

    // A blank name is refused by the group dialog itself, which stays open.
    bool stayedOpen = false;
    TestDriver::QueueDialog([&](TDialog& g) {
      EXPECT_EQ(TestDriver::Caption(g), "Gruppe");
      TestDriver::Type(g, 100, "   ");
      TestDriver::ClickButton(g, IDOK);
      stayedOpen = g.IsRunning();
      // Leading and trailing blanks are dropped and the run of inner blanks collapses to one, as
      // the entry below shows.
      TestDriver::Type(g, 100, "  Au\xDF" "en   t\xFC" "ren ");
      TestDriver::ClickButton(g, IDOK);
    });
    EXPECT_TRUE(TestDriver::ClickButton(d, 107));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Wert muss eingegeben, bzw. gew\xE4hlt werden.");

    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Au\xDF" "en t\xFC" "ren", "Dach", "Fenster", "Leer"}));
    // The new group sorts to the front, is selected and has no items, so only adding an item (103)
    // is enabled.
    EXPECT_EQ(ReadControl(d, 100).selIndex, 0);
    EXPECT_TRUE(ReadControl(d, 101).entries.empty());
    EXPECT_TRUE(ReadControl(d, 103).enabled);
    EXPECT_FALSE(ReadControl(d, 104).enabled);
    EXPECT_FALSE(ReadControl(d, 105).enabled);

    TestDriver::QueueDialog(Enter(22000, "Holz"));
    TestDriver::ClickButton(d, 103);
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Holz"}));
    EXPECT_TRUE(ReadControl(d, 104).enabled);
  });
  // Saving and loading into a fresh catalog shows the new group stored last, with the item added
  // to it.
  cat.Save();
  DividedCatalog reread;
  reread.Load();
  EXPECT_EQ(reread.Contents(), (Strings{"Fenster: Holz Kunststoff", "Dach: Ziegel", "Leer:", "Au\xDF" "en t\xFC" "ren: Holz"}));
}

TEST_F(DividedList, TakenNamesAreRefusedWithinTheirList) {
  DividedCatalog cat;
  std::vector<std::string> keptOpen;  // what the refused dialog still shows
  std::vector<unsigned> activeAtBox;
  TestDriver::AnswerMessageBoxes([&](const TestDriver::ShownMessageBox&) {
    // Records which dialog is active when each box appears, 0 when none is.
    activeAtBox.push_back(TDialog::Active() != nullptr ? TDialog::Active()->GetResId() : 0);
    return IDOK;
  });
  auto refuseThenCancel = [&](const std::string& name) {
    return [&, name](TDialog& g) {
      TestDriver::Type(g, 100, name);
      TestDriver::ClickButton(g, IDOK);
      // A non-null handle after OK means the refusal kept the name dialog open; its edit text is
      // kept as typed.
      if (g.GetHandle() != nullptr) keptOpen.push_back(ReadControl(g, 100).text);
      TestDriver::ClickButton(g, IDCANCEL);
    };
  };
  EditWith(cat, [&](TDialog& d) {
    // Renaming "Dach" (selected first) to another group's name with other case
    // and blanks: refused over the open dialog, then cancelled.
    TestDriver::QueueDialog(refuseThenCancel("  FENSTER "));
    // The comparison ignores case and surrounding blanks, so this name collides with "Fenster";
    // after Cancel nothing changes.
    EXPECT_TRUE(TestDriver::ClickButton(d, 108));
    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Dach", "Fenster", "Leer"}));

    // A double click renames too.
    TestDriver::QueueDialog(Enter(22000, "Decke"));
    TestDriver::DoubleClickEntry(d, 100, 0);
    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Decke", "Fenster", "Leer"}));
    EXPECT_EQ(ReadControl(d, 100).selIndex, 0);

    // "Holz" is taken in "Fenster" but free in "Decke".
    TestDriver::QueueDialog(Enter(22000, "holz"));
    TestDriver::ClickButton(d, 103);
    // Item names need only be unique within their own group, so "holz" is accepted in Decke and
    // sorts before "Ziegel" regardless of case.
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"holz", "Ziegel"}));
    TestDriver::SelectEntry(d, 100, "Fenster");
    TestDriver::SelectEntry(d, 101, "Kunststoff");
    TestDriver::QueueDialog(refuseThenCancel(" HOLZ"));
    TestDriver::ClickButton(d, 104);
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Holz", "Kunststoff"}));
  });
  EXPECT_EQ(keptOpen, (Strings{"  FENSTER ", " HOLZ"}));
  EXPECT_EQ(BoxTexts(), (Strings{kGroupTaken, kItemTaken}));
  EXPECT_EQ(activeAtBox, (std::vector<unsigned>{22000u, 22000u})) << "each shown over its dialog";
  // A rename keeps the group in its stored place, and the added item is appended after Ziegel.
  EXPECT_EQ(cat.Contents(), (Strings{"Fenster: Holz Kunststoff", "Decke: Ziegel holz", "Leer:"}));
}

TEST_F(DividedList, RemovingAGroupWithItemsAsksTwice) {
  DividedCatalog cat;
  EditWith(cat, [&](TDialog& d) {
    struct Case { const char* group; std::vector<int> answers; size_t asked; bool removed; };
    // The first box always asks; only a group with items asks a second time with No as default, so
    // a No at either step keeps the group and empty Leer goes after one Yes.
    const Case cases[] = {
        {"Fenster", {IDNO}, 1, false},
        {"Fenster", {IDYES, IDNO}, 2, false},
        {"Leer", {IDYES}, 1, true},
        {"Fenster", {IDYES, IDYES}, 2, true},
    };
    for (const Case& c : cases) {
      // Clears the boxes of the previous case so the counts below are per case.
      TestDriver::Reset();
      answers = c.answers;
      TestDriver::SelectEntry(d, 100, c.group);
      TestDriver::ClickButton(d, 109);
      const auto& boxes = TestDriver::MessageBoxes();
      ASSERT_EQ(boxes.size(), c.asked) << c.group;
      EXPECT_EQ(boxes[0].text, "Gew\xE4hlte Gruppe beseitigen?");
      EXPECT_EQ(boxes[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));
      if (c.asked == 2) {
        EXPECT_EQ(boxes[1].text, "Gruppe enth\xE4lt Positionen...\nWollen Sie die Gruppe wirklich beseitigen?");
        EXPECT_EQ(boxes[1].type, unsigned(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
      }
      const Strings groups = ReadControl(d, 100).entries;
      EXPECT_EQ(std::find(groups.begin(), groups.end(), c.group) == groups.end(), c.removed) << c.group;
    }
    // The entry before the last removed one is selected, with its items.
    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Dach"}));
    EXPECT_EQ(ReadControl(d, 100).selIndex, 0);
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Ziegel"}));

    // Removing an item asks once.
    TestDriver::Reset();
    answers = {IDYES};
    // Removing an item needs one Yes; with the list empty, its remove button (105) is disabled.
    TestDriver::ClickButton(d, 105);
    EXPECT_TRUE(ReadControl(d, 101).entries.empty());
    EXPECT_FALSE(ReadControl(d, 105).enabled);
    TestDriver::Reset();
    answers = {IDYES};
    TestDriver::ClickButton(d, 109);
    // With the last group gone nothing is selected, so renaming, removing and adding an item are
    // all disabled.
    EXPECT_FALSE(ReadControl(d, 108).enabled);
    EXPECT_FALSE(ReadControl(d, 109).enabled);
    EXPECT_FALSE(ReadControl(d, 103).enabled);
  });
  EXPECT_TRUE(cat.Contents().empty());
}

TEST_F(DividedList, GroupsOfOneNameAreChosenAndRemovedEachByItself) {
  // Two groups share the name Fenster; each list entry must stay tied to its own group instead of
  // a lookup by name.
  WriteDivided({{"Fenster", {"Holz"}}, {"Dach", {"Ziegel"}}, {"Fenster", {"Stahl"}}});
  DividedCatalog cat;
  // Each "Fenster" entry shows its own group's items, and OK takes that group.
  Strings shown;
  for (int index : {1, 2}) {
    TestDriver::QueueDialog([&, index](TDialog& d) {
      EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Dach", "Fenster", "Fenster"}));
      TestDriver::SelectEntry(d, 100, index);
      const Strings items = ReadControl(d, 101).entries;
      ASSERT_EQ(items.size(), 1u);
      shown.push_back(items[0]);
      TestDriver::ClickButton(d, IDOK);
    });
    TEdcCtlgPair* pair = cat.Select();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->item->GetList(), pair->group);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(pair->item->GetName(), shown.back());
  }
  // Which Fenster entry shows which items is not fixed, so only the sorted set of shown items is
  // compared.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (Strings{"Holz", "Stahl"}));

  // Removing the second "Fenster" entry removes the group it shows.
  std::string removedItem;
  EditWith(cat, [&](TDialog& d) {
    answers = {IDYES, IDYES};
    TestDriver::SelectEntry(d, 100, 2);
    removedItem = ReadControl(d, 101).entries.at(0);
    TestDriver::ClickButton(d, 109);
    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Dach", "Fenster"}));
  });
  EXPECT_EQ(cat.Contents().size(), 2u);
  // Only the group shown at entry 2 is removed: its item appears in no remaining line.
  for (const std::string& line : cat.Contents()) EXPECT_EQ(line.find(removedItem), std::string::npos) << line;
}

TEST_F(DividedList, RenamingAGroupToItsOwnNameIsAccepted) {
  DividedCatalog cat;
  EditWith(cat, [&](TDialog& d) {
    TestDriver::SelectEntry(d, 100, "Fenster");
    // The collision check skips the group being renamed, so its own name in another case is
    // accepted with no box; the blank is trimmed and the new case stored.
    TestDriver::QueueDialog(Enter(22000, " fenster"));
    EXPECT_TRUE(TestDriver::ClickButton(d, 108));
    EXPECT_EQ(ReadControl(d, 100).entries, (Strings{"Dach", "fenster", "Leer"}));
    EXPECT_EQ(ReadControl(d, 101).entries, (Strings{"Holz", "Kunststoff"}));
  });
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(cat.Contents(), (Strings{"fenster: Holz Kunststoff", "Dach: Ziegel", "Leer:"}));
}

}  // namespace
