// The new-hall and update dialogs: the dimensions of a new hall, and the
// parameters of the irradiation map.
#pragma once

struct TArdNewParams;
struct TArdUpdateParams;

// Each runs its dialog modally over the record and returns IDOK or IDCANCEL.
int RunNewDialog(TArdNewParams* params);
int RunUpdateDialog(TArdUpdateParams* params);
