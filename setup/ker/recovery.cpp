// Recovery from a run cut off.
#include "setup/ker/recovery.h"
#include "lib/exception.h"
#include "platform/sysfile.h"
#include "setup/ker/record.h"
#include "setup/ker/runstep.h"
#include "setup/ker/utils.h"

std::string NewScratch(const char* szDir) { return std::string(szDir) + ".new"; }
std::string OldScratch(const char* szDir) { return std::string(szDir) + ".old"; }

int RecoverScratch(const char* szDir, const char* szRecord) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(szRecord != NULL);
  std::string fresh = NewScratch(szDir), earlier = OldScratch(szDir);
  if (!PathExists(szDir) && PathExists(earlier.c_str())) {
    // Cut off between the two renames of the swap, or in its rollback.
    bool complete = HasRecord(fresh.c_str(), szRecord);
    SetupStep("recover swap");
    SysRename(complete ? fresh.c_str() : earlier.c_str(), szDir);
  }
  // With the program folder in place, a new folder is an unfinished run's and
  // the earlier one a finished swap's: the user's entries are in the program folder.
  bool ok = true;
  for (const std::string& scratch : {fresh, earlier})
    if (PathExists(scratch.c_str()) && !DeleteDirTree(scratch.c_str())) ok = false;
  return ok;
}
