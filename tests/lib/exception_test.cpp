/*
 * Exercises the guarded-call protocol from lib/exception.h, in which functions built from
 * CDE_ENTER, CDE_TRY, CDE_POINT and CDE_TREAT/CDE_DONE or CDE_NOREPAIR record a pending kind,
 * file, line and argument in the global CdeXs. Each helper above the fixture builds one shape of
 * that protocol: a raising leaf, a caller that checks it, native throws, and repairs that call or
 * raise. The helpers append to a shared trace, so tests can compare the order in which bodies and
 * repairs ran. Because CdeXs, the trace and failure injection are global, every test starts and
 * ends from a Reset. The death tests check the texts printed when the protocol is broken.
 */
#include "lib/exception.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bodies and repairs push their names here in the order they run; tests compare it with the whole
// expected sequence.
std::vector<std::string> trace;

// Clears every piece of shared state so nothing carries over between tests: a default CdeXSTATE
// drops pending and treated kinds and depth, and CdeInjectFailure(XNULL, 0) leaves no earlier
// injection armed.
void Reset() {
  CdeXs = CdeXSTATE{};
  CdeInjectFailure(XNULL, 0);
  trace.clear();
}

// Raises kind when asked; records body and repair.
int Leaf(CdeXKIND kind, int* raisedLine) {
  // result starts at 0 and is handed to CDE_ENTER, so a call entered while a kind is already
  // pending returns 0 without running its body (see
  // PendingExceptionMakesGuardedCallsReturnNeutral).
  int result = 0;
  CDE_ENTER(result);
  CDE_TRY {
    trace.push_back("leaf body");
    if (kind != XNULL) {
      *raisedLine = __LINE__ + 1;
      CDE_RAISE_ARG(kind, "leaf.sc1");
    }
    result = 1;
  }
  // Control from the raise lands here, and the repair below runs once at each level as the kind
  // passes upward; result stays 0 because the assignment after the raise is skipped.
  CDE_POINT;
  CDE_TREAT { trace.push_back("leaf repair"); }
  // The pending kind survives CDE_DONE, which is what lets the caller's CDE_CHECK divert to its
  // own repair.
  CDE_DONE;
  return result;
}

// CDE_CHECK after the call to Leaf is the test point: when Leaf left a kind pending it jumps to
// this repair, so "caller after" and result = 2 happen only on the normal path.
int Caller(CdeXKIND kind, int* raisedLine) {
  int result = 0;
  CDE_ENTER(result);
  CDE_TRY {
    trace.push_back("caller body");
    result = Leaf(kind, raisedLine);
    CDE_CHECK;
    trace.push_back("caller after");
    result = 2;
  }
  CDE_POINT;
  CDE_TREAT { trace.push_back("caller repair"); }
  CDE_DONE;
  return result;
}

