// Inside the layer only: little-endian reads within one record. A read past the
// record's end yields 0 and clears ok, so a reader tests ok once per record.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct TRecordView {
  const unsigned char* p = nullptr;
  std::size_t size = 0;
  bool ok = true;

  bool Has(std::size_t off, std::size_t n) {
    if (off > size || n > size - off) { ok = false; return false; }
    return true;
  }
  std::uint32_t U32(std::size_t off) {
    if (!Has(off, 4)) return 0;
    return std::uint32_t(p[off]) | (std::uint32_t(p[off + 1]) << 8) | (std::uint32_t(p[off + 2]) << 16) |
           (std::uint32_t(p[off + 3]) << 24);
  }
  std::int32_t I32(std::size_t off) { return std::int32_t(U32(off)); }
  std::uint16_t U16(std::size_t off) {
    if (!Has(off, 2)) return 0;
    return std::uint16_t(p[off] | (p[off + 1] << 8));
  }
  std::int16_t I16(std::size_t off) { return std::int16_t(U16(off)); }
  std::uint8_t U8(std::size_t off) { return Has(off, 1) ? p[off] : 0; }
  // A 32-bit float; one that is not finite spoils the record.
  double F32(std::size_t off) {
    std::uint32_t bits = U32(off);
    float f;
    std::memcpy(&f, &bits, 4);
    if (!std::isfinite(f)) { ok = false; return 0; }
    return f;
  }
};
