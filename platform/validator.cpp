/*
 * Default validator behaviour: no error report, every text accepted, a transfer using no record
 * bytes, and no adjustment.
 */
#include "platform/validator.h"

void TValidator::Error(TWindow*) {}
bool TValidator::IsValidInput(char*, bool) { return true; }
bool TValidator::IsValid(const char*) { return true; }
unsigned TValidator::Transfer(char*, void*, int) { return 0; }
int TValidator::Adjust(char*, unsigned&, unsigned&, int) { return 0; }
