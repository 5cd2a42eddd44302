/*
 * Reads and writes a record's reals, and refuses any that is not finite or lies outside its
 * field's range.
 */
#include "ker/emreal.h"

#include <cmath>

#include "lib/exception.h"
#include "lib/medium.h"

bool EmInRange(double v, EmRANGE range) {
  return std::isfinite(v) && v >= range.lo && v <= range.hi;
}

double EmReadReal(CdeMEDIUM& s, EmRANGE range) {
  double result = 0.0;
  CDE_ENTER(result);
  CDE_TRY {
    double v = s.ReadReal();
    CDE_CHECK;
    if (!EmInRange(v, range)) CDE_RAISE(XCDE_INVOLVED);
    result = v;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// The check comes before the write, so a refused value leaves nothing in the medium.
void EmWriteReal(CdeMEDIUM& s, double v, EmRANGE range) {
  CDE_ENTER();
  CDE_TRY {
    if (!EmInRange(v, range)) CDE_RAISE(XCDE_INVOLVED);
    s.WriteReal(v); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
