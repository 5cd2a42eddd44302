// The package's table of names and checksums.
#include "setup/ker/pkgtable.h"
#include <algorithm>
#include <array>
#include <new>
#include "lib/exception.h"
#include "setup/ker/package.h"

namespace {

// The reflected CRC-32 table for polynomial 0xEDB88320, built once at static initialization.
const std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}();

// The first four bytes of every table; ReadTable refuses any other start.
const unsigned char kMagic[4] = {'A', 'P', 'K', 'G'};

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Reads exactly n bytes into p and adds them to the running checksum.
bool Take(int h, void* p, int n, std::uint32_t& sum) {
  auto* bytes = static_cast<unsigned char*>(p);
  for (int got = 0; got < n;) {
    int r = PkgRead(h, bytes + got, n - got);
    if (r <= 0) return false;
    got += r;
  }
  sum = PkgChecksum(p, std::size_t(n), sum);
  return true;
}

// Little-endian: the last byte is shifted in first, so bytes 34 12 with bytes 2 give 0x1234.
std::uint32_t Get(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::uint32_t PkgChecksum(const void* pData, std::size_t nSize, std::uint32_t sum) {
  CDE_ASSERT(pData != NULL || nSize == 0);
  const auto* p = static_cast<const unsigned char*>(pData);
  // Inverting before and after lets a checksum continue: PkgChecksum(b, m, PkgChecksum(a, n))
  // equals the checksum of a followed by b.
  std::uint32_t c = ~sum;
  for (std::size_t i = 0; i < nSize; ++i) c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

namespace {

int ReadTable(int hPkg, PkgTable& table) {
  std::uint32_t sum = 0;
  unsigned char head[8];
  // The magic and the count are part of the table's checksum.
  if (!Take(hPkg, head, 8, sum) || !std::equal(kMagic, kMagic + 4, head)) return PKG_NOT_READ;
  std::uint32_t count = Get(head + 4, 4);
  // A count above PKG_MAX_ENTRIES is refused before any entry is allocated.
  if (count > PKG_MAX_ENTRIES) return PKG_NOT_READ;
  for (std::uint32_t i = 0; i < count; ++i) {
    unsigned char fields[6];
    if (!Take(hPkg, fields, 6, sum)) return PKG_NOT_READ;
    PkgTableEntry& e = table.emplace_back();
    e.sum = Get(fields, 4);
    std::uint32_t length = Get(fields + 4, 2);
    // A name longer than 259 bytes is refused; a length of 0 leaves an empty name.
    if (length > PKG_MAX_NAME) return PKG_NOT_READ;
    e.name.resize(length);
    if (length > 0 && !Take(hPkg, e.name.data(), int(length), sum)) return PKG_NOT_READ;
  }
  unsigned char stored[4];
  // The stored checksum is read outside sum, which covers only the bytes before it.
  std::uint32_t ignored = 0;
  return Take(hPkg, stored, 4, ignored) && Get(stored, 4) == sum ? PKG_EXTRACTED : PKG_NOT_READ;
}

}  // namespace

int PkgReadTable(int hPkg, PkgTable* pTable) {
  CDE_ASSERT(pTable != NULL);
  pTable->clear();
  try {
    PkgTable table;
    int code = ReadTable(hPkg, table);
    // pTable is filled only on success; on any failure it stays empty, as cleared above.
    if (code == PKG_EXTRACTED) *pTable = std::move(table);
    return code;
  } catch (const std::bad_alloc&) {
    return PKG_NO_MEMORY;
  }
}

std::vector<std::uint8_t> PkgAssemble(const std::vector<std::string>& names,
                                      const std::vector<std::vector<std::uint8_t>>& entries) {
  CDE_ASSERT(names.size() == entries.size());
  // Each entry's checksum is taken over its whole bytes, header and content, as the reader checks
  // them.
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  Put(out, std::uint32_t(names.size()), 4);
  for (std::size_t i = 0; i < names.size(); ++i) {
    CDE_ASSERT(names[i].size() <= PKG_MAX_NAME);
    Put(out, PkgChecksum(entries[i].data(), entries[i].size()), 4);
    Put(out, std::uint32_t(names[i].size()), 2);
    out.insert(out.end(), names[i].begin(), names[i].end());
  }
  // The table checksum covers everything so far, from the magic to the last name, matching what
  // ReadTable sums.
  Put(out, PkgChecksum(out.data(), out.size()), 4);
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}
