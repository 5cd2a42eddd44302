// The files of the installation, in the order the package holds them, each a
// path relative to the program folder. Setup, the package builder and the
// tests share this one table.
#pragma once

extern const char* const InstallFileTable[];
extern const int InstallFileCount;

// True when a table name stays inside the program folder: relative, no empty,
// "." or ".." component.
bool InstallNameIsSafe(const char* name);
