// Carrying the kept entries of an earlier installation into the new one.
#include "setup/ker/carryover.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "setup/ker/runstep.h"
#include "setup/ker/sysname.h"
#include "setup/ker/utils.h"

namespace {

// Depth counts from the top folder, whose own entries are depth 0; a folder at depth 99 is neither
// walked into nor copied.
constexpr int kLevels = 100;

// O_NOFOLLOW with O_DIRECTORY makes a link in the last place fail instead of being followed, so
// only real folders open.
int OpenDir(int at, const char* name) { return openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

// The folder rel below the open folder root, never through a link; missing
// folders are made when make. -1 when it cannot be had.
int OpenBelow(int root, const std::string& rel, bool make) {
  // Works on a duplicate so the caller's root stays open; each part is opened relative to the
  // last, so no part of rel is resolved through a link. rel "" returns just the duplicate, and
  // "a/b" opens a, then b.
  int fd = dup(root);
  for (std::size_t at = 0; fd >= 0 && at < rel.size();) {
    std::size_t end = rel.find('/', at);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(at, end - at);
    int next = OpenDir(fd, part.c_str());
    // Only a missing part is made; a part that exists as a file or a link stays an error (-1).
    if (next < 0 && make && errno == ENOENT) {
      SetupStep("carry");
      if (mkdirat(fd, part.c_str(), 0777) == 0) next = OpenDir(fd, part.c_str());
    }
    close(fd);
    fd = next;
    // at moves past the slash; at the last part end is rel.size(), so at passes the size and the
    // loop ends.
    at = end + 1;
  }
  return fd;
}

std::string Join(const std::string& rel, const char* name) { return rel.empty() ? name : rel + "/" + name; }

// The names of a folder, read before anything below it changes.
bool Names(int dir, std::vector<std::string>& out) {
  // fdopendir takes over its descriptor and closedir closes it, so the list gets its own duplicate
  // and dir stays open for the caller.
  int fd = dup(dir);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (d == nullptr) {
    if (fd >= 0) close(fd);
    return false;
  }
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) out.push_back(e->d_name);
  closedir(d);
  return true;
}

// Lets what is not a folder at name in dst make way.
bool MakeWay(int dst, const char* name) {
  struct stat st;
  // A missing name counts as way made; any other stat failure refuses. A folder is never removed
  // here, so a folder in the way fails.
  if (fstatat(dst, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  SetupStep("carry");
  return unlinkat(dst, name, 0) == 0;
}

bool CopyBytes(int src, int dst, const char* name, const struct stat& st) {
  int in = openat(src, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL needs the name free, as MakeWay has just left it; fchmod below sets the permission bits
  // again past the umask, and futimens copies the access and modification times.
  int out = openat(dst, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
  bool ok = out >= 0;
  char buf[16384];
  // read returning 0 ends the loop; a short write counts as a failure, not a retry.
  for (ssize_t n; ok && (n = read(in, buf, sizeof buf)) != 0;)
    ok = n > 0 && write(out, buf, std::size_t(n)) == n;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ok = ok && fchmod(out, st.st_mode & 07777) == 0 && futimens(out, times) == 0;
  if (out >= 0 && close(out) != 0) ok = false;
  close(in);
  // A partly written copy is removed, so a failure leaves nothing at name.
  if (!ok && out >= 0) unlinkat(dst, name, 0);
  return ok;
}

// Takes over the entry rel whole; *failed is the entry that could not be.
bool CopyEntry(int from, int to, const std::string& rel, int depth, std::string* failed) {
  // rel "a/b/.x" splits into parent "a/b" and leaf ".x"; rel ".x" gives parent "" and leaf ".x".
  std::size_t slash = rel.rfind('/');
  std::string parent = slash == std::string::npos ? std::string() : rel.substr(0, slash);
  std::string leaf = slash == std::string::npos ? rel : rel.substr(slash + 1);
  const char* name = leaf.c_str();
  int src = OpenBelow(from, parent, false);
  // The source's parent is opened without making anything; only then are the destination's folders
  // made, so a source that cannot be reached leaves nothing new.
  int dst = src >= 0 ? OpenBelow(to, parent, true) : -1;
  struct stat st;
  bool ok = dst >= 0 && fstatat(src, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  bool folder = ok && S_ISDIR(st.st_mode);
  if (ok && S_ISREG(st.st_mode)) {
    ok = MakeWay(dst, name);
    SetupStep("carry");
    // A hard link shares the file with the earlier installation; where the link is refused, for
    // instance across file systems, the bytes are copied.
    ok = ok && (linkat(src, name, dst, name, 0) == 0 || CopyBytes(src, dst, name, st));
  } else if (ok && S_ISLNK(st.st_mode)) {
    // A link's st_size is its target's length; two bytes more leave room for the closing zero and
    // let a target that has grown since show as n reaching size - 1, which is refused.
    std::vector<char> target(std::size_t(st.st_size) + 2);
    ssize_t n = readlinkat(src, name, target.data(), target.size());
    ok = n >= 0 && std::size_t(n) < target.size() - 1 && MakeWay(dst, name);
    if (ok) {
      target[std::size_t(n)] = '\0';
      SetupStep("carry");
      ok = symlinkat(target.data(), dst, name) == 0;
    }
  } else if (folder) {
    struct stat there;
    // An existing folder at name is reused and its entries are merged into it; anything else there
    // makes way first.
    if (fstatat(dst, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(there.st_mode)) ok = MakeWay(dst, name);
    if (ok && fstatat(dst, name, &there, AT_SYMLINK_NOFOLLOW) != 0) {
      SetupStep("carry");
      // Made 0700 so it can be filled; its own mode is set after its entries.
      ok = mkdirat(dst, name, 0700) == 0;
    }
  } else {
    ok = false;  // neither a file, a folder nor a link
  }
  // The source folder is opened before src closes, by its name inside that same parent.
  int sub = folder && ok ? OpenDir(src, name) : -1;
  if (src >= 0) close(src);
  if (dst >= 0) close(dst);
  // A folder at depth 99 fails whole instead of being copied in part.
  if (!ok || (folder && sub < 0) || (folder && depth >= kLevels - 1)) {
    if (sub >= 0) close(sub);
    *failed = rel;
    return false;
  }
  if (!folder) return true;
  std::vector<std::string> names;
  ok = Names(sub, names);
  close(sub);
  if (!ok) {
    *failed = rel;
    return false;
  }
  // Each child reopens its path from from and to by name.
  for (const std::string& n : names)
    if (!CopyEntry(from, to, Join(rel, n.c_str()), depth + 1, failed)) return false;
  // Its own mode last, as it may forbid writing into it.
  int made = OpenBelow(to, parent, false);
  SetupStep("carry");
  ok = made >= 0 && fchmodat(made, name, st.st_mode & 07777, 0) == 0;
  if (made >= 0) close(made);
  if (!ok) *failed = rel;
  return ok;
}

// Walks the folders whose names do not start with "." and takes over the
// entries whose names do.
bool Walk(int from, int to, int dir, const std::string& rel, int depth, std::string* failed) {
  std::vector<std::string> names;
  if (!Names(dir, names)) {
    *failed = rel;
    return false;
  }
  for (const std::string& n : names) {
    std::string path = Join(rel, n.c_str());
    // A dot entry is taken over whole, whatever kind it is.
    if (n[0] == '.') {
      if (!CopyEntry(from, to, path, depth, failed)) return false;
      continue;
    }
    struct stat st;
    // Files, links and entries that cannot be looked at among the other names stay behind; only
    // real folders are walked, and none past the level limit.
    if (depth >= kLevels - 1 || fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
      continue;
    int sub = OpenDir(dir, n.c_str());
    bool ok = sub >= 0 && Walk(from, to, sub, path, depth + 1, failed);
    if (sub >= 0) close(sub);
    // A folder that cannot be opened is reported by its own path; a failure deeper down has
    // already set *failed.
    if (sub < 0) *failed = path;
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int CarryOver(const char* szFrom, const char* szTo, std::string* pFailed) {
  CDE_ASSERT(szFrom != NULL);
  CDE_ASSERT(szTo != NULL);
  CDE_ASSERT(pFailed != NULL);
  pFailed->clear();
  // Both paths are converted from the ANSI form to UTF-8; a link in the last place fails the open.
  int from = OpenDir(AT_FDCWD, AnsiToUtf8(szFrom).c_str()), to = OpenDir(AT_FDCWD, AnsiToUtf8(szTo).c_str());
  std::string failed;
  // The walk starts at the top folder itself, with rel empty and depth 0.
  bool ok = from >= 0 && to >= 0 && Walk(from, to, from, "", 0, &failed);
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  if (!ok) {
    char ansi[SETUP_MAXPATH];
    *pFailed = szFrom;
    // failed is a UTF-8 path below szFrom, converted back and appended: szFrom "/opt/app" with
    // failed "data/.cfg" gives "/opt/app/data/.cfg". With no ANSI form, or failed empty (as when
    // either top folder did not open), szFrom alone is reported.
    if (!failed.empty() && AnsiName(ansi, failed.c_str(), SETUP_MAXPATH)) *pFailed += std::string("/") + ansi;
  }
  return ok;
}
