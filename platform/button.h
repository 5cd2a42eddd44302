// The button of every kind the style gives (style & BS_TYPEMASK): push and
// default push buttons, check boxes (plain, automatic, three-state, automatic
// three-state), radio buttons (plain, automatic) and group boxes; with BS_ICON or
// BS_BITMAP it shows an icon or bitmap resource instead of its text.
//
// A click sends BN_CLICKED to the parent; automatic kinds change their own
// check state first (an automatic radio button unchecks the automatic radio
// buttons of its group: the controls up to the next WS_GROUP). Plain check
// and radio buttons leave the state to the program. A double click on a radio
// button (or a button with BS_NOTIFY) also sends BN_DOUBLECLICKED. Group
// boxes send nothing. Not in the transfer by default; when enabled, a check or
// radio button moves its state as a uint16_t.
#pragma once
#include "platform/control.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id);

  std::uint32_t Kind() const { return GetStyle() & BS_TYPEMASK; }
  bool IsPush() const { return Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON; }
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  int GetCheck() const { return check_; }
  void SetCheck(int state);
  void Check() { SetCheck(BST_CHECKED); }
  void Uncheck() { SetCheck(BST_UNCHECKED); }
  // The picture of an image button (icon with BS_ICON, else bitmap); returns
  // the resource id shown before.
  unsigned SetImage(unsigned resId);
  unsigned GetImage() const { return image_; }

  unsigned Transfer(void* buffer, int direction) override;

  // Layer: a user's click, and the second press of a double click (which a
  // radio button or a button with BS_NOTIFY takes as BN_DOUBLECLICKED, and
  // the others as a press: false). False when the button is disabled or
  // hidden and so cannot be clicked.
  bool UserClick();
  bool UserDoubleClick();

 protected:
  void CreateNative() override;
  void SyncNative() override;
  void ResetFromTemplate() override;

 private:
  int check_ = BST_UNCHECKED;
  unsigned image_ = 0;
};
