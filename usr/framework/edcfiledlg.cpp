/*
 * Derives a lower-case extension from the file-type text, builds the filter pattern and its label,
 * runs the platform file dialog into a static buffer, and turns the dialog's result code into a
 * path, a pending exception or a message box.
 */
#include "usr/framework/edcfiledlg.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"

#include <cstdio>

void FileTypeExtension(const char* szFileType, char* ext, int size) {
  int n = 0;
  // Copying stops at the first character that is not a letter or digit, one short of size to leave
  // room for the terminator, or at 255 characters.
  for (const char* p = szFileType; *p && ChrIsAlnum(*p) && n < size - 1 && n < 255; ++p) ext[n++] = ChrLower(*p);
  ext[n] = 0;
}

const char* FileDialog(TWindow* owner, const char* szFileType, bool save) {
  CDE_ASSERT(szFileType != NULL);
  CDE_ASSERT(ChrIsAlnum(*szFileType));
  // The path lives in a static buffer, so each call overwrites the path the previous call
  // returned.
  static char result[256];
  const char* chosen = nullptr;
  CDE_ENTER(chosen);
  // The result code: positive for a chosen name, -2 for a name that cannot be held, -1 for a
  // failure; any other value leaves chosen null.
  CDE_TRY {
    char ext[256];
    FileTypeExtension(szFileType, ext, sizeof ext);
    char pattern[260];
    std::snprintf(pattern, sizeof pattern, "*.%s", ext);
    // The label is cut so that label, pattern and their terminators fit in 256 bytes.
    char label[256];
    const int room = 256 - 3 - StrLength(pattern);
    std::snprintf(label, sizeof label, "%.*s", room > 0 ? room : 0, szFileType);
    unsigned flags = OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    flags |= save ? (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE) : OFN_FILEMUSTEXIST;
    const int r = RunFileDialog(owner, save, label, pattern, ext, flags, result, sizeof result);
    // A name that cannot be held is refused as the operation's file, never changed.
    if (r == -2) CDE_RAISE_ARG(save ? XFCREATE : XFOPEN, result);
    if (r > 0) chosen = result;
    if (r == -1) MessageBox(owner, "Open/SaveAs dialog fails.", "Unexpected situation", MB_OK | MB_ICONEXCLAMATION);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return chosen;
}
