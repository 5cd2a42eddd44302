// The removal steps, under the run's lock and after recovery: the program
// folder but Remove and Setup's record, the menu entry, the uninstall entry,
// and last Remove, the record and the folder; no rollback. A step that fails
// stops the steps after it, so that what Remove needs to run again (itself,
// the uninstall entry naming it) stays, and the folder stays recognisable as
// an installation to the last step. Anything but an installation in the
// program folder's place is left as it is. A Remove lying in another
// installation than the program folder changes nothing; one lying beside
// Setup and the package changes nothing while the uninstall entry names
// Remove in another folder. The entry of another installation stays.
#include "setup/app/uninst.h"
#include <string>
#include "lib/exception.h"
#include "setup/app/beginrun.h"
#include "setup/app/install.h"
#include "setup/app/installed.h"
#include "setup/ker/runstep.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

namespace {

RunStart run;

// The program folder; false when it cannot be named.
bool ProgramFolder(char* dir) {
  char data[SETUP_MAXPATH];
  return GetSpecialFolderPath(1, data, SETUP_MAXPATH) && MakePath(dir, data, SetupFolderName, SETUP_MAXPATH);
}

// The uninstall entry's command names Remove in a folder other than dir (an
// installation made in a session with another data folder); dir by another
// name is not another. An entry without the command, as a Setup cut off while
// writing it leaves, names none.
bool EntryNamesOtherFolder(const char* dir, std::string* pCommand) {
  return UninstallCommand(pCommand) && !CommandNamesFolder(*pCommand, dir);
}

}  // namespace

void UninstallConfig(WizConfig* pConfig) {
  CDE_ASSERT(pConfig != NULL);
  pConfig->one = 1;
  pConfig->caption = WizLoadString(IDS_UNINST_CAPTION);
  pConfig->back = WizLoadString(IDS_UNINST_BACK);
  pConfig->next = WizLoadString(IDS_UNINST_NEXT);
  pConfig->finish = WizLoadString(IDS_UNINST_FINISH);
  pConfig->cancel = WizLoadString(IDS_UNINST_CANCEL);
  pConfig->close = WizLoadString(IDS_UNINST_CLOSE);
}

void UninstallPages(WizPage* pPages, int nSize) {
  CDE_ASSERT(pPages != NULL);
  WizPagesInit(pPages);
  WizPage* pPg = WizPagesAdd(pPages, WIZ_PAGE_PICTURE, nSize);
  CDE_ASSERT(pPg != NULL);
  pPg->bitmap = WizLoadBitmap(IDB_UNINST_WELCOME);
  pPg->text = WizLoadString(IDS_UNINST_WELCOME);
}

void UninstallRun(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  int hRunning = WizLoadString(IDS_UNINST_RUNNING);
  WizSetStatus(hRunning);
  WizResultInit(pResult, IDS_UNINST_OK);
  run = RunStart();
  if (WizResultOk(pResult)) UninstallFolder(pResult);
  if (WizResultOk(pResult)) UninstallShortcut(pResult);
  if (WizResultOk(pResult)) UninstallUninstallEntry(pResult);
  if (WizResultOk(pResult)) UninstallLast(pResult);
  // Folders made only for the lock go again.
  if (run.lock >= 0) RemoveMadeFolders(&run);
  EndRun(&run);
  WizSetStatus(WizResultText(pResult));
  WizResFree(hRunning);
}

void UninstallFolder(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH];
  if (!ProgramFolder(dir)) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_FOLDER, nullptr);
  // Remove belongs to the installation it lies in; another is not its own.
  std::string own;
  RemovePlace place = WhereRemoveLies(dir, &own);
  if (place == RemovePlace::Elsewhere) {
    WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_OWN_FOLDER, own.c_str());
    return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_SESSION_FOLDER, dir);
  }
  BeginRun(dir, &run);
  if (run.lock == RUNLOCK_BUSY) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_BUSY, nullptr);
  if (run.lock < 0) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_FOLDER, nullptr);
  if (!run.left.empty()) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NOT_ALL, run.left.c_str());
  // Started from elsewhere, Remove cannot tell which installation the user
  // meant while the entry names another.
  std::string command;
  if (place == RemovePlace::Medium && EntryNamesOtherFolder(dir, &command))
    return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_OTHER_ENTRY, CommandFolder(command).c_str());
  if (!PathExists(dir)) return;
  if (!HoldsInstallation(dir)) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NOT_OURS, dir);
  // Every file goes, the user's catalogues too, but Remove and Setup's record,
  // which go last. What stays (dot folders, names Windows-1252 cannot hold,
  // paths too long, folders it cannot read) leaves the removal incomplete,
  // and Remove, the menu entry and the uninstall entry with it.
  RemoveDirTreeExcept(dir, '\0', SetupRemoveName, SetupRecordName);
  if (PathExists(dir) && CountDirEntries(dir, SetupRemoveName, SetupRecordName) != 0)
    WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NOT_ALL, dir);
}

