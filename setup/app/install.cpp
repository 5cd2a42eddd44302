// The installation steps.
#include "setup/app/install.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "platform/shelllink.h"
#include "platform/shellnotify.h"
#include "platform/sysfile.h"
#include "setup/app/beginrun.h"
#include "setup/app/filetable.h"
#include "setup/app/installed.h"
#include "setup/ker/carryover.h"
#include "setup/ker/deletable.h"
#include "setup/ker/package.h"
#include "setup/ker/pkgtable.h"
#include "setup/ker/record.h"
#include "setup/ker/recovery.h"
#include "setup/ker/runstep.h"
#include "setup/ker/scratch.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

const char* const SetupFolderName = "Ardenta";
const char* const SetupPackageName = "Setup.pkg";
const char* const SetupProgramName = "Ardenta";
const char* const SetupRemoveName = "Remove";
const char* const SetupRecordName = "Setup.lst";
const char* const SetupShortcutName = "Ardenta.desktop";
const char* const SetupUninstallParent = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char* const SetupUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ardenta";

namespace {

// What this run has done so far: the rollback undoes exactly that.
struct InstallState {
  std::string dir;                       // the program folder
  std::string package;
  PkgTable table;                        // as read and checked before anything changed
  RunStart run;                          // the lock, and the folders above dir made for it
  std::string fresh;                     // the new installation beside dir, once made
  std::string earlier;                   // the earlier installation, moved aside for the new one
  bool swapped = false;                  // the new installation is in dir
  std::string shortcut;                  // the menu entry, once written
  bool hadShortcut = false;              // and the one it replaced
  std::string shortcutBytes;
  bool appsMade = false;                 // the menu's folder was made for it
  bool keyTouched = false;               // the uninstall entry was written to
  std::string firstMadeKey;              // the outermost key of its path this run made
};

InstallState state;
InstallFileHook fileHook = nullptr;

bool Fits(const std::string& path) { return path.size() < std::size_t(SETUP_MAXPATH); }

std::string Join(const std::string& dir, const char* name) { return dir == "/" ? dir + name : dir + "/" + name; }

bool IsKind(const std::string& path, mode_t kind) {
  struct stat st;
  return SysLstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool SameTable(const PkgTable& a, const PkgTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].sum != b[i].sum) return false;
  return true;
}

// Reads the table, which must list exactly the file table's entries: a package code.
int ReadTable(int h, PkgTable& table) {
  if (int code = PkgReadTable(h, &table); code != PKG_EXTRACTED) return code;
  if (int(table.size()) != InstallFileCount) return PKG_NOT_READ;
  for (int i = 0; i < InstallFileCount; ++i)
    if (table[std::size_t(i)].name != InstallFileTable[i]) return PKG_NOT_READ;
  return PKG_EXTRACTED;
}

bool AtEnd(int h) {
  unsigned char extra;
  return PkgRead(h, &extra, 1) == 0;
}

// Reads through the whole package: its table, every entry against its
// checksum, nothing after. 0 or the detail text's id.
int CheckPackage(const char* package, PkgTable& table) {
  int h = PkgOpen(package, 0);
  if (h == 0) return IDS_INST_NO_PACKAGE;
  int code = ReadTable(h, table);
  for (std::size_t i = 0; code == PKG_EXTRACTED && i < table.size(); ++i) code = PkgSkipEntry(h, &table[i].sum);
  if (code == PKG_EXTRACTED && !AtEnd(h)) code = PKG_NOT_READ;
  PkgClose(h);
  return code == PKG_EXTRACTED ? 0 : code == PKG_NO_MEMORY ? IDS_INST_NO_MEMORY : IDS_INST_NOT_READ;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::FILE* f = SysFopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Puts the menu entry's bytes back, through its fixed temporary name (which
// recovery deletes when cut off).
bool RestoreFile(const std::string& path, const std::string& bytes) {
  SetupStep("menu entry back");
  return WriteDesktopEntryFile(AnsiToUtf8(path.c_str()).c_str(), bytes);
}

bool KeyExists(const char* subkey) {
  HKEY key = RegOpen(HKEY_CURRENT_USER, subkey, 0);
  RegClose(key);
  return key != nullptr;
}

// The outermost key on the path to subkey that does not exist ("" when it does).
std::string FirstMissingKey(const std::string& subkey) {
  for (std::size_t at = subkey.find('\\');; at = subkey.find('\\', at + 1)) {
    std::string prefix = subkey.substr(0, at);
    if (!KeyExists(prefix.c_str())) return prefix;
    if (at == std::string::npos) return "";
  }
}

// Replaces a value by a string, whatever type it had.
bool SetString(HKEY key, const char* name, const char* data) {
  unsigned type = REG_NONE;
  SetupStep("uninstall entry");
  if (RegQueryValueEx(key, name, &type) == ERROR_SUCCESS && type != REG_SZ && !RegDeleteValue(key, name)) return false;
  return RegSetString(key, name, data);
}

}  // namespace

