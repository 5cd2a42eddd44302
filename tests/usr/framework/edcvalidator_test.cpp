/*
 * Checks the edit-field validators built on the EDC value types. It covers which texts each
 * validator accepts, and how Transfer parses the text into a value in direction 0 or formats the
 * value back into the text in direction 1. It also covers that only the plain value validator
 * lacks the transfer option, and which message box Error shows on its owner. Bad constructor
 * arguments or a null owner end the program. Message boxes are answered through the test driver,
 * so Error returns without a user.
 */
#include "usr/framework/edcvalidator.h"

#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/window.h"
#include "usr/framework/edcvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

TEST(Validators, Validity) {
  // The arguments read as lower bound, upper bound, whether a blank text passes, and an optional
  // unit. blankFloat accepts "" and "   " only because its third argument is true.
  TEdcFloatValidator fromOne(1.0, INFINITY, false);
  TEdcFloatValidator blankFloat(0.0, 24.0, true);
  // With the unit W a prefixed unit is read, so "2.5 kW" passes as 2500. "2.5 kV" fails because V
  // is not the unit.
  TEdcFloatValidator watts(0.0, INFINITY, false, "W");
  TEdcIntValidator upToTen(0, 10, false);
  TEdcIntValidator count(1, 32767, false);  // a count of objects
  // The last two arguments bound the year, so texts with years 1989 or 2051 fail while the range
  // ends themselves pass.
  TEdcTimeValidator dates("d.M.r", false, 1990, 2050);
  TEdcTimeValidator clock("h:m", false, 1990, 2050);
  TEdcValueValidator required(false);
  TEdcValueValidator optional(true);
  struct Case {
    TValidator* v;
    const char* text;
    bool valid;
  };
  // The cases show the range rules. "1e999" overflows a double, and "inf" is refused even though
  // the upper bound is INFINITY. Only a decimal point is read, so "2,5" fails. Blanks around a
  // number are accepted, and an int validator refuses "3.0" and anything outside int.
  const Case cases[] = {
    {&fromOne, "0.5", false}, {&fromOne, "1", true}, {&fromOne, "", false}, {&fromOne, "1e999", false},
    {&fromOne, "2,5", false}, {&fromOne, "inf", false}, {&fromOne, " 3 ", true},
    {&blankFloat, "", true}, {&blankFloat, "   ", true}, {&blankFloat, "24", true}, {&blankFloat, "24.01", false},
    {&watts, "2.5 kW", true}, {&watts, "2.5", true}, {&watts, "2.5 kV", false},
    {&upToTen, "10", true}, {&upToTen, "11", false}, {&upToTen, "3.0", false}, {&upToTen, " 7 ", true},
    {&upToTen, "-1", false}, {&upToTen, "99999999999", false}, {&upToTen, "0", true},
    {&count, "1", true}, {&count, "0", false}, {&count, "32767", true},
    {&dates, "1.1.1989", false}, {&dates, "31.12.2050", true}, {&dates, "1.1.2051", false},
    {&dates, "31.4.2000", false}, {&clock, "12:30", true}, {&clock, "25:00", false},
    {&required, "", false}, {&required, " \t", false}, {&required, "x", true}, {&optional, "  ", true},
  };
  // The text is streamed into the failure message so a failing row can be found among the cases.
  for (const Case& c : cases) EXPECT_EQ(c.v->IsValid(c.text), c.valid) << "'" << c.text << "'";
}

