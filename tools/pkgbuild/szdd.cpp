// LZSS over a 4096-byte window, matches of 3 to 18 bytes found through hash chains.
#include "tools/pkgbuild/szdd.h"
#include <algorithm>

namespace {

constexpr int kWindow = 4096;
constexpr int kMaxDistance = kWindow - 1;
constexpr int kMinMatch = 3, kMaxMatch = 18;
constexpr int kChain = 128;
// Matches are coded as window positions, not distances: data byte i lies at position (4080 + i)
// mod 4096 of the expander's ring buffer.
constexpr unsigned kStart = 4080;  // where the expander writes its first byte

// Hashes the next three bytes into 15 bits, an index into head's 0x8000 slots.
unsigned Hash(const std::uint8_t* p) { return (unsigned(p[0]) << 10 ^ unsigned(p[1]) << 5 ^ p[2]) & 0x7FFF; }

}  // namespace

std::vector<std::uint8_t> SzddCompress(const std::vector<std::uint8_t>& data, char last) {
  // Magic bytes, the mode letter 'A', the name's last character, then the uncompressed size as
  // four bytes, low byte first.
  std::vector<std::uint8_t> out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', std::uint8_t(last)};
  std::uint32_t n = std::uint32_t(data.size());
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(n >> (8 * i)));

  // head[h] is the latest position with hash h and prev[i] the earlier one with the same hash; -1
  // ends a chain.
  std::vector<int> head(0x8000, -1), prev(data.size(), -1);
  std::size_t control = 0;  // index of the current control byte
  int items = 8;
  // Each control byte covers the next eight items, bit set for a literal, clear for a match; items
  // starts at 8 so the first item opens a control byte.
  auto item = [&](bool literal) {
    if (items == 8) {
      control = out.size();
      out.push_back(0);
      items = 0;
    }
    if (literal) out[control] |= std::uint8_t(1u << items);
    ++items;
  };
  auto insert = [&](std::size_t i) {
    // A position with fewer than three bytes left is not hashed, since Hash reads three.
    if (i + kMinMatch > data.size()) return;
    unsigned h = Hash(&data[i]);
    prev[i] = head[h];
    head[h] = int(i);
  };

  for (std::size_t i = 0; i < data.size();) {
    int bestLen = 0, bestFrom = 0;
    if (i + kMinMatch <= data.size()) {
      int limit = int(std::min<std::size_t>(kMaxMatch, data.size() - i));
      int chain = kChain;
      // The walk stops past distance 4095, after 128 candidates, or at a match of full length;
      // only a strictly longer match replaces the best, so of equal lengths the nearest wins.
      for (int j = head[Hash(&data[i])]; j >= 0 && int(i) - j <= kMaxDistance && chain-- > 0; j = prev[j]) {
        int len = 0;
        while (len < limit && data[j + len] == data[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestFrom = j;
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= kMinMatch) {
      // For bestFrom 10 the position is 4090 (0xFFA): the first byte is 0xFA, the second holds 0xF
      // in its high nibble and bestLen - 3 in its low nibble.
      unsigned from = (kStart + unsigned(bestFrom)) & 0xFFF;  // window position of that byte
      item(false);
      out.push_back(std::uint8_t(from & 0xFF));
      out.push_back(std::uint8_t((from >> 4 & 0xF0) | unsigned(bestLen - kMinMatch)));
      // Every byte the match covers is hashed, so later matches can start inside it.
      for (int k = 0; k < bestLen; ++k) insert(i + std::size_t(k));
      i += std::size_t(bestLen);
    } else {
      item(true);
      out.push_back(data[i]);
      insert(i);
      ++i;
    }
  }
  return out;
}
