// The long-text edit's transfer between its text and a text value.
#include "usr/hall/ardedit.h"

#include <string>

#include "usr/framework/edcvalue.h"

namespace {

// The control's text with every line break as CR LF, within max - 1 bytes; a
// pair that no longer fits is left out whole.
void StoreWithPairs(const std::string& text, char* out, int max) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      if (n + 2 > max - 1) break;
      out[n++] = '\r';
      out[n++] = '\n';
    } else {
      if (n + 1 > max - 1) break;
      out[n++] = c;
    }
  }
  out[n] = '\0';
}

// The record's text as the control shows it: one line feed per line break.
std::string ShownText(const char* text) {
  std::string shown;
  for (const char* p = text; *p != '\0'; ++p)
    if (!(p[0] == '\r' && p[1] == '\n')) shown += *p;
  return shown;
}

}  // namespace

unsigned TArdEdit::Transfer(void* buffer, int direction) {
  if (buffer == nullptr) return 0;
  auto* value = static_cast<TEdcAStr*>(buffer);
  if (direction == tdGetData) {
    value->id = EDC_VUDF;
    if (value->val != nullptr && value->max > 0) {
      StoreWithPairs(GetText(), value->val, value->max);
      value->id = EDC_VVAL;
    }
  } else if (direction == tdSetData) {
    SetText(value->id == EDC_VVAL && value->val != nullptr ? ShownText(value->val).c_str() : "");
  }
  return unsigned(value->Size());
}
