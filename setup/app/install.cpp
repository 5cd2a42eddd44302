// The installation steps.
#include "setup/app/install.h"
#include <string>
#include <vector>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "setup/app/filetable.h"
#include "setup/ker/package.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

const char* const SetupFolderName = "Ardenta";
const char* const SetupPackageName = "Setup.pkg";
const char* const SetupProgramName = "Ardenta";
const char* const SetupRemoveName = "Remove";
const char* const SetupShortcutName = "Ardenta.desktop";
const char* const SetupUninstallParent = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const SetupUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ardenta";

namespace {

// Files this run created where none was before and that the emptying step
// keeps (dot files): the rollback takes them away again.
std::vector<std::string> createdKeptFiles;
// Whether this run has changed anything yet: a failure before that leaves an
// earlier installation as it was, with no rollback.
bool changed = false;

bool ProgramFolder(char* dir) {
  char data[SETUP_MAXPATH];
  return GetSpecialFolderPath(1, data, SETUP_MAXPATH) && MakePath(dir, data, SetupFolderName, SETUP_MAXPATH);
}

bool PackagePath(char* package) {
  char module[SETUP_MAXPATH];
  return GetModuleDir(module, SETUP_MAXPATH) && MakePath(package, module, SetupPackageName, SETUP_MAXPATH);
}

// The folders above the program folder, which a fresh account may not have yet.
void CreateParents(const char* dir) {
  char parent[SETUP_MAXPATH];
  if (!GetPathDir(parent, dir, SETUP_MAXPATH) || parent[0] == '\0' || PathExists(parent)) return;
  CreateParents(parent);
  CreateDirNotify(parent);
}

// Reads through the whole package: every entry of the table complete, nothing after.
int CheckPackage(const char* package) {
  int h = PkgOpen(package, 0);
  if (h == 0) return IDS_INST_NO_PACKAGE;
  int result = 0;
  for (int i = 0; i < InstallFileCount && result == 0; ++i)
    if (PkgSkipEntry(h) != PKG_EXTRACTED) result = IDS_INST_NOT_READ;
  unsigned char extra;
  if (result == 0 && PkgRead(h, &extra, 1) != 0) result = IDS_INST_NOT_READ;
  PkgClose(h);
  return result;
}

}  // namespace

void InstallConfig(WizConfig* pConfig) {
  CDE_ASSERT(pConfig != NULL);
  pConfig->one = 1;
  pConfig->caption = WizLoadString(IDS_INST_CAPTION);
  pConfig->back = WizLoadString(IDS_INST_BACK);
  pConfig->next = WizLoadString(IDS_INST_NEXT);
  pConfig->finish = WizLoadString(IDS_INST_FINISH);
  pConfig->cancel = WizLoadString(IDS_INST_CANCEL);
  pConfig->close = WizLoadString(IDS_INST_CLOSE);
}

void InstallPages(WizPage* pPages, int nSize) {
  CDE_ASSERT(pPages != NULL);
  WizPagesInit(pPages);
  WizPage* pPg = WizPagesAdd(pPages, WIZ_PAGE_PICTURE, nSize);
  CDE_ASSERT(pPg != NULL);
  pPg->bitmap = WizLoadBitmap(IDB_INST_WELCOME);
  pPg->text = WizLoadString(IDS_INST_WELCOME);
}

void InstallRun(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  int hRunning = WizLoadString(IDS_INST_RUNNING);
  WizSetStatus(hRunning);
  WizResultInit(pResult, IDS_INST_OK);
  createdKeptFiles.clear();
  changed = false;
  if (WizResultOk(pResult)) InstallFolders(pResult);
  if (WizResultOk(pResult)) InstallFiles(pResult);
  if (WizResultOk(pResult)) InstallShortcut(pResult);
  if (WizResultOk(pResult)) InstallUninstallEntry(pResult);
  if (!WizResultOk(pResult) && changed) InstallRollback();
  WizSetStatus(WizResultText(pResult));
  WizResFree(hRunning);
}

void InstallFolders(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH], package[SETUP_MAXPATH];
  if (!ProgramFolder(dir) || !PackagePath(package))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_NAMES, nullptr);
  // The whole package is read before an earlier installation is emptied: a
  // damaged or missing one changes nothing.
  if (int detail = CheckPackage(package); detail != 0) return WizResultSet(pResult, IDS_INST_FAILED, detail, package);
  changed = true;
  RemoveDirTree(dir, '.');
  CreateParents(dir);
  if (!CreateDirNotify(dir)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, dir);
  for (const char* name : {"Katalogy", "Modely"}) {
    char sub[SETUP_MAXPATH];
    if (!MakePath(sub, dir, name, SETUP_MAXPATH)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_NAMES, nullptr);
    if (!CreateDirNotify(sub)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, sub);
  }
}

