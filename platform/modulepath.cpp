// The program's file name from /proc/self/exe.
#include "platform/modulepath.h"
#include <unistd.h>
#include <cstring>
#include <string>

namespace {
// Set only by SetModuleFileName; while true, GetModuleFileName answers overridePath and does not
// read /proc.
bool overridden = false;
std::string overridePath;
}

int GetModuleFileName(char* path, int size) {
  if (path == nullptr || size <= 0) return 0;
  path[0] = '\0';
  std::string p = overridePath;
  if (!overridden) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return 0;
    p.assign(buf, std::size_t(n));
  }
  // The path plus its terminator must fit: a 20-character path needs size 21 or more, else path is
  // left empty.
  if (p.empty() || p.size() >= std::size_t(size)) return 0;
  std::memcpy(path, p.c_str(), p.size() + 1);
  return int(p.size());
}

void SetModuleFileName(const char* path) {
  overridden = path != nullptr;
  overridePath = path != nullptr ? path : "";
}
