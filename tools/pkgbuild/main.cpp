// pkgbuild: writes the package file from the staged program folder.
//
//   pkgbuild <program folder> <package file> [--plain]
//
// Every entry of the file table is read from the folder in table order; every
// entry is required, so one that the folder lacks or that cannot be packed whole
// (no regular file, unreadable, too large, changed while read) stops the build.
// The package's table records every entry's name and checksum. The package is
// compressed unless --plain is given, and written through a temporary file; a
// package that would not change is left as it is.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "setup/app/filetable.h"
#include "setup/ker/package.h"
#include "setup/ker/pkgtable.h"
#include "tools/pkgbuild/szdd.h"

namespace {

bool Fail(const std::string& what) {
  std::fprintf(stderr, "pkgbuild: %s\n", what.c_str());
  return false;
}

// The entry's header and content.
bool ReadEntry(const std::string& folder, const char* name, std::vector<std::uint8_t>& entry) {
  std::string path = folder + "/" + name;
  PkgEntryHeader h;
  std::vector<std::uint8_t> content;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Fail(path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Fail(path + ": not a regular file");
  if (std::uint64_t(st.st_size) > PKG_MAX_SIZE) return Fail(path + ": too large for a package entry");
  std::ifstream in(path, std::ios::binary);
  content.resize(static_cast<std::size_t>(st.st_size));
  if (!in || !in.read(reinterpret_cast<char*>(content.data()), std::streamsize(content.size())) ||
      in.peek() != std::ifstream::traits_type::eof())
    return Fail(path + ": cannot be read whole");
  if (!(st.st_mode & S_IWUSR)) h.attributes |= PKG_ATTR_READONLY;
  if (st.st_mode & S_IXUSR) h.attributes |= PKG_ATTR_EXECUTABLE;
  h.lastWriteTime = PkgFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  h.lastAccessTime = h.lastWriteTime;
  h.creationTime = h.lastWriteTime;
  h.size = std::uint32_t(content.size());
  unsigned char raw[PKG_HEADER_SIZE];
  PkgEncodeHeader(h, raw);
  entry.assign(raw, raw + PKG_HEADER_SIZE);
  entry.insert(entry.end(), content.begin(), content.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--plain") != 0)) {
    std::fprintf(stderr, "usage: pkgbuild <program folder> <package file> [--plain]\n");
    return 2;
  }
  std::string folder = argv[1], target = argv[2];
  std::vector<std::string> names;
  std::vector<std::vector<std::uint8_t>> entries(static_cast<std::size_t>(InstallFileCount));
  for (int i = 0; i < InstallFileCount; ++i) {
    if (!InstallNameIsSafe(InstallFileTable[i])) return Fail(std::string("unsafe entry name ") + InstallFileTable[i]), 1;
    if (!ReadEntry(folder, InstallFileTable[i], entries[std::size_t(i)])) return 1;
    names.push_back(InstallFileTable[i]);
  }
  std::vector<std::uint8_t> pkg = PkgAssemble(names, entries);
  if (argc == 3) pkg = SzddCompress(pkg, target.empty() ? '_' : target.back());

  std::ifstream old(target, std::ios::binary);
  std::vector<std::uint8_t> before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (old && before == pkg) return 0;

  std::string temp = target + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pkg.data()), std::streamsize(pkg.size()));
  out.close();
  if (!out || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::remove(temp.c_str());
    Fail(target + ": cannot be written");
    return 1;
  }
  return 0;
}