// Both native exceptions are converted at CDE_POINT: std::bad_alloc becomes XALLOC and anything
// else XUNKNOWN, and the line recorded is that of CDE_POINT. pointLine reports that line, so the
// offset in the body must stay in step with the lines below.
int Thrower(bool alloc, int* pointLine) {
  int result = 0;
  CDE_ENTER(result);
  CDE_TRY {
    *pointLine = __LINE__ + 4;  // the line of CDE_POINT
    if (alloc) throw std::bad_alloc();
    throw std::runtime_error("x");
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// Handles the failure of its callee at the test point.
int LocalHandler(CdeXKIND kind, bool* handled) {
  int result = 0;
  int line = 0;
  CDE_ENTER(result);
  // CDE_TAKE_HERE takes a pending kind on the spot and returns whether there was one, so the body
  // continues to result = 3 in both cases and the frame ends with nothing pending.
  CDE_TRY {
    Leaf(kind, &line);
    *handled = CDE_TAKE_HERE();
    result = 3;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// From inside a repair body, runs a guarded call to the end.
int RepairRunsCallee() {
  int result = 0;
  int line = 0;
  CDE_ENTER(result);
  CDE_TRY { CDE_RAISE(XGENERAL); }
  CDE_POINT;
  // Leaf is entered while XGENERAL is still pending, yet its body runs and returns 1: inside a
  // repair, a guarded call is not short-circuited, and XGENERAL stays pending afterwards.
  CDE_TREAT { result = Leaf(XNULL, &line); }
  CDE_DONE;
  return result;
}

// Raises XFWRITE inside the repair of XFREAD. Without CdeTake, the death test expects the
// "Exception during repair" text naming both kinds. After CdeTake, it expects the "Terminate on
// exception" text for XFWRITE instead.
int RepairRaises(bool takeFirst) {
  int result = 0;
  CDE_ENTER(result);
  CDE_TRY { CDE_RAISE(XFREAD); }
  CDE_POINT;
  CDE_TREAT {
    if (takeFirst) CdeTake();
    CDE_RAISE(XFWRITE);
  }
  CDE_DONE;
  return result;
}

// A native exception thrown inside the repair body.
constexpr int kRepairThrowsTreatLine = __LINE__ + 6;  // the line of its CDE_TREAT
int RepairThrows(bool alloc) {
  int result = 0;
  CDE_ENTER(result);
  CDE_TRY { CDE_RAISE(XFREAD); }
  CDE_POINT;
  CDE_TREAT {
    if (alloc) throw std::bad_alloc();
    throw std::runtime_error("x");
  }
  CDE_DONE;
  return result;
}

// There is no guarded frame here: the second raise, while the first is still pending, ends the
// program, and the text names the second raise's file and line.
int RaisesTwice() {
  CdeRaise(XFOPEN, "a.cpp", 1);
  CdeRaise(XFREAD, "b.cpp", 2);
  return 0;
}

// Leaf fails but the body has no CDE_CHECK, so control reaches CDE_POINT with a kind that no test
// point saw; the death test expects the "Missing: __point/__treat" text naming this file.
int ForgetsTest() {
  int result = 0;
  int line = 0;
  CDE_ENTER(result);
  CDE_TRY { Leaf(XFOPEN, &line); }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

class Exceptions : public ::testing::Test {
 protected:
  // Resets both before and after each test, and also resets the test driver and passes nullptr to
  // AnswerMessageBoxes.
  void SetUp() override {
    Reset();
    TestDriver::AnswerMessageBoxes(nullptr);
    TestDriver::Reset();
  }
  void TearDown() override { Reset(); }
};

// Kinds compare as pointers, not as text: a char array holding the same name is a different kind.
// CdeXArg gives nullptr for XALLOC but a non-null text for XGENERAL even when nothing was raised.
TEST_F(Exceptions, KindsCompareByIdentityAndPrintTheirName) {
  EXPECT_STREQ(XCDE_INVOLVED, "XCDE_INVOLVED");
  EXPECT_NE(static_cast<CdeXKIND>(XFOPEN), static_cast<CdeXKIND>(XFREAD));
  char copy[] = "XFOPEN";
  EXPECT_NE(static_cast<CdeXKIND>(copy), static_cast<CdeXKIND>(XFOPEN));
  EXPECT_EQ(CdeXArg(XALLOC), nullptr);
  EXPECT_NE(CdeXArg(XGENERAL), nullptr);
}

TEST_F(Exceptions, NormalPathRunsBodiesAndNoRepair) {
  int line = 0;
  EXPECT_EQ(Caller(XNULL, &line), 2);
  EXPECT_EQ(trace, (std::vector<std::string>{"caller body", "leaf body", "caller after"}));
  EXPECT_EQ(CdeXs.pending, XNULL);
  EXPECT_EQ(CdeXs.depth, 0);
}

// Each repair runs exactly once as XFOPEN passes from Leaf to Caller. The pending state keeps the
// file, line and argument of the original raise, and depth is back at 0.
TEST_F(Exceptions, RaisePassesThroughEachRepairOnce) {
  int line = 0;
  EXPECT_EQ(Caller(XFOPEN, &line), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"caller body", "leaf body", "leaf repair", "caller repair"}));
  EXPECT_EQ(CdeXs.pending, XFOPEN);
  EXPECT_EQ(CdeXs.line, line);
  EXPECT_NE(std::strstr(CdeXs.file, "exception_test.cpp"), nullptr);
  EXPECT_STREQ(CdeXArg(XFOPEN), "leaf.sc1");
  EXPECT_EQ(CdeXs.depth, 0);
}

TEST_F(Exceptions, PendingExceptionMakesGuardedCallsReturnNeutral) {
  CdeRaise(XALLOC, "here", 7);
  int line = 0;
  EXPECT_EQ(Caller(XNULL, &line), 0);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(CdeXs.pending, XALLOC);
  EXPECT_EQ(CdeXs.line, 7);
}

TEST_F(Exceptions, GuardedCallFromRepairRunsToTheEnd) {
  EXPECT_EQ(RepairRunsCallee(), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"leaf body"}));
  EXPECT_EQ(CdeXs.pending, XGENERAL);
}

TEST_F(Exceptions, NativeExceptionsBecomeKindsAtThePoint) {
  struct Case { bool alloc; CdeXKIND kind; } cases[] = {{true, XALLOC}, {false, XUNKNOWN}};
  for (const Case& c : cases) {
    // Reset is called for each case because each Thrower call leaves its kind pending.
    Reset();
    int pointLine = 0;
    EXPECT_EQ(Thrower(c.alloc, &pointLine), 0);
    EXPECT_EQ(CdeXs.pending, c.kind);
    EXPECT_EQ(CdeXs.line, pointLine);
  }
}

// Stored arguments are cut to 255 characters; here a 400-character name is shortened.
TEST_F(Exceptions, LongArgumentIsKeptTo255Characters) {
  std::string name(400, 'n');
  CdeRaiseArg(XFCREATE, name.c_str(), "f", 1);
  EXPECT_EQ(std::strlen(CdeXArg(XFCREATE)), 255u);
}

// With XNULL the take returns false and nothing is marked treated. With XFREAD, Leaf's repair runs
// first, then the take returns true, moves XFREAD into treated and clears pending.
TEST_F(Exceptions, TakeAtTestPointHandlesOnlyRealFailures) {
  bool handled = true;
  EXPECT_EQ(LocalHandler(XNULL, &handled), 3);
  EXPECT_FALSE(handled);
  EXPECT_EQ(CdeXs.treated, XNULL);

  handled = false;
  EXPECT_EQ(LocalHandler(XFREAD, &handled), 3);
  EXPECT_TRUE(handled);
  EXPECT_EQ(CdeXs.treated, XFREAD);
  EXPECT_EQ(CdeXs.pending, XNULL);
}

// Set by Hook so the test can see which kind was treated and which branch of the match chain ran.
CdeXKIND hookSaw = XNULL;
std::string hookBranch;
// Called through SetTreatHook from CdeTakeAndReport. The first CDE_MATCH equal to the treated kind
// runs, otherwise CDE_OTHERWISE; the cases show CdeXs.matched is 1 after a matching branch and 0
// after OTHERWISE.
void Hook() {
  hookSaw = CdeXs.treated;
  CDE_MATCH(XALLOC) { hookBranch = "alloc"; }
  CDE_MATCH(XFOPEN) { hookBranch = std::string("open ") + CdeXArg(XFOPEN); }
  CDE_OTHERWISE { hookBranch = "other"; }
}

TEST_F(Exceptions, TakeAndReportCallsTheHookWithAMatchChain) {
  SetTreatHook(Hook);
  struct Case { CdeXKIND kind; const char* branch; int matched; } cases[] = {
      {XALLOC, "alloc", 1}, {XFOPEN, "open doc.sc1", 1}, {XUNKNOWN, "other", 0}};
  for (const Case& c : cases) {
    // Every case raises with the argument "doc.sc1", so the XFOPEN branch can print it; after the
    // report, nothing is pending. The hook is removed at the end so that later tests run without
    // it.
    CdeRaiseArg(c.kind, "doc.sc1", "f", 1);
    CdeTakeAndReport();
    EXPECT_EQ(hookSaw, c.kind);
    EXPECT_EQ(hookBranch, c.branch);
    EXPECT_EQ(CdeXs.matched, c.matched);
    EXPECT_EQ(CdeXs.pending, XNULL);
  }
  hookSaw = XNULL;
  CdeTakeAndReport();  // nothing pending: no report
  EXPECT_EQ(hookSaw, XNULL);
  SetTreatHook(nullptr);
}

TEST_F(Exceptions, InjectedFailureHitsTheNthGuardedEntry) {
  int line = 0;
  CdeInjectFailure(XFWRITE, 2);  // caller is 1st, leaf 2nd
  EXPECT_EQ(Caller(XNULL, &line), 0);
  // The injected XFWRITE fires on entering Leaf, before its body, which is why "leaf body" is
  // absent while both repairs still run.
  EXPECT_EQ(trace, (std::vector<std::string>{"caller body", "leaf repair", "caller repair"}));
  EXPECT_EQ(CdeXs.pending, XFWRITE);
}

using ExceptionsDeathTest = Exceptions;

// Without the driver and without a windowing application, boxes go to stderr,
// where the death tests read the fatal texts.
TEST_F(ExceptionsDeathTest, BrokenProtocolEndsTheProgramWithItsText) {
  TestDriver::Stop();
  EXPECT_DEATH(RaisesTwice(), "Missing: __point/__treat, file b.cpp, line 2");
  EXPECT_DEATH(ForgetsTest(), "Missing: __point/__treat, file .*exception_test.cpp, line [0-9]+");
  EXPECT_DEATH(RepairRaises(false),
               "Exception during repair!\nRepaired exception: XFREAD, file .*\nNew exception: XFWRITE, file .*");
  EXPECT_DEATH(RepairRaises(true), "Terminate on exception: XFWRITE, file .*exception_test.cpp, line [0-9]+");
  const std::string at = "file .*exception_test.cpp, line " + std::to_string(kRepairThrowsTreatLine) + "\n";
  EXPECT_DEATH(RepairThrows(true), "Repaired exception: XFREAD, file .*\nNew exception: XALLOC, " + at);
  EXPECT_DEATH(RepairThrows(false), "New exception: XUNKNOWN, " + at);
  // The expected text repeats the asserted expression, so the plus sign is escaped for the regular
  // expression.
  EXPECT_DEATH(CDE_ASSERT(1 + 1 == 3), "Assertion failed: 1 \\+ 1 == 3, file .*, line [0-9]+");
}

}  // namespace
