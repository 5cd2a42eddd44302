// Recovery from a run cut off.
#include "setup/ker/recovery.h"
#include "lib/exception.h"
#include "platform/sysfile.h"
#include "setup/ker/record.h"
#include "setup/ker/runstep.h"
#include "setup/ker/scratch.h"
#include "setup/ker/utils.h"

int DeleteScratch(const char* szScratch, const char* szRecord) {
  CDE_ASSERT(szScratch != NULL);
  CDE_ASSERT(szRecord != NULL);
  return DeleteDirTree(szScratch, ScratchMarkName, szRecord);
}

int RecoverScratch(const char* szDir, const char* szRecord, std::string* pLeft) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(szRecord != NULL);
  CDE_ASSERT(pLeft != NULL);
  pLeft->clear();
  std::string fresh = NewScratch(szDir), earlier = OldScratch(szDir);
  // The run's mark in the installation means the swap happened: nothing at
  // the new folder's name is Setup's then.
  bool installed = HasRecord(szDir, szRecord);
  bool swapped = installed && HasScratchMark(szDir);
  bool freshOurs = !swapped && HasScratchMark(fresh.c_str());
  // The earlier installation aside is the one the mark names, in the new
  // folder or, after the swap, in the program folder.
  bool earlierOurs = freshOurs ? MarkNamesFolder(fresh.c_str(), earlier.c_str())
                               : swapped && MarkNamesFolder(szDir, earlier.c_str());
  if (!PathExists(szDir) && earlierOurs) {
    // Cut off between the two renames of the swap, or in its rollback.
    bool complete = freshOurs && HasRecord(fresh.c_str(), szRecord);
    SetupStep("recover swap");
    if (SysRename(complete ? fresh.c_str() : earlier.c_str(), szDir) != 0) {
      *pLeft = earlier;
      return 0;
    }
    if (complete) freshOurs = false;
    else earlierOurs = false;
    installed = HasRecord(szDir, szRecord);
  }
  // The earlier installation goes only with the new one in place, and before
  // the mark that names it.
  if (earlierOurs && (!installed || !DeleteDirTree(earlier.c_str()))) {
    *pLeft = earlier;
    return 0;
  }
  if (freshOurs && !DeleteScratch(fresh.c_str(), szRecord)) {
    *pLeft = fresh;
    return 0;
  }
  // A new folder cut off before its mark holds nothing to lose (a link is
  // no folder to count); after the swap there is none.
  if (!swapped && !freshOurs && CountDirEntries(fresh.c_str(), nullptr) == 0) RemoveDirNotify(fresh.c_str());
  // The mark of a swap finished, in the installation it made; one left would
  // keep the next run's new folder from counting as Setup's.
  if (HasRecord(szDir, szRecord) && HasScratchMark(szDir) && !DeleteScratchMark(szDir)) {
    *pLeft = std::string(szDir) + "/" + ScratchMarkName;
    return 0;
  }
  return 1;
}
