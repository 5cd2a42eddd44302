/*
 * Tests the byte-string search, compare and tokenising routines. StrFindChar and StrFindStr return
 * a pointer into the string or null, while StrFindAny returns the terminating NUL when nothing is
 * found. Flags choose the behaviour: STR_LAST searches from the end, STR_NOCASE folds case
 * including Windows-1252 letters, STR_WORDS asks for whole words, STR_BLANKS, STR_PUNCTS and
 * STR_WILDCARDS loosen StrMatch, and CHR_* classes widen a set. A StrToken walk runs Init, then
 * Next until it fails or End is called, because each step writes a NUL into the string that the
 * next step or End puts back.
 */
#include "lib/charstr.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Offset of a found position in s, -1 for none.
long At(const char* s, const char* p) { return p == nullptr ? -1 : p - s; }

// The terminating NUL can be searched for like any other byte, giving offset 4 from either end.
TEST(StrFindChar, FirstLastCaseAndNul) {
  const char* s = "xaxa";
  const struct {
    char c;
    unsigned flags;
    long want;
  } cases[] = {
      {'x', 0, 0},           {'a', 0, 1},
      {'a', STR_LAST, 3},    {'A', 0, -1},
      {'A', STR_NOCASE, 1},  {'A', STR_NOCASE | STR_LAST, 3},
      {'q', 0, -1},          {'q', STR_LAST, -1},
      {'\0', 0, 4},          {'\0', STR_LAST, 4},
  };
  for (const auto& k : cases) EXPECT_EQ(At(s, StrFindChar(s, k.c, k.flags)), k.want) << k.c << " " << k.flags;
  const char* u = "gr\xFC\xDC";  // u umlaut, then upper-case U umlaut
  // With STR_NOCASE the lower-case umlaut at offset 2 matches the upper-case one asked for, so it
  // is found ahead of the exact byte at 3.
  EXPECT_EQ(At(u, StrFindChar(u, '\xDC', STR_NOCASE)), 2);
  EXPECT_EQ(At(u, StrFindChar(u, '\xDC', 0)), 3);
}

// With a char* argument the result is char*, so it can be written through without a cast.
TEST(StrFindChar, ReturnsAWritablePointerIntoAWritableString) {
  char s[] = "a.b";
  char* dot = StrFindChar(s, '.', 0);
  ASSERT_NE(dot, nullptr);
  *dot = '\0';
  EXPECT_STREQ(s, "a");
}

// An empty pattern never matches. With STR_WORDS a hit needs the string's ends or non-word
// characters on both sides, so 'rohr' inside 'Stahlrohr' or 'rohrbogen' is skipped, and STR_LAST
// falls back to the earlier whole word. Umlauts count as letters.
TEST(StrFindStr, FirstLastCaseAndWholeWords) {
  const struct {
    const char* s;
    const char* pat;
    unsigned flags;
    long want;
  } cases[] = {
      {"abcabc", "bc", 0, 1},
      {"abcabc", "bc", STR_LAST, 4},
      {"abcabc", "BC", 0, -1},
      {"abcabc", "BC", STR_NOCASE, 1},
      {"aaa", "aa", STR_LAST, 1},  // occurrences may overlap
      {"abc", "abcd", 0, -1},
      {"", "a", 0, -1},
      {"abc", "", 0, -1},
      {"", "", 0, -1},
      // Whole words: the end of a longer word, then the word alone.
      {"Stahlrohr rohr", "rohr", STR_WORDS, 10},
      {"Stahlrohr rohr", "rohr", 0, 5},
      {"rohrbogen rohr", "rohr", STR_WORDS, 10},
      {"rohr rohrbogen", "rohr", STR_WORDS | STR_LAST, 0},  // refused one leaves the earlier
      {"rohr", "rohr", STR_WORDS, 0},
      {"(rohr)", "rohr", STR_WORDS, 1},
      {"Rohr-Rohr", "rohr", STR_WORDS | STR_NOCASE | STR_LAST, 5},
      {"Gr\xFC" "n gr\xFC" "n", "gr\xDC" "n", STR_WORDS | STR_NOCASE | STR_LAST, 5},
      {"m\xFC" "ll", "ll", STR_WORDS, -1},  // an umlaut is a letter
      {"a, b", ", ", STR_WORDS, 1},  // punctuation at the edges never continues a word
  };
  for (const auto& k : cases)
    EXPECT_EQ(At(k.s, StrFindStr(k.s, k.pat, k.flags)), k.want)
        << '"' << k.s << "\" \"" << k.pat << "\" " << std::hex << k.flags;
}

