#include "platform/textcodec.h"

namespace {
// Code points of 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
const char16_t kHigh[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

QString FromAnsi(const char* text) {
  QString out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 0x80 && *p < 0xA0 && kHigh[*p - 0x80]) out.append(QChar(kHigh[*p - 0x80]));
    else out.append(QChar(char16_t(*p)));
  }
  return out;
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(text.size());
  for (QChar c : text) {
    char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) { out.push_back(char(u)); continue; }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == u) { b = char(0x80 + i); break; }
    out.push_back(b);
  }
  return out;
}
