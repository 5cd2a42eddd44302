#include "ker/emreal.h"

#include <cmath>

#include "lib/exception.h"
#include "lib/medium.h"

double EmReadReal(CdeMEDIUM& s) {
  double result = 0.0;
  CDE_ENTER(result);
  CDE_TRY {
    double v = s.ReadReal();
    CDE_CHECK;
    if (!std::isfinite(v)) CDE_RAISE(XCDE_INVOLVED);
    result = v;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}