// Bytes in the set and the CHR_* classes from the flags both stop the search. The byte after the
// escape character is passed over, even when it is another escape, and an escape at the very end
// just reaches the NUL.
TEST(StrFindAny, SetClassesEscapeAndEnd) {
  const struct {
    const char* s;
    const char* set;
    char esc;
    unsigned flags;
    long want;
  } cases[] = {
      {"ab\\,c;d", ",;", '\\', 0, 5},          // escaped comma passed over
      {"ab\\,c;d", ",;", '\0', 0, 3},          // no escape character: the comma counts
      {"ab,c;d", ",;", '\\', STR_LAST, 4},
      {"abc", ",;", '\\', 0, 3},               // nothing found: the end, not none
      {"abc", nullptr, '\0', 0, 3},
      {"ab1c2", nullptr, '\0', CHR_DIGIT, 2},
      {"ab1c2", nullptr, '\0', CHR_DIGIT | STR_LAST, 4},
      {"ab c", "", '\0', CHR_SPACE, 2},
      {"xAy", "a", '\0', 0, 3},
      {"xAy", "a", '\0', STR_NOCASE, 1},
      {"ab\\", ",", '\\', 0, 3},               // an escape at the end stops at the NUL
      {"a\\\\,b", ",", '\\', 0, 3},            // an escaped escape
  };
  for (const auto& k : cases)
    EXPECT_EQ(At(k.s, StrFindAny(k.s, k.set, k.esc, k.flags)), k.want)
        << '"' << k.s << "\" " << std::hex << k.flags;
}

// Walks a copy of text, checks each token's len against its real length, and fails if the copy is
// not back to the original afterwards.
std::vector<std::string> Tokens(const char* text, const char* set, char esc, unsigned flags) {
  std::string buf = text;
  std::vector<std::string> out;
  StrToken tok;
  // A length of -1 takes the string up to its NUL.
  StrTokInit(&tok, buf.data(), -1);
  while (StrTokNext(&tok, set, esc, flags)) {
    EXPECT_EQ(StrLength(tok.p), tok.len);
    out.emplace_back(tok.p);
  }
  EXPECT_EQ(buf, text) << "the walk must leave the string as it was";
  return out;
}

TEST(StrToken, SplitsAtDelimitersAndRestoresTheString) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Tokens("a,b;c", ",;", 0, 0), (V{"a", "b", "c"}));
  // Adjacent and trailing delimiters give empty tokens, so 'a,,b,' yields four tokens and ''
  // yields one empty token.
  EXPECT_EQ(Tokens("a,,b,", ",", 0, 0), (V{"a", "", "b", ""}));
  EXPECT_EQ(Tokens("", ",", 0, 0), (V{""}));
  // The escaped comma stays in the token together with its backslash.
  EXPECT_EQ(Tokens("a\\,b,c", ",", '\\', 0), (V{"a\\,b", "c"}));
  EXPECT_EQ(Tokens("a b\tc", nullptr, 0, CHR_SPACE), (V{"a", "b", "c"}));
  EXPECT_EQ(Tokens("a,b", ",", 0, STR_LAST), (V{"a", "b"}));  // always the first delimiter
}

TEST(StrToken, EndingEarlyPutsTheCutBack) {
  char s[] = "one two three";
  StrToken tok;
  StrTokInit(&tok, s, -1);
  ASSERT_TRUE(StrTokNext(&tok, " ", 0, 0));
  EXPECT_STREQ(tok.p, "one");
  ASSERT_TRUE(StrTokNext(&tok, " ", 0, 0));
  EXPECT_STREQ(tok.p, "two");
  // End puts back the byte cut for the current token and clears p, and after that Next returns
  // false.
  StrTokEnd(&tok);
  EXPECT_EQ(tok.p, nullptr);
  EXPECT_STREQ(s, "one two three");
  EXPECT_FALSE(StrTokNext(&tok, " ", 0, 0));
}

TEST(StrToken, InitWithALengthCutsUntilTheEnd) {
  char s[] = "abcdef";
  StrToken tok;
  StrTokInit(&tok, s, 3);
  EXPECT_EQ(tok.mod, 1);
  EXPECT_STREQ(s, "abc");
  StrTokEnd(&tok);
  EXPECT_STREQ(s, "abcdef");
}

