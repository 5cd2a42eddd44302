// Windows-1252 <-> Unicode, used only inside the platform layer.
#pragma once
#include <QString>
#include <string>

QString FromAnsi(const char* text);
std::string ToAnsi(const QString& text);
