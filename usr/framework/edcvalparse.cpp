// Numbers and times read from text values. Only decimal syntax is accepted, in
// the "C" locale; a number outside its type's range is invalid.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcvalue.h"

namespace {

constexpr char kPrefixes[] = "afpnum kMGTPE";
constexpr int kNoPrefix = 6;
constexpr int kWordMax = 31;  // longest number part or unit word, in characters

bool IsBlankChar(char c) { return c != '\0' && (ChrClass(c) & CHR_SPACE) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (IsBlankChar(*p)) ++p;
  return p;
}

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

// A decimal text already checked for its syntax, as a double in the "C" locale;
// false when it is not finite.
bool ReadDouble(const std::string& text, double& result) {
  static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  char* end = nullptr;
  result = c != (locale_t)0 ? strtod_l(text.c_str(), &end, c) : strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(result);
}

// [sign] digits [. digits] with at least one digit; returns the end or NULL.
const char* ScanDecimal(const char* p) {
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  p = SkipDigits(p);
  bool any = p != digits;
  if (*p == '.') {
    const char* fraction = ++p;
    p = SkipDigits(p);
    any = any || p != fraction;
  }
  return any ? p : nullptr;
}

}  // namespace

TEdcInt TEdcAStr::ParseInt() const {
  TEdcInt result;
  if (id == EDC_VUDF) return result;
  CDE_ASSERT(val != NULL);
  const char* p = SkipBlanks(val);
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!IsDigit(*p)) return result;
  long long n = 0;
  const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
  for (; IsDigit(*p); ++p) {
    n = n * 10 + (*p - '0');
    if (n > limit) return result;  // outside 32 bits
  }
  if (*SkipBlanks(p) != '\0') return result;
  result.Set(int(negative ? -n : n));
  return result;
}

TEdcFloat TEdcAStr::ParseFloat(const char* unit) const {
  TEdcFloat result;
  if (id == EDC_VUDF) return result;
  CDE_ASSERT(val != NULL);
  const char* start = SkipBlanks(val);
  const char* p = ScanDecimal(start);
  if (p == nullptr) return result;
  double x = 0.0;
  if (unit == nullptr) {
    if (*p == 'e' || *p == 'E') {
      const char* q = p + 1;
      if (*q == '+' || *q == '-') ++q;
      if (IsDigit(*q)) p = SkipDigits(q);
    }
    if (*SkipBlanks(p) != '\0') return result;
    if (ReadDouble(std::string(start, p), x)) result.Set(x);
    return result;
  }

  if (p - start > kWordMax) return result;
  std::string number(start, p);
  const char* word = SkipBlanks(p);
  const char* wordEnd = word;
  while (*wordEnd != '\0' && !IsBlankChar(*wordEnd)) ++wordEnd;
  if (wordEnd - word > kWordMax) return result;
  std::string w(word, wordEnd);
  int exponent = 0;
  if (!w.empty()) {
    const char* prefix = std::strchr(kPrefixes, w[0]);
    if (prefix != nullptr && ((w.size() > 1 && w[1] == '.') ||
                              (*unit != '\0' && w.compare(1, std::string::npos, unit) == 0))) {
      exponent = (int(prefix - kPrefixes) - kNoPrefix) * 3;
    } else if (w != unit) {
      return result;
    }
  }
  // The exponent goes into the text, so the product is rounded once.
  number += 'e';
  number += std::to_string(exponent);
  if (ReadDouble(number, x)) result.Set(x);
  return result;
}

namespace {

// Days in a month; February has 29 unless a year of 100 or more is not a leap year.
int MonthLength(int month, int year) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = kDays[month - 1];
  if (month == 2 && year >= 100) {
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (!leap) --days;
  }
  return days;
}

}  // namespace

TEdcTime TEdcAStr::ParseTime(const char* format) const {
  TEdcTime result;
  if (id == EDC_VUDF) return result;
  CDE_ASSERT(val != NULL);
  if (format == nullptr) format = "d.M.r, h:m:s";
  char text[256], pattern[256];
  StrCopy(text, val, sizeof text);
  StrCopy(pattern, format, sizeof pattern);
  StrSqueeze(text, STR_BLANKS);
  StrSqueeze(pattern, STR_BLANKS);

  const char* t = text;
  bool ok = true;
  for (const char* f = pattern; ok && *f != '\0'; ++f) {
    int16_t* field = nullptr;
    int low = 0, high = 0;
    switch (*f) {
      case 'y':
      case 'r': field = &result.year; low = 0; high = 9999; break;
      case 'M': field = &result.month; low = 1; high = 12; break;
      case 'd': field = &result.day; low = 1; high = 31; break;
      case 'h': field = &result.hour; low = 0; high = 23; break;
      case 'm': field = &result.minute; low = 0; high = 59; break;
      case 's': field = &result.second; low = 0; high = 59; break;
      default: break;
    }
    if (field == nullptr) {
      ok = *t == *f;
      if (ok) ++t;
      continue;
    }
    const char* end = SkipDigits(t);
    if (end == t || end - t > kWordMax) {
      ok = false;
      continue;
    }
    long long n = 0;
    for (; t != end; ++t) n = std::min(n * 10 + (*t - '0'), 1000000LL);
    ok = low <= n && n <= high;
    if (ok) *field = int16_t(n);
  }
  if (ok && result.day >= 1 && result.month >= 1)
    ok = result.day <= MonthLength(result.month, result.year);
  result.id = ok ? EDC_VVAL : EDC_VUDF;
  return result;
}
