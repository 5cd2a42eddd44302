#include "usr/framework/edcctlgitem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/testdriver.h"

namespace {

int liveItems = 0;

// An item whose name is its data's name field, cut to the buffer.
class NameItem : public TEdcCtlgItem {
 public:
  explicit NameItem(const char* dataName = "") {
    StrCopy(data, dataName, sizeof data);
    ++liveItems;
  }
  ~NameItem() override { --liveItems; }
  void BuildName(char* buffer, int size) override { StrCopy(buffer, data, size); }
  void Read(CdeMEDIUM&, int) override {}
  void Write(CdeMEDIUM&) override {}
  void* GetData() override { return data; }

  char data[80];
};

NameItem* Add(TEdcCtlgGroup& group, const char* dataName) {
  auto* item = new NameItem(dataName);
  item->BuildItemName();
  item->LinkTo(&group);
  return item;
}

class CtlgItem : public ::testing::Test {
 protected:
  void SetUp() override { CdeXs = CdeXSTATE{}; }
  void TearDown() override { CdeXs = CdeXSTATE{}; }
};

TEST_F(CtlgItem, BuiltNameIsSqueezedAndCutTo31Characters) {
  struct Case { const char* data; const char* name; } cases[] = {
      {"  Wand   aus\t\tBeton  ", "Wand aus Beton"},  // a run of blanks and tabs: one blank
      {"Dach", "Dach"},
      {"\t Tor \t", "Tor"},
      {"1234567890123456789012345678901234567890", "1234567890123456789012345678901"},
      // cut first, squeezed after: the trailing blank of the first 31 goes
      {"123456789012345678901234567890 xyz", "123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    NameItem item(c.data);
    EXPECT_STREQ(item.GetName(), "");  // nothing until built
    item.BuildItemName();
    EXPECT_STREQ(item.GetName(), c.name) << c.data;
    item.BuildReadItemName();
    EXPECT_STREQ(item.GetName(), c.name) << c.data;
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
}

TEST_F(CtlgItem, NameFollowsTheData) {
  NameItem item("Alt");
  item.BuildItemName();
  StrCopy(item.data, "Neu  Name", sizeof item.data);
  item.BuildItemName();
  EXPECT_STREQ(item.GetName(), "Neu Name");
}

TEST_F(CtlgItem, BlankNameReadFromAFileIsDamage) {
  for (const char* blank : {"", "   ", "\t \r\n"}) {
    NameItem item(blank);
    item.BuildReadItemName();
    EXPECT_EQ(CdeXs.pending, XCDE_INVOLVED) << '"' << blank << '"';
    CdeTake();
  }
}

TEST_F(CtlgItem, BlankNameBuiltAfterAnEditEndsTheProgram) {
  TestDriver::Stop();
  NameItem item("  ");
  EXPECT_DEATH(item.BuildItemName(), "Assertion failed: !StrIsBlank\\(name\\)");
}

TEST_F(CtlgItem, FindGroupItemExactNotExactAndExclude) {
  TEdcCtlgGroup group;
  EXPECT_STREQ(group.GetName(), "");
  NameItem* wand = Add(group, "Wand  aus Beton");
  NameItem* dach = Add(group, "Dach");
  NameItem* dach2 = Add(group, "DACH");  // the dialogs would refuse it; the search takes the first
  NameItem* tor = Add(group, "Tor 1");
  struct Case { const char* text; bool exact; TEdcCtlgItem* exclude; TEdcCtlgItem* found; } cases[] = {
      {"Wand aus Beton", true, nullptr, wand},      // the stored, squeezed name
      {"Wand  aus Beton", true, nullptr, nullptr},  // blanks count when exact
      {"wand aus beton", true, nullptr, nullptr},   // so does case
      {"wand  AUS   beton", false, nullptr, wand},
      {" Wand aus Beton ", false, nullptr, wand},
      {"Wandaus Beton", false, nullptr, nullptr},   // blanks separate words
      {"Dach", true, nullptr, dach},
      {"DACH", true, nullptr, dach2},
      {"dach", false, nullptr, dach},               // first in list order
      {"dach", false, dach, dach2},                 // exclude skips a member only
      {"Dach", true, dach, nullptr},                // the only exact match excluded
      {"Tor 1", false, tor, nullptr},
      {"tor  1", false, wand, tor},
      {"Tor", false, nullptr, nullptr},             // whole names only
      {"", false, nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(group.FindGroupItem(c.text, c.exact, c.exclude), c.found)
        << '"' << c.text << "\" exact " << c.exact;
}

TEST_F(CtlgItem, FindWithoutANameEndsTheProgram) {
  TestDriver::Stop();
  TEdcCtlgGroup group;
  EXPECT_DEATH(group.FindGroupItem(nullptr, true, nullptr), "Assertion failed: name != NULL");
}

TEST_F(CtlgItem, GroupKeepsInsertionOrderAndOwnsItsItems) {
  liveItems = 0;
  auto* group = new TEdcCtlgGroup;
  Add(*group, "C");
  NameItem* a = Add(*group, "A");
  Add(*group, "B");
  std::string order;
  TEdcCtlgItemIter it;
  it.SetList(group);
  for (bool more = it.First(); more; more = it.Next()) order += it->GetName();
  EXPECT_EQ(order, "CAB");

  delete a;  // an item deleted alone leaves its group
  EXPECT_EQ(group->Count(), 2);
  EXPECT_EQ(group->FindGroupItem("A", true, nullptr), nullptr);
  EXPECT_EQ(liveItems, 2);

  LIST groups;  // groups are members of a list in turn
  group->LinkTo(&groups);
  TEdcCtlgGroupIter git(group);
  EXPECT_EQ(git.Current(), group);
  delete group;
  EXPECT_EQ(liveItems, 0);
  EXPECT_TRUE(groups.IsEmpty());
}

}  // namespace
