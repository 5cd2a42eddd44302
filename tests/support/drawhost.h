// For tests of the drawing machinery: a document window that shows one plan
// block with its axes and one drawing layer, and hands the mouse events over the
// block to the active tool as the document window does (block pixels, a context
// whose origin is the block's corner, capture, Cancel when the pointer crosses
// the client border, one update pass after each event). It is the registered
// document window and the client of the main frame, so posted commands, popup
// menus and message boxes reach it. A test may put a layer of its own in the
// host layer's place (UseLayer). Include from one test file per program.
#pragma once
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawline.h"
#include "usr/framework/edcdrawrect.h"
#include "usr/framework/edcmousetool.h"
#include "usr/framework/edcspritetool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

void SetupApplication(const char*) {}

// Block origin in the window: the page margin.
inline constexpr TPoint kBlockOrigin(5, 5);

// A layer that builds lines for type 1 and rectangles otherwise, and records
// what the tools ask of it.
class HostLayer : public TEdcDrawLayer {
 public:
  explicit HostLayer(TEdcAxes* axes) : TEdcDrawLayer(2001, axes, EDC_LoACTIVABLE) {}
  TEdcDrawSprite* CreateSprite(TEdcDrawCreation& c) override {
    ++creations;
    lastCreation.type = c.type;
    lastCreation.kind = c.kind;
    if (!CanCreate(c)) return nullptr;
    if (c.points.Count() < 2) {
      // A stock object: a 2 x 1 rectangle about the origin.
      TEdcDrawCreation r;
      r.type = c.type;
      r.kind = 2;
      r.points.Insert(AgPOINT(-1, -0.5, 0));
      r.points.Insert(AgPOINT(1, 0.5, 0));
      return new TEdcDrawRect(r);
    }
    if (c.kind & 1) return new TEdcDrawLine(c);
    return new TEdcDrawRect(c);
  }
  void* GetCreationParams(std::uint32_t toolId, bool activating) override {
    paramRequests.push_back({toolId, activating});
    return params;
  }
  void OpenObject() override { ++opened; }

  void* params = nullptr;
  int creations = 0, opened = 0;
  struct { std::uint32_t type = 0, kind = 0; } lastCreation;
  struct ParamRequest { std::uint32_t tool; bool activating; };
  std::vector<ParamRequest> paramRequests;
};

class DrawHost : public TEdcDocument {
 public:
  DrawHost() : layer(&axes) {
    // 20 pixels per metre, world (0, 0) at block pixel (20, 220); the plan runs
    // 0..14 m by 0..10 m.
    axes.xPixelPerUnit = axes.yPixelPerUnit = 20;
    axes.origin = TPoint(20, 220);
    axes.xMin = 0, axes.xMax = 14, axes.yMin = 0, axes.yMax = 10;
    SetBkgndColor(RGB(255, 255, 255));
  }

  double PlanLimit() const override { return planLimit; }
  double planLimit = 1e100;  // what the content holds of a plan figure

  // Back to an empty plan with the given tool active (null: none).
  void Restart(TEdcMouseTool* tool, std::uint32_t toolId) {
    planLimit = 1e100;
    TestDriver::ProcessMessages();  // what an earlier test posted
    SetTool(nullptr, 0);
    layer.DeleteAll(false);
    plan->DeleteAll(false);
    plan->SetActive(true);
    plan->Reset();
    layer.params = nullptr;
    layer.creations = layer.opened = 0;
    layer.paramRequests.clear();
    axes.flags = EDC_AxXAXIS | EDC_AxYAXIS;
    axes.snapX = axes.snapY = axes.snapAngle = 0;
    TEdcDrawSprite::ResetDragState();
    commands.clear();
    tools.clear();
    modified = false;
    SetTool(tool, toolId);
    obsolete = EDC_LAYOUT;
    UpdatePass();
  }

