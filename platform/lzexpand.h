// Reading a file that is stored either plain or in the SZDD compressed form,
// expanded on the fly (the LZ file functions of the system layer).
//
// SZDD: a 14-byte header ("SZDD" 88 F0 27 33, the method byte 'A', the missing
// last character of the name, the expanded length as u32 little-endian), then
// LZSS data over a 4096-byte window filled with blanks, writing from 4080. Each
// control byte gives eight items, least significant bit first: 1 is a literal
// byte, 0 a pair b0 b1 copying (b1 & 0x0F) + 3 bytes from window position
// b0 | (b1 & 0xF0) << 4. Expansion stops at the end of the input or at the
// expanded length, whichever comes first; a damaged stream only ever ends early.
#pragma once
#include <cstdint>
#include <cstdio>

enum { LZERROR_BADINHANDLE = -1, LZERROR_READ = -3, LZERROR_GLOBALLOC = -5 };

// Opens the file for reading; a handle >= 0, or a negative LZERROR_ code.
int LZOpenFile(const char* name);
// Up to count expanded bytes; fewer only at the end; negative on a read error
// or a bad handle.
int LZRead(int handle, void* buffer, int count);
void LZClose(int handle);

// The expander itself, over any byte stream (the handles above wrap it).
class LzExpander {
 public:
  explicit LzExpander(std::FILE* f);  // not owned; positioned at the start
  // As LZRead: bytes expanded, fewer only at the end, -1 on a read error.
  int Read(std::uint8_t* out, int count);
  bool IsCompressed() const { return compressed; }

 private:
  int NextByte();  // -1 at the end, -2 on an error
  std::FILE* file;
  bool compressed = false;
  bool ended = false;
  bool failed = false;
  std::uint32_t remaining = 0;   // expanded bytes still allowed
  std::uint8_t window[4096];
  unsigned pos = 4080;
  unsigned control = 0;          // pending control bits, with a marker bit above them
  unsigned matchFrom = 0, matchLeft = 0;
  std::uint8_t head[14];         // the bytes read while probing a plain file
  int headLen = 0, headPos = 0;
};
