// Check boxes and radio groups bound to one integer of the dialog's record, and
// the group control that tells the dialog about every click inside it.
//
// A group keeps a chain of its boxes, newest first (it does not own them: they
// are the dialog's children like any control). A click on a member reaches the
// dialog twice: first from the group window, then from the box.
#pragma once
#include "platform/control.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edcctlflags.h"
#include "usr/framework/edcvalue.h"

class TEdcCheckBox;

class TEdcCheckGroup : public TControl {
 public:
  // Not in the transfer.
  TEdcCheckGroup(TWindow* parent, int id);

  void AddCheckBox(TEdcCheckBox* ck);
  void DetachAll();
  TEdcCheckBox* First() const { return first; }
  TEdcCheckBox* Next(TEdcCheckBox* ck) const;
  // The member boxes first, then the group's own window. (Through a
  // TWindow pointer only the group's window changes.)
  void EnableWindow(bool enable);
  // A click on member ck: the dialog gets a click (code 0) from the group.
  virtual void Changed(TEdcCheckBox* ck);

 protected:
  TEdcCheckBox* first = nullptr;
};

// Two states (0, 1), or with allowUndefined a third that stands for an
// undefined value.
class TEdcCheckBox : public TEdcButton {
 public:
  TEdcCheckBox(TWindow* parent, int id, std::uint32_t imageResId = 0, bool allowUndefined = false,
               std::uint32_t flags = 0, TEdcCheckGroup* group = nullptr);

  // Switches the window between the two- and three-state styles.
  void SetAllowUndefined(bool allow);
  bool GetAllowUndefined() const { return allowUndefined; }
  void SetFlags(std::uint32_t f) { flags = f; }
  std::uint32_t GetFlags() const { return flags; }
  void SetValue(const TEdcInt& v);
  // True when checked.
  bool GetValue(TEdcInt& v);
  void ShowStored() { SetValue(stored); }
  bool IsModified();
  bool IsChecked();
  bool IsUnchecked();
  TEdcCheckGroup* GetGroup() const { return group; }
  const TEdcInt& GetStored() const { return stored; }

  unsigned Transfer(void* buffer, int direction) override;

 protected:
  void SetupWindow() override;
  // A click goes to the group first.
  void NotifyAtChild(unsigned code) override;

 private:
  friend class TEdcCheckGroup;
  TEdcCheckBox* next = nullptr;
  TEdcCheckGroup* group = nullptr;
  bool allowUndefined;
  TEdcInt stored;
  std::uint32_t flags;
};

// A member of a radio group, standing for its number. Not in the transfer: the
// group transfers for all its buttons and alone sets their states.
class TEdcRadioButton : public TEdcCheckBox {
 public:
  TEdcRadioButton(TWindow* parent, int id, std::uint32_t imageResId, int number, TEdcCheckGroup* group);
  // The number is the control id.
  TEdcRadioButton(TWindow* parent, int id, std::uint32_t imageResId, TEdcCheckGroup* group);

  void SetNumber(int n) { number = n; }
  int GetNumber() const { return number; }

 protected:
  void SetupWindow() override;

 private:
  int number;
};

// Radio buttons standing for one integer: the number of the checked button.
// Without allowNone one button is always checked.
class TEdcRadioGroup : public TEdcCheckGroup {
 public:
  TEdcRadioGroup(TWindow* parent, int id, bool allowNone = false, std::uint32_t flags = 0);

  void SetAllowNone(bool allow);
  bool GetAllowNone() const { return allowNone; }
  void SetFlags(std::uint32_t f) { flags = f; }
  std::uint32_t GetFlags() const { return flags; }
  void SetValue(const TEdcInt& v);
  // True when a button is checked.
  bool GetValue(TEdcInt& v);
  void ShowStored() { SetValue(stored); }
  bool IsModified();
  const TEdcInt& GetStored() const { return stored; }
  int GetFocusState() const { return focusState; }

  void Changed(TEdcCheckBox* ck) override;
  unsigned Transfer(void* buffer, int direction) override;

 protected:
  void OnFocus(bool gained) override;
  void PaintOnDialog(TDC& dc) override;
  void CleanupWindow() override;

 private:
  TRect FocusFrame();
  void PaintFocusFrame();
  bool allowNone;
  TEdcInt stored;
  std::uint32_t flags;
  int focusState = 0;  // 0 nothing to draw, 1 focus just lost, 2 focused
};
