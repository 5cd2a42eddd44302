// Setup's record in an installation.
#include "setup/ker/record.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "platform/sysfile.h"
#include "setup/ker/runstep.h"
#include "setup/ker/utils.h"

namespace {

// Flushes the folder itself, so that the new name is on disk, not only the file's data.
bool Sync(const char* szDir) {
  int fd = SysOpen(szDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

int WriteFlushedFile(const char* szDir, const char* szName, const std::string& text) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(szName != NULL);
  char path[SETUP_MAXPATH];
  if (!MakePath(path, szDir, szName, SETUP_MAXPATH)) return 0;
  SetupStep("write");
  // O_EXCL makes an existing file or link of that name fail the write instead of being replaced.
  int fd = SysOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
  // The file is closed whatever happened, and the folder is synced only when everything before
  // succeeded; any failure deletes the file so no partial record stays.
  ok = close(fd) == 0 && ok && Sync(szDir);
  if (!ok) SysUnlink(path);
  return ok;
}

int WriteRecord(const char* szDir, const char* szName, const char* const* pNames, int nCount) {
  CDE_ASSERT(pNames != NULL || nCount == 0);
  std::string text;
  // Each name is converted to UTF-8 on a line of its own; nCount 0 writes an empty record.
  for (int i = 0; i < nCount; ++i) text += AnsiToUtf8(pNames[i]) + "\n";
  return WriteFlushedFile(szDir, szName, text);
}

int HasRecord(const char* szDir, const char* szName) {
  CDE_ASSERT(szDir != NULL);
  CDE_ASSERT(szName != NULL);
  char path[SETUP_MAXPATH];
  struct stat st;
  // lstat on both means the folder and the record must be a real folder and a regular file, not
  // links to them.
  return SysLstat(szDir, &st) == 0 && S_ISDIR(st.st_mode) && MakePath(path, szDir, szName, SETUP_MAXPATH) &&
         SysLstat(path, &st) == 0 && S_ISREG(st.st_mode);
}
