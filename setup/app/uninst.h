// Remove: takes the installation of Setup away for the current user.
#pragma once
#include "setup/app/wizutl.h"

// String ids of the removal wizard's captions, buttons, page texts and result messages; each value
// must stay distinct, since the text is looked up by its number.
enum {
  IDS_UNINST_CAPTION = 1500, IDS_UNINST_BACK = 1501, IDS_UNINST_NEXT = 1502, IDS_UNINST_FINISH = 1503,
  IDS_UNINST_CANCEL = 1504, IDS_UNINST_CLOSE = 1505, IDS_UNINST_WELCOME = 1510, IDS_UNINST_RUNNING = 1517,
  IDS_UNINST_OK = 1550, IDS_UNINST_FAILED = 1552, IDS_UNINST_NO_FOLDER = 1580, IDS_UNINST_NO_SHORTCUT = 1581,
  IDS_UNINST_NO_ENTRY = 1583, IDS_UNINST_NOT_ALL = 1584, IDS_UNINST_BUSY = 1585,
  IDS_UNINST_NOT_OURS = 1586, IDS_UNINST_OTHER_ENTRY = 1587,
  IDS_UNINST_OWN_FOLDER = 1588, IDS_UNINST_SESSION_FOLDER = 1589
};
// Bitmap and icon ids, in a range apart from the string ids above.
enum { IDB_UNINST_WELCOME = 1600, IDI_UNINST = 1650 };

void UninstallConfig(WizConfig* pConfig);
void UninstallPages(WizPage* pPages, int nSize);
// These steps all take the shared WizResult record of wizutl.h.
void UninstallRun(WizResult* pResult);
void UninstallFolder(WizResult* pResult);
void UninstallShortcut(WizResult* pResult);
void UninstallUninstallEntry(WizResult* pResult);
void UninstallLast(WizResult* pResult);
void UninstallWizMain();
