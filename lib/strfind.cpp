// Searching in strings: a character, a substring, any of a set or of classes.
#include "lib/charstr.h"

#include "lib/exception.h"

#include <cstring>

namespace {

// Without STR_NOCASE only identical characters match; with it both sides also compare through
// ChrLower.
bool SameChar(char a, char b, unsigned flags) {
  return a == b || ((flags & STR_NOCASE) != 0 && ChrLower(a) == ChrLower(b));
}

// Whether pat stands at s, character by character.
bool StandsAt(const char* s, const char* pat, unsigned flags) {
  // Reaching the end of s before pat ends fails the match; an empty pat stands at every position.
  for (; *pat != '\0'; ++s, ++pat)
    if (*s == '\0' || !SameChar(*s, *pat, flags)) return false;
  return true;
}

}  // namespace

const char* StrFindChar(const char* s, char c, unsigned flags) {
  CDE_ASSERT(s != NULL);
  const char* found = nullptr;
  // The terminating NUL is tested before the loop stops, so searching for '\0' finds the end of s;
  // STR_LAST keeps overwriting found, and nullptr means no hit.
  for (const char* p = s;; ++p) {
    if (SameChar(*p, c, flags)) {
      found = p;
      if ((flags & STR_LAST) == 0) break;
    }
    if (*p == '\0') break;
  }
  return found;
}

char* StrFindChar(char* s, char c, unsigned flags) {
  return const_cast<char*>(StrFindChar(static_cast<const char*>(s), c, flags));
}

const char* StrFindStr(const char* s, const char* pat, unsigned flags) {
  CDE_ASSERT(s != NULL && pat != NULL);
  // An empty s or an empty pat finds nothing.
  if (*s == '\0' || *pat == '\0') return nullptr;
  const size_t n = std::strlen(pat);
  const char* found = nullptr;
  for (const char* p = s; *p != '\0'; ++p) {
    if (!StandsAt(p, pat, flags)) continue;
    if (flags & STR_WORDS) {
      // With STR_WORDS a hit joining letters or digits on either side is skipped: "cat" in
      // "concat" fails the first test, "cat" in "cats" the second.
      if (p > s && ChrIsAlnum(p[-1]) && ChrIsAlnum(p[0])) continue;
      if (ChrIsAlnum(p[n - 1]) && ChrIsAlnum(p[n])) continue;
    }
    found = p;
    if ((flags & STR_LAST) == 0) break;
  }
  return found;
}

char* StrFindStr(char* s, const char* pat, unsigned flags) {
  return const_cast<char*>(StrFindStr(static_cast<const char*>(s), pat, flags));
}

const char* StrFindAny(const char* s, const char* set, char esc, unsigned flags) {
  CDE_ASSERT(s != NULL);
  const unsigned classes = flags & STR_CLASSMASK;
  const char* found = nullptr;
  const char* p = s;
  while (*p != '\0') {
    // An escape and the character after it are stepped over together, so neither can be a hit.
    if (esc != '\0' && *p == esc) {
      ++p;                      // the escape ...
      if (*p != '\0') ++p;      // ... and the character it makes ordinary
      continue;
    }
    bool hit = (ChrClass(*p) & classes) != 0;
    for (const char* q = set; !hit && q != nullptr && *q != '\0'; ++q) hit = SameChar(*p, *q, flags);
    if (hit) {
      found = p;
      if ((flags & STR_LAST) == 0) break;
    }
    ++p;
  }
  // With no hit the result is the terminating NUL rather than nullptr: for "ab" and set "," it is
  // s + 2.
  return found != nullptr ? found : p;
}

char* StrFindAny(char* s, const char* set, char esc, unsigned flags) {
  return const_cast<char*>(StrFindAny(static_cast<const char*>(s), set, esc, flags));
}
