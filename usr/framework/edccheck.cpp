// Check groups, check boxes, radio buttons and radio groups.
#include "usr/framework/edccheck.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcdevice.h"

// ---- TEdcCheckGroup

TEdcCheckGroup::TEdcCheckGroup(TWindow* parent, int id) : TControl(parent, id) { DisableTransfer(); }

// Pushes the box onto the front of the chain, so the chain runs newest first. The asserts allow a
// box to join only one group, and only once.
void TEdcCheckGroup::AddCheckBox(TEdcCheckBox* ck) {
  CDE_ASSERT(ck != NULL && ck->next == NULL);
  CDE_ASSERT(ck != first && ck->group == NULL);
  ck->next = first;
  ck->group = this;
  first = ck;
}

// Unlinks every box, clearing both its next and its group, so each box can join another group. The
// boxes themselves are not deleted.
void TEdcCheckGroup::DetachAll() {
  while (first) {
    TEdcCheckBox* ck = first;
    first = ck->next;
    ck->next = nullptr;
    ck->group = nullptr;
  }
}

TEdcCheckBox* TEdcCheckGroup::Next(TEdcCheckBox* ck) const {
  CDE_ASSERT(ck != NULL);
  return ck->next;
}

void TEdcCheckGroup::EnableWindow(bool enable) {
  for (TEdcCheckBox* ck = first; ck; ck = Next(ck)) ck->EnableWindow(enable);
  TControl::EnableWindow(enable);
}

void TEdcCheckGroup::Changed(TEdcCheckBox*) {
  CDE_ASSERT(GetHandle() != 0);
  CDE_ASSERT(Parent() != NULL && Parent()->GetHandle() != 0);
  // The dialog receives a BN_CLICKED command that carries the group's id and window handle, as if
  // the group control itself had been clicked.
  Parent()->SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(GetId()), BN_CLICKED), LPARAM(GetHandle()));
}

// ---- TEdcCheckBox

TEdcCheckBox::TEdcCheckBox(TWindow* parent, int id, std::uint32_t imageResId, bool allowUndefined,
                           std::uint32_t flags, TEdcCheckGroup* group)
    : TEdcButton(parent, id, imageResId), allowUndefined(allowUndefined), flags(flags) {
  // Check boxes take part in the dialog transfer; TEdcRadioButton turns this off again.
  EnableTransfer();
  // Joining happens at construction, before any window exists.
  if (group) group->AddCheckBox(this);
}

// Only the four check box kinds are mapped (for example, BS_AUTOCHECKBOX becomes BS_AUTO3STATE
// when allow is true); any other kind keeps its style.
void TEdcCheckBox::SetAllowUndefined(bool allow) {
  CDE_ASSERT(GetHandle() != 0);
  allowUndefined = allow;
  std::uint32_t style = GetStyle();
  std::uint32_t kind = style & BS_TYPEMASK;
  if (allow && kind == BS_CHECKBOX) kind = BS_3STATE;
  else if (allow && kind == BS_AUTOCHECKBOX) kind = BS_AUTO3STATE;
  else if (!allow && kind == BS_3STATE) kind = BS_CHECKBOX;
  else if (!allow && kind == BS_AUTO3STATE) kind = BS_AUTOCHECKBOX;
  // Clears a third state before the box returns to a two-state style.
  if (!allow && GetCheck() == BST_INDETERMINATE) SetCheck(BST_UNCHECKED);
  SetStyle((style & ~BS_TYPEMASK) | kind, true);
}

// Any defined value other than 0 checks the box, so val 5 shows as checked. Any other id shows the
// third state, or unchecked when that is not allowed.
void TEdcCheckBox::SetValue(const TEdcInt& v) {
  CDE_ASSERT(GetHandle() != 0);
  if (v.id == EDC_VVAL) SetCheck(v.val != 0 ? BST_CHECKED : BST_UNCHECKED);
  else SetCheck(allowUndefined ? BST_INDETERMINATE : BST_UNCHECKED);
}

// An undefined result sets only the id and leaves val as it was.
bool TEdcCheckBox::GetValue(TEdcInt& v) {
  CDE_ASSERT(GetHandle() != 0);
  int state = GetCheck();
  if (state == BST_INDETERMINATE) {
    v.id = EDC_VUDF;
    return false;
  }
  v.Set(state == BST_CHECKED ? 1 : 0);
  return state == BST_CHECKED;
}

