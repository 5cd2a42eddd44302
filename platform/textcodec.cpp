#include "platform/textcodec.h"
#include "platform/ansicodec.h"

QString FromAnsi(const char* text) {
  QString out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    out.append(QChar(char16_t(AnsiToUnicode(*p))));
  return out;
}

std::string ToAnsi(const QString& text) {
  std::string out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int b = UnicodeToAnsi(c.unicode());
    out.push_back(b < 0 ? '?' : char(b));
  }
  return out;
}

bool ToAnsiExact(const QString& text, std::string& out) {
  std::string converted;
  converted.reserve(text.size());
  for (QChar c : text) {
    const int b = UnicodeToAnsi(c.unicode());
    if (b < 0) return false;
    converted.push_back(char(b));
  }
  out.swap(converted);
  return true;
}