  // As the sprite manager: the tool's layer, then Activate, then the layer's tool id.
  void SetTool(TEdcMouseTool* tool, std::uint32_t toolId) {
    if (active != nullptr) active->Activate(false);
    if (auto* st = dynamic_cast<TEdcSpriteTool*>(active)) st->SetLayer(nullptr);
    active = tool;
    activeId = toolId;
    if (auto* st = dynamic_cast<TEdcSpriteTool*>(tool)) st->SetLayer(plan);
    if (tool != nullptr) tool->Activate(true);
    plan->SetTool(int(activeId));
    Invalidate();
  }

  // The layer the host shows and serves from now on (null: its own).
  void UseLayer(TEdcDrawLayer* ly) {
    SetTool(nullptr, 0);
    if (plan != &layer) plan->SetActive(false);
    plan = ly != nullptr ? ly : &layer;
    Invalidate();
  }
  TEdcDrawLayer& Plan() const { return *plan; }

  template <class S>
  S* Add(S* spr) {
    plan->AddSprite(spr);
    UpdatePass();
    return spr;
  }

  // Brings the window up to its pending update level, as the update pass does.
  void UpdatePass() {
    if (obsolete >= EDC_LAYOUT) {
      TClientDC dc(*this);
      plan->Update(&dc);
      plan->SetTool(int(activeId));
    }
    if (obsolete >= EDC_PAINT) Invalidate();
    obsolete = 0;
  }
  int Level() const { return obsolete; }
  void ClearLevel() { obsolete = 0; }
  void ClearModified() { modified = false; }

  void Paint(TDC& dc, bool, TRect&) override {
    dc.SetViewportOrg(kBlockOrigin);
    plan->Paint(&dc);
  }

  // Commands go to the layer first, then choose a tool, as the sprite manager
  // routes them.
  bool EvCommand(unsigned id, HWND, unsigned) override {
    commands.push_back(id);
    if (!plan->ProcessCommand(id)) {
      for (auto& [toolId, tool] : tools)
        if (toolId == id) SetTool(tool, toolId);
    }
    Done();
    return true;
  }
  void EvCommandEnable(TCommandEnabler& ce) override { plan->CommandEnable(ce); }

  void EvLButtonDown(unsigned keys, const TPoint& p) override { Press(); Call(&TEdcMouseTool::LButtonDown, keys, p); }
  void EvLButtonUp(unsigned keys, const TPoint& p) override { Call(&TEdcMouseTool::LButtonUp, keys, p); Release(keys); }
  void EvLButtonDblClk(unsigned keys, const TPoint& p) override { Call(&TEdcMouseTool::LButtonDblClk, keys, p); }
  void EvRButtonDown(unsigned keys, const TPoint& p) override { Press(); Call(&TEdcMouseTool::RButtonDown, keys, p); }
  void EvRButtonUp(unsigned keys, const TPoint& p) override { Call(&TEdcMouseTool::RButtonUp, keys, p); Release(keys); }
  void EvMouseMove(unsigned keys, const TPoint& p) override {
    if (active == nullptr) return;
    const bool wasOutside = outside;
    if (GetCapture() == this) outside = !GetClientRect().Contains(p);
    TClientDC dc(*this);
    dc.SetViewportOrg(kBlockOrigin);
    if (outside != wasOutside) active->Cancel(dc, outside);
    active->MouseMove(dc, keys, TPoint(p.x - kBlockOrigin.x, p.y - kBlockOrigin.y));
    Done();
  }

  TEdcAxes axes;
  HostLayer layer;
  TEdcDrawLayer* plan = &layer;
  TEdcMouseTool* active = nullptr;
  std::uint32_t activeId = 0;
  std::vector<unsigned> commands;
  std::vector<std::pair<std::uint32_t, TEdcMouseTool*>> tools;  // activated by their commands

