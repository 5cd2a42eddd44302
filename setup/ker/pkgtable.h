// The package's table: in front of the entries, the name and the checksum of
// every entry, then the checksum of the table itself. Setup reads the whole
// package against it before it changes anything, and every entry again as it
// extracts it.
//
// Layout, little-endian, inside the (optionally compressed) package: "APKG",
// u32 count, per entry u32 checksum and u16 name length with the name (a path
// relative to the program folder), then u32 checksum of the bytes before it.
// An entry's checksum covers its header and its content. Checksums are CRC-32
// (the polynomial of zip and PNG).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { PKG_MAX_ENTRIES = 4096, PKG_MAX_NAME = 259 };

struct PkgTableEntry {
  std::string name;
  std::uint32_t sum = 0;
};
using PkgTable = std::vector<PkgTableEntry>;

// The checksum of size bytes continued from sum (0 to start).
std::uint32_t PkgChecksum(const void* pData, std::size_t nSize, std::uint32_t sum = 0);

// Reads and checks the table at the package's start: PKG_EXTRACTED,
// PKG_NOT_READ when it is short, damaged or beyond the limits above, or
// PKG_NO_MEMORY.
int PkgReadTable(int hPkg, PkgTable* pTable);

// The package's bytes before compression: the table of names and entries'
// checksums, then the entries (each its header and content) in that order.
std::vector<std::uint8_t> PkgAssemble(const std::vector<std::string>& names,
                                      const std::vector<std::vector<std::uint8_t>>& entries);
