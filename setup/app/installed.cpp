// Telling an installation from a user's folder.
#include "setup/app/installed.h"
#include <sys/stat.h>
#include "platform/ansicodec.h"
#include "platform/modulepath.h"
#include "platform/sysfile.h"
#include "setup/app/install.h"
#include "setup/ker/record.h"
#include "setup/ker/utils.h"
#include "setup/lib/shlutl.h"

namespace {

// Compares only the type bits of the mode, so kind is one of the S_IF constants, such as S_IFDIR
// or S_IFREG.
bool IsKind(const std::string& path, mode_t kind) {
  struct stat st;
  return SysLstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool EntryNamesRemoveIn(const std::string& dir) {
  std::string command;
  return UninstallCommand(&command) && CommandNamesFolder(command, dir);
}

}  // namespace

// RegClose is called even when opening failed; the result is false both when there is no key and
// when the value is missing.
bool UninstallCommand(std::string* pCommand) {
  HKEY key = RegOpen(HKEY_CURRENT_USER, SetupUninstallKey, 0);
  bool found = key != nullptr && RegGetString(key, "UninstallString", pCommand);
  RegClose(key);
  return found;
}

// The program's path is quoted, as blanks in folder names are common.
std::string RemoveCommand(const std::string& dir) {
  std::string command = "\"";
  // The root gets no second slash: "/opt/a" gives "\"/opt/a/Remove\"", and "/" gives
  // "\"/Remove\"".
  command += dir == "/" ? dir : dir + "/";
  command += SetupRemoveName;
  command += '"';
  return command;
}

// This undoes RemoveCommand by taking off the leading quote and the trailing "/Remove\"":
// "\"/opt/a/Remove\"" yields "/opt/a".
std::string CommandFolder(const std::string& command) {
  const std::string tail = std::string("/") + SetupRemoveName + "\"";
  if (command.size() < tail.size() + 2 || command[0] != '"' ||
      command.compare(command.size() - tail.size(), tail.size(), tail) != 0)
    return command;
  std::string dir = command.substr(1, command.size() - tail.size() - 1);
  return dir.empty() ? "/" : dir;
}

bool CommandNamesFolder(const std::string& command, const std::string& dir) {
  if (command == RemoveCommand(dir)) return true;
  std::string named = CommandFolder(command);
  struct stat a, b;
  // A result that differs from command means it was recognised; comparing device and inode lets a
  // path through a link still match dir.
  return named != command && SysStat(named.c_str(), &a) == 0 && SysStat(dir.c_str(), &b) == 0 && S_ISDIR(a.st_mode) &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

RemovePlace WhereRemoveLies(const std::string& dir, std::string* pOwn) {
  // The module path is the system's own (UTF-8), which Windows-1252 may not hold.
  char file[4096];
  if (GetModuleFileName(file, sizeof file) == 0) return RemovePlace::Medium;
  std::string own = file;
  std::size_t slash = own.find_last_of('/');
  if (slash == std::string::npos) return RemovePlace::Medium;
  // The program's file name is cut at its last slash, leaving its folder. A slash at position 0
  // keeps "/".
  own.erase(slash == 0 ? 1 : slash);
  struct stat self, record, program;
  // Without a folder holding a regular record file, Remove counts as lying beside the package
  // (Medium).
  if (stat(own.c_str(), &self) != 0 || !S_ISDIR(self.st_mode) ||
      lstat((own + "/" + SetupRecordName).c_str(), &record) != 0 || !S_ISREG(record.st_mode))
    return RemovePlace::Medium;
  // One folder by two names (a link on the way) is still the program folder.
  if (SysStat(dir.c_str(), &program) == 0 && program.st_dev == self.st_dev && program.st_ino == self.st_ino)
    return RemovePlace::ProgramFolder;
  *pOwn = Utf8ToAnsiShown(own.c_str());
  return RemovePlace::Elsewhere;
}

bool HoldsInstallation(const std::string& dir) {
  // The cheaper checks run first, and the registry is read only when Remove is a regular file.
  return IsKind(dir, S_IFDIR) &&
         (CountDirEntries(dir.c_str(), nullptr) == 0 || HasRecord(dir.c_str(), SetupRecordName) ||
          (IsKind(dir + "/" + SetupRemoveName, S_IFREG) && EntryNamesRemoveIn(dir)));
}
