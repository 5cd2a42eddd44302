/*
 * Holds a path as a fixed-size text and edits it by extension, by name and by root. Most edits
 * copy the text into a std::string, change it and store it back through StoreText, which
 * normalises when asked and marks the path too long when it must cut the text. Append, Insert,
 * Delete and RemoveName store without normalising, while copies and Normalize normalise again.
 * Match compares text with patterns using "*" and "?", ignoring case. The program's directory,
 * program name and auxiliary directory are kept here as well.
 */
#include "lib/path.h"
#include "lib/charstr.h"
#include "lib/exception.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t kMaxLen = CdeMAXPATH - 1;

bool IsBlankChr(char c) { return (ChrClass(c) & CHR_SPACE) != 0; }

// Drops blanks at both ends of every component, then a trailing "/" (not the root)
// and a trailing "." that follows neither "/" nor ".".
void NormalizeText(std::string& s) {
  // Example: "  a / b.  /" gives the components "a", "b." and "", so "a/b./", then "a/b." and
  // finally "a/b". "/" and "a/.." stay unchanged.
  std::string out;
  out.reserve(s.size());
  size_t start = 0;
  for (;;) {
    size_t end = s.find('/', start);
    size_t last = end == std::string::npos ? s.size() : end;
    size_t a = start, b = last;
    while (a < b && IsBlankChr(s[a])) ++a;
    while (b > a && IsBlankChr(s[b - 1])) --b;
    out.append(s, a, b - a);
    if (end == std::string::npos) break;
    out += '/';
    start = end + 1;
  }
  if (out.size() >= 2 && out.back() == '/') out.pop_back();
  if (out.size() >= 2 && out.back() == '.') {
    const char before = out[out.size() - 2];
    if (before != '/' && before != '.') out.pop_back();
  }
  s.swap(out);
}

// Position of the dot that starts the extension, or npos.
size_t ExtDot(const char* s) {
  const char* slash = std::strrchr(s, '/');
  const char* dot = std::strrchr(s, '.');
  // ".profile" and "a/b" have no extension; in "a.b.c" the last dot wins and the extension is "c".
  if (!dot || (slash && dot < slash) || dot == s) return std::string::npos;
  if (dot[-1] == '/' || dot[-1] == '.') return std::string::npos;
  return static_cast<size_t>(dot - s);
}

const char* NameOf(const char* s) {
  const char* slash = std::strrchr(s, '/');
  return slash ? slash + 1 : s;
}

// Cuts the last component; a root "/" stays.
void RemoveNameText(std::string& s) {
  // Example: "a/b" becomes "a", "/b" becomes "/" and "b" becomes empty; a text ending in "/" has
  // no name and is left unchanged.
  if (s.empty() || s.back() == '/') return;
  const size_t slash = s.rfind('/');
  if (slash == std::string::npos)
    s.clear();
  else
    s.resize(slash == 0 ? 1 : slash);
}

const char* SkipBlanks(const char* s) {
  while (*s && IsBlankChr(*s)) ++s;
  return s;
}

// Whether seg matches s at pos, "?" matching any one character.
bool SegmentAt(const char* s, const std::string& seg, size_t pos) {
  // Callers keep pos plus the segment's length within s.
  for (size_t i = 0; i < seg.size(); ++i)
    if (seg[i] != '?' && ChrLower(seg[i]) != ChrLower(s[pos + i])) return false;
  return true;
}

std::string programDir, programName, auxDir;

}  // namespace

// ---- value and text ----

CdePATH::CdePATH() : text{}, tooLong(false) {}

CdePATH::CdePATH(const char* s) : text{}, tooLong(false) { *this = s; }

// A copy is normalised again (the primitives may have left the text unnormalised);
// a path marked too long stays marked.
CdePATH::CdePATH(const CdePATH& p) : tooLong(p.tooLong) {
  std::memcpy(text, p.text, sizeof text);
  Normalize();
}

CdePATH& CdePATH::operator=(const CdePATH& p) {
  std::memmove(text, p.text, sizeof text);
  tooLong = p.tooLong;
  Normalize();
  return *this;
}

// Stores s (normalised first when asked); what does not fit marks the path too long.
static void StoreText(char* text, bool& tooLong, std::string s, bool normalize) {
  if (normalize) NormalizeText(s);
  // StoreText never clears tooLong; Clear and the assignments reset it.
  if (s.size() > kMaxLen) {
    s.resize(kMaxLen);
    tooLong = true;
  }
  std::memcpy(text, s.c_str(), s.size() + 1);
}

CdePATH& CdePATH::operator=(const char* s) {
  CDE_ASSERT(s != NULL);
  std::string t(s);
  tooLong = false;
  StoreText(text, tooLong, t, true);
  return *this;
}

void CdePATH::Clear() {
  text[0] = '\0';
  tooLong = false;
}

void CdePATH::ToLower() { StrLower(text); }

void CdePATH::ToUpper() { StrUpper(text); }

// Example: "my DOCS/readme.TXT" becomes "My docs/Readme.txt"; blanks inside a component do not
// start it again.
void CdePATH::Capitalize() {
  bool first = true;  // the first non-blank character of a component is still to come
  for (char* p = text; *p; ++p) {
    if (*p == '/') {
      first = true;
    } else if (first) {
      if (!IsBlankChr(*p)) {
        *p = ChrUpper(*p);
        first = false;
      }
    } else {
      *p = ChrLower(*p);
    }
  }
}

// ---- extension ----

CdePATH CdePATH::GetExt() const {
  const size_t dot = ExtDot(text);
  return dot == std::string::npos ? CdePATH() : CdePATH(text + dot + 1);
}