void SetInstallFileHook(InstallFileHook hook) { fileHook = hook; }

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
  state = InstallState();
  if (WizResultOk(pResult)) InstallFolders(pResult);
  if (WizResultOk(pResult)) InstallFiles(pResult);
  if (WizResultOk(pResult)) InstallPutInPlace(pResult);
  if (WizResultOk(pResult)) InstallShortcut(pResult);
  if (WizResultOk(pResult)) InstallUninstallEntry(pResult);
  if (!WizResultOk(pResult)) {
    InstallRollback();
  } else if (!state.earlier.empty() && !DeleteDirTree(state.earlier.c_str())) {
    // The new installation is complete; what is left of the earlier one is
    // named, and keeps the mark naming it for the next run's recovery.
    WizResultSet(pResult, IDS_INST_OK, IDS_INST_OLD_LEFT, state.earlier.c_str());
  } else {
    DeleteScratchMark(state.dir.c_str());
  }
  EndRun(&state.run);
  state = InstallState();
  WizSetStatus(WizResultText(pResult));
  WizResFree(hRunning);
}

void InstallFolders(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  std::string data;
  char module[SETUP_MAXPATH];
  if (!GetSpecialFolderName(1, &data) || !GetModuleDir(module, SETUP_MAXPATH))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_NAMES, nullptr);
  state.dir = Join(data, SetupFolderName);
  state.package = Join(module, SetupPackageName);
  const std::string& dir = state.dir;
  if (!Fits(dir)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, dir.c_str());
  if (!Fits(state.package)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_PACKAGE, state.package.c_str());
  // The whole package is read against its checksums before anything changes.
  if (int detail = CheckPackage(state.package.c_str(), state.table); detail != 0)
    return WizResultSet(pResult, IDS_INST_FAILED, detail, state.package.c_str());

  // One run at a time; the run first recovers from one cut off.
  BeginRun(dir.c_str(), &state.run);
  if (state.run.lock == RUNLOCK_BUSY) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_BUSY, nullptr);
  if (state.run.lock < 0) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, dir.c_str());
  if (!state.run.left.empty())
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_SCRATCH_LEFT, state.run.left.c_str());
  // Only an earlier installation is replaced; anything else of that name, or
  // of the scratch folders' names, stays.
  bool earlier = PathExists(dir.c_str());
  if (earlier && !IsKind(dir, S_IFDIR)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, dir.c_str());
  if (earlier && !HoldsInstallation(dir)) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_OURS, dir.c_str());
  std::string fresh = NewScratch(dir.c_str()), aside = OldScratch(dir.c_str());
  for (const std::string& scratch : {fresh, aside})
    if ((earlier || scratch == fresh) && PathExists(scratch.c_str()))
      return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NAME_TAKEN, scratch.c_str());
  // The earlier installation must go whole after the swap: what would stop
  // that is told now, before anything changes.
  std::string entry;
  if (earlier) {
    switch (CheckTreeDeletable(dir.c_str(), &entry)) {
      case TREE_DELETABLE: break;
      case TREE_UNREADABLE: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_CARRIED, entry.c_str());
      case TREE_PROTECTED: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_PROTECTED, entry.c_str());
      case TREE_OTHER_FS: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_OTHER_FS, entry.c_str());
      default: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_TOO_DEEP, entry.c_str());
    }
  }

  if (!Fits(fresh) || !CreateDirNotify(fresh.c_str()) || CountDirEntries(fresh.c_str(), nullptr) != 0)
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, fresh.c_str());
  state.fresh = fresh;
  // Marked as Setup's own at once, with the earlier installation it replaces.
  if (!WriteScratchMark(fresh.c_str(), dir.c_str()))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_CREATED, Join(fresh, ScratchMarkName).c_str());
  for (const char* name : {"Katalogy", "Modely"}) {
    std::string sub = Join(fresh, name);
    if (!Fits(sub) || !CreateDirNotify(sub.c_str()))
      return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_FOLDER, sub.c_str());
  }
}

void InstallFiles(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  const char* package = state.package.c_str();
  int h = PkgOpen(package, 0);
  if (h == 0) return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_PACKAGE, package);

  // Read again, the package must be the one checked: the same table, every
  // entry with its checksum, nothing after.
  PkgTable again;
  int code = ReadTable(h, again);
  if (code == PKG_EXTRACTED && !SameTable(again, state.table)) code = PKG_NOT_READ;
  std::string target;
  for (int i = 0; i < InstallFileCount && code == PKG_EXTRACTED; ++i) {
    target = Join(state.fresh, InstallFileTable[i]);
    if (!InstallNameIsSafe(InstallFileTable[i]) || !Fits(target)) {
      code = PKG_NOT_CREATED;
      break;
    }
    SetupStep("extract");
    code = PkgExtractFile(h, target.c_str(), &state.table[std::size_t(i)].sum);
    if (code == PKG_EXTRACTED && fileHook != nullptr) fileHook(i);
  }
  if (code == PKG_EXTRACTED && !AtEnd(h)) code = PKG_NOT_READ;
  PkgClose(h);
  switch (code) {
    case PKG_EXTRACTED: break;
    case PKG_NOT_CREATED: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_CREATED, target.c_str());
    case PKG_NOT_WRITTEN: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_WRITTEN, target.c_str());
    case PKG_NOT_READ: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_READ, package);
    case PKG_NO_MEMORY: return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_MEMORY, nullptr);
    default: return WizResultSet(pResult, IDS_INST_FAILED, 0, nullptr);
  }
  // The user's catalogues and dot folders of the earlier installation are
  // copied into the new one; they stay in the earlier one until the swap.
  std::string failed;
  if (IsKind(state.dir, S_IFDIR) && !CarryOver(state.dir.c_str(), state.fresh.c_str(), &failed))
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_CARRIED, failed.c_str());
  // Complete: the record marks it so, on disk before the swap.
  if (!WriteRecord(state.fresh.c_str(), SetupRecordName, InstallFileTable, InstallFileCount))
    WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_WRITTEN, Join(state.fresh, SetupRecordName).c_str());
}