void UninstallLast(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH], record[SETUP_MAXPATH], remove[SETUP_MAXPATH];
  if (!ProgramFolder(dir)) return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_FOLDER, nullptr);
  if (!PathExists(dir)) return;
  if (MakePath(record, dir, SetupRecordName, SETUP_MAXPATH) && MakePath(remove, dir, SetupRemoveName, SETUP_MAXPATH) &&
      DeleteFileNotify(remove) && DeleteFileNotify(record) && RemoveDirNotify(dir))
    return;
  WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NOT_ALL, dir);
}

void UninstallShortcut(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char programs[SETUP_MAXPATH], link[SETUP_MAXPATH];
  if (!GetSpecialFolderPath(2, programs, SETUP_MAXPATH) || !MakePath(link, programs, SetupShortcutName, SETUP_MAXPATH) ||
      !DeleteFileNotify(link) || PathExists(link))
    WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_SHORTCUT, nullptr);
}

namespace {

bool KeyExists(HKEY hRoot, const char* szSubkey) {
  HKEY key = RegOpen(hRoot, szSubkey, 0);
  RegClose(key);
  return key != nullptr;
}

// After the entry went: the keys above it that it leaves empty go too, from the
// nearest up, while each has neither subkeys nor values.
void RemoveEmptiedParents() {
  std::string path = SetupUninstallParent;
  for (;;) {
    HKEY key = RegOpen(HKEY_CURRENT_USER, path.c_str(), 0);
    unsigned subkeys = 1, values = 1;
    if (key != nullptr) RegQueryInfoKey(key, &subkeys, &values);
    RegClose(key);
    if (subkeys != 0 || values != 0) return;
    SetupStep("uninstall entry");
    if (RegDeleteKey(HKEY_CURRENT_USER, path.c_str()) != ERROR_SUCCESS) return;
    std::size_t sep = path.find_last_of('\\');
    if (sep == std::string::npos) return;
    path.erase(sep);
  }
}

}  // namespace

void UninstallUninstallEntry(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  // Deleting the entry of an installation that stays would leave it unnamed.
  char dir[SETUP_MAXPATH];
  std::string command;
  if (ProgramFolder(dir) && EntryNamesOtherFolder(dir, &command)) return;
  bool ok = false;
  if (HKEY parent = RegOpen(HKEY_CURRENT_USER, SetupUninstallParent, 1)) {
    bool existed = KeyExists(parent, SetupFolderName);
    // The entry goes whole or stays whole, with the command naming Remove.
    SetupStep("uninstall entry");
    ok = RegDeleteKeyIfEmpty(parent, SetupFolderName);
    RegClose(parent);
    if (ok && existed) RemoveEmptiedParents();
  } else {
    // No uninstall key at all: nothing of ours is registered.
    HKEY probe = nullptr;
    ok = RegOpenKeyEx(HKEY_CURRENT_USER, SetupUninstallParent, KEY_READ, &probe) == ERROR_FILE_NOT_FOUND;
  }
  if (!ok) WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_ENTRY, nullptr);
}

namespace {

void UninstallWork() {
  WizResult result;
  UninstallRun(&result);
}

}  // namespace

void UninstallWizMain() {
  WizConfig config;
  UninstallConfig(&config);
  WizSetConfig(&config);
  WizSetIcon(IDI_UNINST);
  WizPage pages[10];
  UninstallPages(pages, 10);
  WizSetWork(UninstallWork);
  WizRun(pages);
}
