// The stream file: the tagged stream on a buffered disk file.
//
// Open modes (letters looked for in this order of priority):
//   "o"  an existing file for reading and writing       failure: XFOPEN
//   "r"  an existing file, read only                    failure: XFOPEN
//   "a"  append, creating the file if needed            failure: XFCREATE
//   "c"  create, emptying an existing file              failure: XFCREATE
// Names are Windows-1252 (platform/sysfile converts them for the system).
// A null name opens a new temporary file (mkstemp in $TMPDIR or /tmp), deleted
// when it is closed. A name too long for a CdePATH is refused with the kind of the
// mode. Every failure carries the file name as argument text.
#pragma once
#include "lib/medium.h"
#include "lib/path.h"

#include <cstdint>
#include <cstdio>

class CdeFILE : public CdeMEDIUM {
 public:
  int32_t temporary = 0;  // the open file is deleted when closed
  CdePATH name;           // the file's name while open, "???" while closed
  FILE* f = nullptr;

  CdeFILE();
  // Closes an open file, ignoring failures, and deletes it when temporary.
  ~CdeFILE();
  CdeFILE(const CdeFILE&) = delete;
  CdeFILE& operator=(const CdeFILE&) = delete;

  void Open(const char* fileName, const char* mode);
  void Open(const CdePATH& fileName, const char* mode);
  // Takes over a descriptor open for reading and writing, as a file that is not
  // temporary (guarded; XFCREATE with fileName when it cannot be buffered). On any
  // failure, also one pending at the call, the descriptor is closed. fileName names
  // the file in failures.
  void OpenDescriptor(int fd, const char* fileName);
  // XFWRITE when closing, or deleting a temporary file, fails.
  void Close();
  // True when the file has no further byte. Peek alone cannot tell: it also answers
  // the end tag for a byte of that value.
  bool AtEnd();
  long Tell();
  void Seek(long pos);

  int Peek() override;
  void WriteBlock(const void* blk, int32_t size) override;
  void ReadBlock(void* blk, int32_t size) override;

 private:
  void OpenNamed(const char* given, const CdePATH& path, const char* mode);
  void OpenTemporary();
};
