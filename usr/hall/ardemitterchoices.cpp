/*
 * Builds what the emitter dialog offers for a model, decides when a typed power stands for a
 * bound, and finds a model's data sheet. ArdPowerChoices turns the model header's powers, rounded
 * to 1e-12, into list entries plus a validator range and blank rule. ArdSnapToBound compares
 * printed forms rather than values. ArdDataSheetPath returns one static path that each call
 * rewrites.
 */
#include "usr/hall/ardemitterchoices.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ker/emmodel.h"
#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/path.h"
#include "platform/sysfile.h"
#include "usr/framework/edcmath.h"

namespace {

TEdcShortStr NumberEntry(double v) {
  TEdcShortStr s;
  s.FormatFloat(TEdcFloat(v), -1, nullptr, EDC_VVAL);
  return s;
}

TEdcShortStr BlankEntry() {
  TEdcShortStr s;
  s.Set(EDC_VUDF, "");
  return s;
}

// Compares the values as "%lg" prints them, six significant digits: 1.2345678 and 1.23457 both
// print "1.23457", so they count as the same.
bool SameText(double a, double b) {
  char x[32], y[32];
  std::snprintf(x, sizeof x, "%lg", a);
  std::snprintf(y, sizeof y, "%lg", b);
  return std::strcmp(x, y) == 0;
}

}  // namespace

TArdPowerChoices ArdPowerChoices(bool creating, bool keepBlank, int modelId, const EmMODELHEAD* head) {
  TArdPowerChoices c;
  if (modelId == EDC_VUDF) return c;  // the emitters keep their own models and powers
  c.enabled = true;
  if (modelId == EDC_VVAL && head != nullptr) {
    double nominal = RoundToPow10(head->nominalPower, -12);
    double low = RoundToPow10(head->lowPower, -12);
    if (keepBlank) c.entries.push_back(BlankEntry());
    c.entries.push_back(NumberEntry(nominal));
    // A low power equal to the nominal one adds no second entry; the range still starts at the
    // smaller of the two.
    if (low < nominal) c.entries.push_back(NumberEntry(low));
    c.minimum = std::fmin(low, nominal);
    c.maximum = nominal;
    c.allowBlank = keepBlank;
    c.defaultToNominal = !keepBlank;
    return c;
  }
  // No model: any power of 0 or more that a hall document holds.
  c.entries.push_back(creating ? NumberEntry(0.0) : BlankEntry());
  c.minimum = 0.0;
  c.maximum = EM_POWER.hi;
  c.allowBlank = !creating;
  return c;
}

double ArdSnapToBound(double v, double minimum, double maximum) {
  if (SameText(v, maximum)) return maximum;
  if (SameText(v, minimum)) return minimum;
  return v;
}

const char* ArdDataSheetPath(const char* modelName) {
  // Static, so the returned pointer stays valid after return; the next call clears and reuses it.
  static CdePATH path;
  path.Clear();
  if (modelName == nullptr || *modelName == '\0') return path;
  path = CdeGetProgramDir();
  path.AddName("Modely");
  CdePATH folder = path;
  path.AddName(modelName);
  path.AddExt("pdf");
  if (SysAccess(path, F_OK) == 0) return path;
  // Another spelling of the extension names the same sheet.
  SysDir d(folder);
  const size_t n = std::strlen(modelName);
  while (const char* e = d.Next()) {
    // The name must match exactly, then a dot, then "pdf" in any case: "X.PDF" is found for model
    // "X".
    if (std::strncmp(e, modelName, n) == 0 && e[n] == '.' && StrCompare(e + n + 1, "pdf", STR_NOCASE) == 0) {
      path = folder;
      path.AddName(e);
      break;
    }
  }
  return path;
}
