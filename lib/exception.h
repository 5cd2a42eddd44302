// The exception scheme: named kinds, one pending state, and the guarded-function
// protocol. A guarded function reads:
//
//   int Foo() {
//     int result = 0;            // neutral result, set before the entry test
//     Bar* made = nullptr;       // everything the repair section touches
//     CDE_ENTER(result);
//     CDE_TRY {
//       made = new Bar;
//       made->Load(); CDE_CHECK;  // test after every guarded call
//       if (bad) CDE_RAISE(XCDE_INVOLVED);
//       result = 1;
//     }
//     CDE_POINT;
//     CDE_TREAT {
//       delete made;              // repairs: run once, where the exception arrived
//     }
//     CDE_DONE;
//     return result;
//   }
#pragma once
#include <cstdint>

using CdeXKIND = const char*;

extern const char XNULL[];
extern const char XUNKNOWN[];
extern const char XALLOC[];
extern const char XLIMIT[];
extern const char XFFOUND[];
extern const char XFOPEN[];
extern const char XFCREATE[];
extern const char XFREAD[];
extern const char XFWRITE[];
extern const char XDCREATE[];
extern const char XGENERAL[];
extern const char XCDE_INVOLVED[];

enum { CDE_XARGMAX = 256 };

struct CdeXSTATE {
  CdeXKIND pending = XNULL;
  CdeXKIND treated = XNULL;
  const char* file = "";
  int32_t line = 0;
  int32_t depth = 0;
  int32_t matched = 0;
  void (*hook)() = nullptr;
};

extern CdeXSTATE CdeXs;

// The argument text of a kind (file name, directory name or message), or null
// for kinds without one.
char* CdeXArg(CdeXKIND kind);

// Raise steps 2 and 3; the caller jumps to its repair section afterwards.
void CdeRaise(CdeXKIND kind, const char* file, int line);
// Step 1 and the raise: copies text (at most 255 characters) into the kind's argument.
void CdeRaiseArg(CdeXKIND kind, const char* text, const char* file, int line);
[[noreturn]] void ExceptionTerminate(CdeXKIND kind, const char* file, int line);
void CdePointCheck(const char* file, int line);
void CdeNativeInBody(bool alloc, const char* file, int line);
[[noreturn]] void CdeNativeInRepair(bool alloc, const char* file, int line);

void SetTreatHook(void (*hook)());
void CdeTake();
void CdeTakeAndReport();
bool CdeMatch(CdeXKIND kind);

inline bool CdeFailed() { return CdeXs.depth == 0 && CdeXs.pending != XNULL; }

// Test hook: the n-th guarded entry from now (1 = the next) raises kind instead of
// running its body. n = 0 disarms.
void CdeInjectFailure(CdeXKIND kind, int n);
bool CdeInjectedNow();
CdeXKIND CdeInjectedKind();

[[noreturn]] void CdeAssertFailed(const char* expr, const char* file, int line);

#define CDE_ASSERT(e) ((e) ? (void)0 : CdeAssertFailed(#e, __FILE__, __LINE__))

// Entry test; the argument is the neutral result (nothing for void functions).
#define CDE_ENTER(...)                                         \
  if (CdeFailed()) return __VA_ARGS__;                         \
  if (CdeInjectedNow()) {                                      \
    CdeRaise(CdeInjectedKind(), __FILE__, __LINE__);           \
    goto cde_treat_;                                           \
  }                                                            \
  static_assert(true)

// Opens the guarded body.
#define CDE_TRY try

// Test after a guarded call.
#define CDE_CHECK \
  do { if (CdeFailed()) goto cde_treat_; } while (0)

#define CDE_RAISE(kind)                        \
  do {                                         \
    CdeRaise((kind), __FILE__, __LINE__);      \
    goto cde_treat_;                           \
  } while (0)

#define CDE_RAISE_ARG(kind, text)                        \
  do {                                                   \
    CdeRaiseArg((kind), (text), __FILE__, __LINE__);     \
    goto cde_treat_;                                     \
  } while (0)

// End of the guarded body.
#define CDE_POINT                                                        \
  catch (const std::bad_alloc&) {                                        \
    CdeNativeInBody(true, __FILE__, __LINE__);                           \
    goto cde_treat_;                                                     \
  } catch (...) {                                                        \
    CdeNativeInBody(false, __FILE__, __LINE__);                          \
    goto cde_treat_;                                                     \
  }                                                                      \
  CdePointCheck(__FILE__, __LINE__);                                     \
  cde_treat_:                                                            \
  ++CdeXs.depth

// The repair section; its body runs only at depth 1 with an exception pending.
// A native exception thrown in it ends the program with the line of CDE_TREAT.
#define CDE_TREAT                                                        \
  enum { cde_treatLine_ = __LINE__ };                                    \
  if (CdeXs.depth == 1 && CdeXs.pending != XNULL) try

#define CDE_DONE                                                         \
  catch (const std::bad_alloc&) {                                        \
    CdeNativeInRepair(true, __FILE__, cde_treatLine_);                   \
  } catch (...) {                                                        \
    CdeNativeInRepair(false, __FILE__, cde_treatLine_);                  \
  }                                                                      \
  --CdeXs.depth

// A guarded function without repairs.
#define CDE_NOREPAIR CDE_TREAT {} CDE_DONE

// Take at a test point: in place of CDE_CHECK after a call whose failure the
// function handles itself; true when that call failed (the exception is taken).
#define CDE_TAKE_HERE() (CdeXs.depth == 0 ? (CdeTake(), CdeXs.treated != XNULL) : false)

// Match chain: CDE_MATCH(K) { ... } CDE_MATCH(L) { ... } CDE_OTHERWISE { ... }
#define CDE_MATCH(kind) if (CdeMatch(kind))
#define CDE_OTHERWISE if (!CdeXs.matched)

#include <new>
