// The program's working folder at its start.
#include "platform/startfolder.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include "platform/modulepath.h"
#include "platform/shellfolder.h"
#include "platform/shelllink.h"

namespace {

std::string CurrentFolder() {
  char dir[4096];
  return getcwd(dir, sizeof dir) ? std::string(dir) : std::string();
}

bool Enterable(const std::string& dir) {
  struct stat st;
  return !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), X_OK) == 0;
}

}  // namespace

std::string WorkFolder() {
  char dir[4096];
  if (SHGetSpecialFolderPath(CSIDL_PERSONAL, dir, sizeof dir) && Enterable(dir)) return dir;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) : std::string();
}

bool InProgramFolder(const std::string& dir) {
  char file[4096];
  if (dir.empty() || GetModuleFileName(file, sizeof file) == 0) return false;
  std::string own = file;
  const std::size_t last = own.find_last_of('/');
  if (last == std::string::npos) return false;
  own.erase(last == 0 ? 1 : last);
  // Folder by folder up from dir, by device and number: "Ardenta2" beside the
  // program folder is no part of it.
  struct stat program, at;
  if (stat(own.c_str(), &program) != 0) return false;
  for (std::string up = dir;;) {
    if (stat(up.c_str(), &at) == 0 && at.st_dev == program.st_dev && at.st_ino == program.st_ino) return true;
    std::size_t slash = up.find_last_of('/');
    if (up == "/" || slash == std::string::npos) return false;
    up.erase(slash == 0 ? 1 : slash);
  }
}

std::string EnterStartFolder(const char* document) {
  const char* asked = std::getenv(DesktopEntryStartVar);
  bool move = asked != nullptr && std::strcmp(asked, DesktopEntryStartDocuments) == 0;
  unsetenv(DesktopEntryStartVar);
  move = move || InProgramFolder(CurrentFolder());
  std::string named = document != nullptr ? document : "";
  if (!move) return named;
  const std::string started = CurrentFolder(), target = WorkFolder();
  if (!named.empty() && named[0] != '/') {
    if (started.empty()) return named;  // stays: from elsewhere it could not be found
    named = (started == "/" ? "" : started) + "/" + named;
  }
  if (!target.empty()) (void)chdir(target.c_str());
  return named;
}
