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
#include <string>
#include <vector>

class TempHome {
 public:
  TempHome() {
    char tmpl[] = "/tmp/ardenta-setup-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (made == nullptr) std::abort();
    root = made;
    home = root + "/home";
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

  std::string root, home, medium;
};
