// Validators of the dialog controls: a blank check, decimal and integer ranges
// and dates. The converting ones (voTransfer) also move the typed value between
// the control's text and the dialog's record.
#pragma once
#include "platform/validator.h"
#include "usr/framework/edcvalue.h"

#include <string>

class TEdcValueValidator : public TValidator {
 public:
  explicit TEdcValueValidator(bool allowBlank);
  void SetAllowBlank(bool allow) { allowBlank = allow; }
  bool GetAllowBlank() const { return allowBlank; }

  void Error(TWindow* owner) override;
  bool IsValid(const char* text) override;

 protected:
  // Message `resId` (a format of the string table) in a box owned by owner.
  static void ShowError(TWindow* owner, int resId, const char* a = nullptr, const char* b = nullptr,
                        const char* c = nullptr);

  bool allowBlank;
};

// A decimal number within aMin..aMax (bounds included; either may be infinite),
// with an optional unit that is kept by pointer. The text shows a figure to six
// digits; the text as shown, left untouched, stands for the figure itself.
class TEdcFloatValidator : public TEdcValueValidator {
 public:
  TEdcFloatValidator(double aMin, double aMax, bool allowBlank, const char* unit = nullptr);
  void SetRange(double aMin, double aMax);
  void SetUnit(const char* unit) { this->unit = unit; }

  void Error(TWindow* owner) override;
  bool IsValid(const char* text) override;
  // The record holds a TEdcFloat.
  unsigned Transfer(char* text, void* buffer, int direction) override;
  // The text of v (at most 31 characters) in text, remembered as standing for v.
  void Show(TEdcShortStr& text, double v);

 private:
  // The figure the text stands for: the one shown when the text is as shown.
  TEdcFloat Read(const char* text) const;

  double aMin = 0.0, aMax = 0.0;
  const char* unit = nullptr;
  TEdcFloat shown;
  std::string shownText;
};

class TEdcEdit;
class TWindow;
// A number field of the drawing dialogs: a required figure within -limit..limit
// (an angle: any finite figure).
TEdcEdit* EdcNumberEdit(TWindow* parent, int id, double limit);

class TEdcIntValidator : public TEdcValueValidator {
 public:
  TEdcIntValidator(int aMin, int aMax, bool allowBlank);
  void SetRange(int aMin, int aMax);

  void Error(TWindow* owner) override;
  bool IsValid(const char* text) override;
  // The record holds a TEdcInt.
  unsigned Transfer(char* text, void* buffer, int direction) override;

 private:
  int aMin = 0, aMax = 0;
};

// A date and time in aFormat (see TEdcAStr::ParseTime); a given year must lie
// within aMinYear..aMaxYear. The format is kept by pointer.
class TEdcTimeValidator : public TEdcValueValidator {
 public:
  TEdcTimeValidator(const char* aFormat, bool allowBlank, int aMinYear, int aMaxYear);
  void SetYearRange(int aMinYear, int aMaxYear);
  void SetFormat(const char* aFormat);

  void Error(TWindow* owner) override;
  bool IsValid(const char* text) override;
  // The record holds a TEdcTime.
  unsigned Transfer(char* text, void* buffer, int direction) override;

 private:
  int aMinYear = 0, aMaxYear = 0;
  const char* aFormat = nullptr;
};
