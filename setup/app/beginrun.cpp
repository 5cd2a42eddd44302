// The start of a run: lock and recovery.
#include "setup/app/beginrun.h"
#include <string>
#include "lib/exception.h"
#include "platform/shelllink.h"
#include "setup/app/install.h"
#include "setup/ker/recovery.h"
#include "setup/ker/runlock.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

int BeginRun(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  char parent[SETUP_MAXPATH];
  if (!GetPathDir(parent, szDir, SETUP_MAXPATH)) return RUNLOCK_NO_FOLDER;
  int lock = LockRun(parent);
  if (lock < 0) return lock;
  RecoverScratch(szDir, SetupRecordName);
  // A menu entry cut off before its rename into place.
  std::string programs;
  if (GetSpecialFolderName(2, &programs)) {
    std::string temp = programs + "/" + SetupShortcutName + DesktopEntryTempSuffix;
    if (temp.size() < std::size_t(SETUP_MAXPATH) && PathExists(temp.c_str())) DeleteFileNotify(temp.c_str());
  }
  return lock;
}

void EndRun(int lock) { UnlockRun(lock); }
