// Setup's record in an installation: a file listing the installed files,
// written once the installation is complete. It marks a complete new
// installation for recovery and tells an installation from a user's folder.
#pragma once

// Writes the record szName in the folder szDir, one name of pNames a line,
// flushed to disk with the folder's entry. 1 or 0.
int WriteRecord(const char* szDir, const char* szName, const char* const* pNames, int nCount);
// True when the folder holds the record as a plain file.
int HasRecord(const char* szDir, const char* szName);