void InstallFiles(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH], package[SETUP_MAXPATH];
  if (!ProgramFolder(dir) || !PackagePath(package))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_NAMES, nullptr);
  int h = PkgOpen(package, 0);
  if (h == 0) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_PACKAGE, package);

  int code = PKG_EXTRACTED;
  char target[SETUP_MAXPATH] = "";
  for (int i = 0; i < InstallFileCount && code == PKG_EXTRACTED; ++i) {
    if (!InstallNameIsSafe(InstallFileTable[i]) || !MakePath(target, dir, InstallFileTable[i], SETUP_MAXPATH)) {
      code = PKG_NOT_CREATED;
      break;
    }
    char name[SETUP_MAXPATH];
    bool exists = PathExists(target);
    // The user's own copy of a dot file stays; its entry goes to a scratch file.
    if (exists && GetPathName(name, target, SETUP_MAXPATH) && name[0] == '.') {
      if (!MakePath(target, dir, "$$$", SETUP_MAXPATH)) {
        code = PKG_NOT_CREATED;
        break;
      }
      exists = true;
    }
    code = PkgExtractFile(h, target);
    if (code == PKG_EXTRACTED && !exists && PathExists(target)) createdKeptFiles.push_back(target);
  }
  PkgClose(h);
  switch (code) {
    case PKG_EXTRACTED: break;
    case PKG_NOT_CREATED: WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_CREATED, target); break;
    case PKG_NOT_WRITTEN: WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_WRITTEN, target); break;
    case PKG_NOT_READ: WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_READ, package); break;
    case PKG_NO_MEMORY: WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_MEMORY, nullptr); break;
    default: WizResultSet(pResult, IDS_INST_FAILED, 0, nullptr); break;
  }
}

void InstallShortcut(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH], target[SETUP_MAXPATH], programs[SETUP_MAXPATH], link[SETUP_MAXPATH],
      work[SETUP_MAXPATH];
  if (!ProgramFolder(dir) || !MakePath(target, dir, SetupProgramName, SETUP_MAXPATH))
    return WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, nullptr);
  if (!GetSpecialFolderPath(2, programs, SETUP_MAXPATH) || !MakePath(link, programs, SetupShortcutName, SETUP_MAXPATH))
    return WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, nullptr);
  if (!GetSpecialFolderPath(4, work, SETUP_MAXPATH)) StrCopy(work, dir, SETUP_MAXPATH);
  if (!CreateShellLink(link, target, work, "")) WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, target);
}

void InstallUninstallEntry(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  char dir[SETUP_MAXPATH], remove[SETUP_MAXPATH], program[SETUP_MAXPATH];
  if (!ProgramFolder(dir) || !MakePath(remove, dir, SetupRemoveName, SETUP_MAXPATH) ||
      !MakePath(program, dir, SetupProgramName, SETUP_MAXPATH))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_NAMES, nullptr);
  // The store of a fresh account holds no keys yet: the path to the entry is made.
  RegClose(RegCreateSub(HKEY_CURRENT_USER, SetupUninstallParent));
  // A command line: the program's path is quoted, as blanks in folder names are common.
  std::string command = std::string("\"") + remove + "\"";
  bool ok = false;
  if (HKEY parent = RegOpen(HKEY_CURRENT_USER, SetupUninstallParent, 1)) {
    if (HKEY key = RegCreateSub(parent, SetupFolderName)) {
      ok = RegDeleteValue(key, "DisplayName") && RegSetString(key, "DisplayName", "Ardenta") &&
           RegDeleteValue(key, "UninstallString") && RegSetString(key, "UninstallString", command.c_str()) &&
           RegDeleteValue(key, "DisplayIcon") && RegSetString(key, "DisplayIcon", program);
      RegClose(key);
    }
    RegClose(parent);
  }
  if (!ok) WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_ENTRY, nullptr);
}

void InstallRollback() {
  for (const std::string& f : createdKeptFiles) DeleteFileNotify(f.c_str());
  createdKeptFiles.clear();
  char dir[SETUP_MAXPATH], programs[SETUP_MAXPATH], link[SETUP_MAXPATH];
  if (ProgramFolder(dir)) RemoveDirTree(dir, '.');
  if (GetSpecialFolderPath(2, programs, SETUP_MAXPATH) && MakePath(link, programs, SetupShortcutName, SETUP_MAXPATH))
    DeleteFileNotify(link);
  RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, SetupUninstallKey);
}

namespace {

void InstallWork() {
  WizResult result;
  InstallRun(&result);
}

}  // namespace

void InstallWizMain() {
  WizConfig config;
  InstallConfig(&config);
  WizSetConfig(&config);
  WizSetIcon(IDI_INST);
  WizPage pages[10];
  InstallPages(pages, 10);
  WizSetWork(InstallWork);
  WizRun(pages);
}
