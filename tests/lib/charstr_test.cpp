/*
 * Checks the Windows-1252 character functions and the C-string helpers. For characters this covers
 * the class bits of each byte, their agreement with upper and lower case, in-place case changes
 * and capitalization. For strings it covers byte length, copy and append bounded by a buffer size,
 * overlapping moves, class tests over a string, and trimming and squeezing of blanks. The class
 * table is checked byte by byte, then all 256 bytes are swept for rules such as no byte being both
 * upper and lower case. Death tests fix the assertions that refuse null strings, too-small sizes
 * and overlapping buffers.
 */
#include "lib/charstr.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// Windows-1252 bytes used below.
constexpr char kAuml = '\xE4', kOuml = '\xF6', kUuml = '\xFC', kSzlig = '\xDF';
constexpr char kAUml = '\xC4', kOUml = '\xD6', kUUml = '\xDC';

// One byte with the exact class bits that ChrClass must return for it.
struct ClassCase {
  unsigned char c;
  unsigned cls;
};

TEST(ChrClass, ClassesOfAsciiAndWindows1252Bytes) {
  const ClassCase cases[] = {
      {' ', 16},
      {'a', 1 | 4 | 64},
      {'Z', 1 | 128},
      {'9', 2 | 4},
      {'F', 1 | 4 | 128},
      {'g', 1 | 64},
      {',', 8},
      {'\t', 16 | 32},
      {'\n', 16 | 32},
      {'\0', 32},
      {0x7F, 32},
      {0xE4, 1 | 64},   // a umlaut
      {0xF6, 1 | 64},   // o umlaut
      {0xFC, 1 | 64},   // u umlaut
      {0xDF, 1 | 64},   // sharp s
      {0xC4, 1 | 128},  // A umlaut
      {0xD6, 1 | 128},  // O umlaut
      {0xDC, 1 | 128},  // U umlaut
      {0x8A, 1 | 128},  // S caron
      {0x9A, 1 | 64},   // s caron
      {0xA0, 16},       // no-break space
      {0xD7, 8},        // multiplication sign
      {0xF7, 8},        // division sign
      {0xB2, 8},        // superscript two is no digit
      {0x80, 8},        // euro sign
      {0x81, 8},        // undefined bytes have no class: punctuation
      {0x8D, 8},
      {0x8F, 8},
      {0x90, 8},
      {0x9D, 8},
  };
  // The byte passes as a char, which is negative above 0x7F where char is signed, so the high half
  // of the table checks that range too.
  for (const auto& k : cases)
    EXPECT_EQ(ChrClass(static_cast<char>(k.c)), k.cls) << "byte " << int(k.c);
}

TEST(ChrClass, EveryByteHasAClassAndCaseOnlyWithLetters) {
  for (int b = 0; b < 256; ++b) {
    const unsigned cls = ChrClass(static_cast<char>(b));
    EXPECT_NE(cls, 0u) << b;
    if (cls & (CHR_LOWER | CHR_UPPER)) {
      EXPECT_TRUE(cls & CHR_ALPHA) << b;
    }
    // No byte is both lower and upper case.
    EXPECT_NE((cls & CHR_LOWER) && (cls & CHR_UPPER), true) << b;
  }
}

TEST(ChrIsAlnum, LettersAndDigitsOnly) {
  EXPECT_TRUE(ChrIsAlnum('a'));
  EXPECT_TRUE(ChrIsAlnum('7'));
  EXPECT_TRUE(ChrIsAlnum(kUUml));
  EXPECT_TRUE(ChrIsAlnum(kSzlig));
  EXPECT_FALSE(ChrIsAlnum(' '));
  EXPECT_FALSE(ChrIsAlnum('_'));
  // 0x81 is one of the bytes classed as punctuation alone, so it is neither letter nor digit.
  EXPECT_FALSE(ChrIsAlnum('\x81'));
}