// Transfer returns the size of the value type it filled in direction 0. Any direction other than 0
// or 1 leaves both the text and the value alone.
TEST(Validators, TransferConvertsBothWays) {
  TEdcFloatValidator watts(0.0, INFINITY, true, "W");
  char text[256] = "2.5 kW";
  TEdcFloat f;
  EXPECT_EQ(watts.Transfer(text, &f, 0), unsigned(sizeof(TEdcFloat)));
  EXPECT_EQ(f.id, EDC_VVAL);
  EXPECT_DOUBLE_EQ(f.val, 2500.0);

  std::strcpy(text, "   ");
  // The validator allows blanks, so a blank text is not an error here; it turns the value into
  // EDC_VUDF instead.
  watts.Transfer(text, &f, 0);
  EXPECT_EQ(f.id, EDC_VUDF) << "a blank text gives an undefined value";

  std::strcpy(text, "alt");
  // An undefined value has nothing to format, so direction 1 must keep the old text.
  f.id = EDC_VUDF;
  watts.Transfer(text, &f, 1);
  EXPECT_STREQ(text, "alt") << "an undefined value leaves the text";
  f.Set(1500.0);
  watts.Transfer(text, &f, 1);
  // 1500 with unit W is written with the k prefix, the same as FormatFloat with -1 decimals.
  EXPECT_STREQ(text, "1.5 kW");
  watts.Transfer(text, &f, 7);
  EXPECT_STREQ(text, "1.5 kW") << "another direction changes nothing";

  TEdcIntValidator ints(0, 10, false);
  TEdcInt i;
  i.Set(7);
  EXPECT_EQ(ints.Transfer(text, &i, 1), unsigned(sizeof(TEdcInt)));
  EXPECT_STREQ(text, "7");
  std::strcpy(text, "x");
  ints.Transfer(text, &i, 0);
  EXPECT_EQ(i.id, EDC_VUDF);

  TEdcTimeValidator dates("d.M.r", false, 1990, 2050);
  TEdcTime t;
  std::strcpy(text, "3.10.2020");
  EXPECT_EQ(dates.Transfer(text, &t, 0), unsigned(sizeof(TEdcTime)));
  EXPECT_EQ(t.id, EDC_VVAL);
  EXPECT_EQ(t.year, 2020);
  EXPECT_EQ(t.month, 10);
  // Only the day is changed, and direction 1 writes the whole value back with the validator's own
  // format.
  t.day = 4;
  dates.Transfer(text, &t, 1);
  EXPECT_STREQ(text, "4.10.2020");
}

TEST(Validators, ValueValidatorDoesNotTransfer) {
  TEdcValueValidator v(false);
  EXPECT_FALSE(v.HasOption(voTransfer));
  EXPECT_TRUE(TEdcIntValidator(0, 1, false).HasOption(voTransfer));
}

TEST(Validators, ErrorShowsTheClassMessageInABoxOfTheOwner) {
  // The resource module must be active so Error can load its message strings. Every box is
  // answered with IDOK, so Error never waits.
  UseResources(ArdentaResources);
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox&) { return IDOK; });
  TWindow owner(nullptr, "Besitzer");
  struct Case {
    std::unique_ptr<TValidator> v;
    const char* text;
  };
  // The messages are built from the bounds. 1000 and 2000 with unit W appear as 1 kW and 2 kW, and
  // infinite bounds are written as a word, not as inf.
  Case cases[] = {
    {std::make_unique<TEdcValueValidator>(false), "Wert muss eingegeben, bzw. gew\xE4hlt werden."},
    {std::make_unique<TEdcFloatValidator>(0.01, 100.0, false), "Man erwartet eine Dezimalzahl von 0.01 bis 100."},
    {std::make_unique<TEdcFloatValidator>(-INFINITY, INFINITY, false),
     "Man erwartet eine Dezimalzahl von -unendlich bis unendlich."},
    {std::make_unique<TEdcFloatValidator>(1000.0, 2000.0, false, "W"),
     "Man erwartet eine Dezimalzahl von 1 kW bis 2 kW."},
    {std::make_unique<TEdcIntValidator>(-89, 89, false), "Ganze Zahl von -89 bis 89 erwartet."},
    {std::make_unique<TEdcTimeValidator>("d.M.r", false, 1990, 2050),
     "Zeitangabe in Form \"d.M.r\" erwartet.\n\nLegende: r - Jahr (von 1990 bis 2050), M - Monat,\n"
     "d - Tag, h - Stunde, m - Minute, s - Sekunde"},
  };
  for (Case& c : cases) {
    // Reset clears the recorded boxes, so each case counts only the box its own Error call shows.
    TestDriver::Reset();
    c.v->Error(&owner);
    ASSERT_EQ(TestDriver::MessageBoxes().size(), 1u) << c.text;
    const TestDriver::ShownMessageBox& box = TestDriver::MessageBoxes()[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    // owned is true only when the box was shown with an owner window, here the TWindow passed to
    // Error.
    EXPECT_TRUE(box.owned);
  }
  TestDriver::Stop();
}

TEST(ValidatorsDeath, MisuseEndsTheProgram) {
  // The threadsafe style runs each death statement in a freshly started copy of the test binary,
  // not in a plain fork of the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_DEATH matches the regex against the child's stderr, where the failed assertion prints
  // its condition.
  EXPECT_DEATH(TEdcFloatValidator(2.0, 1.0, false), "aMin <= aMax");
  EXPECT_DEATH(TEdcIntValidator(2, 1, false), "aMin <= aMax");
  EXPECT_DEATH(TEdcTimeValidator("d.M.r", false, -1, 2000), "aMinYear >= 0");
  EXPECT_DEATH(TEdcTimeValidator(nullptr, false, 0, 2000), "aFormat != NULL");
  EXPECT_DEATH(TEdcValueValidator(false).Error(nullptr), "owner != NULL");
}

}  // namespace
