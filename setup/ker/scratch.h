// Setup's scratch folders beside the program folder <dir>: "<dir>.new", the
// new installation being made, and "<dir>.old", the earlier one moved aside by
// the swap. They are told apart from a user's things of those names by what
// Setup wrote: the new folder holds Setup's mark, a file written right after
// the folder was made. The mark names the very folder it was written in and
// the earlier installation that the swap moves aside, each by its folder
// number and birth time (where the file system keeps one), so that neither a
// copy of a marked folder nor a later folder that got a freed number counts.
#pragma once
#include <string>

std::string NewScratch(const char* szDir);
std::string OldScratch(const char* szDir);
extern const char* const ScratchMarkName;  // "Setup.id"

// Writes the mark into the new folder szFresh, naming it and the folder
// szEarlier when it is one, flushed to disk. 1 or 0.
int WriteScratchMark(const char* szFresh, const char* szEarlier);
// True when szDir is a folder (not a link) holding the mark written in it
// (a plain file naming szDir itself).
int HasScratchMark(const char* szDir);
// Deletes the mark in the folder szDir (a missing one is gone already). 1 or 0.
int DeleteScratchMark(const char* szDir);
// True when szMarked holds the mark written in it and the mark names the
// folder szEarlier.
int MarkNamesFolder(const char* szMarked, const char* szEarlier);
