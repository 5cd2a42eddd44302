/*
 * Formats a date and reads the currency symbol through the system QLocale, then converts the
 * result with ToAnsi, so characters outside Windows-1252 come back as "?".
 */
#include "platform/userlocale.h"
#include "platform/textcodec.h"

#include <QDate>
#include <QLocale>

bool UserShortDate(int year, int month, int day, std::string& text) {
  const QDate date(year, month, day);
  // A date that does not exist, such as month 2 day 30, fails before any formatting.
  if (!date.isValid()) return false;
  const QString shown = QLocale::system().toString(date, QLocale::ShortFormat);
  if (shown.isEmpty()) return false;
  text = ToAnsi(shown);
  return true;
}

bool UserCurrencySymbol(std::string& text) {
  const QString symbol = QLocale::system().currencySymbol(QLocale::CurrencySymbol);
  if (symbol.isEmpty()) return false;
  text = ToAnsi(symbol);
  return true;
}
