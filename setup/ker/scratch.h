// Setup's scratch folders beside the program folder <dir>: "<dir>.new", the
// new installation being made, and "<dir>.old", the earlier one moved aside by
// the swap. They are told apart from a user's things of those names by what
// Setup wrote: the new folder holds Setup's mark, a file written right after
// the folder was made, and the mark names the earlier installation (by its
// file system and folder number) that the swap moves aside.
#pragma once
#include <string>

std::string NewScratch(const char* szDir);
std::string OldScratch(const char* szDir);
extern const char* const ScratchMarkName;  // "Setup.id"

// Writes the mark into the new folder szFresh, naming the folder szEarlier
// when it is one, flushed to disk. 1 or 0.
int WriteScratchMark(const char* szFresh, const char* szEarlier);
// True when szDir is a folder (not a link) holding the mark.
int HasScratchMark(const char* szDir);
// Deletes the mark in the folder szDir (a missing one is gone already). 1 or 0.
int DeleteScratchMark(const char* szDir);
// True when the mark in szMarked names the folder szEarlier.
int MarkNamesFolder(const char* szMarked, const char* szEarlier);
