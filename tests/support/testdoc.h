// For tests of the document window: a document whose content hooks record their
// calls and can be told what to answer, blocks of fixed sizes that paint a solid
// colour and record what the document asks of them, and one registered, created
// window that every test of a program starts afresh from (Fresh). Include from
// one test file per program.
#pragma once
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmousetool.h"

#include <functional>
#include <utility>
#include <string>
#include <vector>

void SetupApplication(const char*) {}

inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

struct TestDoc : TEdcDocument {
  bool askAnswer = true, createAnswer = true, loadAnswer = true;
  CdeXKIND raiseInRecalc = XNULL;  // raised by Recalculate(.., true) once
  CdeXKIND raiseInSave = XNULL;
  CdeXKIND raiseInCreate = XNULL;
  int paintEmpty = 0;
  std::function<bool(int)> command;  // a derived document's own commands
  double planLimit = 1e100;          // what the content holds of a plan figure

  double PlanLimit() const override { return planLimit; }

  void Recalculate(bool partial, bool before) override {
    CallLog().push_back(std::string("doc.recalc ") + (partial ? "partial " : "full ") + (before ? "before" : "after"));
    if (before && raiseInRecalc != XNULL) {
      CdeXKIND k = raiseInRecalc;
      raiseInRecalc = XNULL;
      CdeRaise(k, __FILE__, __LINE__);
    }
  }
  bool ProcessCommand(int id) override {
    if (TEdcDocument::ProcessCommand(id)) return true;
    return command && command(id);
  }
  bool NewContent(bool create) override {
    CallLog().push_back(create ? "new.create" : "new.ask");
    if (create && raiseInCreate != XNULL) {
      CdeRaise(std::exchange(raiseInCreate, XNULL), __FILE__, __LINE__);
      return false;
    }
    return create ? createAnswer : askAnswer;
  }
  bool LoadContent(const char* p) override {
    CallLog().push_back(std::string("load ") + p);
    return loadAnswer;
  }
  void SaveContent(const char* p) override {
    CallLog().push_back(std::string("save ") + p);
    if (raiseInSave != XNULL) CdeRaiseArg(raiseInSave, p, __FILE__, __LINE__);
  }
  void CloseContent() override { CallLog().push_back("close"); }
  const char* FileTypeName(bool) override { return "SC1 Szenenbeschr."; }
  void PaintEmpty(TDC& dc, const TRect& rect) override {
    ++paintEmpty;
    dc.FillRect(rect, TBrush(RGB(0, 0, 255)));
  }

  // Test access to the state.
  int Level() const { return obsolete; }
  void SetLevel(int level) { obsolete = level; }
  int Locked() const { return locked; }
  TPoint SavedScroll() const { return savedScroll; }
  bool HasBlockDC() const { return blockDC != nullptr; }
  void SetModifiedFlag(bool m) { modified = m; }
  int LeftButton() const { return leftButton; }
  int RightButton() const { return rightButton; }
  bool Outside() const { return outside; }
  TPoint AutoStep() const { return autoStep; }
};

// The client area of the test window.
constexpr int kClientW = 600, kClientH = 500;

inline TestDoc& Doc() {
  static TestDoc* doc = [] {
    UseResources(ArdentaResources);
    auto* d = new TestDoc;
    SetAppDocumentWin(d);
    d->SetSize(kClientW, kClientH);
    d->Create();
    d->Show(SW_SHOW);
    return d;
  }();
  return *doc;
}

// A block of a fixed size in inches that paints itself in one colour and logs
// what the document asks of it.
struct TestBlock : TEdcBlock {
  std::string name;
  COLORREF color;
  CdeXKIND raiseIn = XNULL;  // raised once by the operation named raiseOp
  std::string raiseOp;
  double measuredHeight = -1;  // Measure sets this height (inches) when >= 0
  std::function<void(TDC&)> onPrint;  // runs before the block prints
  bool* deleted = nullptr;
  std::vector<TRect> painted;

  TestBlock(const char* n, double w, double h, int layoutBits = EDC_BaSELECTABLE, COLORREF c = RGB(200, 0, 0))
      : name(n), color(c) {
    size.Set(w, h, EDC_UNIT_INCH);
    layout = layoutBits;
  }
  ~TestBlock() override {
    CallLog().push_back(name + ".delete");
    if (deleted) *deleted = true;
  }
  void Log(const char* op) {
    CallLog().push_back(name + "." + op);
    if (raiseIn != XNULL && raiseOp == op) {
      CdeXKIND k = raiseIn;
      raiseIn = XNULL;
      CdeRaiseArg(k, name.c_str(), __FILE__, __LINE__);
    }
  }
  void Edit() override { Log("edit"); }
  void Open() override { Log("open"); }
  void Close() override { Log("close"); }
  void Recalculate(bool partial) override { Log(partial ? "recalc partial" : "recalc full"); }
  void Measure(TDC&, TEdcDimension& s, double) override {
    Log("measure");
    if (measuredHeight >= 0) s.SetHeight(measuredHeight);
  }
  void Paint(TDC& dc, const TRect& rect) override {
    painted.push_back(rect);
    dc.FillRect(TRect(0, 0, area.extent.cx, area.extent.cy), TBrush(color));
  }
  void Print(TDC& dc, const TRect& rect) override {
    if (onPrint) onPrint(dc);
    Log("print");
    Paint(dc, rect);
  }
  bool ProcessCommand(int id) override {
    CallLog().push_back(name + ".command " + std::to_string(id));
    return id == handles;
  }
  int handles = 0;
};

// Puts the registered document back to a fresh open document with an empty
// chain, the client size of the test, scrolled to the origin, nothing pending.
inline TestDoc& Fresh() {
  TestDoc& d = Doc();
  TestDriver::AnswerMessageBoxes([](const TestDriver::ShownMessageBox&) { return IDNO; });
  TestDriver::Reset();
  TestDriver::ResetDocumentDriver();
  while (d.Locked() > 0) d.LockPaint(false);
  d.CloseBlock();
  d.SelectBlock(nullptr);
  d.RemoveAllBlocks();
  d.SetModifiedFlag(false);
  d.planLimit = 1e100;
  d.SetPageSize(TEdcDimension(21.0, 29.7, EDC_UNIT_CM));
  d.SetPageMargins(TEdcMargins(2.0, 2.0, 2.0, 2.0, EDC_UNIT_CM));
  d.DocZoom() = TEdcZoomPresets();
  d.BlockZoom() = TEdcZoomPresets();
  d.SetPath("");
  d.askAnswer = d.createAnswer = d.loadAnswer = true;
  d.raiseInRecalc = d.raiseInSave = d.raiseInCreate = XNULL;
  d.command = nullptr;
  d.paintEmpty = 0;
  if (d.GetClientRect().Width() != kClientW || d.GetClientRect().Height() != kClientH) d.SetSize(kClientW, kClientH);
  d.ScrollTo(TPoint(0, 0));
  d.Update(EDC_LAYOUT);
  TestDriver::ProcessMessages();
  CallLog().clear();
  return d;
}
