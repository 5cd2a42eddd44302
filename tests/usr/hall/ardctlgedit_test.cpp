/*
 * Drives the two catalogue editing commands through the test driver. Each test queues the body of
 * a dialog before calling the command. Nested queues answer the group and item dialogs the
 * catalogue dialog opens from its buttons. After the command returns, the saved file is loaded
 * again to check what reached it, and CdeXs.pending must be clear. The inherited fixture supplies
 * dir, reports and WriteUnitTypes.
 */
#include "usr/hall/ardctlgedit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/hallctlgs.h"

namespace {

using TestDriver::ClickButton;
using TestDriver::ReadControl;
using TestDriver::Type;

constexpr char kBlankMsg[] = "Wert muss eingegeben, bzw. gew\xE4hlt werden.";

class CatalogueCommands : public HallCtlgTest {
 protected:
  // Types the texts into the edits of the dialog, in pairs of id and text.
  static void Fill(TDialog& d, std::initializer_list<std::pair<int, const char*>> fields) {
    // Every Type must succeed; a failure reports the control id.
    for (const auto& [id, text] : fields) EXPECT_TRUE(Type(d, id, text)) << id;
  }
  // OK, and whether the dialog closed; a refusal's message must contain part.
  static bool Ok(TDialog& d, const char* part = nullptr) {
    // The count before OK tells whether this OK showed a new box.
    const std::size_t before = TestDriver::MessageBoxes().size();
    ClickButton(d, IDOK);
    // A dialog that closed has accepted the entry.
    if (!IsOpen(d)) return true;
    EXPECT_EQ(TestDriver::MessageBoxes().size(), before + 1);
    // The size check keeps back() from reading an earlier box when no new one appeared.
    if (part && TestDriver::MessageBoxes().size() > before) {
      EXPECT_NE(TestDriver::MessageBoxes().back().text.find(part), std::string::npos)
          << TestDriver::MessageBoxes().back().text;
    }
    return false;
  }
};

TEST_F(CatalogueCommands, NewElementCatalogueIsEditedAndSaved) {
  // Answers yes to the question asked because no catalogue exists yet.
  TestDriver::QueueMessageBoxAnswer(IDYES);  // no catalogue yet: make one
  std::string caption;
  TestDriver::QueueDialog([&](TDialog& ctlg) {
    caption = ctlg.GetWindowText();
    // Queued before button 107 is clicked, so the group dialog that button opens finds its body.
    TestDriver::QueueDialog([](TDialog& group) {
      Type(group, 100, "Fenster");
      ClickButton(group, IDOK);
    });
    ASSERT_TRUE(ClickButton(ctlg, 107));
    TestDriver::QueueDialog([](TDialog& item) {
      // Each refusal is matched by part of its message: a blank name, then a negative coefficient,
      // then a value past 10000.
      EXPECT_FALSE(Ok(item, kBlankMsg)) << "a blank name";
      Fill(item, {{100, "Holzfenster"}, {101, "-1"}});
      EXPECT_FALSE(Ok(item, "Dezimalzahl")) << "a negative coefficient";
      Fill(item, {{101, "20000"}});
      EXPECT_FALSE(Ok(item, "10000")) << "more than a document holds";
      Fill(item, {{101, "0"}});
      EXPECT_TRUE(Ok(item));
    });
    ASSERT_TRUE(ClickButton(ctlg, 103));
    EXPECT_EQ(ReadControl(ctlg, 101).entries, std::vector<std::string>{"Holzfenster"});
    // Button 110 closes the catalogue dialog; what was saved is checked after the command returns.
    ClickButton(ctlg, 110);
  });
  ArdEditHoleTypeCatalog();
  ASSERT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(caption, "Katalog der Bauelemente");
  // Three dialogs were shown: catalogue, group and item, the item dialog last.
  ASSERT_EQ(TestDriver::Dialogs().size(), 3u);
  EXPECT_EQ(TestDriver::Dialogs()[2].resId, 3011u);
  EXPECT_EQ(TestDriver::Dialogs()[2].caption, "Bauelement");

  TArdHoleTypeFile saved;
  saved.Load();
  ASSERT_TRUE(saved.IsLoaded());
  auto* group = static_cast<TEdcCtlgGroup*>(saved.GetFirst());
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->GetName(), "Fenster");
  auto* item = static_cast<TArdHoleTypeItem*>(group->FindGroupItem("Holzfenster", true, nullptr));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->data.coefficient.id, EDC_VVAL);
  EXPECT_EQ(item->data.coefficient.val, 0.0);
}

