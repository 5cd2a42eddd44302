// The program's start hook for tests that do not define their own: the
// framework's application calls it, and a test's link may pull the application
// in (if only for a template instance its object file also holds). Weak, so
// that a test's own definition, or the program's (ardstart), takes its place.
#include "usr/framework/edcapp.h"

__attribute__((weak)) void SetupApplication(const char*) {}
