// The dimensions of a new hall, entered in the new-hall dialog.
#pragma once
#include "usr/framework/edcvalue.h"

struct TArdNewParams {
  TEdcFloat length;  // x extent [m]
  TEdcFloat width;   // y extent [m]
  TEdcFloat height;  // z extent [m]

  void Reset() { length = width = height = TEdcFloat(); }
};