TEST(ChrCase, MapsWindows1252Letters) {
  const struct {
    char upper, lower;
  } pairs[] = {
      {'A', 'a'}, {'Z', 'z'}, {kAUml, kAuml}, {kOUml, kOuml}, {kUUml, kUuml},
      {'\xC0', '\xE0'}, {'\xDE', '\xFE'}, {'\x8A', '\x9A'}, {'\x8C', '\x9C'},
      {'\x8E', '\x9E'}, {'\x9F', '\xFF'},
  };
  // Most pairs differ by 0x20, but 0x8A, 0x8C and 0x8E pair with bytes 0x10 higher and 0x9F pairs
  // with 0xFF, so no single offset maps them all; each mapping is also checked to leave the other
  // case alone.
  for (const auto& p : pairs) {
    EXPECT_EQ(ChrLower(p.upper), p.lower) << int(static_cast<unsigned char>(p.upper));
    EXPECT_EQ(ChrUpper(p.lower), p.upper) << int(static_cast<unsigned char>(p.lower));
    EXPECT_EQ(ChrLower(p.lower), p.lower);
    EXPECT_EQ(ChrUpper(p.upper), p.upper);
  }
  // No single-character counterpart: unchanged.
  for (char c : {kSzlig, '\xB5', '\x83', '\xD7', '\xF7', '1', ' ', '@', '[', '`', '{'}) {
    // 0xD7 and 0xF7 differ by 0x20 and lie inside the accented letter ranges, and '@', '[', '`'
    // and '{' sit just outside A-Z and a-z, so a range test that is off by one would map them.
    EXPECT_EQ(ChrUpper(c), c) << int(static_cast<unsigned char>(c));
    EXPECT_EQ(ChrLower(c), c) << int(static_cast<unsigned char>(c));
  }
}

TEST(ChrCase, MappingsAreConsistentWithClasses) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char lo = ChrLower(c), up = ChrUpper(c);
    if (lo != c) {  // only upper-case letters have a lower case
      EXPECT_TRUE(ChrClass(c) & CHR_UPPER) << b;
      EXPECT_TRUE(ChrClass(lo) & CHR_LOWER) << b;
      // Each mapping must round-trip: lowering an upper-case letter and raising it again gives the
      // byte back.
      EXPECT_EQ(ChrUpper(lo), c) << b;
    }
    if (up != c) {
      EXPECT_TRUE(ChrClass(c) & CHR_LOWER) << b;
      EXPECT_EQ(ChrLower(up), c) << b;
    }
  }
}

TEST(StrCase, LowerUpperCapitalize) {
  char s[] = "Gr\xD6\xDF" "e M\xFC" "hle 1a";
  // Sharp s (0xDF) has no upper case, so it stays the same through both StrLower and StrUpper
  // while the other letters change.
  StrLower(s);
  EXPECT_STREQ(s, "gr\xF6\xDF" "e m\xFC" "hle 1a");
  StrUpper(s);
  EXPECT_STREQ(s, "GR\xD6\xDF" "E M\xDC" "HLE 1A");
  char t[] = "  hELLO wORLD";
  // Only the first letter of the string is raised and every later letter is lowered; leading
  // blanks and punctuation are passed over.
  StrCapitalize(t);
  EXPECT_STREQ(t, "  Hello world");
  char u[] = "-- 9lives ARE";
  // The digit 9 takes the place of the first letter, so no letter of this string is raised.
  StrCapitalize(u);
  EXPECT_STREQ(u, "-- 9lives are");
  char v[] = "\xFC" "BER";
  StrCapitalize(v);
  EXPECT_STREQ(v, "\xDC" "ber");
}

TEST(StrLength, CountsBytes) {
  EXPECT_EQ(StrLength(""), 0);
  EXPECT_EQ(StrLength("abc"), 3);
  // Three accented letters, one byte each, count as three.
  EXPECT_EQ(StrLength("\xE4\xF6\xFC"), 3);
}

