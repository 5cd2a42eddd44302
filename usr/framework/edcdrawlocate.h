// Exact placement: the transfer record of the placement dialog, shared by all
// drawing layers for the whole run, so that the reference point and the two
// options are remembered from one placement to the next.
#pragma once
#include "usr/framework/edcvalue.h"

// Reference point buttons, laid out as the frame points lie on the object.
enum : int {
  EDC_LOCATE_TOPLEFT = 104,
  EDC_LOCATE_CENTRE = 108,
  EDC_LOCATE_BOTTOMRIGHT = 112,
};

// The frame point (0..8) of a reference button 104..112, or -1.
int LocateButtonPoint(int button);

// In the order of the dialog's controls.
struct TEdcDrawLocateParams {
  TEdcFloat x;
  TEdcFloat y;
  TEdcInt ref;         // the chosen button 104..112
  TEdcFloat angle;     // degrees
  TEdcInt synchronise; // several objects end at the entered angle
  TEdcInt copy;        // place copies

  TEdcDrawLocateParams() { Reset(); }
  void Reset();

  // The one record of the program.
  static TEdcDrawLocateParams& Shared();
};
