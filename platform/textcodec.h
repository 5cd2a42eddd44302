// Windows-1252 <-> Unicode for Qt's texts, used only inside the platform layer.
#pragma once
#include <QString>
#include <string>

QString FromAnsi(const char* text);
// A character Windows-1252 has not becomes "?": for texts that are shown or typed.
std::string ToAnsi(const QString& text);
// False (out unchanged) when the text holds a character Windows-1252 has not:
// for names, which are never changed.
bool ToAnsiExact(const QString& text, std::string& out);
