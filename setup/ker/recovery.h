// Recovery from a run of Setup cut off: the first thing of every run of Setup
// and Remove, under the run's lock. The scratch folders beside the program
// folder are "<dir>.new" (a new installation) and "<dir>.old" (the earlier
// one, moved aside by the swap).
#pragma once
#include <string>

std::string NewScratch(const char* szDir);
std::string OldScratch(const char* szDir);
// Finishes or undoes a swap that was cut off, then deletes both scratch
// folders: with no program folder but the earlier one aside, a complete new
// installation (holding the record szRecord) takes the place, else the earlier
// one goes back. 1 when no scratch folder is left.
int RecoverScratch(const char* szDir, const char* szRecord);
