// The running program's own file name.
#pragma once

// Copies the full path of the program file into path (at most size - 1
// characters); the length, or 0 when it cannot be had or does not fit. The path
// is /proc/self/exe resolved, unless a test set another.
int GetModuleFileName(char* path, int size);
// For tests: the path to answer instead (null: the real one again).
void SetModuleFileName(const char* path);
