/*
 * Trims a text and fits it in place to a column width. A longer text is cut at its start or end,
 * with a marker over the cut. A shorter one can be right-aligned with spaces.
 */
#include "usr/hall/ardpadtext.h"

#include <cstring>

#include "lib/charstr.h"
#include "lib/exception.h"

void PadText(char* text, int width, const char* spec) {
  CDE_ASSERT(text != NULL && spec != NULL && width >= 0);
  StrTrim(text, 0);
  const int len = StrLength(text);
  const char fill = spec[0];
  const char cut = fill != '\0' ? spec[1] : '\0';
  const char* marker = cut != '\0' ? spec + 2 : "";
  if (len > width) {
    // Keeping the end: "abcdef" at width 4 with the marker ".." becomes "cdef", then "..ef".
    if (cut == 'r') std::memmove(text, text + (len - width), size_t(width));
    text[width] = '\0';
    int m = StrLength(marker);
    if (m > width) m = width;
    // The marker stands where the text was cut.
    std::memcpy(cut == 'r' ? text : text + (width - m), marker, size_t(m));
  } else if (fill == 'r' && len < width) {
    std::memmove(text + (width - len), text, size_t(len) + 1);
    std::memset(text, ' ', size_t(width - len));
  }
}
