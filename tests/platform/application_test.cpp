#include "platform/application.h"
#include "tests/support/germanlocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A German user starts the program: Qt takes the user's locale for the process,
// and numbers must still be read and written with the point.
TEST(ApplicationLocale, NumbersStayInTheCLocaleUnderAGermanUser) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  TApplication app("Ardenta");
  // Qt has taken the user's locale for the other categories...
  EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), kGermanLocale);
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), kGermanLocale);
  // ...but not for numbers.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  char text[32];
  std::snprintf(text, sizeof text, "%g %.2f", 4.5, 2.5);
  EXPECT_STREQ(text, "4.5 2.50");
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
  EXPECT_EQ(std::strtod("2,5", nullptr), 2.0);
}

}  // namespace
