// The program's file name from /proc/self/exe.
#include "platform/modulepath.h"
#include "platform/ansicodec.h"
#include "platform/sysfile.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace {
bool overridden = false;
std::string overridePath;
}

int GetModuleFileName(char* path, int size) {
  if (path == nullptr || size <= 0) return 0;
  path[0] = '\0';
  std::string p;
  if (overridden) {
    if (!Utf8ToAnsi(overridePath.c_str(), p)) return 0;
  } else if (SysReadlink("/proc/self/exe", p) <= 0) {
    return 0;
  }
  if (p.empty() || p.size() >= std::size_t(size)) return 0;
  std::memcpy(path, p.c_str(), p.size() + 1);
  return int(p.size());
}

void SetModuleFileName(const char* path) {
  overridden = path != nullptr;
  overridePath = path != nullptr ? path : "";
}
