// A temporary home for tests of Setup, Remove and the platform's user folders:
// a fresh folder with home/ (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME point below it,
// user-dirs.dirs names home/Dokumente) and medium/. Every variable is checked
// to lie below the temporary folder before a test touches anything, since
// these tests delete files and run as root. The folder goes at the end,
// removed without following links.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

class TempHome {
 public:
  // homeName: the home folder's name below the temporary folder, in UTF-8.
  explicit TempHome(const std::string& homeName = "home") {
    char tmpl[] = "/tmp/ardenta-setup-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (made == nullptr) std::abort();
    root = made;
    home = root + "/" + homeName;
    medium = root + "/medium";
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/Dokumente");
    std::filesystem::create_directories(medium);
    Write(home + "/.config/user-dirs.dirs", "# written by the test\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      std::string v = std::getenv(var);
      if (v.compare(0, root.size() + 1, root + "/") != 0) std::abort();
    }
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);  // does not follow links
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  std::string Data() const { return home + "/.local/share"; }
  std::string Program() const { return Data() + "/Ardenta"; }
  std::string Apps() const { return Data() + "/applications"; }
  std::string Registry() const { return home + "/.config/registry/HKEY_CURRENT_USER"; }

  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }
  // Every path below dir, relative, sorted.
  static std::vector<std::string> Tree(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      out.push_back(it->path().lexically_relative(dir).string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Every path below dir (links not followed) with its kind and its content or
  // link target, leaving out the subtree `skip`: to check byte for byte that
  // nothing there changed.
  static std::map<std::string, std::string> Snapshot(const std::string& dir, const std::string& skip = "") {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::string path = it->path().string();
      if (!skip.empty() && (path == skip || path.compare(0, skip.size() + 1, skip + "/") == 0)) {
        if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
        continue;
      }
      if (it->is_symlink()) out[path] = "link " + std::filesystem::read_symlink(it->path()).string();
      else if (it->is_directory()) out[path] = "folder";
      else if (!it->is_regular_file()) out[path] = "other";  // a pipe is never opened
      else out[path] = "file " + Read(path);
    }
    return out;
  }

  std::string root, home, medium;
};
