/*
 * Resets the type record: no type name, and all six figures zero and undefined.
 */
#include "usr/hall/ardairheatertypeparams.h"

#include <initializer_list>

void TArdAirHeaterTypeParams::Reset() {
  typeName.Set(EDC_VNUL, "");
  for (TEdcFloat* v : {&power, &airFlow, &tempRise, &length, &width, &height}) {
    v->val = 0.0;
    v->id = EDC_VUDF;
  }
}
