// Paths, files and folders.
#include "setup/ker/utils.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "platform/modulepath.h"
#include "platform/shellnotify.h"
#include "platform/sysfile.h"
#include "setup/ker/runstep.h"
#include "setup/ker/sysname.h"

namespace {

// Copies an input, as given, into a working buffer; false when it does not fit.
bool Input(char* buf, const char* s) { return StrCopy(buf, s, SETUP_MAXPATH) != 0; }

// The trailing "/" goes unless it is the only character.
void DropTrailingSlash(char* s) {
  int n = StrLength(s);
  if (n > 1 && s[n - 1] == '/') s[n - 1] = '\0';
}

}  // namespace

int GetPathDir(char* szPath, const char* szName, int nSize) {
  CDE_ASSERT(szPath != NULL);
  CDE_ASSERT(szName != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szPath[0] = '\0';
  char buf[SETUP_MAXPATH];
  if (!Input(buf, szName)) return 0;
  DropTrailingSlash(buf);
  char* slash = std::strrchr(buf, '/');
  if (slash == nullptr) buf[0] = '\0';
  else if (slash == buf) buf[1] = '\0';
  else *slash = '\0';
  return StrCopy(szPath, buf, nSize);
}

int GetPathName(char* szPath, const char* szName, int nSize) {
  CDE_ASSERT(szPath != NULL);
  CDE_ASSERT(szName != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szPath[0] = '\0';
  char buf[SETUP_MAXPATH];
  if (!Input(buf, szName)) return 0;
  DropTrailingSlash(buf);
  const char* slash = std::strrchr(buf, '/');
  return StrCopy(szPath, slash != nullptr ? slash + 1 : buf, nSize);
}

int MakePath(char* szPath, const char* szDir, const char* szName, int nSize) {
  CDE_ASSERT(szPath != NULL);
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(szName != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szPath[0] = '\0';
  char dir[SETUP_MAXPATH], name[SETUP_MAXPATH];
  if (!Input(dir, szDir) || !Input(name, szName)) return 0;
  DropTrailingSlash(name);
  if (name[0] == '/') return StrCopy(szPath, name, nSize);
  if (name[0] == '\0') {
    DropTrailingSlash(dir);
    return StrCopy(szPath, dir, nSize);
  }
  int n = StrLength(dir);
  if (n > 0 && dir[n - 1] != '/') {
    if (n >= SETUP_MAXPATH - 1) return 0;
    StrAppend(dir, "/", SETUP_MAXPATH);
  }
  return StrAppend(dir, name, SETUP_MAXPATH) && StrCopy(szPath, dir, nSize);
}

int GetFullPath(char* szPath, const char* szName, int nSize) {
  CDE_ASSERT(szPath != NULL);
  CDE_ASSERT(szName != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szPath[0] = '\0';
  char name[SETUP_MAXPATH];
  if (!Input(name, szName)) return 0;
  DropTrailingSlash(name);
  char full[2 * SETUP_MAXPATH] = "";
  bool ok = true;
  if (name[0] != '/') {
    char cwd[4 * SETUP_MAXPATH];
    ok = getcwd(cwd, sizeof cwd) != nullptr && AnsiName(full, cwd, SETUP_MAXPATH);
  }
  // Components one by one: "." stays, ".." takes the last one away.
  char* save = nullptr;
  for (char* c = strtok_r(name, "/", &save); ok && c != nullptr; c = strtok_r(nullptr, "/", &save)) {
    if (std::strcmp(c, ".") == 0) continue;
    if (std::strcmp(c, "..") == 0) {
      char* slash = std::strrchr(full, '/');
      if (slash != nullptr) *slash = '\0';
      continue;
    }
    ok = StrAppend(full, "/", sizeof full) && StrAppend(full, c, sizeof full);
  }
  if (full[0] == '\0') StrCopy(full, "/", sizeof full);
  if (ok && StrLength(full) < SETUP_MAXPATH && StrCopy(szPath, full, nSize)) return 1;
  Input(name, szName);
  StrCopy(szPath, name, nSize);
  return 0;
}

int GetModuleDir(char* szDir, int nSize) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szDir[0] = '\0';
  char file[4 * SETUP_MAXPATH], name[SETUP_MAXPATH];
  if (GetModuleFileName(file, sizeof file) == 0 || !AnsiName(name, file, SETUP_MAXPATH)) return 0;
  return GetPathDir(szDir, name, nSize);
}

int DeleteFileNotify(const char* szFileName) {
  CDE_ASSERT(szFileName != NULL);
  SetupStep("delete file");
  if (SysUnlink(szFileName) == 0) {
    SHChangeNotify(SHCNE_DELETE, szFileName);
    return 1;
  }
  return errno == ENOENT || errno == ENOTDIR;
}

int CreateDirNotify(const char* szDirName) {
  CDE_ASSERT(szDirName != NULL);
  SetupStep("make folder");
  if (SysMkdir(szDirName, 0777) == 0) {
    SHChangeNotify(SHCNE_MKDIR, szDirName);
    return 1;
  }
  struct stat st;
  return errno == EEXIST && SysLstat(szDirName, &st) == 0 && S_ISDIR(st.st_mode);
}

int RemoveDirNotify(const char* szDirName) {
  CDE_ASSERT(szDirName != NULL);
  SetupStep("remove folder");
  if (SysRmdir(szDirName) == 0) {
    SHChangeNotify(SHCNE_RMDIR, szDirName);
    return 1;
  }
  return errno == ENOENT;
}

int PathExists(const char* szName) {
  CDE_ASSERT(szName != NULL);
  struct stat st;
  return SysLstat(szName, &st) == 0;
}

namespace {

// One folder of the walk. The walk works relative to the open folders, with
// every name exactly as its folder gives it, so no name and no link put in
// place during the walk can lead it outside the tree; the paths only name
// what changed in the notifications.
struct TreeLevel {
  char path[SETUP_MAXPATH];  // Windows-1252
  char name[NAME_MAX + 1];   // as the folder above gives it
  DIR* search;
};

constexpr int kTreeLevels = 100;

// Opens a folder below an open one (or by path from AT_FDCWD), never through a
// link in its place.
DIR* OpenFolder(int at, const char* name) {
  int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (d == nullptr) close(fd);
  return d;
}

bool IsSelfOrParent(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// folder + "/" + the Windows-1252 form of a system name, untrimmed; false when
// the name has no such form or the path does not fit.
bool EntryPath(char* out, const char* folder, const char* name) {
  char ansi[SETUP_MAXPATH];
  if (!AnsiName(ansi, name, SETUP_MAXPATH) || !StrCopy(out, folder, SETUP_MAXPATH)) {
    out[0] = '\0';
    return false;
  }
  int n = StrLength(out);
  if ((n > 0 && out[n - 1] == '/') || StrAppend(out, "/", SETUP_MAXPATH))
    if (StrAppend(out, ansi, SETUP_MAXPATH)) return true;
  out[0] = '\0';
  return false;
}

// What a walk keeps: files starting with keep (when not 0), the file keepTop
// directly in the root (when not null), and, unless whole, folders starting
// with "." and entries that have no Windows-1252 path.
struct TreeRules {
  char keep = '\0';
  const char* keepTop[2] = {nullptr, nullptr};
  bool whole = false;
};

bool Kept(const TreeRules& rules, int depth, const char* name, bool folder) {
  if (folder) return !rules.whole && name[0] == '.';
  if (rules.keep != '\0' && name[0] == rules.keep) return true;
  if (depth != 0) return false;
  for (const char* top : rules.keepTop)
    if (top != nullptr && std::strcmp(name, top) == 0) return true;
  return false;
}

int WalkTree(const char* szDirName, const TreeRules& rules) {
  char root[SETUP_MAXPATH];
  if (!Input(root, szDirName)) return 0;
  auto* levels = static_cast<TreeLevel*>(std::malloc(sizeof(TreeLevel) * kTreeLevels));
  if (levels == nullptr) return RemoveDirNotify(root);

  int depth = 0;  // the walked folder is levels[depth]
  StrCopy(levels[0].path, root, SETUP_MAXPATH);
  levels[0].name[0] = '\0';
  levels[0].search = OpenFolder(AT_FDCWD, AnsiToUtf8(root).c_str());
  while (levels[0].search != nullptr) {
    TreeLevel& here = levels[depth];
    dirent* e = readdir(here.search);
    if (e == nullptr) {
      closedir(here.search);
      here.search = nullptr;
      if (depth > 0) {
        // Removed by its name in the folder above; a link put in its place is no folder and stays.
        TreeLevel& above = levels[--depth];
        SetupStep("remove folder");
        if (unlinkat(dirfd(above.search), here.name, AT_REMOVEDIR) == 0 && here.path[0] != '\0')
          SHChangeNotify(SHCNE_RMDIR, here.path);
      }
      continue;
    }
    const char* name = e->d_name;
    if (IsSelfOrParent(name)) continue;
    // A name without a path can only be deleted in a whole walk, and unheard.
    char entry[SETUP_MAXPATH] = "";
    if ((here.path[0] == '\0' || !EntryPath(entry, here.path, name)) && !rules.whole) continue;
    struct stat st;
    int at = dirfd(here.search);
    if (fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      // Files, links and everything else that is no folder.
      if (Kept(rules, depth, name, false)) continue;
      SetupStep("delete file");
      if (unlinkat(at, name, 0) == 0 && entry[0] != '\0')
        SHChangeNotify(SHCNE_DELETE, entry);
      continue;
    }
    if (Kept(rules, depth, name, true) || depth >= kTreeLevels - 1 || std::strlen(name) > NAME_MAX) continue;
    DIR* sub = OpenFolder(at, name);
    if (sub == nullptr) continue;
    TreeLevel& below = levels[++depth];
    StrCopy(below.path, entry, SETUP_MAXPATH);
    std::strcpy(below.name, name);
    below.search = sub;
  }
  std::free(levels);
  return RemoveDirNotify(root);
}

}  // namespace

int RemoveDirTree(const char* szDirName, char cKeep) {
  CDE_ASSERT(szDirName != NULL);
  TreeRules rules;
  rules.keep = cKeep;
  return WalkTree(szDirName, rules);
}

int RemoveDirTreeExcept(const char* szDirName, char cKeep, const char* szKeepName, const char* szKeepName2) {
  CDE_ASSERT(szDirName != NULL);
  CDE_ASSERT(szKeepName != NULL);
  TreeRules rules;
  rules.keep = cKeep;
  rules.keepTop[0] = szKeepName;
  rules.keepTop[1] = szKeepName2;
  return WalkTree(szDirName, rules);
}

int DeleteDirTree(const char* szDirName) {
  CDE_ASSERT(szDirName != NULL);
  TreeRules rules;
  rules.whole = true;
  return WalkTree(szDirName, rules);
}

int CountDirEntries(const char* szDirName, const char* szExcept, const char* szExcept2) {
  CDE_ASSERT(szDirName != NULL);
  DIR* d = OpenFolder(AT_FDCWD, AnsiToUtf8(szDirName).c_str());
  if (d == nullptr) return -1;
  std::vector<std::string> except;
  for (const char* name : {szExcept, szExcept2})
    if (name != nullptr) except.push_back(AnsiToUtf8(name));
  int n = 0;
  while (dirent* e = readdir(d))
    if (!IsSelfOrParent(e->d_name) && std::find(except.begin(), except.end(), e->d_name) == except.end()) ++n;
  closedir(d);
  return n;
}
