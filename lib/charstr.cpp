// Whole-string functions: length, bounded copying, case, classes, trimming.
#include "lib/charstr.h"

#include "lib/exception.h"

#include <cstring>

namespace {

// Blank means having the CHR_SPACE class bit, so tabs, line ends and the no-break space count as
// well as the space.
bool IsBlank(char c) { return (ChrClass(c) & CHR_SPACE) != 0; }

}  // namespace

int StrLength(const char* s) {
  CDE_ASSERT(s != NULL);
  return static_cast<int>(std::strlen(s));
}

bool StrCopy(char* dest, const char* src, int max) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(src != NULL && dest != NULL);
  // Either src begins at or beyond dest's max bytes, or dest begins after src's terminating NUL.
  CDE_ASSERT(src >= dest+max || dest > src+StrLength(src));
  int i = 0;
  for (; i < max - 1 && src[i] != '\0'; ++i) dest[i] = src[i];
  dest[i] = '\0';
  // True when the loop stopped at src's NUL: with max 4, "abc" is copied whole (true), "abcdef"
  // becomes "abc" (false).
  return src[i] == '\0';
}

bool StrAppend(char* dest, const char* src, int max) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(src != NULL && dest != NULL);
  CDE_ASSERT(src >= dest+max || dest > src+StrLength(src));
  // Walks to dest's NUL while reducing max to the room left after it; the assertion requires the
  // existing text already to fit with its NUL.
  for (; *dest != '\0'; ++dest, --max) CDE_ASSERT(max > 1);
  int i = 0;
  for (; i < max - 1 && src[i] != '\0'; ++i) dest[i] = src[i];
  dest[i] = '\0';
  return src[i] == '\0';
}

void StrMove(char* dest, const char* src) {
  CDE_ASSERT(src != NULL && dest != NULL);
  std::memmove(dest, src, std::strlen(src) + 1);
}

void StrLower(char* s) {
  CDE_ASSERT(s != NULL);
  for (; *s != '\0'; ++s) *s = ChrLower(*s);
}

void StrUpper(char* s) {
  CDE_ASSERT(s != NULL);
  for (; *s != '\0'; ++s) *s = ChrUpper(*s);
}

void StrCapitalize(char* s) {
  CDE_ASSERT(s != NULL);
  bool first = true;
  for (; *s != '\0'; ++s) {
    // Only the first letter or digit of the whole string is raised; every other character,
    // including later word starts, is lowered: "hELLO wORLD" becomes "Hello world".
    if (first && ChrIsAlnum(*s)) {
      *s = ChrUpper(*s);
      first = false;
    } else {
      *s = ChrLower(*s);
    }
  }
}

unsigned StrClass(const char* s, unsigned mask) {
  CDE_ASSERT(s != NULL);
  // An empty string has no characters and so no classes at all.
  if (*s == '\0') return 0;
  mask &= STR_CLASSMASK;
  unsigned common = mask;  // mask bits that every character has
  unsigned others = 0;     // classes of the characters outside the mask
  for (; *s != '\0'; ++s) {
    unsigned cls = ChrClass(*s);
    common &= cls;
    // A character with none of the mask bits contributes all its class bits, so the result tells
    // which other classes turned up.
    if ((cls & mask) == 0) others |= cls;
  }
  return common | others;
}

bool StrIsBlank(const char* s) {
  CDE_ASSERT(s != NULL);
  // Every byte has at least one class bit (CHR_PUNCT when nothing else), so any non-blank
  // character leaves a non-space bit; an empty string gives 0 and counts as blank.
  return (StrClass(s, CHR_SPACE) & ~CHR_SPACE) == 0;
}

void StrTrim(char* s, unsigned flags) {
  CDE_ASSERT(s != NULL);
  // Neither flag given means both ends are trimmed.
  if ((flags & (STR_LEADING | STR_TRAILING)) == 0) flags |= STR_LEADING | STR_TRAILING;
  if (flags & STR_TRAILING) {
    char* end = s + std::strlen(s);
    while (end > s && IsBlank(end[-1])) --end;
    *end = '\0';
  }
  if (flags & STR_LEADING) {
    const char* start = s;
    while (IsBlank(*start)) ++start;
    // The source lies inside s, so the copy must allow overlap.
    if (start != s) StrMove(s, start);
  }
}

void StrSqueeze(char* s, unsigned flags) {
  CDE_ASSERT(s != NULL);
  const char* in = s;
  char* out = s;
  while (IsBlank(*in)) ++in;
  while (*in != '\0') {
    if (!IsBlank(*in)) {
      *out++ = *in++;
      continue;
    }
    while (IsBlank(*in)) ++in;
    if (*in == '\0') break;  // trailing blanks
    bool keep = (flags & STR_NOBLANKS) == 0;
    // With STR_BLANKS the blank is kept only when neither neighbour is punctuation: "a ,  b" gives
    // "a,b", without flags "a , b"; STR_NOBLANKS wins over STR_BLANKS. out[-1] always exists here,
    // as leading blanks were skipped and a non-blank was written.
    if (keep && (flags & STR_BLANKS) != 0)
      keep = (ChrClass(out[-1]) & CHR_PUNCT) == 0 && (ChrClass(*in) & CHR_PUNCT) == 0;
    if (keep) *out++ = ' ';  // a run of blanks and tabs becomes one blank
  }
  *out = '\0';
}
