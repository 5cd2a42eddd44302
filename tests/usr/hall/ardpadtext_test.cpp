/*
 * Checks PadText, which fits a string in its buffer to a given width by trimming, cutting with a
 * marker kept at the left or right end, or padding, as the spec string asks.
 */
#include "usr/hall/ardpadtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PadText, FitsTrimsCutsAndPads) {
  // With "ll...", 16 characters in 13 leave 13 - 3 = 10 kept plus the marker. The 64-byte buffer
  // leaves room for any padding.
  struct Case { const char* in; int width; const char* spec; const char* out; } cases[] = {
      {"Deckenstrahler16", 13, "ll...", "Deckenstra..."},   // 16 -> 13: first 10 and the marker
      {"Deckenstrahler16", 13, "lr...", "...strahler16"},   // the last 10 kept
      {"  Kurz  ", 13, "ll...", "Kurz"},
      {"Kurz", 8, "rl...", "    Kurz"},
      {"Exakt13Zeiche", 13, "rl...", "Exakt13Zeiche"},
      {"abcdef", 2, "ll...", ".."},                           // the marker cut to the width
      {"abcdef", 4, "l", "abcd"},                             // no marker
      {"", 3, "r", "   "},
  };
  for (const Case& c : cases) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", c.in);
    PadText(buf, c.width, c.spec);
    EXPECT_STREQ(buf, c.out) << c.in << " " << c.width << " " << c.spec;
  }
}

}  // namespace
