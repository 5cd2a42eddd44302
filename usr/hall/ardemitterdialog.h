// The emitter dialog: model from the model folder, power from the model's
// choices, hanging height and tilt, and the model's data sheet when present.
#pragma once

struct TArdEmitterParams;

// Runs the dialog modally over the record; creating requires every value.
// Returns IDOK or IDCANCEL.
int RunEmitterDialog(TArdEmitterParams* params, bool creating);
