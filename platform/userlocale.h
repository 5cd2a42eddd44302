// The user's locale where the program asks for it: the short date format and the
// currency symbol, as Windows-1252 texts. Numbers never follow it.
#pragma once
#include <string>

// The date in the user's short date format; false (text untouched) for a date
// that does not exist or cannot be formatted.
bool UserShortDate(int year, int month, int day, std::string& text);
// The user's currency symbol; false when the locale has none.
bool UserCurrencySymbol(std::string& text);
