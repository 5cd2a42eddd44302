/*
 * Formats printf-style texts into one shared buffer and shows them in a platform message box or on
 * the status bar. TakeErrorMark strips a leading "!", beeps at once and switches the icon. Every
 * call overwrites the buffer, so no text outlives the next call.
 */
#include "lib/message.h"
#include "platform/msgbox.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
char buffer[CDE_MSGBUF];
const char kTitle[] = "Ardenta";

// Skips a leading "!" (beeping); returns whether the text is an error.
bool TakeErrorMark(const char*& format) {
  if (format[0] != '!') return false;
  ++format;
  ErrorBeep();
  return true;
}

// Bounded: a longer text is cut at the buffer's end.
void Format(const char* format, va_list args) {
  // vsnprintf writes at most CDE_MSGBUF-1 characters and terminates the text.
  std::vsnprintf(buffer, sizeof buffer, format, args);
}
}  // namespace

int ErrorBeep() { return MessageBeep(0) ? 1 : 0; }

int ShowMessage(const char* format, ...) {
  bool error = TakeErrorMark(format);
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  unsigned style = MB_OK | (error ? MB_ICONHAND : MB_ICONINFORMATION);
  // With a main window the caption is left null; without one the fixed title is shown.
  if (TWindow* main = AppMainWindow()) return MessageBox(main, buffer, nullptr, style);
  return MessageBox(nullptr, buffer, kTitle, style);
}

int AskMessage(int kind, const char* format, ...) {
  bool error = TakeErrorMark(format);
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  unsigned style;
  switch (kind) {
    case 2: style = MB_OKCANCEL | (error ? MB_ICONHAND : MB_ICONEXCLAMATION); break;
    // Question boxes keep the question icon even for an error text; only the beep marks the error.
    case 3: style = MB_YESNO | MB_ICONQUESTION; break;
    case 4: style = MB_YESNOCANCEL | MB_ICONQUESTION; break;
    default: kind = 1; style = MB_OK | (error ? MB_ICONHAND : MB_ICONINFORMATION); break;
  }
  TWindow* main = AppMainWindow();
  switch (MessageBox(main, buffer, main ? nullptr : kTitle, style)) {
    case IDOK: return 1;
    case IDYES: return 6;
    case IDNO: return 7;
    // Any other answer, such as cancel or a closed box, becomes 1 for OK, 7 (No) for Yes/No and 5
    // (Cancel) otherwise.
    default: return kind == 1 ? 1 : kind == 3 ? 7 : 5;
  }
}

bool ShowStatus(const char* format, ...) {
  if (!AppHasStatusBar()) return false;
  if (!format) return SetAppStatusText("");
  TakeErrorMark(format);
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  return SetAppStatusText(buffer);
}

void AbortProgram() { std::abort(); }
