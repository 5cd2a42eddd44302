// The edit field: a line (or, with ES_MULTILINE, a block) of text the user
// types, at most textLimit - 1 characters (0 = no limit). It owns one
// validator. Leaving the field checks nothing; the close check (CanClose) of an
// enabled field asks the validator, shows its error, puts the focus into the
// field and refuses. Typing sends EN_CHANGE.
//
// Transfer (on by default): with a validator that has voTransfer, the
// validator converts; otherwise the record holds the text in textLimit bytes
// (no limit: 256).
#pragma once
#include "platform/control.h"

#include <string>

class TValidator;

class TEdit : public TControl {
 public:
  TEdit(TWindow* parent, int id, unsigned textLimit = 0);
  ~TEdit() override;

  void SetText(const char* text) { SetWindowText(text); }
  // Copies at most max - 1 characters; returns the number copied.
  int GetText(char* buffer, int max) const;
  const std::string& GetText() const { return GetWindowText(); }
  int GetTextLen() const { return int(GetWindowText().size()); }
  void Clear() { SetText(""); }
  void LimitText(unsigned textLimit);
  unsigned GetTextLimit() const { return textLimit_; }

  // Deletes the validator it had.
  void SetValidator(TValidator* validator);
  TValidator* GetValidator() const { return validator_; }
  // Whether the validator accepts the text; on refusal with reportError the
  // validator's Error runs.
  bool IsValid(bool reportError);
  bool CanClose() override;
  unsigned Transfer(void* buffer, int direction) override;

  // Layer and test driver: the user replaced the text (cut to the limit).
  void UserSetText(const std::string& text);

 protected:
  void CreateNative() override;
  void SyncNative() override;

 private:
  unsigned textLimit_;
  TValidator* validator_ = nullptr;
};
