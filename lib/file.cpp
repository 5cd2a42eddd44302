#include "lib/file.h"
#include "lib/charstr.h"
#include "lib/message.h"
#include "platform/sysfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kClosedName[] = "???";
}

CdeFILE::CdeFILE() : name(kClosedName) {}

// Not guarded: an fclose failure is ignored, and the name is read for deletion before it is reset.
CdeFILE::~CdeFILE() {
  if (f) {
    std::fclose(f);
    f = nullptr;
    if (temporary) SysUnlink(name);
    temporary = 0;
    name = kClosedName;
  }
}

void CdeFILE::Open(const char* fileName, const char* mode) {
  CDE_ENTER();
  CDE_TRY {
    if (fileName == NULL) {
      Close();
      CDE_CHECK;
      OpenTemporary();
      CDE_CHECK;
    } else {
      // Copied before Close, which resets name; a fileName pointing into name would otherwise
      // change under us.
      const std::string given(fileName);  // fileName may be our own name's text
      const CdePATH path(given.c_str());
      Close();
      CDE_CHECK;
      OpenNamed(given.c_str(), path, mode);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  // Any failure, whether of Close or of the open, leaves the object closed.
  CDE_TREAT {
    f = nullptr;
    temporary = 0;
    name = kClosedName;
  }
  CDE_DONE;
}

void CdeFILE::Open(const CdePATH& fileName, const char* mode) {
  CDE_ENTER();
  CDE_TRY {
    const CdePATH path(fileName);  // fileName may be our own name
    Close();
    CDE_CHECK;
    OpenNamed(path, path, mode);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    f = nullptr;
    temporary = 0;
    name = kClosedName;
  }
  CDE_DONE;
}

void CdeFILE::OpenNamed(const char* given, const CdePATH& path, const char* mode) {
  CDE_ENTER();
  CDE_TRY {
    auto has = [mode](char c) { return mode != NULL && StrFindChar(mode, c, 0) != NULL; };
    const char* how;
    CdeXKIND kind;
    if (has('o')) {
      // The letters are tested in this order, so "ro" opens for reading and writing.
      how = "r+b";
      kind = XFOPEN;
    } else if (has('r')) {
      how = "rb";
      kind = XFOPEN;
    } else if (has('a')) {
      how = "a+b";
      kind = XFCREATE;
    } else if (has('c')) {
      how = "w+b";
      kind = XFCREATE;
    } else {
      // A mode with none of the letters is a programming error and aborts instead of raising.
      ShowMessage("CdeFILE: Should be specified open mode");
      AbortProgram();
    }
    if (path.IsTooLong()) CDE_RAISE_ARG(kind, given);
    FILE* opened = SysFopen(given, how);
    if (!opened) CDE_RAISE_ARG(kind, given);
    struct stat st;
    if (fstat(fileno(opened), &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fclose(opened);  // a directory opens read-only but cannot be read
      CDE_RAISE_ARG(kind, given);
    }
    f = opened;
    temporary = 0;
    name = path;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeFILE::OpenTemporary() {
  CDE_ENTER();
  CDE_TRY {
    std::string dir;
    if (!SysGetenv("TMPDIR", dir) || dir.empty()) dir = "/tmp";
    std::string pattern = dir + "/ardXXXXXX";
    // The name must survive as a CdePATH unchanged, or the file could not be deleted.
    const CdePATH check(pattern.c_str());
    if (check.IsTooLong() || pattern != static_cast<const char*>(check)) pattern = "/tmp/ardXXXXXX";
    const int fd = SysMkstemp(pattern);
    if (fd < 0) CDE_RAISE_ARG(XFCREATE, pattern.c_str());
    FILE* opened = fdopen(fd, "w+b");
    if (!opened) {
      // Nothing owns the descriptor or the new file yet, so both are released here before raising.
      close(fd);
      SysUnlink(pattern.c_str());
      CDE_RAISE_ARG(XFCREATE, pattern.c_str());
    }
    f = opened;
    temporary = 1;
    name = pattern.c_str();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeFILE::OpenDescriptor(int fd, const char* fileName) {
  CDE_ASSERT(fileName != NULL);
  int owned = fd;  // closed by the repairs until the file holds it
  // With an exception already pending, CDE_ENTER returns at once, so the descriptor is closed here
  // to keep the promise that every failure closes it.
  if (CdeFailed()) close(owned);
  CDE_ENTER();
  CDE_TRY {
    const std::string given(fileName);  // fileName may be our own name's text
    Close();
    CDE_CHECK;
    FILE* opened = fdopen(fd, "w+b");
    if (!opened) CDE_RAISE_ARG(XFCREATE, given.c_str());
    owned = -1;
    f = opened;
    temporary = 0;
    name = given.c_str();
  }
  CDE_POINT;
  // owned is -1 once fdopen succeeded, so the repair never closes a descriptor that the FILE
  // holds.
  CDE_TREAT {
    if (owned >= 0) close(owned);
    f = nullptr;
    temporary = 0;
    name = kClosedName;
  }
  CDE_DONE;
}

bool CdeFILE::AtEnd() {
  CDE_ASSERT(f != NULL);
  // Reads one byte and pushes it back, leaving the position unchanged.
  const int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

void CdeFILE::Close() {
  CDE_ENTER();
  CDE_TRY {
    if (f) {
      const int closed = std::fclose(f);
      f = nullptr;
      // f is cleared first so that neither the repair nor the destructor closes the stream again;
      // a temporary file is still deleted by the repair.
      if (closed != 0) CDE_RAISE_ARG(XFWRITE, name);
      if (temporary) {
        // Cleared before deleting, so a failed deletion is not retried by the repair section.
        temporary = 0;
        if (SysUnlink(name) != 0) CDE_RAISE_ARG(XFWRITE, name);
      }
      name = kClosedName;
    }
  }
  CDE_POINT;
  // Reached with temporary still set only when fclose failed.
  CDE_TREAT {
    if (temporary) SysUnlink(name);  // a temporary file goes even when closing failed
    f = nullptr;
    temporary = 0;
    name = kClosedName;
  }
  CDE_DONE;
}

long CdeFILE::Tell() {
  CDE_ASSERT(f != NULL);
  return std::ftell(f);
}

void CdeFILE::Seek(long pos) {
  CDE_ASSERT(f != NULL);
  CDE_ASSERT(pos >= 0);
  std::fseek(f, pos, SEEK_SET);
}

int CdeFILE::Peek() {
  CDE_ASSERT(f != NULL);
  const int c = std::fgetc(f);
  // End of file answers CdeTAG_EOF, which AtEnd tells apart from a byte of the same value.
  if (c == EOF) return CdeTAG_EOF;
  std::ungetc(c, f);
  return c;
}

void CdeFILE::WriteBlock(const void* blk, int32_t size) {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(f != NULL);
    CDE_ASSERT(blk != NULL);
    CDE_ASSERT(size >= 0);
    if (size > 0 && std::fwrite(blk, size, 1, f) != 1) CDE_RAISE_ARG(XFWRITE, name);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeFILE::ReadBlock(void* blk, int32_t size) {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(f != NULL);
    CDE_ASSERT(blk != NULL);
    CDE_ASSERT(size >= 0);
    if (size > 0 && std::fread(blk, size, 1, f) != 1) CDE_RAISE_ARG(XFREAD, name);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
