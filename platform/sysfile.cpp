/*
 * Each wrapper converts its names to UTF-8 just before the POSIX call. When a name coming back
 * does not convert to Windows-1252, SysReadlink fails with EILSEQ, SysGetenv answers false and
 * SysDir skips the entry.
 */
#include "platform/sysfile.h"
#include "platform/ansicodec.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

int SysOpen(const char* name, int flags, mode_t mode) { return open(AnsiToUtf8(name).c_str(), flags, mode); }
std::FILE* SysFopen(const char* name, const char* how) { return std::fopen(AnsiToUtf8(name).c_str(), how); }
int SysStat(const char* name, struct stat* st) { return stat(AnsiToUtf8(name).c_str(), st); }
int SysLstat(const char* name, struct stat* st) { return lstat(AnsiToUtf8(name).c_str(), st); }
int SysAccess(const char* name, int how) { return access(AnsiToUtf8(name).c_str(), how); }
int SysRename(const char* from, const char* to) { return rename(AnsiToUtf8(from).c_str(), AnsiToUtf8(to).c_str()); }
int SysUnlink(const char* name) { return unlink(AnsiToUtf8(name).c_str()); }
int SysMkdir(const char* name, mode_t mode) { return mkdir(AnsiToUtf8(name).c_str(), mode); }
int SysRmdir(const char* name) { return rmdir(AnsiToUtf8(name).c_str()); }

// The pattern is checked before conversion; on success only the last six characters are copied
// back, so the Windows-1252 part of the pattern stays as given.
int SysMkstemp(std::string& pattern) {
  const std::size_t n = pattern.size();
  if (n < 6 || pattern.compare(n - 6, 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  std::string sys = AnsiToUtf8(pattern.c_str());
  const int fd = mkstemp(sys.data());
  if (fd >= 0) pattern.replace(n - 6, 6, sys, sys.size() - 6, 6);  // the made part is ASCII
  return fd;
}

// The buffer is one byte longer than lstat's size (4096 when that size is 0), so a result that
// fills it means a cut target.
int SysReadlink(const char* name, std::string& target) {
  const std::string sys = AnsiToUtf8(name);
  struct stat st;
  if (lstat(sys.c_str(), &st) != 0) return -1;
  std::string buf(st.st_size > 0 ? std::size_t(st.st_size) + 1 : 4096, '\0');
  const ssize_t n = readlink(sys.c_str(), buf.data(), buf.size());
  if (n < 0) return -1;
  if (std::size_t(n) >= buf.size()) {  // grew since the lstat
    errno = ENAMETOOLONG;
    return -1;
  }
  buf.resize(std::size_t(n));
  if (!Utf8ToAnsi(buf.c_str(), target)) {
    errno = EILSEQ;
    return -1;
  }
  return int(target.size());
}

bool SysGetenv(const char* var, std::string& value) {
  const char* v = std::getenv(var);
  return v != nullptr && Utf8ToAnsi(v, value);
}

SysDir::SysDir(const char* name) : dir(opendir(AnsiToUtf8(name).c_str())) {}

SysDir::~SysDir() {
  if (dir) closedir(static_cast<DIR*>(dir));
}

// A folder that did not open ends at once with null; a name that does not convert raises refused
// and the loop reads on.
const char* SysDir::Next() {
  if (!dir) return nullptr;
  while (const dirent* e = readdir(static_cast<DIR*>(dir))) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (!Utf8ToAnsi(e->d_name, entry)) {
      ++refused;
      continue;
    }
    return entry.c_str();
  }
  return nullptr;
}
