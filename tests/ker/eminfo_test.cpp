// Parameters, introduction and conclusion.
#include "ker/eminfo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "ker/emtext.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"

TEST(EmInfoTest, NewRecordDefaults) {
  // A new record gives floor, ceiling and walls alpha 8 and zero for the other figures, with fuel
  // and posture set to 1.
  EmINFO info;
  for (const EmTHERMAL* t : {&info.floor, &info.ceiling, &info.walls}) {
    EXPECT_EQ(t->alpha, 8.0);
    EXPECT_EQ(t->U, 0);
    EXPECT_EQ(t->tAdjacent, 0);
    EXPECT_EQ(t->areaAbove, 0);
    EXPECT_EQ(t->radiant, 0);
  }
  EXPECT_EQ(info.fuel, 1);
  EXPECT_EQ(info.posture, 1);
  EXPECT_EQ(info.workClass, 0);
  EXPECT_EQ(info.airChanges, 0);
  EXPECT_EQ(info.heatingDays, 0);
  EXPECT_EQ(info.control, 0);
  EXPECT_EQ(info.heatGain, 0);
}

TEST(EmTextTest, Construction) {
  std::string longHeading(300, 'h');
  // A heading longer than the buffer is cut to 255 characters.
  EmARTICLE a(1, longHeading.c_str());
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.reserved, 0);
  EXPECT_EQ(std::string(a.heading), std::string(255, 'h'));
  EXPECT_STREQ(a.text, "");
  // A null heading gives an empty one.
  EmARTICLE none(3, nullptr);
  EXPECT_EQ(none.kind, 3);
  EXPECT_STREQ(none.heading, "");

  // The literal is split so the hex escape ends before the f. The byte 0xDF is kept as it stands.
  EmCONCL c("Schlu\xDF" "folgerung", 20240131);
  EXPECT_STREQ(c.head, "Schlu\xDF" "folgerung");
  EXPECT_STREQ(c.text, "");
  EXPECT_STREQ(c.author, "");
  EXPECT_EQ(c.date, 20240131);
}

TEST(EmTextDeath, ConclusionNeedsAHeading) {
  TestDriver::Stop();
  // A conclusion refuses a null heading with an assertion, whereas EmARTICLE takes null as empty.
  EXPECT_DEATH(EmCONCL(nullptr, 0), "Assertion failed: head != NULL");
}

TEST(EmTextRecord, IntroductionWrittenAndReadBack) {
  struct Case {
    int kind;
    const char* heading;
    const char* text;
  } cases[] = {{1, "Entwurf der Strahlungsheizung", "Halle 3, Nordseite"}, {0, "", ""}};
  for (const Case& c : cases) {
    EmARTICLE a(c.kind, c.heading);
    std::snprintf(a.text, sizeof a.text, "%s", c.text);
    // reserved is written and read back as the second int.
    a.reserved = 7;
    MemMedium m;
    a.Write(m);
    std::vector<uint8_t> expected;
    PutBegin(expected);
    PutInt(expected, c.kind);
    PutInt(expected, 7);
    PutStr(expected, c.heading);
    PutStr(expected, c.text);
    PutEnd(expected);
    EXPECT_EQ(m.bytes, expected);
    // back starts with other values, all of which Read must replace; the empty case shows that
    // empty strings round-trip too.
    EmARTICLE back(9, "old");
    std::snprintf(back.text, sizeof back.text, "old text");
    back.Read(m);
    ASSERT_EQ(TakePending(), XNULL);
    EXPECT_EQ(back.kind, c.kind);
    EXPECT_EQ(back.reserved, 7);
    EXPECT_STREQ(back.heading, c.heading);
    EXPECT_STREQ(back.text, c.text);
  }
}

TEST(EmTextRecord, ConclusionWrittenAndReadBack) {
  EmCONCL c("Schlu\xDF" "folgerung", 20241214);
  // A 16383-character text containing a line break, and a 31-character author, must both come back
  // whole.
  std::string text(16383, 'k');
  text[100] = '\n';
  std::snprintf(c.text, sizeof c.text, "%s", text.c_str());
  std::snprintf(c.author, sizeof c.author, "%s", std::string(31, 'a').c_str());
  MemMedium m;
  c.Write(m);
  EmCONCL back("", 0);
  back.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  EXPECT_TRUE(m.AtEnd());
  EXPECT_STREQ(back.head, c.head);
  EXPECT_EQ(std::string(back.text), text);
  EXPECT_EQ(std::string(back.author), std::string(31, 'a'));
  EXPECT_EQ(back.date, 20241214);
}

TEST(EmTextRecord, LongConclusionIsCutAndTheFieldsAfterItRead) {
  std::vector<uint8_t> b;
  PutBegin(b);
  PutStr(b, "Fazit");
  // A long text is its tag, a 32-bit length, and then that many bytes without a terminator.
  b.push_back(CdeTAG_TEXT);
  PutI32(b, 20000);
  for (int i = 0; i < 20000; ++i) b.push_back(static_cast<uint8_t>('a' + i % 26));
  PutStr(b, "M. Muster");
  PutInt(b, 20230405);
  PutReal(b, 1.5);  // a later field
  PutEnd(b);
  PutInt(b, 42);
  MemMedium m(b);
  EmCONCL c("", 0);
  c.Read(m);
  ASSERT_EQ(TakePending(), XNULL);
  std::string expected;
  // Only the first 16383 characters are kept. The rest of the text is skipped so that author and
  // date still read.
  for (int i = 0; i < 16383; ++i) expected += static_cast<char>('a' + i % 26);
  EXPECT_EQ(std::string(c.text), expected);
  EXPECT_STREQ(c.author, "M. Muster");
  EXPECT_EQ(c.date, 20230405);
  // Read leaves the stream right after the conclusion's end marker.
  EXPECT_EQ(m.ReadInt(), 42);
}

TEST(EmTextRecord, DamagedTextsAreRefused) {
  // An introduction whose text comes as a long text, or is missing altogether, is refused.
  auto article = [](bool textAsLongText) {
    std::vector<uint8_t> b;
    PutBegin(b);
    PutInt(b, 1);
    PutInt(b, 0);
    PutStr(b, "H");
    if (textAsLongText) {
      b.push_back(CdeTAG_TEXT);
      PutI32(b, 1);
      b.push_back('t');
    }
    PutEnd(b);
    return b;
  };
  std::vector<uint8_t> negativeLength;
  PutBegin(negativeLength);
  PutStr(negativeLength, "Fazit");
  negativeLength.push_back(CdeTAG_TEXT);
  PutI32(negativeLength, -5);
  PutStr(negativeLength, "a");
  PutInt(negativeLength, 1);
  PutEnd(negativeLength);
  std::vector<uint8_t> hugeLength;
  PutBegin(hugeLength);
  PutStr(hugeLength, "Fazit");
  hugeLength.push_back(CdeTAG_TEXT);
  // A length far beyond the single byte that follows.
  PutI32(hugeLength, 0x7FFFFFFF);
  hugeLength.push_back('x');

  for (auto& bytes : {article(true), article(false)}) {
    MemMedium m(bytes);
    EmARTICLE a(1, "");
    a.Read(m);
    EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  }
  // A negative length counts as damage, and a length past the end counts as a short read.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    CdeXKIND kind;
  } cases[] = {{"negative text length", negativeLength, XCDE_INVOLVED},
               {"text longer than the file", hugeLength, XFREAD}};
  for (const Case& c : cases) {
    MemMedium m(c.bytes);
    EmCONCL con("", 0);
    con.Read(m);
    EXPECT_EQ(TakePending(), c.kind) << c.what;
  }
}