bool CdePATH::HasExt(const char* pattern) const {
  const size_t dot = ExtDot(text);
  if (dot == std::string::npos) return false;
  // Blanks and one leading dot are dropped from the pattern, so " .t?t" matches the extension of
  // "notes.TXT".
  const char* p = SkipBlanks(pattern);
  if (*p == '.') ++p;
  return Match(text + dot + 1, p);
}

void CdePATH::RemoveExt() {
  const size_t dot = ExtDot(text);
  if (dot != std::string::npos) text[dot] = '\0';
}

void CdePATH::AddExt(const char* ext) {
  std::string t(text);
  // Nothing is added to an empty path or to one ending in "/" or ".", yet the text is still stored
  // normalised. "doc" with "txt" or ".txt" gives "doc.txt".
  if (!t.empty() && t.back() != '/' && t.back() != '.') {
    const char* e = SkipBlanks(ext);
    if (*e != '.') t += '.';
    t += e;
  }
  StoreText(text, tooLong, t, true);
}

void CdePATH::ChangeExt(const char* ext) {
  RemoveExt();
  AddExt(ext);
}

void CdePATH::DefaultExt(const char* ext) {
  if (ExtDot(text) == std::string::npos) AddExt(ext);
}

// ---- name ----

CdePATH CdePATH::GetName() const { return CdePATH(NameOf(text)); }

bool CdePATH::HasName(const char* pattern) const {
  const char* name = NameOf(text);
  return *name != '\0' && Match(name, pattern);
}

void CdePATH::RemoveName() {
  std::string t(text);
  RemoveNameText(t);
  StoreText(text, tooLong, t, false);
}

void CdePATH::AddName(const char* name) {
  std::string t(text);
  // The slash goes in only after a nonempty text, so an empty path takes the bare name.
  if (!t.empty() && t.back() != '/') t += '/';
  t += name;
  StoreText(text, tooLong, t, true);
}

void CdePATH::ChangeName(const char* name) {
  // Example: "a/b.txt" with "c" becomes "a" and then "a/c".
  RemoveName();
  AddName(name);
}

// ---- root ----

bool CdePATH::IsRooted() const { return text[0] == '/'; }

void CdePATH::MakeRooted() { Insert("/", 0); }

void CdePATH::MakeUnrooted() {
  if (text[0] == '/') Delete(0, 1);
}

// ---- primitives ----

void CdePATH::Append(const char* s) { StoreText(text, tooLong, std::string(text) + s, false); }

void CdePATH::Insert(const char* s, int pos) {
  std::string t(text);
  // pos is clamped to the text: a position below 0 inserts at the start, and one past the end
  // appends.
  const size_t at = pos < 0 ? 0 : (static_cast<size_t>(pos) > t.size() ? t.size() : pos);
  t.insert(at, s);
  StoreText(text, tooLong, t, false);
}

void CdePATH::Delete(int pos, int n) {
  std::string t(text);
  if (pos < 0 || n <= 0 || static_cast<size_t>(pos) >= t.size()) return;
  t.erase(pos, n);
  StoreText(text, tooLong, t, false);
}

// The text is copied into a std::string before StoreText writes it back, so the source is not
// overwritten while it is being read.
void CdePATH::Normalize() { StoreText(text, tooLong, text, true); }

bool CdePATH::Match(const char* s, const char* pattern) {
  // The pattern goes through CdePATH, so it is normalised, with its blanks trimmed, before it is
  // split at each "*".
  const CdePATH pat(pattern);
  std::vector<std::string> segs(1);
  for (const char* p = pat.text; *p; ++p) {
    if (*p == '*')
      segs.emplace_back();
    else
      segs.back() += *p;
  }
  const size_t len = std::strlen(s);
  // Without a "*" the whole text must match: "t?t" matches "TXT" but not "TEXT".
  if (segs.size() == 1) return segs[0].size() == len && SegmentAt(s, segs[0], 0);

  const std::string& first = segs.front();
  const std::string& last = segs.back();
  // The first segment is pinned to the start and the last to the end, and the two may not overlap,
  // so "a*a" fails on "a".
  if (first.size() + last.size() > len) return false;
  if (!SegmentAt(s, first, 0)) return false;
  const size_t tail = len - last.size();  // where the last segment must stand
  if (!SegmentAt(s, last, tail)) return false;
  size_t from = first.size();
  // Middle segments take, in order, their leftmost fit between the two ends, which leaves the most
  // room for the rest. "re*me*.txt" on "readme.txt" puts "me" at 4, before ".txt" at 6.
  for (size_t i = 1; i + 1 < segs.size(); ++i) {
    const std::string& seg = segs[i];
    bool found = false;
    for (size_t at = from; at + seg.size() <= tail; ++at) {
      if (SegmentAt(s, seg, at)) {
        from = at + seg.size();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// ---- the program directory ----

void CdeSetProgramPath(const char* path) {
  CDE_ASSERT(path != NULL);
  // Example: "/opt/app/run" gives the name "run" and the directory "/opt/app".
  std::string t(path);
  NormalizeText(t);
  programName = NameOf(t.c_str());
  RemoveNameText(t);
  programDir = t;
}

// The pointer stays valid until the next CdeSetProgramPath.
const char* CdeGetProgramDir() { return programDir.c_str(); }

const char* CdeGetProgramName() { return programName.c_str(); }

void CdeSetAuxDir(const char* dir) {
  CDE_ASSERT(dir != NULL);
  auxDir = dir;
  NormalizeText(auxDir);
}

const char* CdeGetAuxDir() { return auxDir.c_str(); }