TEST(StrCompare, OrderAndIgnoredCase) {
  EXPECT_EQ(StrCompare("heizung", "HEIZUNG", STR_NOCASE), 0);
  EXPECT_NE(StrCompare("heizung", "HEIZUNG", 0), 0);
  EXPECT_EQ(StrCompare("t\xFCr", "T\xDCR", STR_NOCASE), 0);
  // The result is exactly -1, 0 or 1, and a string sorts before a longer one that it begins.
  EXPECT_EQ(StrCompare("abc", "abd", 0), -1);
  EXPECT_EQ(StrCompare("abd", "abc", 0), 1);
  EXPECT_EQ(StrCompare("ab", "abc", 0), -1);
  EXPECT_EQ(StrCompare("abc", "ab", STR_NOCASE), 1);
  EXPECT_EQ(StrCompare("", "", 0), 0);
  EXPECT_EQ(StrCompare("z", "\xE4", 0), -1);  // bytes above 0x7F compare unsigned
}

struct MatchCase {
  const char* s;
  const char* pat;
  unsigned flags;
  bool want;
};

void CheckMatches(const std::vector<MatchCase>& cases) {
  for (const auto& k : cases)
    EXPECT_EQ(StrMatch(k.s, k.pat, k.flags), k.want)
        << '"' << k.s << "\" vs \"" << k.pat << "\" flags " << std::hex << k.flags;
}

TEST(StrMatch, ExactAndIgnoringCase) {
  CheckMatches({
      {"Holz", "Holz", 0, true},
      {"Holz", "holz", 0, false},
      {"Holz", "holz", STR_NOCASE, true},
      {"T\xDCR", "t\xFCr", STR_NOCASE, true},
      {"Holz ", "Holz", 0, false},
      {"Holz ", "Holz", STR_NOCASE, false},  // blanks count without STR_BLANKS
      {"", "", STR_NOCASE, true},
      {"a", "", STR_NOCASE, false},
      {"", "a", STR_NOCASE, false},
      {"a*", "a*", STR_NOCASE, true},  // no wildcards without STR_WILDCARDS
      {"ab", "a*", STR_NOCASE, false},
  });
}

TEST(StrMatch, IgnoringCaseAndBlanks) {
  // Blank runs collapse and edge blanks vanish, but a word break has to be present in both
  // strings, so words run together do not match words set apart. Punctuation counts as a word of
  // its own, so blanks beside it are optional, yet it cannot stand in for a blank.
  const unsigned f = STR_NOCASE | STR_BLANKS;
  CheckMatches({
      {"Holz  T\xFCr", "holz t\xFCr", f, true},
      {"  Holz T\xFCr  ", "holz t\xFCr", f, true},
      {"Holz T\xFCr", "  HOLZ   T\xDCR ", f, true},
      {"HolzT\xFCr", "holz t\xFCr", f, false},
      {"Holz T\xFCr", "holzt\xFCr", f, false},
      {"Holz T\xFCr", "holz t\xFCre", f, false},
      {"Holz, T\xFCr", "holz,t\xFCr", f, true},     // punctuation stands on its own
      {"Holz,T\xFCr", "holz , t\xFCr", f, true},
      {"Holz,T\xFCr", "holz t\xFCr", f, false},
      {"a 1", "a1", f, false},                      // digits are word characters
      {"", "   ", f, true},
  });
}

TEST(StrMatch, IgnoringPunctuation) {
  // A run of punctuation acts as one separator that must still appear in both strings, and a
  // trailing one is dropped; with STR_BLANKS set, blanks around it are ignored as well.
  const unsigned f = STR_NOCASE | STR_PUNCTS;
  CheckMatches({
      {"Stahl-Rohr", "stahl.rohr", f, true},
      {"Stahl--Rohr.", "stahl/rohr", f, true},
      {"StahlRohr", "stahl-rohr", f, false},
      {"Stahl Rohr", "stahl-rohr", f, false},  // blanks are not ignored here
      {"Stahl - Rohr", "stahl - rohr", f | STR_BLANKS, true},
      {"Stahl - Rohr", "stahl,rohr", f | STR_BLANKS, true},
  });
}

