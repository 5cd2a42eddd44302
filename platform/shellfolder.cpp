// Special folders: HOME, the XDG base directories and user-dirs.dirs.
#include "platform/shellfolder.h"
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include "platform/ansicodec.h"

namespace {

bool Home(std::string& home) {
  const char* h = std::getenv("HOME");
  if (h == nullptr || h[0] != '/') return false;
  home = h;
  return true;
}

// An XDG base directory: the variable when it holds an absolute path, else HOME + fallback.
bool BaseDir(const char* var, const char* fallback, std::string& dir) {
  const char* v = std::getenv(var);
  if (v != nullptr && v[0] == '/') {
    dir = v;
    return true;
  }
  if (!Home(dir)) return false;
  dir += fallback;
  return true;
}

// One entry of user-dirs.dirs: lines of NAME="$HOME/..." or NAME="/...".
bool UserDir(const char* name, std::string& dir) {
  std::string config, home;
  if (!BaseDir("XDG_CONFIG_HOME", "/.config", config) || !Home(home)) return false;
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line, key = std::string(name) + "=\"";
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::size_t end = line.find('"', start + key.size());
    if (end == std::string::npos) return false;
    std::string value = line.substr(start + key.size(), end - start - key.size());
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
      dir = home + value.substr(5);
    else if (value[0] == '/')
      dir = value;
    else
      return false;
    return true;
  }
  return false;
}

// The documents folder: as configured while it is a folder whose name
// Windows-1252 can hold, else the home folder, as the desktop's own tools name
// an unconfigured user folder. A name the program could not hold would leave
// it nowhere to work but its own folder.
bool Documents(std::string& dir) {
  struct stat st;
  std::string ansi;
  if (UserDir("XDG_DOCUMENTS_DIR", dir) && Utf8ToAnsi(dir.c_str(), ansi) && stat(dir.c_str(), &st) == 0 &&
      S_ISDIR(st.st_mode))
    return true;
  return Home(dir);
}

}  // namespace

bool SHGetSpecialFolderPath(int folder, char* path, int size) {
  if (path == nullptr || size <= 0) return false;
  path[0] = '\0';
  std::string dir;
  bool ok = false;
  switch (folder) {
    case CSIDL_APPDATA: ok = BaseDir("XDG_DATA_HOME", "/.local/share", dir); break;
    case CSIDL_PROGRAMS: ok = BaseDir("XDG_DATA_HOME", "/.local/share", dir); dir += "/applications"; break;
    case CSIDL_PERSONAL: ok = Documents(dir); break;
    case CSIDL_DESKTOPDIRECTORY: ok = UserDir("XDG_DESKTOP_DIR", dir); break;
    default: break;
  }
  while (ok && dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!ok || dir.size() >= std::size_t(size)) return false;
  std::memcpy(path, dir.c_str(), dir.size() + 1);
  return true;
}
