// Setup's scratch folders and their mark.
#include "setup/ker/scratch.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include "lib/exception.h"
#include "platform/sysfile.h"
#include "setup/ker/record.h"
#include "setup/ker/utils.h"

const char* const ScratchMarkName = "Setup.id";

namespace {

// A mark's two lines are short; anything longer is no mark of ours.
constexpr std::size_t kMarkMax = 128;

std::string MarkPath(const char* szDir) { return std::string(szDir) + "/" + ScratchMarkName; }

// The folder's identity as a line of the mark: its number and birth time
// ("-" where the file system keeps none). Empty when path is no folder (a
// link is none) or lies on another file system than the folder around it,
// where Setup's renames could not have put it.
std::string FolderId(const char* path) {
  int fd = SysOpen(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  struct statx self, parent;
  bool ok = statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &self) == 0 &&
            statx(fd, "..", 0, STATX_INO, &parent) == 0 && self.stx_dev_major == parent.stx_dev_major &&
            self.stx_dev_minor == parent.stx_dev_minor;
  close(fd);
  if (!ok) return "";
  char id[64];
  if (self.stx_mask & STATX_BTIME)
    std::snprintf(id, sizeof id, "%llu %lld.%09u\n", (unsigned long long)self.stx_ino,
                  (long long)self.stx_btime.tv_sec, (unsigned)self.stx_btime.tv_nsec);
  else
    std::snprintf(id, sizeof id, "%llu -\n", (unsigned long long)self.stx_ino);
  return id;
}

// The mark in szDir when it names szDir itself; else empty.
std::string OwnMark(const char* szDir) {
  std::string self = FolderId(szDir);
  if (self.empty()) return "";
  int fd = SysOpen(MarkPath(szDir).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat st;
  char text[kMarkMax + 1];
  ssize_t n = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? read(fd, text, sizeof text) : -1;
  close(fd);
  if (n <= 0 || std::size_t(n) > kMarkMax) return "";
  std::string mark(text, std::size_t(n));
  return mark.compare(0, self.size(), self) == 0 ? mark : "";
}

}  // namespace

std::string NewScratch(const char* szDir) { return std::string(szDir) + ".new"; }
std::string OldScratch(const char* szDir) { return std::string(szDir) + ".old"; }

int WriteScratchMark(const char* szFresh, const char* szEarlier) {
  CDE_ASSERT(szFresh != NULL);
  CDE_ASSERT(szEarlier != NULL);
  std::string self = FolderId(szFresh);
  if (self.empty()) return 0;
  return WriteFlushedFile(szFresh, ScratchMarkName, self + FolderId(szEarlier));
}

int HasScratchMark(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  return !OwnMark(szDir).empty();
}

int DeleteScratchMark(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  return DeleteFileNotify(MarkPath(szDir).c_str());
}

int MarkNamesFolder(const char* szMarked, const char* szEarlier) {
  CDE_ASSERT(szMarked != NULL);
  CDE_ASSERT(szEarlier != NULL);
  std::string mark = OwnMark(szMarked), earlier = FolderId(szEarlier);
  std::size_t first = mark.find('\n');
  return !mark.empty() && !earlier.empty() && mark.compare(first + 1, std::string::npos, earlier) == 0;
}
