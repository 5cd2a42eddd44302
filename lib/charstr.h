// Functions on NUL-terminated 8-bit (Windows-1252) strings and single characters:
// character classes, case mapping, trimming and squeezing, bounded copying,
// searching, tokenising, comparing and matching. Classes and case come from our
// own Windows-1252 tables, never from the C locale. Everything works in place on
// the caller's buffer; a NULL string is a programming error (assertion).
#pragma once
#include <cstdint>

// Character classes: the result of ChrClass and the low byte of a flags word.
inline constexpr unsigned
  CHR_ALPHA = 0x01,   // letter
  CHR_DIGIT = 0x02,   // decimal digit
  CHR_XDIGIT = 0x04,  // hexadecimal digit
  CHR_PUNCT = 0x08,   // punctuation; also every byte without any other class
  CHR_SPACE = 0x10,   // blank: space, tab, line ends, no-break space
  CHR_CNTRL = 0x20,   // control
  CHR_LOWER = 0x40,   // lower case
  CHR_UPPER = 0x80;   // upper case

// Flag bits shared by the string functions.
inline constexpr unsigned
  STR_CLASSMASK = 0x00FF,  // class mask: StrClass, StrFindAny, StrTokNext
  STR_LEADING = 0x0100,    // StrTrim: leading blanks
  STR_TRAILING = 0x0200,   // StrTrim: trailing blanks
  STR_LAST = 0x0200,       // searches: the last occurrence instead of the first
  STR_NOCASE = 0x0400,     // searches, StrCompare, StrMatch: ignore case
  STR_BLANKS = 0x0800,     // StrSqueeze: no blank next to punctuation;
                           // StrMatch: runs of blanks are word separators
  STR_PUNCTS = 0x1000,     // StrMatch: runs of punctuation are word separators
  STR_NOBLANKS = 0x2000,   // StrSqueeze: remove inner blanks entirely
  STR_WORDS = 0x4000,      // StrFindStr: whole words only
  STR_WILDCARDS = 0x8000;  // StrMatch: "?", "*" and "\" escapes in the pattern

// Characters.
unsigned ChrClass(char c);   // class bits; CHR_PUNCT when the byte has no class
char ChrLower(char c);       // c itself when it has no single-character lower case
char ChrUpper(char c);       // c itself when it has no single-character upper case
bool ChrIsAlnum(char c);     // letter or digit (class bit 1, 2 or 4)

// Whole strings.
unsigned StrClass(const char* s, unsigned mask);
bool StrIsBlank(const char* s);  // empty or blanks only
int StrLength(const char* s);
void StrLower(char* s);
void StrUpper(char* s);
void StrCapitalize(char* s);
void StrTrim(char* s, unsigned flags);
void StrSqueeze(char* s, unsigned flags);
// Both keep at most max-1 characters in dest, always terminate it and return true
// when all of src went in. The buffers must not overlap.
bool StrCopy(char* dest, const char* src, int max);
bool StrAppend(char* dest, const char* src, int max);
void StrMove(char* dest, const char* src);  // overlap allowed, no bound

// Searching. StrFindChar and StrFindStr return NULL when nothing is found;
// StrFindAny returns the end of s (its NUL).
char* StrFindChar(char* s, char c, unsigned flags);
const char* StrFindChar(const char* s, char c, unsigned flags);
char* StrFindStr(char* s, const char* pat, unsigned flags);
const char* StrFindStr(const char* s, const char* pat, unsigned flags);
char* StrFindAny(char* s, const char* set, char esc, unsigned flags);
const char* StrFindAny(const char* s, const char* set, char esc, unsigned flags);

// Tokenising: the current token is the NUL-terminated text at p; the character
// that the terminating NUL replaced is saved and put back on the next step.
struct StrToken {
  int32_t mod = 0;  // 0 started, 1 cut at a length, 2 a token is cut out
  char* p = nullptr;
  char saved = 0;
  int32_t len = 0;
};

void StrTokInit(StrToken* tok, char* s, int len);
bool StrTokNext(StrToken* tok, const char* set, char esc, unsigned flags);
void StrTokEnd(StrToken* tok);

// Comparing.
int StrCompare(const char* s1, const char* s2, unsigned flags);  // -1, 0 or 1
bool StrMatch(const char* s, const char* pat, unsigned flags);
