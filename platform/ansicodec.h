// Windows-1252 <-> Unicode by character, and Windows-1252 <-> UTF-8 by text,
// without Qt: the texts inside the system are Windows-1252, the system's own
// (file names, arguments, environment) UTF-8.
#pragma once
#include <string>

// The code point of a Windows-1252 byte. The five bytes that Windows-1252
// leaves undefined stand for the C1 controls of their value, as Windows maps them.
char32_t AnsiToUnicode(unsigned char c);
// The Windows-1252 byte of a code point, or -1 when Windows-1252 has none.
int UnicodeToAnsi(char32_t u);

// The UTF-8 of a Windows-1252 text; every text has one.
std::string AnsiToUtf8(const char* text);
// The Windows-1252 text of a UTF-8 text; false (out unchanged) when the text is
// not valid UTF-8 or holds a character Windows-1252 has not.
bool Utf8ToAnsi(const char* text, std::string& out);
// The Windows-1252 text to show for a UTF-8 text that Utf8ToAnsi refuses: every
// character (or byte of broken UTF-8) that Windows-1252 cannot hold becomes "?".
std::string Utf8ToAnsiShown(const char* text);
