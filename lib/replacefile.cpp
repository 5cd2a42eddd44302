/*
 * Wraps the platform replacement in the guarded exception scheme: Open makes the temporary file
 * and hands its descriptor to a CdeFILE, Commit closes that file and then renames.
 */
#include "lib/replacefile.h"

#include "lib/exception.h"
#include "lib/path.h"

void CdeREPLACEMENT::Open(CdeFILE& file, const char* fileName) {
  CDE_ASSERT(fileName != NULL);
  CDE_ENTER();
  CDE_TRY {
    name = fileName;
    if (CdePATH(fileName).IsTooLong()) CDE_RAISE_ARG(XFCREATE, fileName);
    const int fd = replacement.Open(fileName);
    if (fd < 0) CDE_RAISE_ARG(CdeReplaceFailureKind(replacement.Failure()), fileName);
    file.OpenDescriptor(fd, fileName); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeREPLACEMENT::Commit(CdeFILE& file) {
  CDE_ENTER();
  CDE_TRY {
    file.Close(); CDE_CHECK;
    if (!replacement.Commit()) CDE_RAISE_ARG(CdeReplaceFailureKind(replacement.Failure()), name.c_str());
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
