// The command enabler: asked for a command id, a window answers whether the
// command is enabled (and checked). A query nobody answers leaves the command
// disabled.
#pragma once

class TCommandEnabler {
 public:
  enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };
  explicit TCommandEnabler(unsigned id) : id_(id) {}
  virtual ~TCommandEnabler() = default;
  unsigned GetId() const { return id_; }
  virtual void Enable(bool enable = true) { enabled_ = enable; handled_ = true; }
  virtual void SetCheck(int state) { check_ = state; }
  bool GetHandled() const { return handled_; }
  bool IsEnabled() const { return handled_ && enabled_; }  // unanswered: disabled
  int GetCheck() const { return check_; }

 private:
  unsigned id_;
  bool handled_ = false;
  bool enabled_ = false;
  int check_ = Unchecked;
};
