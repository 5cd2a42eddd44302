// Saving a file by replacement (platform/sysreplace inside the exception scheme):
// the new content is written into a temporary file of a short hidden name beside
// the file it replaces, flushed to the disk and renamed over the old file only
// when complete, so that a failed save keeps the old file and any name that opens
// also saves. A symbolic link is followed, link by link, to the file it names
// (which need not exist yet); that file is replaced and the link stays.
#pragma once
#include <string>

#include "lib/exception.h"
#include "lib/file.h"
#include "platform/sysreplace.h"

// The file that saving under name replaces: name itself, or where its symbolic
// links end. Empty when the links do not end or name what Windows-1252 cannot hold.
inline std::string CdeSaveTarget(const char* name) { return SysSaveTarget(name); }

// The kind a failed replacement raises: a new file that could not be made in the
// target's place is the create failure, one that could not be written out the
// write failure. Printing to a file reports its failures the same way.
inline CdeXKIND CdeReplaceFailureKind(SysReplaceFailure failure) {
  return failure == SysReplaceFailure::Create ? XFCREATE : XFWRITE;
}

class CdeREPLACEMENT {
 public:
  CdeREPLACEMENT() = default;
  CdeREPLACEMENT(const CdeREPLACEMENT&) = delete;
  CdeREPLACEMENT& operator=(const CdeREPLACEMENT&) = delete;

  // Guarded. Opens file on a new temporary file beside the target of name, with
  // the target's permission bits (else those the process's mask allows). A name
  // too long for a CdePATH or the system, links that do not end, a target that is
  // no file or one the process may not write, or a temporary file that cannot be
  // made raise XFCREATE with name. Failures of the
  // file later name name too. A temporary file not committed is deleted.
  void Open(CdeFILE& file, const char* name);
  // Guarded. Closes file, flushes the temporary file and renames it over the
  // target; XFWRITE with name when that fails.
  void Commit(CdeFILE& file);

 private:
  std::string name;  // as the caller gave it, for failures
  SysReplacement replacement;
};
