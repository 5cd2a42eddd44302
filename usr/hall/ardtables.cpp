/*
 * Turns the hall's coded parameters into texts and numbers. Names come from string resources
 * through CopyRes, which gives the empty text for id 0, so each code outside a table maps to id 0.
 * Energy ranges are literal strings, and temperature limits come from a table indexed by class.
 */
#include "usr/hall/ardtables.h"

#include "lib/charstr.h"
#include "usr/framework/edcres.h"

namespace {

// The string of id, or the empty text for id 0.
void CopyRes(char* buffer, int id, int max) { StrCopy(buffer, id != 0 ? LoadResString(id) : "", max); }

}  // namespace

void FuelName(char* buffer, int fuel, int max) {
  // Only fuel 1 or 2 has a name; fuel 3, for example, gives id 0 and so the empty text.
  CopyRes(buffer, fuel == 1 ? 4250 : fuel == 2 ? 4251 : 0, max);
}

void FuelUnit(char* buffer, int fuel, bool markup, int max) {
  // Only fuel 1 has a separate markup form; fuel 2 gives the same unit text either way.
  CopyRes(buffer, fuel == 1 ? (markup ? 4262 : 4261) : fuel == 2 ? 4260 : 0, max);
}

void WorkClassName(char* buffer, int workClass, int max) {
  static const int ids[] = {20510, 4270, 4271, 4272, 4273, 4274};
  CopyRes(buffer, workClass >= 0 && workClass <= 5 ? ids[workClass] : 0, max);
}

void WorkClassEnergyRange(char* buffer, int workClass, int max) {
  static const char* const ranges[] = {"?", "0 - 80", "81 - 105", "106 - 130", "131 - 160", "161 - 200"};
  StrCopy(buffer, workClass >= 0 && workClass <= 5 ? ranges[workClass] : "", max);
}

void PostureName(char* buffer, int posture, int max) {
  CopyRes(buffer, posture == 1 ? 4280 : posture == 2 ? 4281 : 0, max);
}

void PermittedOperativeTempRange(double* minimum, double* maximum, int workClass) {
  static const double ranges[][2] = {{10, 24}, {20, 24}, {18, 22}, {14, 18}, {10, 14}, {10, 14}};
  // Class 3 reads row 3 and gives 14 to 18; the range check keeps the index inside the six rows.
  const double* r = ranges[workClass >= 1 && workClass <= 5 ? workClass : 0];
  *minimum = r[0];
  *maximum = r[1];
}
