/*
 * Tests the air-heater catalogue item's record format and checks. Record builds the expected bytes
 * as begin marker, name, reals and end marker, using the memory-medium helpers. ReadItem reads one
 * item from memory, builds its name only after a read that did not fail, and returns the pending
 * exception kind, which TakePending clears. Writes are compared byte for byte with Record, and
 * reads are checked for the records they must refuse.
 */
#include "usr/hall/ardairheatertype.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lib/exception.h"
#include "tests/support/memmedium.h"
#include "usr/framework/edcctlgitem.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record with the type name and the reals as given (power, reserved, air flow,
// temperature rise, length, width, height, and any more).
Bytes Record(const char* name, std::initializer_list<double> reals) {
  Bytes b;
  PutBegin(b);
  PutStr(b, name);
  PutReals(b, reals);
  PutEnd(b);
  return b;
}

CdeXKIND ReadItem(const Bytes& bytes, TArdAirHeaterTypeItem& item) {
  MemMedium m(bytes);
  item.Read(m, 1);
  // The item name is built only from a record that was read without error.
  if (!CdeFailed()) item.BuildReadItemName();
  // Taking the pending kind clears it, so later cases start with nothing pending.
  return TakePending();
}

TEST(AirHeaterTypeItem, RecordIsWrittenAndReadBack) {
  TArdAirHeaterTypeItem item;
  item.data.typeName = "WLA 45";
  item.data.power.Set(45000);
  item.data.airFlow.Set(4200);
  item.data.tempRise.Set(31.5);
  item.data.length.Set(1.1);
  item.data.width.Set(0.75);
  item.data.height.Set(0.9);
  MemMedium m;
  item.Write(m);
  ASSERT_EQ(TakePending(), XNULL);
  // The writer stores 0.0 in the reserved slot, right after the power.
  EXPECT_EQ(m.bytes, Record("WLA 45", {45000, 0.0, 4200, 31.5, 1.1, 0.75, 0.9}));

  // The reserved real is dropped whatever it holds.
  TArdAirHeaterTypeItem read;
  // A NaN in the reserved slot still reads cleanly, since that value is ignored.
  ASSERT_EQ(ReadItem(Record("WLA 45", {45000, std::numeric_limits<double>::quiet_NaN(), 4200,
                                       31.5, 1.1, 0.75, 0.9}),
                     read),
            XNULL);
  EXPECT_STREQ(read.GetName(), "WLA 45");
  const TArdAirHeaterTypeParams& d = read.data;
  EXPECT_EQ(d.typeName.id, EDC_VVAL);
  const TEdcFloat* figures[] = {&d.power, &d.airFlow, &d.tempRise, &d.length, &d.width, &d.height};
  const double want[] = {45000, 4200, 31.5, 1.1, 0.75, 0.9};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(figures[i]->val, want[i]) << i;
    EXPECT_EQ(figures[i]->id, EDC_VVAL) << i;
  }
  // GetData hands out the item's own data rather than a copy.
  EXPECT_EQ(read.GetData(), &read.data);
}

TEST(AirHeaterTypeItem, RecordsOfEveryShape) {
  const std::string forty(40, 't');
  struct CASE {
    const char* what;
    Bytes bytes;
    CdeXKIND raised;
  } cases[] = {
      {"an extra real after the height", Record("A", {1, 0, 2, 3, 4, 5, 6, 7}), XNULL},
      {"a name of 40 characters", Record(forty.c_str(), {1, 0, 2, 3, 4, 5, 6}), XNULL},
      {"ends after the width", Record("A", {1, 0, 2, 3, 4, 5}), XCDE_INVOLVED},
      {"negative power", Record("A", {-1, 0, 2, 3, 4, 5, 6}), XCDE_INVOLVED},
      {"infinite air flow", Record("A", {1, 0, std::numeric_limits<double>::infinity(), 3, 4, 5, 6}),
       XCDE_INVOLVED},
      {"a length no hall holds", Record("A", {1, 0, 2, 3, 2e7, 5, 6}), XCDE_INVOLVED},
      {"blank type name", Record("  ", {1, 0, 2, 3, 4, 5, 6}), XCDE_INVOLVED},
      {"file ends inside", [] { Bytes b = Record("A", {1, 0, 2, 3, 4, 5, 6}); b.resize(20); return b; }(),
       XFREAD},
  };
  for (const CASE& c : cases) {
    TArdAirHeaterTypeItem item;
    EXPECT_EQ(ReadItem(c.bytes, item), c.raised) << c.what;
    if (c.raised == XNULL) {
      // Height 6 in both clean cases shows that an extra trailing real does not shift the fields.
      EXPECT_EQ(item.data.height.val, 6) << c.what;
      // A 40-character name is accepted but kept to at most 31 characters.
      EXPECT_LE(std::string(item.data.typeName.val).size(), 31u) << c.what;
    }
  }
}

TEST(AirHeaterTypeItem, WriterRefusesWhatTheReaderWould) {
  TArdAirHeaterTypeItem item;
  item.data.typeName = "X";
  item.data.power.Set(-5);
  MemMedium m;
  item.Write(m);
  // The writer raises the same kind for negative power that the reader would.
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
}

TEST(AirHeaterTypeItem, NewItemIsResetAndCopyIsFree) {
  TArdAirHeaterTypeItem empty;
  EXPECT_STREQ(empty.GetName(), "");
  EXPECT_EQ(empty.data.typeName.id, EDC_VNUL);
  EXPECT_EQ(empty.data.power.id, EDC_VUDF);
  EXPECT_EQ(empty.data.height.id, EDC_VUDF);

  LIST list;
  auto* item = new TArdAirHeaterTypeItem;
  item->data.typeName = "WLA 20";
  item->data.power.Set(20000);
  item->data.width.id = EDC_VUDF;
  // BuildItemName takes the item name from typeName before the item is linked.
  item->BuildItemName();
  item->LinkTo(&list);
  TArdAirHeaterTypeItem copy(*item);
  // The copy is not linked into any list, but its name and value ids come along.
  EXPECT_EQ(copy.GetList(), nullptr);
  EXPECT_STREQ(copy.GetName(), "WLA 20");
  EXPECT_STREQ(copy.data.typeName.val, "WLA 20");
  EXPECT_EQ(copy.data.power.val, 20000);
  EXPECT_EQ(copy.data.width.id, EDC_VUDF);  // the ids come along
}

}  // namespace
