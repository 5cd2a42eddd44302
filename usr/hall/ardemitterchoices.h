// What the emitter dialog offers for a model: the power choices with their range
// and blank rule, the snapping of a shown power to the bound it stands for, and
// the path of the model's data sheet.
#pragma once
#include <vector>

#include "usr/framework/edcvalue.h"

struct EmMODELHEAD;

struct TArdPowerChoices {
  bool enabled = false;              // false: the power box is disabled and empty
  std::vector<TEdcShortStr> entries; // in list order; the blank entry has EDC_VUDF
  double minimum = 0.0;              // the validator's range
  double maximum = 0.0;
  bool allowBlank = false;
  bool defaultToNominal = false;     // a blank power selects the first number entry
};

// The choices for the model entry modelId (EDC_VVAL with head, EDC_VUDF, or
// EDC_VNUL). keepBlank: editing, with the model selection as it was stored, so
// a blank power keeps each emitter's own.
TArdPowerChoices ArdPowerChoices(bool creating, bool keepBlank, int modelId, const EmMODELHEAD* head);

// v, or the bound whose "%lg" text v shows as: a power typed as the choice shows
// it stands for the model's exact power.
double ArdSnapToBound(double v, double minimum, double maximum);

// The data sheet of the model: "<program dir>/Modely/<name>.pdf", in one path
// that every call overwrites (an extension in other case counts too, as the
// file is looked up); empty without a name.
const char* ArdDataSheetPath(const char* modelName);
