// The working conditions (work class, body posture), as the working-condition
// dialog edits them, and their transfer to and from the hall's parameter record.
#pragma once
#include "usr/framework/edcvalue.h"

struct EmINFO;

struct TArdHygieneParams {
  TEdcShortStr workClass;  // the chosen list entry; its id is the class (0 to 5)
  TEdcShortStr posture;    // the chosen list entry; its id is the posture (1, 2)

  TArdHygieneParams() { Reset(); }
  void Reset();  // both undefined
};

// As TransferPeriod.
bool TransferHygiene(TArdHygieneParams& params, int mode, EmINFO* infoObj);
