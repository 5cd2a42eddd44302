/*
 * Tests CdeREPLACEMENT and CdeSaveTarget. CdeREPLACEMENT writes a CdeFILE into a temporary file
 * beside the target and puts it in place only at Commit, keeping the target's permissions.
 * CdeSaveTarget follows symbolic links to the path that is actually written. Errors surface in the
 * shared CdeXs state, so each test resets it and works in its own temporary directory. A link that
 * cannot be resolved makes Open fail with XFCREATE, naming the path as given.
 */
#include "lib/replacefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/exception.h"

namespace {

namespace fs = std::filesystem;

class Replacement : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
    // mkdtemp fills in the X's and creates the directory, so runs never share files.
    char tmpl[] = "/tmp/ard_replace_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    CdeXs = CdeXSTATE{};
    fs::remove_all(dir);
  }

  std::string In(const std::string& name) const { return dir + "/" + name; }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
  }
};

TEST_F(Replacement, TheOldFileChangesOnlyAtTheCommit) {
  std::ofstream(In("doc")) << "old";
  // Unusual permissions let the test see that the commit carries them over to the new file.
  fs::permissions(In("doc"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  {
    CdeFILE f;
    CdeREPLACEMENT r;
    r.Open(f, In("doc").c_str());
    ASSERT_FALSE(CdeFailed());
    f.WriteInt(7);
    EXPECT_EQ(Get(In("doc")), "old");
    EXPECT_EQ(Names().size(), 2u);  // the temporary file beside it
  }  // given up: the temporary file goes
  EXPECT_EQ(Names(), std::vector<std::string>{"doc"});
  EXPECT_EQ(Get(In("doc")), "old");

  CdeFILE f;
  CdeREPLACEMENT r;
  r.Open(f, In("doc").c_str());
  f.WriteInt(7);
  r.Commit(f);
  ASSERT_FALSE(CdeFailed());
  // The file now holds the 5 bytes written through f instead of the 3 of 'old', and no temporary
  // file is left beside it.
  EXPECT_EQ(Get(In("doc")).size(), 5u);
  EXPECT_EQ(Names(), std::vector<std::string>{"doc"});
  EXPECT_EQ(fs::status(In("doc")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Replacement, LinksAreFollowedToTheirEnd) {
  fs::create_directory(In("sub"));
  // abs points to rel by an absolute path and rel points to sub/real by a relative one, so
  // resolving has to chain both kinds.
  fs::create_symlink("sub/real", In("rel"));
  fs::create_symlink(In("rel"), In("abs"));
  fs::create_symlink("loop", In("loop"));
  EXPECT_EQ(CdeSaveTarget(In("abs").c_str()), In("sub/real"));  // need not exist
  EXPECT_EQ(CdeSaveTarget(In("plain").c_str()), In("plain"));
  // A link that points to itself has no end, so the result is empty.
  EXPECT_EQ(CdeSaveTarget(In("loop").c_str()), "");

  CdeFILE f;
  CdeREPLACEMENT r;
  r.Open(f, In("loop").c_str());
  EXPECT_EQ(CdeXs.pending, XFCREATE);
  EXPECT_EQ(std::string(CdeXArg(XFCREATE)), In("loop"));
}

// Saving into folders with umlauts, also through a link whose target has them;
// a link to a name that Windows-1252 cannot hold is refused, nothing written.
TEST_F(Replacement, SavesUnderUmlautsByteForByteAndRefusesALinkWindows1252CannotHold) {
  fs::create_directory(In("B\xC3\xBCro"));
  std::ofstream(In("B\xC3\xBCro/Halle \xC3\xA4.sc1")) << "old";
  fs::create_symlink("B\xC3\xBCro/Halle \xC3\xA4.sc1", In("link.sc1"));
  // The target is stored on disk in UTF-8 and comes back in Windows-1252 bytes.
  EXPECT_EQ(CdeSaveTarget(In("link.sc1").c_str()), In("B\xFCro/Halle \xE4.sc1"));
  for (const std::string& name : {In("B\xFCro/Halle \xE4.sc1"), In("link.sc1")}) {
    CdeFILE f;
    CdeREPLACEMENT r;
    r.Open(f, name.c_str());
    f.WriteInt(7);
    r.Commit(f);
    ASSERT_EQ(CdeXs.pending, XNULL) << name;
    EXPECT_EQ(Get(In("B\xC3\xBCro/Halle \xC3\xA4.sc1")).size(), 5u) << name;
    // The old content is restored so that the pass through the link starts from the same file.
    std::ofstream(In("B\xC3\xBCro/Halle \xC3\xA4.sc1")) << "old";
  }
  // The file is still found under its UTF-8 name and the link is still a link, so the commit
  // replaced the target and not the link.
  EXPECT_EQ(fs::directory_iterator(In("B\xC3\xBCro"))->path().filename(), "Halle \xC3\xA4.sc1");
  EXPECT_TRUE(fs::is_symlink(In("link.sc1")));

  fs::create_directory(In("\xE6\x97\xA5\xE6\x9C\xAC"));
  fs::create_symlink("\xE6\x97\xA5\xE6\x9C\xAC/x.sc1", In("odd.sc1"));
  // This target's name has characters that Windows-1252 cannot hold, so it resolves to empty and
  // Open fails as it does for the loop.
  EXPECT_EQ(CdeSaveTarget(In("odd.sc1").c_str()), "");
  CdeFILE f;
  CdeREPLACEMENT r;
  r.Open(f, In("odd.sc1").c_str());
  EXPECT_EQ(CdeXs.pending, XFCREATE);
  EXPECT_EQ(std::string(CdeXArg(XFCREATE)), In("odd.sc1"));
  EXPECT_TRUE(fs::is_empty(In("\xE6\x97\xA5\xE6\x9C\xAC"))) << "never written under a changed name";
}

}  // namespace
