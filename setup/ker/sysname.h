// Names at the system's edge: Setup's and Remove's texts (and so their paths)
// are Windows-1252, the system's file names UTF-8. Every call that hands a
// path to the system, or takes one from it, converts here.
#pragma once
#include <string>

// The system's form of a name; every Windows-1252 text has one.
std::string SystemName(const char* szName);
// The Windows-1252 form of a system name into szOut (size with terminator):
// 0 when the name is no UTF-8, holds a character Windows-1252 lacks, or does
// not fit.
int AnsiName(char* szOut, const char* szSystemName, int nSize);