bool TEdcCheckBox::IsModified() {
  TEdcInt now;
  GetValue(now);
  // A stored defined value is compared by id and val. Any other stored id is compared by id only,
  // so a stored undefined value against an unchecked box counts as modified.
  if (stored.id == EDC_VVAL) return !(now.id == EDC_VVAL && now.val == stored.val);
  return now.id != stored.id;
}

bool TEdcCheckBox::IsChecked() { return GetCheck() == BST_CHECKED; }
bool TEdcCheckBox::IsUnchecked() { return GetCheck() == BST_UNCHECKED; }

unsigned TEdcCheckBox::Transfer(void* buffer, int direction) {
  // Returns 0 when the control is left out of the transfer. With EDC_CfNOREAD, reading is skipped
  // but the record's Size() is still returned.
  if (flags & EDC_CfNOTRANSFER) return 0;
  auto* record = static_cast<TEdcInt*>(buffer);
  if (direction == tdSetData) {
    stored = *record;
    SetValue(stored);
  } else if (direction == tdGetData && !(flags & EDC_CfNOREAD)) {
    GetValue(stored);
    *record = stored;
  }
  return unsigned(record->Size());
}

// The window's style follows the setting, whatever the template says.
void TEdcCheckBox::SetupWindow() {
  TEdcButton::SetupWindow();
  // Applies the setting again once the window exists, whatever style the template gave it.
  SetAllowUndefined(allowUndefined);
}

void TEdcCheckBox::NotifyAtChild(unsigned code) {
  if (code == BN_CLICKED && group) group->Changed(this);
}

// ---- TEdcRadioButton

TEdcRadioButton::TEdcRadioButton(TWindow* parent, int id, std::uint32_t imageResId, int number,
                                 TEdcCheckGroup* group)
    : TEdcCheckBox(parent, id, imageResId, false, 0, group), number(number) {
  // Undoes the EnableTransfer from TEdcCheckBox.
  DisableTransfer();
}

TEdcRadioButton::TEdcRadioButton(TWindow* parent, int id, std::uint32_t imageResId, TEdcCheckGroup* group)
    : TEdcRadioButton(parent, id, imageResId, id, group) {
  CDE_ASSERT(id >= 0);
}

// The button that joined first decides how a group without a choice starts:
// with none allowed the group takes the tab stop, else this button is checked.
void TEdcRadioButton::SetupWindow() {
  TEdcCheckBox::SetupWindow();
  // The group alone sets the states: an automatic radio button would set its own.
  if (Kind() == BS_AUTORADIOBUTTON) SetStyle((GetStyle() & ~BS_TYPEMASK) | BS_RADIOBUTTON, false);
  auto* radios = dynamic_cast<TEdcRadioGroup*>(GetGroup());
  // Next(this) is null only for the last box in the chain, which is the one that joined first.
  // Buttons in a plain TEdcCheckGroup stop here.
  if (!radios || radios->Next(this) != nullptr) return;
  std::uint32_t style = radios->GetStyle();
  if (radios->GetAllowNone()) {
    radios->SetStyle(style | WS_TABSTOP, false);
  } else {
    radios->SetStyle(style & ~WS_TABSTOP, false);
    SetCheck(BST_CHECKED);
  }
}

// ---- TEdcRadioGroup

TEdcRadioGroup::TEdcRadioGroup(TWindow* parent, int id, bool allowNone, std::uint32_t flags)
    : TEdcCheckGroup(parent, id), allowNone(allowNone), flags(flags) {
  EnableTransfer();
}

void TEdcRadioGroup::SetAllowNone(bool allow) {
  allowNone = allow;
  // Before the window exists, the first button's creation sees to it.
  if (allow || !GetHandle()) return;
  // A checked button is kept. Otherwise SetValue, now with allowNone false, checks at least the
  // button that joined first.
  for (TEdcCheckBox* ck = first; ck; ck = Next(ck))
    if (ck->IsChecked()) return;
  SetValue(TEdcInt());
}

void TEdcRadioGroup::SetValue(const TEdcInt& v) {
  CDE_ASSERT(GetHandle() != 0);
  TEdcCheckBox* chosen = nullptr;
  TEdcCheckBox* firstJoined = nullptr;
  // Every box is unchecked first. Because a later match overwrites chosen, the earliest-joined
  // button wins when numbers repeat. firstJoined ends on the last box in the chain. For example,
  // with buttons 1, 2 and 3 joined in that order, a value of 7 and allowNone false checks button
  // 1.
  for (TEdcCheckBox* ck = first; ck; ck = Next(ck)) {
    ck->SetCheck(BST_UNCHECKED);
    firstJoined = ck;
    auto* radio = dynamic_cast<TEdcRadioButton*>(ck);
    // The chain runs newest first: a later match joined earlier.
    if (v.id == EDC_VVAL && radio && radio->GetNumber() == v.val) chosen = ck;
  }
  if (!chosen && !allowNone) chosen = firstJoined;
  std::uint32_t style = GetStyle();
  if (chosen) {
    chosen->SetCheck(BST_CHECKED);
    // The group keeps the tab stop only while no button is checked.
    SetStyle(style & ~WS_TABSTOP, false);
  } else {
    SetStyle(style | WS_TABSTOP, false);
  }
}

