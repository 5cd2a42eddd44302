/*
 * Checks the user locale helpers under an installed German locale: dates come as day, month and
 * two-digit year with dots, impossible dates fail without touching the output, and the currency
 * symbol comes in Windows-1252.
 */
#include "platform/userlocale.h"
#include "tests/support/germanlocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserLocale, GermanDateAndCurrency) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  std::string text = "unchanged";
  ASSERT_TRUE(UserShortDate(2024, 2, 29, text));
  EXPECT_EQ(text, "29.02.24");
  ASSERT_TRUE(UserShortDate(1999, 12, 31, text));
  EXPECT_EQ(text, "31.12.99");
  text = "unchanged";
  EXPECT_FALSE(UserShortDate(2023, 2, 29, text));
  EXPECT_FALSE(UserShortDate(2000, 13, 1, text));
  EXPECT_EQ(text, "unchanged");
  ASSERT_TRUE(UserCurrencySymbol(text));
  EXPECT_EQ(text, "\x80");  // the euro sign in Windows-1252
}

}  // namespace
