// Names at the system's edge: Setup's and Remove's texts (and so their paths)
// are Windows-1252, the system's names UTF-8. Every call that hands a path to
// the system converts it (platform/ansicodec's AnsiToUtf8, or the calls of
// platform/sysfile); a name the system gives comes back through AnsiName.
#pragma once

// The Windows-1252 form of a system name into szOut (size with terminator):
// 0 (and an empty szOut) when the name is no UTF-8, holds a character
// Windows-1252 lacks, or does not fit.
int AnsiName(char* szOut, const char* szSystemName, int nSize);
