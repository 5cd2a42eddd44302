/*
 * Exercises SimpleCatalog's Select and Edit through the TestDriver. Each test writes a catalogue
 * with WriteSimple, queues a script with QueueDialog, and then calls Select or Edit. That call
 * blocks in the dialog while the queued script drives it by control id, so the script must be
 * queued before the call. Buttons that open an item dialog (resource 22000) take their own nested
 * script, queued just before the click. Message boxes are answered by the fixture and recorded,
 * and BoxTexts returns their texts in the order shown.
 */
#include "usr/framework/edcctlgsimple.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"
#include "tests/support/ctlgfixture.h"

using namespace ctlgtest;
using TestDriver::ControlState;
using TestDriver::ReadControl;

namespace {

// Types name into the item dialog and presses OK.
TestDriver::DialogScript EnterName(const std::string& name) {
  // The name is captured by value, so the script still holds it after EnterName returns. The
  // resource check catches a script that runs in the wrong dialog.
  return [name](TDialog& d) {
    EXPECT_EQ(d.GetResId(), 22000u);
    EXPECT_TRUE(TestDriver::Type(d, 100, name));
    TestDriver::ClickButton(d, IDOK);
  };
}

// Fixture for the catalogue-dialog tests; EditWith wraps a script so it ends the edit the same way
// every time.
class SimpleList : public CatalogTest {
 protected:
  // Runs Edit with script as the catalogue dialog's user.
  void EditWith(SimpleCatalog& cat, std::function<void(TDialog&)> script) {
    // After the script, the dialog must still be running, so a script that closed it by itself
    // fails here. Clicking 105 then ends the edit so that cat.Edit() returns.
    TestDriver::QueueDialog([script](TDialog& d) {
      script(d);
      EXPECT_TRUE(d.IsRunning()) << "the script leaves the dialog open";
      TestDriver::ClickButton(d, 105);
    });
    cat.Edit();
  }
};

// The file holds Gamma, alpha, Beta, and the list shows them as alpha, Beta, Gamma, so the sort
// ignores case. Each case selects Beta and then ends the dialog in its own way. OK and Enter
// return Beta, the double click on index 2 returns Gamma, and the three cancelling ways return
// null.
TEST_F(SimpleList, SelectShowsTheItemsSortedAndReturnsTheChosenOne) {
  WriteSimple({"Gamma", "alpha", "Beta"});
  struct Case {
    const char* how;
    std::function<void(TDialog&)> end;
    // A null result means the case ends without a choice.
    const char* result;  // null: none
  };
  const Case cases[] = {
      {"OK", [](TDialog& d) { EXPECT_TRUE(TestDriver::ClickButton(d, IDOK)); }, "Beta"},
      {"Enter", [](TDialog& d) { TestDriver::PressEnter(d); }, "Beta"},
      {"double click", [](TDialog& d) { EXPECT_TRUE(TestDriver::DoubleClickEntry(d, 100, 2)); }, "Gamma"},
      {"Cancel", [](TDialog& d) { EXPECT_TRUE(TestDriver::ClickButton(d, IDCANCEL)); }, nullptr},
      {"Escape", [](TDialog& d) { TestDriver::PressEscape(d); }, nullptr},
      {"close box", [](TDialog& d) { TestDriver::PressCloseBox(d); }, nullptr},
  };
  // One catalogue serves all six cases, so Select runs again on a catalogue that is already
  // loaded.
  SimpleCatalog cat(2520);
  for (const Case& c : cases) {
    // c is captured by reference; the script runs inside cat.Select() in the same iteration, while
    // c is still current.
    TestDriver::QueueDialog([&](TDialog& d) {
      const ControlState list = ReadControl(d, 100);
      EXPECT_EQ(list.entries, (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
      EXPECT_EQ(list.selIndex, 0) << "the first entry is preselected";
      EXPECT_EQ(TestDriver::Caption(d), "Katalog der Warmluftaggregate");
      EXPECT_TRUE(ReadControl(d, IDOK).enabled);
      // In selection mode the editing buttons are both hidden and disabled.
      for (int id : {102, 103, 104, 105}) {
        EXPECT_FALSE(ReadControl(d, id).visible) << id;
        EXPECT_FALSE(ReadControl(d, id).enabled) << id;
      }
      EXPECT_FALSE(ReadControl(d, 101).visible);
      EXPECT_EQ(ReadControl(d, 106).image, 22200u);
      // Each string from TextFaults is reported as a separate failure.
      for (const std::string& fault : TestDriver::TextFaults(d)) ADD_FAILURE() << fault;
      EXPECT_TRUE(TestDriver::SelectEntry(d, 100, "Beta"));
      c.end(d);
    });
    TEdcCtlgItem* chosen = cat.Select();
    if (c.result == nullptr) {
      EXPECT_EQ(chosen, nullptr) << c.how;
    } else {
      ASSERT_NE(chosen, nullptr) << c.how;
      EXPECT_STREQ(chosen->GetName(), c.result) << c.how;
      // Pointer identity with FindItem shows that Select hands back the catalogue's own item.
      EXPECT_EQ(chosen, cat.FindItem(c.result, true, nullptr)) << "the catalogue's own item";
    }
  }
  // None of the six rounds may show a message box.
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 0u);
}

TEST_F(SimpleList, SelectWithoutAnythingToChoose) {
  // An empty catalogue: OK is disabled, Cancel gives none.
  WriteSimple({});
  SimpleCatalog empty;
  bool okEnabled = true;
  TestDriver::QueueDialog([&](TDialog& d) {
    okEnabled = ReadControl(d, IDOK).enabled;
    // ClickButton returns false for the disabled OK, so the script can only cancel.
    EXPECT_FALSE(TestDriver::ClickButton(d, IDOK));
    TestDriver::ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(empty.Select(), nullptr);
  EXPECT_FALSE(okEnabled);
  // An empty file still counts as loaded.
  EXPECT_TRUE(empty.IsLoaded());

  // No file: the message, no dialog.
  std::filesystem::remove(root / "Katalogy" / ".Simple.arc");
  SimpleCatalog missing;
  // The dialog count is taken here so that the later checks show no new dialog was opened.
  const size_t dialogs = TestDriver::Dialogs().size();
  EXPECT_EQ(missing.Select(), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Katalog liegt nicht vor."}));
  EXPECT_EQ(TestDriver::Dialogs().size(), dialogs);

  // A damaged file: the exception stays pending for the caller, no dialog, no message.
  std::ofstream(root / "Katalogy" / ".Simple.arc") << "junk";
  SimpleCatalog damaged;
  EXPECT_EQ(damaged.Select(), nullptr);
  EXPECT_TRUE(CdeFailed());
  EXPECT_EQ(TestDriver::Dialogs().size(), dialogs);
  // The one box counted is the "not available" message from the missing-file case; the damaged
  // file adds none.
  EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u);
  // Resetting CdeXs clears the pending failure that CdeFailed reported.
  CdeXs = CdeXSTATE{};
}

TEST_F(SimpleList, EditStartsANewCatalogueAndAddedItemsAreSaved) {
  SimpleCatalog cat(0);
  // The single Yes answers the "not available, make a new one?" question that Edit asks for the
  // missing catalogue.
  answers = {IDYES};  // 22103: make a new catalogue
  EditWith(cat, [&](TDialog& d) {
    EXPECT_EQ(TestDriver::Caption(d), "Katalog") << "the resource's caption";
    EXPECT_TRUE(ReadControl(d, 100).entries.empty());
    EXPECT_TRUE(ReadControl(d, 102).enabled);
    EXPECT_FALSE(ReadControl(d, 103).enabled);
    EXPECT_FALSE(ReadControl(d, 104).enabled);
    for (int id : {IDOK, IDCANCEL}) EXPECT_FALSE(ReadControl(d, id).visible);
    EXPECT_TRUE(ReadControl(d, 101).visible);

    // Leading, trailing and repeated blanks are collapsed, so this item is listed as "Zweites
    // Teil".
    TestDriver::QueueDialog(EnterName("  Zweites   Teil "));
    EXPECT_TRUE(TestDriver::ClickButton(d, 102));
    TestDriver::QueueDialog(EnterName("Erstes"));
    EXPECT_TRUE(TestDriver::ClickButton(d, 102));
    // A cancelled item dialog adds nothing.
    TestDriver::QueueDialog([](TDialog& item) {
      TestDriver::Type(item, 100, "Drittes");
      TestDriver::ClickButton(item, IDCANCEL);
    });
    TestDriver::ClickButton(d, 102);

    const ControlState list = ReadControl(d, 100);
    // The list is sorted, so "Erstes" comes first; index 0 is selected because it is the item
    // added last.
    EXPECT_EQ(list.entries, (std::vector<std::string>{"Erstes", "Zweites Teil"}));
    EXPECT_EQ(list.selIndex, 0) << "the added item is selected";
    EXPECT_TRUE(ReadControl(d, 103).enabled);
    EXPECT_TRUE(ReadControl(d, 104).enabled);
  });
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Katalog liegt nicht vor.\nNeuen Katalog bilden?"}));
  cat.Save();

  SimpleCatalog reread;
  reread.Load();
  // The file keeps insertion order, unlike the sorted list.
  EXPECT_EQ(reread.Names(), (std::vector<std::string>{"Zweites Teil", "Erstes"})) << "new items go to the end";

  // Answered No: nothing is shown and nothing is loaded.
  std::filesystem::remove(root / "Katalogy" / ".Simple.arc");
  std::filesystem::remove(root / "Katalogy" / ".Simple.bak");
  SimpleCatalog refused;
  const size_t dialogs = TestDriver::Dialogs().size();
  // Edit asks again; the test expects no dialog and nothing loaded.
  refused.Edit();
  EXPECT_EQ(TestDriver::Dialogs().size(), dialogs);
  EXPECT_FALSE(refused.IsLoaded());
}

// A taken name is refused over the item dialog, which stays open with what was
// typed until the name is changed or the edit cancelled; for a new item and a
// changed one alike.
TEST_F(SimpleList, ATakenNameKeepsTheItemDialogOpenWithWhatWasTyped) {
  WriteSimple({"Alpha", "Beta", "Gamma Ray"});
  SimpleCatalog cat;
  std::vector<unsigned> activeAtBox;
  // For each box, records the resource id of the running active dialog, or 0 if there is none.
  TestDriver::AnswerMessageBoxes([&](const TestDriver::ShownMessageBox&) {
    activeAtBox.push_back(TDialog::Active() != nullptr && TDialog::Active()->IsRunning() ? TDialog::Active()->GetResId() : 0);
    return IDOK;
  });
  // Types name, presses OK, and tells whether the dialog stayed open showing it.
  auto refused = [](TDialog& item, const std::string& name) {
    EXPECT_TRUE(TestDriver::Type(item, 100, name));
    TestDriver::ClickButton(item, IDOK);
    // True only if the item dialog still has a window and field 100 still shows exactly the typed
    // text.
    return item.GetHandle() != nullptr && ReadControl(item, 100).text == name;
  };
  EditWith(cat, [&](TDialog& d) {
    // Added under a taken name in other case and blanks, then renamed.
    TestDriver::QueueDialog([&](TDialog& item) {
      // " gamma   RAY" collides with "Gamma Ray" once case is ignored and blanks are collapsed.
      EXPECT_TRUE(refused(item, " gamma   RAY"));
      EXPECT_TRUE(refused(item, "BETA"));
      EXPECT_TRUE(TestDriver::Type(item, 100, "Delta"));
      TestDriver::ClickButton(item, IDOK);
      EXPECT_EQ(item.GetHandle(), nullptr);
    });
    EXPECT_TRUE(TestDriver::ClickButton(d, 102));
    // After two refusals, "Delta" is accepted and appears in sorted position.
    EXPECT_EQ(ReadControl(d, 100).entries, (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma Ray"}));

    // Changed to a taken name, then cancelled: nothing changes.
    TestDriver::SelectEntry(d, 100, "Beta");
    TestDriver::QueueDialog([&](TDialog& item) {
      EXPECT_TRUE(refused(item, "ALPHA"));
      TestDriver::ClickButton(item, IDCANCEL);
    });
    // Double clicking index 1 opens the item dialog to change Beta, which stays selected after the
    // cancel.
    EXPECT_TRUE(TestDriver::DoubleClickEntry(d, 100, 1));
    EXPECT_EQ(ReadControl(d, 100).entries, (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma Ray"}));

    // Its own name in other case is no collision.
    TestDriver::QueueDialog(EnterName("beta"));
    // Button 103 changes the selected Beta; renaming it to "beta" matches only its own name, so it
    // is accepted.
    TestDriver::ClickButton(d, 103);
    EXPECT_EQ(ReadControl(d, 100).entries[1], "beta");
    EXPECT_EQ(ReadControl(d, 100).selIndex, 1) << "the changed item is selected";
  });
  const std::string taken = "Eine Position dieses Namens liegt bereits vor.";
  // Three refusals: two while adding and one while changing.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{taken, taken, taken}));
  EXPECT_EQ(activeAtBox, (std::vector<unsigned>{22000u, 22000u, 22000u})) << "shown over the item dialog";
  for (const auto& b : TestDriver::MessageBoxes()) {
    EXPECT_EQ(b.type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(b.owned);
  }
  // In file order, the renamed item stays second and Delta follows the original three.
  EXPECT_EQ(cat.Names(), (std::vector<std::string>{"Alpha", "beta", "Gamma Ray", "Delta"}))
      << "the changed item keeps its place, the new one is appended";
}

TEST_F(SimpleList, RemovingKeepsTheSelectionNearItsPlace) {
  WriteSimple({"A", "B", "C", "D"});
  SimpleCatalog cat;
  EditWith(cat, [&](TDialog& d) {
    // Answered No: nothing goes.
    answers = {IDNO};
    TestDriver::SelectEntry(d, 100, 1);
    TestDriver::ClickButton(d, 104);
    EXPECT_EQ(ReadControl(d, 100).entries.size(), 4u);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(TestDriver::MessageBoxes()[0].text, "Gew\xE4hlte Position beseitigen?");
    EXPECT_EQ(TestDriver::MessageBoxes()[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));

    answers = {IDNO, IDYES, IDYES, IDYES, IDYES};
    struct Step { int select; std::vector<std::string> left; int sel; };
    // Trace: from A B C D, removing index 1 leaves A C D with C, the entry that moved up, at 1.
    // Removing index 2, the last, selects index 1. Removing index 0 twice empties the list and the
    // selection becomes -1.
    const Step steps[] = {
        {1, {"A", "C", "D"}, 1},  // the entry that moved up
        {2, {"A", "C"}, 1},       // the last: the one before
        {0, {"C"}, 0},
        {0, {}, -1},
    };
    for (const Step& s : steps) {
      if (s.select >= 0) TestDriver::SelectEntry(d, 100, s.select);
      TestDriver::ClickButton(d, 104);
      const ControlState list = ReadControl(d, 100);
      EXPECT_EQ(list.entries, s.left);
      EXPECT_EQ(list.selIndex, s.sel);
    }
    // With the list empty, only adding (102) stays enabled.
    EXPECT_FALSE(ReadControl(d, 103).enabled);
    EXPECT_FALSE(ReadControl(d, 104).enabled);
    EXPECT_TRUE(ReadControl(d, 102).enabled);
  });
  EXPECT_TRUE(cat.Names().empty());
}

// In edit mode Enter and Escape leave the dialog running; only the close box ends it, and nothing
// is reported.
TEST_F(SimpleList, EditModeClosesOnlyByItsButtonOrTheCloseBox) {
  WriteSimple({"A"});
  SimpleCatalog cat;
  bool openAfterKeys = false;
  TestDriver::QueueDialog([&](TDialog& d) {
    TestDriver::PressEnter(d);
    TestDriver::PressEscape(d);
    openAfterKeys = d.IsRunning();
    TestDriver::PressCloseBox(d);
  });
  cat.Edit();
  EXPECT_TRUE(openAfterKeys);
  ASSERT_FALSE(TestDriver::Dialogs().empty());
  // leftOpen false shows the close box really ended the dialog.
  EXPECT_FALSE(TestDriver::Dialogs().back().leftOpen);
  EXPECT_EQ(cat.Names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(reports, 0);
}

TEST_F(SimpleList, AFailingItemFactoryIsReportedAndChangesNothing) {
  WriteSimple({"A", "B"});
  SimpleCatalog cat;
  EditWith(cat, [&](TDialog& d) {
    // failCreate makes item creation fail for both the add button (102) and the change button
    // (103).
    cat.failCreate = true;
    TestDriver::SelectEntry(d, 100, 1);
    for (int button : {102, 103}) {
      EXPECT_TRUE(TestDriver::ClickButton(d, button));
      // The dialog handles each failure itself: it is reported (reports reaches 2), no failure
      // stays pending and the list is unchanged.
      EXPECT_FALSE(CdeFailed()) << "taken by the dialog";
      EXPECT_EQ(ReadControl(d, 100).entries, (std::vector<std::string>{"A", "B"}));
    }
    EXPECT_EQ(reports, 2);
    cat.failCreate = false;
  });
  EXPECT_EQ(cat.Names(), (std::vector<std::string>{"A", "B"}));

  // While reading the file: the failure passes to the caller; nothing is shown.
  SimpleCatalog reading;
  reading.failCreate = true;
  const size_t dialogs = TestDriver::Dialogs().size();
  EXPECT_EQ(reading.Select(), nullptr);
  EXPECT_TRUE(CdeFailed());
  EXPECT_EQ(CdeXs.pending, XALLOC);
  EXPECT_EQ(TestDriver::Dialogs().size(), dialogs);
  EXPECT_FALSE(reading.IsLoaded());
  // Resetting CdeXs clears the pending XALLOC failure.
  CdeXs = CdeXSTATE{};
}

TEST_F(SimpleList, EntriesOfOneNameAreChosenAndRemovedEachByItself) {
  // Two entries share the name "Holz", so each must be told apart by its item, not its name.
  WriteSimple({"Holz", "Ziegel", "Holz"});
  SimpleCatalog cat;
  TEdcCtlgItem* chosen[2] = {};
  for (int index : {0, 1}) {
    TestDriver::QueueDialog([index](TDialog& d) {
      EXPECT_EQ(ReadControl(d, 100).entries, (std::vector<std::string>{"Holz", "Holz", "Ziegel"}));
      EXPECT_TRUE(TestDriver::SelectEntry(d, 100, index));
      TestDriver::ClickButton(d, IDOK);
    });
    chosen[index] = cat.Select();
    ASSERT_NE(chosen[index], nullptr);
  }
  // The two list rows map to different items even though the names match.
  EXPECT_NE(chosen[0], chosen[1]);

  // Removing the second entry removes the item it shows, and only that one.
  EditWith(cat, [&](TDialog& d) {
    answers = {IDYES};
    TestDriver::SelectEntry(d, 100, 1);
    TestDriver::ClickButton(d, 104);
    EXPECT_EQ(ReadControl(d, 100).entries, (std::vector<std::string>{"Holz", "Ziegel"}));
  });
  // Only the second Holz is gone: FindItem still finds the first one, and passing chosen[0] as the
  // third argument yields no other.
  EXPECT_EQ(cat.FindItem("Holz", true, nullptr), chosen[0]);
  EXPECT_EQ(cat.FindItem("Holz", true, chosen[0]), nullptr);
}

}  // namespace