bool TEdcRadioGroup::GetValue(TEdcInt& v) {
  CDE_ASSERT(GetHandle() != 0);
  // Returns the number of the first checked radio button in the chain; boxes that are not radio
  // buttons are ignored.
  for (TEdcCheckBox* ck = first; ck; ck = Next(ck)) {
    auto* radio = dynamic_cast<TEdcRadioButton*>(ck);
    if (radio && radio->IsChecked()) {
      v.Set(radio->GetNumber());
      return true;
    }
  }
  v.id = EDC_VUDF;
  return false;
}

bool TEdcRadioGroup::IsModified() {
  TEdcInt now;
  GetValue(now);
  if (stored.id == EDC_VVAL) return !(now.id == EDC_VVAL && now.val == stored.val);
  return now.id != stored.id;
}

void TEdcRadioGroup::Changed(TEdcCheckBox* ck) {
  CDE_ASSERT(ck != NULL);
  auto* radio = dynamic_cast<TEdcRadioButton*>(ck);
  // Clicking an unchecked button selects it. Clicking the checked one clears the group only when
  // allowNone is set; otherwise the choice stays.
  if (!ck->IsChecked()) {
    TEdcInt number;
    if (radio) number.Set(radio->GetNumber());
    SetValue(number);
  } else if (allowNone) {
    SetValue(TEdcInt());
  }
  TEdcCheckGroup::Changed(ck);
}

unsigned TEdcRadioGroup::Transfer(void* buffer, int direction) {
  // Follows the same rules as TEdcCheckBox::Transfer.
  if (flags & EDC_CfNOTRANSFER) return 0;
  auto* record = static_cast<TEdcInt*>(buffer);
  if (direction == tdSetData) {
    stored = *record;
    SetValue(stored);
  } else if (direction == tdGetData && !(flags & EDC_CfNOREAD)) {
    GetValue(stored);
    *record = stored;
  }
  return unsigned(record->Size());
}

// The focus frame lies 2 pixels outside the group, on the dialog's own area.
TRect TEdcRadioGroup::FocusFrame() {
  TWindow* parent = Parent();
  // Converts the group's screen rectangle into the parent's client coordinates and grows it by 2
  // pixels on each side.
  TRect r = GetWindowRect();
  TPoint topLeft(r.left, r.top), bottomRight(r.right, r.bottom);
  parent->ScreenToClient(topLeft);
  parent->ScreenToClient(bottomRight);
  return TRect(topLeft.x - 2, topLeft.y - 2, bottomRight.x + 2, bottomRight.y + 2);
}

void TEdcRadioGroup::PaintFocusFrame() {
  TWindow* parent = Parent();
  if (!parent || !parent->GetHandle() || !GetHandle() || focusState == 0) return;
  const TRect frame = FocusFrame();
  // Drawn over the dialog's finished painting.
  parent->UpdateWindow();
  TClientDC dc(*parent);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (focusState == 2) {
    DottedFrame(dc, frame, GetSysColor(COLOR_WINDOWTEXT), face);
  } else {
    // A lost focus erases the frame by drawing it in the face color. Setting the state to 0
    // prevents that erasure from being repeated.
    DottedFrame(dc, frame, face, face);
    focusState = 0;
  }
}

// Every repaint of the dialog draws the frame again while the group has the focus.
void TEdcRadioGroup::PaintOnDialog(TDC& dc) {
  if (focusState == 2 && Parent() != nullptr)
    DottedFrame(dc, FocusFrame(), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE));
}

void TEdcRadioGroup::OnFocus(bool gained) {
  TEdcCheckGroup::OnFocus(gained);
  focusState = gained ? 2 : 1;
  PaintFocusFrame();
}

void TEdcRadioGroup::CleanupWindow() {
  // A later window of this control starts with no frame to draw.
  focusState = 0;
  TEdcCheckGroup::CleanupWindow();
}
