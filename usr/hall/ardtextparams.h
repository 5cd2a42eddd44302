// The value records of the introduction and conclusion dialogs, and the long text
// value that holds the conclusion.
#pragma once
#include "usr/framework/edcvalue.h"

inline constexpr int ARD_LARGESTRMAX = 16384;  // with the terminating zero

class TArdLargeStr : public TEdcAStr {
 public:
  TArdLargeStr() { AttachBuffer(); }
  TArdLargeStr(const TArdLargeStr&) = delete;
  TArdLargeStr& operator=(const TArdLargeStr&) = delete;
  // The bytes the value takes in a transfer record: the whole object.
  int Size() const override { return sizeof(TArdLargeStr); }
  void AttachBuffer() override { SetBuffer(buffer, ARD_LARGESTRMAX); }

 private:
  char buffer[ARD_LARGESTRMAX] = {};
};

struct TArdArticleParams {
  TEdcLongStr heading;
  TEdcLongStr text;

  TArdArticleParams() { Reset(); }
  void Reset() { heading.id = text.id = EDC_VUDF; }
};

struct TArdConclusionParams {
  TEdcLongStr heading;
  TArdLargeStr text;
  TEdcShortStr author;

  TArdConclusionParams() { Reset(); }
  void Reset() { heading.id = text.id = author.id = EDC_VUDF; }
};
