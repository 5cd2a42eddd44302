// The file dialog for one file type: the extension is the type text's leading
// run of letters and digits, lower-cased ("SC1 Szenenbeschr." gives sc1).
#pragma once

class TWindow;

// Runs the open (save false) or save-as dialog and returns the chosen path in a
// shared 256-byte buffer, or null when the user cancelled or the dialog failed
// (a failure shows its message). A chosen name that Windows-1252 cannot hold is
// refused: null with XFOPEN (open) or XFCREATE (save) pending, its argument the
// name with "?" for what it cannot hold. Asserts a type text starting with a
// letter or digit.
const char* FileDialog(TWindow* owner, const char* szFileType, bool save);

// The extension derived from the type text (at most 255 characters).
void FileTypeExtension(const char* szFileType, char* ext, int size);
