// System names to Windows-1252 paths.
#include "setup/ker/sysname.h"
#include <string>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/ansicodec.h"

// Converts the UTF-8 system name to Windows-1252 in szOut; a failed conversion or copy empties
// szOut and returns 0.
int AnsiName(char* szOut, const char* szSystemName, int nSize) {
  CDE_ASSERT(szOut != NULL);
  CDE_ASSERT(szSystemName != NULL);
  CDE_ASSERT(nSize > 0);
  std::string ansi;
  if (Utf8ToAnsi(szSystemName, ansi) && StrCopy(szOut, ansi.c_str(), nSize)) return 1;
  szOut[0] = '\0';
  return 0;
}
