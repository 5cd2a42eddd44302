/*
 * Keeps one alignment record for the whole run, reset first to defaults: side 2, the middle, with
 * count, coordinates and value undefined.
 */
#include "usr/framework/edcdrawalignparams.h"

void TEdcDrawAlignParams::Reset() {
  count = TEdcInt();
  x1 = TEdcFloat();
  y1 = TEdcFloat();
  x2 = TEdcFloat();
  y2 = TEdcFloat();
  side.Set(2);
  stretch.Set(0);
  spacing.Set(0);
  selOrder.Set(0);
  useValue.Set(0);
  value = TEdcFloat();
  rotate.Set(0);
  angleRef.Set(0);
  angle.Set(0.0);
}

TEdcDrawAlignParams& TEdcDrawAlignParams::Shared() {
  static TEdcDrawAlignParams params;
  return params;
}
