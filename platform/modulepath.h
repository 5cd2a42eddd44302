// The running program's own file name.
#pragma once

// Copies the full path of the program file in Windows-1252 into path (at most
// size - 1 characters); the length, or 0 when it cannot be had, does not fit or
// holds a character that Windows-1252 has not. The path is /proc/self/exe
// resolved, unless a test set another.
int GetModuleFileName(char* path, int size);
// For tests: the path to answer instead, as the system names it (UTF-8; null:
// the real one again).
void SetModuleFileName(const char* path);
