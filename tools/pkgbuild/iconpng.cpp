// iconpng: writes the largest image of an icon resource as a PNG file, the
// program's icon that the menu entry names.
//
//   iconpng <resource source> <icon id> <output.png>
//
// The PNG is 8-bit RGBA, its image data stored in uncompressed deflate blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "platform/resource.h"
#include "tools/rescomp/source.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v as four bytes, most significant first, the byte order PNG uses for lengths, sizes and
// checksums.
void Put32(Bytes& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(std::uint8_t(v >> shift));
}

// The CRC-32 that PNG chunks carry, computed bit by bit without a table: start with all ones,
// shift right through the reflected polynomial, invert at the end.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  Put32(png, std::uint32_t(data.size()));
  // The CRC covers the type and the data but not the length, so its range starts after the length
  // just written.
  std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32(png, Crc(png.data() + start, png.size() - start));
}

// A zlib stream of stored blocks.
Bytes Zlib(const Bytes& raw) {
  // The two zlib header bytes; read as 0x7801 they make a multiple of 31 (31 * 991), which the
  // header check requires.
  Bytes z = {0x78, 0x01};
  std::size_t pos = 0;
  // A do-while, so an empty input still gets one final stored block of length 0.
  do {
    // A stored block holds at most 65535 bytes; 70000 raw bytes give blocks of 65535 and 4465, and
    // only the second has the final bit.
    std::size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(std::uint8_t(n));
    z.push_back(std::uint8_t(n >> 8));
    // LEN and then NLEN, its ones' complement, both low byte first.
    z.push_back(std::uint8_t(~n));
    z.push_back(std::uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, appended big-endian after the last block; reducing modulo
  // 65521 on each byte keeps a and b small.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, b << 16 | a);
  return z;
}

Bytes Png(const Picture& p) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, std::uint32_t(p.width));
  Put32(header, std::uint32_t(p.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, not interlaced
  Chunk(png, "IHDR", header);
  Bytes raw;
  for (int y = 0; y < p.height; ++y) {
    // Each scanline starts with filter type 0, so raw holds height * (1 + 4 * width) bytes.
    raw.push_back(0);  // no filter
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t argb = p.pixels[std::size_t(y * p.width + x)];
      // The pixels are ARGB words, reordered to the R, G, B, A bytes PNG wants; 0x80FF0000 becomes
      // FF 00 00 80.
      raw.insert(raw.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
    }
  }
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: iconpng <resource source> <icon id> <output.png>\n");
    return 2;
  }
  Resources res;
  std::string error;
  if (!ReadSource(argv[1], res, error)) {
    std::fprintf(stderr, "iconpng: %s\n", error.c_str());
    return 1;
  }
  // A text that is not a number gives 0, which matches no icon, because the resource reader only
  // accepts ids from 1 up.
  unsigned id = unsigned(std::strtoul(argv[2], nullptr, 10));
  const Picture* best = nullptr;
  // One id may hold icons of several widths; the widest wins, and of equal widths the first one
  // read is kept.
  for (const Picture& p : res.pictures)
    if (p.type == RES_ICON && p.id == id && (best == nullptr || p.width > best->width)) best = &p;
  if (best == nullptr) {
    std::fprintf(stderr, "iconpng: %s holds no icon %u\n", argv[1], id);
    return 1;
  }
  Bytes png = Png(*best);
  // Written beside the target and renamed over it, so a failed write leaves an existing output as
  // it was; the temporary is removed on failure.
  std::string temp = std::string(argv[3]) + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  out.close();
  // The stream state is checked after close, so an error while flushing also counts.
  if (!out || std::rename(temp.c_str(), argv[3]) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "iconpng: %s cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
