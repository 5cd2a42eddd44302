// The package reader and the LZ expander over arbitrary bytes. The expander
// must never give more than the declared length nor fail to end; the reader
// must extract at most what the bytes hold, give only its codes, and leave no
// file behind an entry that failed.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/lzexpand.h"
#include "setup/ker/package.h"

namespace {

std::string OutDir() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/fuzz-package-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
    std::atexit([] { rmdir(OutDir().c_str()); });
  }
  return dir;
}

void Expand(const uint8_t* data, size_t size) {
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (f == nullptr) return;
  LzExpander x(f);
  uint64_t total = 0;
  uint32_t declared = size >= 14 ? uint32_t(data[10]) | uint32_t(data[11]) << 8 | uint32_t(data[12]) << 16 |
                                       uint32_t(data[13]) << 24
                                 : 0;
  uint8_t buf[4096];
  for (int n; (n = x.Read(buf, sizeof buf)) > 0;) total += uint64_t(n);
  if (x.IsCompressed() ? total > declared : total != size) std::abort();
  // Eight pairs of 18 bytes per 17 input bytes at most.
  if (total > uint64_t(size) * 9 + 16) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Expand(data, size);

  int fd = memfd_create("package", 0);
  if (fd < 0) return 0;
  if (write(fd, data, size) != ssize_t(size)) std::abort();
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  int h = PkgOpen(path.c_str(), 0);
  if (h == 0) std::abort();
  std::string target = OutDir() + "/entry";
  for (int i = 0; i < 40; ++i) {
    int code = PkgExtractFile(h, target.c_str());
    struct stat st;
    bool exists = lstat(target.c_str(), &st) == 0;
    if (code != PKG_EXTRACTED && code != PKG_NOT_READ) std::abort();
    if (code == PKG_NOT_READ) {
      if (exists) std::abort();
      break;
    }
    if (exists && uint64_t(st.st_size) > uint64_t(size) * 9 + 16) std::abort();
    unlink(target.c_str());
  }
  PkgClose(h);
  close(fd);
  return 0;
}
