// The heating period and the operating mode, as the heating-period dialog edits
// them, and their transfer to and from the hall's parameter record.
#pragma once
#include "usr/framework/edcvalue.h"

struct EmINFO;

struct TArdPeriodParams {
  TEdcInt heatingDays;      // days
  TEdcFloat tMeanOut;       // deg C
  TEdcFloat tDesignOut;     // deg C
  TEdcInt daysPerWeek;      // days
  TEdcFloat hoursPerDay;    // h
  TEdcFloat tOperating;     // deg C
  TEdcFloat tResultTarget;  // deg C
  TEdcFloat tReduced;       // deg C

  TArdPeriodParams() { Reset(); }
  void Reset();  // all undefined
};

// mode 1 loads the record from infoObj, 2 stores its defined values, 3 merges and
// 4 tests (the typed values' merge operations); true when every field's
// operation held. The numbers read are written back rounded to 1e-12.
bool TransferPeriod(TArdPeriodParams& params, int mode, EmINFO* infoObj);
