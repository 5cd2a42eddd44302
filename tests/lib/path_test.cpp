/*
 * Exercises CdePATH, a path string that normalises its text when it is constructed, copied or
 * assigned, along with the global program and auxiliary directory settings. Normalising trims
 * whitespace around the slash-separated parts and drops repeated and trailing slashes. Append,
 * Insert and Delete edit the raw text and leave normalising to the next copy or assignment. A path
 * longer than 255 characters keeps its first 255 and carries a too-long flag, which copies and
 * name edits keep.
 */
#include "lib/path.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Reads the exact stored bytes, trailing blanks included.
std::string S(const CdePATH& p) { return static_cast<const char*>(p); }

TEST(Path, AssignmentNormalises) {
  // Blanks inside a name are kept, tabs count as whitespace, and only a lone trailing dot goes:
  // 'name.' loses it, while 'a..' and 'dir/.' keep theirs.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  /  opt /  my  dir  / file . x  ", "/opt/my  dir/file . x"},
      {"/ dir", "/dir"},
      {"dir\t/x", "dir/x"},
      {"/dir/", "/dir"},
      {"/", "/"},
      {"//", "/"},
      {" / ", "/"},
      {"name.", "name"},
      {"dir/.", "dir/."},
      {"a..", "a.."},
      {"../", ".."},
      {".", "."},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    CdePATH p(c.in);
    EXPECT_EQ(S(p), c.out) << '"' << c.in << '"';
    EXPECT_FALSE(p.IsTooLong());
    // Assigning the path its own text must change nothing, so normalising twice gives the same
    // result as once.
    p = static_cast<const char*>(p);  // normalising again changes nothing
    EXPECT_EQ(S(p), c.out);
  }
}

