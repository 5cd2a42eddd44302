// Paths, files and folders.
#include "setup/ker/utils.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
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
  DIR* search = nullptr;
};

// The root and 99 levels below it.
constexpr int kTreeLevels = 100;

// The open folders of a walk, closed however it ends (a step may throw); null
// when there is no memory for them, which is no reason to throw.
struct TreeLevels {
  TreeLevel* at = new (std::nothrow) TreeLevel[kTreeLevels];
  TreeLevels() = default;
  TreeLevels(const TreeLevels&) = delete;
  TreeLevels& operator=(const TreeLevels&) = delete;
  ~TreeLevels() {
    for (int i = 0; at != nullptr && i < kTreeLevels; ++i)
      if (at[i].search != nullptr) closedir(at[i].search);
    delete[] at;
  }
};

// Opens a folder below an open one (or by path from AT_FDCWD), never through a
// link in its place.
DIR* OpenFolder(int at, const char* name) {
  int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (d == nullptr) close(fd);
  return d;
}

// As OpenFolder, only a folder of the file system dev: a file system mounted
// inside the tree is none of the tree's.
DIR* OpenFolderOn(int at, const char* name, dev_t dev) {
  DIR* d = OpenFolder(at, name);
  struct stat st;
  if (d != nullptr && (fstat(dirfd(d), &st) != 0 || st.st_dev != dev)) {
    closedir(d);
    d = nullptr;
  }
  return d;
}

// Makes a folder of the effective user that the process may not read, write or
// search so for its owner; another's stays as it is. Links are never followed.
void UnlockFolder(int at, const char* name) {
  struct stat st;
  if (faccessat(at, name, R_OK | W_OK | X_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 || errno != EACCES ||
      fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return;
  SetupStep("unlock folder");
  fchmodat(at, name, (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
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

// What a walk keeps: files starting with keep (when not 0), the files top
// directly in the root (system names; empty: none), and, unless whole, folders
// starting with "." and entries that have no Windows-1252 path. A whole walk
// takes Setup's own scratch folder: it opens the folders of the user's for
// itself, and the top files, which mark the folder as Setup's, go last.
struct TreeRules {
  char keep = '\0';
  std::string top[2];
  bool whole = false;
};

bool IsTop(const TreeRules& rules, const char* name) {
  for (const std::string& top : rules.top)
    if (!top.empty() && top == name) return true;
  return false;
}

bool Kept(const TreeRules& rules, int depth, const char* name, bool folder) {
  if (folder) return !rules.whole && name[0] == '.';
  if (rules.keep != '\0' && name[0] == rules.keep) return true;
  return depth == 0 && IsTop(rules, name);
}

// Whether the root holds nothing but its top files.
bool OnlyTopLeft(DIR* root, const TreeRules& rules) {
  rewinddir(root);
  while (dirent* e = readdir(root)) {
    struct stat st;
    if (IsSelfOrParent(e->d_name)) continue;
    if (!IsTop(rules, e->d_name) || fstatat(dirfd(root), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(st.st_mode))
      return false;
  }
  return true;
}

int WalkTree(const char* szDirName, const TreeRules& rules) {
  char root[SETUP_MAXPATH];
  if (!Input(root, szDirName)) return 0;
  const std::string rootName = AnsiToUtf8(root);
  if (rules.whole) UnlockFolder(AT_FDCWD, rootName.c_str());
  TreeLevels walk;
  TreeLevel* levels = walk.at;
  if (levels == nullptr) return RemoveDirNotify(root);
  struct stat top;
  levels[0].search = OpenFolder(AT_FDCWD, rootName.c_str());
  if (levels[0].search == nullptr || fstat(dirfd(levels[0].search), &top) != 0) return RemoveDirNotify(root);
  StrCopy(levels[0].path, root, SETUP_MAXPATH);
  levels[0].name[0] = '\0';

  int depth = 0;  // the walked folder is levels[depth]
  for (;;) {
    TreeLevel& here = levels[depth];
    dirent* e = readdir(here.search);
    if (e == nullptr) {
      if (depth == 0) break;
      closedir(here.search);
      here.search = nullptr;
      // Removed by its name in the folder above; a link put in its place is no folder and stays.
      TreeLevel& above = levels[--depth];
      SetupStep("remove folder");
      if (unlinkat(dirfd(above.search), here.name, AT_REMOVEDIR) == 0 && here.path[0] != '\0')
        SHChangeNotify(SHCNE_RMDIR, here.path);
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
    // A folder of another file system stays, and with it the folders above.
    if (Kept(rules, depth, name, true) || depth >= kTreeLevels - 1 || std::strlen(name) > NAME_MAX ||
        st.st_dev != top.st_dev)
      continue;
    if (rules.whole) UnlockFolder(at, name);
    DIR* sub = OpenFolderOn(at, name, top.st_dev);
    if (sub == nullptr) continue;
    TreeLevel& below = levels[++depth];
    StrCopy(below.path, entry, SETUP_MAXPATH);
    std::strcpy(below.name, name);
    below.search = sub;
  }

  // The top files of a whole walk, once nothing else is left: a walk cut off
  // before leaves the folder marked.
  if (rules.whole) {
    DIR* here = levels[0].search;
    if (!OnlyTopLeft(here, rules)) return 0;
    for (int i = 1; i >= 0; --i) {
      const char* name = rules.top[i].c_str();
      if (*name == '\0') continue;
      char entry[SETUP_MAXPATH];
      SetupStep("delete file");
      if (unlinkat(dirfd(here), name, 0) == 0) {
        if (EntryPath(entry, root, name)) SHChangeNotify(SHCNE_DELETE, entry);
      } else if (errno != ENOENT) {
        return 0;
      }
    }
  }
  closedir(levels[0].search);
  levels[0].search = nullptr;
  return RemoveDirNotify(root);
}

TreeRules TopKept(const char* szName, const char* szName2) {
  TreeRules rules;
  if (szName != nullptr) rules.top[0] = AnsiToUtf8(szName);
  if (szName2 != nullptr) rules.top[1] = AnsiToUtf8(szName2);
  return rules;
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
  TreeRules rules = TopKept(szKeepName, szKeepName2);
  rules.keep = cKeep;
  return WalkTree(szDirName, rules);
}

int DeleteDirTree(const char* szDirName, const char* szLast, const char* szLast2) {
  CDE_ASSERT(szDirName != NULL);
  TreeRules rules = TopKept(szLast, szLast2);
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
