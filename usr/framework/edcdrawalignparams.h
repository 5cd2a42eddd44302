// Exact alignment: the transfer record of the alignment dialog, shared by all
// drawing layers for the whole run.
#pragma once
#include "usr/framework/edcvalue.h"

// In the order of the dialog's controls.
struct TEdcDrawAlignParams {
  TEdcInt count;
  TEdcFloat x1, y1, x2, y2;
  TEdcInt side;       // 1, 2 or 4
  TEdcInt stretch;    // 0/1
  TEdcInt spacing;    // 0 or EDC_DRAWALIGNGAPS
  TEdcInt selOrder;   // 0/1
  TEdcInt useValue;   // 0/1
  TEdcFloat value;
  TEdcInt rotate;     // 0/1
  TEdcInt angleRef;   // 0 or EDC_DRAWALIGNXAXIS
  TEdcFloat angle;    // degrees

  TEdcDrawAlignParams() { Reset(); }
  void Reset();

  static TEdcDrawAlignParams& Shared();
};
