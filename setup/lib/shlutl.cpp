// Special folders, registry and menu entries over the platform layer.
#include "setup/lib/shlutl.h"
#include <string>
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/shellfolder.h"
#include "platform/ansicodec.h"
#include "platform/shelllink.h"
#include "setup/ker/sysname.h"
#include "setup/ker/utils.h"

// Appended to a program's path to find the picture its menu entry shows.
const char* const SetupIconSuffix = ".png";

// Types outside 1..5 fail at once; pPath is cleared first so every failure leaves it empty.
int GetSpecialFolderName(int nType, std::string* pPath) {
  CDE_ASSERT(pPath != NULL);
  pPath->clear();
  if (nType < 1 || nType > 5) return 0;
  char system[4096];
  std::string name;
  // A folder whose name Windows-1252 cannot hold is none that Setup can name.
  if (!SHGetSpecialFolderPath(nType, system, sizeof system) || !Utf8ToAnsi(system, name)) return 0;
  // An empty or relative name is refused; only absolute paths count.
  if (name.empty() || name[0] != '/') return 0;
  // Drops one trailing slash but keeps the root: "/home/u/Desktop/" becomes "/home/u/Desktop",
  // while "/" stays "/".
  if (name.size() > 1 && name.back() == '/') name.pop_back();
  *pPath = name;
  return 1;
}

// The buffer is emptied first when it has room; a name of SETUP_MAXPATH characters or more fails
// even if nSize is larger.
int GetSpecialFolderPath(int nType, char* szPath, int nSize) {
  CDE_ASSERT(szPath != NULL);
  CDE_ASSERT(nSize >= 0);
  if (nSize > 0) szPath[0] = '\0';
  std::string name;
  return GetSpecialFolderName(nType, &name) && int(name.size()) < SETUP_MAXPATH && StrCopy(szPath, name.c_str(), nSize);
}

HKEY RegOpen(HKEY hRoot, const char* szSubkey, int bWrite) {
  CDE_ASSERT(hRoot != NULL);
  CDE_ASSERT(szSubkey != NULL);
  HKEY key = nullptr;
  // Write access asks for read and write together, never for write alone.
  if (RegOpenKeyEx(hRoot, szSubkey, bWrite ? KEY_READ | KEY_WRITE : KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

HKEY RegCreateSub(HKEY hKey, const char* szName) {
  CDE_ASSERT(hKey != NULL);
  CDE_ASSERT(szName != NULL);
  HKEY key = nullptr;
  if (RegCreateKeyEx(hKey, szName, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

// A null key counts as closed, so the result of a failed RegOpen can be passed here without a
// check.
int RegClose(HKEY hKey) { return hKey == nullptr || RegCloseKey(hKey) == ERROR_SUCCESS; }

int RegSetString(HKEY hKey, const char* szValue, const char* szData) {
  CDE_ASSERT(hKey != NULL);
  CDE_ASSERT(szValue != NULL);
  CDE_ASSERT(szData != NULL);
  unsigned type = REG_NONE;
  // The type is queried first so that a value of another type is left alone; a missing value may
  // be created, and any other query error fails.
  long r = RegQueryValueEx(hKey, szValue, &type);
  if (r == ERROR_SUCCESS && type != REG_SZ) return 0;
  if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return 0;
  // The size includes the terminator: "abc" is written as 4 bytes.
  return RegSetValueEx(hKey, szValue, REG_SZ, szData, unsigned(StrLength(szData) + 1)) == ERROR_SUCCESS;
}

int RegGetString(HKEY hKey, const char* szValue, std::string* pData) {
  CDE_ASSERT(hKey != NULL);
  CDE_ASSERT(szValue != NULL);
  CDE_ASSERT(pData != NULL);
  pData->clear();
  unsigned type = REG_NONE, size = 0;
  // Two queries: the first only learns the size, which includes the terminating null; size 0 is
  // refused so that size - 1 cannot underflow.
  if (RegQueryValueEx(hKey, szValue, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0) return 0;
  std::string data(size, '\0');
  if (RegQueryValueEx(hKey, szValue, &type, data.data(), &size) != ERROR_SUCCESS || type != REG_SZ || size == 0) return 0;
  // Drops the terminator: a 6-byte "hello" value becomes a 5-character string.
  data.resize(size - 1);
  *pData = data;
  return 1;
}

int RegDeleteValue(HKEY hKey, const char* szValue) {
  CDE_ASSERT(hKey != NULL);
  CDE_ASSERT(szValue != NULL);
  long r = RegDeleteValueA(hKey, szValue);
  // A value that is already missing counts as deleted.
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

int RegDeleteKeyIfEmpty(HKEY hRoot, const char* szSubkey) {
  CDE_ASSERT(hRoot != NULL);
  CDE_ASSERT(szSubkey != NULL);
  HKEY key = nullptr;
  long r = RegOpenKeyEx(hRoot, szSubkey, KEY_READ, &key);
  // A missing key counts as success; any other open error fails.
  if (r == ERROR_FILE_NOT_FOUND) return 1;
  if (r != ERROR_SUCCESS) return 0;
  unsigned subkeys = 0;
  r = RegQueryInfoKey(key, &subkeys);
  RegClose(key);
  // Only subkeys are counted, so a key that still holds values is deleted too; the key is closed
  // before the delete is tried.
  if (r != ERROR_SUCCESS || subkeys > 0) return 0;
  return RegDeleteKey(hRoot, szSubkey) == ERROR_SUCCESS;
}

int CreateShellLink(const char* szLink, const char* szTarget, const char* szWorkDir, const char* szArgs) {
  CDE_ASSERT(szLink != NULL);
  CDE_ASSERT(szTarget != NULL);
  CDE_ASSERT(szWorkDir != NULL);
  CDE_ASSERT(szArgs != NULL);
  // The entry shows its program's icon: the picture beside the program.
  std::string icon = std::string(szTarget) + SetupIconSuffix;
  if (!PathExists(icon.c_str())) icon.clear();
  return CreateDesktopEntry(AnsiToUtf8(szLink).c_str(), AnsiToUtf8(szTarget).c_str(), AnsiToUtf8(szWorkDir).c_str(),
                            AnsiToUtf8(szArgs).c_str(), AnsiToUtf8(icon.c_str()).c_str());
}
