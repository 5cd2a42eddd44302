#include "lib/replacefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "lib/exception.h"
#include "lib/path.h"
#include "platform/sysfile.h"

namespace {

// The permission bits a new file gets: those of the file it replaces, else what
// the process's mask allows.
mode_t ReplacementMode(const char* target) {
  struct stat st;
  if (SysStat(target, &st) == 0) return st.st_mode & 07777;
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

std::string CdeSaveTarget(const char* name) {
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

CdeREPLACEMENT::~CdeREPLACEMENT() {
  if (!temp.empty()) SysUnlink(temp.c_str());
}

void CdeREPLACEMENT::Open(CdeFILE& file, const char* fileName) {
  CDE_ASSERT(fileName != NULL);
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(temp.empty());
    name = fileName;
    if (CdePATH(fileName).IsTooLong()) CDE_RAISE_ARG(XFCREATE, fileName);
    target = CdeSaveTarget(fileName);
    if (target.empty()) CDE_RAISE_ARG(XFCREATE, fileName);
    // A short name beside the target, so that the temporary name never makes a
    // path longer than the target's folder allows.
    std::string pattern = FolderOf(target) + ".ardXXXXXX";
    const int fd = SysMkstemp(pattern);
    if (fd < 0) CDE_RAISE_ARG(XFCREATE, fileName);
    temp = pattern;
    if (fchmod(fd, ReplacementMode(target.c_str())) != 0) {
      close(fd);
      CDE_RAISE_ARG(XFCREATE, fileName);
    }
    file.OpenDescriptor(fd, fileName); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeREPLACEMENT::Commit(CdeFILE& file) {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(!temp.empty());
    file.Close(); CDE_CHECK;
    if (!SyncFile(temp.c_str())) CDE_RAISE_ARG(XFWRITE, name.c_str());
    if (SysRename(temp.c_str(), target.c_str()) != 0) CDE_RAISE_ARG(XFWRITE, name.c_str());
    temp.clear();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
