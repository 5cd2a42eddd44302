/*
 * Checks LoadResString against the table installed in SetUp: whole texts come back byte for byte,
 * an unknown id yields an empty string in the same shared buffer, a maximum counts the terminator,
 * and no text exceeds 1023 bytes.
 */
#include "usr/framework/edcres.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/resource.h"

namespace {

class LoadResStringTest : public ::testing::Test {
 protected:
  // Runs before every test, so the table is installed again after LongTextIsCutAt1023Bytes has
  // switched to its own one-entry module.
  void SetUp() override { UseResources(ArdentaResources); }
};

TEST_F(LoadResStringTest, WholeTextInWindows1252) {
  EXPECT_STREQ(LoadResString(1019, -1), "!N\xE4her nicht spezifizierter Fehler!");
  EXPECT_STREQ(LoadResString(1651), "Schlu\xDF" "folgerung");
}

TEST_F(LoadResStringTest, UnknownIdGivesEmptyNotPreviousText) {
  const char* first = LoadResString(1010, -1);
  ASSERT_STREQ(first, "!Ungenug Speicher!");
  const char* second = LoadResString(9, -1);
  EXPECT_EQ(second, first);  // one shared buffer
  EXPECT_STREQ(second, "");
  EXPECT_STREQ(LoadResString(-1010, -1), "");
}

TEST_F(LoadResStringTest, MaximumCountsTheTerminator) {
  struct Case { int max; const char* want; } cases[] = {
    {5, "!Ung"}, {1, ""}, {2, "!"}, {19, "!Ungenug Speicher!"}, {18, "!Ungenug Speicher"},
    {-1, "!Ungenug Speicher!"}, {-100, "!Ungenug Speicher!"}, {5000, "!Ungenug Speicher!"},
  };
  // A maximum of 5 keeps four bytes plus the terminator, so "!Ung"; 19 is exactly 18 characters
  // plus terminator. A negative maximum, or one beyond the text, means no limit.
  for (const Case& c : cases) EXPECT_STREQ(LoadResString(1010, c.max), c.want) << c.max;
  LoadResString(1010, -1);
  // The whole text is loaded first so the buffer holds it; the empty result then shows that a
  // maximum of 0 clears the buffer.
  EXPECT_STREQ(LoadResString(1010, 0), "");  // nothing fits, and nothing stale stays
}

TEST_F(LoadResStringTest, LongTextIsCutAt1023Bytes) {
  // The longest text of the table fits whole.
  std::string text = LoadResString(1749, -1);
  EXPECT_EQ(text.size(), 803u);
  EXPECT_TRUE(text.ends_with("Fleischverarbeitung).")) << text;
  EXPECT_EQ(text, FindResourceString(1749));
  // A table text longer than the buffer is cut, terminated.
  static std::string longText(3000, 'x');
  // A one-entry table whose 3000-byte text exceeds the buffer: -1 and 1024 both give 1023 bytes,
  // while 10 gives 9.
  static const ResStringData strings[] = {{7, longText.c_str()}};
  static const ResModule module = {"Long", strings, 1, nullptr, 0, nullptr, 0, nullptr, 0};
  UseResources(module);
  EXPECT_EQ(std::strlen(LoadResString(7, -1)), 1023u);
  EXPECT_EQ(std::strlen(LoadResString(7, 1024)), 1023u);
  EXPECT_EQ(std::strlen(LoadResString(7, 10)), 9u);
}

}  // namespace
