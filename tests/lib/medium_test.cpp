/*
 * Tests the tagged binary stream of CdeMEDIUM through MemMedium, a byte-vector medium that
 * supplies only Peek, WriteBlock and ReadBlock while the base class builds every item from them.
 * Each item starts with a tag byte; 32-bit numbers, text lengths and versions follow low byte
 * first. Tests compare hand-written encodings, round-trip whole records and cut streams short.
 * Failures surface as a pending kind in the global CdeXs state, XCDE_INVOLVED for damage and
 * XFREAD for a short read, and while one is pending every operation does nothing.
 */
#include "lib/medium.h"
#include "lib/exception.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An in-memory medium that logs the sizes of its reads.
class MemMedium : public CdeMEDIUM {
 public:
  // bytes is the whole medium and pos the read position; reads logs each ReadBlock size, so tests
  // can see how a read was split.
  Bytes bytes;
  size_t pos = 0;
  std::vector<int32_t> reads;

  MemMedium() = default;
  explicit MemMedium(Bytes b) : bytes(std::move(b)) {}

  // Returns the next byte without consuming it, or CdeTAG_EOF once pos reaches the end.
  int Peek() override { return pos < bytes.size() ? int(bytes[pos]) : int(CdeTAG_EOF); }

  void WriteBlock(const void* blk, int32_t size) override {
    CDE_ENTER();
    CDE_TRY {
      const uint8_t* p = static_cast<const uint8_t*>(blk);
      bytes.insert(bytes.end(), p, p + size);
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }

  void ReadBlock(void* blk, int32_t size) override {
    CDE_ENTER();
    CDE_TRY {
      reads.push_back(size);
      if (static_cast<size_t>(size) > bytes.size() - pos) {
        // A short read consumes the rest of the medium before raising XFREAD with the argument
        // "memory", which a later test reads back.
        pos = bytes.size();
        CDE_RAISE_ARG(XFREAD, "memory");
      }
      std::memcpy(blk, bytes.data() + pos, size);
      pos += size;
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }

  bool AtEnd() const { return pos == bytes.size(); }
};

// Joins the pieces in order into one byte vector.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Item encodings, written out by hand.
Bytes Begin() { return {0xA1, 0, 0, 0, 0}; }
Bytes End() { return {0xA2}; }
Bytes Int(uint8_t v) { return {0xA3, v, 0, 0, 0}; }
Bytes Real1() { return {0xA4, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}; }  // 1.0
// The string length is one byte here, matching the 255-character limit that WriteStr enforces.
Bytes Str(const std::string& s) { return Cat({{0xA5, uint8_t(s.size())}, Text(s)}); }

class Stream : public ::testing::Test {
 protected:
  void SetUp() override {
    // A pending exception left over would make every operation of the test do nothing, so the
    // state is reset first.
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
  }
  // Takes the pending exception and returns it.
  static CdeXKIND Taken() {
    const CdeXKIND k = CdeXs.pending;
    CdeTake();
    return k;
  }
};

TEST_F(Stream, EveryItemKindHasItsByteLayout) {
  struct Case {
    const char* what;
    void (*write)(CdeMEDIUM&);
    Bytes expected;
  } cases[] = {
      {"begin", [](CdeMEDIUM& m) { m.WriteBegin(0x01020304); }, {0xA1, 0x04, 0x03, 0x02, 0x01}},
      {"end", [](CdeMEDIUM& m) { m.WriteEnd(); }, {0xA2}},
      {"int", [](CdeMEDIUM& m) { m.WriteInt(-2); }, {0xA3, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"real", [](CdeMEDIUM& m) { m.WriteReal(-2.5); }, {0xA4, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
      {"str", [](CdeMEDIUM& m) { m.WriteStr("ab\xE4", -1); }, {0xA5, 0x03, 'a', 'b', 0xE4}},
      {"str part", [](CdeMEDIUM& m) { m.WriteStr("abcdef", 2); }, {0xA5, 0x02, 'a', 'b'}},
      {"header", [](CdeMEDIUM& m) { m.WriteHeader("IE/GIM", 258); },
       {0xA6, 0x06, 'I', 'E', '/', 'G', 'I', 'M', 0x02, 0x01, 0, 0}},
      {"text", [](CdeMEDIUM& m) { m.WriteText("xyz", -1); }, {0xA7, 0x03, 0, 0, 0, 'x', 'y', 'z'}},
      {"empty text", [](CdeMEDIUM& m) { m.WriteText("", -1); }, {0xA7, 0, 0, 0, 0}},
      {"record", [](CdeMEDIUM& m) {
         m.WriteBegin(0);
         m.WriteInt(5);
         m.WriteStr("ab", -1);
         m.WriteEnd();
       },
       {0xA1, 0, 0, 0, 0, 0xA3, 5, 0, 0, 0, 0xA5, 2, 'a', 'b', 0xA2}},
  };
  // Each case writes into a fresh medium and compares the bytes: WriteBegin(0x01020304) gives tag
  // 0xA1 then 04 03 02 01, a length of -1 means up to the terminating NUL, and a text item stores
  // a 4-byte length where a string has one byte.
  for (const auto& c : cases) {
    MemMedium m;
    c.write(m);
    EXPECT_EQ(m.bytes, c.expected) << c.what;
    EXPECT_EQ(CdeXs.pending, XNULL) << c.what;
  }
}

TEST_F(Stream, LongestShortStringIsWrittenWhole) {
  MemMedium m;
  // 255 characters is the longest string WriteStr accepts; 256 fails an assertion in the last
  // test.
  m.WriteStr(std::string(255, 'q').c_str(), -1);
  ASSERT_EQ(m.bytes.size(), 257u);
  EXPECT_EQ(m.bytes[0], 0xA5);
  EXPECT_EQ(m.bytes[1], 0xFF);
  // Tag, length 0xFF, then 255 bytes, so the last character sits at index 256.
  EXPECT_EQ(m.bytes[256], 'q');
}

TEST_F(Stream, RecordOfEveryKindRoundTrips) {
  MemMedium m;
  const std::string longText(1000, 'L');
  m.WriteHeader("TEMPHOLE/ARC", 1);
  m.WriteBegin(7);
  m.WriteInt(INT32_MIN);
  m.WriteReal(-1.0e-300);
  m.WriteStr("Holz-T\xFCr", -1);
  m.WriteText(longText.c_str(), -1);
  m.WriteBegin(0);
  m.WriteEnd();
  m.WriteEnd();

  char s[32], t[1100];
  // With a matching type and version ReadHeader returns the version read.
  EXPECT_EQ(m.ReadHeader("TEMPHOLE/ARC", 1), 1);
  EXPECT_EQ(m.ReadBegin(), 7);
  EXPECT_EQ(m.ReadInt(), INT32_MIN);
  EXPECT_EQ(m.ReadReal(), -1.0e-300);
  m.ReadStr(s, sizeof s);
  EXPECT_STREQ(s, "Holz-T\xFCr");
  m.ReadText(t, sizeof t);
  EXPECT_EQ(std::string(t), longText);
  // GetOver is false while another field follows in the current record; after entering the empty
  // inner record the next item is its end, so it turns true.
  EXPECT_FALSE(m.GetOver());
  EXPECT_EQ(m.ReadBegin(), 0);
  EXPECT_TRUE(m.GetOver());
  // ReadEnd(2) closes the inner and the outer record in one call.
  m.ReadEnd(2);
  EXPECT_TRUE(m.AtEnd());
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(Stream, ShortStringIsCutToBufferAndConsumedWhole) {
  MemMedium m(Cat({Str("abcdefghijklmnopqrst"), Int(9)}));
  char s[10];
  // A 10-byte buffer keeps 9 characters plus the terminator; the other 11 are still consumed, so
  // the next item reads cleanly.
  m.ReadStr(s, sizeof s);
  EXPECT_STREQ(s, "abcdefghi");
  EXPECT_EQ(m.ReadInt(), 9);
}

TEST_F(Stream, LongTextIsCutToBufferAndRestDroppedInPieces) {
  MemMedium m(Cat({{0xA7, 0xE8, 0x03, 0, 0}, Bytes(1000, 'x'), Int(4)}));
  char s[5];
  // The length bytes give 1000; a buffer of 5 keeps 4 characters, and the remaining 996 are read
  // and dropped as 256 + 256 + 256 + 228.
  m.ReadText(s, sizeof s);
  EXPECT_STREQ(s, "xxxx");
  // tag, length, the kept part, then the rest in pieces of at most 256 bytes
  EXPECT_EQ(m.reads, (std::vector<int32_t>{1, 4, 4, 256, 256, 256, 228}));
  EXPECT_EQ(m.ReadInt(), 4);
}

TEST_F(Stream, HeaderTypeAndVersionAreChecked) {
  struct Case {
    const char* written;
    int32_t writtenVer;
    const char* expected;
    int32_t expectedVer;
    int32_t result;  // -1: refused
  } cases[] = {
      {"IE/GIM", 7, "IE/GIM", -1, 7},  {"IE/GIM", 1, "IE/GIM", 1, 1},
      {"IE/GIM", 2, "IE/GIM", 1, -1},  {"IE/GIM", 0, "IE/GIM", 1, -1},
      {"ie/gim", 1, "IE/GIM", 1, -1},  {"IE/GIMX", 1, "IE/GIM", -1, -1},
      {"", 0, "", 0, 0},
  };
  // SetUp runs per case so a refused header's pending exception does not turn the next case into a
  // no-op.
  for (const auto& c : cases) {
    SetUp();
    MemMedium m;
    m.WriteHeader(c.written, c.writtenVer);
    // An expected version of -1 accepts any and returns the one written, here 7; a written 0 or 2
    // is refused where 1 is expected. The type must match exactly: letter case counts and a longer
    // type is refused.
    EXPECT_EQ(m.ReadHeader(c.expected, c.expectedVer), c.result) << c.written << " " << c.writtenVer;
    // A refused header reports damage; an accepted one leaves nothing pending.
    EXPECT_EQ(Taken(), c.result < 0 ? XCDE_INVOLVED : XNULL) << c.written;
  }
}

TEST_F(Stream, DamagedHeaderIsRefused) {
  const Bytes cases[] = {
      {0xA6, 2, 'A', 0, 1, 0, 0, 0},            // a NUL inside the type
      {0xA6, 1, 'A', 0xFF, 0xFF, 0xFF, 0xFF},   // a negative version
      Int(1),                                   // no header at all
  };
  // Cases: type length 2 with a NUL as its second byte, version -1, and an int where the header
  // should be; each is refused even though -1 accepts any version.
  for (const auto& bytes : cases) {
    MemMedium m(bytes);
    EXPECT_EQ(m.ReadHeader("A", -1), -1);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
}

TEST_F(Stream, WrongTagIsDamagedStreamWithNeutralResults) {
  char s[8] = "keep";
  const Bytes other = Real1();
  {
    // Reading the wrong item kind returns 0 and reports damage; ReadStr leaves the caller's buffer
    // unchanged.
    MemMedium m(Int(3));
    EXPECT_EQ(m.ReadReal(), 0.0);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
  {
    MemMedium m(other);
    EXPECT_EQ(m.ReadInt(), 0);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
  {
    MemMedium m(other);
    EXPECT_EQ(m.ReadBegin(), 0);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
  {
    MemMedium m(Int(3));
    m.ReadStr(s, sizeof s);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
    EXPECT_STREQ(s, "keep");
  }
  {
    MemMedium m(Str("ab"));
    m.ReadText(s, sizeof s);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
  {
    // a real 0xA0 byte is no item to read
    MemMedium m(Bytes{0xA0, 0, 0, 0, 0});
    EXPECT_EQ(m.ReadInt(), 0);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
}

TEST_F(Stream, TruncatedStreamRaisesReadFailure) {
  MemMedium full;
  full.WriteBegin(0);
  full.WriteInt(1);
  full.WriteReal(2.0);
  full.WriteStr("abc", -1);
  full.WriteText("defg", -1);
  full.WriteEnd();
  for (size_t cut = 0; cut < full.bytes.size(); ++cut) {
    // Every prefix of the full record is tried; reads after the first failure do nothing because
    // the exception stays pending.
    MemMedium m(Bytes(full.bytes.begin(), full.bytes.begin() + cut));
    char s[8];
    m.ReadBegin();
    m.ReadInt();
    m.ReadReal();
    m.ReadStr(s, sizeof s);
    m.ReadText(s, sizeof s);
    m.ReadEnd(1);
    // Cut inside an item: a read failure; cut before the end item: an unclosed record.
    EXPECT_EQ(CdeXs.pending, cut + 1 < full.bytes.size() ? XFREAD : XCDE_INVOLVED) << cut;
    Taken();
  }
}

TEST_F(Stream, TextCutShortIsTerminatedWhereItsKeptPartEnds) {
  // The text claims 10 bytes but only 2 follow; with an 8-byte buffer the kept part is 7 bytes, so
  // the terminator lands at s[7] even though the read failed.
  MemMedium m(Bytes{0xA7, 10, 0, 0, 0, 'a', 'b'});
  char s[8];
  std::memset(s, 'z', sizeof s);
  m.ReadText(s, sizeof s);
  EXPECT_EQ(Taken(), XFREAD);
  EXPECT_EQ(s[7], '\0');
}

TEST_F(Stream, ReadingAtTheEndRaisesReadFailure) {
  MemMedium m;
  // An empty medium counts as over.
  EXPECT_TRUE(m.GetOver());
  EXPECT_EQ(m.ReadInt(), 0);
  EXPECT_EQ(Taken(), XFREAD);
  // CdeXArg returns the argument MemMedium passed when raising.
  EXPECT_STREQ(CdeXArg(XFREAD), "memory");
}

TEST_F(Stream, ReadEndSkipsUnreadFieldsAndNestedRecords) {
  // After ReadBegin, ReadEnd(1) skips two ints, a nested record and a real, then consumes the
  // outer end item.
  MemMedium m(Cat({Begin(), Int(1), Int(2), Begin(), Str("x"), End(), Real1(), End(), Int(42)}));
  m.ReadBegin();
  m.ReadEnd(1);
  EXPECT_EQ(m.ReadInt(), 42);
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(Stream, RecordWithoutItsEndItemIsDamage) {
  // The end item is missing where the medium ends or a header follows.
  const Bytes header = {0xA6, 1, 'H', 3, 0, 0, 0};
  const struct {
    const char* what;
    Bytes bytes;
    int32_t count;
    size_t stopsAt;  // where the medium stands afterwards
  } cases[] = {
      {"end of medium", Cat({Begin(), Int(1)}), 1, 10},
      {"header", Cat({Begin(), Int(1), header}), 1, 10},
      {"end of medium once the inner record is closed", Cat({Begin(), Begin(), Int(1), End()}), 2, 16},
      {"empty record at the end", Begin(), 1, 5},
  };
  // stopsAt shows where ReadEnd stops: at the end of the medium, or before a following header,
  // which is not consumed. Begin and Int are 5 bytes each, giving 10; two begins, an int and an
  // end give 16.
  for (const auto& c : cases) {
    MemMedium m(c.bytes);
    for (int32_t i = 0; i < c.count; ++i) m.ReadBegin();
    m.ReadEnd(c.count);
    EXPECT_EQ(Taken(), XCDE_INVOLVED) << c.what;
    EXPECT_EQ(m.pos, c.stopsAt) << c.what;
  }
}

TEST_F(Stream, SkipCountsANestedRecordOnceWhateverItsDepth) {
  // outer record: { {int {str} int} , real, end }, then 77
  const Bytes deep = Cat({Begin(), Int(1), Begin(), Str("in"), End(), Int(2), End()});
  struct Case {
    int32_t count;
    uint8_t nextTag;
  } cases[] = {{0, 0xA1}, {1, 0xA4}, {2, 0xA2}, {3, 0xA2}};
  // Skip counts items of the current record, a nested record counting as one: 1 passes deep, 2
  // also the real, and 3 stops at the outer end item instead of consuming it, so ReadEnd(1) still
  // closes the record.
  for (const auto& c : cases) {
    MemMedium m(Cat({Begin(), deep, Real1(), End(), Int(77)}));
    m.ReadBegin();
    m.Skip(c.count);
    EXPECT_EQ(m.Peek(), c.nextTag) << c.count;
    m.ReadEnd(1);
    EXPECT_EQ(m.ReadInt(), 77) << c.count;
    EXPECT_EQ(CdeXs.pending, XNULL) << c.count;
  }
}

TEST_F(Stream, SkipOfEveryFieldKindLeavesTheNextFieldReadable) {
  MemMedium m(Cat({Int(1), Real1(), Str("abc"), {0xA7, 3, 0, 0, 0, 'd', 'e', 'f'}, Begin(), End(), Int(9)}));
  // Int, real, string, text and an empty record are five items, leaving the int 9 next.
  m.Skip(5);
  EXPECT_EQ(m.ReadInt(), 9);
  EXPECT_EQ(CdeXs.pending, XNULL);
}

TEST_F(Stream, ByteThatIsNoTagIsDamagedStreamNotAnOverrun) {
  // Bytes outside the tags 0xA1 to 0xA7 used here, placed inside an open record that ReadEnd must
  // skip.
  for (uint8_t bad : {0x00, 0x41, 0x9F, 0xA8, 0xFF}) {
    MemMedium m(Cat({Begin(), Int(1), {bad, 0, 0, 0, 0}, End()}));
    m.ReadBegin();
    m.ReadEnd(1);
    EXPECT_EQ(Taken(), XCDE_INVOLVED) << int(bad);
  }
}

TEST_F(Stream, NegativeTextLengthIsDamagedStream) {
  const Bytes negative = {0xA7, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  {
    MemMedium m(negative);
    char s[4] = "abc";
    m.ReadText(s, sizeof s);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
    // Only the tag and the length, 5 bytes, are consumed.
    EXPECT_EQ(m.pos, 5u);
  }
  {
    // Skipping over the same item inside a record reports the same damage.
    MemMedium m(Cat({Begin(), negative, End()}));
    m.ReadBegin();
    m.ReadEnd(1);
    EXPECT_EQ(Taken(), XCDE_INVOLVED);
  }
}

TEST_F(Stream, GetOverTellsWhetherAFieldFollows) {
  const struct {
    Bytes bytes;
    bool over;
  } cases[] = {{End(), true}, {{}, true}, {{0xA6, 0, 0, 0, 0, 0}, true}, {Int(1), false},
               {Begin(), false}, {Str(""), false}};
  // GetOver only peeks, so pos stays 0; an end item, the end of the medium and a header all count
  // as over.
  for (const auto& c : cases) {
    MemMedium m(c.bytes);
    EXPECT_EQ(m.GetOver(), c.over);
    EXPECT_EQ(m.pos, 0u);
  }
}

TEST_F(Stream, PendingExceptionMakesEveryOperationDoNothing) {
  MemMedium m(Cat({{0xA6, 1, 'T', 1, 0, 0, 0}, Begin(), Int(5), Real1(), Str("s"), End()}));
  // An unrelated exception is raised first; everything after it must leave the medium and the
  // buffer untouched.
  CdeRaise(XGENERAL, "x.cpp", 1);
  char s[4] = "old";
  EXPECT_EQ(m.ReadHeader("T", 1), -1);
  EXPECT_EQ(m.ReadBegin(), 0);
  EXPECT_EQ(m.ReadInt(), 0);
  EXPECT_EQ(m.ReadReal(), 0.0);
  m.ReadStr(s, sizeof s);
  m.ReadText(s, sizeof s);
  m.Skip(3);
  m.ReadEnd(1);
  m.WriteInt(1);
  m.WriteStr("abc", -1);
  EXPECT_STREQ(s, "old");
  EXPECT_EQ(m.pos, 0u);
  // Only the prepared bytes: header 7, begin 5, int 5, real 9, string 3 and end 1; the two writes
  // added nothing.
  EXPECT_EQ(m.bytes.size(), 7u + 5 + 5 + 9 + 3 + 1);
  // The pending kind is still the one raised, not replaced by the refused operations.
  EXPECT_EQ(Taken(), XGENERAL);
}

TEST_F(Stream, ProgrammingErrorsEndTheProgram) {
  TestDriver::Stop();
  MemMedium m;
  const std::string tooLong(256, 'x');
  // A 256-character string is refused both as a string and as a header type, as are negative
  // versions and counts.
  EXPECT_DEATH(m.WriteStr(tooLong.c_str(), -1), "Assertion failed: len < CdeMAXSTR");
  EXPECT_DEATH(m.WriteHeader("T", -1), "Assertion failed: ver >= 0");
  EXPECT_DEATH(m.WriteHeader(tooLong.c_str(), 1), "Assertion failed: len < CdeMAXSTR");
  EXPECT_DEATH(m.Skip(-1), "Assertion failed: count >= 0");
  EXPECT_DEATH(m.ReadEnd(-1), "Assertion failed: count >= 0");
}

}  // namespace
