// Tokenising a string in place: each token is cut out with a NUL, and the
// character it replaced is put back on the next step.
#include "lib/charstr.h"

#include "lib/exception.h"

#include <cstddef>

namespace {

constexpr char EOS = '\0';

// Puts back the character that the NUL at the end of the current token replaced.
void Restore(StrToken* tok) {
  CDE_ASSERT(tok->len >= 0);
  char* p = tok->p + tok->len;
  CDE_ASSERT(*p == EOS);
  *p = tok->saved;
}

}  // namespace

void StrTokInit(StrToken* tok, char* s, int len) {
  CDE_ASSERT(tok != NULL && s != NULL);
  CDE_ASSERT(len >= -1 && len <= StrLength(s));
  tok->p = s;
  tok->mod = 0;
  tok->len = len;
  tok->saved = EOS;
  if (len >= 0) {
    tok->saved = s[len];
    s[len] = EOS;
    tok->mod = 1;
  }
}

bool StrTokNext(StrToken* tok, const char* set, char esc, unsigned flags) {
  CDE_ASSERT(tok != NULL);
  CDE_ASSERT(tok->mod == 0 || tok->mod == 2);
  if (tok->mod == 2 && tok->p != NULL) {
    Restore(tok);
    if (tok->saved == EOS)
      tok->p = NULL;  // the last token ended the string
    else
      tok->p += tok->len + 1;  // past the delimiter
  }
  if (tok->p != NULL) {
    char* e = StrFindAny(tok->p, set, esc, flags & ~STR_LAST);
    tok->len = static_cast<int32_t>(e - tok->p);
    tok->saved = *e;
    *e = EOS;
    tok->mod = 2;
  }
  return tok->p != NULL;
}

void StrTokEnd(StrToken* tok) {
  CDE_ASSERT(tok != NULL);
  if (tok->mod != 0 && tok->p != NULL) Restore(tok);
  tok->p = NULL;
}
