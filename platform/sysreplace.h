// Writing a file by replacement, below the exception scheme: the new content goes
// into a temporary file of a short hidden name beside the file it replaces and is
// renamed over it only when complete, so that a failed write keeps the old file.
// A symbolic link is followed, link by link, to the file it names (which need not
// exist yet); that file is replaced and the link stays. Names are Windows-1252,
// as for the other Sys calls.
#pragma once
#include <string>

// What a failed replacement could not do: make the new file in the target's
// place (the name, its folder or the target refuse it), or write it out.
enum class SysReplaceFailure { None, Create, Write };

// The file that writing name replaces: name itself, or where its symbolic links
// end. Empty when the links do not end or name what Windows-1252 cannot hold.
std::string SysSaveTarget(const char* name);

class SysReplacement {
 public:
  SysReplacement() = default;
  SysReplacement(const SysReplacement&) = delete;
  SysReplacement& operator=(const SysReplacement&) = delete;
  // A temporary file that was not renamed is deleted.
  ~SysReplacement();

  // A new temporary file beside the target of name, with the target's permission
  // bits (else those the process's mask allows), open for writing: its
  // descriptor, which the caller closes. -1 (a Create failure) when the links do
  // not end, the target is something other than a file or one the process may
  // not write, the name is longer than the system takes, or the temporary file
  // cannot be made.
  int Open(const char* name);
  // Flushes the closed temporary file to the disk and renames it over the target;
  // false (a Write failure) when either fails, and the temporary file is gone.
  bool Commit();
  // Deletes the temporary file: the target stays as it was.
  void Discard();
  // Why the last Open or Commit failed; None after a success.
  SysReplaceFailure Failure() const { return failure; }

 private:
  std::string target;  // the file replaced
  std::string temp;    // the temporary file while it exists
  SysReplaceFailure failure = SysReplaceFailure::None;
};
