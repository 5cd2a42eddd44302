// Telling an installation from a user's folder.
#include "setup/app/installed.h"
#include <sys/stat.h>
#include "platform/sysfile.h"
#include "setup/app/install.h"
#include "setup/ker/record.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

namespace {

bool IsKind(const std::string& path, mode_t kind) {
  struct stat st;
  return SysLstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool EntryNamesRemoveIn(const std::string& dir) {
  std::string command;
  return UninstallCommand(&command) && command == RemoveCommand(dir);
}

}  // namespace

bool UninstallCommand(std::string* pCommand) {
  HKEY key = RegOpen(HKEY_CURRENT_USER, SetupUninstallKey, 0);
  bool found = key != nullptr && RegGetString(key, "UninstallString", pCommand);
  RegClose(key);
  return found;
}

// The program's path is quoted, as blanks in folder names are common.
std::string RemoveCommand(const std::string& dir) {
  std::string command = "\"";
  command += dir == "/" ? dir : dir + "/";
  command += SetupRemoveName;
  command += '"';
  return command;
}

bool HoldsInstallation(const std::string& dir) {
  return IsKind(dir, S_IFDIR) &&
         (CountDirEntries(dir.c_str(), nullptr) == 0 || HasRecord(dir.c_str(), SetupRecordName) ||
          (IsKind(dir + "/" + SetupRemoveName, S_IFREG) && EntryNamesRemoveIn(dir)));
}
