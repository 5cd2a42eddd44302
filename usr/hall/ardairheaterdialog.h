// The warm-air unit dialog: describes the type a record holds and replaces it by
// a type from the warm-air type catalogue, or removes it.
#pragma once

struct TArdAirHeaterTypeParams;

// Runs the dialog modally over the caller's record, which changes only on OK;
// returns IDOK or IDCANCEL.
int RunAirHeaterDialog(TArdAirHeaterTypeParams* params);
