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

std::string MarkPath(const char* szDir) { return std::string(szDir) + "/" + ScratchMarkName; }

bool IsFolder(const char* path, struct stat* st) { return SysLstat(path, st) == 0 && S_ISDIR(st->st_mode); }

std::string FolderId(const struct stat& st) {
  char id[64];
  std::snprintf(id, sizeof id, "%llu %llu\n", (unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
  return id;
}

}  // namespace

std::string NewScratch(const char* szDir) { return std::string(szDir) + ".new"; }
std::string OldScratch(const char* szDir) { return std::string(szDir) + ".old"; }

int WriteScratchMark(const char* szFresh, const char* szEarlier) {
  CDE_ASSERT(szFresh != NULL);
  CDE_ASSERT(szEarlier != NULL);
  struct stat st;
  std::string text = IsFolder(szEarlier, &st) ? FolderId(st) : std::string();
  return WriteFlushedFile(szFresh, ScratchMarkName, text);
}

int HasScratchMark(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  struct stat st;
  return IsFolder(szDir, &st) && SysLstat(MarkPath(szDir).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int DeleteScratchMark(const char* szDir) {
  CDE_ASSERT(szDir != NULL);
  return DeleteFileNotify(MarkPath(szDir).c_str());
}

int MarkNamesFolder(const char* szMarked, const char* szEarlier) {
  CDE_ASSERT(szMarked != NULL);
  CDE_ASSERT(szEarlier != NULL);
  struct stat st;
  if (!HasScratchMark(szMarked) || !IsFolder(szEarlier, &st)) return 0;
  int fd = SysOpen(MarkPath(szMarked).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[64];
  ssize_t n = read(fd, text, sizeof text);
  close(fd);
  std::string id = FolderId(st);
  return n == ssize_t(id.size()) && id.compare(0, id.size(), text, std::size_t(n)) == 0;
}
