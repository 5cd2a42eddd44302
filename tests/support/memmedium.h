// A tagged stream in memory for record tests and fuzz targets: bytes written are kept,
// reading past the end raises XFREAD like a file that ends.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "lib/exception.h"
#include "lib/medium.h"

class MemMedium : public CdeMEDIUM {
 public:
  std::vector<uint8_t> bytes;
  size_t pos = 0;

  MemMedium() = default;
  explicit MemMedium(std::vector<uint8_t> b) : bytes(std::move(b)) {}

  int Peek() override { return pos < bytes.size() ? bytes[pos] : static_cast<int>(CdeTAG_EOF); }

  void WriteBlock(const void* blk, int32_t size) override {
    CDE_ENTER();
    CDE_TRY {
      const auto* p = static_cast<const uint8_t*>(blk);
      bytes.insert(bytes.end(), p, p + size);
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }

  void ReadBlock(void* blk, int32_t size) override {
    CDE_ENTER();
    CDE_TRY {
      if (size > 0 && bytes.size() - pos < static_cast<size_t>(size))
        CDE_RAISE_ARG(XFREAD, "memory");
      if (size > 0) std::memcpy(blk, bytes.data() + pos, size);
      pos += size;
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }

  bool AtEnd() const { return pos == bytes.size(); }
  // Starts reading the bytes written so far from their beginning.
  void Rewind() { pos = 0; }
};

// Byte helpers for hand-built streams.
inline void PutI32(std::vector<uint8_t>& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
inline void PutF64(std::vector<uint8_t>& b, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
inline void PutBegin(std::vector<uint8_t>& b) {
  b.push_back(CdeTAG_BEGIN);
  PutI32(b, 0);
}
inline void PutEnd(std::vector<uint8_t>& b) { b.push_back(CdeTAG_END); }
inline void PutInt(std::vector<uint8_t>& b, int32_t v) {
  b.push_back(CdeTAG_INT);
  PutI32(b, v);
}
inline void PutReal(std::vector<uint8_t>& b, double v) {
  b.push_back(CdeTAG_REAL);
  PutF64(b, v);
}
inline void PutReals(std::vector<uint8_t>& b, std::initializer_list<double> vs) {
  for (double v : vs) PutReal(b, v);
}
inline void PutStr(std::vector<uint8_t>& b, const char* s) {
  size_t n = std::strlen(s);
  b.push_back(CdeTAG_STR);
  b.push_back(static_cast<uint8_t>(n));
  b.insert(b.end(), s, s + n);
}

// The pending kind, taken so that the next test starts idle.
inline CdeXKIND TakePending() {
  CdeXKIND k = CdeXs.pending;
  if (k != XNULL) CdeTake();
  return k;
}
