// What a reinstallation keeps of the earlier installation: every entry whose
// name starts with "." (the user's catalogues, and folders of their own) in
// the folders that do not, moved into the new installation beside it.
#pragma once
#include <string>
#include <vector>

// Moves those entries of the folder tree szFrom (at most 99 levels deep; links
// are moved, never entered) to the same places below szTo, making the folders
// on the way; a file of the same name there makes way. Each move is added to
// *pMoved (the path relative to both folders, in the system's names). On a
// failure the moves so far stay recorded, and *pFailed names the place that
// failed (Windows-1252; szTo when the name has no such form). 1 or 0.
int CarryOver(const char* szFrom, const char* szTo, std::vector<std::string>* pMoved, std::string* pFailed);
// Moves the recorded entries back from szTo to szFrom, the last first: 1 when
// all went back.
int CarryBack(const char* szFrom, const char* szTo, const std::vector<std::string>& moved);
