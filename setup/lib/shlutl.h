// Special folders, the per-user registry and menu entries for Setup and Remove.
// Results are 1 for success and 0 for failure; keys are null on failure.
#pragma once
#include <string>
#include "platform/registry.h"

// 1 application data, 2 the menu's programs, 3 program files, 4 documents,
// 5 desktop; the path is absolute, as the system names it (blanks included),
// and has no trailing "/" (except "/").
int GetSpecialFolderPath(int nType, char* szPath, int nSize);
// The same of any length (0 and an empty path when there is none), so that a
// name too long for a path buffer can still be told.
int GetSpecialFolderName(int nType, std::string* pPath);

HKEY RegOpen(HKEY hRoot, const char* szSubkey, int bWrite);
HKEY RegCreateSub(HKEY hKey, const char* szName);
int RegClose(HKEY hKey);
// Writes a string value, unless a value of another type has that name.
int RegSetString(HKEY hKey, const char* szValue, const char* szData);
// Reads a string value (Windows-1252) of any length: 0 when there is none, or
// the value is of another type or unreadable.
int RegGetString(HKEY hKey, const char* szValue, std::string* pData);
int RegDeleteValue(HKEY hKey, const char* szValue);
// Deletes the key unless it has subkeys; a missing key is no failure.
int RegDeleteKeyIfEmpty(HKEY hRoot, const char* szSubkey);

// The menu entry szLink starting szTarget with szArgs in szWorkDir; it shows
// the program's icon, the picture szTarget + SetupIconSuffix, when there is one.
extern const char* const SetupIconSuffix;  // ".png"
int CreateShellLink(const char* szLink, const char* szTarget, const char* szWorkDir, const char* szArgs);
