// Paths, files and folders.
#include "setup/ker/utils.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/modulepath.h"
#include "platform/shellnotify.h"

namespace {

// Copies and trims an input into a working buffer; false when it does not fit.
bool Input(char* buf, const char* s) {
  if (!StrCopy(buf, s, SETUP_MAXPATH)) return false;
  StrTrim(buf, STR_LEADING | STR_TRAILING);
  return true;
}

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
  if (name[0] != '/') ok = getcwd(full, SETUP_MAXPATH) != nullptr;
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
  char file[SETUP_MAXPATH];
  if (GetModuleFileName(file, SETUP_MAXPATH) == 0) return 0;
  return GetPathDir(szDir, file, nSize);
}

int DeleteFileNotify(const char* szFileName) {
  CDE_ASSERT(szFileName != NULL);
  if (unlink(szFileName) == 0) {
    SHChangeNotify(SHCNE_DELETE, szFileName);
    return 1;
  }
  return errno == ENOENT || errno == ENOTDIR;
}

int CreateDirNotify(const char* szDirName) {
  CDE_ASSERT(szDirName != NULL);
  if (mkdir(szDirName, 0777) == 0) {
    SHChangeNotify(SHCNE_MKDIR, szDirName);
    return 1;
  }
  struct stat st;
  return errno == EEXIST && lstat(szDirName, &st) == 0 && S_ISDIR(st.st_mode);
}

int RemoveDirNotify(const char* szDirName) {
  CDE_ASSERT(szDirName != NULL);
  if (rmdir(szDirName) == 0) {
    SHChangeNotify(SHCNE_RMDIR, szDirName);
    return 1;
  }
  return errno == ENOENT;
}

namespace {

// One level of the walk: the folder's path and its pending search.
struct TreeLevel {
  char path[SETUP_MAXPATH];
  DIR* search;
};

constexpr int kTreeLevels = 100;

// Opens a folder for the walk without following a link in its place.
DIR* OpenFolder(const char* path) {
  int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (d == nullptr) close(fd);
  return d;
}

}  // namespace

int RemoveDirTree(const char* szDirName, char cKeep) {
  CDE_ASSERT(szDirName != NULL);
  char root[SETUP_MAXPATH];
  if (!Input(root, szDirName)) return 0;
  auto* stack = static_cast<TreeLevel*>(std::malloc(sizeof(TreeLevel) * kTreeLevels));
  if (stack == nullptr) return RemoveDirNotify(root);

  int depth = 0;  // levels pushed
  char current[SETUP_MAXPATH];
  StrCopy(current, root, SETUP_MAXPATH);
  DIR* search = OpenFolder(current);
  while (search != nullptr) {
    dirent* e = readdir(search);
    if (e == nullptr) {
      closedir(search);
      search = nullptr;
      if (depth > 0) {
        --depth;
        RemoveDirNotify(current);
        StrCopy(current, stack[depth].path, SETUP_MAXPATH);
        search = stack[depth].search;
      }
      continue;
    }
    char entry[SETUP_MAXPATH];
    if (!MakePath(entry, current, e->d_name, SETUP_MAXPATH)) continue;
    struct stat st;
    if (fstatat(dirfd(search), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      // Files, links and everything else that is no folder.
      if (cKeep == '\0' || e->d_name[0] != cKeep) DeleteFileNotify(entry);
      continue;
    }
    if (e->d_name[0] == '.' || depth >= kTreeLevels - 1) continue;
    DIR* sub = OpenFolder(entry);
    if (sub == nullptr) continue;
    StrCopy(stack[depth].path, current, SETUP_MAXPATH);
    stack[depth].search = search;
    ++depth;
    StrCopy(current, entry, SETUP_MAXPATH);
    search = sub;
  }
  std::free(stack);
  return RemoveDirNotify(root);
}
