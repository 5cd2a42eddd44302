// The program's working folder at its start.
#include "platform/startfolder.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <vector>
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

struct Identity {
  dev_t dev;
  ino_t ino;
};

struct ProgramFolder {
  bool noted = false;
  std::string path;  // as named at the start
  int fd = -1;       // the folder started from, held open
};

ProgramFolder& Kept() {
  static ProgramFolder kept;
  return kept;
}

// True when dir or a folder above it in its text is one of `own`, by device
// and number: "Ardenta2" beside the program folder is no part of it.
bool ReachesUp(std::string up, const std::vector<Identity>& own) {
  struct stat at;
  for (;;) {
    if (stat(up.c_str(), &at) == 0)
      for (const Identity& id : own)
        if (at.st_dev == id.dev && at.st_ino == id.ino) return true;
    const std::size_t slash = up.find_last_of('/');
    if (up == "/" || slash == std::string::npos) return false;
    up.erase(slash == 0 ? 1 : slash);
  }
}

}  // namespace

std::string WorkFolder() {
  char dir[4096];
  if (SHGetSpecialFolderPath(CSIDL_PERSONAL, dir, sizeof dir) && Enterable(dir)) return dir;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) : std::string();
}

void KeepProgramFolder() {
  ProgramFolder& kept = Kept();
  if (kept.fd >= 0) close(kept.fd);
  kept = ProgramFolder();
  kept.noted = true;
  char file[4096];
  if (GetModuleFileName(file, sizeof file) == 0) return;
  std::string own = file;
  const std::size_t last = own.find_last_of('/');
  if (last == std::string::npos) return;
  own.erase(last == 0 ? 1 : last);
  kept.path = own;
  kept.fd = open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool InProgramFolder(const std::string& dir) {
  if (!Kept().noted) KeepProgramFolder();
  const ProgramFolder& kept = Kept();
  // What the kept path names now, and the folder started from while it is
  // still there (held open, its number is not given to another folder).
  std::vector<Identity> own;
  struct stat st;
  if (!kept.path.empty() && stat(kept.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    own.push_back({st.st_dev, st.st_ino});
  if (kept.fd >= 0 && fstat(kept.fd, &st) == 0 && st.st_nlink > 0) own.push_back({st.st_dev, st.st_ino});
  if (dir.empty() || own.empty()) return false;
  if (ReachesUp(dir, own)) return true;
  char* resolved = realpath(dir.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const bool inside = ReachesUp(resolved, own);
  std::free(resolved);
  return inside;
}

std::string EnterStartFolder(const char* document) {
  const char* asked = std::getenv(DesktopEntryStartVar);
  bool move = asked != nullptr && std::strcmp(asked, DesktopEntryStartDocuments) == 0;
  unsetenv(DesktopEntryStartVar);
  KeepProgramFolder();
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
