// The desktop's handlers of documents: whether one is registered for PDF
// documents, and opening a document with its handler (xdg-open, started with
// the file name as its own argument, never through a shell); starting a program
// file with one argument as the Windows shell's "run" does.
#pragma once

bool HasPdfHandler();
// Starts the handler and does not wait for it; false when it could not start.
bool ShellOpenDocument(const char* path);

// The shell's results of starting a program: above 32 when it started, else why not.
enum : int { SE_ERR_FNF = 2, SE_ERR_ACCESSDENIED = 5, SE_ERR_NOASSOC = 31, SE_STARTED = 33 };
// Starts the program file (not searched on PATH) with the argument, does not wait.
int ShellExecuteProgram(const char* file, const char* argument);
