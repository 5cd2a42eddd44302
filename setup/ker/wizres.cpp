// The handle table of texts and bitmaps.
#include "setup/ker/wizres.h"
#include <cstdlib>
#include <cstring>
#include "platform/resource.h"

namespace {

// One slot per handle: handle h lives in table[h - 1], and kind decides whether bitmap or text is
// the live field, so a handle asked for as the wrong kind gives nothing.
struct WizSlot {
  int kind = 0;  // 0 free, 1 text, 2 bitmap
  WizBitmap bitmap = 0;
  char* text = nullptr;
};

WizSlot table[WIZ_HANDLES];

// Linear scan from the lowest index, so a freed handle is the next one handed out; -1 once all
// WIZ_HANDLES slots are taken.
int FreeSlot() {
  for (int i = 0; i < WIZ_HANDLES; ++i)
    if (table[i].kind == 0) return i;
  return -1;
}

}  // namespace

void WizResInit() {
  for (WizSlot& s : table) s = WizSlot();
}

// Frees every handle, free slots included: WizResFree on a free slot only resets it.
void WizResFreeAll() {
  for (int h = 1; h <= WIZ_HANDLES; ++h) WizResFree(h);
}

// Ownership passes only on success; on a 0 result the caller still owns szText, which is why
// WizResDupString frees its copy then.
int WizResAddString(char* szText) {
  if (szText == nullptr) return 0;
  int i = FreeSlot();
  if (i < 0) return 0;
  table[i].kind = 1;
  table[i].text = szText;
  return i + 1;
}

int WizResAddBitmap(WizBitmap hBitmap) {
  if (hBitmap == 0) return 0;
  int i = FreeSlot();
  if (i < 0) return 0;
  table[i].kind = 2;
  table[i].bitmap = hBitmap;
  return i + 1;
}

int WizResDupString(const char* szText) {
  if (szText == nullptr) return 0;
  std::size_t n = std::strlen(szText) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy == nullptr) return 0;
  std::memcpy(copy, szText, n);
  int h = WizResAddString(copy);
  if (h == 0) std::free(copy);
  return h;
}

const char* WizResString(int h) {
  // Rejects 0, anything above WIZ_HANDLES, free slots and bitmap handles alike with null.
  if (h < 1 || h > WIZ_HANDLES || table[h - 1].kind != 1) return nullptr;
  return table[h - 1].text;
}

WizBitmap WizResBitmap(int h) {
  if (h < 1 || h > WIZ_HANDLES || table[h - 1].kind != 2) return 0;
  return table[h - 1].bitmap;
}

void WizResFree(int h) {
  if (h < 1 || h > WIZ_HANDLES) return;
  WizSlot& s = table[h - 1];
  // Resource bitmaps are shared and live for the whole run: only the handle goes.
  if (s.kind == 1) std::free(s.text);
  s = WizSlot();
}

// The text passes through a 512-byte stack buffer and is then copied to the heap; a result of 0 or
// less from LoadString counts as missing or empty.
int WizLoadString(unsigned id) {
  char buf[WIZ_STRING_BUFFER];
  if (LoadString(id, buf, WIZ_STRING_BUFFER) <= 0) return 0;
  return WizResDupString(buf);
}

// Only checks that the resource loads; the table keeps the resource id, not the loaded picture.
int WizLoadBitmap(unsigned id) { return LoadBitmapResource(id) != nullptr ? WizResAddBitmap(id) : 0; }
