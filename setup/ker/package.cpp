// Reading and extracting package entries.
#include "setup/ker/package.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/lzexpand.h"
#include "platform/ansicodec.h"
#include "platform/sysfile.h"
#include "setup/ker/pkgtable.h"
#include "setup/ker/utils.h"

namespace {

// A handle's state: a write handle uses writeFile and a read handle uses lzHandle; useCount 0
// marks the slot free, and handle h is slots[h - 1].
struct PkgSlot {
  int writeFile = -1;
  int lzHandle = -1;
  bool write = false;
  int useCount = 0;
};

// Shared by every handle of the process, so at most PKG_HANDLES packages are open at once.
PkgSlot slots[PKG_HANDLES];

PkgSlot* ReadSlot(int h) {
  if (h < 1 || h > PKG_HANDLES) return nullptr;
  PkgSlot* s = &slots[h - 1];
  // A free slot or a write handle gives null, which PkgRead refuses.
  return s->useCount > 0 && !s->write ? s : nullptr;
}

// Reads exactly n bytes unless the package ends first; the count read, or -1.
int ReadFull(int h, unsigned char* p, int n) {
  // PkgRead may return fewer bytes than asked, so this loops until n, stopping early only at the
  // end: asking 32 with 20 left returns 20, which callers take as a short entry.
  int got = 0;
  while (got < n) {
    int r = PkgRead(h, p + got, n - got);
    if (r < 0) return -1;
    if (r == 0) break;
    got += r;
  }
  return got;
}

constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;  // 1970-01-01 in 100 ns units since 1601

// Little-endian: p[0] is the lowest byte, so bytes 01 00 00 00 read as 1.
std::uint32_t Get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint64_t Get64(const unsigned char* p) { return Get32(p) | std::uint64_t(Get32(p + 4)) << 32; }
void Put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put64(unsigned char* p, std::uint64_t v) {
  Put32(p, std::uint32_t(v));
  Put32(p + 4, std::uint32_t(v >> 32));
}

// Reads and checks the next header, starting the entry's checksum:
// PKG_EXTRACTED or PKG_NOT_READ.
int ReadHeader(int h, PkgEntryHeader& header, std::uint32_t& sum) {
  unsigned char raw[PKG_HEADER_SIZE];
  if (ReadFull(h, raw, PKG_HEADER_SIZE) != PKG_HEADER_SIZE) return PKG_NOT_READ;
  header = PkgDecodeHeader(raw);
  sum = PkgChecksum(raw, PKG_HEADER_SIZE);
  // An absent or oversized entry is refused before any content is read.
  return PkgHeaderValid(header) ? PKG_EXTRACTED : PKG_NOT_READ;
}

mode_t FileMode(std::uint32_t attributes) {
  // Read-only clears every write bit: 0755 becomes 0555 and 0644 becomes 0444.
  mode_t mode = attributes & PKG_ATTR_EXECUTABLE ? 0755 : 0644;
  if (attributes & PKG_ATTR_READONLY) mode &= ~mode_t(0222);
  return mode;
}

}  // namespace

// The offsets 0, 4, 12, 20 and 28 fill all 32 bytes of PKG_HEADER_SIZE.
void PkgEncodeHeader(const PkgEntryHeader& h, unsigned char out[PKG_HEADER_SIZE]) {
  Put32(out, h.attributes);
  Put64(out + 4, h.creationTime);
  Put64(out + 12, h.lastAccessTime);
  Put64(out + 20, h.lastWriteTime);
  Put32(out + 28, h.size);
}

PkgEntryHeader PkgDecodeHeader(const unsigned char in[PKG_HEADER_SIZE]) {
  PkgEntryHeader h;
  h.attributes = Get32(in);
  h.creationTime = Get64(in + 4);
  h.lastAccessTime = Get64(in + 12);
  h.lastWriteTime = Get64(in + 20);
  h.size = Get32(in + 28);
  return h;
}

bool PkgHeaderValid(const PkgEntryHeader& h) {
  return h.size <= PKG_MAX_SIZE && !(h.attributes & PKG_ATTR_ABSENT);
}

std::uint64_t PkgFileTime(std::int64_t seconds, long nanoseconds) {
  // 0 seconds and 0 nanoseconds (1970-01-01) give kUnixEpoch; anything finer than 100 ns is
  // dropped.
  return std::uint64_t(seconds * 10000000 + nanoseconds / 100) + kUnixEpoch;
}

// Inverse of PkgFileTime down to 100 ns: kUnixEpoch + 15 gives 0 seconds and 1500 nanoseconds, and
// kUnixEpoch - 5 gives -1 second and 999999500 nanoseconds.
void PkgUnixTime(std::uint64_t fileTime, std::int64_t* seconds, long* nanoseconds) {
  // Whole seconds first: no product can overflow for any 64-bit file time.
  *seconds = std::int64_t(fileTime / 10000000) - std::int64_t(kUnixEpoch / 10000000);
  *nanoseconds = long(fileTime % 10000000) * 100;
}

