/*
 * Checks how the hole-type catalogue item writes and reads its record. Writing produces a begin
 * marker, the name, the coefficient as a real and an end marker. Reading takes the same layout,
 * cuts long names and skips fields it does not know up to the record's end. It refuses damaged or
 * out-of-range records by leaving a failure kind pending, which the helper takes. Copies and
 * default items are checked as well.
 */
#include "usr/hall/ardholetype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lib/exception.h"
#include "tests/support/memmedium.h"
#include "usr/framework/edcctlgitem.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The layout Write must produce and Read must accept: a record begin, the name string, the
// coefficient real and a record end.
Bytes Record(const char* name, double u) {
  Bytes b;
  PutBegin(b);
  PutStr(b, name);
  PutReal(b, u);
  PutEnd(b);
  return b;
}

// Reads one item as the catalogue does: the record, then its display name.
CdeXKIND ReadItem(const Bytes& bytes, TArdHoleTypeItem& item) {
  MemMedium m(bytes);
  item.Read(m, 1);
  // The display name is built only after a clean read. TakePending then returns the failure kind
  // and clears it, so the next case starts with nothing pending.
  if (!CdeFailed()) item.BuildReadItemName();
  return TakePending();
}

TEST(HoleTypeItem, RecordIsWrittenAndReadBack) {
  TArdHoleTypeItem item;
  // Two blanks inside and one at the end: the stored name keeps them all, and only the list name
  // is squeezed.
  item.data.elementName = "Trapezblech  gedaemmt ";
  item.data.coefficient.Set(0.42);
  MemMedium m;
  item.Write(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_EQ(m.bytes, Record("Trapezblech  gedaemmt ", 0.42));

  TArdHoleTypeItem read;
  ASSERT_EQ(ReadItem(m.bytes, read), XNULL);
  EXPECT_STREQ(read.data.elementName.val, "Trapezblech  gedaemmt ");
  EXPECT_EQ(read.data.elementName.id, EDC_VVAL);
  EXPECT_EQ(read.data.coefficient.val, 0.42);
  EXPECT_EQ(read.data.coefficient.id, EDC_VVAL);
  EXPECT_STREQ(read.GetName(), "Trapezblech gedaemmt");  // the list name is squeezed
  EXPECT_EQ(read.GetData(), &read.data);
}

TEST(HoleTypeItem, LongNamesAreCutAndLaterFieldsSkipped) {
  const std::string forty(40, 'w');
  Bytes b;
  PutBegin(b);
  PutStr(b, forty.c_str());
  PutReal(b, 1.1);
  PutInt(b, 7);  // a later version's fields, one of them a record
  PutBegin(b);
  PutReal(b, 3);
  PutEnd(b);
  PutEnd(b);
  const Bytes next = Record("Tor", 2.9);
  b.insert(b.end(), next.begin(), next.end());

  MemMedium m(b);
  TArdHoleTypeItem first, second;
  first.Read(m, 1);
  // Reading a second record from the same medium shows that the first Read consumed the unknown
  // int and the nested record up to its own end marker.
  second.Read(m, 1);
  ASSERT_EQ(TakePending(), XNULL);
  // Only the first 31 of the forty characters are kept, and the cut raises no failure.
  EXPECT_EQ(std::string(first.data.elementName.val), forty.substr(0, 31));
  EXPECT_EQ(first.data.coefficient.val, 1.1);
  EXPECT_STREQ(second.data.elementName.val, "Tor");
  EXPECT_TRUE(m.AtEnd());
}

TEST(HoleTypeItem, DamagedRecordsAreRefused) {
  struct CASE {
    const char* what;
    Bytes bytes;
    CdeXKIND raised;
  } cases[] = {
      {"coefficient 0 and 1e4 are held", Record("A", 0), XNULL},
      {"upper bound", Record("A", 1e4), XNULL},
      {"negative coefficient", Record("A", -0.1), XCDE_INVOLVED},
      {"coefficient a document cannot hold", Record("A", 1e5), XCDE_INVOLVED},
      {"not a number", Record("A", std::numeric_limits<double>::quiet_NaN()), XCDE_INVOLVED},
      {"blank name", Record(" \t ", 1), XCDE_INVOLVED},
      {"empty name", Record("", 1), XCDE_INVOLVED},
      {"int for the coefficient", [] { Bytes b; PutBegin(b); PutStr(b, "A"); PutInt(b, 1); PutEnd(b); return b; }(),
       XCDE_INVOLVED},
      {"record ends after the name", [] { Bytes b; PutBegin(b); PutStr(b, "A"); PutEnd(b); return b; }(),
       XCDE_INVOLVED},
      {"file ends in the coefficient", [] { Bytes b = Record("A", 1); b.resize(b.size() - 4); return b; }(),
       XFREAD},
  };
  // Both bounds, 0 and 1e4, are held. A coefficient cut off by the end of the data fails as
  // XFREAD, and every other kind of damage fails as XCDE_INVOLVED.
  for (const CASE& c : cases) {
    TArdHoleTypeItem item;
    EXPECT_EQ(ReadItem(c.bytes, item), c.raised) << c.what;
  }
}

TEST(HoleTypeItem, WriterRefusesWhatTheReaderWould) {
  // Each value lies outside what the reader holds (0 to 1e4, a number), so Write raises the same
  // kind instead of producing a record the reader would refuse.
  for (double u : {-1.0, 2e4, std::numeric_limits<double>::infinity()}) {
    TArdHoleTypeItem item;
    item.data.elementName = "Wand";
    item.data.coefficient.Set(u);
    MemMedium m;
    item.Write(m);
    EXPECT_EQ(TakePending(), XCDE_INVOLVED) << u;
  }
}

TEST(HoleTypeItem, CopyIsFreeWithTheSameNameAndValues) {
  TEdcCtlgGroup group;
  auto* item = new TArdHoleTypeItem;
  item->data.elementName = "Isolierglas";
  item->data.coefficient.Set(1.3);
  item->BuildItemName();
  item->LinkTo(&group);
  // The copy gets the name and values but not the list membership: GetList stays null, the group
  // still counts one item, and the name sits in the copy's own buffer.
  TArdHoleTypeItem copy(*item);
  EXPECT_EQ(copy.GetList(), nullptr);
  EXPECT_STREQ(copy.GetName(), "Isolierglas");
  EXPECT_STREQ(copy.data.elementName.val, "Isolierglas");
  EXPECT_NE(copy.data.elementName.val, item->data.elementName.val);  // its own buffer
  EXPECT_EQ(copy.data.coefficient.val, 1.3);
  EXPECT_EQ(copy.data.coefficient.id, EDC_VVAL);
  EXPECT_EQ(group.Count(), 1);

  // A default item has an empty list name, and both fields are undefined.
  TArdHoleTypeItem empty;
  EXPECT_STREQ(empty.GetName(), "");
  EXPECT_EQ(empty.data.elementName.id, EDC_VUDF);
  EXPECT_EQ(empty.data.coefficient.id, EDC_VUDF);
}

}  // namespace
