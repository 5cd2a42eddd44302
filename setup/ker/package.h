// The package file: its table (setup/ker/pkgtable.h), then the installed files
// back to back, each a 32-byte header and its content, stored plain or
// compressed as a whole (read through the LZ file functions either way).
//
// Header, little-endian, unaligned: u32 attributes, u64 creation, last-access
// and last-write times (100 ns units since 1601-01-01 UTC), u32 content size
// (below 2^31).
#pragma once
#include <cstdint>

enum : std::uint32_t {
  PKG_ATTR_READONLY = 0x1,
  PKG_ATTR_HIDDEN = 0x2,
  PKG_ATTR_SYSTEM = 0x4,
  // Our own bits: the file is a program (mode with execute bits); the entry
  // holds no file (earlier builds wrote it for a file they lacked). Every entry
  // of the table is required, so the reader refuses an entry without its file.
  PKG_ATTR_EXECUTABLE = 0x40000000,
  PKG_ATTR_ABSENT = 0x20000000
};

enum { PKG_HEADER_SIZE = 32, PKG_HANDLES = 8, PKG_BUFFER_SIZE = 65536 };
constexpr std::uint32_t PKG_MAX_SIZE = 0x7FFFFFFF;

struct PkgEntryHeader {
  std::uint32_t attributes = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t lastAccessTime = 0;
  std::uint64_t lastWriteTime = 0;
  std::uint32_t size = 0;
};

void PkgEncodeHeader(const PkgEntryHeader& h, unsigned char out[PKG_HEADER_SIZE]);
PkgEntryHeader PkgDecodeHeader(const unsigned char in[PKG_HEADER_SIZE]);
// A header the reader accepts: a size below 2^31, and a file.
bool PkgHeaderValid(const PkgEntryHeader& h);

// File times: 100 ns units since 1601 and seconds/nanoseconds since 1970.
std::uint64_t PkgFileTime(std::int64_t seconds, long nanoseconds);
void PkgUnixTime(std::uint64_t fileTime, std::int64_t* seconds, long* nanoseconds);

// A handle 1..8, or 0 when no slot is free or the file cannot be opened.
int PkgOpen(const char* szFileName, int bWrite);
// Expanded bytes read, fewer only at the end; -1 for a bad or write handle or
// a read error.
int PkgRead(int hPkg, void* pData, int nSize);
// 1 for handle 0 and for a closed handle (the close's result for a write
// handle); 0 for a handle outside 1..8 or a free slot.
int PkgClose(int hPkg);

enum {
  PKG_EXTRACTED = 0,
  PKG_NOT_CREATED = 2,
  PKG_NOT_WRITTEN = 3,
  PKG_NOT_READ = 4,
  PKG_NO_MEMORY = 5
};
// Reads the next entry into the file szFileName (replacing it); a code above.
// With pSum, an entry whose checksum (pkgtable.h) differs is PKG_NOT_READ. On a
// failure after the target was created, the target is deleted.
int PkgExtractFile(int hPkg, const char* szFileName, const std::uint32_t* pSum = nullptr);
// Reads past the next entry without writing it: PKG_EXTRACTED or PKG_NOT_READ
// (also for a checksum that differs from *pSum).
int PkgSkipEntry(int hPkg, const std::uint32_t* pSum = nullptr);
