/*
 * Decodes UTF-8 one sequence at a time and maps each code point to one Windows-1252 byte, stopping
 * at the first sequence that is malformed, cut short, or has no byte. Code points below U+0080 and
 * from U+00A0 to U+00FF are their own byte; the others are looked up in kHigh for bytes 0x80 to
 * 0x9F.
 */
#include "cp1252.h"

#include <cstdio>

namespace {
// Code points of the bytes 0x80..0x9F; 0 where the byte is undefined.
const char32_t kHigh[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int ToByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return int(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}
}  // namespace

bool Utf8ToCp1252(const std::string& text, std::string& out, std::string& error) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    char32_t c = *p;
    int more = 0;
    if (c < 0x80) more = 0;
    else if ((c & 0xE0) == 0xC0) { c &= 0x1F; more = 1; }
    else if ((c & 0xF0) == 0xE0) { c &= 0x0F; more = 2; }
    else if ((c & 0xF8) == 0xF0) { c &= 0x07; more = 3; }
    else { error = "invalid UTF-8"; return false; }
    // end - p counts the lead byte too, so a sequence with more continuation bytes needs end - p
    // greater than more.
    if (end - p <= more) { error = "truncated UTF-8 sequence"; return false; }
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80) { error = "invalid UTF-8"; return false; }
      c = (c << 6) | (p[i] & 0x3F);
    }
    p += more + 1;
    int b = ToByte(c);
    // U+20AC becomes byte 0x80; U+0081 has no entry in kHigh and is reported as "U+0081".
    if (b < 0 || (c >= 0x80 && c < 0xA0)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
      error = std::string("character ") + code + " has no Windows-1252 byte";
      return false;
    }
    out.push_back(char(b));
  }
  return true;
}
