// The start of every run of Setup and of Remove: the run's lock, then recovery
// from a run cut off (scratch folders, a temporary menu entry, temporary
// values of the uninstall entry).
#pragma once
#include <string>
#include <vector>
#include "setup/ker/runlock.h"

struct RunStart {
  int lock = RUNLOCK_NO_FOLDER;          // RUNLOCK_BUSY / RUNLOCK_NO_FOLDER when not taken
  std::vector<std::string> madeFolders;  // the folders above the program folder made for the lock, outermost first
  std::string left;                      // a scratch folder of Setup's that recovery could not delete
};

// Makes the folders above the program folder szDir that are missing, takes the
// lock on the one holding it, and recovers. Without the lock nothing changed.
void BeginRun(const char* szDir, RunStart* pRun);
// The folders made for the lock go again while they are empty.
void RemoveMadeFolders(RunStart* pRun);
void EndRun(RunStart* pRun);
