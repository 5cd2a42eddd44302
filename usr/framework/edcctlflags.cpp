// The text comparison of the typed controls.
#include "usr/framework/edcctlflags.h"

#include "lib/charstr.h"

bool EdcTextsMatch(const char* a, const char* b, std::uint32_t flags) {
  return StrMatch(a ? a : "", b ? b : "", (flags & EDC_CfCASE) ? 0u : unsigned(STR_NOCASE));
}
