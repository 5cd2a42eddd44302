// The validator: checks a control's text before its dialog closes with OK and,
// with the transfer option, converts between the text and the record's datum.
// A control owns its validator and deletes it.
#pragma once
#include <cstdint>

class TWindow;

enum : std::uint16_t { voFill = 0x0001, voTransfer = 0x0002, voOnAppend = 0x0004 };

class TValidator {
 public:
  TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;
  virtual ~TValidator() = default;

  // Tells the user what is wrong (the default says nothing).
  virtual void Error(TWindow* owner);
  // Whether a partly typed text may stand (default: always).
  virtual bool IsValidInput(char* text, bool suppressFill);
  // Whether the whole text is valid (default: always).
  virtual bool IsValid(const char* text);
  // With voTransfer: moves the datum between the control's text (a buffer the
  // control owns, at least 256 bytes) and the record at buffer; returns the
  // bytes of the record used. The default uses none.
  virtual unsigned Transfer(char* text, void* buffer, int direction);
  // Adjusts a text by amount (default: nothing; returns 0).
  virtual int Adjust(char* text, unsigned& begin, unsigned& end, int amount);

  bool HasOption(std::uint16_t option) const { return (options_ & option) != 0; }
  void SetOption(std::uint16_t option) { options_ |= option; }
  void UnsetOption(std::uint16_t option) { options_ &= std::uint16_t(~option); }
  std::uint16_t Options() const { return options_; }

 private:
  std::uint16_t options_ = 0;
};
