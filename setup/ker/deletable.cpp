// Whether a folder tree can be deleted whole.
#include "setup/ker/deletable.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "setup/ker/sysname.h"
#include "setup/ker/utils.h"

namespace {

// The root and 99 levels below it, as far as the walks of setup/ker/utils go.
constexpr int kLevels = 100;

// Whether the process may write and search the folder name in at, or can make
// it so: a mode that forbids it only the owner may change.
bool Writable(int at, const char* name, const struct stat& st) {
  if (faccessat(at, name, W_OK | X_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return true;
  return errno == EACCES && st.st_uid == geteuid();
}

std::string Join(const std::string& rel, const char* name) { return rel.empty() ? name : rel + "/" + name; }

DIR* OpenFolder(int at, const char* name) {
  int fd = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (d == nullptr && fd >= 0) close(fd);
  return d;
}

int Found(int obstacle, const std::string& rel, std::string* in) {
  *in = rel;
  return obstacle;
}

// The first obstacle at the folder name in at (st its status, depth levels
// below the root, rel its path there) or below it; *in the path of the folder
// in the way.
int CheckFolder(int at, const char* name, const struct stat& st, dev_t dev, int depth, const std::string& rel,
                std::string* in) {
  if (st.st_dev != dev) return Found(TREE_OTHER_FS, rel, in);
  if (depth >= kLevels) return Found(TREE_TOO_DEEP, rel, in);
  if (!Writable(at, name, st)) return Found(TREE_PROTECTED, rel, in);
  DIR* d = OpenFolder(at, name);
  if (d == nullptr) return Found(TREE_UNREADABLE, rel, in);
  int result = TREE_DELETABLE;
  while (result == TREE_DELETABLE) {
    errno = 0;
    dirent* e = readdir(d);
    if (e == nullptr) {
      if (errno != 0) result = Found(TREE_UNREADABLE, rel, in);
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat sub;
    if (fstatat(dirfd(d), e->d_name, &sub, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) result = Found(TREE_UNREADABLE, rel, in);  // else gone meanwhile
    } else if (S_ISDIR(sub.st_mode)) {
      result = CheckFolder(dirfd(d), e->d_name, sub, dev, depth + 1, Join(rel, e->d_name), in);
    }
  }
  closedir(d);
  return result;
}

}  // namespace

int CheckTreeDeletable(const char* szDir, std::string* pEntry) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(pEntry != NULL);
  pEntry->clear();
  std::string root = AnsiToUtf8(szDir), rel;
  char above[SETUP_MAXPATH];
  struct stat st, up;
  int result = TREE_UNREADABLE;
  // The folder itself, no link, on the file system of the folder above it as
  // its path reaches that.
  if (GetPathDir(above, szDir, SETUP_MAXPATH) && fstatat(AT_FDCWD, root.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(st.st_mode) && stat(above[0] != '\0' ? AnsiToUtf8(above).c_str() : ".", &up) == 0)
    result = CheckFolder(AT_FDCWD, root.c_str(), st, up.st_dev, 0, "", &rel);
  if (result == TREE_DELETABLE) return result;
  char ansi[SETUP_MAXPATH], path[SETUP_MAXPATH];
  *pEntry = szDir;
  if (!rel.empty() && AnsiName(ansi, rel.c_str(), SETUP_MAXPATH) && MakePath(path, szDir, ansi, SETUP_MAXPATH))
    *pEntry = path;
  return result;
}
