// Windows-1252 <-> UTF-8 for names.
#include "setup/ker/sysname.h"
#include "lib/exception.h"

namespace {

// Code points of 0x80..0x9F; 0 where Windows-1252 has no character.
const char32_t kHigh[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t CodePoint(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

// The byte of a code point, or -1 when Windows-1252 has none.
int AnsiByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return int(c);
  if (c < 0xA0 && kHigh[c - 0x80] == 0) return int(c);  // a free byte, as SystemName gives it
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The next code point of a UTF-8 text (advancing s), or -1 when it is no UTF-8.
long NextUtf8(const unsigned char*& s) {
  unsigned char b = *s++;
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return -1;
  long c = b & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if ((*s & 0xC0) != 0x80) return -1;
    c = c << 6 | (*s++ & 0x3F);
  }
  static const long kLeast[4] = {0, 0x80, 0x800, 0x10000};
  return c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? -1 : c;
}

}  // namespace

std::string SystemName(const char* szName) {
  CDE_ASSERT(szName != NULL);
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szName); *p != 0; ++p) {
    // The five bytes Windows-1252 leaves free keep their Latin-1 meaning.
    char32_t c = CodePoint(*p);
    PutUtf8(out, c != 0 ? c : *p);
  }
  return out;
}

int AnsiName(char* szOut, const char* szSystemName, int nSize) {
  CDE_ASSERT(szOut != NULL);
  CDE_ASSERT(szSystemName != NULL);
  CDE_ASSERT(nSize > 0);
  szOut[0] = '\0';
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szSystemName); *p != 0;) {
    long c = NextUtf8(p);
    int b = c < 0 ? -1 : AnsiByte(char32_t(c));
    if (b < 0 || n >= nSize - 1) {
      szOut[0] = '\0';
      return 0;
    }
    szOut[n++] = char(b);
  }
  szOut[n] = '\0';
  return 1;
}
