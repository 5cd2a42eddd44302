// The per-user registry: a small store of keys and typed values in files.
//
// The store lives in $XDG_CONFIG_HOME/registry/HKEY_CURRENT_USER (default
// ~/.config); links up to the configuration folder are followed, none inside
// the store. A key is a folder; its subkey "Name" is the folder "k.Name", its
// value "Name" the file "v.Name": the type's name on the first line, then the
// data (a string in UTF-8, converted from Windows-1252). Values are written to
// a temporary file and renamed into place. Key and
// value names are single components: no "/", not empty, not "." or "..".
// Subkey paths separate their components with "\".
#pragma once

struct RegKey;
using HKEY = RegKey*;
extern HKEY const HKEY_CURRENT_USER;

enum : long {
  ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_INVALID_DATA = 13,
  ERROR_INVALID_PARAMETER = 87, ERROR_MORE_DATA = 234
};
enum : unsigned { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };
enum : unsigned { KEY_READ = 0x20019, KEY_WRITE = 0x20006 };

// Opens an existing key.
long RegOpenKeyEx(HKEY root, const char* subkey, unsigned access, HKEY* result);
// Opens the key, creating it and every missing key above it.
long RegCreateKeyEx(HKEY root, const char* subkey, HKEY* result);
long RegCloseKey(HKEY key);
// The type of a value; ERROR_FILE_NOT_FOUND when there is none.
long RegQueryValueEx(HKEY key, const char* name, unsigned* type);
// The type and the data of a value: *size is the room at data on entry and the
// data's size on return (a string's with its terminator, in Windows-1252);
// ERROR_MORE_DATA when it does not fit, ERROR_INVALID_DATA for a string that
// Windows-1252 cannot hold.
long RegQueryValueEx(HKEY key, const char* name, unsigned* type, void* data, unsigned* size);
long RegSetValueEx(HKEY key, const char* name, unsigned type, const void* data, unsigned size);
long RegDeleteValueA(HKEY key, const char* name);
// The number of subkeys and of values (either pointer may be null).
long RegQueryInfoKey(HKEY key, unsigned* subkeys, unsigned* values = nullptr);
// Whether the key holds temporary files of writes of values cut off before
// their rename into place, and deleting them: only for a key that no other
// process writes values to at the time.
bool RegHasLeftovers(HKEY key);
long RegDeleteLeftovers(HKEY key);
// Deletes a key with its values; refused while it has subkeys. The key leaves
// the store whole or not at all: a key that cannot go keeps every value. The
// store's folders go when the last key below HKEY_CURRENT_USER went.
long RegDeleteKey(HKEY root, const char* subkey);
