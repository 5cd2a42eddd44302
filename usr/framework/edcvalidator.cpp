// The four validators: checks, messages 20500-20504 and conversions.
#include "usr/framework/edcvalidator.h"

#include "lib/exception.h"
#include "platform/msgbox.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcvalue.h"

#include <cmath>

namespace {
// Message resource ids shown by the Error methods.
enum { kMsgBlank = 20500, kMsgFloat = 20501, kMsgInt = 20503, kMsgTime = 20504 };
// Transfer views the control's text with this capacity; the checks use 0, as they only read.
constexpr int kTextCapacity = 32;  // what a converted value may take of the control's text

// A read-only view of a control's text.
TEdcAStr View(const char* text, int capacity) { return TEdcAStr(const_cast<char*>(text), capacity, EDC_VVAL); }

// A bound of the range message; an infinite one reads as a word.
void FormatBound(TEdcShortStr& out, double bound, const char* unit) {
  // An infinite bound is written as a word; any other takes the six-digit general format with the
  // unit.
  if (std::isinf(bound)) out.Set(EDC_VVAL, bound > 0 ? "unendlich" : "-unendlich");
  else out.FormatFloat(TEdcFloat(bound), -1, unit, EDC_VVAL);
}
}  // namespace

// ---- TEdcValueValidator

TEdcValueValidator::TEdcValueValidator(bool allowBlank) : allowBlank(allowBlank) {}

