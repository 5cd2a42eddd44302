// For logo tests: a temporary program directory and logo files written into it
// from metafile bytes, and a picture whose pixels show how it was scaled.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lib/exception.h"
#include "lib/path.h"
#include "tools/logowriter/metawriter.h"
#include "usr/framework/edclogofile.h"

namespace logotest {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 2540 x 1270 frame (an inch by half an inch): left half red, right half blue.
inline MetaWriter::Bytes TwoHalves() {
  MetaWriter::Emf e(2540, 1270);
  e.Select(0x80000008u);  // the stock null pen
  e.Brush(1, 0, kRed).Select(1).Poly(MetaWriter::Emf::POLYGON, {{0, 0}, {1270, 0}, {1270, 1270}, {0, 1270}});
  e.Brush(2, 0, kBlue).Select(2).Poly(MetaWriter::Emf::POLYGON, {{1270, 0}, {2540, 0}, {2540, 1270}, {1270, 1270}});
  return e.Finish(3);
}

inline void Save(const std::string& path, const MetaWriter::Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline MetaWriter::Bytes Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return MetaWriter::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A clean exception state that keeps the report hook a suite has set.
inline void ClearExceptions() {
  void (*hook)() = CdeXs.hook;
  CdeXs = CdeXSTATE{};
  CdeXs.hook = hook;
}

// A fresh program directory for each test; the program "runs" from it.
class LogoDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ardlogoXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    CdeSetProgramPath((dir + "/Ardenta").c_str());
    ClearExceptions();
  }
  void TearDown() override {
    EXPECT_EQ(CdeXs.pending, XNULL);
    ClearExceptions();
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Writes the logo file name around the picture bytes.
  void WriteLogo(const std::string& name, const MetaWriter::Bytes& picture) {
    Save(Path(name + ".pic"), picture);
    WriteLogoFile(Path(name).c_str(), Path(name + ".pic").c_str());
    ASSERT_EQ(CdeXs.pending, XNULL);
    std::filesystem::remove(Path(name + ".pic"));
  }
  // Takes the pending exception; its kind and argument.
  std::pair<std::string, std::string> Take() {
    CdeXKIND kind = CdeXs.pending;
    const char* arg = kind != XNULL ? CdeXArg(kind) : nullptr;
    std::pair<std::string, std::string> out{kind, arg ? arg : ""};
    CdeTake();
    ClearExceptions();
    return out;
  }

  std::string dir;
};

}  // namespace logotest