int PkgOpen(const char* szFileName, int bWrite) {
  CDE_ASSERT(szFileName != NULL);
  int h = 0;
  while (h < PKG_HANDLES && slots[h].useCount > 0) ++h;
  // A name of SETUP_MAXPATH or more characters is refused before anything opens.
  if (h == PKG_HANDLES || StrLength(szFileName) >= SETUP_MAXPATH) return 0;
  PkgSlot& s = slots[h];
  if (bWrite) {
    // A write handle gets a plain file, truncated; useCount is set only after the open succeeds,
    // so a failed open leaves the slot free.
    s.writeFile = SysOpen(szFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (s.writeFile < 0) return 0;
  } else {
    // Reading always goes through the LZ functions, which serve plain and compressed packages
    // alike.
    s.lzHandle = LZOpenFile(AnsiToUtf8(szFileName).c_str());
    if (s.lzHandle < 0) return 0;
  }
  s.write = bWrite != 0;
  s.useCount = 1;
  return h + 1;
}

int PkgRead(int hPkg, void* pData, int nSize) {
  CDE_ASSERT(pData != NULL);
  CDE_ASSERT(nSize >= 0);
  PkgSlot* s = ReadSlot(hPkg);
  if (s == nullptr) return -1;
  // A zero-length read returns 0 without touching the LZ handle.
  if (nSize == 0) return 0;
  int n = LZRead(s->lzHandle, pData, nSize);
  return n < 0 ? -1 : n;
}

int PkgClose(int hPkg) {
  // Handle 0, which a failed PkgOpen returns, closes as success.
  if (hPkg == 0) return 1;
  if (hPkg < 1 || hPkg > PKG_HANDLES || slots[hPkg - 1].useCount == 0) return 0;
  PkgSlot& s = slots[hPkg - 1];
  // PkgOpen sets useCount only to 1, so one close frees the slot.
  if (--s.useCount > 0) return 1;
  int result = 1;
  if (s.write) {
    result = close(s.writeFile) == 0;
  } else {
    LZClose(s.lzHandle);
  }
  // The reset frees the slot for the next PkgOpen.
  s = PkgSlot();
  return result;
}

int PkgSkipEntry(int hPkg, const std::uint32_t* pSum) {
  PkgEntryHeader header;
  std::uint32_t sum = 0;
  if (ReadHeader(hPkg, header, sum) != PKG_EXTRACTED) return PKG_NOT_READ;
  unsigned char buf[4096];
  // Content is read in pieces of up to 4096 bytes into the running checksum: a size of 10000 reads
  // 4096, 4096 and 1808.
  for (std::uint32_t left = header.size; left > 0;) {
    int piece = int(left < sizeof buf ? left : sizeof buf);
    if (ReadFull(hPkg, buf, piece) != piece) return PKG_NOT_READ;
    sum = PkgChecksum(buf, std::size_t(piece), sum);
    left -= std::uint32_t(piece);
  }
  // Without pSum, only the header's validity and the content's length are checked.
  return pSum == nullptr || *pSum == sum ? PKG_EXTRACTED : PKG_NOT_READ;
}

int PkgExtractFile(int hPkg, const char* szFileName, const std::uint32_t* pSum) {
  CDE_ASSERT(szFileName != NULL);
  PkgEntryHeader header;
  std::uint32_t sum = 0;
  if (ReadHeader(hPkg, header, sum) != PKG_EXTRACTED) return PKG_NOT_READ;

  // Replaces a file of that name; never writes through a link.
  int fd = SysOpen(szFileName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, FileMode(header.attributes));
  if (fd < 0) return PKG_NOT_CREATED;

  int code = PKG_EXTRACTED;
  // The 64 KiB buffer is allocated after the target is open, so a failed allocation still deletes
  // the target below.
  auto* buffer = static_cast<unsigned char*>(std::malloc(PKG_BUFFER_SIZE));
  if (buffer == nullptr) code = PKG_NO_MEMORY;
  for (std::uint32_t left = header.size; code == PKG_EXTRACTED && left > 0;) {
    // Pieces of up to 65536 bytes; a size of 0 makes an empty file and reads nothing.
    int piece = int(left < std::uint32_t(PKG_BUFFER_SIZE) ? left : std::uint32_t(PKG_BUFFER_SIZE));
    if (ReadFull(hPkg, buffer, piece) != piece) {
      code = PKG_NOT_READ;
      break;
    }
    sum = PkgChecksum(buffer, std::size_t(piece), sum);
    for (int done = 0; done < piece;) {
      ssize_t w = write(fd, buffer + done, std::size_t(piece - done));
      // A write of 0 or an error ends the entry as PKG_NOT_WRITTEN; a partial write is continued
      // from where it stopped.
      if (w <= 0) {
        code = PKG_NOT_WRITTEN;
        break;
      }
      done += int(w);
    }
    left -= std::uint32_t(piece);
  }
  // Content that differs from what the table recorded is no entry of this package.
  if (code == PKG_EXTRACTED && pSum != nullptr && *pSum != sum) code = PKG_NOT_READ;
  if (code == PKG_EXTRACTED) {
    // The mode is set whole (an existing file keeps its old mode through open);
    // the creation time has no counterpart here.
    timespec times[2];
    std::int64_t sec;
    // tv_nsec is written directly and tv_sec through sec, as time_t may differ from int64_t.
    PkgUnixTime(header.lastAccessTime, &sec, &times[0].tv_nsec);
    times[0].tv_sec = time_t(sec);
    PkgUnixTime(header.lastWriteTime, &sec, &times[1].tv_nsec);
    times[1].tv_sec = time_t(sec);
    if (fchmod(fd, FileMode(header.attributes)) != 0 || futimens(fd, times) != 0) code = PKG_NOT_WRITTEN;
  }
  std::free(buffer);
  // A failed close turns success into PKG_NOT_WRITTEN but never overrides an earlier code.
  if (close(fd) != 0 && code == PKG_EXTRACTED) code = PKG_NOT_WRITTEN;
  // Any failure removes the target, whether it was new or replaced an older file.
  if (code != PKG_EXTRACTED) SysUnlink(szFileName);
  return code;
}
