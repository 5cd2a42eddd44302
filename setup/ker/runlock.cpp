// The lock of a run.
#include "setup/ker/runlock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include "lib/exception.h"
#include "platform/ansicodec.h"

int LockRun(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  int fd = open(AnsiToUtf8(szDir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return RUNLOCK_NO_FOLDER;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? RUNLOCK_BUSY : RUNLOCK_NO_FOLDER;
}

void UnlockRun(int lock) {
  if (lock >= 0) close(lock);
}
