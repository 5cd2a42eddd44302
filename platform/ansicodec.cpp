#include "platform/ansicodec.h"

namespace {

// Code points of 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
const char16_t kHigh[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void PutUtf8(char32_t u, std::string& out) {
  if (u < 0x80) {
    out.push_back(char(u));
  } else if (u < 0x800) {
    out.push_back(char(0xC0 | (u >> 6)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else {
    out.push_back(char(0xE0 | (u >> 12)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  }
}

// Decodes one UTF-8 character at p (advanced past it); false for a broken or
// overlong sequence, a surrogate or a value past Unicode (p then passes one byte).
bool NextUtf8(const unsigned char*& p, char32_t& u) {
  const unsigned char c = *p++;
  int more;
  char32_t least;
  if (c < 0x80) {
    u = c;
    return true;
  } else if ((c & 0xE0) == 0xC0) {
    u = c & 0x1F, more = 1, least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    u = c & 0x0F, more = 2, least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    u = c & 0x07, more = 3, least = 0x10000;
  } else {
    return false;
  }
  const unsigned char* q = p;
  for (int i = 0; i < more; ++i, ++q) {
    if ((*q & 0xC0) != 0x80) return false;
    u = (u << 6) | (*q & 0x3F);
  }
  if (u < least || u > 0x10FFFF || (u >= 0xD800 && u < 0xE000)) return false;
  p = q;
  return true;
}

// Converts text; bad counts the characters Windows-1252 cannot hold, each given as "?".
std::string FromUtf8(const char* text, int& bad) {
  std::string out;
  bad = 0;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    char32_t u;
    const int b = NextUtf8(p, u) ? UnicodeToAnsi(u) : -1;
    if (b < 0) ++bad;
    out.push_back(b < 0 ? '?' : char(b));
  }
  return out;
}

}  // namespace

char32_t AnsiToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80]) return kHigh[c - 0x80];
  return c;
}

int UnicodeToAnsi(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return int(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] ? kHigh[i] == u : u == char32_t(0x80 + i)) return 0x80 + i;
  return -1;
}

std::string AnsiToUtf8(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) PutUtf8(AnsiToUnicode(*p), out);
  return out;
}

bool Utf8ToAnsi(const char* text, std::string& out) {
  int bad;
  std::string converted = FromUtf8(text, bad);
  if (bad) return false;
  out.swap(converted);
  return true;
}

std::string Utf8ToAnsiShown(const char* text) {
  int bad;
  return FromUtf8(text, bad);
}
