// Recovery from a run of Setup cut off: the first thing of every run of Setup
// and Remove, under the run's lock. It acts only on scratch folders that are
// Setup's own (setup/ker/scratch); anything else of their names stays as it is.
#pragma once
#include <string>

// Finishes or undoes a swap that was cut off, then deletes Setup's scratch
// folders: with no program folder but the earlier installation aside, a
// complete new installation (holding the record szRecord) takes the place,
// else the earlier one goes back. An empty folder in the new one's place goes
// too (unless the installation holds the run's mark: the swap happened), and
// the mark left in the installation. 1 when nothing of Setup's is left; else
// *pLeft names the scratch folder or the mark that is.
int RecoverScratch(const char* szDir, const char* szRecord, std::string* pLeft);
// Deletes the scratch folder szScratch of Setup's own whole, its mark and the
// record szRecord last, so that a delete cut off leaves it recognisable. 1 or 0.
int DeleteScratch(const char* szScratch, const char* szRecord);
