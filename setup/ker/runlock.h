// The one lock of a run of Setup or Remove: an exclusive flock on the folder
// that holds the program folder, so that no file is left behind and a run cut
// off releases it with its process.
#pragma once

enum { RUNLOCK_BUSY = -1, RUNLOCK_NO_FOLDER = -2 };

// Takes the lock on the folder szDir without waiting: a descriptor to give to
// UnlockRun, RUNLOCK_BUSY while another run holds it, RUNLOCK_NO_FOLDER when
// the folder cannot be opened.
int LockRun(const char* szDir);
void UnlockRun(int lock);
