// Tests of permissions, which root ignores: the process becomes the
// unprivileged user nobody, and the files it works on nobody's.
#pragma once
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr uid_t kNobody = 65534;

// The process becomes nobody when it runs as root; as another user nothing
// changes. False when it could not be done.
inline bool DropToNobody() {
  return geteuid() != 0 ||
         (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody);
}

// The folder tree root becomes nobody's (when run as root) but the entries
// of rootsOwn, which become root's, then the process becomes nobody.
inline bool BecomeNobodyBut(const std::string& root, const std::vector<std::string>& rootsOwn) {
  if (geteuid() != 0) return true;
  bool ok = lchown(root.c_str(), kNobody, kNobody) == 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       ok && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ok = lchown(it->path().c_str(), kNobody, kNobody) == 0;
  for (const std::string& entry : rootsOwn) ok = ok && lchown(entry.c_str(), 0, 0) == 0;
  return ok && !ec && DropToNobody();
}

// The folder tree root becomes nobody's (when run as root), then the process.
inline bool BecomeNobody(const std::string& root) { return BecomeNobodyBut(root, {}); }
