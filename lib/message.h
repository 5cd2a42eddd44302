// Messages, questions, status texts, the error sound and the abnormal end.
// A format that begins with "!" is an error: stop icon and error sound.
#pragma once

enum { CDE_MSGBUF = 512 };

int ErrorBeep();
int ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// kind: 1 OK, 2 OK/Cancel, 3 Yes/No, 4 Yes/No/Cancel. Answers 1 OK, 5 Cancel, 6 Yes, 7 No.
int AskMessage(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A null format empties the field. False when there is no status bar.
bool ShowStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void AbortProgram();
