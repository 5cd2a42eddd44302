// The LZ file functions: a small table of open files, each with its expander.
#include "platform/lzexpand.h"
#include <cstring>
#include <memory>

namespace {

// The eight bytes a compressed file's header must start with; the method byte at index 8 is
// checked on its own.
const std::uint8_t kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};

// One slot of the handle table; a null file marks it free. The expander only reads through the
// file, so LZClose destroys the expander before closing the file.
struct LzFile {
  std::FILE* file = nullptr;
  std::unique_ptr<LzExpander> expander;
};

constexpr int kHandles = 16;
LzFile handles[kHandles];

}  // namespace

// Reads up to 14 bytes to tell the two forms apart. When they are not a compressed header (a short
// file, other leading bytes, another method), they stay in head and Read hands them out first, so
// a plain file still reads from its first byte. Example: bytes 10..13 of 00 10 00 00 give
// remaining 4096.
LzExpander::LzExpander(std::FILE* f) : file(f) {
  std::memset(window, ' ', sizeof window);
  headLen = int(std::fread(head, 1, sizeof head, file));
  if (std::ferror(file)) failed = true;
  if (headLen == int(sizeof head) && std::memcmp(head, kMagic, 8) == 0 && head[8] == 'A') {
    compressed = true;
    remaining = std::uint32_t(head[10]) | std::uint32_t(head[11]) << 8 | std::uint32_t(head[12]) << 16 |
                std::uint32_t(head[13]) << 24;
    headLen = 0;
  }
}

int LzExpander::NextByte() {
  int c = getc_unlocked(file);  // one reader per stream: no locking per byte
  // Read needs -1 and -2 kept apart: the end of input only shortens the result, while an error
  // fails the read.
  if (c == EOF) return std::ferror(file) ? -2 : -1;
  return c;
}

int LzExpander::Read(std::uint8_t* out, int count) {
  if (failed) return -1;
  if (count <= 0) return 0;
  int n = 0;
  if (!compressed) {
    while (headPos < headLen && n < count) out[n++] = head[headPos++];
    if (n < count) {
      n += int(std::fread(out + n, 1, std::size_t(count - n), file));
      if (std::ferror(file)) { failed = true; return -1; }
    }
    return n;
  }
  // The match, control bits, window position and remaining count live in the object, so a match or
  // control byte split over two Read calls resumes where it stopped.
  while (n < count && remaining > 0 && !ended) {
    if (matchLeft > 0) {
      // Copying one byte at a time, each written back into the window at once, lets a match that
      // overlaps its own output repeat the bytes it has just written.
      std::uint8_t c = window[matchFrom];
      matchFrom = (matchFrom + 1) & 0xFFF;
      --matchLeft;
      window[pos] = c;
      pos = (pos + 1) & 0xFFF;
      out[n++] = c;
      --remaining;
      continue;
    }
    // The marker bit 0x100 shifts down with the flags, so control reaches 1 after eight items (0
    // before the first byte). Example: 0x05 becomes 0x105, and 1 after eight shifts.
    if (control <= 1) {
      int c = NextByte();
      if (c < 0) { failed = c == -2; ended = true; break; }
      control = unsigned(c) | 0x100;
    }
    bool literal = control & 1;
    control >>= 1;
    if (literal) {
      int c = NextByte();
      if (c < 0) { failed = c == -2; ended = true; break; }
      window[pos] = std::uint8_t(c);
      pos = (pos + 1) & 0xFFF;
      out[n++] = std::uint8_t(c);
      --remaining;
    } else {
      int b0 = NextByte();
      int b1 = b0 < 0 ? b0 : NextByte();
      if (b1 < 0) { failed = b1 == -2; ended = true; break; }
      // Example: b0 = 0x34, b1 = 0x5A copy 0xA + 3 = 13 bytes from 0x534.
      matchFrom = (unsigned(b0) | (unsigned(b1) & 0xF0) << 4) & 0xFFF;
      matchLeft = (unsigned(b1) & 0x0F) + 3;
    }
  }
  // failed stays set, so later calls also return -1; bytes already written to out are not counted.
  if (failed) return -1;
  return n;
}

int LZOpenFile(const char* name) {
  // Takes the lowest free slot; a full table gives LZERROR_GLOBALLOC and a failed open
  // LZERROR_BADINHANDLE.
  int h = 0;
  while (h < kHandles && handles[h].file != nullptr) ++h;
  if (h == kHandles) return LZERROR_GLOBALLOC;
  std::FILE* f = std::fopen(name, "rbe");
  if (f == nullptr) return LZERROR_BADINHANDLE;
  handles[h].file = f;
  handles[h].expander = std::make_unique<LzExpander>(f);
  return h;
}

int LZRead(int handle, void* buffer, int count) {
  // Out-of-range and closed handles are rejected before the table is touched.
  if (handle < 0 || handle >= kHandles || handles[handle].file == nullptr) return LZERROR_BADINHANDLE;
  int n = handles[handle].expander->Read(static_cast<std::uint8_t*>(buffer), count);
  return n < 0 ? LZERROR_READ : n;
}

void LZClose(int handle) {
  // Bad or already-closed handles are ignored, so closing twice does nothing.
  if (handle < 0 || handle >= kHandles || handles[handle].file == nullptr) return;
  handles[handle].expander.reset();
  std::fclose(handles[handle].file);
  handles[handle].file = nullptr;
}