 private:
  void Press() {
    if (GetCapture() != this) SetCapture();
  }
  void Release(unsigned keys) {
    if (!(keys & (MK_LBUTTON | MK_RBUTTON)) && GetCapture() == this) {
      ReleaseCapture();
      outside = false;
    }
  }
  void Call(void (TEdcMouseTool::*op)(TDC&, unsigned, const TPoint&), unsigned keys, const TPoint& p) {
    if (active == nullptr) return;
    TClientDC dc(*this);
    dc.SetViewportOrg(kBlockOrigin);
    (active->*op)(dc, keys, TPoint(p.x - kBlockOrigin.x, p.y - kBlockOrigin.y));
    Done();
  }
  void Done() {
    if (CdeFailed()) {
      CdeTake();
      return;
    }
    UpdatePass();
  }
  bool outside = false;
};

// One application with the host as the client of its main frame, for the whole
// test program.
class DrawHostEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    UseResources(ArdentaResources);
    app = new TApplication("Ardenta");
    host = new DrawHost;
    SetAppDocumentWin(host);
    app->SetMainWindow(new TDecoratedFrame(nullptr, "Ardenta", host));
    ASSERT_TRUE(app->GetMainWindow()->Create());
    host->SetSize(320, 260);
  }
  void TearDown() override {
    host->SetTool(nullptr, 0);
    delete app;
  }
  static inline TApplication* app = nullptr;
  static inline DrawHost* host = nullptr;
};

inline ::testing::Environment* const kDrawHostEnv = ::testing::AddGlobalTestEnvironment(new DrawHostEnvironment);

inline DrawHost& Host() { return *DrawHostEnvironment::host; }

// Input in block pixels, each press at a fresh time so that no two presses make
// a double click unless a test asks for one.
namespace Input {
inline TPoint Client(const TPoint& p) { return TPoint(p.x + kBlockOrigin.x, p.y + kBlockOrigin.y); }
inline void Down(const TPoint& p, unsigned keys = 0) {
  TestDriver::AdvanceClock(1000);
  TestDriver::Mouse(Host(), WM_LBUTTONDOWN, keys, Client(p));
}
inline void Move(const TPoint& p, unsigned keys = MK_LBUTTON) { TestDriver::Mouse(Host(), WM_MOUSEMOVE, keys, Client(p)); }
inline void Up(const TPoint& p, unsigned keys = 0) { TestDriver::Mouse(Host(), WM_LBUTTONUP, keys, Client(p)); }
inline void RDown(const TPoint& p, unsigned keys = 0) {
  TestDriver::AdvanceClock(1000);
  TestDriver::Mouse(Host(), WM_RBUTTONDOWN, keys, Client(p));
}
inline void RUp(const TPoint& p, unsigned keys = 0) { TestDriver::Mouse(Host(), WM_RBUTTONUP, keys, Client(p)); }
inline void Click(const TPoint& p, unsigned keys = 0) {
  Down(p, keys);
  Up(p, keys);
}
// Press, move in steps to the end, release (keys held throughout).
inline void DragLeft(const TPoint& from, const TPoint& to, unsigned keys = 0) {
  Down(from, keys);
  Move(TPoint((from.x + to.x) / 2, (from.y + to.y) / 2), keys | MK_LBUTTON);
  Move(to, keys | MK_LBUTTON);
  Up(to, keys);
}
inline void DragRight(const TPoint& from, const TPoint& to, unsigned keys = 0) {
  RDown(from, keys);
  Move(TPoint((from.x + to.x) / 2, (from.y + to.y) / 2), keys | MK_RBUTTON);
  Move(to, keys | MK_RBUTTON);
  RUp(to, keys);
}
// The host's pixel at a block point after the paint cycle.
inline COLORREF Pixel(const TPoint& p) {
  TestDriver::ProcessMessages();
  return TestDriver::Pixel(Host(), p.x + kBlockOrigin.x, p.y + kBlockOrigin.y);
}
}  // namespace Input
