// Comparing strings and matching a string against a pattern.
#include "lib/charstr.h"

#include "lib/exception.h"

#include <cstddef>
#include <cstring>

int StrCompare(const char* s1, const char* s2, unsigned flags) {
  CDE_ASSERT(s1 != NULL && s2 != NULL);
  const bool nocase = (flags & STR_NOCASE) != 0;
  for (;; ++s1, ++s2) {
    const unsigned char a = static_cast<unsigned char>(nocase ? ChrLower(*s1) : *s1);
    const unsigned char b = static_cast<unsigned char>(nocase ? ChrLower(*s2) : *s2);
    if (a != b) return a < b ? -1 : 1;
    if (a == '\0') return 0;
  }
}

// Walks s and pat together. Ignored characters (blanks with STR_BLANKS,
// punctuation with STR_PUNCTS) only separate words: sepS and sepP tell whether a
// separator was passed in s and in pat since the last matched character, and a
// letter or digit matches only when both sides agree on that. A "*" remembers
// a restart point from which s is retried one character further on.
bool StrMatch(const char* s, const char* pat, unsigned flags) {
  CDE_ASSERT(s != NULL && pat != NULL);
  if (flags == 0) return std::strcmp(s, pat) == 0;

  unsigned ignored = 0;
  if (flags & STR_BLANKS) ignored |= CHR_SPACE;
  if (flags & STR_PUNCTS) ignored |= CHR_PUNCT;
  const bool wild = (flags & STR_WILDCARDS) != 0;
  auto isIgnored = [&](char c) { return c != '\0' && (ChrClass(c) & ignored) != 0; };
  // True when the character stands on its own, whatever the separators.
  auto alone = [&](char c) { return ignored == 0 || !ChrIsAlnum(c); };

  bool sepS = true, sepP = true;
  const char* restartS = nullptr;
  const char* restartP = nullptr;
  for (;;) {
    while (isIgnored(*s)) {
      ++s;
      sepS = true;
    }
    bool any = false;
    for (;;) {
      if (wild && *pat == '\\' && pat[1] != '\0') {
        ++pat;  // the next character is literal
        break;
      }
      if (wild && *pat == '?') {
        any = true;
        break;
      }
      if (wild && *pat == '*') {
        sepP = sepP || sepS;
        ++pat;
        if (alone(*s) || sepS == sepP) {
          restartS = s;
          restartP = pat;
        }
        continue;
      }
      if (isIgnored(*pat)) {
        ++pat;
        sepP = true;
        continue;
      }
      break;
    }
    if (*s != '\0' && *pat != '\0' &&
        (any || *s == *pat || ((flags & STR_NOCASE) != 0 && ChrLower(*s) == ChrLower(*pat)))) {
      const bool u = alone(*s);
      if (u || sepS == sepP) {
        ++s;
        ++pat;
        sepS = sepP = u;
        continue;
      }
    }
    if (*s == '\0' || restartS == nullptr) return *s == '\0' && *pat == '\0';
    sepS = alone(*restartS);
    s = restartS = restartS + 1;
    pat = restartP;
    sepP = sepS;
  }
}
