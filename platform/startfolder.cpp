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

bool WorksInProgramFolder() {
  char file[4096];
  if (GetModuleFileName(file, sizeof file) == 0) return false;
  std::string own = file;
  const std::size_t last = own.find_last_of('/');
  if (last == std::string::npos) return false;
  own.erase(last == 0 ? 1 : last);
  // By identity, folder by folder up from the working folder: a link on the
  // way to either does not hide it, and "Ardenta2" beside it is no part of it.
  struct stat program, dir;
  std::string cwd = CurrentFolder();
  if (cwd.empty() || stat(own.c_str(), &program) != 0) return false;
  for (;;) {
    if (stat(cwd.c_str(), &dir) == 0 && dir.st_dev == program.st_dev && dir.st_ino == program.st_ino) return true;
    std::size_t slash = cwd.find_last_of('/');
    if (cwd == "/" || slash == std::string::npos) return false;
    cwd.erase(slash == 0 ? 1 : slash);
  }
}

std::string EnterStartFolder(const char* document) {
  const char* asked = std::getenv(DesktopEntryStartVar);
  bool move = asked != nullptr && std::strcmp(asked, DesktopEntryStartDocuments) == 0;
  unsetenv(DesktopEntryStartVar);
  move = move || WorksInProgramFolder();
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
