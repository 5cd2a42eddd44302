// The system's file calls for names in Windows-1252. Every name given is
// converted to the system's UTF-8 (always possible); every name the system gives
// back (a link's target, a folder's entries, the environment) is converted to
// Windows-1252 and refused when Windows-1252 cannot hold it, never changed.
// Results and errno are those of the POSIX call. Texts the system gives
// elsewhere (arguments, files' contents) convert with platform/ansicodec.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

int SysOpen(const char* name, int flags, mode_t mode = 0);
std::FILE* SysFopen(const char* name, const char* how);
int SysStat(const char* name, struct stat* st);
int SysLstat(const char* name, struct stat* st);
int SysAccess(const char* name, int how);
int SysRename(const char* from, const char* to);
int SysUnlink(const char* name);
int SysMkdir(const char* name, mode_t mode);
int SysRmdir(const char* name);
// mkstemp on a pattern ending in "XXXXXX", which receives the name made.
int SysMkstemp(std::string& pattern);
// The link's target; -1 with errno EILSEQ when Windows-1252 cannot hold it.
int SysReadlink(const char* name, std::string& target);
// The variable's value; false when it is not set or Windows-1252 cannot hold it.
bool SysGetenv(const char* var, std::string& value);

// A folder's entries in Windows-1252, without "." and "..". An entry that
// Windows-1252 cannot hold cannot be named by anything of ours: it is passed over
// and counted.
class SysDir {
 public:
  explicit SysDir(const char* name);
  ~SysDir();
  SysDir(const SysDir&) = delete;
  SysDir& operator=(const SysDir&) = delete;
  bool IsOpen() const { return dir != nullptr; }
  // The next entry's name, or null at the end (valid until the next call).
  const char* Next();
  int Refused() const { return refused; }

 private:
  void* dir = nullptr;
  std::string entry;
  int refused = 0;
};
