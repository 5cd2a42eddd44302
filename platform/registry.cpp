// The file-backed registry store.
#include "platform/registry.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "platform/ansicodec.h"

// A key handle: dir is the key's folder, write allows setting and deleting values through it, and
// root marks the one static handle whose folder is worked out from the environment on each use and
// which RegCloseKey refuses to delete.
struct RegKey {
  std::string dir;
  bool write = false;
  bool root = false;
};

namespace {

// The handle behind HKEY_CURRENT_USER: writable and root, with an empty dir because BaseDir
// computes its folder every time.
RegKey currentUser{"", true, true};

// The store lies in the configuration folder, which may be reached through
// links; inside the store no link is followed.
const char* const kStore[] = {"registry", "HKEY_CURRENT_USER"};

// Only absolute paths count: an unset or relative XDG_CONFIG_HOME falls back to $HOME/.config, and
// a missing or relative HOME fails; with HOME=/home/u and no XDG_CONFIG_HOME this gives
// /home/u/.config.
bool ConfigDir(std::string& dir) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    dir = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return false;
    dir = std::string(home) + "/.config";
  }
  return true;
}

// Appends each store component, giving for example /home/u/.config/registry/HKEY_CURRENT_USER.
bool RootDir(std::string& dir) {
  if (!ConfigDir(dir)) return false;
  for (const char* part : kStore) dir += std::string("/") + part;
  return true;
}

bool BaseDir(HKEY key, std::string& dir) {
  if (key == nullptr) return false;
  if (key->root) return RootDir(dir);
  dir = key->dir;
  return true;
}

