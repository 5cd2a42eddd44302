// The start of every run of Setup and of Remove: the run's lock, then recovery
// from a run cut off (scratch folders, a temporary menu entry).
#pragma once

// Takes the lock on the folder above the program folder szDir and recovers:
// the lock's descriptor for EndRun, or RUNLOCK_BUSY / RUNLOCK_NO_FOLDER
// (setup/ker/runlock), when nothing was changed.
int BeginRun(const char* szDir);
void EndRun(int lock);
