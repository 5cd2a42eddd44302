#include "usr/hall/ardtextbreak.h"

#include "lib/charstr.h"
#include "lib/exception.h"

namespace {

constexpr int kLongLine = 90;   // visible characters that make a line a piece of its own
constexpr int kBreakAt = 600;   // visible characters after which a line is broken
constexpr int kBackMax = 200;   // how far a break looks back for a blank

bool Visible(char c) { return (ChrClass(c) & CHR_SPACE) == 0; }

}  // namespace

void FindTextBreak(const char* szTxt, TArdTextBreak* pBrk) {
  CDE_ASSERT(szTxt != NULL && pBrk != NULL);
  const char* pCur = szTxt;
  int lines = 0, total = 0, lastLine = 0;
  bool seen = false;  // visible characters in an earlier line
  for (;;) {
    ++lines;
    int count = 0;
    bool broken = false;
    while (*pCur != '\0') {
      if (pCur[0] == '\r' && pCur[1] == '\n') {
        pCur += 2;
        break;
      }
      if (Visible(*pCur)) {
        if (count == kBreakAt) {
          // Back to just after the last blank, at most kBackMax characters.
          const char* p = pCur;
          int back = 0, visibleBack = 0;
          while (back < kBackMax && p > szTxt && Visible(p[-1])) {
            --p;
            ++back;
            ++visibleBack;
          }
          if (back < kBackMax && p > szTxt && !Visible(p[-1])) {
            pCur = p;
            count -= visibleBack;
          }
          broken = true;
          break;
        }
        ++count;
      }
      ++pCur;
    }
    total += count;
    if (count > 0) lastLine = count;
    if (*pCur == '\0' || broken) break;
    if (count > 0) {
      if (count >= kLongLine || seen) break;
      seen = true;
      continue;
    }
    if (seen || lines >= 3) {
      pCur -= 2;  // before this empty line's CR LF
      CDE_ASSERT(*(pCur + 1) == '\n');
      break;
    }
  }
  pBrk->end = pCur;
  pBrk->lastLine = lastLine;
  pBrk->total = total;
}

std::string SplitLeadText(const char** text) {
  const char* start = *text;
  TArdTextBreak b1, b2;
  FindTextBreak(start, &b1);
  FindTextBreak(b1.end, &b2);
  if (b2.lastLine == b2.total && b2.total > 0 && b2.total < kLongLine && b1.total > 0) b1.end = b2.end;
  // Back over line feeds, blanks and lone carriage returns to the last line break.
  const char* cut = b1.end;
  if (*b1.end != '\0') {
    for (const char* p = b1.end;; --p) {
      if (p == start) {
        cut = start;
        break;
      }
      if (p[-1] == '\r' && p[0] == '\n') {
        cut = p - 1;
        break;
      }
      if (Visible(p[-1])) break;
    }
  }
  *text = b1.end;
  return std::string(start, cut);
}
