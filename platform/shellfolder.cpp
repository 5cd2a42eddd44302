// Special folders: HOME, the XDG base directories and user-dirs.dirs, in Windows-1252.
#include "platform/shellfolder.h"
#include "platform/ansicodec.h"
#include "platform/sysfile.h"
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool Home(std::string& home) {
  const char* h = std::getenv("HOME");
  return h != nullptr && h[0] == '/' && Utf8ToAnsi(h, home);
}

// An XDG base directory: the variable when it holds an absolute path, else HOME +
// fallback. A folder that Windows-1252 cannot hold cannot be had: it is not
// replaced by another.
bool BaseDir(const char* var, const char* fallback, std::string& dir) {
  const char* v = std::getenv(var);
  if (v != nullptr && v[0] == '/') return Utf8ToAnsi(v, dir);
  if (!Home(dir)) return false;
  dir += fallback;
  return true;
}

// One entry of user-dirs.dirs: lines of NAME="$HOME/..." or NAME="/...".
bool UserDir(const char* name, std::string& dir) {
  std::string config, home;
  if (!BaseDir("XDG_CONFIG_HOME", "/.config", config) || !Home(home)) return false;
  std::ifstream in(AnsiToUtf8((config + "/user-dirs.dirs").c_str()));
  std::string line, key = std::string(name) + "=\"";
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::size_t end = line.find('"', start + key.size());
    if (end == std::string::npos) return false;
    std::string value;
    if (!Utf8ToAnsi(line.substr(start + key.size(), end - start - key.size()).c_str(), value)) return false;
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

}  // namespace

bool SHGetSpecialFolderPath(int folder, char* path, int size) {
  if (path == nullptr || size <= 0) return false;
  path[0] = '\0';
  std::string dir;
  bool ok = false;
  switch (folder) {
    case CSIDL_APPDATA: ok = BaseDir("XDG_DATA_HOME", "/.local/share", dir); break;
    case CSIDL_PROGRAMS: ok = BaseDir("XDG_DATA_HOME", "/.local/share", dir); dir += "/applications"; break;
    case CSIDL_PERSONAL: ok = UserDir("XDG_DOCUMENTS_DIR", dir); break;
    case CSIDL_DESKTOPDIRECTORY: ok = UserDir("XDG_DESKTOP_DIR", dir); break;
    default: break;
  }
  while (ok && dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!ok || dir.size() >= std::size_t(size)) return false;
  std::memcpy(path, dir.c_str(), dir.size() + 1);
  return true;
}
