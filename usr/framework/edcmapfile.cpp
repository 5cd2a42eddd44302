/*
 * Maps a whole regular file read-only with POSIX open, fstat and mmap, keeping the descriptor
 * together with the view, and undoes both on close. Each failure closes what was opened and leaves
 * the record empty.
 */
#include "usr/framework/edcmapfile.h"

#include "lib/exception.h"
#include "platform/sysfile.h"

#include <cstddef>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenMappedFile(TEdcMappedFile* pfm, const char* fpath) {
  CDE_ASSERT(pfm != NULL);
  CDE_ASSERT(fpath != NULL);
  *pfm = TEdcMappedFile();
  // O_NONBLOCK keeps opening a FIFO from waiting for a writer before fstat can refuse it.
  int fd = SysOpen(fpath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // Only a regular file: a pipe or device would block or never end.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    close(fd);
    return false;
  }
  void* view = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (view == MAP_FAILED) {
    close(fd);
    return false;
  }
  pfm->view = static_cast<const unsigned char*>(view);
  pfm->size = std::size_t(st.st_size);
  pfm->file = fd;
  return true;
}

void CloseMappedFile(TEdcMappedFile* pfm) {
  CDE_ASSERT(pfm != NULL);
  if (pfm->view) munmap(const_cast<unsigned char*>(pfm->view), pfm->size);
  if (pfm->file >= 0) close(pfm->file);
  *pfm = TEdcMappedFile();
}