TEST(StrCopy, CutsAtMaxAndAlwaysTerminates) {
  const struct {
    const char* src;
    int max;
    const char* want;
    bool whole;
  } cases[] = {
      {"abcdef", 4, "abc", false},
      {"abc", 4, "abc", true},
      {"abcd", 4, "abc", false},
      {"", 1, "", true},
      {"a", 1, "", false},
      {"", 4, "", true},
  };
  for (const auto& k : cases) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // max is the buffer size including the terminator: at most max-1 bytes are copied, the result
    // reports whether all of src fit, and nothing at or past buf[max] is touched; "abcd" with max
    // 4 needs 5 bytes, so only "abc" is kept and false is returned.
    EXPECT_EQ(StrCopy(buf, k.src, k.max), k.whole) << k.src << " " << k.max;
    EXPECT_STREQ(buf, k.want);
    for (int i = k.max; i < 8; ++i) EXPECT_EQ(buf[i], 'x') << "wrote past max";
  }
}

TEST(StrAppend, CutsAtMaxAndAlwaysTerminates) {
  const struct {
    const char* dest;
    const char* src;
    int max;
    const char* want;
    bool whole;
  } cases[] = {
      {"abc", "de", 5, "abcd", false},
      {"abc", "de", 6, "abcde", true},
      {"abc", "de", 4, "abc", false},
      {"abc", "", 4, "abc", true},
      {"", "de", 3, "de", true},
      {"", "de", 1, "", false},
  };
  for (const auto& k : cases) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    std::strcpy(buf, k.dest);
    // max covers the whole buffer, including what dest already holds: "abc" plus "de" in 5 bytes
    // leaves room for one more character, giving "abcd" and false, while an empty src reports true
    // even when the buffer is full.
    EXPECT_EQ(StrAppend(buf, k.src, k.max), k.whole) << k.dest << "+" << k.src << " " << k.max;
    EXPECT_STREQ(buf, k.want);
    for (int i = k.max; i < 8; ++i) EXPECT_EQ(buf[i], 'x') << "wrote past max";
  }
}

TEST(StrMove, OverlapInBothDirections) {
  char s[16] = "abcdef";
  StrMove(s + 2, s);
  // The moved "abcdef" lands at s+2 behind the untouched "ab"; moving s+3 down then leaves
  // "bcdef".
  EXPECT_STREQ(s, "ababcdef");
  StrMove(s, s + 3);
  EXPECT_STREQ(s, "bcdef");
}

TEST(StrClass, MaskBitsOfAllAndClassesOfTheRest) {
  EXPECT_EQ(StrClass("", 0xFF), 0u);
  EXPECT_EQ(StrClass("abc", CHR_ALPHA), unsigned(CHR_ALPHA));
  // 'a' and 'b' each have class 69 and '1' has 6; the digit bit is not common to all three, and
  // the result 69 is the class of the characters that lack it.
  EXPECT_EQ(StrClass("ab1", CHR_DIGIT), 69u);  // the digit has the mask bit, not every character
  EXPECT_EQ(StrClass("   ", CHR_SPACE), unsigned(CHR_SPACE));
  EXPECT_EQ(StrClass(" \t", CHR_SPACE), unsigned(CHR_SPACE));
  // The space bit is not shared by 'a', so its class 69 comes back.
  EXPECT_EQ(StrClass(" a", CHR_SPACE), 69u);
  // Both letters have the ALPHA bit but only 'a' has LOWER, so just the common CHR_ALPHA comes
  // back.
  EXPECT_EQ(StrClass("aB", CHR_ALPHA | CHR_LOWER), unsigned(CHR_ALPHA));
}

TEST(StrIsBlank, EmptyOrBlanksOnly) {
  EXPECT_TRUE(StrIsBlank(""));
  // The no-break space 0xA0 counts as blank, along with tab, carriage return and newline.
  EXPECT_TRUE(StrIsBlank(" \t\r\n\xA0"));
  EXPECT_FALSE(StrIsBlank("  x "));
  EXPECT_FALSE(StrIsBlank("."));
}

TEST(StrTrim, SidesByFlags) {
  const struct {
    unsigned flags;
    const char* want;
  } cases[] = {
      {0, "a  b"},
      {STR_LEADING, "a  b \t "},
      {STR_TRAILING, " \t a  b"},
      {STR_LEADING | STR_TRAILING, "a  b"},
  };
  for (const auto& k : cases) {
    char s[] = " \t a  b \t ";
    // Flags 0 trims both sides, the same as STR_LEADING | STR_TRAILING; either flag alone keeps
    // the other side's blanks and tab.
    StrTrim(s, k.flags);
    EXPECT_STREQ(s, k.want) << k.flags;
  }
  char blanks[] = "   ";
  StrTrim(blanks, 0);
  // A string of blanks only becomes empty.
  EXPECT_STREQ(blanks, "");
}

