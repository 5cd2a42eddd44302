// Mounts for tests, in a child process only (see inchild.h): the process gets
// a mount namespace of its own, so that its mounts go with it and nobody else
// sees them. The tests run as root, who may; a failure is a failure, not a skip.
#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#include <string>

// "" when done, else what failed.
inline std::string OwnMounts() {
  if (unshare(CLONE_NEWNS) != 0) return std::string("[unshare: ") + std::strerror(errno) + "]";
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("[private mounts: ") + std::strerror(errno) + "]";
  return "";
}

// An empty tmpfs on the folder dir: "" when done, else what failed.
inline std::string MountTmpfs(const std::string& dir) {
  if (mount("none", dir.c_str(), "tmpfs", 0, nullptr) != 0)
    return "[mount on " + dir + ": " + std::strerror(errno) + "]";
  return "";
}

// The folder from shown also at the folder dir, as the same folder (a bind
// mount): "" when done, else what failed.
inline std::string MountBind(const std::string& from, const std::string& dir) {
  if (mount(from.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return "[bind on " + dir + ": " + std::strerror(errno) + "]";
  return "";
}

// A read-only overlay on the folder dir showing the folder lower, with the
// empty folder empty below it (without an upper folder overlayfs wants two
// lower ones): its root has lower's folder number on a device of its own, as
// a snapshot has. "" when done, else what failed.
inline std::string MountOverlay(const std::string& lower, const std::string& empty, const std::string& dir) {
  std::string options = "lowerdir=" + lower + ":" + empty;
  if (mount("overlay", dir.c_str(), "overlay", MS_RDONLY, options.c_str()) != 0)
    return "[overlay on " + dir + ": " + std::strerror(errno) + "]";
  return "";
}