TEST(StrMatch, Wildcards) {
  // '*' may match nothing, while '?' needs one byte; a backslash escapes '*', '?' or itself.
  const unsigned w = STR_WILDCARDS;
  CheckMatches({
      {"X.GIM", "*.gim", w | STR_NOCASE, true},
      {"X.GIM", "*.gim", w, false},
      {"model.gim", "*.gim", w, true},
      {"model.gim.bak", "*.gim", w, false},
      {"ABC", "a?c", w | STR_NOCASE, true},
      {"ABC", "bc", w | STR_NOCASE, false},
      {"ABC", "*c", w | STR_NOCASE, true},
      {"ABC", "a*b*c", w | STR_NOCASE, true},
      {"abc", "ab*bc", w, false},
      {"abcbc", "ab*bc", w, true},
      {"abab", "*ab", w, true},
      {"abb", "*ab", w, false},
      {"abc", "abc*", w, true},
      {"abc", "abc?", w, false},
      {"", "*", w, true},
      {"", "?", w, false},
      {"anything", "*", w, true},
      {"a*b", "a\\*b", w, true},   // an escaped star matches only a star
      {"axb", "a\\*b", w, false},
      {"a?b", "a\\?b", w, true},
      {"axb", "a\\?b", w, false},
      {"a\\b", "a\\\\b", w, true},
      {"a\\", "a\\", w, true},     // a backslash ending the pattern is an ordinary character
      {"ab", "a\\", w, false},
  });
}

TEST(StrMatch, WildcardsWithWordSeparators) {
  // '*' may span several words and blanks, but the pattern still has to start where the text
  // starts, so 'typ*' fails.
  const unsigned f = STR_WILDCARDS | STR_NOCASE | STR_BLANKS;
  CheckMatches({
      {"Dunkelstrahler Typ 12", "dunkelstrahler *", f, true},
      {"Dunkelstrahler Typ 12", "* typ 12", f, true},
      {"Dunkelstrahler  Typ  12", "*typ*", f, true},
      {"Dunkelstrahler Typ 12", "dunkel*12", f, true},
      {"Dunkelstrahler Typ 12", "dunkelstrahler*typ 12", f, true},
      {"Dunkelstrahler Typ 12", "typ*", f, false},
  });
}

class StrFindDeath : public ::testing::Test {
 protected:
  void SetUp() override { TestDriver::Stop(); }
};

TEST_F(StrFindDeath, NullArgumentsAndBrokenTokenRecords) {
  EXPECT_DEATH(StrFindChar(static_cast<const char*>(nullptr), 'a', 0), "Assertion failed: s != NULL");
  EXPECT_DEATH(StrFindStr("a", nullptr, 0), "Assertion failed: s != NULL && pat != NULL");
  EXPECT_DEATH(StrFindAny(static_cast<const char*>(nullptr), ",", 0, 0), "Assertion failed: s != NULL");
  EXPECT_DEATH(StrMatch(nullptr, "a", 0), "Assertion failed: s != NULL && pat != NULL");
  EXPECT_DEATH(StrCompare("a", nullptr, 0), "Assertion failed: s1 != NULL && s2 != NULL");
  char s[] = "abc";
  StrToken tok;
  EXPECT_DEATH(StrTokInit(nullptr, s, -1), "Assertion failed: tok != NULL && s != NULL");
  // len may run from -1 up to the string's length, which is 3 here.
  EXPECT_DEATH(StrTokInit(&tok, s, 4), "Assertion failed: len >= -1 && len <= StrLength\\(s\\)");
  EXPECT_DEATH(StrTokInit(&tok, s, -2), "Assertion failed: len >= -1");
  EXPECT_DEATH(StrTokNext(nullptr, ",", 0, 0), "Assertion failed: tok != NULL");
  EXPECT_DEATH(StrTokEnd(nullptr), "Assertion failed: tok != NULL");
  // After a length cut mod is 1, a state that Next refuses, so such a record can only be ended.
  StrTokInit(&tok, s, 2);
  EXPECT_DEATH(StrTokNext(&tok, ",", 0, 0), "Assertion failed: tok->mod == 0 \\|\\| tok->mod == 2");
  StrTokEnd(&tok);
  StrTokInit(&tok, s, -1);
  ASSERT_TRUE(StrTokNext(&tok, "b", 0, 0));
  s[1] = 'x';  // the caller overwrote the cut
  // Next checks that the NUL it wrote is still in place before it restores the byte.
  EXPECT_DEATH(StrTokNext(&tok, "b", 0, 0), "Assertion failed: \\*p == EOS");
}

}  // namespace
