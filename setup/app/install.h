// Setup: installs the suite for the current user from the package beside it.
#pragma once
#include "setup/app/wizutl.h"

// Texts of Setup's string table.
enum {
  IDS_INST_CAPTION = 1000, IDS_INST_BACK = 1001, IDS_INST_NEXT = 1002, IDS_INST_FINISH = 1003,
  IDS_INST_CANCEL = 1004, IDS_INST_CLOSE = 1005, IDS_INST_WELCOME = 1010, IDS_INST_RUNNING = 1017,
  IDS_INST_OK = 1050, IDS_INST_FAILED = 1052, IDS_INST_NO_SHORTCUT = 1061, IDS_INST_OLD_LEFT = 1062,
  IDS_INST_NOT_REPLACED = 1070, IDS_INST_NO_NAMES = 1071, IDS_INST_NO_ENTRY = 1072, IDS_INST_NO_FOLDER = 1073,
  IDS_INST_NOT_OURS = 1074, IDS_INST_NO_PACKAGE = 1075,
  IDS_INST_NOT_CREATED = 1076, IDS_INST_NOT_WRITTEN = 1077, IDS_INST_NOT_READ = 1078,
  IDS_INST_NO_MEMORY = 1079, IDS_INST_BUSY = 1080, IDS_INST_NOT_CARRIED = 1081, IDS_INST_SCRATCH_LEFT = 1082,
  IDS_INST_PROTECTED = 1083, IDS_INST_OTHER_FS = 1084, IDS_INST_TOO_DEEP = 1085,
  IDS_INST_NAME_TAKEN = 1086
};
enum { IDB_INST_WELCOME = 1100, IDI_INST = 1150 };

// Names the installation is made of.
extern const char* const SetupFolderName;        // "Ardenta", in the application-data folder
extern const char* const SetupPackageName;       // "Setup.pkg", beside Setup
extern const char* const SetupProgramName;       // "Ardenta"
extern const char* const SetupRemoveName;        // "Remove"
extern const char* const SetupRecordName;        // "Setup.lst", Setup's record of a complete installation
extern const char* const SetupShortcutName;      // "Ardenta.desktop", in the menu's programs folder
extern const char* const SetupUninstallKey;      // the uninstall entry's key below HKEY_CURRENT_USER
extern const char* const SetupUninstallParent;   // the key above it

void InstallConfig(WizConfig* pConfig);
void InstallPages(WizPage* pPages, int nSize);
// The steps in order. The package is read whole against its checksums before
// anything changes; the whole run holds the lock of setup/app/beginrun and
// first recovers from a run cut off. The new installation is written into
// "<dir>.new" beside the program folder, marked as Setup's at once, the
// user's entries copied into it, Setup's record written last, and only then
// put in its place; the earlier installation, moved aside to "<dir>.old",
// goes last, and then the mark. A failure of any step undoes the steps before
// it (InstallRollback).
void InstallRun(WizResult* pResult);
void InstallFolders(WizResult* pResult);
void InstallFiles(WizResult* pResult);
void InstallPutInPlace(WizResult* pResult);
void InstallShortcut(WizResult* pResult);
void InstallUninstallEntry(WizResult* pResult);
void InstallRollback();
// Called after each file taken from the package, with its table index (null:
// none); tests change the package there while Setup reads it.
using InstallFileHook = void (*)(int index);
void SetInstallFileHook(InstallFileHook hook);
// The program: the wizard and, when it reaches its final page, the installation.
void InstallWizMain();
