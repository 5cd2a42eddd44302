// The values of a building opening that the opening dialog edits (description,
// heat-transfer coefficient, size, own outside temperature) and their transfer
// to and from a kernel opening.
#pragma once
#include "usr/framework/edcvalue.h"

class EmHOLE;
class EmHOLESET;

struct TArdHoleParams {
  TEdcLongStr description;
  TEdcFloat coefficient;          // W/(m2 K)
  TEdcFloat width;                // m
  TEdcFloat height;               // m
  TEdcInt ownTemperature;         // 1: the opening's own outside temperature applies
  TEdcFloat outsideTemperature;   // deg C
  EmHOLESET* targetSet = nullptr; // where created openings go; not transferred

  TArdHoleParams() { Reset(); }
  // Every value undefined but ownTemperature, which is 0; no target set.
  void Reset();
};

// mode 1 reads the opening into the record, 3 merges it into the record (values
// that differ become undefined; descriptions compare ignoring case and blanks),
// 2 writes the record's defined values into it. Numbers read from the opening
// are rounded to a multiple of 1e-12 and written back so. True when every value
// took part.
bool TransferHole(TArdHoleParams& params, int mode, EmHOLE* holeObj);
