// Carrying the kept entries of an earlier installation into the new one.
#include "setup/ker/carryover.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "setup/ker/sysname.h"
#include "setup/ker/utils.h"

namespace {

constexpr int kLevels = 100;

int OpenRoot(const char* szDir) {
  return open(AnsiToUtf8(szDir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder rel below the open folder root, never through a link; missing
// folders are made when make. -1 when it cannot be had.
int OpenBelow(int root, const std::string& rel, bool make) {
  int fd = dup(root);
  for (std::size_t at = 0; fd >= 0 && at < rel.size();) {
    std::size_t end = rel.find('/', at);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(at, end - at);
    if (make) mkdirat(fd, part.c_str(), 0777);
    int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(fd);
    fd = next;
    at = end + 1;
  }
  return fd;
}

std::string Parent(const std::string& rel) {
  std::size_t slash = rel.rfind('/');
  return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

std::string Leaf(const std::string& rel) {
  std::size_t slash = rel.rfind('/');
  return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

// The entries to carry below the open folder dir, read before anything moves.
void Collect(int dir, const std::string& rel, int depth, std::vector<std::string>& out) {
  int fd = dup(dir);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (d == nullptr) {
    if (fd >= 0) close(fd);
    return;
  }
  while (dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    std::string path = rel.empty() ? std::string(name) : rel + "/" + name;
    struct stat st;
    if (name[0] == '.') {
      out.push_back(path);
    } else if (depth < kLevels - 1 && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
      int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) continue;
      Collect(sub, path, depth + 1, out);
      close(sub);
    }
  }
  closedir(d);
}

// Moves one entry from below `from` to below `to`, making the folders on the
// way when make and letting a file in its place go when replace.
bool Move(int from, int to, const std::string& rel, bool make, bool replace) {
  int src = OpenBelow(from, Parent(rel), false);
  int dst = src >= 0 ? OpenBelow(to, Parent(rel), make) : -1;
  bool ok = false;
  if (dst >= 0) {
    std::string leaf = Leaf(rel);
    struct stat st;
    if (replace && fstatat(dst, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
      unlinkat(dst, leaf.c_str(), 0);
    ok = renameat(src, leaf.c_str(), dst, leaf.c_str()) == 0;
  }
  if (src >= 0) close(src);
  if (dst >= 0) close(dst);
  return ok;
}

}  // namespace

int CarryOver(const char* szFrom, const char* szTo, std::vector<std::string>* pMoved, std::string* pFailed) {
  CDE_ASSERT(szFrom != NULL);
  CDE_ASSERT(szTo != NULL);
  CDE_ASSERT(pMoved != NULL);
  CDE_ASSERT(pFailed != NULL);
  pFailed->clear();
  int from = OpenRoot(szFrom), to = OpenRoot(szTo);
  bool ok = from >= 0 && to >= 0;
  std::string failed;
  if (ok) {
    std::vector<std::string> entries;
    Collect(from, "", 0, entries);
    for (const std::string& rel : entries) {
      if (Move(from, to, rel, true, true)) {
        pMoved->push_back(rel);
        continue;
      }
      ok = false;
      failed = rel;
      break;
    }
  }
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  if (!ok) {
    char ansi[SETUP_MAXPATH];
    *pFailed = szTo;
    if (!failed.empty() && AnsiName(ansi, failed.c_str(), SETUP_MAXPATH)) *pFailed += std::string("/") + ansi;
  }
  return ok;
}

int CarryBack(const char* szFrom, const char* szTo, const std::vector<std::string>& moved) {
  CDE_ASSERT(szFrom != NULL);
  CDE_ASSERT(szTo != NULL);
  int from = OpenRoot(szFrom), to = OpenRoot(szTo);
  bool ok = from >= 0 && to >= 0;
  // As many as can go back do, even after one that cannot.
  for (auto it = moved.rbegin(); from >= 0 && to >= 0 && it != moved.rend(); ++it)
    if (!Move(to, from, *it, false, false)) ok = false;
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  return ok;
}