// The resource message takes up to three string arguments and shows in an exclamation box owned by
// owner.
void TEdcValueValidator::ShowError(TWindow* owner, int resId, const char* a, const char* b, const char* c) {
  CDE_ASSERT(owner != NULL);
  TEdcLongStr text;
  text.PrintfRes(EDC_VVAL, resId, a, b, c);
  MessageBox(owner, text.val, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void TEdcValueValidator::Error(TWindow* owner) { ShowError(owner, kMsgBlank); }

bool TEdcValueValidator::IsValid(const char* text) {
  // A null text counts as empty, so it passes only when blanks are allowed.
  TEdcAStr value = View(text ? text : "", 0);
  return allowBlank || !value.IsBlank();
}

// ---- TEdcFloatValidator

TEdcFloatValidator::TEdcFloatValidator(double aMin, double aMax, bool allowBlank, const char* unit)
    : TEdcValueValidator(allowBlank) {
  // With the transfer option set, the control's data moves through Transfer below.
  SetOption(voTransfer);
  SetRange(aMin, aMax);
  SetUnit(unit);
}

void TEdcFloatValidator::SetRange(double aMin, double aMax) {
  CDE_ASSERT(aMin <= aMax);
  this->aMin = aMin;
  this->aMax = aMax;
}

void TEdcFloatValidator::Error(TWindow* owner) {
  TEdcShortStr low, high;
  FormatBound(low, aMin, unit);
  FormatBound(high, aMax, unit);
  ShowError(owner, kMsgFloat, low.val, high.val);
}

bool TEdcFloatValidator::IsValid(const char* text) {
  if (!TEdcValueValidator::IsValid(text)) return false;
  TEdcAStr value = View(text ? text : "", 0);
  // A blank text has already passed the base check, so it is valid here; any other text must
  // parse, with the unit, to a defined value within the inclusive range, which NaN never is.
  if (value.IsBlank()) return true;
  TEdcFloat f = Read(text);
  return f.id == EDC_VVAL && aMin <= f.val && f.val <= aMax;
}

TEdcFloat TEdcFloatValidator::Read(const char* text) const {
  // A text that still matches what Show last wrote gives back the exact value, not its six-digit
  // rounding: 1/3 shows as "0.333333" and transfers back as 1/3.
  if (shown.id == EDC_VVAL && shownText == text) return shown;
  return View(text, 0).ParseFloat(unit);
}

void TEdcFloatValidator::Show(TEdcShortStr& text, double v) {
  text.FormatFloat(TEdcFloat(v), -1, unit, EDC_VVAL);
  shown = TEdcFloat(v);
  // A value too long to format stays undefined here, so Read parses the text instead.
  shown.id = text.id;
  shownText = text.id == EDC_VVAL ? text.val : "";
}

unsigned TEdcFloatValidator::Transfer(char* text, void* buffer, int direction) {
  auto* record = static_cast<TEdcFloat*>(buffer);
  TEdcAStr value = View(text, kTextCapacity);
  // Direction 0 reads the text into the record, and 1 writes the record into the text unless the
  // record is undefined; either way the record's size is returned.
  if (direction == 0) {
    record->Assign(Read(text));
  } else if (direction == 1 && record->id != EDC_VUDF) {
    TEdcShortStr shownValue;
    Show(shownValue, record->val);
    value.Set(shownValue.id, shownValue.val);
  }
  return unsigned(record->Size());
}

// ---- TEdcIntValidator

TEdcIntValidator::TEdcIntValidator(int aMin, int aMax, bool allowBlank) : TEdcValueValidator(allowBlank) {
  SetOption(voTransfer);
  SetRange(aMin, aMax);
}

void TEdcIntValidator::SetRange(int aMin, int aMax) {
  CDE_ASSERT(aMin <= aMax);
  this->aMin = aMin;
  this->aMax = aMax;
}

void TEdcIntValidator::Error(TWindow* owner) {
  TEdcShortStr low, high;
  low.FormatInt(TEdcInt(aMin), EDC_VVAL);
  high.FormatInt(TEdcInt(aMax), EDC_VVAL);
  ShowError(owner, kMsgInt, low.val, high.val);
}

bool TEdcIntValidator::IsValid(const char* text) {
  if (!TEdcValueValidator::IsValid(text)) return false;
  TEdcAStr value = View(text ? text : "", 0);
  if (value.IsBlank()) return true;
  TEdcInt i = value.ParseInt();
  // The integer must parse to a defined value within the inclusive range.
  return i.id == EDC_VVAL && aMin <= i.val && i.val <= aMax;
}

unsigned TEdcIntValidator::Transfer(char* text, void* buffer, int direction) {
  auto* record = static_cast<TEdcInt*>(buffer);
  TEdcAStr value = View(text, kTextCapacity);
  if (direction == 0) record->Assign(value.ParseInt());
  else if (direction == 1 && record->id != EDC_VUDF) value.FormatInt(*record, EDC_VVAL);
  return unsigned(record->Size());
}

// ---- TEdcTimeValidator

TEdcTimeValidator::TEdcTimeValidator(const char* aFormat, bool allowBlank, int aMinYear, int aMaxYear)
    : TEdcValueValidator(allowBlank) {
  SetOption(voTransfer);
  SetYearRange(aMinYear, aMaxYear);
  SetFormat(aFormat);
}

void TEdcTimeValidator::SetYearRange(int aMinYear, int aMaxYear) {
  // Years are never negative, and the range may be a single year.
  CDE_ASSERT(aMinYear >= 0 && aMinYear <= aMaxYear);
  this->aMinYear = aMinYear;
  this->aMaxYear = aMaxYear;
}

void TEdcTimeValidator::SetFormat(const char* aFormat) {
  CDE_ASSERT(aFormat != NULL);
  this->aFormat = aFormat;
}

void TEdcTimeValidator::Error(TWindow* owner) {
  TEdcShortStr low, high;
  low.FormatInt(TEdcInt(aMinYear), EDC_VVAL);
  high.FormatInt(TEdcInt(aMaxYear), EDC_VVAL);
  // The message gets the format and both year bounds.
  ShowError(owner, kMsgTime, aFormat, low.val, high.val);
}

bool TEdcTimeValidator::IsValid(const char* text) {
  if (!TEdcValueValidator::IsValid(text)) return false;
  TEdcAStr value = View(text ? text : "", 0);
  if (value.IsBlank()) return true;
  TEdcTime t = value.ParseTime(aFormat);
  if (t.id != EDC_VVAL) return false;
  // A year of -1 passes whatever the range.
  return t.year == -1 || (aMinYear <= t.year && t.year <= aMaxYear);
}

unsigned TEdcTimeValidator::Transfer(char* text, void* buffer, int direction) {
  auto* record = static_cast<TEdcTime*>(buffer);
  TEdcAStr value = View(text, kTextCapacity);
  if (direction == 0) record->Assign(value.ParseTime(aFormat));
  else if (direction == 1 && record->id != EDC_VUDF) value.FormatTime(*record, aFormat, EDC_VVAL);
  return unsigned(record->Size());
}

TEdcEdit* EdcNumberEdit(TWindow* parent, int id, double limit) {
  // The text is limited to SHORTSTRMAX, and the value must lie within -limit..limit, may not be
  // blank and has no unit.
  auto* edit = new TEdcEdit(parent, id, SHORTSTRMAX);
  edit->SetValidator(new TEdcFloatValidator(-limit, limit, false, nullptr));
  return edit;
}
