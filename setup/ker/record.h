// Setup's record in an installation: a file listing the installed files,
// written once the installation is complete. It marks a complete new
// installation for recovery and tells an installation from a user's folder.
#pragma once
#include <string>

// Writes the new file szName with text into the folder szDir, flushed to disk
// with the folder's entry; a file not written whole is deleted. 1 or 0.
int WriteFlushedFile(const char* szDir, const char* szName, const std::string& text);
// Writes the record szName in the folder szDir, one name of pNames a line. 1 or 0.
int WriteRecord(const char* szDir, const char* szName, const char* const* pNames, int nCount);
// True when the folder (not a link) holds the record as a plain file.
int HasRecord(const char* szDir, const char* szName);
