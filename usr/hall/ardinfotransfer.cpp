/*
 * Each step reads the record's number into a temporary, merges it with the dialog value only while
 * earlier merges held, and always writes the temporary back.
 */
#include "usr/hall/ardinfotransfer.h"

#include "usr/framework/edcmath.h"

void TArdInfoTransfer::Real(TEdcFloat& value, double& field, double toDialog, double toInfo) {
  TEdcFloat temp(RoundToPow10(field * toDialog, -12));
  if (ok) ok = value.MergeValue(mode, temp);
  field = temp.val * toInfo;
}

void TArdInfoTransfer::Integer(TEdcInt& value, int32_t& field) {
  TEdcInt temp(field);
  if (ok) ok = value.MergeValue(mode, temp);
  field = temp.val;
}

void TArdInfoTransfer::Choice(TEdcAStr& value, int32_t& field) {
  TEdcShortStr temp;
  temp.Set(field, "");
  if (ok) ok = value.MergeValue(mode, temp, true);
  // A negative id leaves the stored code unchanged.
  if (temp.id >= 0) field = temp.id;  // only an entry's id is a code
}
