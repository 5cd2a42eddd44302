// The start of a run: lock and recovery.
#include "setup/app/beginrun.h"
#include "lib/exception.h"
#include "platform/shelllink.h"
#include "setup/app/install.h"
#include "setup/ker/recovery.h"
#include "setup/ker/runstep.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

namespace {

// The folders above dir, which a fresh account may not have yet.
void MakeFolders(const char* dir, std::vector<std::string>* made) {
  char parent[SETUP_MAXPATH];
  if (!GetPathDir(parent, dir, SETUP_MAXPATH) || parent[0] == '\0' || PathExists(parent)) return;
  MakeFolders(parent, made);
  if (CreateDirNotify(parent)) made->push_back(parent);
}

}  // namespace

void BeginRun(const char* szDir, RunStart* pRun) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(pRun != NULL);
  *pRun = RunStart();
  char parent[SETUP_MAXPATH];
  if (!GetPathDir(parent, szDir, SETUP_MAXPATH)) return;
  MakeFolders(szDir, &pRun->madeFolders);
  pRun->lock = LockRun(parent);
  if (pRun->lock == RUNLOCK_BUSY) pRun->madeFolders.clear();  // the run holding the lock has them
  if (pRun->lock == RUNLOCK_NO_FOLDER) RemoveMadeFolders(pRun);
  if (pRun->lock < 0) return;

  RecoverScratch(szDir, SetupRecordName, &pRun->left);
  // A menu entry cut off before its rename into place.
  std::string programs;
  if (GetSpecialFolderName(2, &programs)) {
    std::string temp = programs + "/" + SetupShortcutName + DesktopEntryTempSuffix;
    if (temp.size() < std::size_t(SETUP_MAXPATH) && PathExists(temp.c_str())) DeleteFileNotify(temp.c_str());
  }
  // Values of the uninstall entry cut off before their rename into place;
  // only Setup and Remove write there, and the lock keeps them apart.
  if (HKEY key = RegOpen(HKEY_CURRENT_USER, SetupUninstallKey, 1)) {
    if (RegHasLeftovers(key)) {
      SetupStep("uninstall entry");
      RegDeleteLeftovers(key);
    }
    RegClose(key);
  }
}

void RemoveMadeFolders(RunStart* pRun) {
  CDE_ASSERT(pRun != NULL);
  for (auto it = pRun->madeFolders.rbegin(); it != pRun->madeFolders.rend(); ++it) RemoveDirNotify(it->c_str());
  pRun->madeFolders.clear();
}

void EndRun(RunStart* pRun) {
  CDE_ASSERT(pRun != NULL);
  UnlockRun(pRun->lock);
  pRun->lock = RUNLOCK_NO_FOLDER;
}
