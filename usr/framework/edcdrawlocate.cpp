/*
 * Maps the nine reference buttons to frame points and keeps the one placement record, made on
 * first use. Reset clears the record's position and angle, selects the centre button and turns
 * both options off.
 */
#include "usr/framework/edcdrawlocate.h"

#include "usr/framework/edcdrawrec.h"

int LocateButtonPoint(int button) {
  static const int kPoint[9] = {EDC_DRAWPTTOPLEFT,    EDC_DRAWPTTOP,        EDC_DRAWPTTOPRIGHT,
                                EDC_DRAWPTLEFT,       EDC_DRAWPTCENTRE,     EDC_DRAWPTRIGHT,
                                EDC_DRAWPTBOTTOMLEFT, EDC_DRAWPTBOTTOM,     EDC_DRAWPTBOTTOMRIGHT};
  // Ids outside 104..112 give -1; 108, for example, gives the centre point.
  if (button < EDC_LOCATE_TOPLEFT || button > EDC_LOCATE_BOTTOMRIGHT) return -1;
  return kPoint[button - EDC_LOCATE_TOPLEFT];
}

void TEdcDrawLocateParams::Reset() {
  x = TEdcFloat();
  y = TEdcFloat();
  ref.Set(EDC_LOCATE_CENTRE);
  angle = TEdcFloat();
  synchronise.Set(0);
  copy.Set(0);
}

TEdcDrawLocateParams& TEdcDrawLocateParams::Shared() {
  static TEdcDrawLocateParams params;
  return params;
}
