// The system's file dialogs for opening and saving one file type.
#pragma once

// Flags as the Windows dialog knows them.
enum : unsigned {
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_NOREADONLYRETURN = 0x8000,
  OFN_PATHMUSTEXIST = 0x800,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_NOTESTFILECREATE = 0x10000,
};

class TWindow;

// Runs the open (save false) or save dialog with one filter entry: label, and
// pattern ("*.ext", matched without regard to case). A typed name without an
// extension gets defaultExt. Returns 1 with the chosen path (Windows-1252, at
// most size - 1 bytes) in out, 0 when cancelled, -1 when the dialog failed
// (a path that does not fit counts as failed), -2 when the chosen path holds a
// character that Windows-1252 has not (out shows it with "?" for each).
int RunFileDialog(TWindow* owner, bool save, const char* label, const char* pattern, const char* defaultExt,
                  unsigned flags, char* out, int size);
