/*
 * Implements the merge operations of the typed values, the setters of TEdcTime, and the copying
 * and formatting of text values. Every MergeValue first treats EDC_MERGE_LOAD and EDC_MERGE_STORE
 * as copies, then works out equality and hands it to MergeResult, which applies the shared MERGE
 * and TEST rule. Text setters copy into the attached buffer and mark a cut text undefined, while
 * the Printf forms keep the id they are given. Formatting runs inside CLocaleScope, so numbers
 * always use the "C" locale.
 */
#include "usr/framework/edcvalue.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcres.h"

namespace {

// Formats in the "C" locale whatever locale the process runs in.
class CLocaleScope {
 public:
  CLocaleScope() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    // uselocale switches only this thread and returns the locale it replaced. If newlocale failed,
    // nothing is switched, and previous_ stays 0 so the destructor restores nothing.
    previous_ = c != (locale_t)0 ? uselocale(c) : (locale_t)0;
  }
  ~CLocaleScope() {
    if (previous_ != (locale_t)0) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// The shared rule of the merge operations once equality is known.
bool MergeResult(int op, int32_t& thisId, bool equal) {
  // Example: this holds 5 and other holds 7. MERGE makes this undefined and returns true, while
  // TEST returns false. Any other op returns true without touching this.
  if (op == EDC_MERGE_MERGE && !equal) thisId = EDC_VUDF;
  if (op == EDC_MERGE_TEST) return thisId == EDC_VUDF || equal;
  return true;
}

// Merging of a value copied whole by Assign; sameValue compares two held values.
template <class V, class Same>
bool MergeAssignable(V& self, int op, V& other, Same sameValue) {
  if (op == EDC_MERGE_LOAD) {
    self.Assign(other);
    return true;
  }
  if (op == EDC_MERGE_STORE) {
    // An undefined value leaves other as it was, so storing never erases a datum.
    if (self.id != EDC_VUDF) other.Assign(self);
    return true;
  }
  // Values that both hold a datum are equal only when sameValue agrees. Otherwise only the ids are
  // compared, so two EDC_VNUL values, or two values with the same choice id, count as equal.
  bool equal = self.id == EDC_VVAL ? other.id == EDC_VVAL && sameValue() : self.id == other.id;
  return MergeResult(op, self.id, equal);
}

}  // namespace

// ---------------------------------------------------------------- merging

bool TEdcValue::MergeValue(int op, TEdcValue& other) {
  if (op == EDC_MERGE_LOAD) {
    id = other.id;
    return true;
  }
  if (op == EDC_MERGE_STORE) {
    if (id != EDC_VUDF) other.id = id;
    return true;
  }
  return MergeResult(op, id, id == other.id);
}

bool TEdcInt::MergeValue(int op, TEdcInt& other) {
  return MergeAssignable(*this, op, other, [&] { return val == other.val; });
}

bool TEdcFloat::MergeValue(int op, TEdcFloat& other) {
  return MergeAssignable(*this, op, other, [&] { return val == other.val; });
}

bool TEdcTime::MergeValue(int op, TEdcTime& other) {
  return MergeAssignable(*this, op, other, [&] {
    return year == other.year && month == other.month && day == other.day &&
           hour == other.hour && minute == other.minute && second == other.second;
  });
}

bool TEdcAStr::MergeValue(int op, TEdcAStr& other, bool exact) {
  if (op == EDC_MERGE_LOAD) {
    Set(other.id, other.val);
    // Set leaves this undefined when other's text does not fit this buffer. That case is the only
    // failure; loading an undefined value succeeds.
    return !(id == EDC_VUDF && other.id != EDC_VUDF);
  }
  if (op == EDC_MERGE_STORE) {
    if (id == EDC_VUDF) return true;
    other.Set(id, val);
    // Returns false when other's buffer was too small and other became undefined.
    return other.id != EDC_VUDF;
  }
  // Unknown ops change nothing and report success.
  if (op != EDC_MERGE_MERGE && op != EDC_MERGE_TEST) return true;
  bool equal;
  if (id == EDC_VVAL) {
    equal = other.id == EDC_VVAL &&
            StrMatch(other.val, val, exact ? 0 : STR_NOCASE | STR_BLANKS);
  } else {
    equal = id == other.id;
  }
  return MergeResult(op, id, equal);
}

// ---------------------------------------------------------------- times

TEdcTime::TEdcTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                   int16_t second) {
  // Both clear flags are false, so neither call resets the fields the other one sets.
  SetDate(year, month, day, false);
  SetTime(hour, minute, second, false);
}

void TEdcTime::SetDate(int16_t year, int16_t month, int16_t day, bool clearTime) {
  id = EDC_VVAL;
  this->year = year;
  this->month = month;
  this->day = day;
  if (clearTime) hour = minute = second = -1;
}

void TEdcTime::SetTime(int16_t hour, int16_t minute, int16_t second, bool clearDate) {
  id = EDC_VVAL;
  this->hour = hour;
  this->minute = minute;
  this->second = second;
  if (clearDate) year = month = day = -1;
}

void TEdcTime::Assign(const TEdcTime& other) {
  id = other.id;
  year = other.year;
  month = other.month;
  day = other.day;
  hour = other.hour;
  minute = other.minute;
  second = other.second;
}

// ---------------------------------------------------------------- texts

int TEdcAStr::Set(int id, const char* text) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  CDE_ASSERT(text != NULL);
  bool whole;
  const char* end = text + std::strlen(text);
  // This is true when [text, end] overlaps this buffer, as when a view's own suffix is assigned
  // back to it. Copying aside first means the copy never reads bytes it has already overwritten.
  if (text < val + max && val <= end) {
    // The text shares memory with this buffer (a view of it): copy it aside first.
    std::string copy(text, end);
    whole = StrCopy(val, copy.c_str(), max);
  } else {
    whole = StrCopy(val, text, max);
  }
  // The cut text stays in the buffer, but the value is undefined. Callers see this through the
  // returned id.
  this->id = whole ? id : EDC_VUDF;
  return this->id;
}

int TEdcAStr::SetRes(int id, int resId) {
  return Set(id, LoadResString(resId));
}

void TEdcAStr::Assign(const TEdcAStr& other) {
  // Self-assignment keeps the id and the text unchanged.
  if (&other == this) return;
  Set(other.id, other.val);
}

namespace {
void FormatInto(char* buffer, int max, const char* format, va_list args) {
  CLocaleScope cLocale;
  // vsnprintf writes at most max - 1 characters plus the NUL. Its result is ignored, so a cut text
  // goes unnoticed here.
  std::vsnprintf(buffer, size_t(max), format, args);
}
}  // namespace

void TEdcAStr::Printf(int id, const char* format, ...) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  this->id = id;
  va_list args;
  va_start(args, format);
  FormatInto(val, max, format, args);
  va_end(args);
}

void TEdcAStr::PrintfRes(int id, int resId, ...) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  // The id is set before formatting and stays even if the text is cut.
  this->id = id;
  // The string table's buffer is shared: keep the format apart from the arguments.
  std::string format = LoadResString(resId);
  va_list args;
  va_start(args, resId);
  FormatInto(val, max, format.c_str(), args);
  va_end(args);
}

bool TEdcAStr::IsBlank() const {
  CDE_ASSERT(val != NULL);
  // Asks for a defined value; the buffer of an undefined one may hold a cut text.
  CDE_ASSERT(id != EDC_VUDF);
  return StrIsBlank(val);
}
