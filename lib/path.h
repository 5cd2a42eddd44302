// File names and the program directory.
//
// CdePATH is a POSIX file name held by value in 256 characters (at most 255 used),
// kept normalised: blanks at both ends of every component are dropped, a trailing
// "/" goes (except the root "/"), and a trailing "." goes unless it follows "/" or
// another ".". The extension is the text after the last "." of the name, unless
// that dot starts the text or follows "/" or ".". Names and extensions match
// without case.
//
// A name that does not fit is never cut silently: the path keeps its first 255
// characters and is marked too long (IsTooLong); file operations refuse such a
// path with the file kind of their operation.
#pragma once

enum { CdeMAXPATH = 256 };

class CdePATH {
 public:
  CdePATH();
  CdePATH(const char* s);
  CdePATH(const CdePATH& p);
  CdePATH& operator=(const char* s);
  CdePATH& operator=(const CdePATH& p);

  operator const char*() const { return text; }
  bool IsBlank() const { return text[0] == '\0'; }
  void Clear();
  // True when a longer name than the limit holds was asked for.
  bool IsTooLong() const { return tooLong; }

  void ToLower();
  void ToUpper();
  void Capitalize();

  // Extension.
  CdePATH GetExt() const;
  bool HasExt(const char* pattern) const;
  void RemoveExt();
  void AddExt(const char* ext);
  void ChangeExt(const char* ext);
  void DefaultExt(const char* ext);

  // Name (the last component).
  CdePATH GetName() const;
  bool HasName(const char* pattern) const;
  void RemoveName();
  void AddName(const char* name);
  void ChangeName(const char* name);

  // Root.
  bool IsRooted() const;
  void MakeRooted();
  void MakeUnrooted();

  // Primitives. Append and Insert do not normalise; positions are clamped to the text.
  void Append(const char* s);
  void Insert(const char* s, int pos);
  void Delete(int pos, int n);
  // Whole-text wildcard match without case: "?" one character, "*" any run.
  static bool Match(const char* s, const char* pattern);
  void Normalize();

 private:
  char text[CdeMAXPATH];
  bool tooLong;
};

// The program's own file name, recorded once at start; case is kept. The
// directory has no trailing "/" (except the root "/"). A directory too long for a
// CdePATH is kept whole, so that a path built from it is marked too long.
void CdeSetProgramPath(const char* path);
const char* CdeGetProgramDir();
const char* CdeGetProgramName();
void CdeSetAuxDir(const char* dir);
const char* CdeGetAuxDir();
