// A recording window for the wizard: keeps every control's state, and its
// run presses the scripted buttons one by one until the wizard closes it (or
// the script ends, as when the user closes it with the window manager). The
// controls' state before each press is kept.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "setup/ker/wizard.h"

struct WizFakeControl {
  bool shown = false, enabled = true, checked = false;
  std::string text;
  WizBitmap bitmap = 0;
};

struct WizFakeState {
  std::map<int, WizFakeControl> controls;
  std::string caption;
  unsigned icon = 0;
  int defaultButton = 0;
  int focus = 0;
  bool destroyed = false;
  int runs = 0;
  std::deque<int> script;                 // buttons to press (or WIZ_FAKE_RETURN), in order
  std::vector<std::map<int, WizFakeControl>> beforePress;
  std::vector<std::string> statusShown;   // every text control 500 got
};

inline WizFakeState wizFake;

// In a script: the Return key, which presses the default button.
enum { WIZ_FAKE_RETURN = -1 };

class WizFakeWindow : public WizWindow {
 public:
  void ShowItem(int id, bool show) override { wizFake.controls[id].shown = show; }
  void EnableItem(int id, bool enable) override { wizFake.controls[id].enabled = enable; }
  void SetItemText(int id, const char* text) override {
    wizFake.controls[id].text = text;
    if (id == WIZ_ID_STATUS) wizFake.statusShown.push_back(text);
  }
  void SetItemBitmap(int id, WizBitmap b) override { wizFake.controls[id].bitmap = b; }
  void SetCheck(int id, bool c) override { wizFake.controls[id].checked = c; }
  bool GetCheck(int id) override { return wizFake.controls[id].checked; }
  void SetCaption(const char* text) override { wizFake.caption = text; }
  void SetIcon(unsigned id) override { wizFake.icon = id; }
  void SetDefault(int id) override { wizFake.defaultButton = id; }
  void SetFocus(int id) override { wizFake.focus = id; }
  int NextTabItem(int id) override {
    for (int next : {WIZ_ID_BACK, WIZ_ID_NEXT, WIZ_ID_CANCEL}) {
      if (next <= id) continue;
      const WizFakeControl& c = wizFake.controls[next];
      if (c.shown && c.enabled && next != WIZ_ID_BACK) return next;
    }
    const WizFakeControl& n = wizFake.controls[WIZ_ID_NEXT];
    return n.shown && n.enabled ? WIZ_ID_NEXT : id;
  }
  void RunLoop() override {
    ++wizFake.runs;
    WizInitDialog();
    while (!wizFake.destroyed && !wizFake.script.empty()) {
      int id = wizFake.script.front();
      wizFake.script.pop_front();
      if (id == WIZ_FAKE_RETURN) id = wizFake.defaultButton;
      wizFake.beforePress.push_back(wizFake.controls);
      // A disabled or hidden button cannot be pressed.
      const WizFakeControl& c = wizFake.controls[id];
      if (c.shown && c.enabled) WizCommand(id);
    }
  }
  void Destroy() override { wizFake.destroyed = true; }
};

inline std::unique_ptr<WizWindow> MakeWizFake() { return std::make_unique<WizFakeWindow>(); }

// Fresh state and the fake as the wizard's window.
inline void UseWizFake(std::deque<int> script) {
  wizFake = WizFakeState();
  wizFake.script = std::move(script);
  WizSetWindowFactory(MakeWizFake);
}
