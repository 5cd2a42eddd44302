// The removal steps: program folder, menu entry, uninstall entry; no rollback.
// A step that fails stops the steps after it, so that what Remove needs to run
// again (itself, the uninstall entry) stays.
#include "setup/app/uninst.h"
#include <string>
#include "lib/exception.h"
#include "setup/app/install.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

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
  if (WizResultOk(pResult)) UninstallFolder(pResult);
  if (WizResultOk(pResult)) UninstallShortcut(pResult);
  if (WizResultOk(pResult)) UninstallUninstallEntry(pResult);
  WizSetStatus(WizResultText(pResult));
  WizResFree(hRunning);
}

void UninstallFolder(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char data[SETUP_MAXPATH], dir[SETUP_MAXPATH];
  if (!GetSpecialFolderPath(1, data, SETUP_MAXPATH) || !MakePath(dir, data, SetupFolderName, SETUP_MAXPATH))
    return WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NO_FOLDER, nullptr);
  if (!PathExists(dir)) return;
  // Every file goes, the user's catalogues too, Remove itself last: only when
  // nothing else is left. What stays (dot folders, names Windows-1252 cannot
  // hold, paths too long) leaves the removal incomplete, and Remove with it.
  if (RemoveDirTreeExcept(dir, '\0', SetupRemoveName)) return;  // Remove was not there
  char remove[SETUP_MAXPATH];
  if (CountDirEntries(dir, SetupRemoveName) == 0 && MakePath(remove, dir, SetupRemoveName, SETUP_MAXPATH) &&
      DeleteFileNotify(remove) && RemoveDirNotify(dir))
    return;
  WizResultSet(pResult, IDS_UNINST_FAILED, IDS_UNINST_NOT_ALL, dir);
}

void UninstallShortcut(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char programs[SETUP_MAXPATH], link[SETUP_MAXPATH];
  if (!GetSpecialFolderPath(2, programs, SETUP_MAXPATH) || !MakePath(link, programs, SetupShortcutName, SETUP_MAXPATH) ||
      !DeleteFileNotify(link))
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
    if (subkeys != 0 || values != 0 || RegDeleteKey(HKEY_CURRENT_USER, path.c_str()) != ERROR_SUCCESS) return;
    std::size_t sep = path.find_last_of('\\');
    if (sep == std::string::npos) return;
    path.erase(sep);
  }
}

}  // namespace

void UninstallUninstallEntry(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  bool ok = false;
  if (HKEY parent = RegOpen(HKEY_CURRENT_USER, SetupUninstallParent, 1)) {
    bool existed = KeyExists(parent, SetupFolderName);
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
