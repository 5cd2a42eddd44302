// UTF-8 source text to Windows-1252 bytes.
#pragma once
#include <string>

// Converts text; false with a message in error when the text is not valid
// UTF-8 or holds a character that Windows-1252 cannot show.
bool Utf8ToCp1252(const std::string& text, std::string& out, std::string& error);