// Only a dot inside the final name starts an extension, not one that leads the name, and 'a..b'
// yields none.
TEST(Path, ExtensionParts) {
  const struct {
    const char* path;
    const char* ext;
  } cases[] = {
      {"archive.tar.gz", "gz"}, {".hidden", ""}, {"dir.x/file", ""}, {"/Katalogy/.StavPrv.arc", "arc"},
      {"/Katalogy/.Modely", ""}, {"a..b", ""}, {"Modely/x.GIM", "GIM"}, {"/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(S(CdePATH(c.path).GetExt()), c.ext) << c.path;

  const CdePATH model("Modely/Strahler 1.GIM");
  // HasExt ignores case and a leading blank and dot in its argument, and accepts '?', but it must
  // cover the whole extension.
  EXPECT_TRUE(model.HasExt("gim"));
  EXPECT_TRUE(model.HasExt(" .gim"));
  EXPECT_TRUE(model.HasExt("g?m"));
  EXPECT_FALSE(model.HasExt("gi"));
  EXPECT_FALSE(CdePATH("Modely/gim").HasExt("gim"));
}

// AddExt leaves a blank path and the root alone; RemoveExt keeps a dot that leads the name and
// leaves the blank before the removed dot for the next copy to trim.
TEST(Path, ExtensionChanges) {
  const struct {
    const char* path;
    void (*op)(CdePATH&);
    const char* out;
  } cases[] = {
      {"model", [](CdePATH& p) { p.AddExt("gim"); }, "model.gim"},
      {"model", [](CdePATH& p) { p.AddExt("  .gim"); }, "model.gim"},
      {"", [](CdePATH& p) { p.AddExt("gim"); }, ""},
      {"/", [](CdePATH& p) { p.AddExt("gim"); }, "/"},
      {"model", [](CdePATH& p) { p.AddExt(""); }, "model"},
      {"a.tar.gz", [](CdePATH& p) { p.RemoveExt(); }, "a.tar"},
    {"x .txt", [](CdePATH& p) { p.RemoveExt(); }, "x "},
    {"x .txt", [](CdePATH& p) { p.RemoveExt(); p = CdePATH(p); }, "x"},
      {".arc", [](CdePATH& p) { p.RemoveExt(); }, ".arc"},
      {"a.b.c", [](CdePATH& p) { p.ChangeExt("x"); }, "a.b.x"},
      {"doc", [](CdePATH& p) { p.ChangeExt("bak"); }, "doc.bak"},
      {"a.b", [](CdePATH& p) { p.DefaultExt("x"); }, "a.b"},
      {"a", [](CdePATH& p) { p.DefaultExt("x"); }, "a.x"},
  };
  for (const auto& c : cases) {
    CdePATH p(c.path);
    c.op(p);
    EXPECT_EQ(S(p), c.out) << c.path;
  }
}

TEST(Path, NameParts) {
  EXPECT_EQ(S(CdePATH("/opt/ard/Ardenta").GetName()), "Ardenta");
  EXPECT_EQ(S(CdePATH("Ardenta").GetName()), "Ardenta");
  EXPECT_EQ(S(CdePATH("/").GetName()), "");
  // The root has no name, so even '*' fails.
  EXPECT_TRUE(CdePATH("/a/Model.GIM").HasName("model.gim"));
  EXPECT_TRUE(CdePATH("/a/Model.GIM").HasName("*.gim"));
  EXPECT_FALSE(CdePATH("/").HasName("*"));

  // RemoveName keeps the root slash; AddName adds a separating slash only where one is needed and
  // trims its argument.
  const struct {
    const char* path;
    void (*op)(CdePATH&);
    const char* out;
  } cases[] = {
      {"/x.exe", [](CdePATH& p) { p.RemoveName(); }, "/"},
      {"x", [](CdePATH& p) { p.RemoveName(); }, ""},
      {"/opt/ard/prog", [](CdePATH& p) { p.RemoveName(); }, "/opt/ard"},
      {"/", [](CdePATH& p) { p.RemoveName(); }, "/"},
      {"/prog", [](CdePATH& p) { p.AddName("Modely"); }, "/prog/Modely"},
      {"", [](CdePATH& p) { p.AddName("x"); }, "x"},
      {"/", [](CdePATH& p) { p.AddName("x"); }, "/x"},
      {"/a", [](CdePATH& p) { p.AddName(" b c "); }, "/a/b c"},
      {"/a", [](CdePATH& p) { p.AddName("Katalogy/.StavPrv.arc"); }, "/a/Katalogy/.StavPrv.arc"},
      {"/a/b.sc1", [](CdePATH& p) { p.ChangeName("c.sc1"); }, "/a/c.sc1"},
      {"/b.sc1", [](CdePATH& p) { p.ChangeName("c.sc1"); }, "/c.sc1"},
  };
  for (const auto& c : cases) {
    CdePATH p(c.path);
    c.op(p);
    EXPECT_EQ(S(p), c.out) << c.path;
  }
}

TEST(Path, RootAndPrimitives) {
  EXPECT_TRUE(CdePATH("/a").IsRooted());
  EXPECT_FALSE(CdePATH("a/b").IsRooted());
  CdePATH p("a");
  p.MakeRooted();
  EXPECT_EQ(S(p), "/a");
  p.MakeUnrooted();
  EXPECT_EQ(S(p), "a");
  p.Append("bc/ ");  // no normalising
  EXPECT_EQ(S(p), "abc/ ");
  // Copying and assigning both normalise, so they drop the '/ ' that Append left in p.
  CdePATH copied(p), assigned;
  assigned = p;
  EXPECT_EQ(S(copied), "abc");  // a copy is normalised again
  EXPECT_EQ(S(assigned), "abc");
  p.Insert("X", 1);
  EXPECT_EQ(S(p), "aXbc/ ");
  p.Delete(4, 2);
  EXPECT_EQ(S(p), "aXbc");
  p.Delete(10, 1);
  EXPECT_EQ(S(p), "aXbc");
  EXPECT_TRUE(CdePATH("  ").IsBlank());
  p.Clear();
  EXPECT_TRUE(p.IsBlank());
}

TEST(Path, CaseOperations) {
  CdePATH p("Dir/\xC4rger.GIM");  // Windows-1252 A-umlaut
  // Accented Windows-1252 letters change case too; Capitalize raises the first letter of each
  // slash-separated part and lowers the rest.
  p.ToLower();
  EXPECT_EQ(S(p), "dir/\xE4rger.gim");
  p.ToUpper();
  EXPECT_EQ(S(p), "DIR/\xC4RGER.GIM");
  CdePATH q("hALLo/wELT x.SC1");
  q.Capitalize();
  EXPECT_EQ(S(q), "Hallo/Welt x.sc1");
}

// 'ab*bc' fails on 'ABC' because its two fixed pieces would have to overlap.
TEST(Path, WildcardMatchCoversTheWholeTextWithoutCase) {
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"ABC", "a?c", true},   {"ABC", "bc", false},       {"ABC", "*c", true},
      {"ABC", "a*b*c", true}, {"ABC", "ab*bc", false},    {"x.GIM", "*.gim", true},
      {"", "*", true},        {"", "", true},             {"abc", "a*", true},
      {"abc", "*x*", false},  {"aXbXc", "a*X*c", true},   {"ab", "abc", false},
      {"abcd", "a*c", false}, {"\xC4rger", "\xE4*", true}, {"abab", "*ab*ab", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CdePATH::Match(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(Path, NameBeyondTheLimitIsMarkedNotCutSilently) {
  const std::string long300(300, 'a');
  // Only assigning a short text clears the flag.
  CdePATH p(long300.c_str());
  EXPECT_EQ(S(p), long300.substr(0, 255));
  EXPECT_TRUE(p.IsTooLong());
  CdePATH copy(p), assigned;
  assigned = p;
  EXPECT_TRUE(copy.IsTooLong());
  EXPECT_TRUE(assigned.IsTooLong());
  p.RemoveName();  // a cut name stays refused whatever is done with it
  EXPECT_TRUE(p.IsTooLong());
  p = "/short";
  EXPECT_FALSE(p.IsTooLong());

  const std::string dir = "/" + std::string(250, 'd');
  CdePATH q(dir.c_str());
  EXPECT_FALSE(q.IsTooLong());
  // 251 characters plus '/Katalogy' make 260, past 255.
  q.AddName("Katalogy");
  EXPECT_TRUE(q.IsTooLong());

  CdePATH r(std::string(255, 'r').c_str());
  EXPECT_FALSE(r.IsTooLong());
  // Raw edits set the flag too: Append makes 256 characters, and Insert keeps the first 255, which
  // drops the last 's'.
  r.Append("s");
  EXPECT_TRUE(r.IsTooLong());
  CdePATH s(std::string(255, 's').c_str());
  s.Insert("x", 0);
  EXPECT_TRUE(s.IsTooLong());
  EXPECT_EQ(S(s), "x" + std::string(254, 's'));

  // Blanks that normalising drops do not count against the limit.
  const std::string padded = std::string(100, ' ') + "/" + std::string(200, 'b');
  CdePATH t(padded.c_str());
  EXPECT_FALSE(t.IsTooLong());
  // The 100 blanks go, leaving '/' and 200 'b's: 201 characters, under the limit.
  EXPECT_EQ(S(t).size(), 201u);
}

// Only the root keeps a trailing slash; CdeSetAuxDir drops one as well.
TEST(Path, ProgramDirectoryKeepsCaseWithoutTrailingSlash) {
  const struct {
    const char* program;
    const char* dir;
    const char* name;
  } cases[] = {
      {"/opt/Ardenta Suite/Ardenta", "/opt/Ardenta Suite", "Ardenta"},
      {"/Ardenta", "/", "Ardenta"},
      {"/home/U/.local/share/Ardenta/Ardenta", "/home/U/.local/share/Ardenta", "Ardenta"},
  };
  for (const auto& c : cases) {
    CdeSetProgramPath(c.program);
    EXPECT_STREQ(CdeGetProgramDir(), c.dir);
    EXPECT_STREQ(CdeGetProgramName(), c.name);
  }
  CdeSetAuxDir("/Tmp/X/");
  EXPECT_STREQ(CdeGetAuxDir(), "/Tmp/X");
}

// The 301-character directory is stored whole, not cut to 255, so any path built from it is
// flagged too long.
TEST(Path, LongProgramDirectoryIsKeptWholeSoPathsFromItAreRefused) {
  const std::string dir = "/" + std::string(300, 'p');
  CdeSetProgramPath((dir + "/Ardenta").c_str());
  EXPECT_EQ(std::string(CdeGetProgramDir()), dir);
  CdePATH catalogs(CdeGetProgramDir());
  catalogs.AddName("Katalogy");
  EXPECT_TRUE(catalogs.IsTooLong());
}

}  // namespace
