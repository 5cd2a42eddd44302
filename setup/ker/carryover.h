// What a reinstallation keeps of the earlier installation: every entry whose
// name starts with "." (the user's catalogues, and folders of their own) in
// the folders that do not, at every depth, carried into the new installation
// beside it. The originals stay where they are until the new installation has
// taken the earlier one's place.
#pragma once
#include <string>

// Copies those entries of the folder tree szFrom (at most 99 levels deep) to
// the same places below szTo: a file as a hard link where the system allows,
// else byte for byte; a folder made and filled whole; a link made anew with
// its target, never followed. The folders on the way are made, and a file of
// the same name there makes way. On a failure *pFailed names the user's entry
// that could not be taken over, as a path below szFrom in Windows-1252 (szFrom
// when its name has no such form). 1 or 0.
int CarryOver(const char* szFrom, const char* szTo, std::string* pFailed);