TEST(StrSqueeze, InnerBlankRunsByFlags) {
  const struct {
    const char* in;
    unsigned flags;
    const char* want;
  } cases[] = {
      {"  a   b , c  ", 0, "a b , c"},
      {"  a   b , c  ", STR_NOBLANKS, "ab,c"},
      {"  a   b , c  ", STR_BLANKS, "a b,c"},
      {"  a   b , c  ", STR_BLANKS | STR_NOBLANKS, "ab,c"},
      {"a\t\tb", 0, "a b"},  // a run of blanks and tabs becomes one blank
      {"a\tb", 0, "a b"},
      {"\tDecke \t\xA0 Typ\n", 0, "Decke Typ"},
      {"   ", 0, ""},
      {"", 0, ""},
      {"x", STR_BLANKS, "x"},
      {"( a )", STR_BLANKS, "(a)"},
  };
  for (const auto& k : cases) {
    std::string buf = k.in;
    // Both ends are stripped and each inner run of blanks, tabs, no-break spaces or newlines
    // becomes one blank; STR_BLANKS also drops blanks beside punctuation, and STR_NOBLANKS drops
    // every inner blank and wins when both flags are set.
    StrSqueeze(buf.data(), k.flags);
    EXPECT_STREQ(buf.c_str(), k.want) << '"' << k.in << "\" " << k.flags;
  }
}

class StrDeath : public ::testing::Test {
 protected:
  void SetUp() override { TestDriver::Stop(); }
};

TEST_F(StrDeath, CopyRefusesBadArguments) {
  char buf[16] = "abcdef";
  EXPECT_DEATH(StrCopy(buf, "x", 0), "Assertion failed: max > 0");
  EXPECT_DEATH(StrCopy(nullptr, "x", 4), "Assertion failed: src != NULL && dest != NULL");
  EXPECT_DEATH(StrCopy(buf, nullptr, 4), "Assertion failed: src != NULL && dest != NULL");
  EXPECT_DEATH(StrCopy(buf + 2, buf, 8),
               "Assertion failed: src >= dest\\+max \\|\\| dest > src\\+StrLength\\(src\\)");
  // The source buf+2 starts within the four bytes dest may write, and dest lies before the
  // source's end, so the copy is refused.
  EXPECT_DEATH(StrCopy(buf, buf + 2, 4),
               "Assertion failed: src >= dest\\+max \\|\\| dest > src\\+StrLength\\(src\\)");
  // "abcdef" ends at buf+6, so dest equals src+StrLength(src) instead of lying past it, while src
  // lies below dest+max.
  EXPECT_DEATH(StrCopy(buf + 6, buf, 4), "src >= dest\\+max");  // dest at the NUL of src
}

TEST_F(StrDeath, AppendRefusesADestinationThatDoesNotFit) {
  char buf[16] = "abcd";
  // dest already holds four characters, which fill a max of 4 before the terminator, and the
  // assertion that fires reads max > 1.
  EXPECT_DEATH(StrAppend(buf, "x", 4), "Assertion failed: max > 1");
  // The source buf+1 lies inside the eight bytes the append may write.
  EXPECT_DEATH(StrAppend(buf, buf + 1, 8), "src >= dest\\+max");
  EXPECT_DEATH(StrAppend(buf, nullptr, 8), "Assertion failed: src != NULL && dest != NULL");
}

TEST_F(StrDeath, NullStrings) {
  // Each of these functions asserts on a null string instead of reading through it.
  EXPECT_DEATH(StrLength(nullptr), "Assertion failed: s != NULL");
  EXPECT_DEATH(StrLower(nullptr), "Assertion failed: s != NULL");
  EXPECT_DEATH(StrTrim(nullptr, 0), "Assertion failed: s != NULL");
  EXPECT_DEATH(StrSqueeze(nullptr, 0), "Assertion failed: s != NULL");
}

}  // namespace
