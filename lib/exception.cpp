/*
 * Keeps the one global exception state CdeXs and the functions that the guard macros call. A raise
 * records kind, file and line as pending; CdeTake moves the pending kind into treated, and
 * CdeMatch tests the treated kind for a match chain. A raise while a repair section runs (depth
 * above zero), or while another exception is still pending, ends the program with a message
 * instead. Also holds the argument texts of the kinds that carry one and the countdown for
 * injected test failures.
 */
#include "lib/exception.h"
#include "lib/message.h"

#include <cstring>

const char XNULL[] = "XNULL";
const char XUNKNOWN[] = "XUNKNOWN";
const char XALLOC[] = "XALLOC";
const char XLIMIT[] = "XLIMIT";
const char XFFOUND[] = "XFFOUND";
const char XFOPEN[] = "XFOPEN";
const char XFCREATE[] = "XFCREATE";
const char XFREAD[] = "XFREAD";
const char XFWRITE[] = "XFWRITE";
const char XDCREATE[] = "XDCREATE";
const char XGENERAL[] = "XGENERAL";
const char XCDE_INVOLVED[] = "XCDE_INVOLVED";

CdeXSTATE CdeXs;

namespace {
// Argument texts of XFFOUND, XFOPEN, XFCREATE, XFREAD, XFWRITE, XDCREATE, XGENERAL.
char argTexts[7][CDE_XARGMAX];
CdeXKIND injectKind = XNULL;
int injectCountdown = 0;

const char kMissing[] = "!Missing: __point/__treat, file %s, line %d";
const char kTerminate[] = "!Terminate on exception: %s, file %s, line %d";
const char kDuringRepair[] =
    "!Exception during repair!\nRepaired exception: %s, file %s, line %d\nNew exception: %s, file %s, line %d";

[[noreturn]] void Missing(const char* file, int line) {
  ShowMessage(kMissing, file, line);
  AbortProgram();
}
}  // namespace

char* CdeXArg(CdeXKIND kind) {
  static const CdeXKIND kinds[7] = {XFFOUND, XFOPEN, XFCREATE, XFREAD, XFWRITE, XDCREATE, XGENERAL};
  for (int i = 0; i < 7; ++i)
    if (kinds[i] == kind) return argTexts[i];
  return nullptr;
}

void CdeRaise(CdeXKIND kind, const char* file, int line) {
  // CDE_POINT raises depth before the repair section, so a nonzero depth means the raise comes
  // from inside a repair and cannot be handled.
  if (CdeXs.depth != 0) ExceptionTerminate(kind, file, line);
  // A second raise while one is pending means a guarded call failed and no CDE_CHECK sent control
  // to the repairs.
  if (CdeXs.pending != XNULL) Missing(file, line);
  CdeXs.pending = kind;
  CdeXs.treated = XNULL;
  CdeXs.file = file;
  CdeXs.line = line;
}

void CdeRaiseArg(CdeXKIND kind, const char* text, const char* file, int line) {
  if (char* arg = CdeXArg(kind)) {
    // strncpy does not terminate a text of 255 or more characters, so the last byte is forced to
    // NUL; a null text is stored as an empty one.
    std::strncpy(arg, text ? text : "", CDE_XARGMAX - 1);
    arg[CDE_XARGMAX - 1] = '\0';
  }
  CdeRaise(kind, file, line);
}

void ExceptionTerminate(CdeXKIND kind, const char* file, int line) {
  if (CdeXs.pending != XNULL)
    ShowMessage(kDuringRepair, CdeXs.pending, CdeXs.file, CdeXs.line, kind, file, line);
  else
    ShowMessage(kTerminate, kind, file, line);
  AbortProgram();
}

void CdePointCheck(const char* file, int line) {
  // Reached at the end of a body whose exception is still pending at depth 0: a failed guarded
  // call was not tested.
  if (CdeXs.depth == 0 && CdeXs.pending != XNULL) Missing(file, line);
}

void CdeNativeInBody(bool alloc, const char* file, int line) {
  CdeRaise(alloc ? XALLOC : XUNKNOWN, file, line);
}

void CdeNativeInRepair(bool alloc, const char* file, int line) {
  ExceptionTerminate(alloc ? XALLOC : XUNKNOWN, file, line);
}

void SetTreatHook(void (*hook)()) { CdeXs.hook = hook; }

void CdeTake() {
  CdeXs.treated = CdeXs.pending;
  CdeXs.pending = XNULL;
  // Clearing matched lets the CDE_MATCH chain that follows start fresh.
  CdeXs.matched = 0;
}

void CdeTakeAndReport() {
  CdeTake();
  if (CdeXs.treated != XNULL && CdeXs.hook) CdeXs.hook();
}

bool CdeMatch(CdeXKIND kind) {
  // After one CDE_MATCH has succeeded, later ones in the chain answer false, and CDE_OTHERWISE
  // runs only when none matched.
  if (CdeXs.matched) return false;
  CdeXs.matched = CdeXs.treated == kind;
  return CdeXs.matched != 0;
}

void CdeInjectFailure(CdeXKIND kind, int n) {
  injectKind = kind;
  injectCountdown = n;
}

bool CdeInjectedNow() {
  // Entries inside repair sections neither fire nor count; with n = 1 the very next entry drops
  // the countdown to 0 and fires.
  if (injectCountdown <= 0 || CdeXs.depth != 0) return false;
  return --injectCountdown == 0;
}

CdeXKIND CdeInjectedKind() { return injectKind; }

void CdeAssertFailed(const char* expr, const char* file, int line) {
  ShowMessage("Assertion failed: %s, file %s, line %d", expr, file, line);
  AbortProgram();
}
