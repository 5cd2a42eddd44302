#include "platform/sysreplace.h"
#include "platform/sysfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The permission bits a new file gets: those of the file it replaces, else what
// the process's mask allows.
mode_t ReplacementMode(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Flushes a written file to the disk.
bool SyncFile(const char* name) {
  const int fd = SysOpen(name, O_RDONLY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// The folder part of a path with its "/" ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string SysSaveTarget(const char* name) {
  std::string path(name);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (SysLstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target;
    // A target that Windows-1252 cannot hold cannot be named: refused as links that do not end.
    if (SysReadlink(path.c_str(), target) <= 0) return std::string();
    if (target[0] != '/') target = FolderOf(path) + target;
    path = target;
  }
  return std::string();
}

SysReplacement::~SysReplacement() { Discard(); }

int SysReplacement::Open(const char* name) {
  Discard();
  failure = SysReplaceFailure::Create;
  target = SysSaveTarget(name);
  if (target.empty()) return -1;
  struct stat st;
  const bool exists = SysStat(target.c_str(), &st) == 0;
  // A name the system refuses (too long once in UTF-8, say) would only fail at
  // the rename, after the whole file was written.
  if (!exists && errno != ENOENT) return -1;
  // A device or a folder is not replaced by a file.
  if (exists && !S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  // The rename asks only the folder: a file the user may not write stays.
  if (exists && SysAccess(target.c_str(), W_OK) != 0) return -1;
  // A short name beside the target, so that the temporary name never makes a
  // path longer than the target's folder allows.
  std::string pattern = FolderOf(target) + ".ardXXXXXX";
  const int fd = SysMkstemp(pattern);
  if (fd < 0) return -1;
  temp = pattern;
  if (fchmod(fd, ReplacementMode(exists ? &st : nullptr)) != 0) {
    close(fd);
    Discard();
    return -1;
  }
  failure = SysReplaceFailure::None;
  return fd;
}

bool SysReplacement::Commit() {
  if (temp.empty() || !SyncFile(temp.c_str()) || SysRename(temp.c_str(), target.c_str()) != 0) {
    Discard();
    failure = SysReplaceFailure::Write;
    return false;
  }
  temp.clear();
  failure = SysReplaceFailure::None;
  return true;
}

void SysReplacement::Discard() {
  if (!temp.empty()) SysUnlink(temp.c_str());
  temp.clear();
}