void InstallPutInPlace(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  const char* dir = state.dir.c_str();
  if (PathExists(dir)) {
    std::string earlier = OldScratch(dir);
    SetupStep("swap");
    if (!Fits(earlier) || PathExists(earlier.c_str()) || SysRename(dir, earlier.c_str()) != 0)
      return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_REPLACED, dir);
    state.earlier = earlier;
  }
  SetupStep("put in place");
  if (PathExists(dir) || SysRename(state.fresh.c_str(), dir) != 0)
    return WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NOT_REPLACED, dir);
  state.swapped = true;
}

void InstallShortcut(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  std::string target = Join(state.dir, SetupProgramName), programs;
  if (!GetSpecialFolderName(2, &programs)) return WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, target.c_str());
  std::string link = Join(programs, SetupShortcutName);
  char work[SETUP_MAXPATH];
  if (!GetSpecialFolderPath(4, work, SETUP_MAXPATH)) StrCopy(work, state.dir.c_str(), SETUP_MAXPATH);
  // An earlier entry is kept to be put back should a later step fail.
  bool had = PathExists(link.c_str());
  std::string bytes;
  if (!Fits(link) || (had && !ReadFile(link, bytes)))
    return WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, target.c_str());
  bool appsMade = !PathExists(programs.c_str());
  SetupStep("menu entry");
  if (!CreateShellLink(link.c_str(), target.c_str(), work, "")) {
    if (appsMade) RemoveDirNotify(programs.c_str());
    return WizResultSet(pResult, IDS_INST_OK, IDS_INST_NO_SHORTCUT, target.c_str());
  }
  state.shortcut = link;
  state.hadShortcut = had;
  state.shortcutBytes = bytes;
  state.appsMade = appsMade;
}

void InstallUninstallEntry(WizResult* pResult) {
  CDE_ASSERT(pResult != NULL);
  CDE_ASSERT(WizResultOk(pResult));
  std::string program = Join(state.dir, SetupProgramName);
  state.firstMadeKey = FirstMissingKey(SetupUninstallKey);
  state.keyTouched = true;
  // The store of a fresh account holds no keys yet: the path to the entry is made.
  SetupStep("uninstall entry");
  RegClose(RegCreateSub(HKEY_CURRENT_USER, SetupUninstallParent));
  std::string command = RemoveCommand(state.dir);
  bool ok = false;
  if (HKEY parent = RegOpen(HKEY_CURRENT_USER, SetupUninstallParent, 1)) {
    SetupStep("uninstall entry");
    if (HKEY key = RegCreateSub(parent, SetupFolderName)) {
      ok = SetString(key, "DisplayName", "Ardenta") && SetString(key, "UninstallString", command.c_str()) &&
           SetString(key, "DisplayIcon", program.c_str());
      RegClose(key);
    }
    RegClose(parent);
  }
  if (!ok) WizResultSet(pResult, IDS_INST_FAILED, IDS_INST_NO_ENTRY, nullptr);
}

void InstallRollback() {
  // The uninstall entry: the keys this run made go. An entry that was there
  // keeps the values written, which are those of an earlier installation here.
  if (state.keyTouched && !state.firstMadeKey.empty()) {
    for (std::string key = SetupUninstallKey;;) {
      SetupStep("uninstall entry back");
      RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, key.c_str());
      std::size_t sep = key.rfind('\\');
      if (key == state.firstMadeKey || sep == std::string::npos) break;
      key.erase(sep);
    }
  }
  if (!state.shortcut.empty()) {
    if (state.hadShortcut) RestoreFile(state.shortcut, state.shortcutBytes);
    else DeleteFileNotify(state.shortcut.c_str());
    char apps[SETUP_MAXPATH];
    if (state.appsMade && GetPathDir(apps, state.shortcut.c_str(), SETUP_MAXPATH)) RemoveDirNotify(apps);
  }
  // Cut off here, the next run's recovery finishes what is left of this.
  const char* dir = state.dir.c_str();
  if (state.swapped) {
    SetupStep("swap back");
    SysRename(dir, state.fresh.c_str());
  }
  if (!state.earlier.empty()) {
    SetupStep("swap back");
    SysRename(state.earlier.c_str(), dir);
  }
  if (!state.fresh.empty()) DeleteScratch(state.fresh.c_str(), SetupRecordName);
  RemoveMadeFolders(&state.run);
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