bool ValidName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An empty subkey gives no parts and so names the base key itself; a leading, trailing or doubled
// backslash makes an empty part that ValidName refuses, while "Soft\App" gives {"Soft", "App"}.
bool SplitKey(const char* subkey, std::vector<std::string>& parts) {
  if (subkey == nullptr) return false;
  std::string s(subkey);
  if (s.empty()) return true;
  for (std::size_t start = 0;;) {
    std::size_t end = s.find('\\', start);
    std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!ValidName(part)) return false;
    parts.push_back(part);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// lstat, so a link to a folder does not count as a folder.
bool IsDir(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ERROR_SUCCESS for a key folder, ERROR_FILE_NOT_FOUND when nothing is there.
long KeyState(const std::string& path) {
  // lstat here means a link or plain file standing where a key folder should be is refused as
  // ERROR_ACCESS_DENIED, never followed.
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
  return S_ISDIR(st.st_mode) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long Errno() { return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED; }

// Makes the folders of a path that are missing, following links to folders.
bool MakeDirs(const std::string& path) {
  // Uses stat, so links along the configuration path are followed; recursion stops with false at a
  // relative path or at a missing folder directly under "/".
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (!MakeDirs(path.substr(0, slash))) return false;
  // EEXIST is accepted when the folder is found afterwards, covering another process making it in
  // between.
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The store's root, made where missing: its own folders are no links.
bool MakeRoot() {
  // The configuration folder may be made through links, but each store component is checked with
  // lstat after mkdir so a link in its place fails.
  std::string dir;
  if (!ConfigDir(dir) || !MakeDirs(dir)) return false;
  for (const char* part : kStore) {
    dir += std::string("/") + part;
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (!IsDir(dir)) return false;
  }
  return true;
}

// Walks the subkey parts, adding "/k." and the name for each level and checking every level in
// turn; the new handle is heap-allocated and must be released with RegCloseKey.
long Open(HKEY root, const char* subkey, bool write, bool create, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string dir;
  std::vector<std::string> parts;
  if (!BaseDir(root, dir) || !SplitKey(subkey, parts)) return ERROR_INVALID_PARAMETER;
  // Only the root handle needs the store's own folders made; any other handle's folder already
  // existed when it was opened.
  if (create && root->root && !MakeRoot()) return ERROR_ACCESS_DENIED;
  // Without create and with no store yet, the base folder is missing and the result is
  // ERROR_FILE_NOT_FOUND.
  if (long r = KeyState(dir); r != ERROR_SUCCESS) return r;
  for (const std::string& p : parts) {
    dir += "/k." + p;
    // EEXIST is let through so existing keys open; KeyState then rejects a file or link of that
    // name.
    if (create && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return Errno();
    if (long r = KeyState(dir); r != ERROR_SUCCESS) return r;
  }
  *result = new RegKey{dir, write || create, false};
  return ERROR_SUCCESS;
}

}  // namespace

HKEY const HKEY_CURRENT_USER = &currentUser;

long RegOpenKeyEx(HKEY root, const char* subkey, unsigned access, HKEY* result) {
  // Only the bits of KEY_WRITE that KEY_READ lacks count: 0x20006 & ~0x20019 is 0x6, so KEY_READ
  // alone opens read-only and KEY_WRITE opens writable despite their shared 0x20000 bit.
  return Open(root, subkey, (access & KEY_WRITE & ~KEY_READ) != 0, false, result);
}

long RegCreateKeyEx(HKEY root, const char* subkey, HKEY* result) { return Open(root, subkey, true, true, result); }

long RegCloseKey(HKEY key) {
  // The static root handle is never deleted.
  if (key == nullptr || key->root) return ERROR_INVALID_PARAMETER;
  delete key;
  return ERROR_SUCCESS;
}

namespace {

// The names written on the first line of a value file; a name not in this table reads back as
// REG_NONE.
const struct { unsigned type; const char* name; } kTypes[] = {
  {REG_NONE, "REG_NONE"}, {REG_SZ, "REG_SZ"}, {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}};

// Values are refused on the root handle, so they live only in opened keys; the "v." prefix keeps
// value files apart from "k." subkey folders.
bool ValuePath(HKEY key, const char* name, std::string& path) {
  if (key == nullptr || key->root || name == nullptr || !ValidName(name)) return false;
  path = key->dir + "/v." + name;
  return true;
}

}  // namespace

long RegQueryValueEx(HKEY key, const char* name, unsigned* type) {
  return RegQueryValueEx(key, name, type, nullptr, nullptr);
}

long RegQueryValueEx(HKEY key, const char* name, unsigned* type, void* data, unsigned* size) {
  std::string path;
  if (!ValuePath(key, name, path) || (data != nullptr && size == nullptr)) return ERROR_INVALID_PARAMETER;
  // O_NOFOLLOW makes a link in the value's place fail to open instead of being read.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Errno();
  // Values are small; a file beyond the bound is none of the store's.
  constexpr std::size_t kMaxValue = 1 << 16;
  std::string text;
  char buf[4096];
  ssize_t n = 0;
  while (text.size() <= kMaxValue && (n = read(fd, buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
  close(fd);
  if (n < 0) return ERROR_ACCESS_DENIED;
  if (text.size() > kMaxValue) return ERROR_INVALID_DATA;
  // The first line is the type name and the rest is the data; a file with no newline has a type
  // and empty data.
  std::size_t eol = text.find('\n');
  std::string line = text.substr(0, eol), bytes = eol == std::string::npos ? std::string() : text.substr(eol + 1);
  unsigned t = REG_NONE;
  for (const auto& k : kTypes)
    if (line == k.name) t = k.type;
  if (type != nullptr) *type = t;
  // A caller without size learns only the type.
  if (size == nullptr) return ERROR_SUCCESS;
  // Strings come back converted from UTF-8 with a terminator added, so a stored "abc" reports size
  // 4; an embedded NUL or an unconvertible character is ERROR_INVALID_DATA.
  if (t == REG_SZ) {
    std::string ansi;
    if (bytes.find('\0') != std::string::npos || !Utf8ToAnsi(bytes.c_str(), ansi)) return ERROR_INVALID_DATA;
    bytes = ansi;
    bytes.push_back('\0');
  }
  // The room is read before *size is overwritten, so a too-small buffer gets ERROR_MORE_DATA with
  // *size set to the size needed.
  const unsigned room = *size;
  *size = unsigned(bytes.size());
  if (data == nullptr) return ERROR_SUCCESS;
  if (bytes.size() > room) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, const char* name, unsigned type, const void* data, unsigned size) {
  std::string path;
  if (!ValuePath(key, name, path) || (data == nullptr && size > 0)) return ERROR_INVALID_PARAMETER;
  if (!key->write) return ERROR_ACCESS_DENIED;
  const char* typeName = nullptr;
  for (const auto& k : kTypes)
    if (k.type == type) typeName = k.name;
  if (typeName == nullptr) return ERROR_INVALID_PARAMETER;
  std::string text = std::string(typeName) + "\n";
  if (type == REG_SZ) {
    // A string value is stored in the system's UTF-8, without its terminator.
    if (size > 0 && static_cast<const char*>(data)[size - 1] == '\0') --size;
    text += AnsiToUtf8(std::string(static_cast<const char*>(data), size).c_str());
  } else {
    text.append(static_cast<const char*>(data), size);
  }
  // The temporary file is made in the key's own folder so the rename stays within one file system;
  // its ".v." prefix is what Scan and Leftovers find.
  std::string temp = key->dir + "/.v.XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Errno();
  // A short write counts as failure; mode 0600 keeps the value readable by the owner only.
  bool ok = fchmod(fd, 0600) == 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
  // close runs whether or not the write worked, and its error also fails the set.
  ok = close(fd) == 0 && ok;
  // The rename replaces any earlier value in one step; on any failure the temporary file is
  // removed.
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return ERROR_SUCCESS;
  unlink(temp.c_str());
  return ERROR_ACCESS_DENIED;
}

long RegDeleteValueA(HKEY key, const char* name) {
  std::string path;
  if (!ValuePath(key, name, path)) return ERROR_INVALID_PARAMETER;
  if (!key->write) return ERROR_ACCESS_DENIED;
  struct stat st;
  // lstat, so a link in the value's place is itself removed and never followed; a missing value
  // gives ERROR_FILE_NOT_FOUND.
  if (lstat(path.c_str(), &st) != 0) return Errno();
  if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  return unlink(path.c_str()) == 0 ? ERROR_SUCCESS : Errno();
}

namespace {

// Counts the subkeys and collects the value files of a key folder (with the
// temporary files of values being written).
long Scan(const std::string& dir, unsigned* subkeys, std::vector<std::string>* values) {
  // Any "k." entry counts as a subkey whatever its kind; the values gathered include temporary
  // ".v." files, so RegQueryInfoKey's count includes leftovers, while hidden ".d." folders count
  // as neither.
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return Errno();
  unsigned count = 0;
  while (dirent* e = readdir(d)) {
    if (std::strncmp(e->d_name, "k.", 2) == 0) ++count;
    else if (values != nullptr && (std::strncmp(e->d_name, "v.", 2) == 0 || std::strncmp(e->d_name, ".v.", 3) == 0))
      values->push_back(dir + "/" + e->d_name);
  }
  closedir(d);
  if (subkeys != nullptr) *subkeys = count;
  return ERROR_SUCCESS;
}

// Deletes a key folder taken out of the store, with what it holds (values,
// keys of its own taken out before); links are deleted, never followed.
void DeleteGone(const std::string& dir) {
  // Folders are found with lstat, so links are unlinked rather than entered; errors are ignored
  // and the final rmdir simply fails if anything remains.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      std::string path = dir + "/" + e->d_name;
      if (IsDir(path)) DeleteGone(path);
      else unlink(path.c_str());
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}

}  // namespace

// Works on the root handle too; with no store yet opendir fails and the result is
// ERROR_FILE_NOT_FOUND.
long RegQueryInfoKey(HKEY key, unsigned* subkeys, unsigned* values) {
  std::string dir;
  if (!BaseDir(key, dir)) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> found;
  long r = Scan(dir, subkeys, &found);
  if (r == ERROR_SUCCESS && values != nullptr) *values = unsigned(found.size());
  return r;
}

namespace {

// The temporary files of values in a key folder.
long Leftovers(HKEY key, std::vector<std::string>& found) {
  std::string dir;
  if (!BaseDir(key, dir) || key->root) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> values;
  long r = Scan(dir, nullptr, &values);
  for (const std::string& v : values)
    if (v.compare(dir.size(), 4, "/.v.") == 0) found.push_back(v);
  return r;
}

}  // namespace

bool RegHasLeftovers(HKEY key) {
  std::vector<std::string> found;
  return Leftovers(key, found) == ERROR_SUCCESS && !found.empty();
}

long RegDeleteLeftovers(HKEY key) {
  std::vector<std::string> found;
  long r = Leftovers(key, found);
  // A read-only handle is refused after the scan and before anything is deleted.
  if (r == ERROR_SUCCESS && !key->write) return ERROR_ACCESS_DENIED;
  for (const std::string& path : found)
    if (unlink(path.c_str()) != 0 && errno != ENOENT) r = Errno();
  return r;
}

long RegDeleteKey(HKEY root, const char* subkey) {
  // An empty subkey is refused so a call never deletes its own base key or the store.
  if (subkey == nullptr || subkey[0] == '\0') return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  long r = Open(root, subkey, true, false, &key);
  if (r != ERROR_SUCCESS) return r;
  std::string dir = key->dir;
  // The handle served only to check the path and find the folder.
  RegCloseKey(key);
  unsigned subkeys = 0;
  std::vector<std::string> values;
  r = Scan(dir, &subkeys, &values);
  if (r != ERROR_SUCCESS) return r;
  // Write and search rights on the folder are checked up front because its values are unlinked
  // only after the rename, which could not be undone.
  if (subkeys > 0 || access(dir.c_str(), W_OK | X_OK) != 0) return ERROR_ACCESS_DENIED;
  // One rename takes the key out of the store; its values go after. A delete
  // cut off before they went leaves the hidden folder, which the next delete
  // of this key or of one above it takes away.
  const std::size_t slash = dir.find_last_of('/');
  // The name without its "k." prefix gets ".d.": .../k.Soft/k.App becomes .../k.Soft/.d.App.
  const std::string gone = dir.substr(0, slash) + "/.d." + dir.substr(slash + 3);
  // Clears a hidden folder left by an earlier cut-off delete, since a rename onto a non-empty
  // folder fails.
  DeleteGone(gone);
  if (rename(dir.c_str(), gone.c_str()) != 0) return ERROR_ACCESS_DENIED;
  DeleteGone(gone);
  // The store's own folders go with the last key they held.
  std::string store;
  // Only for a key directly under the store: rmdir removes HKEY_CURRENT_USER only when it is
  // empty, and only then is the "registry" folder above it tried.
  if (RootDir(store) && dir.compare(0, store.size() + 1, store + "/") == 0 &&
      dir.find('/', store.size() + 1) == std::string::npos && rmdir(store.c_str()) == 0)
    rmdir(store.substr(0, store.find_last_of('/')).c_str());
  return ERROR_SUCCESS;
}
