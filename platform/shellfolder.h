// The user's special folders, from the XDG base and user directories.
#pragma once

enum {
  CSIDL_APPDATA = 1,           // $XDG_DATA_HOME, default ~/.local/share
  CSIDL_PROGRAMS = 2,          // the menu's applications: $XDG_DATA_HOME/applications
  CSIDL_PROGRAM_FILES = 3,     // none for a user's own programs
  CSIDL_PERSONAL = 4,          // XDG_DOCUMENTS_DIR of user-dirs.dirs when it is a folder Windows-1252 can name, else HOME
  CSIDL_DESKTOPDIRECTORY = 5   // XDG_DESKTOP_DIR of user-dirs.dirs
};

// Copies the absolute path of the folder (no trailing "/") into path; false when
// the folder cannot be had (no absolute HOME, no entry, the path does not fit).
// The folder need not exist (but for the documents folder).
bool SHGetSpecialFolderPath(int folder, char* path, int size);