TEST_F(CatalogueCommands, UnitTypesAreEditedFieldByFieldAndSaved) {
  // One type is already in the file, so the new one is appended after it.
  WriteUnitTypes({{"WLA 30", 30000, 2800, 30, 2.0, 1.0, 0.9}});
  TestDriver::QueueDialog([&](TDialog& ctlg) {
    EXPECT_EQ(ctlg.GetWindowText(), "Katalog der Warmluftaggregate");
    TestDriver::QueueDialog([](TDialog& item) {
      EXPECT_EQ(item.GetWindowText(), "Warmluftaggregat");
      Fill(item, {{100, "WLA 45"}, {101, "0"}, {103, "4100"}, {102, "33"},
                  {104, "0.005"}, {106, "1.25"}, {105, "100"}});
      // Length 0.005 is refused with a message naming 0.01, and 150 with one naming 100, which
      // bounds the length to the range 0.01 to 100.
      EXPECT_FALSE(Ok(item, "0.01"));
      Fill(item, {{104, "150"}});
      EXPECT_FALSE(Ok(item, "100"));
      Fill(item, {{104, "0.01"}, {101, "2e10"}});
      EXPECT_FALSE(Ok(item, "Dezimalzahl")) << "more power than a document holds";
      Fill(item, {{101, "0"}});
      EXPECT_TRUE(Ok(item));
    });
    ASSERT_TRUE(ClickButton(ctlg, 102));
    EXPECT_EQ(ReadControl(ctlg, 100).entries, (std::vector<std::string>{"WLA 30", "WLA 45"}));
    ClickButton(ctlg, 105);
  });
  ArdEditAirHeaterTypeCatalog();
  ASSERT_EQ(CdeXs.pending, XNULL);
  // Saving keeps the previous file under a .bak name.
  EXPECT_TRUE(std::filesystem::exists(dir / ".TvAgreg.bak")) << "the old file is kept";

  TArdAirHeaterTypeFile saved;
  saved.Load();
  ASSERT_EQ(saved.Count(), 2);
  auto* item = static_cast<TArdAirHeaterTypeItem*>(saved.GetLast());
  EXPECT_STREQ(item->data.typeName.val, "WLA 45");
  // Edit 103 is the air flow, 102 the temperature rise.
  const double want[] = {0, 4100, 33, 0.01, 1.25, 100};
  const TEdcFloat* got[] = {&item->data.power, &item->data.airFlow, &item->data.tempRise,
                            &item->data.length, &item->data.width, &item->data.height};
  // Compared in the record's order: power, air flow, temperature rise, length, width and height,
  // typed in fields 101, 103, 102, 104, 106 and 105.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i]->val, want[i]) << i;
}

// Adding a type under a name the catalogue has: the message shows over the
// item dialog, which stays open with every field as typed.
TEST_F(CatalogueCommands, AnEntryOfATakenNameKeepsItsDialogOpenWithWhatWasTyped) {
  WriteUnitTypes({{"WLA 30", 30000, 2800, 30, 2.0, 1.0, 0.9}});
  unsigned activeAtBox = 0;
  // Records which dialog was active when the box appeared, to show that it came over the item
  // dialog.
  TestDriver::AnswerMessageBoxes([&](const TestDriver::ShownMessageBox&) {
    activeAtBox = TDialog::Active() != nullptr ? TDialog::Active()->GetResId() : 0;
    return IDOK;
  });
  const std::initializer_list<std::pair<int, const char*>> typed = {
      {100, "wla  30"}, {101, "45000"}, {103, "4100"}, {102, "33"}, {104, "2.5"}, {106, "1.25"}, {105, "1"}};
  TestDriver::QueueDialog([&](TDialog& ctlg) {
    TestDriver::QueueDialog([&](TDialog& item) {
      Fill(item, typed);
      EXPECT_FALSE(Ok(item, "Eine Position dieses Namens liegt bereits vor."));
      EXPECT_EQ(activeAtBox, item.GetResId());
      for (const auto& [id, text] : typed) EXPECT_EQ(ReadControl(item, id).text, text) << id;
      Fill(item, {{100, "WLA 45"}});
      EXPECT_TRUE(Ok(item));
    });
    ASSERT_TRUE(ClickButton(ctlg, 102));
    EXPECT_EQ(ReadControl(ctlg, 100).entries, (std::vector<std::string>{"WLA 30", "WLA 45"}));
    ClickButton(ctlg, 105);
  });
  ArdEditAirHeaterTypeCatalog();
  ASSERT_EQ(CdeXs.pending, XNULL);
  TArdAirHeaterTypeFile saved;
  saved.Load();
  ASSERT_EQ(saved.Count(), 2);
  auto* item = static_cast<TArdAirHeaterTypeItem*>(saved.GetLast());
  EXPECT_STREQ(item->data.typeName.val, "WLA 45");
  EXPECT_EQ(item->data.power.val, 45000);
  EXPECT_EQ(item->data.length.val, 2.5);
}

TEST_F(CatalogueCommands, DamagedCatalogueIsSetAsideAndReported) {
  // A file the catalogue reader refuses, written byte for byte.
  const char raw[] = "\xA6\x11" "DCAT/TEMPHOLE/ARC\x01\x00\x00\x00\xA1\x00";
  FILE* f = std::fopen((dir / ".StavPrv.arc").c_str(), "wb");
  std::fwrite(raw, 1, sizeof raw - 1, f);
  std::fclose(f);
  ArdEditHoleTypeCatalog();
  EXPECT_EQ(CdeXs.pending, XNULL);
  // The damage is reported once and no dialog opens. The file is renamed with an .err ending, and
  // no new .arc is written.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(TestDriver::Dialogs().empty()) << "no window over a damaged file";
  EXPECT_TRUE(std::filesystem::exists(dir / ".StavPrv.err"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".StavPrv.arc")) << "nothing was saved in its place";
}

}  // namespace
