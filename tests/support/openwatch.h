// Whether a file was opened for writing, told by the kernel (inotify reports each
// close as after writing access or not), so that it holds as root, who may write
// any file whatever its permissions.
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) wd_ = inotify_add_watch(fd_, path.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Watching() const { return fd_ >= 0 && wd_ >= 0; }
  // Closes of the file since the watch began: opened only for reading, and opened
  // for writing. The kernel merges a close into an unread one of the same kind, so
  // only whether there was one (> 0) is certain.
  int ReadCloses() { Collect(); return readCloses_; }
  int WriteCloses() { Collect(); return writeCloses_; }

 private:
  void Collect() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if (e->mask & IN_CLOSE_WRITE) ++writeCloses_;
        if (e->mask & IN_CLOSE_NOWRITE) ++readCloses_;
        at += sizeof(inotify_event) + e->len;
      }
    }
  }
  int fd_ = -1;
  int wd_ = -1;
  int readCloses_ = 0;
  int writeCloses_ = 0;
};
