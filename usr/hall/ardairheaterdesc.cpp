/*
 * Builds the text that the warm-air unit dialog shows for a type record, from resource strings and
 * the record's defined values. Every piece goes through StrAppend with the same size, so the
 * result is cut at the buffer's end.
 */
#include "usr/hall/ardairheaterdesc.h"

#include <cstddef>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardairheaterparams.h"

namespace {

enum : int {
  STR_TYPE = 2521,
  STR_POWER = 2522,
  STR_TEMPRISE = 2523,
  STR_AIRFLOW = 2524,
  STR_SIZE = 2525,
  STR_NOTHING = 20510,
};

// The value as "%lg" after text, when it is defined.
void AppendFigure(char* text, int size, const TEdcFloat& v) {
  // A figure that is not a value adds nothing, so its label stands alone on its line.
  if (v.id != EDC_VVAL) return;
  TEdcShortStr number;
  number.FormatFloat(v, -1, nullptr, EDC_VVAL);
  StrAppend(text, number.val, size);
}

}  // namespace

bool DescribeAirHeaterType(const TArdAirHeaterTypeParams& p, char* text, int size) {
  CDE_ASSERT(text != NULL && size > 0);
  text[0] = '\0';
  // No type gives only the nothing text, and false tells the caller to disable removal.
  if (p.typeName.id == EDC_VNUL) {
    StrAppend(text, LoadResString(STR_NOTHING), size);
    return false;
  }
  StrAppend(text, LoadResString(STR_TYPE), size);
  // A name that is neither EDC_VNUL nor a value still counts as a type, but only its label is
  // shown.
  if (p.typeName.id == EDC_VVAL) StrAppend(text, p.typeName.val, size);
  const struct {
    int label;
    const TEdcFloat& value;
  } lines[] = {{STR_POWER, p.power}, {STR_AIRFLOW, p.airFlow}, {STR_TEMPRISE, p.tempRise}};
  for (const auto& line : lines) {
    StrAppend(text, "\n", size);
    StrAppend(text, LoadResString(line.label), size);
    AppendFigure(text, size, line.value);
  }
  StrAppend(text, "\n", size);
  StrAppend(text, LoadResString(STR_SIZE), size);
  // Any undefined dimension leaves the size line with its label only, so a partial "l x w" never
  // appears.
  if (p.length.id == EDC_VVAL && p.width.id == EDC_VVAL && p.height.id == EDC_VVAL) {
    AppendFigure(text, size, p.length);
    StrAppend(text, " x ", size);
    AppendFigure(text, size, p.width);
    StrAppend(text, " x ", size);
    AppendFigure(text, size, p.height);
  }
  return true;
}
