// The field steps that the parameter dialogs' transfer functions share: one
// value of a dialog record against its number in the hall's parameter record.
#pragma once
#include <cstdint>

#include "usr/framework/edcvalue.h"

// Runs the merge operation of one mode over the fields in order. A number goes
// through a temporary value: read from the parameter record (rounded to a
// multiple of 1e-12), merged with the dialog's value while every earlier merge
// held, and written back, so reading also stores the rounded number.
class TArdInfoTransfer {
 public:
  explicit TArdInfoTransfer(int mode) : mode(mode) {}

  // A real number; toDialog scales the stored number into the dialog's unit,
  // toInfo scales it back.
  void Real(TEdcFloat& value, double& field, double toDialog = 1.0, double toInfo = 1.0);
  void Integer(TEdcInt& value, int32_t& field);
  // A choice from a list: the list entry's id is the stored number.
  void Choice(TEdcAStr& value, int32_t& field);

  // Whether every merge held.
  bool Result() const { return ok; }

 private:
  int mode;
  bool ok = true;
};
