// The lock of a run.
#include "setup/ker/runlock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include "lib/exception.h"
#include "platform/ansicodec.h"

int LockRun(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  std::string dir = AnsiToUtf8(szDir);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return RUNLOCK_NO_FOLDER;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? RUNLOCK_BUSY : RUNLOCK_NO_FOLDER;
  }
  // A run ending removes a folder it made for its lock: one locked after it
  // went is not the folder of that name.
  struct stat locked, named;
  if (fstat(fd, &locked) == 0 && stat(dir.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
      locked.st_ino == named.st_ino)
    return fd;
  close(fd);
  return RUNLOCK_BUSY;
}

void UnlockRun(int lock) {
  if (lock >= 0) close(lock);
}
