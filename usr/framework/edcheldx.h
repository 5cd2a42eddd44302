// An exception held aside: clean-up steps that must run after a failure (closing
// a block, restoring the screen layout after a print job) run with nothing
// pending, and the first exception is pending again afterwards. An exception
// raised by the clean-up itself is dropped when one was already held.
#pragma once
#include "lib/exception.h"

#include <cstring>

class TEdcHeldException {
 public:
  TEdcHeldException() : kind_(CdeXs.pending), file_(CdeXs.file), line_(CdeXs.line) {
    if (const char* arg = CdeXArg(kind_)) std::memcpy(arg_, arg, CDE_XARGMAX);
    CdeXs.pending = XNULL;
  }
  TEdcHeldException(const TEdcHeldException&) = delete;
  TEdcHeldException& operator=(const TEdcHeldException&) = delete;

  bool Held() const { return kind_ != XNULL; }
  // Puts the held exception back (unless none was held).
  void Restore() {
    if (kind_ == XNULL) return;
    CdeXs.pending = kind_;
    CdeXs.treated = XNULL;
    CdeXs.file = file_;
    CdeXs.line = line_;
    if (char* arg = CdeXArg(kind_)) std::memcpy(arg, arg_, CDE_XARGMAX);
    kind_ = XNULL;
  }

 private:
  CdeXKIND kind_;
  const char* file_;
  int line_;
  char arg_[CDE_XARGMAX] = {};
};
