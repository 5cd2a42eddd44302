/*
 * Converts between Windows-1252 byte strings and QString one character at a time through
 * AnsiToUnicode and UnicodeToAnsi. ToAnsi and ToAnsiExact both run the shared encoder Converted
 * and differ only in whether characters it cannot map are tolerated.
 */
#include "platform/textcodec.h"
#include "platform/ansicodec.h"

QString FromAnsi(const char* text) {
  QString out;
  // A null pointer gives an empty string; otherwise bytes are read up to the terminating zero.
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    out.append(QChar(char16_t(AnsiToUnicode(*p))));
  return out;
}

namespace {
// Windows-1252 of the text, "?" for what it cannot hold; bad counts those.
std::string Converted(const QString& text, int& bad) {
  std::string out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int b = UnicodeToAnsi(c.unicode());
    // A negative result means the character has no Windows-1252 byte.
    if (b < 0) ++bad;
    out.push_back(b < 0 ? '?' : char(b));
  }
  return out;
}
}  // namespace

std::string ToAnsi(const QString& text) {
  int bad = 0;
  return Converted(text, bad);
}

bool ToAnsiExact(const QString& text, std::string& out) {
  int bad = 0;
  std::string converted = Converted(text, bad);
  // out is swapped in only on success, so a failed conversion leaves it as it was.
  if (bad > 0) return false;
  out.swap(converted);
  return true;
}
