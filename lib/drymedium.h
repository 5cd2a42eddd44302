// A tagged stream that keeps nothing: a save writes into it first, so that a value
// its writer refuses stops the save before any file is touched.
#pragma once
#include "lib/exception.h"
#include "lib/medium.h"

class CdeDRYMEDIUM final : public CdeMEDIUM {
 public:
  int Peek() override { return CdeTAG_EOF; }
  void WriteBlock(const void*, int32_t) override {}
  // Nothing can be read (XFREAD).
  void ReadBlock(void*, int32_t) override {
    CDE_ENTER();
    CDE_TRY { CDE_RAISE_ARG(XFREAD, "-"); }
    CDE_POINT;
    CDE_NOREPAIR;
  }
};
