// Cutting the conclusion's free text into the paragraphs of the report: a piece
// is one long line (as the edit box wraps it), or a short line such as a heading
// together with the next line; an empty line ends a piece early. Lines end with
// CR LF; a line of more than 600 visible characters is broken at a blank.
#pragma once
#include <string>

struct TArdTextBreak {
  const char* end;   // where the piece ends
  int lastLine;      // visible characters of its last non-empty line
  int total;         // visible characters of the whole piece
};

void FindTextBreak(const char* szTxt, TArdTextBreak* pBrk);
// The next paragraph of *text without its final line break; *text moves past it
// (a following empty line starts the next piece, so paragraphs keep their gap).
std::string SplitLeadText(const char** text);
