/*
 * Tests SplitLeadText, which returns the next piece of a text and moves the caller's pointer past
 * it, and FindTextBreak, which fills a TArdTextBreak for a text. Pieces splits a whole text this
 * way and stops after 20 pieces, so a split that never advances fails the test instead of hanging.
 * A blank line starts a new piece that keeps one CR LF. Lines too long for one piece are cut at
 * 600 characters, or just after a blank within 200 characters before that limit.
 */
#include "usr/hall/ardtextbreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> out;
  const char* p = text.c_str();
  while (*p != '\0' && out.size() < 20) out.push_back(SplitLeadText(&p));
  return out;
}

const std::string kLong(120, 'x');  // one line as the edit box wraps it

TEST(TextBreak, ParagraphsKeepTheirBlankLine) {
  const std::string a = "Erster " + kLong, b = "Zweiter " + kLong, c = "Dritter " + kLong;
  // Of each blank line's two CR LF pairs, the first ends the piece and the second begins the next
  // one.
  EXPECT_EQ(Pieces(a + "\r\n\r\n" + b + "\r\n\r\n" + c),
            (std::vector<std::string>{a, "\r\n" + b, "\r\n" + c}));
}

TEST(TextBreak, AHeadingStaysWithItsParagraph) {
  const std::string text = "Ergebnis\r\n" + kLong + "\r\n\r\nSchluss " + kLong;
  EXPECT_EQ(Pieces(text), (std::vector<std::string>{"Ergebnis\r\n" + kLong, "\r\nSchluss " + kLong}));
}

TEST(TextBreak, AShortTrailingLineJoinsThePieceBefore) {
  EXPECT_EQ(Pieces(kLong + "\r\nGruss"), (std::vector<std::string>{kLong + "\r\nGruss"}));
}

TEST(TextBreak, LongLinesBreakAtSixHundredOrAtTheLastBlankBefore) {
  const std::string solid(700, 'a');
  // With no blank, 700 characters split into 600 and 100.
  EXPECT_EQ(Pieces(solid), (std::vector<std::string>{solid.substr(0, 600), solid.substr(600)}));
  const std::string spaced = std::string(500, 'b') + " " + std::string(199, 'c');
  // The blank at index 500 lies within 200 of the limit, so the first piece ends just after it, at
  // 501 characters.
  EXPECT_EQ(Pieces(spaced), (std::vector<std::string>{spaced.substr(0, 501), spaced.substr(501)}));
  TArdTextBreak brk;
  FindTextBreak(spaced.c_str(), &brk);
  // For this text both fields report 500, the index of the blank.
  EXPECT_EQ(brk.total, 500);
  EXPECT_EQ(brk.lastLine, 500);
  // A blank further back than 200 characters is not used.
  const std::string far = std::string(300, 'd') + " " + std::string(400, 'e');
  EXPECT_EQ(Pieces(far)[0].size(), 601u);
}

TEST(TextBreak, EmptyAndBlankTexts) {
  EXPECT_TRUE(Pieces("").empty());
  TArdTextBreak brk;
  FindTextBreak("", &brk);
  EXPECT_EQ(brk.total, 0);
  const std::vector<std::string> blank = Pieces("\r\n\r\n\r\n\r\n");
  ASSERT_FALSE(blank.empty());
  // A text of blank lines still yields pieces, each holding only CR and LF.
  for (const std::string& p : blank) EXPECT_EQ(p.find_first_not_of("\r\n"), std::string::npos);
}

TEST(TextBreakDeath, NullArgumentsFailTheAssertion) {
  TArdTextBreak brk;
  // A null text stops the process through an assertion whose message names the condition.
  EXPECT_DEATH(FindTextBreak(nullptr, &brk), "szTxt != NULL");
}

}  // namespace
